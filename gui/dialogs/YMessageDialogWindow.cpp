// YMessageDialogWindow: the box's construction, and the message, error and question boxes built on it.
#include "gui/dialogs/YMessageDialogWindow.h"

#include "graphics/stml/YSTML.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "graphics/stml/YSTMLTable.h"
#include "gui/controls/YContentSTML.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWaitCursor.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <memory>

namespace
{
// Text layout flags: vertically centred and single line, and vertically centred with wrapping.
constexpr uint8_t kSingleLine = 24;
// 24 is 8 + 16: both values share the bit for vertical centring, and the 16 is what keeps the text
// on one line.
constexpr uint8_t kWrapping = 8;

// Only the fallback is translated; a title from the caller is used as given.
YString TitleOr(const YString& title, const char* fallback)
{
    return title.IsEmpty() ? YTranslate(YString(fallback)) : title;
}

// Sets the justified paragraphs of styled text flush left. A box is narrow, so its justified lines would
// be spread letter by letter, the more the shorter they are.
void SetFlushLeft(YSTMLItem& item)
{
    // The first matching class decides, and a paragraph is not searched further. Rows and
    // containers are walked recursively, a row through its cells and a container through its
    // children; any other item is left alone.
    if (auto* paragraph = dynamic_cast<YSTMLParagraph*>(&item))
    {
        // Justified means both low bits are set, so the test needs the whole pair: flags of 7
        // become 4, while 5 (low bits 1) stays as it is.
        if ((paragraph->flags & 3) == 3)
            paragraph->flags &= uint8_t(~3u);
    }
    else if (auto* row = dynamic_cast<YSTMLTableRow*>(&item))
    {
        for (int32_t i = 0; i < row->cells.GetCount(); ++i)
            SetFlushLeft(*row->cells[i]);
    }
    else if (auto* container = dynamic_cast<YSTMLContainer*>(&item))
    {
        for (int32_t i = 0; i < container->children.GetCount(); ++i)
            SetFlushLeft(*container->children[i]);
    }
}

YControl* ParentWindow(YControl* parent)
{
    return parent != nullptr ? parent->Window : nullptr;
}
} // namespace

YContent YStdBitmapContent(YStdBitmap bitmap)
{
    YContent content;
    YContentData& data = content.Edit();
    data.imageKind = YContentData::ImageStdBitmap;
    data.image.id = intptr_t(bitmap);
    // Set together with the kind and the id; or-ing it in keeps the other flags of the content.
    data.flags |= YContentData::HasImage;
    return content;
}

YContent YIconContent(YStdIcon icon, const YString& text)
{
    // Without text the content starts out blank and ends up holding just the icon.
    YContent content = text.IsEmpty() ? YContent() : YContent(text, kSingleLine);
    content.Edit().SetIcon(int32_t(icon));
    return content;
}

// Builds the whole box but gives its buttons no text or icon. The caller fills them in through
// GetButton before it runs the box.
YMessageDialogWindow::YMessageDialogWindow(YControl* parent, const YString& title, const YContent& message,
                                           const YContent& image, int32_t buttonCount, int32_t defaultButton)
    : YControl(nullptr, YString())
{
    const YRectT<int> area = GetScreenArea(ParentWindow(parent));
    const int32_t width = area.right + 1 - area.left;
    // A quarter of the width of the screen area: 2560 columns give 640.
    InitWindow(parent, title, 1, {0, 0}, {width / 4, 1}, false);
    // A fixed box without a state file; its adaptive controls are measured once at the first layout.
    Flags.Clear(StretchX);
    Flags.Clear(StretchY);
    Flags.Clear(AutoSaveState);
    Flags.Clear(AutoDetectMinimalSize);
    Flags.Clear(FirstLayoutDone);
    Flags.Clear(CloseOnDeactivate);

    m_image = new YStatic(this, YString("Image"), image, false);

    // `message` is const, so alignment and text flags are changed on a copy.
    YContent text = message;
    YContentData& data = text.Edit();
    data.alignment = uint8_t(YAlignment::CenterCenter);
    // An exact comparison: plain single-line text is switched to wrapping so that a long message
    // fits the narrow box, and any other combination of flags is kept.
    if (data.textFlags == kSingleLine)
        data.textFlags = kWrapping;
    // Null when the content holds no styled document, and then there are no paragraphs to adjust.
    if (YSTML* document = YContentSTMLOf(data))
        SetFlushLeft(*document);
    m_info = new YStatic(this, YString("Info"), text, false);
    m_info->Flags.Set(PlasticAdaptSize);
    m_info->LayoutRatio = {100, 100};
    m_info->LayoutBorder = {10, 10};
    m_info->Flags.Clear(UpperCaseText);
    SetClientControl(m_info);

    // A count of 0 or less still gives one button, so GetButton(0) has something to return in
    // every box.
    m_buttonCount = std::clamp(buttonCount, 1, kMaxButtons);
    auto* row = new YLayoutBottom(this);
    for (int32_t i = 0; i < m_buttonCount; ++i)
    {
        auto* button =
            new YButton(this, YString("Button") + YString::FromInteger(i), YContent(YString(), kSingleLine));
        // The starting value of each button. The message and error boxes keep it, while the
        // question boxes overwrite it with their own answers.
        button->SetModalValue(int32_t(YModalValue::Ok));
        button->MinimalClientSize.y = 24;
        m_buttons[i] = button;
        row->AddControl(button);
    }
    // An index outside the row, such as -1, leaves the box without a default button and sets no
    // focus here.
    if (defaultButton >= 0 && defaultButton < m_buttonCount)
    {
        m_buttons[defaultButton]->SetAsDefault();
        m_buttons[defaultButton]->SetFocus();
    }

    auto* side = new YLayoutLeft(this);
    side->AddControl(m_image);
    // No caption button, written directly: SetCaptionButtons would drop the requested width.
    CaptionButtonFlags = 0;
}

