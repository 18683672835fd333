// Tests of YRunLoop: due order, phase, timers made during a pump, waiting, quitting, the descriptor.
#include "core/threads/YRunLoop.h"

#include "core/threads/YTimer.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Drives run loops in two ways: with a clock variable the test moves by hand, which makes due
// times exact, and with real time for waiting, descriptors and threads. ActionTimer counts its
// ticks and then runs the action given by the test. A test makes the loop, enters a YMainLoopScope
// so that its timers go to that loop, starts the timers and then pumps or runs the loop. Tests
// with several threads use atomic flags to reach a known state before they check it.
class ActionTimer : public YTimer
{
public:
    explicit ActionTimer(std::function<void()> action = {})
        : m_action(std::move(action))
    {
    }
    void OnTimer() override
    {
        // Counted before the action runs, so the action already sees the current tick included.
        ++ticks;
        if (m_action)
            m_action();
    }
    int ticks = 0;

private:
    std::function<void()> m_action;
};

} // namespace

TEST(YRunLoopTest, DueTimersTickInOrderOfDueTime)
{
    int64_t now = 0;
    // The loop reads its time through the pointer, so assigning now moves the time without any
    // waiting.
    YRunLoop loop(&YReadTestClock, &now);
    YMainLoopScope scope(loop);
    std::vector<int> order;
    ActionTimer slow([&] { order.push_back(30); });
    ActionTimer fast([&] { order.push_back(10); });
    ActionTimer middle([&] { order.push_back(20); });
    // Started in an order other than that of their due times, so the result cannot come from the
    // order of installation.
    slow.Start(30);
    fast.Start(10);
    middle.Start(20);
    now = 30;
    // At 30 the fast timer has passed 10, 20 and 30 but ticks once, so the pump counts one tick
    // for each of the three timers.
    EXPECT_EQ(loop.Pump(), 3);
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(loop.GetTimeToNextTick(), 10); // the fast timer's grid: 40
}

TEST(YRunLoopTest, TimeToNextTickCountsDownToZero)
{
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    YMainLoopScope scope(loop);
    // -1 stands for no timer installed, as distinct from 0, which means due now.
    EXPECT_EQ(loop.GetTimeToNextTick(), -1);
    ActionTimer timer;
    timer.Start(25);
    // Each pair is the clock and the expected wait. At 10 it is 25 - 10 = 15; at 40 the tick is 15
    // late and the answer stays at 0 instead of going negative.
    const int64_t times[][2] = {{0, 25}, {10, 15}, {25, 0}, {40, 0}};
    for (const auto& t : times)
    {
        now = t[0];
        EXPECT_EQ(loop.GetTimeToNextTick(), t[1]) << t[0];
    }
}

TEST(YRunLoopTest, TimerInstalledDuringAPumpTicksAtTheNextPump)
{
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    YMainLoopScope scope(loop);
    ActionTimer second;
    // The second timer is due at once, yet the running pump must leave it alone. Otherwise timers
    // that start timers could keep one pump going without end.
    ActionTimer first([&] { second.Start(0); });
    first.Start(0);
    EXPECT_EQ(loop.Pump(), 1);
    EXPECT_EQ(second.ticks, 0);
    EXPECT_EQ(loop.Pump(), 1);
    EXPECT_EQ(second.ticks, 1);
}

TEST(YRunLoopTest, DestroyedLoopLeavesItsTimersUninstalled)
{
    int64_t now = 0;
    // Declared outside the block so that it outlives the loop it is installed in.
    ActionTimer timer;
    {
        YRunLoop loop(&YReadTestClock, &now);
        YMainLoopScope scope(loop);
        timer.Start(10);
        EXPECT_TRUE(timer.IsInstalled());
    }
    EXPECT_FALSE(timer.IsInstalled());
    // The loop is gone by now, so Stop has to work without it.
    timer.Stop();
}

TEST(YRunLoopTest, RunForEndsWhenATickQuits)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    ActionTimer quitter([&] { loop.Quit(); });
    quitter.Start(0);
    // The minute is just an upper limit; Quit inside the tick ends the run early, and the result
    // is the number of ticks.
    EXPECT_EQ(loop.RunFor(60000), 1);
}

TEST(YRunLoopTest, QuitFromAnotherThreadEndsAnUnlimitedRun)
{
    YRunLoop loop;
    std::atomic<bool> running{false};
    std::thread quitter(
        [&]
        {
            // Waits for the first tick, so Quit surely comes during the run and after the one tick
            // the test counts.
            while (!running)
                std::this_thread::yield();
            loop.Quit();
        });
    YMainLoopScope scope(loop);
    ActionTimer signal([&] { running = true; });
    signal.Start(0);
    EXPECT_EQ(loop.RunFor(-1), 1);
    quitter.join();
}

TEST(YRunLoopTest, DescriptorBecomesReadableWhenATickIsDue)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    ASSERT_GE(loop.GetFileDescriptor(), 0);
    ActionTimer timer;
    timer.Start(0);
    pollfd descriptor{loop.GetFileDescriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&descriptor, 1, 60000), 1);
    EXPECT_EQ(loop.Pump(), 1);
    descriptor.revents = 0;
    // The pump has to clear the readable state. The one-shot timer leaves no next tick, so a poll
    // without waiting finds nothing.
    EXPECT_EQ(::poll(&descriptor, 1, 0), 0); // consumed, nothing armed
}

