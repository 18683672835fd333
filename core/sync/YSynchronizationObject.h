// YSynchronizationObject: an emulated synchronisation object with access modes, built from hooks.
#pragma once

#include "core/YObject.h"
#include "core/sync/YSynchronizer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The base of locks whose rules are written as hooks (the reader/writer lock YERWLock). Acquire asks
// CanAcquire under the inner lock until it agrees or the time runs out; the hooks keep the derived
// object's counts. Every hook but the two "at once" hooks runs under the inner lock, which is never held
// while a caller waits: waiting threads sleep on a condition that every change of the object's state
// signals, rather than polling. A derived object may take and give back uncontended acquisitions
// without the inner lock (TryAcquireAtOnce, TryReleaseAtOnce). Not for static start-up.
class YSynchronizationObject : public YObject
{
public:
    // Bit of a mode given to Release: do not yield the processor after the object became free.
    static constexpr int32_t kNoYield = 0x40000000;
    // The mode proper: bits 0-27; bits 28-31 are flags.
    static constexpr int32_t kModeMask = 0x0fffffff;

    YSynchronizationObject() = default;
    YSynchronizationObject(const YSynchronizationObject&) = delete;
    YSynchronizationObject& operator=(const YSynchronizationObject&) = delete;
    ~YSynchronizationObject() override = default;

    // Takes the object in `mode`: YTimeoutInfinite waits until CanAcquire agrees; otherwise waits while
    // fewer than `timeout` milliseconds have passed (0 or a negative time-out test once). 0 on success,
    // 1 on time-out. Never throws.
    int Acquire(int32_t mode, int32_t timeout = YTimeoutInfinite) noexcept
    {
        return TryAcquireAtOnce(mode & kModeMask) ? 0 : AcquireWaiting(mode, timeout);
    }
    // Gives back one acquisition in `mode`. When the object became entirely free while other threads
    // waited for it and `mode` lacks kNoYield, the calling thread yields the processor.
    void Release(int32_t mode) noexcept
    {
        if (!TryReleaseAtOnce(mode & kModeMask))
            ReleaseLocked(mode);
    }

    // Threads waiting in Acquire right now (a snapshot, for tests and diagnostics).
    int GetWaiterCount() const;

protected:
    // Takes the object without the inner lock when it can be taken now and no thread can be waiting for
    // the change; false sends Acquire down the locked path. Called first by Acquire, not under the inner
    // lock, with the mode proper; false here.
    virtual bool TryAcquireAtOnce(int32_t mode);
    // Gives back one acquisition without the inner lock when no thread can be waiting for the change
    // (so nothing is signalled and nobody yields to); false sends Release down the locked path. Called
    // first by Release, not under the inner lock, with the mode proper; false here.
    virtual bool TryReleaseAtOnce(int32_t mode);

    // The other hooks, all called under the inner lock with the mode proper (flags cleared).
    // Before the first test of an Acquire.
    virtual void BeginWait(int32_t mode);
    // Whether the calling thread may take the object in `mode` now.
    virtual bool CanAcquire(int32_t mode) = 0;
    // The calling thread takes the object.
    virtual void OnAcquire(int32_t mode);
    // After the waiting of an Acquire, `acquired` telling how it ended.
    virtual void EndWait(bool acquired, int32_t mode);
    // The calling thread gives back one acquisition; true when the object became entirely free.
    virtual bool OnRelease(int32_t mode);

    // Runs `body` under the inner lock (for derived readers of the counts).
    template <typename TBody>
    auto WithInnerLock(TBody&& body) const
    {
        std::lock_guard<std::mutex> guard(m_inner);
        return body();
    }

private:
    // Acquire and Release past their "at once" hooks, under the inner lock.
    int AcquireWaiting(int32_t mode, int32_t timeout) noexcept;
    void ReleaseLocked(int32_t mode) noexcept;
    void SignalChange();

    mutable std::mutex m_inner;
    std::condition_variable m_changed;
    int m_waiters = 0;
};
