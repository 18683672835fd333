// Tests of the installer's boxes from any thread: a worker's question answered on the main thread, a
// worker let go by Abandon, texts shown styled or plain, and the progress window of a resumed download.
#include "installer/windows/YDialogInteraction.h"

#include "core/YWaitUntil.h"
#include "gui/dialogs/YProgressWindow.h"
#include "installer/windows/YWindowTestSupport.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(YDialogInteractionTest, AWorkersQuestionIsAskedOnTheMainThreadWhileTheWorkerWaits)
{
    YHeadlessWindows gui;
    YDialogInteraction interaction(nullptr);
    YBoxAnswers answers(gui, {0});
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = interaction.AskQuestion(YString("<b>Go on?</b>")) ? 1 : 0; });
    ASSERT_TRUE(YWaitUntil(
        [&]
        {
            gui.Pump();
            return answer.load() >= 0;
        }));
    worker.join();
    EXPECT_EQ(answer.load(), 1);
    EXPECT_EQ(answers.texts, std::vector<std::string>{"<b>Go on?</b>"});
}

TEST(YDialogInteractionTest, AbandonLetsAWaitingWorkerGoWithoutABox)
{
    YHeadlessWindows gui;
    YDialogInteraction interaction(nullptr);
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = interaction.AskQuestion(YString("Go on?")) ? 1 : 0; });
    // The main thread never looks at its queue: only Abandon can end the wait.
    ASSERT_TRUE(YWaitUntil([] { return YEventProcessor::GetGlobal().GetQueuedCount() > 0; }));
    interaction.Abandon();
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    // Later calls from other threads return at once as well.
    std::thread late([&] { interaction.ShowMessage(YString("late")); });
    late.join();
}

TEST(YDialogInteractionTest, MarkupIsShownStyledAndOtherTextPlain)
{
    struct Case
    {
        const char* text;
        bool styled;
    };
    for (const Case& c :
         {Case{"<b>Done.</b><p>Thanks", true}, {"Could not open \"a.txt\".", true}, {"1 < 2 <b", false}})
    {
        SCOPED_TRACE(c.text);
        const YContent content = YStyledOrPlainContent(YString(c.text));
        EXPECT_EQ((content.GetData().flags & YContentData::StyledText) != 0, c.styled);
        EXPECT_EQ(YTestText(content.GetText()), c.text);
    }
}

namespace
{
// The clock starts at 1000 s, far from the progress window's last repaint.
class YDialogInteractionProgressTest : public YFakeClockRunLoopTest
{
protected:
    YDialogInteractionProgressTest()
        : YFakeClockRunLoopTest(1000000)
    {
    }
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YDialogInteractionProgressTest, ASecondProgressKeepsTheWindowAndTheFirstValueMarksWhereTheWorkStarts)
{
    YDialogInteraction interaction(nullptr);
    interaction.SetProgressCancel(true);
    interaction.ShowProgress(YString("Connecting the download server..."), 0);
    YProgressWindow* window = interaction.GetProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetCancelButton()->Flags.Get(Visible));
    // A resumed download: half was there before.
    interaction.ShowProgress(YString("Downloading files..."), 100);
    EXPECT_EQ(interaction.GetProgressWindow(), window);
    EXPECT_EQ(YTestText(static_cast<YStatic*>(window->GetInfoLabel(0))->GetContentRef().GetText()),
              "Downloading files...");
    interaction.SetProgress(50);
    m_now += 10000;
    interaction.SetProgress(75);
    EXPECT_EQ(YTestText(static_cast<YStatic*>(window->GetStatisticsLabel())->GetContentRef().GetText()),
              "Elapsed: 0 min, 10 sec\nEstimated: 0 min, 20 sec\nRemaining: 0 min, 10 sec");
    interaction.CloseProgress();
    EXPECT_EQ(interaction.GetProgressWindow(), nullptr);
}

TEST_F(YDialogInteractionProgressTest, CancelIsRecordedForTheOperationToAskInsteadOfThrown)
{
    YDialogInteraction interaction(nullptr);
    interaction.SetProgressCancel(true);
    interaction.ShowProgress(YString("Downloading files..."), 100);
    YProgressWindow* window = interaction.GetProgressWindow();
    YModalScript script(gui);
    window->GetCancelButton()->SetFocus();
    script.Return(*window);
    script.Arm([&](YControl& box) { script.Click(*static_cast<YMessageDialogWindow&>(box).GetButton(0)); });
    m_now += 1000;
    EXPECT_NO_THROW(interaction.SetProgress(10));
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(interaction.IsProgressCancelled());
    EXPECT_NO_THROW(interaction.SetProgress(20));
}
