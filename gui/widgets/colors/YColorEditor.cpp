// YColorEditor: construction of the panel, the colour's set and get, handlers, clipboard, presets, state.
#include "gui/widgets/colors/YColorEditor.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YSpacer.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/colors/YColorEditorField.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YTracker.h"
#include "presets/YPresetManagerTImpl.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
constexpr YColor kWhite{255, 255, 255, 255};
constexpr uint8_t kTextStyle = 24;
// The clipboard format of the editor's own copy and paste.
const char* const kClipboardFormat = "VornaxisColor";

YContent Icon(const char* name)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(name)));
    return content;
}
} // namespace

// Components is the state that everything shares: Values refer to its integers, the trackers refer
// to Values, and the handlers bring a change into it and pass the result to SetColor, which
// updates the bound colour, the sliders, the hex text and, when asked, the field. Build order
// matters, because the trackers need Values and the mode boxes need Field.
YColorEditor::YColorEditor(YControl* parent, const YString& id, const YValueRef<YColor>& colour)
    : YPanel(parent, id, true)
{
    for (int i = 0; i < ComponentCount; ++i)
    {
        Components[size_t(i)] = 255;
        // The value holds the address of the array element, so Components must stay in place as
        // long as the trackers live.
        auto value = std::make_unique<YValueInt>(YValueRef<int>(&Components[size_t(i)]), 0, 255);
        value->SetDefault(128);
        value->SetIncrements(1, 10);
        Values.push_back(std::move(value));
    }
    Color.own = kWhite;
    Color.Bind(colour);
    Flags.Clear(TabStop);
    // While this flag is clear, LoadState leaves the colour alone; an owner that wants it restored
    // has to set the flag.
    Flags.Clear(SaveSubcontrolState);
    SetCaptionButtons(uint8_t(CaptionButtonFlags & ~8u));

    auto* copy = new YCaptionButton(YString("copy"), Icon("clipboardcopy"), false);
    copy->OnClick.AddHandler(this, &YColorEditor::OnCopy);
    AddCaptionButton(copy);
    auto* paste = new YCaptionButton(YString("paste"), Icon("clipboardpaste"), false);
    paste->OnClick.AddHandler(this, &YColorEditor::OnPaste);
    AddCaptionButton(paste);

    Presets.SetFamily(this, YString("ycolor"), nullptr);
    // After the colour's own copy and paste: Random, the Presets group, and Copy and Paste of presets.
    Presets.CreatePresetBars(this, 1);
    Presets.OnPresetLoaded.AddHandler(this, &YColorEditor::OnPresetApplied);

    auto addSwatch = [this](YLayout* layout, YColor swatch)
    {
        auto* button = new YColorButton(this, YString(), YValueRef<YColor>(swatch));
        button->MinimalClientSize.y = 32;
        button->SetControlType(int32_t(YControlType::NoBackground));
        button->SetStandardSize();
        button->OnClick.AddHandler(this, &YColorEditor::OnSwatchClick);
        layout->AddControl(button);
        Swatches.push_back(button);
    };
    auto* greys = new YLayoutTop(this);
    for (int i = 0; i <= 8; ++i)
    {
        // Nine greys from black to white: 0, 31, 63 and so on up to 255.
        const uint8_t g = uint8_t(i * 255 / 8);
        addSwatch(greys, YColor(g, g, g, 255));
    }
    // 21 columns are ten hues at full saturation, a spacer, and ten hues at half saturation, so
    // each brightness fills exactly one row.
    auto* palette = new YLayoutGrid(this, 21, 0);
    for (int vl = 4; vl >= 1; --vl)
        for (int sl = 2; sl >= 1; --sl)
        {
            for (int k = 0; k < 10; ++k)
            {
                YColor swatch(0, 0, 0, 255);
                // Dividing by 10 for k up to 9 gives hues 0, 25, 51 up to 229, which stops short
                // of going round to the first hue again. Saturation is 255 or 127, and the rows
                // have the values 255, 191, 127 and 63.
                swatch.FromHSV(uint8_t(k * 255 / 10), uint8_t(sl * 255 / 2), uint8_t(vl * 255 / 4));
                addSwatch(palette, swatch);
            }
            if (sl == 2)
                palette->AddControl(new YSpacer(this, YString("s"), 20, 1));
        }
    new YLayoutOccupyBorder(this, 0, 10, 0, 0);

    auto* left = new YLayoutLeft(this);
    Field = new YColorEditorField(this, YString("field"));
    Field->OnChange.AddHandler(this, &YColorEditor::OnFieldChange);
    left->AddControl(Field);

    auto* sliders = new YLayoutGrid(this, 2, 0);
    // The order must match the component indices, because i picks the name, the value and the kind
    // of label together.
    static const char* const kNames[] = {"Red", "Green", "Blue", "Alpha", "Hue", "Saturation", "Value"};
    for (int i = 0; i < ComponentCount; ++i)
    {
        YString labelId(kNames[i]);
        labelId += "label";
        const YContent caption(YTranslate(YString(kNames[i])), kTextStyle);
        if (i < Hue)
        {
            auto* label = new YLabel(this, labelId, caption);
            sliders->AddControl(label);
        }
        else
        {
            auto* box = new YCheckBox(this, labelId, caption);
            // Tag 0 holds 0 for hue, 1 for saturation and 2 for value; OnModeChange reads it back
            // as the mode of the field.
            box->Tags.SetValue(0, i - Hue);
            box->LayoutRatio.x = 0;
            ModeGroup.Add(box);
            // The starting box is selected before its handler is attached, so this selection does
            // not run OnModeChange through it.
            if (i - Hue == Field->Mode)
                ModeGroup.Select(box);
            box->OnChange.AddHandler(this, &YColorEditor::OnModeChange);
            sliders->AddControl(box);
        }
        // The editor owns the component values; the trackers only refer to them.
        auto* slider = new YTracker(this, YString(kNames[i]), Values[size_t(i)].get(), 0);
        slider->MinimalClientSize.x = 64;
        slider->Flags.Set(UseParentHelp);
        slider->OnChange.AddHandler(this, i < Hue ? &YColorEditor::OnRgbaChange : &YColorEditor::OnHsvChange);
        sliders->AddControl(slider);
        Sliders.push_back(slider);
    }
    HexEdit = new YEdit(this, YString("hex"), YString(), true);
    HexEdit->OnEnter.AddHandler(this, &YColorEditor::OnHexEnter);
    AddLabeledControl(YContent(YTranslate(YString("Hex")), kTextStyle), HexEdit);
    // The field shows its own start until the owner sets a colour.
    Components[Hue] = Field->Hue;
    Components[Saturation] = Field->Saturation;
    Components[Value] = Field->Value;
    ActualiseSliders();
}

