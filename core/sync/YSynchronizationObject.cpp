// YSynchronizationObject: the waiting and releasing around the hooks.
#include "core/sync/YSynchronizationObject.h"

#include "platform/posix/YPosixThreads.h"

#include <chrono>

int YSynchronizationObject::AcquireWaiting(int32_t mode, int32_t timeout) noexcept
{
    const int32_t k = mode & kModeMask;
    std::unique_lock<std::mutex> lock(m_inner);
    BeginWait(k);
    // Another thread may be waiting for exactly the change a BeginWait makes (an upgrading reader).
    SignalChange();
    if (timeout == YTimeoutInfinite)
    {
        ++m_waiters;
        m_changed.wait(lock, [&] { return CanAcquire(k); });
        --m_waiters;
        OnAcquire(k);
        EndWait(true, k);
        SignalChange();
        return 0;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout < 0 ? 0 : timeout);
    ++m_waiters;
    const bool acquired = m_changed.wait_until(lock, deadline, [&] { return CanAcquire(k); });
    --m_waiters;
    if (acquired)
    {
        // Taken before the wait ends, as above: the object never looks free between the two.
        OnAcquire(k);
        EndWait(true, k);
    }
    else
    {
        EndWait(false, k);
    }
    SignalChange();
    return acquired ? 0 : 1;
}

void YSynchronizationObject::ReleaseLocked(int32_t mode) noexcept
{
    bool free;
    bool waited;
    {
        std::lock_guard<std::mutex> lock(m_inner);
        free = OnRelease(mode & kModeMask);
        waited = m_waiters > 0;
        SignalChange();
    }
    // The yield lets a waiting thread take the object first; with nobody waiting it only costs time.
    if (free && waited && (mode & kNoYield) == 0)
        YPosixYield();
}

int YSynchronizationObject::GetWaiterCount() const
{
    std::lock_guard<std::mutex> lock(m_inner);
    return m_waiters;
}

void YSynchronizationObject::SignalChange()
{
    if (m_waiters > 0)
        m_changed.notify_all();
}

bool YSynchronizationObject::TryAcquireAtOnce(int32_t)
{
    return false;
}

bool YSynchronizationObject::TryReleaseAtOnce(int32_t)
{
    return false;
}

void YSynchronizationObject::BeginWait(int32_t)
{
}

void YSynchronizationObject::OnAcquire(int32_t)
{
}

void YSynchronizationObject::EndWait(bool, int32_t)
{
}

bool YSynchronizationObject::OnRelease(int32_t)
{
    return false;
}
