// YEditTextDialog: the text entry window, its Ok notification and the four text entry functions.
#include "gui/dialogs/YEditTextDialog.h"

#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWaitCursor.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/text/YKeyboardControl.h"

namespace
{
// The prompt's own text when it is plain text (its text call-back's when it has one), else empty.
YString PromptText(const YContent& prompt)
{
    return prompt.HasText() ? prompt.GetText() : YString();
}

void SetBorders(YControl* control, int32_t x, int32_t y)
{
    control->LayoutBorder = {x, y};
}

// A button showing only a standard icon.
YButton* AddIconButton(YControl* window, const char* id, const char* icon, int32_t modalValue)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    auto* button = new YButton(window, YString(id), content);
    // Ok carries 1 and Cancel 2. PostOnClose and Ask both test for 1, so the numbers passed in
    // must stay in step with them.
    button->SetModalValue(modalValue);
    return button;
}
} // namespace

// Builds the window in a fixed order: frame and flags, the layout for the buttons, the fields for
// the mode, then selection, captions and buttons. `mode` also picks the control's name, which the
// two larger forms share.
YEditTextDialog::YEditTextDialog(YControl* parent, const YContent& prompt, const YString& text,
                                 bool withCancel, const YString& title, const YCharFilter::Interface* filter,
                                 bool password, int32_t mode)
    : YControl(nullptr, YString(mode != 0 ? "EditDialogMultiLine" : "EditDialog"))
{
    // Runs for each dialog built, so it has to bear repeated calls.
    YInstallFrequencyEntryPiano();
    const YRectT<int> area = YControl::GetScreenArea(parent);
    // A quarter of the screen's width, where `right` is the last column inside the area: 0 to 1919
    // gives (1919 + 1 - 0) / 4 = 480.
    InitWindow(parent, title, 1, {0, 0}, {(area.right + 1 - area.left) / 4, 1}, false);
    // The window takes its minimal size from its fields, keyboard and buttons at its first layout:
    // its requested height of 1 would otherwise stay.
    Flags.Set(AutoDetectMinimalSize);
    Flags.Clear(SaveSubcontrolState);
    Flags.Clear(FirstLayoutDone);
    // Without a title there is no caption bar, and the window stays where it opens.
    if (title.IsEmpty())
    {
        SetCaptionType(int32_t(YCaptionType::None));
        Flags.Clear(TopLevel);
    }
    auto* buttons = new YLayoutBottom(this);

    const YString promptText = PromptText(prompt);
    // Makes the label only for a prompt that is not empty and has no plain text. Plain text goes
    // into the field's caption further down, so a prompt is shown once: "Name" as a caption, an
    // image as the label. Info stays null otherwise, hence the tests after each call.
    auto makeInfo = [&]()
    {
        if (prompt.IsEmpty() || !promptText.IsEmpty())
            return;
        Info = new YStatic(this, YString("Info"), prompt, false);
        SetBorders(Info, 5, 10);
        Info->Flags.Clear(UpperCaseText);
    };
    auto makeContainer = [this]()
    {
        Container = new YContainer(this, YString("Container"));
        // The label, the single-line field and the keyboard in the column get the same 0, which
        // leaves the multi-line field as the one row that keeps its height ratio.
        Container->LayoutRatio.y = 0;
    };

    if (mode == 0)
    {
        makeInfo();
        if (Info != nullptr)
            SetClientControl(Info);
        Editor = new YEdit(this, YString("Editor"), text, false);
        SetBorders(Editor, 5, 5);
        // Has to precede CreateKeyboardControl here as well, for the keyboard to show the right
        // keys.
        Editor->SetCharFilter(filter);
        Keyboard = Editor->CreateKeyboardControl(this);
        (new YLayoutBottom(this))->AddControl(Keyboard);
        // In this mode each row has a bottom layout of its own, made after that of the buttons in
        // the order keyboard, container, field. The other modes stack their rows in one vertical
        // layout.
        makeContainer();
        (new YLayoutBottom(this))->AddControl(Container);
        (new YLayoutBottom(this))->AddControl(Editor);
    }
    else
    {
        auto* column = new YLayoutVertical(this);
        makeInfo();
        if (Info != nullptr)
        {
            Info->LayoutRatio.y = 0;
            column->AddControl(Info);
        }
        if (mode == 1)
        {
            Editor = new YMultiLineEdit(this, YString("Editor"), text, false);
            SetBorders(Editor, 5, 5);
            Editor->MinimalClientSize = {200, 200};
            column->AddControl(Editor);
        }
        else
        {
            Editor = new YEdit(this, YString("Editor"), text, false);
            Editor->MinimalClientSize = {20, 20};
            Editor->LayoutRatio.y = 0;
            SetBorders(Editor, 5, 5);
            column->AddControl(Editor);
            // Starts with the first field's text as a placeholder; Ask replaces it and adds the
            // caption before the window is shown.
            SecondEditor = new YMultiLineEdit(this, YString("Editor"), text, false);
            SecondEditor->SetCharFilter(filter);
            SetBorders(SecondEditor, 5, 5);
            SecondEditor->MinimalClientSize = {200, 200};
            column->AddControl(SecondEditor);
        }
        // The keyboard shows the keys of the filter in force, so the filter comes first.
        Editor->SetCharFilter(filter);
        Keyboard = Editor->CreateKeyboardControl(this);
        Keyboard->LayoutRatio.y = 0;
        column->AddControl(Keyboard);
        makeContainer();
        column->AddControl(Container);
    }

    // The end is the largest int32, so the selection covers a text of any length.
    Editor->SetSelection(0, 0x7fffffff);
    if (password)
        Editor->SetPasswordChar(char16_t(0x25CF));
    // The counterpart of makeInfo, for the prompts that get no label.
    if (!promptText.IsEmpty())
        Editor->SetCaption(promptText, int32_t(YCaptionType::Small));

    OkButton = AddIconButton(this, "Ok", "ok", 1);
    OkButton->MinimalClientSize.y = 24;
    OkButton->SetAsDefault();
    buttons->AddControl(OkButton);
    if (withCancel)
    {
        CancelButton = AddIconButton(this, "Cancel", "cancel", 2);
        buttons->AddControl(CancelButton);
    }
    // The focus goes to the field and not to the default button, so the user can type at once.
    Editor->SetFocus();
}

