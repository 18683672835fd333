// Tests of YSpinLock: one try and mutual exclusion.
#include "core/sync/YSpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Checks the spin lock first on one thread, where a second try fails while the lock is held, and
// then with four threads that compete for a shared counter.
TEST(YSpinLockTest, TryLockFailsWhileHeld)
{
    YSpinLock lock;
    EXPECT_EQ(lock.Lock(0), 0);
    // The same thread is refused too: this lock is not recursive, unlike YMutex.
    EXPECT_FALSE(lock.TryLock());
    lock.Unlock();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(YSpinLockTest, ThreadsTakeTurnsWithoutLosingUpdates)
{
    YSpinLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    lock.Lock();
                    ++counter;
                    lock.Unlock();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads times 20000 rounds. The counter is a plain int, so the total is exact only if
    // the lock keeps the increments apart.
    EXPECT_EQ(counter, 80000);
}