YColorEditor::~YColorEditor() = default;

// Built from Components, not from the bound variable, so a write to an outside colour shows here
// only after the next SetColor.
YColor YColorEditor::GetColor()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return YColor(uint8_t(Components[Red]), uint8_t(Components[Green]), uint8_t(Components[Blue]),
                  uint8_t(Components[Alpha]));
}

// Writing the integers in Components tells the trackers nothing, so code that does so has to call
// this afterwards.
void YColorEditor::ActualiseSliders()
{
    for (YTracker* slider : Sliders)
        slider->Actualise();
}

// Posts no event; callers that act for the user do so themselves. updateField is false when the
// field is the source of the change, so that its own state is not written back to it.
void YColorEditor::SetColor(const YValueRef<YColor>& colour, bool updateField)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        Color.Assign(colour);
        // Read back through the binding, because the argument may be an outside reference, a plain
        // value or empty.
        const YColor c = *Color.variable;
        Components[Red] = c.red;
        Components[Green] = c.green;
        Components[Blue] = c.blue;
        Components[Alpha] = c.alpha;
        uint8_t h = 0;
        uint8_t s = 0;
        uint8_t v = 0;
        c.ToHSV(h, s, v);
        Components[Value] = v;
        // Black has neither hue nor saturation and a grey has no hue, so the old components stay.
        // A blue dragged down to value 0 and up again is therefore still blue.
        if (v != 0)
        {
            Components[Saturation] = s;
            if (s != 0)
                Components[Hue] = h;
        }
        ActualiseSliders();
        if (updateField)
        {
            // Taken from the components and not from a new conversion, so that a hue kept for a
            // grey reaches the field as well.
            Field->Hue = uint8_t(Components[Hue]);
            Field->Saturation = uint8_t(Components[Saturation]);
            Field->Value = uint8_t(Components[Value]);
            Field->SetColor(c);
        }
        HexEdit->SetText(c.ToText());
    }
    Actualise();
}

