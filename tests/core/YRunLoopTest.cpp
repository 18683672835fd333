// Tests of YRunLoop: due order, phase, timers made during a pump, waiting, quitting, the descriptor.
#include "core/YRunLoop.h"

#include "core/YTimer.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
int64_t ReadClock(void* context)
{
    return *static_cast<int64_t*>(context);
}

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

// Installs the loop as the main loop for the scope.
class MainLoopScope
{
public:
    explicit MainLoopScope(YRunLoop& loop)
        : m_previous(YRunLoop::SetMain(&loop))
    {
    }
    ~MainLoopScope() { YRunLoop::SetMain(m_previous); }

private:
    YRunLoop* m_previous;
};
} // namespace

TEST(YRunLoopTest, DueTimersTickInOrderOfDueTime)
{
    int64_t now = 0;
    YRunLoop loop(&ReadClock, &now);
    MainLoopScope scope(loop);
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
    YRunLoop loop(&ReadClock, &now);
    MainLoopScope scope(loop);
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
    YRunLoop loop(&ReadClock, &now);
    MainLoopScope scope(loop);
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
        YRunLoop loop(&ReadClock, &now);
        MainLoopScope scope(loop);
        timer.Start(10);
        EXPECT_TRUE(timer.IsInstalled());
    }
    EXPECT_FALSE(timer.IsInstalled());
    timer.Stop();
}

TEST(YRunLoopTest, RunForEndsWhenATickQuits)
{
    YRunLoop loop;
    MainLoopScope scope(loop);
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
    MainLoopScope scope(loop);
    ActionTimer signal([&] { running = true; });
    signal.Start(0);
    EXPECT_EQ(loop.RunFor(-1), 1);
    quitter.join();
}

TEST(YRunLoopTest, DescriptorBecomesReadableWhenATickIsDue)
{
    YRunLoop loop;
    MainLoopScope scope(loop);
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
    YRunLoop loop(&ReadClock, &now);
    EXPECT_EQ(loop.GetFileDescriptor(), -1);
    EXPECT_EQ(loop.RunFor(-1), 0);
}
