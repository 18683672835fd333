// Tests of the installer's boxes from any thread: a worker's question answered on the main thread, a
// worker let go by Abandon, and texts shown styled or plain.
#include "installer/windows/YDialogInteraction.h"

#include "core/YWaitUntil.h"
#include "installer/windows/YWindowTestSupport.h"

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
