// Tests of the text entry dialog: its parts by mode and prompt, the selected text, password and filter,
// the Ok notification and the entry functions without a display.
#include "gui/dialogs/YEditTextDialog.h"

#include "graphics/fonts/YTestFont.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/text/YKeyboardControl.h"
#include "support/YTestText.h"
#include "text/strings/YCharacterFilter.h"

#include <gtest/gtest.h>

namespace
{
// The style is declared ahead of the scope because the scope is initialised with its address.
// Members are destroyed in reverse order, so the scope ends while the style still exists; swapping
// them would break both ends.
struct Fixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
};

// A prompt with an icon and no text, so it cannot be reduced to a plain caption and the dialog has
// to build its Info label for it.
YContent IconPrompt()
{
    YContent content;
    content.Edit().SetIcon(int32_t(YStdIcon::Help));
    return content;
}

// Looks at the direct children only and returns the first match, or nullptr when none has the id;
// a control nested deeper is not found.
YControl* FindChild(YControl* parent, const char* id)
{
    for (YControl* child : parent->Children)
        if (child->Id == YString(id))
            return child;
    return nullptr;
}

// Keeps the delivered texts in order, so a comparison with the whole vector checks how often the
// handler ran as well as what it got. An empty vector means it was not called.
class TextCatcher : public YEventTarget
{
public:
    void Entered(YOnStringParams* params) { texts.push_back(YTestText(params->text)); }
    std::vector<std::string> texts;
};
} // namespace

TEST(YEditTextDialogTest, AStyledPromptGetsAnInfoLabelAndAPlainTextPromptBecomesTheFieldsCaption)
{
    Fixture f;
    // The last argument chooses the fields: 0 makes one line, 1 makes the editor multi-line and 2
    // adds a multi-line second editor. The bool before the title decides whether there is a Cancel
    // button.
    YEditTextDialog styled(nullptr, IconPrompt(), YString("x"), true, YString("Title"), nullptr, false, 0);
    ASSERT_NE(styled.Info, nullptr);
    EXPECT_EQ(styled.Info->Id, YString("Info"));
    EXPECT_EQ(styled.Id, YString("EditDialog"));
    EXPECT_TRUE(styled.Editor->GetCaption().IsEmpty());

    YEditTextDialog plain(nullptr, YContent::FromText(YString("Name:")), YString("x"), false, YString("T"),
                          nullptr, false, 1);
    EXPECT_EQ(plain.Info, nullptr);
    EXPECT_EQ(YTestText(plain.Editor->GetCaption()), "Name:");
    EXPECT_EQ(plain.Editor->CaptionType, int32_t(YCaptionType::Small));
    EXPECT_EQ(plain.CancelButton, nullptr);
    EXPECT_EQ(plain.Id, YString("EditDialogMultiLine"));
    EXPECT_TRUE(plain.Editor->IsMultiLine());

    YEditTextDialog empty(nullptr, YContent(), YString(), true, YString(), nullptr, false, 0);
    EXPECT_EQ(empty.Info, nullptr);
    EXPECT_TRUE(empty.Editor->GetCaption().IsEmpty());
    EXPECT_EQ(empty.CaptionType, int32_t(YCaptionType::None)); // no title: no caption bar
}

TEST(YEditTextDialogTest, TheWholeTextIsSelectedAndTheButtonsCarryTheirModalValues)
{
    Fixture f;
    YEditTextDialog dialog(nullptr, YContent(), YString("preset"), true, YString("T"), nullptr, false, 0);
    EXPECT_EQ(dialog.Editor->GetSelectionAnchor(), 0);
    // The six characters of "preset" lie between 0 and 6, so the first typed key replaces them
    // all.
    EXPECT_EQ(dialog.Editor->GetSelectionEnd(), 6);
    // 1 and 2 are the values that ModalResult takes on closing; the text is handed on for 1 and
    // not for 2.
    EXPECT_EQ(dialog.OkButton->GetModalValue(), 1);
    EXPECT_TRUE(dialog.OkButton->Flags.Get(ButtonDefault));
    ASSERT_NE(dialog.CancelButton, nullptr);
    EXPECT_EQ(dialog.CancelButton->GetModalValue(), 2);
    EXPECT_EQ(FindChild(&dialog, "Container"), static_cast<YControl*>(dialog.Container));
    EXPECT_EQ(dialog.Keyboard->TargetEdit, dialog.Editor);
}

