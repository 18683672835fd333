// YLock: a recursive lock on one futex word.
#include "core/sync/YLock.h"

#include "platform/posix/YPosixThreads.h"

int YLock::Lock(int32_t timeout) noexcept
{
    const uint32_t self = YPosixCurrentThreadId();
    if (m_owner.load(std::memory_order_relaxed) == self)
    {
        ++m_count;
        return 0;
    }
    if (timeout < 0 || !Acquire(timeout))
        return 1;
    m_owner.store(self, std::memory_order_relaxed);
    m_count = 1;
    return 0;
}

void YLock::Unlock() noexcept
{
    if (m_owner.load(std::memory_order_relaxed) != YPosixCurrentThreadId())
        return;
    if (--m_count > 0)
        return;
    m_count = 0;
    m_owner.store(0, std::memory_order_relaxed);
    Release();
}

bool YLock::IsOwnedByCurrentThread() const noexcept
{
    return m_owner.load(std::memory_order_relaxed) == YPosixCurrentThreadId();
}

bool YLock::Acquire(int32_t timeout) noexcept
{
    uint32_t expected = 0;
    if (m_word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return true;
    if (timeout == 0)
        return false;

    // Short sections are the rule: spin a little before sleeping in the kernel.
    for (int spins = 0; spins < 100; ++spins)
    {
        YPosixSpinPause();
        expected = 0;
        if (m_word.load(std::memory_order_relaxed) == 0 &&
            m_word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return true;
    }

    // Timed waits keep the classic budget of time-out + 1 tries a millisecond apart.
    const bool limited = timeout != YTimeoutInfinite;
    const int64_t deadline = limited ? YPosixMonotonicMilliseconds() + int64_t(timeout) + 1 : 0;
    while (m_word.exchange(2, std::memory_order_acquire) != 0)
    {
        int64_t remaining = -1;
        if (limited)
        {
            remaining = deadline - YPosixMonotonicMilliseconds();
            if (remaining <= 0)
                return false;
        }
        YPosixFutexWait(m_word, 2, remaining);
    }
    return true;
}

void YLock::Release() noexcept
{
    if (m_word.exchange(0, std::memory_order_release) == 2)
        YPosixFutexWake(m_word, 1);
}
