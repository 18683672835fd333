// Tests of YERWLock: re-entry, writers first, upgrades and time-outs, on real threads.
#include "core/sync/YERWLock.h"

#include "core/YWaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t R = YERWLock::ModeRead;
constexpr int32_t W = YERWLock::ModeWrite;

void ExpectFree(const YERWLock& lock)
{
    EXPECT_EQ(lock.GetReaders(), 0);
    EXPECT_EQ(lock.GetWriters(), 0);
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
    EXPECT_EQ(lock.GetReadsHeldByWaitingWriters(), 0);
}
} // namespace

TEST(YERWLockTest, NestedAcquisitionsByOneThreadLeaveTheCountsAtZero)
{
    struct Case
    {
        std::vector<int32_t> modes;
    };
    const Case cases[] = {{{R, W, R}}, {{W, R, W}}, {{R, R, R}}, {{W, W}}, {{R}}, {{W}}};
    for (const Case& c : cases)
    {
        YERWLock lock;
        for (int32_t mode : c.modes)
            EXPECT_EQ(lock.Acquire(mode, 0), 0);
        for (auto mode = c.modes.rbegin(); mode != c.modes.rend(); ++mode)
            lock.Release(*mode | YSynchronizationObject::kNoYield);
        ExpectFree(lock);
        EXPECT_EQ(lock.GetThreadReadCount(), 0);
        EXPECT_EQ(lock.GetThreadWriteCount(), 0);
    }
}

TEST(YERWLockTest, ReleasingWhatIsNotHeldChangesNothing)
{
    YERWLock lock;
    lock.Release(R);
    lock.Release(W);
    ExpectFree(lock);
    ASSERT_EQ(lock.Acquire(R, 0), 0);
    lock.Release(W);
    EXPECT_EQ(lock.GetReaders(), 1);
    lock.Release(R);
    ExpectFree(lock);
}

TEST(YERWLockTest, ShortReadsMixWithOtherHoldsAndLeaveTheCountsAtZero)
{
    // AcquireRead and ReleaseRead take a short way only while the read is the thread's one hold; every
    // other mix with holds of the same or another lock must keep the counts as Acquire and Release do.
    enum Op
    {
        ShortRead, // AcquireRead on the first lock
        ShortEnd,  // ReleaseRead on the first lock
        Read,      // Acquire(R) on the first lock
        Write,     // Acquire(W) on the first lock
        OtherRead, // Acquire(R) on the second lock
        EndRead,   // Release(R) on the first lock
        EndWrite,  // Release(W) on the first lock
        OtherEnd,  // Release(R) on the second lock
    };
    struct Case
    {
        std::vector<Op> ops;
        int32_t reads;  // the first lock's thread read count after the ops
        int32_t writes; // and its write count
    };
    const Case cases[] = {
        {{ShortRead}, 1, 0},
        {{ShortRead, ShortEnd}, 0, 0},
        {{ShortRead, ShortRead}, 2, 0},
        {{ShortRead, ShortRead, ShortEnd}, 1, 0},
        {{ShortRead, Read, ShortEnd}, 1, 0},
        {{Read, ShortEnd}, 0, 0},
        {{ShortRead, EndRead}, 0, 0},
        {{ShortRead, Write, ShortEnd}, 0, 1},
        {{ShortRead, Write, EndWrite, ShortEnd}, 0, 0},
        {{Write, ShortRead, ShortEnd}, 0, 1},
        {{OtherRead, ShortRead}, 1, 0},
        {{OtherRead, ShortRead, OtherEnd, ShortEnd}, 0, 0},
        {{ShortRead, OtherRead, ShortEnd}, 0, 0},
        {{ShortEnd}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.ops));
        YERWLock lock;
        YERWLock other;
        for (Op op : c.ops)
            switch (op)
            {
            case ShortRead:
                lock.AcquireRead();
                break;
            case ShortEnd:
                lock.ReleaseRead();
                break;
            case Read:
                ASSERT_EQ(lock.Acquire(R, 0), 0);
                break;
            case Write:
                ASSERT_EQ(lock.Acquire(W, 0), 0);
                break;
            case OtherRead:
                ASSERT_EQ(other.Acquire(R, 0), 0);
                break;
            case EndRead:
                lock.Release(R);
                break;
            case EndWrite:
                lock.Release(W);
                break;
            case OtherEnd:
                other.Release(R);
                break;
            }
        EXPECT_EQ(lock.GetThreadReadCount(), c.reads);
        EXPECT_EQ(lock.GetThreadWriteCount(), c.writes);
        EXPECT_EQ(lock.GetReaders(), c.reads);
        EXPECT_EQ(lock.GetWriters(), c.writes);
        while (lock.GetThreadWriteCount() > 0)
            lock.Release(W);
        while (lock.GetThreadReadCount() > 0)
            lock.ReleaseRead();
        while (other.GetThreadReadCount() > 0)
            other.Release(R);
        ExpectFree(lock);
        ExpectFree(other);
    }
}

