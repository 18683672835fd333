// Tests of the scoped guards: YLocker, YTryLocker, YGlobalLocker and YSynchronizationLocker.
#include "core/sync/YLocker.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "core/sync/YGlobalLock.h"
#include "core/sync/YLock.h"
#include "core/sync/YMutex.h"
#include "support/YCatchException.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Holds `lock` on another thread while `body` runs.
template <typename TBody>
void WhileHeldElsewhere(YSynchronizer& lock, TBody body)
{
    // The two flags are a handshake: holding tells the caller that the lock is taken, done tells
    // the holder that the body has returned. Both are atomic because a thread spins on each of
    // them.
    std::atomic<bool> holding{false};
    std::atomic<bool> done{false};
    std::thread holder(
        [&]
        {
            lock.Lock(YTimeoutInfinite);
            holding = true;
            while (!done)
                std::this_thread::yield();
            // Releasing on the thread that took the lock matters, since some of the locks passed
            // in here track their owner.
            lock.Unlock();
        });
    while (!holding)
        std::this_thread::yield();
    // Runs only after holding is true, so an attempt with time-out 0 inside the body surely meets
    // a busy lock instead of racing the holder.
    body();
    done = true;
    holder.join();
}

} // namespace

TEST(YLockerTest, HoldsTheLockForItsScope)
{
    YLock lock;
    {
        YLocker locker(lock);
        EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    }
    EXPECT_FALSE(lock.IsOwnedByCurrentThread());
}

TEST(YLockerTest, BusyLockThrowsUntranslatedMessage)
{
    YLock lock;
    WhileHeldElsewhere(lock,
                       [&]
                       {
                           // Time-out 0 is essential: the holder lets go only after this body
                           // returns, so an unlimited wait here would deadlock.
                           const YException e = YCatchException([&] { YLocker locker(lock, 0); });
                           EXPECT_EQ(e.message, "Could not acquire lock.");
                           EXPECT_EQ(e.code, 0);
                       });
}

TEST(YLockerTest, NullSynchronizersAndObjectsDoNothing)
{
    // The cast gives the null its pointer type, so the pointer constructor is picked and not the
    // one taking a reference.
    EXPECT_NO_THROW({ YLocker locker(static_cast<YSynchronizer*>(nullptr), 0); });
    EXPECT_NO_THROW({ YSynchronizationLocker locker(nullptr, YERWLock::ModeWrite, 0); });
    YTryLocker tryLocker(static_cast<YSynchronizer*>(nullptr), 0);
    // A null synchronizer counts as not locked, so a caller that tests IsLocked does not take it
    // for a success.
    EXPECT_FALSE(tryLocker.IsLocked());
}

TEST(YLockerTest, TryLockerReportsInsteadOfThrowing)
{
    YLock lock;
    YMutex mutex;
    for (YSynchronizer* synchronizer :
         {static_cast<YSynchronizer*>(&lock), static_cast<YSynchronizer*>(&mutex)})
    {
        {
            // The guard needs a scope of its own. If it still held the lock below, the holder
            // thread would wait without limit and this thread would spin for its signal.
            YTryLocker locker(synchronizer, 0);
            EXPECT_TRUE(locker.IsLocked());
        }
        WhileHeldElsewhere(*synchronizer,
                           [&]
                           {
                               YTryLocker locker(*synchronizer, 0);
                               EXPECT_FALSE(locker.IsLocked());
                           });
    }
}

TEST(YLockerTest, SynchronizationLockerThrowsOnTimeOutAndReleasesItsMode)
{
    YERWLock lock;
    {
        YSynchronizationLocker reader(&lock, YERWLock::ModeRead);
        EXPECT_EQ(lock.GetReaders(), 1);
        // The writer runs on its own thread and is joined inside the reader's scope, so the read
        // lock is surely held during the attempt.
        std::thread(
            [&]
            {
                const YException e =
                    YCatchException([&] { YSynchronizationLocker writer(&lock, YERWLock::ModeWrite, 0); });
                EXPECT_EQ(e.message, "Could not acquire emulated synchronization object.");
                EXPECT_EQ(e.code, 0);
            })
            .join();
    }
    EXPECT_EQ(lock.GetReaders(), 0);
    // A writer that timed out must also withdraw from the waiting count, not just throw.
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
}

TEST(YLockerTest, GlobalLockerTakesTheHandedOverLock)
{
    YLock& own = YGetOwnGlobalLock();
    EXPECT_EQ(YGetGlobalLock(), &own);
    {
        YGlobalLocker locker;
        EXPECT_TRUE(own.IsOwnedByCurrentThread());
    }
    YLock program;
    // YSetGlobalLock returns the lock that was in force before, here the own one.
    EXPECT_EQ(YSetGlobalLock(&program), &own);
    {
        YGlobalLocker locker;
        EXPECT_TRUE(program.IsOwnedByCurrentThread());
        EXPECT_FALSE(own.IsOwnedByCurrentThread());
        // Handing over again inside the scope: the guard still gives back what it took.
        YSetGlobalLock(nullptr);
    }
    // The release goes to the lock taken at construction, although the global lock had changed by
    // the time the guard ended.
    EXPECT_FALSE(program.IsOwnedByCurrentThread());
    // Setting null brings back the own lock. It also keeps the global pointer from outliving
    // program, which is a local of this test.
    EXPECT_EQ(YGetGlobalLock(), &own);
}