YColor YColorEditor::ColorFromHsvComponents()
{
    // Supplies the alpha, which the three HSV components do not carry.
    YColor c = GetColor();
    c.FromHSV(uint8_t(Components[Hue]), uint8_t(Components[Saturation]), uint8_t(Components[Value]));
    return c;
}

void YColorEditor::OnSwatchClick(YOnClickParams* params)
{
    auto* swatch = dynamic_cast<YColorButton*>(static_cast<YControl*>(params->sender));
    if (swatch == nullptr)
        return;
    // Takes the whole colour of the swatch, alpha included, so a click on a grey also makes the
    // colour opaque.
    SetColor(YValueRef<YColor>(swatch->GetColor()), true);
    PostOnChange();
}

void YColorEditor::OnFieldChange(YOnNotifyParams* /*params*/)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YColor c = Field->GetColor();
        // The alpha comes from its slider, not from the field.
        c.alpha = uint8_t(Components[Alpha]);
        // These must be stored before SetColor runs, because for black and greys it keeps what
        // Components holds, and that should be the point chosen in the field.
        Components[Hue] = Field->Hue;
        Components[Saturation] = Field->Saturation;
        Components[Value] = Field->Value;
        SetColor(YValueRef<YColor>(c), false);
    }
    PostOnChange();
}

void YColorEditor::OnRgbaChange(YOnNotifyParams* /*params*/)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The tracker has already written its component. Limiting it matters because GetColor
        // casts to a byte, where 256 would become 0.
        for (int i = Red; i <= Alpha; ++i)
            Components[size_t(i)] = std::clamp(Components[size_t(i)], 0, 255);
        SetColor(YValueRef<YColor>(GetColor()), true);
    }
    PostOnChange();
}

void YColorEditor::OnHsvChange(YOnNotifyParams* /*params*/)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        for (int i = Hue; i <= Value; ++i)
            Components[size_t(i)] = std::clamp(Components[size_t(i)], 0, 255);
        SetColor(YValueRef<YColor>(ColorFromHsvComponents()), true);
    }
    PostOnChange();
}

// Also called with null by LoadState, just to bring the field into line with the box that is
// selected.
void YColorEditor::OnModeChange(YOnNotifyParams* params)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // A check box that was switched on becomes the group's selection.
    auto* box =
        dynamic_cast<YCheckBox*>(static_cast<YControl*>(params != nullptr ? params->sender : nullptr));
    if (box != nullptr && box->GetStateValue() != 0 && ModeGroup.GetSelected() != box)
        ModeGroup.Select(box);
    YCheckBox* selected = ModeGroup.GetSelected();
    if (selected == nullptr)
        return;
    const YTagBase* tag = selected->Tags.Find(0);
    // The tags were set in the constructor; without one the field falls back to the value mode.
    Field->Mode = tag != nullptr ? int32_t(tag->GetValue()) : 2;
    // Both pictures depend on Mode, so they are rendered again before the repaint is requested.
    Field->RenderBar();
    Field->RenderArea();
    Field->Actualise();
}

void YColorEditor::OnHexEnter(YOnNotifyParams* /*params*/)
{
    ApplyHexText(HexEdit->GetText());
}

// Shared by Enter in the hex edit and by paste. OnChange is posted even if the text gives the
// colour already set.
void YColorEditor::ApplyHexText(const YString& text)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YColor c;
        c.FromText(text);
        SetColor(YValueRef<YColor>(c), true);
    }
    PostOnChange();
}

void YColorEditor::OnPresetApplied(YOnNotifyParams* /*params*/)
{
    // LoadPreset sets the colour without an event, so the owner learns of a preset from here.
    ExecuteOnChange();
}

