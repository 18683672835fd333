// Tests of the message box window and the boxes on it, run modally on the headless display.
#include "gui/dialogs/YMessageDialogWindow.h"

#include "graphics/stml/YSTML.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "gui/controls/YContentSTML.h"
#include "gui/dialogs/YDialogCloseButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A script callback gets its window as a plain YControl, so the cast is checked and another kind
// of window yields "?" instead of undefined behaviour. The index must be below the button count,
// as GetButton returns nullptr past the end.
std::string ButtonText(YControl& window, int index)
{
    auto* box = dynamic_cast<YMessageDialogWindow*>(&window);
    return box == nullptr ? std::string("?") : YTestText(box->GetButton(index)->GetContent().GetText());
}
} // namespace

TEST(YMessageDialogWindowTest, TheBoxKeepsOneToEightButtonsAndWrapsACopyOfTheMessage)
{
    YHeadlessWindows gui;
    const YContent message(YString("A line that should wrap"), 24);
    // Counts are clamped to 1 to 8: 0 becomes 1 and 9 becomes 8. A default index outside the
    // buttons, such as -1 or 2 of 2 buttons, is accepted and leaves the box without a default.
    const struct
    {
        int32_t count;
        int32_t defaultIndex;
        int32_t expectedCount;
        bool hasDefault;
    } cases[] = {{0, 0, 1, true}, {3, 2, 3, true}, {9, -1, 8, false}, {2, 2, 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        YMessageDialogWindow box(nullptr, YString("Title"), message, YStdBitmapContent(YStdBitmap::Notice),
                                 c.count, c.defaultIndex);
        ASSERT_EQ(box.GetButtonCount(), c.expectedCount);
        EXPECT_EQ(box.GetButton(c.expectedCount), nullptr);
        for (int32_t i = 0; i < c.expectedCount; ++i)
        {
            EXPECT_EQ(YTestText(box.GetButton(i)->Id), "Button" + std::to_string(i));
            // In a box built directly, each button starts with 1 whatever its index, so the modal
            // values do not tell the buttons apart yet.
            EXPECT_EQ(box.GetButton(i)->GetModalValue(), 1);
            EXPECT_EQ(box.GetButton(i)->Flags.Get(ButtonDefault), c.hasDefault && i == c.defaultIndex);
        }
        EXPECT_EQ(box.DefaultControls.size(), c.hasDefault ? 1u : 0u);
        auto* info = static_cast<YStatic*>(box.GetInfoLabel());
        // 24 is 16 + 8; the copy in the label has lost the 16 and kept the 8.
        EXPECT_EQ(info->GetContentRef().GetTextFlags(), 8) << "the single-line message wraps";
        EXPECT_EQ(box.ClientControl, info);
        EXPECT_FALSE(info->Flags.Get(UpperCaseText));
        EXPECT_FALSE(box.Flags.Get(AutoSaveState));
        EXPECT_FALSE(box.Flags.Get(StretchX) || box.Flags.Get(StretchY));
        EXPECT_TRUE(box.Flags.Get(CloseOnEscape));
        EXPECT_EQ(box.CaptionButtonFlags, 0);
    }
    EXPECT_EQ(message.GetTextFlags(), 24) << "the caller's content is unchanged";
}

TEST(YMessageDialogWindowTest, EnterAnswersTheDefaultOfTheQuestionWithCancel)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    YModalScript script(gui);
    const struct
    {
        // The default's number is not the button's position. As the click cases of the next test
        // show, 3 answers for Yes, 4 for No and 2 for Cancel, so 0 makes No the default, 1 makes
        // Yes and 2 makes Cancel.
        int32_t defaultButton;
        int32_t expected;
    } cases[] = {{0, 4}, {1, 3}, {2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.defaultButton);
        // The question call below blocks in its modal loop, so the script has to be armed first;
        // the callback then runs inside that loop, while the captured locals still exist.
        script.Arm(
            [&](YControl& window)
            {
                EXPECT_EQ(YTestText(window.Caption), "Question");
                EXPECT_EQ(ButtonText(window, 0), "Yes");
                EXPECT_EQ(ButtonText(window, 1), "No");
                EXPECT_EQ(ButtonText(window, 2), "Cancel");
                if (c.defaultButton == 0)
                    YShootDialog(gui, window, "dialogs-question");
                script.Return(window);
            });
        EXPECT_EQ(YAskQuestionWithCancel(YContent::FromText(YString("Save the changes to the preset?")),
                                         nullptr, c.defaultButton),
                  c.expected);
        // The expectations inside the callback count only if it ran.
        EXPECT_TRUE(script.ran);
    }
    // Zero shows that each modal loop ended through the script's answer and not by running out of
    // time.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YMessageDialogWindowTest, EachButtonAnswersItsValueAndEscapeCancels)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    const struct
    {
        const char* name;
        int32_t defaultButton;
        int action;
        int32_t expected;
    } cases[] = {
        {"click Yes", 3, 0, 3}, {"click No", -1, 1, 4}, {"click Cancel", 0, 2, 2}, {"Escape", 1, 3, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string caption;
        script.Arm(
            [&](YControl& window)
            {
                auto& box = static_cast<YMessageDialogWindow&>(window);
                caption = YTestText(window.Caption);
                // Defaults 3 and -1 lie outside 0 to 2 and give no default control, while a click
                // still answers.
                EXPECT_EQ(box.DefaultControls.empty(), c.defaultButton < 0 || c.defaultButton > 2);
                if (c.action <= 2)
                    script.Click(*box.GetButton(c.action));
                else
                    script.Escape(window);
            });
        // The last argument replaces the caption "Question" that is used without it.
        EXPECT_EQ(YAskQuestionWithCancel(YContent::FromText(YString("Go on?")), nullptr, c.defaultButton,
                                         YString("Mine")),
                  c.expected);
        EXPECT_EQ(caption, "Mine");
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YMessageDialogWindowTest, TheMessageBoxHasOneIconOnlyButtonThatEnterPresses)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    YModalScript script(gui);
    for (const char* title : {"", "Done"})
    {
        script.Arm(
            [&](YControl& window)
            {
                auto& box = static_cast<YMessageDialogWindow&>(window);
                EXPECT_EQ(YTestText(window.Caption), *title == 0 ? "Information" : title);
                // A fatal assertion leaves just this lambda, not the whole test, so Return would
                // not be sent and the modal loop would have to end in another way.
                ASSERT_EQ(box.GetButtonCount(), 1);
                const YContent face = box.GetButton(0)->GetContent();
                EXPECT_TRUE(face.GetText().IsEmpty());
                EXPECT_EQ(face.GetData().image.id, int32_t(YStdIcon::Ok));
                if (*title == 0)
                    YShootDialog(gui, window, "dialogs-message");
                script.Return(window);
            });
        YShowMessage(YContent::FromText(YString("The preset was saved in the folder \"Basses\".")), nullptr,
                     YString(title));
        EXPECT_TRUE(script.ran);
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

// Styled text is justified unless it says otherwise; in a box its lines would be spread letter by letter.
TEST(YMessageDialogWindowTest, StyledTextIsShownFlushLeftAndOtherAlignmentsKept)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    YContent message;
    message.Edit().SetSTML(
        YString("<b>Surround support has just been activated.</b><p><p>Please restart your "
                "host. It may also be necessary to let it rescan your plugins. From now on "
                "the plugins will provide maximally 8 inputs and 8 outputs if available."
                "<p><center>Centred</center><p><right>Right</right>"));
    YMessageDialogWindow box(nullptr, YString("Information"), message, YStdBitmapContent(YStdBitmap::Notice),
                             1, 0);
    std::vector<int32_t> alignments;
    // A lambda cannot name itself, so it is passed in as its own first argument, and the recursive
    // call needs the explicit return type. A paragraph is recorded and not searched further; other
    // containers are walked in document order.
    const auto collect = [&](const auto& self, const YSTMLItem& item) -> void
    {
        // The low two bits hold the alignment: 0 left, 1 centred, 2 right, 3 justified.
        if (const auto* paragraph = dynamic_cast<const YSTMLParagraph*>(&item))
            alignments.push_back(paragraph->flags & 3);
        else if (const auto* container = dynamic_cast<const YSTMLContainer*>(&item))
            for (int32_t i = 0; i < container->children.GetCount(); ++i)
                self(self, *container->children[i]);
    };
    const YSTML* shown = YContentSTMLOf(static_cast<YStatic*>(box.GetInfoLabel())->GetContentRef().GetData());
    ASSERT_NE(shown, nullptr);
    collect(collect, *shown);
    const auto count = [&](int32_t alignment)
    { return std::count(alignments.begin(), alignments.end(), alignment); };
    EXPECT_EQ(count(3), 0) << "no justified paragraph";
    EXPECT_GE(count(0), 3) << "the heading, the blank line and the text flush left";
    EXPECT_GE(count(1), 1) << "centred kept";
    EXPECT_GE(count(2), 1) << "right kept";
    EXPECT_EQ(YContentSTMLOf(message.GetData())->children.GetCount(), shown->children.GetCount());
    const auto* callerFirst =
        dynamic_cast<const YSTMLParagraph*>(YContentSTMLOf(message.GetData())->children[0]);
    ASSERT_NE(callerFirst, nullptr);
    // The first paragraph still has 3 in the caller's content while no paragraph in the box has
    // it, so the change to 0 was made on a separate copy.
    EXPECT_EQ(callerFirst->flags & 3, 3) << "the caller's content is unchanged";
    // The box is shown without a modal loop, so no script is needed; its sizes are computed before
    // it is shown, and it is hidden by hand afterwards.
    box.ComputeMinimalSizes();
    box.ShowWindow();
    YShootDialog(gui, box, "dialogs-message-styled");
    box.HandleWindowHidden();
}

TEST(YMessageDialogWindowTest, TheYesNoQuestionIgnoresEscapeAndAnswersWithItsDefault)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    for (bool yesIsDefault : {true, false})
    {
        script.Arm(
            [&](YControl& window)
            {
                EXPECT_FALSE(window.Flags.Get(CloseOnEscape));
                // Escape goes first and must leave the box open: the answer of the first pass is
                // true, which Return gives through the Yes default.
                script.Escape(window);
                script.Return(window);
            });
        EXPECT_EQ(YAskQuestion(YContent::FromText(YString("Delete?")), nullptr, yesIsDefault), yesIsDefault);
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YMessageDialogWindowTest, TheWindowSystemShowsFrameworkErrorsInTheErrorBox)
{
    // The setter returns the hook it replaces. Setting nullptr is thus the way to read the current
    // one, which has to be put back at once.
    YShowErrorMessageHook before = YSetShowErrorMessageHook(nullptr);
    YSetShowErrorMessageHook(before);
    {
        // The inner scope ends the window system before the hook is compared; while it lives,
        // YShowErrorMessage opens a modal box and blocks until the script answers.
        YHeadlessWindows gui;
        YModalScript script(gui);
        std::string caption;
        std::string button;
        script.Arm(
            [&](YControl& window)
            {
                caption = YTestText(window.Caption);
                button = ButtonText(window, 0);
                script.Return(window);
            });
        YShowErrorMessage(YString("Could not read the preset."));
        EXPECT_TRUE(script.ran);
        EXPECT_EQ(caption, "Error");
        EXPECT_EQ(button, "Close");
        EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
    }
    EXPECT_EQ(YSetShowErrorMessageHook(before), before) << "the window system's end puts the hook back";
}

TEST(YMessageDialogWindowTest, ClosingAnApplicationWindowAsksTheYesNoQuestion)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    auto window = gui.MakeWindow({0, 0}, {200, 100});
    // With this flag CanClose asks first and returns the answer; Return takes the default Yes,
    // button 1 is No.
    window->Flags.Set(ConfirmApplicationClose);
    window->ShowWindow();
    for (bool agree : {false, true})
    {
        script.Arm(
            [&](YControl& box)
            {
                EXPECT_EQ(box.Owner, window.get());
                if (agree)
                    script.Return(box);
                else
                    script.Click(*static_cast<YMessageDialogWindow&>(box).GetButton(1));
            });
        EXPECT_EQ(window->CanClose(), agree);
    }
}

TEST(YMessageDialogWindowTest, TheCloseBarClosesItsWindowWithCancel)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    auto window = gui.MakeWindow({0, 0}, {200, 100});
    window->Flags.Set(AutoDetectMinimalSize);
    YDialogCloseButton bar;
    YDialogCloseButton::Create(bar, window.get());
    ASSERT_NE(bar.button, nullptr);
    EXPECT_EQ(YTestText(bar.button->Id), "closebutton");
    EXPECT_EQ(YTestText(bar.button->GetContent().GetText()), "Close");
    EXPECT_EQ(window->Layouts.back().get(), static_cast<YLayout*>(bar.layout));
    // The callback clicks through the bar and ignores the window it is given, since the bar's
    // button sits in the window shown below. 2 is the same answer as Cancel in the question box.
    script.Arm([&](YControl&) { script.Click(*bar.button); });
    EXPECT_EQ(window->ShowModal(nullptr), 2);
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}
