// YSpinLock: atomic exchange with pause and yield.
#include "core/sync/YSpinLock.h"

#include "platform/posix/YPosixThreads.h"

int YSpinLock::Lock(int32_t) noexcept
{
    for (int spins = 0;; ++spins)
    {
        if (m_word.load(std::memory_order_relaxed) == 0 && m_word.exchange(1, std::memory_order_acquire) == 0)
            return 0;
        // The holder may have been preempted: after a short burst give it the processor.
        if (spins < 64)
            YPosixSpinPause();
        else
            YPosixYield();
    }
}

void YSpinLock::Unlock() noexcept
{
    m_word.store(0, std::memory_order_release);
}

bool YSpinLock::TryLock() noexcept
{
    return m_word.load(std::memory_order_relaxed) == 0 && m_word.exchange(1, std::memory_order_acquire) == 0;
}
