// Test support: run loops on a clock of the test's own, and a fixture that installs one as the main loop.
#pragma once

#include "core/threads/YRunLoop.h"

#include <gtest/gtest.h>

#include <cstdint>

// The clock function of a test loop: the milliseconds in the int64_t that `context` points at.
inline int64_t YReadTestClock(void* context)
{
    return *static_cast<int64_t*>(context);
}

// Makes a loop the main loop while it lives, then restores the previous one.
class YMainLoopScope
{
public:
    explicit YMainLoopScope(YRunLoop& loop)
        : m_previous(YRunLoop::SetMain(&loop))
    {
    }
    ~YMainLoopScope() { YRunLoop::SetMain(m_previous); }
    YMainLoopScope(const YMainLoopScope&) = delete;
    YMainLoopScope& operator=(const YMainLoopScope&) = delete;

private:
    YRunLoop* m_previous;
};

// A fixture whose main loop runs on m_now: the test moves the clock and pumps, nothing waits.
class YFakeClockRunLoopTest : public ::testing::Test
{
protected:
    // The clock starts at `start` milliseconds.
    explicit YFakeClockRunLoopTest(int64_t start = 0)
        : m_now(start)
        , m_loop(&YReadTestClock, &m_now)
        , m_scope(m_loop)
    {
    }

    // Moves the clock to `time` and pumps; returns the number of ticks.
    int PumpAt(int64_t time)
    {
        m_now = time;
        return m_loop.Pump();
    }

    int64_t m_now;
    YRunLoop m_loop;

private:
    YMainLoopScope m_scope;
};
