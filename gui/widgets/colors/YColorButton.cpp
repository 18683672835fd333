// YColorButton and YColorSelectButton: binding, painting and state of the swatch; the modal editor run.
#include "gui/widgets/colors/YColorButton.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YStyle.h"
#include "gui/widgets/colors/YColorEditor.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
constexpr YColor kWhite{255, 255, 255, 255};
} // namespace

YColorButton::YColorButton(YControl* parent, const YString& id, const YValueRef<YColor>& colour)
    : YButton(parent, id, YContent(YString(), 24))
{
    // White goes in before Bind, so that a colour given by the caller comes last and is not
    // overwritten.
    Color.own = kWhite;
    Color.Bind(colour);
}

void YColorButton::SetColor(const YValueRef<YColor>& colour)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (!Color.Assign(colour))
            return;
    }
    // Repaints after this method's own lock has been released.
    Actualise();
}

void YColorButton::LoadXml(YXmlItem& item)
{
    YButton::LoadXml(item);
    if (item.HasAttribute(YString("color")))
    {
        YColor colour;
        colour.FromText(item.GetAttribute());
        // The local is passed by value, not by address, so the button does not refer to it after
        // the return.
        SetColor(YValueRef<YColor>(colour));
    }
}

YVector2DT<int> YColorButton::GetContentSize()
{
    YStyle* style = GetEffectiveStyle();
    if (style == nullptr)
        return {32, 16};
    return {style->ScaleX(32), style->ScaleY(16)};
}

void YColorButton::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YRectT<int>& r = ClientRect;
    const YColor s = drawer.GetColor(1);
    // The frame lies 4 inside the client area and the fill 5, so the fill leaves the frame
    // visible: for 0..31 by 0..15 the frame spans 4..27 by 4..11, the fill 5..26 by 5..10.
    drawer.Rectangle({r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}, s, YColorOp::Alphablend);
    const YColor c = *Color.variable;
    drawer.FillRectangle({r.left + 5, r.top + 5, r.right - 5, r.bottom - 5},
                         YColor(c.red, c.green, c.blue, s.alpha), YColorOp::Alphablend);
}

bool YColorButton::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Calls the version of YControl, not that of YButton; LoadState does the same, and the two
    // should stay a pair.
    YControl::SaveState(item);
    item.SetAttribute(YString("color"), Color.variable->ToText());
    return true;
}

void YColorButton::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    YColor colour;
    // The current colour is the default text, so a state without the attribute keeps it.
    colour.FromText(item.GetAttribute(YString("color"), Color.variable->ToText()));
    SetColor(YValueRef<YColor>(colour));
}

namespace
{
// The reference a select button is built with: the outside colour, or the plain value, or white
// without a value.
YValueRef<YColor> Normalised(const YValueRef<YColor>& colour)
{
    if (!colour.IsInline())
        return colour;
    if (colour.hasValue)
        return YValueRef<YColor>(colour.value);
    YValueRef<YColor> white;
    white.value = kWhite;
    return white;
}
} // namespace

YColorSelectButton::YColorSelectButton(YControl* parent, const YString& id, const YValueRef<YColor>& colour)
    : YColorButton(parent, id, Normalised(colour))
{
}

void YColorSelectButton::Click(int32_t x, int32_t y)
{
    YButton::Click(x, y);
    // A copy, because the live preview overwrites the bound colour while the dialog runs.
    const YColor old = *Color.variable;
    YString editorId = Id;
    editorId += "Editor";
    YColorEditor editor(nullptr, editorId, YValueRef<YColor>());
    editor.AddStandardButtons(0);
    editor.InitWindow(this, YTranslate(YString("Select a color")), 1, {0, 0}, {1, 1}, false);
    editor.SetControlType(int32_t(YControlType::Window));
    editor.SetCaptionType(2);
    editor.LayoutWindow();
    // The start colour goes in before the handler is attached, so only later changes reach the
    // button.
    editor.SetColor(YValueRef<YColor>(old), true);
    editor.OnChange.AddHandler(this, &YColorSelectButton::OnEditorChange);
    const int32_t result = editor.ShowModal(kKeepOwner);
    // If the user turns red into blue and cancels, the preview has already written blue, so red
    // has to be written back here.
    SetColor(YValueRef<YColor>(result == 1 ? editor.GetColor() : old));
    PostOnChange();
}

void YColorSelectButton::OnEditorChange(YOnNotifyParams* params)
{
    auto* sender = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    auto* editor = dynamic_cast<YColorEditor*>(sender);
    // Null parameters, a null sender and a sender of another type all end here, as dynamic_cast
    // gives null for the last two.
    if (editor == nullptr)
        return;
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetColor(YValueRef<YColor>(editor->GetColor()));
    }
    // Posted after the block has ended, so this method does not hold the lock during the handlers.
    PostOnChange();
}
