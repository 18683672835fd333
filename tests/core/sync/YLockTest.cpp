// Tests of YLock: recursion, time-outs, ownership and mutual exclusion.
#include "core/sync/YLock.h"

#include "core/YWaitUntil.h"
#include "core/sync/YLocker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Holds `lock` on another thread until released.
class Holder
{
public:
    // Locking and unlocking both happen on the new thread, because only the owning thread can give
    // the lock back. The constructor waits for m_holding, so the test goes on with the lock
    // already taken.
    explicit Holder(YLock& lock)
        : m_thread(
              [this, &lock]
              {
                  lock.Lock();
                  m_holding = true;
                  YWaitUntil([this] { return m_release.load(); });
                  lock.Unlock();
              })
    {
        YWaitUntil([this] { return m_holding.load(); });
    }
    ~Holder()
    {
        // The flag must be set before joining, or join would wait for a thread that is itself
        // still waiting.
        m_release = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_release{false};
    // Declared last, because members are initialised in this order and the thread uses both flags
    // as soon as it starts.
    std::thread m_thread;
};

// Returns 0 when the lock could be taken and 1 when it was busy. It needs a thread of its own,
// since the owner would simply enter again. A lock it gets is given back, so probing leaves the
// state as it was.
int TryFromOtherThread(YLock& lock, int32_t timeout)
{
    int result = -1;
    std::thread(
        [&]
        {
            result = lock.Lock(timeout);
            if (result == 0)
                lock.Unlock();
        })
        .join();
    return result;
}
} // namespace

TEST(YLockTest, OwnerLocksAgainAndMustUnlockAsOften)
{
    YLock lock;
    ASSERT_EQ(lock.Lock(), 0);
    EXPECT_EQ(lock.Lock(0), 0);
    EXPECT_EQ(lock.GetRecursionCount(), 2);
    lock.Unlock();
    // One of two holds is left, so others are still shut out.
    EXPECT_EQ(TryFromOtherThread(lock, 0), 1);
    lock.Unlock();
    EXPECT_EQ(TryFromOtherThread(lock, 0), 0);
    EXPECT_FALSE(lock.IsOwnedByCurrentThread());
}

TEST(YLockTest, BusyLockFailsWithinItsTimeOut)
{
    YLock lock;
    // Declared after the lock, so it is destroyed first and has unlocked before the lock goes
    // away.
    Holder holder(lock);
    struct Case
    {
        int32_t timeout;
        int minimumMilliseconds;
    };
    // Zero and negative time-outs fail without waiting, and -1 does not mean for ever. Only a
    // minimum is checked, as a busy machine may take longer.
    const Case cases[] = {{0, 0}, {-1, 0}, {-100, 0}, {5, 5}};
    for (const Case& c : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(lock.Lock(c.timeout), 1) << c.timeout;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GE(elapsed, std::chrono::milliseconds(c.minimumMilliseconds)) << c.timeout;
        EXPECT_FALSE(lock.IsOwnedByCurrentThread());
    }
}

TEST(YLockTest, TimedWaitGetsTheLockWhenItIsReleased)
{
    YLock lock;
    lock.Lock();
    std::atomic<int> result{-1};
    std::thread waiter(
        [&]
        {
            // The minute is only an upper limit. Whether this thread asks before or after the
            // unlock below, it must get 0.
            result = lock.Lock(60000);
            if (result == 0)
                lock.Unlock();
        });
    lock.Unlock();
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(YLockTest, UnlockByAThreadThatDoesNotOwnItChangesNothing)
{
    YLock lock;
    lock.Lock();
    // This thread is not the owner, so its call must neither free the lock nor lower the count.
    std::thread([&] { lock.Unlock(); }).join();
    EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    EXPECT_EQ(lock.GetRecursionCount(), 1);
    EXPECT_EQ(TryFromOtherThread(lock, 0), 1);
    lock.Unlock();
    lock.Unlock(); // not held any more: nothing
    EXPECT_EQ(TryFromOtherThread(lock, 0), 0);
}

TEST(YLockTest, ThreadsTakeTurnsWithoutLosingUpdates)
{
    // constinit makes the build fail if the lock cannot be initialised at compile time.
    constinit static YLock lock;
    int counter = 0; // guarded by the lock only
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    // Every third round waits with a time-out and the others without, so both ways
                    // of waiting compete for the same lock.
                    lock.Lock(i % 3 == 0 ? 1000 : YTimeoutInfinite);
                    lock.Lock(0); // nested
                    ++counter;
                    lock.Unlock();
                    lock.Unlock();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads times 20000 rounds. A lost update of the plain int would leave less.
    EXPECT_EQ(counter, 80000);
}

TEST(YLockTest, ALockTakenOnANewThreadStartsItsOwnOwnership)
{
    // Each round's thread starts after the last one ended, most likely on its thread control block: it
    // must take the lock afresh (count 1), and a thread alive beside it must not pass for its owner.
    YLock lock;
    for (int round = 0; round < 8; ++round)
    {
        std::thread(
            [&]
            {
                EXPECT_FALSE(lock.IsOwnedByCurrentThread()) << round;
                // Holds the first of the two locks until the end of the lambda, so the single
                // Unlock below brings the count back from 2 to 1 and the locker gives back the
                // rest.
                YTryLocker locker(lock, 0);
                ASSERT_TRUE(locker.IsLocked()) << round;
                EXPECT_EQ(lock.GetRecursionCount(), 1) << round;
                EXPECT_EQ(TryFromOtherThread(lock, 0), 1) << round;
                EXPECT_EQ(lock.Lock(0), 0) << round;
                EXPECT_EQ(lock.GetRecursionCount(), 2) << round;
                lock.Unlock();
            })
            .join();
        EXPECT_FALSE(lock.IsOwnedByCurrentThread()) << round;
    }
    EXPECT_EQ(TryFromOtherThread(lock, 0), 0);
}
