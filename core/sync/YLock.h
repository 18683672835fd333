// YLock: the framework's recursive lock, owned per thread, with millisecond time-outs.
#pragma once

#include "core/sync/YSynchronizer.h"
#include "platform/posix/YPosixThreads.h"

#include <atomic>
#include <cstdint>

// A recursive lock: the thread that holds it may lock it again (each Lock needs one Unlock). An
// uncontended Lock or Unlock is one atomic operation, with no system call and no function call (the
// owner is the thread's key, YPosixCurrentThreadKey); a waiting thread blocks in the kernel (futex)
// rather than polling. Constant-initialised and trivially destroyed, so a global YLock is
// usable during static start-up (the module lock, the global framework lock) and releases nothing at
// exit. Lock with time-out 0 is safe on the audio thread (no allocation, no wait).
class YLock final : public YSynchronizer
{
public:
    constexpr YLock() noexcept = default;

    // Takes the lock. The owner gets it again at once (count + 1). Otherwise: time-out 0 tries once;
    // YTimeoutInfinite waits until it is had; a negative time-out fails at once; a time-out of n ms gives
    // up after about n + 1 ms. 0 on success, 1 on failure (not held).
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override
    {
        const uintptr_t self = YPosixCurrentThreadKey();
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

    // Gives back one level; the last one frees the lock and wakes one waiter. A thread that does not
    // hold the lock changes nothing.
    void Unlock() noexcept override
    {
        if (m_owner.load(std::memory_order_relaxed) != YPosixCurrentThreadKey())
            return;
        if (--m_count > 0)
            return;
        m_count = 0;
        m_owner.store(0, std::memory_order_relaxed);
        if (m_word.exchange(0, std::memory_order_release) == 2)
            Wake();
    }

    // True when the calling thread holds the lock.
    bool IsOwnedByCurrentThread() const noexcept;
    // Nesting depth of the owner's locks (0 when free). Meaningful on the owning thread.
    int32_t GetRecursionCount() const noexcept { return m_count; }

private:
    // Sets the word from free to held: at once when it is free, else as Wait allows.
    bool Acquire(int32_t timeout) noexcept
    {
        uint32_t expected = 0;
        if (m_word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return true;
        return timeout != 0 && Wait(timeout);
    }
    // Spins a little, then sleeps in the kernel until the word is had or the time-out (not 0) ran out.
    bool Wait(int32_t timeout) noexcept;
    // Wakes one thread that may sleep on the word.
    void Wake() noexcept;

    // 0 free, 1 held, 2 held and a thread may be waiting in the kernel.
    std::atomic<uint32_t> m_word{0};
    // Key of the owner's thread, 0 when free; only the owner stores it.
    std::atomic<uintptr_t> m_owner{0};
    // Recursion depth; only the owner touches it.
    int32_t m_count = 0;
};
