// YInitializationLock: the plug-in object's initialisation lock, which a processed block only looks at.
#pragma once

#include "core/sync/YLock.h"
#include "core/sync/YSynchronizer.h"
#include "platform/posix/YPosixThreads.h"

#include <atomic>
#include <cstdint>

// A recursive lock (YLock) that set-up and loading hold while they change what blocks read, paired with
// the plug-in's processing lock. A block does not take it: holding the processing lock, it looks whether
// the lock is free (BlockMayRun) and passes through when it is not. So that the look excludes as taking
// did, the first Lock of a thread that does not hold the processing lock waits, once it has the lock, for
// the end of a block that may have found it free just before (it takes and gives back the processing
// lock, in the locks' order: initialisation before processing). Inside a block (between EnterBlock and
// LeaveBlock) the block's thread gets the lock at once without taking it: every other holder is then
// still waiting for the block's end. Lock, Unlock and BlockMayRun never allocate; a block's calls take no
// locked operation.
class YInitializationLock final : public YSynchronizer
{
public:
    explicit YInitializationLock(YLock& processing) noexcept
        : m_processing(processing)
    {
    }

    // As YLock::Lock (0 on success, 1 on failure); the wait for a running block is part of the time-out
    // (a time-out of 0 waits for a running block's end, as a block is short).
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override
    {
        if (InOwnBlock())
        {
            ++m_blockHolds;
            return 0;
        }
        if (m_lock.Lock(timeout) != 0)
            return 1;
        if (m_lock.GetRecursionCount() == 1 && !m_processing.IsOwnedByCurrentThread())
        {
            m_processing.Lock(YTimeoutInfinite);
            m_processing.Unlock();
        }
        return 0;
    }

    void Unlock() noexcept override
    {
        // The block's thread first: only it touches the count.
        if (InOwnBlock() && m_blockHolds > 0)
        {
            --m_blockHolds;
            return;
        }
        m_lock.Unlock();
    }

    // True when the calling thread holds the lock (a block's own holds included).
    bool IsOwnedByCurrentThread() const noexcept { return InOwnBlock() || m_lock.IsOwnedByCurrentThread(); }

    // Audio thread, holding the processing lock: whether the block may run (nobody else holds the lock).
    bool BlockMayRun() const noexcept { return !m_lock.IsHeld() || m_lock.IsOwnedByCurrentThread(); }
    // Marks the calling thread as running a block, between a BlockMayRun that answered true and the
    // processing lock's release.
    void EnterBlock() noexcept { m_blockThread.store(YPosixCurrentThreadKey(), std::memory_order_relaxed); }
    void LeaveBlock() noexcept { m_blockThread.store(0, std::memory_order_relaxed); }

private:
    bool InOwnBlock() const noexcept
    {
        return m_blockThread.load(std::memory_order_relaxed) == YPosixCurrentThreadKey();
    }

    YLock m_lock;
    YLock& m_processing;
    // The thread running a block (0: none); written by that thread under the processing lock.
    std::atomic<uintptr_t> m_blockThread{0};
    // The block's own holds (its thread only).
    int32_t m_blockHolds = 0;
};
