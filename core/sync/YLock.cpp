// YLock: a recursive lock on one futex word.
#include "core/sync/YLock.h"

#include "platform/posix/YPosixThreads.h"

bool YLock::IsOwnedByCurrentThread() const noexcept
{
    return m_owner.load(std::memory_order_relaxed) == YPosixCurrentThreadKey();
}

bool YLock::Wait(int32_t timeout) noexcept
{
    // Short sections are the rule: spin a little before sleeping in the kernel.
    for (int spins = 0; spins < 100; ++spins)
    {
        YPosixSpinPause();
        uint32_t expected = 0;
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

void YLock::Wake() noexcept
{
    YPosixFutexWake(m_word, 1);
}
