// Tests of YSemaphore: counts within the maximum, signals with and without auto-reset, waiting.
#include "core/sync/YSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Uses Unlock as the signal and Lock or WaitEvent as the take, where 0 means taken and 1 means
// nothing came in time. The first tests run on one thread with time-out 0, so their results follow
// from the count alone. The later ones measure a real wait and wake a second thread.
TEST(YSemaphoreTest, CountStaysWithinTheMaximum)
{
    struct Case
    {
        int32_t maximum;
        int32_t initial;
        int signals;
        int32_t expected;
    };
    // Signals beyond the maximum are dropped: with maximum 3, ten signals on an empty semaphore
    // leave 3.
    const Case cases[] = {
        {1, 1, 0, 1},  {1, 1, 3, 1},          {1, 0, 1, 1}, {3, 0, 2, 2},
        {3, 0, 10, 3}, {0x7fffffff, 0, 5, 5}, {2, 5, 0, 2}, // the initial count is clamped
    };
    for (const Case& c : cases)
    {
        YSemaphore semaphore(c.maximum, c.initial);
        for (int i = 0; i < c.signals; ++i)
            semaphore.Unlock();
        EXPECT_EQ(semaphore.GetCount(), c.expected) << c.maximum << " " << c.initial << " " << c.signals;
        int taken = 0;
        // Draining with time-out 0 stops at the first refusal, which shows that the reported count
        // equals the takes really granted.
        while (semaphore.Lock(0) == 0)
            ++taken;
        EXPECT_EQ(taken, c.expected);
    }
}

TEST(YSemaphoreTest, WaitEventConsumesTheSignalOnlyWithAutoReset)
{
    for (bool autoReset : {false, true})
    {
        YSemaphore signal(0x7fffffff, 0, autoReset);
        EXPECT_EQ(signal.WaitEvent(0), 1);
        signal.Unlock();
        EXPECT_EQ(signal.WaitEvent(0), 0);
        // Without auto-reset the first wait left the signal standing, so the second also gets 0.
        // With it the signal is used up and the result is 1.
        EXPECT_EQ(signal.WaitEvent(0), autoReset ? 1 : 0) << autoReset;
    }
}

TEST(YSemaphoreTest, EmptySemaphoreFailsAfterItsTimeOut)
{
    YSemaphore semaphore(1, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(semaphore.Lock(3), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
    // A negative time-out is a single attempt here, not an unlimited wait, which would hang the
    // test.
    EXPECT_EQ(semaphore.Lock(-1), 1);
}

TEST(YSemaphoreTest, SignalWakesAWaiter)
{
    YSemaphore semaphore(1, 0);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = semaphore.Lock(); });
    // The order of signal and wait does not matter: a signal that comes first is kept in the count
    // until the waiter takes it.
    semaphore.Unlock();
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(semaphore.GetCount(), 0);
}
