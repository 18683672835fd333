// Tests of YMutex: recursion, time-outs and ownership.
#include "core/sync/YMutex.h"

#include "core/YWaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Checks a recursive mutex from two sides: by its owner and by a second thread. The helper makes
// one attempt on a fresh thread, gives back at once what it took, and returns the result of Lock:
// 0 for taken, 1 for timed out. It needs a thread of its own because an attempt by the owner would
// succeed through recursion. The last two tests keep the threads running side by side to check
// blocking and mutual exclusion.
int TryFromOtherThread(YMutex& mutex, int32_t timeout)
{
    int result = -1;
    std::thread(
        [&]
        {
            result = mutex.Lock(timeout);
            if (result == 0)
                mutex.Unlock();
        })
        .join();
    return result;
}
} // namespace

TEST(YMutexTest, OwnerLocksAgainAndMustUnlockAsOften)
{
    YMutex mutex;
    ASSERT_EQ(mutex.Lock(), 0);
    EXPECT_EQ(mutex.Lock(0), 0);
    mutex.Unlock();
    // Two locks and one unlock leave a depth of one, so the other thread is still refused. The
    // second unlock lets it in.
    EXPECT_EQ(TryFromOtherThread(mutex, 0), 1);
    mutex.Unlock();
    EXPECT_EQ(TryFromOtherThread(mutex, 0), 0);
}

TEST(YMutexTest, BusyMutexFailsAfterItsTimeOut)
{
    YMutex mutex;
    mutex.Lock();
    struct Case
    {
        int32_t timeout;
        int minimumMilliseconds;
    };
    // A negative time-out acts like 0: one attempt, no wait. For 3 the attempt must last at least
    // 3 milliseconds.
    const Case cases[] = {{0, 0}, {-5, 0}, {3, 3}};
    for (const Case& c : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(TryFromOtherThread(mutex, c.timeout), 1) << c.timeout;
        // Just a lower bound is checked, because the measured time also includes starting and
        // joining the helper thread.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.minimumMilliseconds));
    }
    mutex.Unlock();
}

TEST(YMutexTest, UnlockByAThreadThatDoesNotOwnItChangesNothing)
{
    YMutex mutex;
    mutex.Lock();
    // The unlock by a stranger must not lower the depth, so the next attempt from outside still
    // gets 1.
    std::thread([&] { mutex.Unlock(); }).join();
    EXPECT_EQ(TryFromOtherThread(mutex, 0), 1);
    mutex.Unlock();
}

TEST(YMutexTest, WaiterBlocksUntilRelease)
{
    YMutex mutex;
    mutex.Lock();
    std::atomic<bool> started{false};
    std::atomic<int> result{-1};
    std::thread waiter(
        [&]
        {
            started = true;
            result = mutex.Lock();
            mutex.Unlock();
        });
    YWaitUntil([&] { return started.load(); });
    // The start value -1 means that Lock has not returned. This holds whether the waiter is
    // already blocked or just about to call Lock.
    EXPECT_EQ(result, -1);
    mutex.Unlock();
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(YMutexTest, ThreadsTakeTurnsWithoutLosingUpdates)
{
    YMutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 10000; ++i)
                {
                    // Even rounds wait with a limit and odd ones without, so both kinds of wait
                    // compete for the same mutex.
                    mutex.Lock(i % 2 == 0 ? 1000 : YTimeoutInfinite);
                    ++counter;
                    mutex.Unlock();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
}
