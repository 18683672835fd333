// Tests of the progress window: levels carried outward, times on the test clock, paced input and Cancel.
#include "gui/dialogs/YProgressWindow.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "gui/windows/YDialogServices.h"
#include "support/YCatchException.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

namespace
{
// The clock starts at 1000 s, far from the last repaint time 0.
class YProgressWindowTest : public YFakeClockRunLoopTest
{
protected:
    YProgressWindowTest()
        : YFakeClockRunLoopTest(1000000)
    {
    }

    std::string Statistics(YProgressWindow& window)
    {
        return YTestText(static_cast<YStatic*>(window.GetStatisticsLabel())->GetContentRef().GetText());
    }

    // The base class with the test clock is constructed before this member and destroyed after it.
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YProgressWindowTest, TwoLevelsCarryTheInnerProgressIntoTheOuterBar)
{
    YShotStyle shots(gui);
    YProgressWindow window(YContent::FromText(YString("Exporting the presets")), nullptr, true, 2, YString(),
                           0, 10, 0);
    window.ShowAndActivate();
    window.SetProgress(0, 3);
    window.SetInfo(YContent::FromText(YString("Writing \"Warm Pad\"")), 1);
    window.SetProgress(1, 5);
    // The inner level stands at 5 of 0 to 10, half a step, so the outer bar shows 3 + 0.5.
    EXPECT_DOUBLE_EQ(window.GetBar(0)->value, 3.5);
    EXPECT_DOUBLE_EQ(window.GetBar(1)->value, 5.0);
    YShootDialog(gui, window, "dialogs-progress");

    // A new outer step starts the inner level again; values are clamped; levels 4 and -1 do nothing.
    window.SetProgress(0, 4);
    EXPECT_DOUBLE_EQ(window.GetLevelValue(1), 0.0);
    EXPECT_DOUBLE_EQ(window.GetBar(0)->value, 4.0);
    window.SetProgress(1, 25);
    EXPECT_DOUBLE_EQ(window.GetLevelValue(1), 10.0);
    // 25 is clamped to 10, a whole outer step, so the bar goes to 4 + 1.
    EXPECT_DOUBLE_EQ(window.GetBar(0)->value, 5.0);
    window.SetProgress(4, 1);
    window.AddProgress(-1, 1);
    window.SetInfo(YContent::FromText(YString("x")), 4);
    // The level's own value leaves out the inner share that its bar shows, so it is still 4 while
    // the bar stands at 5.
    EXPECT_DOUBLE_EQ(window.GetLevelValue(0), 4.0);
    EXPECT_EQ(YTestText(window.Caption), "Wait please...");
    EXPECT_FALSE(window.Flags.Get(CloseOnEscape));
}

TEST_F(YProgressWindowTest, NoDragMovesTheWindow)
{
    YShotStyle shots(gui);
    YProgressWindow window(YContent::FromText(YString("Exporting the presets")), nullptr, true, 1, YString(),
                           0, 10, 0);
    window.ShowAndActivate();
    gui.Tick();
    const YVector2DT<int> before = window.Position;
    // A point of its own area, and one of the top border that the style counts as its caption bar.
    for (bool inCaption : {false, true})
    {
        const YVector2DT<int> at = YFreePointOf(window, inCaption);
        ASSERT_GE(at.x, 0) << inCaption;
        // The window stays put even when grabbed by its caption area, unlike the text entry dialog
        // with a title.
        EXPECT_EQ(YDragWindow(gui, window, at), before) << inCaption;
    }
    YShootDialog(gui, window, "dialogs-progress-kept");
}

TEST_F(YProgressWindowTest, TheLevelCountIsClampedToOneToFour)
{
    for (const auto& [asked, shown] : {std::pair{0, 1}, {-3, 1}, {3, 3}, {5, 4}})
    {
        YProgressWindow window(YContent(), nullptr, false, asked, YString("t"), 0, 1, 0);
        EXPECT_EQ(window.GetLevelCount(), shown);
        // Bars exist for all kMaxLevels levels and the surplus ones are hidden, so GetBar is valid
        // past the level count.
        for (int32_t i = 0; i < YProgressWindow::kMaxLevels; ++i)
            EXPECT_EQ(window.GetBar(i)->Flags.Get(Visible), i < shown) << asked << " level " << i;
        EXPECT_FALSE(window.GetCancelButton()->Flags.Get(Visible));
    }
}

TEST_F(YProgressWindowTest, TheTimesFollowTheClockAndEstimateFromLevelZero)
{
    YProgressWindow window(YContent(), nullptr, false, 1, YString("t"), 0, 10, 0);
    window.ShowAndActivate();
    // At the minimum no share of the work is done, so there is nothing to estimate from and both
    // fields stay blank.
    EXPECT_EQ(Statistics(window), "Elapsed: 0 min, 0 sec\nEstimated: \nRemaining: ");
    // The 1 s timer refreshes the elapsed time without any call of the operation.
    PumpAt(m_now + 1000);
    EXPECT_EQ(Statistics(window), "Elapsed: 0 min, 1 sec\nEstimated: \nRemaining: ");
    // Together with the second above, 10 s have passed. 2.5 of 10 is a quarter, so the whole is 10
    // / 0.25 = 40 s and 30 s remain.
    m_now += 9000;
    window.SetProgress(0, 2.5);
    EXPECT_EQ(Statistics(window),
              "Elapsed: 0 min, 10 sec\nEstimated: 0 min, 40 sec\nRemaining: 0 min, 30 sec");
    // Back at the minimum the timing starts again.
    window.SetProgress(0, 0);
    EXPECT_EQ(Statistics(window), "Elapsed: 0 min, 0 sec\nEstimated: \nRemaining: ");
}

TEST_F(YProgressWindowTest, CancelIsSeenEveryHundredMillisecondsAndEndsTheOperationWhenConfirmed)
{
    YModalScript script(gui);
    YProgressWindow window(YContent::FromText(YString("Working")), nullptr, true, 1, YString(), 0, 100, 0);
    window.ShowAndActivate();
    window.SetProgress(0, 1);
    // The interval is measured from the repaint made by the call above, so the clock must not move
    // in between.
    const int64_t start = m_now;
    // A key, not a click: a press would deliver the script before the question is up.
    window.GetCancelButton()->SetFocus();
    // The Return is queued for the focused Cancel button and is not handled until a later
    // SetProgress takes input.
    script.Return(window);
    std::string question;
    script.Arm(
        [&](YControl& box)
        {
            question = YTestText(static_cast<YStatic*>(static_cast<YMessageDialogWindow&>(box).GetInfoLabel())
                                     ->GetContentRef()
                                     .GetText());
            script.Click(*static_cast<YMessageDialogWindow&>(box).GetButton(0));
        });
    // Within 100 ms of the last repaint the click waits in the queue.
    m_now = start + 50;
    window.SetProgress(0, 2);
    EXPECT_FALSE(script.ran);
    // The limit is inclusive: at exactly 100 ms the input is delivered, the question opens inside
    // SetProgress and the script answers it.
    m_now = start + 100;
    window.SetProgress(0, 3);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(question, "Are you sure you want to cancel the operation?");
    // The call that brought up the question returns normally; the confirmed Cancel is thrown by
    // the next one.
    const YException e = YCatchException([&] { window.SetProgress(0, 4); });
    EXPECT_EQ(YTestText(e.message), "Processing has been cancelled.");
    EXPECT_THROW(window.CheckCancelled(), YException) << "a confirmed Cancel stays";
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST_F(YProgressWindowTest, WithoutCancelOnlySetInfoDeliversTheWindowsInput)
{
    YProgressWindow window(YContent(), nullptr, false, 1, YString("t"), 0, 10, 0);
    window.ShowAndActivate();
    // Clears the events left from showing the window, so that whatever waiting() finds later is
    // the key.
    gui.Pump();
    // Whether the display still holds input (the event taken to look is put back).
    auto waiting = [&]
    {
        YDisplayEvent event;
        if (!gui.display->NextEvent(event))
            return false;
        gui.display->PostEvent(event);
        return true;
    };
    gui.Key(window, XK_a, "a");
    for (int step = 1; step <= 3; ++step)
    {
        // 200 ms is beyond the 100 ms pace, so input is left alone for want of a Cancel button and
        // not because the interval is too short.
        m_now += 200;
        window.SetProgress(0, step);
    }
    EXPECT_TRUE(waiting()) << "Refresh leaves the input waiting";
    window.SetInfo(YContent::FromText(YString("Next file")), 0);
    EXPECT_FALSE(waiting());
}

TEST_F(YProgressWindowTest, ThePresetOperationsGetAOneLevelWindowWithoutCancelShownAtOnce)
{
    // The 5 is the upper end of the range, which is why 7 is shown as 5 below.
    auto progress = YPresetManagerView::Get().OpenProgress(nullptr, 5, YString("Connecting"));
    ASSERT_NE(progress, nullptr);
    auto& window = static_cast<YPresetProgressWindow&>(*progress).GetWindow();
    EXPECT_TRUE(window.Flags.Get(Shown));
    EXPECT_EQ(window.GetLevelCount(), 1);
    EXPECT_FALSE(window.GetCancelButton()->Flags.Get(Visible));
    progress->SetInfo(YString("Sending"));
    progress->SetProgress(7);
    EXPECT_DOUBLE_EQ(window.GetBar(0)->value, 5.0);
    EXPECT_EQ(YTestText(static_cast<YStatic*>(window.GetInfoLabel(0))->GetContentRef().GetText()), "Sending");
    progress->CheckCancelled();
    // The native id is read while the window exists; reset destroys it, and the id is then looked
    // up to show that nothing is left on the display.
    const uint64_t native = gui.system->GetNativeWindow(&window);
    progress.reset();
    EXPECT_EQ(gui.display->FindWindow(native), nullptr);
}

TEST_F(YProgressWindowTest, ANewRangeRestartsTheClockAndTheTimesCountFromTheMarkedStart)
{
    YProgressWindow window(YContent(), nullptr, false, 1, YString("t"), 0, 10, 0);
    window.ShowAndActivate();
    window.SetProgress(0, 8);
    m_now += 5000;
    // A resumed download: the range grows, the value stays, the clock starts again.
    window.SetRange(0, 100, 0);
    EXPECT_DOUBLE_EQ(window.GetBar(0)->maximum, 100.0);
    EXPECT_DOUBLE_EQ(window.GetLevelValue(0), 8.0);
    // The estimate is not blank because 8 is above the minimum, but with no time elapsed it is 0 /
    // 0.08 = 0.
    EXPECT_EQ(Statistics(window), "Elapsed: 0 min, 0 sec\nEstimated: 0 min, 0 sec\nRemaining: 0 min, 0 sec");
    window.SetRange(0, 4, 0);
    EXPECT_DOUBLE_EQ(window.GetLevelValue(0), 4.0) << "the value is clamped into the new range";
    window.SetRange(0, 100, 0);
    window.SetProgress(0, 50);
    // Progress now counts from 50, so 75 is 25 / 50 = half and 10 s give a total of 20. Counted
    // from 0 it would be three quarters and about 13 s.
    window.MarkStartProgress();
    m_now += 10000;
    // 25 of the 50 left in 10 s: half of the remaining work.
    window.SetProgress(0, 75);
    EXPECT_EQ(Statistics(window),
              "Elapsed: 0 min, 10 sec\nEstimated: 0 min, 20 sec\nRemaining: 0 min, 10 sec");
}

TEST_F(YProgressWindowTest, TheCancelButtonCanBeShownLaterAndTheOperationMayAskForCancelItself)
{
    YModalScript script(gui);
    YProgressWindow window(YContent::FromText(YString("Downloading")), nullptr, false, 1, YString(), 0, 100,
                           0);
    window.ShowAndActivate();
    EXPECT_FALSE(window.GetCancelButton()->Flags.Get(Visible));
    // Once the button is visible, SetProgress also delivers input, which it leaves waiting in a
    // window without one.
    window.ShowCancelButton(true);
    EXPECT_TRUE(window.GetCancelButton()->Flags.Get(Visible));
    // A confirmed Cancel is then only recorded: IsCancelled returns true and SetProgress goes on
    // without throwing, so the operation has to ask for itself.
    window.SetCancellable(false);
    window.GetCancelButton()->SetFocus();
    script.Return(window);
    script.Arm([&](YControl& box) { script.Click(*static_cast<YMessageDialogWindow&>(box).GetButton(0)); });
    m_now += 1000;
    window.SetProgress(0, 3);
    ASSERT_TRUE(script.ran);
    EXPECT_TRUE(window.IsCancelled());
    EXPECT_NO_THROW(window.SetProgress(0, 4));
    window.ShowCancelButton(false);
    EXPECT_FALSE(window.GetCancelButton()->Flags.Get(Visible));
}