void YColorEditor::OnCopy(YOnItemParams<YCaptionButton*>* /*params*/)
{
    // Copying is an extra, so a YException from the clipboard ends it quietly and the editor stays
    // as it was.
    try
    {
        YXmlItem item(YString("YColor"));
        item.SetText(GetColor().ToText());
        YClipboard::SetXml(YString(kClipboardFormat), item);
    }
    catch (const YException&)
    {
    }
}

void YColorEditor::OnPaste(YOnItemParams<YCaptionButton*>* /*params*/)
{
    // No colour on the clipboard, or data that is no XML document: nothing changes.
    YXmlItem item;
    try
    {
        YMemoryStream stream;
        YClipboard::GetStreamData(YString(kClipboardFormat), stream);
        // An element without a name counts as no colour. The name itself is not compared; only the
        // text is used.
        if (!item.Parse(stream, YXmlItem::UserFileLimits()) || item.GetName().IsEmpty())
            return;
    }
    catch (const YException&)
    {
        return;
    }
    // Stands outside the try block, so an exception from an OnChange handler is not swallowed as a
    // clipboard failure.
    ApplyHexText(item.GetText());
}

void YColorEditor::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    if (item.HasAttribute(YString("color")))
    {
        YColor c;
        c.FromText(item.GetAttribute());
        SetColor(YValueRef<YColor>(c), true);
    }
}

YVector2DT<int> YColorEditor::GetContentSize()
{
    YStyle* style = GetEffectiveStyle();
    if (style == nullptr)
        return {32, 32};
    return {style->ScaleX(32), style->ScaleY(32)};
}

void YColorEditor::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The panel's own client area serves as the preview; through the alpha blend, a colour that is
    // not opaque lets what lies beneath show.
    drawer.FillRectangle(ClientRect, GetColor(), YColorOp::Alphablend);
}

bool YColorEditor::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::SaveState(item);
    item.SetAttribute(YString("color"), GetColor().ToText());
    return true;
}

void YColorEditor::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    if (!Flags.Get(SaveSubcontrolState))
        return;
    YColor c;
    c.FromText(item.GetAttribute(YString("color"), GetColor().ToText()));
    SetColor(YValueRef<YColor>(c), true);
    // Sets the mode from the selected box and renders the field again, now with the restored
    // colour.
    OnModeChange(nullptr);
}

bool YColorEditor::SavePreset(YXmlItem& preset, int32_t /*index*/, YControl* /*control*/, bool /*silent*/)
{
    // LoadPreset and GetPresetContent read this same name; the window state uses "color" instead.
    preset.SetAttribute(YString("value"), GetColor().ToText());
    return true;
}

bool YColorEditor::LoadPreset(YXmlItem& preset, YControl* /*control*/)
{
    YColor c;
    c.FromText(preset.GetAttribute(YString("value"), YString()));
    SetColor(YValueRef<YColor>(c), true);
    return true;
}

bool YColorEditor::GetPresetContent(YXmlItem& preset, YContent& content, YControl* /*control*/)
{
    YColor c;
    c.FromText(preset.GetAttribute(YString("value"), YString()));
    YStyle* style = GetEffectiveStyle();
    // The limits keep the bitmap valid under extreme scales: a scaled width of 0 becomes 1, and
    // none goes above 1024.
    const int32_t w = std::clamp(style != nullptr ? style->ScaleX(48) : 48, 1, 1024);
    const int32_t h = std::clamp(style != nullptr ? style->ScaleY(24) : 24, 1, 1024);
    auto swatch = std::make_unique<YBitmap>(YVector2DT<int>{w, h});
    swatch->Fill(c);
    YContentData& data = content.Edit();
    // The content gets the plain pointer first and the ownership second; after the move swatch is
    // null, so the order cannot be turned round. The attachment keeps the bitmap alive for the
    // content.
    data.SetBitmap(swatch.get());
    data.SetAttachedOwned(std::move(swatch));
    return true;
}

// Instantiates the template's members here, where its implementation header is included, so that
// users of the plain header can link to them.
template class YPresetManagerT<YColorEditor>;
