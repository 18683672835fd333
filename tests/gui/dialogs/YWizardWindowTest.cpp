// Tests of the wizard window: moving through the pages, vetoes, Finish and the ways out.
#include "gui/dialogs/YWizardWindow.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YTimeLine.h"

#include <gtest/gtest.h>

namespace
{
// A wizard of `pages` pages with a text on each; `refuse` pages refuse to be left forwards.
class SampleWizard : public YWizardWindow
{
public:
    // The order matters: the pages are added first, Build follows, and only then does GetPage hand
    // out the containers that receive the texts.
    SampleWizard(int32_t pages, bool withCancel)
        : YWizardWindow(nullptr, YString("wizard"), YString("Set-up"), 1)
    {
        static const char* const kNames[] = {"Introduction", "Style", "Size", "Tips"};
        // The names repeat after four pages, so a fifth would be "Introduction" again.
        for (int32_t i = 0; i < pages; ++i)
            AddPage(YContent(YString(kNames[i % 4]), 24));
        Build(withCancel);
        for (int32_t i = 0; i < pages; ++i)
        {
            YContainer* page = GetPage(i);
            auto* text = new YStatic(page, YString("text"),
                                     YContent::FromText(YString("Page ") + YString::FromInteger(i + 1) +
                                                        YString(": choose how the editor looks.")));
            page->SetClientControl(text);
        }
    }
    // The question is recorded before it is answered, so refused attempts count in `asked` too.
    bool CanGoNext(int32_t page) override
    {
        asked.push_back(page);
        return page != refuse;
    }

    std::vector<int32_t> asked;
    // -1 equals no page index, so by default no page refuses. A test may change it while the
    // wizard is running.
    int32_t refuse = -1;
};

// The button's label tells the last page from the others: "Finish" there, "Next" before it.
std::string NextText(SampleWizard& wizard)
{
    return YTestText(wizard.GetNextButton()->GetContent().GetText());
}
} // namespace

TEST(YWizardWindowTest, NextAndPreviousMoveOnePageAndFinishEndsWithOk)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    YModalScript script(gui);
    SampleWizard wizard(3, true);
    ASSERT_EQ(wizard.GetPageCount(), 3);
    // Page ids count from 0, so the third page is "Page2".
    EXPECT_EQ(YTestText(wizard.GetPage(2)->Id), "Page2");
    EXPECT_EQ(wizard.GetTimeLine()->marks->size(), 3u);
    std::vector<std::string> seen;
    script.Arm(
        [&](YControl&)
        {
            // Clicks, lets the window react, then records page, label, state of the Previous
            // button and time line mark in one string. The first click on Next gives "1 Next back
            // 1".
            auto step = [&](YButton* button)
            {
                script.Click(*button);
                gui.Pump();
                seen.push_back(std::to_string(wizard.GetCurrentPage()) + " " + NextText(wizard) + " " +
                               (wizard.GetPreviousButton()->Flags.Get(Enabled) ? "back" : "first") + " " +
                               std::to_string(wizard.GetTimeLine()->currentMark));
            };
            // The entry before any click holds only the page and the label, which is why the
            // expected list starts with the shorter "0 Next".
            seen.push_back(std::to_string(wizard.GetCurrentPage()) + " " + NextText(wizard));
            EXPECT_FALSE(wizard.GetPreviousButton()->Flags.Get(Enabled));
            EXPECT_TRUE(wizard.GetPage(0)->Flags.Get(Visible));
            EXPECT_FALSE(wizard.GetPage(1)->Flags.Get(Visible));
            step(wizard.GetNextButton());
            YShootDialog(gui, wizard, "dialogs-wizard");
            step(wizard.GetNextButton());
            step(wizard.GetPreviousButton());
            step(wizard.GetNextButton());
            // Not done through `step`: this click on Finish ends the run, so there is no further
            // page to record.
            script.Click(*wizard.GetNextButton());
        });
    EXPECT_EQ(wizard.ShowModal(nullptr), 1);
    // The path is 0, 1, 2, back to 1 and to 2 again. The label has to return from "Finish" to
    // "Next" on the way back, and the time line mark follows the page.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 Next", "1 Next back 1", "2 Finish back 2", "1 Next back 1",
                                              "2 Finish back 2"}));
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YWizardWindowTest, ARefusingPageStaysAlsoOnTheLastPage)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    YModalScript script(gui);
    // With one page the first page is also the last, so the refusal meets the very first click;
    // with two it comes after a normal move.
    for (int32_t pages : {1, 2})
    {
        SCOPED_TRACE(pages);
        SampleWizard wizard(pages, false);
        wizard.refuse = pages - 1;
        script.Arm(
            [&](YControl&)
            {
                // As many clicks as pages: for two pages the first click moves from 0 to 1 and the
                // second is refused on page 1.
                for (int32_t i = 0; i < pages; ++i)
                {
                    script.Click(*wizard.GetNextButton());
                    gui.Pump();
                }
                EXPECT_EQ(wizard.GetCurrentPage(), pages - 1);
                EXPECT_EQ(NextText(wizard), "Finish");
                EXPECT_TRUE(wizard.Flags.Get(Shown));
                // Once the refusal is lifted, the same button finishes the wizard, so a veto
                // leaves it usable.
                wizard.refuse = -1;
                script.Click(*wizard.GetNextButton());
            });
        EXPECT_EQ(wizard.ShowModal(nullptr), 1);
        // The loop asks once per click and the final click asks once more. With two pages the
        // questions are 0, 1, 1, which makes three.
        EXPECT_EQ(wizard.asked.size(), size_t(pages + 1));
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YWizardWindowTest, CancelAndEscapeEndTheRunWithCancel)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    YModalScript script(gui);
    for (bool withCancel : {true, false})
    {
        SCOPED_TRACE(withCancel);
        SampleWizard wizard(2, withCancel);
        // The button exists only if Build was asked for it; otherwise the getter returns null and
        // must not be followed.
        EXPECT_EQ(wizard.GetCancelButton() != nullptr, withCancel);
        script.Arm(
            [&](YControl& shown)
            {
                // Without a Cancel button the Escape key is the way out, and it has to give the
                // same result, 2, as the button.
                if (withCancel)
                    script.Click(*wizard.GetCancelButton());
                else
                    script.Escape(shown);
            });
        EXPECT_EQ(wizard.ShowModal(nullptr), 2);
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}