YMessageDialogWindow::~YMessageDialogWindow() = default;

// Checks against the number of buttons made, not the size of the array; outside that range the
// result is null.
YButton* YMessageDialogWindow::GetButton(int32_t index) const
{
    return index >= 0 && index < m_buttonCount ? m_buttons[index] : nullptr;
}

void YShowMessage(const YContent& message, YControl* parent, const YString& title)
{
    YWaitCursorPause pause;
    YMessageDialogWindow box(parent, TitleOr(title, "Information"), message,
                             YStdBitmapContent(YStdBitmap::Notice), 1, 0);
    // The button shows the icon alone and closes the box with the Ok value from the constructor.
    // The result is not needed, so ShowModal's return value is dropped.
    box.GetButton(0)->SetContent(YIconContent(YStdIcon::Ok));
    box.ShowModal(YControl::kKeepOwner);
}

int32_t YAskQuestionWithCancel(const YContent& message, YControl* parent, int32_t defaultButton,
                               const YString& title)
{
    YWaitCursorPause pause;
    // The argument names the answer; the buttons stand in the order Yes, No, Cancel.
    static constexpr int32_t kIndexOfDefault[] = {1, 0, 2};
    // 0 selects No at index 1, 1 selects Yes at index 0 and 2 selects Cancel at index 2. Other
    // numbers pass through unchanged, and since they lie outside the three buttons the box then
    // has no default.
    const int32_t index =
        defaultButton >= 0 && defaultButton < 3 ? kIndexOfDefault[defaultButton] : defaultButton;
    YMessageDialogWindow box(parent, TitleOr(title, "Question"), message,
                             YStdBitmapContent(YStdBitmap::Question), 3, index);
    const struct
    {
        const char* text;
        YStdIcon icon;
        YModalValue value;
    } faces[] = {{"Yes", YStdIcon::Ok, YModalValue::Yes},
                 {"No", YStdIcon::Cancel, YModalValue::No},
                 {"Cancel", YStdIcon::Cancel, YModalValue::Cancel}};
    // The rows of `faces` stand in button order, the same order kIndexOfDefault relies on;
    // changing one means changing the other.
    for (int32_t i = 0; i < 3; ++i)
    {
        box.GetButton(i)->SetContent(YIconContent(faces[i].icon, YTranslate(YString(faces[i].text))));
        box.GetButton(i)->SetModalValue(int32_t(faces[i].value));
    }
    // Returns the modal result as it is, to be compared with the YModalValue numbers.
    return box.ShowModal(YControl::kKeepOwner);
}

void YShowErrorMessage(const YContent& message, YControl* parent, const YString& title)
{
    YWaitCursorPause pause;
    YMessageDialogWindow box(parent, TitleOr(title, "Error"), message,
                             YStdBitmapContent(YStdBitmap::Exclamation), 1, 0);
    // This icon is looked up by its name, whereas the other boxes name an enumerator.
    box.GetButton(0)->SetContent(
        YIconContent(YStdIcon(YParseStdIcon(YString("close"))), YTranslate(YString("Close"))));
    box.ShowModal(YControl::kKeepOwner);
}

// Builds the box without running it, so that a caller can still adjust it. The caller owns it and
// runs it, as YAskQuestion does.
std::unique_ptr<YMessageDialogWindow> YMakeQuestionBox(const YContent& message, YControl* parent,
                                                       bool yesIsDefault, const YString& title)
{
    auto box = std::make_unique<YMessageDialogWindow>(parent, TitleOr(title, "Question"), message,
                                                      YStdBitmapContent(YStdBitmap::Question), 2,
                                                      yesIsDefault ? 0 : 1);
    box->GetButton(0)->SetContent(YIconContent(YStdIcon::Ok, YTranslate(YString("Yes"))));
    box->GetButton(0)->SetModalValue(int32_t(YModalValue::Yes));
    box->GetButton(1)->SetContent(YIconContent(YStdIcon::Cancel, YTranslate(YString("No"))));
    box->GetButton(1)->SetModalValue(int32_t(YModalValue::No));
    // Escape is not to close this box, so the user has to pick an answer. The box with a Cancel
    // button leaves the flag as it is.
    box->Flags.Clear(CloseOnEscape);
    return box;
}

bool YAskQuestion(const YContent& message, YControl* parent, bool yesIsDefault, const YString& title)
{
    // YMakeQuestionBox holds no pause of its own, so it is taken here, before the box is built,
    // and lasts until the box is gone.
    YWaitCursorPause pause;
    std::unique_ptr<YMessageDialogWindow> box = YMakeQuestionBox(message, parent, yesIsDefault, title);
    // Only Yes gives true; every other result counts as a no.
    return box->ShowModal(YControl::kKeepOwner) == int32_t(YModalValue::Yes);
}