YEditTextDialog::~YEditTextDialog() = default;

void YEditTextDialog::PostOnClose()
{
    // The base class goes first, so its own closing work is done before any handler of
    // OnTextEntered runs.
    YControl::PostOnClose();
    // Any result other than Ok, such as 2 from Cancel, ends here without the event.
    if (ModalResult != 1 || Editor == nullptr)
        return;
    YOnStringParams params;
    params.sender = this;
    params.text = Editor->GetText();
    OnTextEntered.Call(params);
}

namespace
{
// The common body of the three modal functions. `hint` and `secondText` are read in mode 2 only
// and must not be null there; the other modes pass null.
bool Ask(int32_t mode, const YContent& prompt, YString& text, const YString* hint, YString* secondText,
         bool withCancel, YControl* parent, const YString& title, const YCharFilter::Interface* filter,
         bool password)
{
    // Declared before the dialog and so destroyed after it: the pause spans building, the modal
    // loop and the dialog's destruction.
    YWaitCursorPause pause;
    YEditTextDialog dialog(parent, prompt, text, withCancel, title, filter, password, mode);
    if (mode == 2 && dialog.SecondEditor != nullptr)
    {
        dialog.SecondEditor->SetCaption(*hint, int32_t(YCaptionType::Small));
        dialog.SecondEditor->SetText(*secondText);
    }
    const int32_t result = dialog.ShowModal(mode == 1 ? YControl::kKeepOwner : parent);
    // Both output texts are written only past this point, so a cancelled dialog leaves the
    // caller's strings alone.
    if (result != 1)
        return false;
    // The modal loop has ended, but the dialog is a local object and its fields can still be read.
    text = dialog.Editor->GetText();
    if (mode == 2 && dialog.SecondEditor != nullptr)
        *secondText = dialog.SecondEditor->GetText();
    return true;
}
} // namespace

bool YAskText(const YContent& prompt, YString& text, bool withCancel, YControl* parent, const YString& title,
              const YCharFilter::Interface* filter, bool password)
{
    return Ask(0, prompt, text, nullptr, nullptr, withCancel, parent, title, filter, password);
}

bool YAskMultiLineText(const YContent& prompt, YString& text, bool withCancel, YControl* parent,
                       const YString& title, const YCharFilter::Interface* filter, bool password)
{
    return Ask(1, prompt, text, nullptr, nullptr, withCancel, parent, title, filter, password);
}

bool YAskTextWithDescription(const YContent& prompt, YString& text, const YString& hint, YString& secondText,
                             bool withCancel, YControl* parent, const YString& title,
                             const YCharFilter::Interface* filter, bool password)
{
    // The addresses of two references can't be null, which meets what Ask needs in mode 2.
    return Ask(2, prompt, text, &hint, &secondText, withCancel, parent, title, filter, password);
}

YEditTextDialog* YOpenTextEditorWindow(const YContent& prompt, const YString& text, bool withCancel,
                                       YControl* parent, const YString& title,
                                       const YCharFilter::Interface* filter,
                                       const YHandler<YOnStringParams>& handler, bool password)
{
    // Ends when this function returns, while the window is still open.
    YWaitCursorPause pause;
    auto* dialog = new YEditTextDialog(parent, prompt, text, withCancel, title, filter, password, 1);
    // Attached before the window is shown, so that no confirmation can come without the handler.
    dialog->OnTextEntered.AddHandler(handler);
    dialog->ShowModeless(parent);
    return dialog;
}