TEST(YERWLockTest, ReaderAloneUpgradesToWriterAtOnce)
{
    YERWLock lock;
    ASSERT_EQ(lock.Acquire(R, 0), 0);
    EXPECT_EQ(lock.Acquire(W, 0), 0);
    EXPECT_EQ(lock.GetWriters(), 1);
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
    lock.Release(W);
    lock.Release(R);
    ExpectFree(lock);
}

TEST(YERWLockTest, WriterExcludesOthersWithinTheirTimeOut)
{
    YERWLock lock;
    ASSERT_EQ(lock.Acquire(W), 0);
    std::thread(
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(lock.Acquire(R, 0), 1);
            EXPECT_EQ(lock.Acquire(W, 3), 1);
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
            EXPECT_EQ(lock.GetThreadReadCount() + lock.GetThreadWriteCount(), 0);
        })
        .join();
    EXPECT_EQ(lock.GetWaitingWriters(), 0);
    lock.Release(W);
    ExpectFree(lock);
}

TEST(YERWLockTest, WaitingWriterGoesBeforeANewReader)
{
    // Both readers taking the lock with Acquire and Release, then with AcquireRead and ReleaseRead: the
    // short way must see the waiting writer, and the last read given back must wake it.
    for (const bool shortReads : {false, true})
    {
        SCOPED_TRACE(shortReads);
        YERWLock lock;
        std::atomic<int> order{0};
        std::atomic<int> writerTurn{0};
        std::atomic<int> readerTurn{0};
        const auto read = [&]
        {
            if (shortReads)
                lock.AcquireRead();
            else
                EXPECT_EQ(lock.Acquire(R), 0);
        };
        const auto endRead = [&]
        {
            if (shortReads)
                lock.ReleaseRead();
            else
                lock.Release(R);
        };
        read(); // thread A (this one) reads

        std::thread writer(
            [&]
            {
                EXPECT_EQ(lock.Acquire(W), 0);
                writerTurn = ++order;
                lock.Release(W);
            });
        ASSERT_TRUE(YWaitUntil([&] { return lock.GetWaitingWriters() == 1; }));

        std::thread reader(
            [&]
            {
                read();
                readerTurn = ++order;
                endRead();
            });
        ASSERT_TRUE(YWaitUntil([&] { return lock.GetWaiterCount() == 2; }));
        EXPECT_EQ(order, 0);

        endRead();
        writer.join();
        reader.join();
        EXPECT_EQ(writerTurn, 1);
        EXPECT_EQ(readerTurn, 2);
        ExpectFree(lock);
    }
}

TEST(YERWLockTest, OfTwoUpgradingReadersTheSecondWritesFirst)
{
    YERWLock lock;
    std::atomic<int> order{0};
    std::atomic<int> firstTurn{0};
    std::atomic<int> secondTurn{0};
    std::atomic<bool> bothRead{false};
    std::atomic<int> readers{0};

    std::thread first(
        [&]
        {
            lock.Acquire(R);
            ++readers;
            YWaitUntil([&] { return bothRead.load(); });
            EXPECT_EQ(lock.Acquire(W), 0);
            firstTurn = ++order;
            lock.Release(W);
            lock.Release(R);
        });
    std::thread second(
        [&]
        {
            lock.Acquire(R);
            ++readers;
            YWaitUntil([&] { return lock.GetWaitingWriters() == 1; });
            EXPECT_EQ(lock.Acquire(W), 0);
            secondTurn = ++order;
            lock.Release(W);
            lock.Release(R);
        });
    YWaitUntil([&] { return readers.load() == 2; });
    bothRead = true;
    first.join();
    second.join();
    EXPECT_EQ(secondTurn, 1);
    EXPECT_EQ(firstTurn, 2);
    ExpectFree(lock);
}