TEST(YRunLoopTest, LoopOnItsOwnClockHasNoDescriptorAndNeverWaits)
{
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    EXPECT_EQ(loop.GetFileDescriptor(), -1);
    // Nothing moves this clock while the loop waits, so even an unlimited run returns at once.
    EXPECT_EQ(loop.RunFor(-1), 0);
}

namespace
{
// Waits (yielding) until `done` answers true or about ten seconds passed; answers the last answer.
bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 10000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asks once more, so a condition met during the last sleep still counts. The predicate must
    // therefore bear being called again after it has answered true.
    return done();
}
} // namespace

TEST(YRunLoopTest, AHostThreadTakesTheRoleFromTheMessageThreadAndEveryTickRunsOnceOnOneThread)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> messageTicks{0};
    std::thread::id messageThread;
    std::atomic<bool> hostRole{false};
    std::atomic<int> wrongThread{0};
    // A periodic timer that records which thread ticks it and whether two ticks ever overlapped.
    ActionTimer periodic(
        [&]
        {
            // A value other than 0 before the increment means that another tick is still inside.
            // The flag keeps that finding for the check at the end.
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            if (std::this_thread::get_id() == messageThread)
            {
                ++messageTicks;
                if (hostRole)
                    ++wrongThread;
            }
            inside.fetch_sub(1);
        });
    std::atomic<bool> ready{false};
    std::thread message(
        [&]
        {
            // Written before ready is set, and the periodic timer starts only after ready was
            // seen, so ticks read a finished id.
            messageThread = std::this_thread::get_id();
            ready = true;
            loop.RunFor(-1);
        });
    ASSERT_TRUE(WaitUntil([&] { return ready.load(); }));
    periodic.Start(1);
    ASSERT_TRUE(WaitUntil([&] { return messageTicks.load() > 0; }));

    constexpr int kRounds = 20;
    constexpr int kShotsPerRound = 10;
    // The timers are held by pointer, so their addresses stay the same when the vector grows while
    // they are installed.
    std::vector<std::unique_ptr<ActionTimer>> shots;
    for (int round = 0; round < kRounds; ++round)
    {
        loop.BeginHostDriving();
        EXPECT_TRUE(loop.IsHostDriving());
        // The first pump waits for a pump of the message thread still running; from then on only this
        // thread ticks.
        loop.Pump();
        // Set only after the first pump has returned; before that, a last tick on the message
        // thread is allowed and must not count as wrong.
        hostRole = true;
        for (int i = 0; i < kShotsPerRound; ++i)
        {
            shots.push_back(std::make_unique<ActionTimer>());
            shots.back()->Start(0);
        }
        loop.Pump();
        // Longer than the periodic interval of 1 millisecond, so the next pump finds a tick due.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        loop.Pump();
        // Cleared before the role goes back, because the message thread may tick as soon as
        // EndHostDriving is called.
        hostRole = false;
        loop.EndHostDriving();
        // One-shots started while the message thread drives again are ticked by it.
        for (int i = 0; i < kShotsPerRound; ++i)
        {
            shots.push_back(std::make_unique<ActionTimer>());
            shots.back()->Start(0);
        }
        // Only message thread ticks raise this count, so any growth shows that the thread drives
        // the loop again after the hand-over.
        const int before = messageTicks.load();
        EXPECT_TRUE(WaitUntil([&] { return messageTicks.load() > before; })) << "round " << round;
    }
    // All 20 * (10 + 10) = 400 one-shots must have left the loop, with just the periodic timer
    // remaining.
    EXPECT_TRUE(WaitUntil([&] { return loop.GetTimerCount() == 1; }));
    loop.Quit();
    message.join();
    periodic.Stop();
    EXPECT_FALSE(loop.IsHostDriving());
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(wrongThread.load(), 0);
    // A count of 0 would be a tick lost in a change of roles, 2 a tick run by both threads.
    for (const auto& shot : shots)
        EXPECT_EQ(shot->ticks, 1);
}

TEST(YRunLoopTest, StopWaitsForATickRunningOnTheDrivingThread)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> tickEnded{false};
    ActionTimer slow(
        [&]
        {
            entered = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tickEnded = true;
        });
    slow.Start(0);
    std::thread driver([&] { loop.Pump(); });
    // Stop has to meet a tick in progress. If it came earlier, it would simply remove the timer
    // and there would be nothing to wait for.
    ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    std::atomic<bool> stopped{false};
    bool endedBeforeStopReturned = false;
    std::thread stopper(
        [&]
        {
            slow.Stop();
            // Read straight after Stop returns, this records whether the tick had ended by then.
            endedBeforeStopReturned = tickEnded.load();
            stopped = true;
        });
    // Gives the stopper time to reach Stop, which must still be blocked because release is not
    // set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(stopped.load());
    release = true;
    stopper.join();
    driver.join();
    EXPECT_TRUE(endedBeforeStopReturned);
}

TEST(YRunLoopTest, DescriptorsAreReleasedOnlyWhileNothingIsInstalledAndComeBackWithATimer)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    ActionTimer timer;
    timer.Start(1000);
    EXPECT_FALSE(loop.ReleaseDescriptors());
    EXPECT_GE(loop.GetFileDescriptor(), 0);
    timer.Stop();
    EXPECT_TRUE(loop.ReleaseDescriptors());
    EXPECT_EQ(loop.GetFileDescriptor(), -1);
    timer.Start(0);
    // The descriptor is fetched anew, since the number from before the release is no longer valid.
    ASSERT_GE(loop.GetFileDescriptor(), 0);
    pollfd descriptor{loop.GetFileDescriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&descriptor, 1, 60000), 1);
    EXPECT_EQ(loop.Pump(), 1);
}