TEST(YEditTextDialogTest, ThePasswordHidesOnlyTheLineAndTheFilterHoldsForBothFields)
{
    Fixture f;
    YEditTextDialog dialog(nullptr, YContent(), YString("12"), true, YString("T"), &YCharFilter::gInteger,
                           true, 2);
    ASSERT_NE(dialog.SecondEditor, nullptr);
    EXPECT_EQ(dialog.Editor->GetPasswordChar(), char16_t(0x25CF));
    EXPECT_EQ(dialog.SecondEditor->GetPasswordChar(), 0);
    // The addresses are compared: both fields refer to the one shared filter object, not to copies
    // of it.
    EXPECT_EQ(dialog.Editor->GetCharFilter(), &YCharFilter::gInteger);
    EXPECT_EQ(dialog.SecondEditor->GetCharFilter(), &YCharFilter::gInteger);
    EXPECT_TRUE(dialog.SecondEditor->IsMultiLine());
    // The keyboard offers the keys of the filter: digits, no letters.
    EXPECT_EQ(FindChild(dialog.Keyboard, "Letters"), nullptr);
    EXPECT_NE(FindChild(dialog.Keyboard, "Numbers"), nullptr);
}

TEST(YEditTextDialogTest, ClosingWithOkHandsTheTextToTheHandlersAndCancelDoesNot)
{
    Fixture f;
    TextCatcher catcher;
    YEditTextDialog dialog(nullptr, YContent(), YString("first"), true, YString("T"), nullptr, false, 1);
    dialog.OnTextEntered.AddHandler(&catcher, &TextCatcher::Entered);
    // Result and closing step are driven by hand, so the notification is exercised without a
    // window on a display.
    dialog.ModalResult = 2;
    dialog.PostOnClose();
    EXPECT_TRUE(catcher.texts.empty());
    // The text is changed after construction so that the handler's "second" can come only from the
    // editor's content at closing, not from the constructor's "first".
    dialog.Editor->SetText(YString("second"));
    dialog.ModalResult = 1;
    dialog.PostOnClose();
    EXPECT_EQ(catcher.texts, (std::vector<std::string>{"second"}));
}

TEST(YEditTextDialogTest, WithoutADisplayTheEntryFunctionsReturnFalseAndKeepTheTexts)
{
    Fixture f;
    // No YHeadlessWindows is created here. The texts are not empty, so an entry function that
    // cleared or replaced its argument before giving up would show.
    YString text("kept");
    EXPECT_FALSE(YAskText(YContent::FromText(YString("Name")), text, true, nullptr));
    EXPECT_FALSE(YAskMultiLineText(YContent(), text, true, nullptr));
    YString second("also kept");
    EXPECT_FALSE(YAskTextWithDescription(YContent(), text, YString("Hint"), second, true, nullptr));
    EXPECT_EQ(YTestText(text), "kept");
    EXPECT_EQ(YTestText(second), "also kept");
    TextCatcher catcher;
    // The function returns a raw pointer that the caller must delete, hence the unique_ptr. The
    // window object is created even without a display, with the handler already attached.
    std::unique_ptr<YEditTextDialog> window(
        YOpenTextEditorWindow(YContent(), YString("a"), true, nullptr, YString("T"), nullptr,
                              YMakeHandler(&catcher, &TextCatcher::Entered)));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->OnTextEntered.GetHandlerCount(), 1);
    EXPECT_TRUE(window->Editor->IsMultiLine());
}