TEST(YERWLockTest, TheWriteEpochCountsEveryWriteNestedOnesIncludedAndNoRead)
{
    struct Case
    {
        std::vector<int32_t> modes;
        uint64_t writes;
    };
    const Case cases[] = {{{R}, 0}, {{R, R}, 0}, {{W}, 1}, {{W, W}, 2}, {{R, W, R}, 1}, {{W, R, W}, 2}};
    for (const Case& c : cases)
    {
        YERWLock lock;
        const uint64_t before = lock.GetWriteEpoch();
        for (int32_t mode : c.modes)
            ASSERT_EQ(lock.Acquire(mode, 0), 0);
        for (auto mode = c.modes.rbegin(); mode != c.modes.rend(); ++mode)
            lock.Release(*mode | YSynchronizationObject::kNoYield);
        EXPECT_EQ(lock.GetWriteEpoch() - before, c.writes);
    }
}

TEST(YERWLockTest, ManyLocksPerThreadKeepTheirOwnCounts)
{
    std::vector<std::unique_ptr<YERWLock>> locks;
    for (int i = 0; i < 2000; ++i)
        locks.push_back(std::make_unique<YERWLock>());
    for (size_t i = 0; i < locks.size(); ++i)
        ASSERT_EQ(locks[i]->Acquire(i % 2 == 0 ? R : W, 0), 0);
    for (size_t i = 0; i < locks.size(); ++i)
    {
        EXPECT_EQ(locks[i]->GetThreadReadCount(), i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(locks[i]->GetThreadWriteCount(), i % 2 == 0 ? 0 : 1);
    }
    for (size_t i = 0; i < locks.size(); ++i)
        locks[i]->Release((i % 2 == 0 ? R : W) | YSynchronizationObject::kNoYield);
    for (const auto& lock : locks)
        ExpectFree(*lock);
}

TEST(YERWLockTest, AReadGivenBackOutOfOrderWhileMoreThanEightAreHeldKeepsTheOthersCounts)
{
    // Each thread keeps its first eight holds in a table of its own and the rest in a list; giving
    // back the eighth while the ninth is held must leave the ninth findable.
    std::vector<std::unique_ptr<YERWLock>> locks;
    for (int i = 0; i < 10; ++i)
    {
        locks.push_back(std::make_unique<YERWLock>());
        ASSERT_EQ(locks.back()->Acquire(R, 0), 0);
    }
    for (int i : {7, 3, 9})
        locks[i]->Release(R | YSynchronizationObject::kNoYield);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(locks[i]->GetThreadReadCount(), i == 7 || i == 3 || i == 9 ? 0 : 1) << "lock " << i;
    for (int i : {8, 0, 1, 2, 4, 5, 6})
        locks[i]->Release(R | YSynchronizationObject::kNoYield);
    for (const auto& lock : locks)
    {
        EXPECT_EQ(lock->GetThreadReadCount(), 0);
        ExpectFree(*lock);
    }
}

TEST(YERWLockTest, ReadersAndWritersNeverOverlap)
{
    // Waiting for ever, and waiting with a time-out long enough never to run out: plain reads pass
    // without the inner lock whenever no writer holds or waits, so both ways of taking the lock as
    // writer must shut them out; and reads taken the short way (AcquireRead) as well.
    struct Case
    {
        int32_t timeout;
        bool shortReads;
    };
    for (const Case c : {Case{YTimeoutInfinite, false}, Case{60000, false}, Case{YTimeoutInfinite, true}})
    {
        SCOPED_TRACE(::testing::Message() << c.timeout << (c.shortReads ? " short reads" : ""));
        const int32_t timeout = c.timeout;
        YERWLock lock;
        std::atomic<int> inside{0};
        std::atomic<int> violations{0};
        int value = 0; // written only under write mode
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(
                [&, t]
                {
                    for (int i = 0; i < 3000; ++i)
                    {
                        const bool write = (i + t) % 4 == 0;
                        if (!write && c.shortReads)
                            lock.AcquireRead();
                        else
                            EXPECT_EQ(lock.Acquire(write ? W : R, timeout), 0);
                        if (write)
                        {
                            if (inside.fetch_add(100) != 0)
                                ++violations;
                            ++value;
                            inside.fetch_sub(100);
                        }
                        else
                        {
                            if (inside.fetch_add(1) >= 100)
                                ++violations;
                            volatile int seen = value;
                            (void)seen;
                            inside.fetch_sub(1);
                        }
                        if (!write && c.shortReads)
                            lock.ReleaseRead();
                        else
                            lock.Release((write ? W : R) | YSynchronizationObject::kNoYield);
                    }
                });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(violations, 0);
        EXPECT_EQ(value, 3000);
        ExpectFree(lock);
    }
}
