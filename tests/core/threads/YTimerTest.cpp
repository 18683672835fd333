// Tests of YTimer on a run loop with a clock of the test's own: intervals, restarts, one-shots, teardown.
#include "core/threads/YTimer.h"

#include "core/YException.h"
#include "core/threads/YRunLoop.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// Checks timers against a clock that PumpAt moves, so tick times can be compared exactly.
// CountingTimer records the time of each tick and then runs an action that may stop timers,
// destroy them or throw; Listener records what a handler receives. The fixture supplies the loop
// and starts its clock at 1000, so the times in the tests are absolute: an interval of 25 is first
// due at 1025.
class CountingTimer : public YTimer
{
public:
    void OnTimer() override
    {
        // Tests that only count ticks leave the clock pointer null and get 0 as the time.
        ticks.push_back(now != nullptr ? *now : 0);
        if (action)
            action();
        YTimer::OnTimer();
    }

    const int64_t* now = nullptr;
    std::vector<int64_t> ticks;
    std::function<void()> action;
};

class Listener : public YEventTarget
{
public:
    void OnTick(YOnNotifyParams* params)
    {
        ++ticks;
        sender = params->sender;
        processor = params->processor;
    }
    int ticks = 0;
    void* sender = nullptr;
    // Starts as a marker that is not null and must not be dereferenced, so a null seen later was
    // surely put there by the handler.
    YEventProcessor* processor = reinterpret_cast<YEventProcessor*>(1);
};

class YTimerTest : public YFakeClockRunLoopTest
{
protected:
    YTimerTest()
        : YFakeClockRunLoopTest(1000)
    {
    }
};
} // namespace

TEST_F(YTimerTest, StopOnATimerThatNeverStartedDoesNothing)
{
    YTimer timer;
    timer.Stop();
    EXPECT_FALSE(timer.IsInstalled());
    EXPECT_EQ(m_loop.GetTimerCount(), 0);
}

TEST_F(YTimerTest, TicksFollowTheInterval)
{
    struct Case
    {
        int32_t interval;
        std::vector<int64_t> pumps;
        std::vector<int64_t> expected;
    };
    // With interval 10 the pump at 1035 has passed 1010, 1020 and 1030 but ticks once. The next
    // tick is due at 1040, so 1039 gives nothing.
    const Case cases[] = {
        {25, {1010, 1025, 1030, 1050, 1074, 1075}, {1025, 1050, 1075}},
        {100, {1099, 1100, 1100, 1200}, {1100, 1200}},
        {10, {1035, 1039, 1040}, {1035, 1040}}, // a late pump ticks once and keeps the phase
        {0, {1000, 1000, 2000}, {1000}},        // one tick, then none
        {-5, {1000, 1001}, {1000}},
    };
    for (const Case& c : cases)
    {
        // Set back before the timer starts, because the pumps of the case before have moved the
        // clock.
        m_now = 1000;
        CountingTimer timer;
        timer.now = &m_now;
        timer.Start(c.interval);
        for (int64_t time : c.pumps)
            PumpAt(time);
        EXPECT_EQ(timer.ticks, c.expected) << c.interval;
        // A positive interval keeps the timer installed, while 0 or less removes it after its
        // single tick.
        EXPECT_EQ(timer.IsInstalled(), c.interval > 0) << c.interval;
    }
    EXPECT_EQ(m_loop.GetTimerCount(), 0);
}

TEST_F(YTimerTest, RestartLeavesOneTimerWithTheNewInterval)
{
    CountingTimer timer;
    timer.now = &m_now;
    timer.Start(100);
    PumpAt(1040);
    timer.Start(25); // next tick one full new interval after the call
    EXPECT_EQ(m_loop.GetTimerCount(), 1);
    // The first start would have ticked at 1100. After the restart at 1040 the ticks fall on 1065,
    // 1090 and 1115, so the pump at 1100 must give none.
    for (int64_t time : {1060, 1065, 1090, 1100, 1115})
        PumpAt(time);
    EXPECT_EQ(timer.ticks, (std::vector<int64_t>{1065, 1090, 1115}));
}

TEST_F(YTimerTest, HandlerRunsOncePerTickWithTheTimerAsSender)
{
    YTimer timer;
    Listener listener;
    timer.OnTimerEvent.AddHandler(&listener, &Listener::OnTick);
    timer.Start(25);
    PumpAt(1025);
    PumpAt(1050);
    EXPECT_EQ(listener.ticks, 2);
    EXPECT_EQ(listener.sender, &timer);
    EXPECT_EQ(listener.processor, nullptr);
}

TEST_F(YTimerTest, DestroyingARunningTimerStopsItsTicks)
{
    Listener listener;
    auto timer = std::make_unique<YTimer>();
    timer->OnTimerEvent.AddHandler(&listener, &Listener::OnTick);
    timer->Start(10);
    timer.reset();
    EXPECT_EQ(m_loop.GetTimerCount(), 0);
    EXPECT_EQ(PumpAt(2000), 0);
    EXPECT_EQ(listener.ticks, 0);
    // Destroying the timer also detaches its event from the listener, which lives on.
    EXPECT_EQ(listener.GetAttachedEventCount(), 0);
}

TEST_F(YTimerTest, TickMayStopOrDestroyTimers)
{
    auto victim = std::make_unique<CountingTimer>();
    CountingTimer killer;
    CountingTimer stopper;
    killer.action = [&] { victim.reset(); };
    stopper.action = [&] { stopper.Stop(); };
    killer.Start(10);
    victim->Start(20); // due at the same pump, after the killer
    stopper.Start(5);
    // The due times are 1005 for the stopper, 1010 for the killer and 1020 for the victim. The
    // victim is destroyed before its turn in the same pump, so two ticks remain.
    EXPECT_EQ(PumpAt(1020), 2);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(killer.ticks.size(), 1u);
    EXPECT_EQ(stopper.ticks.size(), 1u);
    EXPECT_FALSE(stopper.IsInstalled());
    // Just the killer is left: the stopper took itself out and the victim is gone.
    EXPECT_EQ(m_loop.GetTimerCount(), 1);
}

TEST_F(YTimerTest, ExceptionsNeverLeaveATick)
{
    // Static, so the hook below can reach it without a capture. It is cleared first because its
    // contents would survive a repeated run of the test.
    static std::vector<YString> traces;
    traces.clear();
    const YTraceHook previous = YSetTraceHook([](const YString& text) { traces.push_back(text); });
    CountingTimer framework;
    CountingTimer other;
    CountingTimer after;
    framework.action = [] { YThrowUntranslated("tick failed"); };
    other.action = [] { throw std::runtime_error("tick failed"); };
    framework.Start(10);
    other.Start(10);
    after.Start(10);
    // The timers that throw count as ticked, and the one after them still gets its turn.
    EXPECT_EQ(PumpAt(1010), 3);
    EXPECT_EQ(after.ticks.size(), 1u);
    // The framework exception is swallowed without a trace; only the other kind leaves one.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "SYSTEM EXCEPTION! YTimer::OnTimer");
    YSetTraceHook(previous);
}