TEST(YEditTextDialogTest, OnTheScreenTheFieldTakesTypedKeysAndEnterPressesOk)
{
    YHeadlessWindows gui;
    YFont font;
    YStartFontLibrary();
    YFontDescriptor descriptor;
    descriptor.file = YString(YDejaVuPath("DejaVuSans.ttf").c_str());
    font.LoadFromFile(descriptor);
    font.SetSize(-13, 0);
    gui.style->font = &font;
    TextCatcher catcher;
    std::unique_ptr<YEditTextDialog> dialog(
        YOpenTextEditorWindow(YContent::FromText(YString("Name")), YString("old"), true, nullptr,
                              YString("Rename"), nullptr, YMakeHandler(&catcher, &TextCatcher::Entered)));
    gui.Tick();
    ASSERT_TRUE(dialog->Flags.Get(HasNativeWindow));
    EXPECT_TRUE(dialog->Editor->HasFocus());
    // The first key replaces the selected "old" and the next two append to it, which gives "new"
    // rather than "oldnew".
    gui.Key(*dialog, 'n', "n", 0);
    gui.Key(*dialog, 'e', "e", 0);
    gui.Key(*dialog, 'w', "w", 0);
    gui.Tick();
    gui.Tick();
    YShootWindow(gui, *dialog, "edit-text-dialog");
    EXPECT_EQ(YTestText(dialog->Editor->GetText()), "new"); // the selected text was replaced
    dialog->CloseWindow(1);
    gui.Tick();
    EXPECT_EQ(catcher.texts, (std::vector<std::string>{"new"}));
    // The font is declared after gui and is destroyed first, so the style must drop its pointer
    // before the scope ends.
    gui.style->font = nullptr;
}

TEST(YEditTextDialogTest, EnterInTheSingleLineFieldPressesOk)
{
    YHeadlessWindows gui;
    TextCatcher catcher;
    YEditTextDialog dialog(nullptr, YContent(), YString("name"), true, YString("T"), nullptr, false, 0);
    dialog.OnTextEntered.AddHandler(&catcher, &TextCatcher::Entered);
    dialog.ShowModeless(nullptr);
    gui.Tick();
    ASSERT_TRUE(dialog.Editor->HasFocus());
    // The key goes to the focused editor, yet ModalResult becomes 1: a single-line field does not
    // keep Return for itself, and the dialog closes as if by Ok.
    gui.Key(dialog, 0xff0d, "\r", 0); // Return
    gui.Tick();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(catcher.texts, (std::vector<std::string>{"name"}));
}

TEST(YEditTextDialogTest, WithoutATitleNoDragMovesTheWindowAndWithOneItsCaptionBarDoes)
{
    struct Case
    {
        const char* name;
        const char* title;
        bool inCaption;
        bool moves;
    };
    const Case cases[] = {
        {"no title: a point of its own area", "", false, false},
        {"a title: its caption bar", "Rename", true, true},
        {"a title: below its caption bar", "Rename", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        YShotStyle shots(gui);
        YEditTextDialog dialog(nullptr, YContent::FromText(YString("Name")), YString("old"), true,
                               YString(c.title), nullptr, false, 0);
        dialog.ShowModeless(nullptr);
        gui.Tick();
        const YVector2DT<int> at = YFreePointOf(dialog, c.inCaption);
        ASSERT_GE(at.x, 0);
        const YVector2DT<int> before = dialog.Position;
        // The drag goes 30 right and 20 down: a movable window at (100, 80) ends at (130, 100),
        // any other stays at its start.
        const YVector2DT<int> expected = c.moves ? YVector2DT<int>{before.x + 30, before.y + 20} : before;
        EXPECT_EQ(YDragWindow(gui, dialog, at), expected);
        if (c.title[0] == 0)
            YShootDialog(gui, dialog, "edit-text-dialog-untitled");
    }
}
