// Tests of YRunLoop: due order, phase, timers made during a pump, waiting, quitting, the descriptor.
#include "core/YRunLoop.h"

#include "core/YTimer.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
class ActionTimer : public YTimer
{
public:
    explicit ActionTimer(std::function<void()> action = {})
        : m_action(std::move(action))
    {
    }
    void OnTimer() override
    {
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
    YRunLoop loop(&YReadTestClock, &now);
    YMainLoopScope scope(loop);
    std::vector<int> order;
    ActionTimer slow([&] { order.push_back(30); });
    ActionTimer fast([&] { order.push_back(10); });
    ActionTimer middle([&] { order.push_back(20); });
    slow.Start(30);
    fast.Start(10);
    middle.Start(20);
    now = 30;
    EXPECT_EQ(loop.Pump(), 3);
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(loop.GetTimeToNextTick(), 10); // the fast timer's grid: 40
}

TEST(YRunLoopTest, TimeToNextTickCountsDownToZero)
{
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    YMainLoopScope scope(loop);
    EXPECT_EQ(loop.GetTimeToNextTick(), -1);
    ActionTimer timer;
    timer.Start(25);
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
    ActionTimer timer;
    {
        YRunLoop loop(&YReadTestClock, &now);
        YMainLoopScope scope(loop);
        timer.Start(10);
        EXPECT_TRUE(timer.IsInstalled());
    }
    EXPECT_FALSE(timer.IsInstalled());
    timer.Stop();
}

TEST(YRunLoopTest, RunForEndsWhenATickQuits)
{
    YRunLoop loop;
    YMainLoopScope scope(loop);
    ActionTimer quitter([&] { loop.Quit(); });
    quitter.Start(0);
    EXPECT_EQ(loop.RunFor(60000), 1);
}

TEST(YRunLoopTest, QuitFromAnotherThreadEndsAnUnlimitedRun)
{
    YRunLoop loop;
    std::atomic<bool> running{false};
    std::thread quitter(
        [&]
        {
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
    EXPECT_EQ(::poll(&descriptor, 1, 0), 0); // consumed, nothing armed
}

TEST(YRunLoopTest, LoopOnItsOwnClockHasNoDescriptorAndNeverWaits)
{
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    EXPECT_EQ(loop.GetFileDescriptor(), -1);
    EXPECT_EQ(loop.RunFor(-1), 0);
}
