// YLock: the framework's recursive lock, owned per thread, with millisecond time-outs.
#pragma once

#include "core/sync/YSynchronizer.h"

#include <atomic>
#include <cstdint>

// A recursive lock: the thread that holds it may lock it again (each Lock needs one Unlock). An
// uncontended Lock or Unlock is one atomic operation, with no system call; a waiting thread blocks in the
// kernel (futex) rather than polling. Constant-initialised and trivially destroyed, so a global YLock is
// usable during static start-up (the module lock, the global framework lock) and releases nothing at
// exit. Lock with time-out 0 is safe on the audio thread (no allocation, no wait).
class YLock final : public YSynchronizer
{
public:
    constexpr YLock() noexcept = default;

    // Takes the lock. The owner gets it again at once (count + 1). Otherwise: time-out 0 tries once;
    // YTimeoutInfinite waits until it is had; a negative time-out fails at once; a time-out of n ms gives
    // up after about n + 1 ms. 0 on success, 1 on failure (not held).
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override;

    // Gives back one level; the last one frees the lock and wakes one waiter. A thread that does not
    // hold the lock changes nothing.
    void Unlock() noexcept override;

    // True when the calling thread holds the lock.
    bool IsOwnedByCurrentThread() const noexcept;
    // Nesting depth of the owner's locks (0 when free). Meaningful on the owning thread.
    int32_t GetRecursionCount() const noexcept { return m_count; }

private:
    bool Acquire(int32_t timeout) noexcept;
    void Release() noexcept;

    // 0 free, 1 held, 2 held and a thread may be waiting in the kernel.
    std::atomic<uint32_t> m_word{0};
    // Thread id of the owner, 0 when free; only the owner stores it.
    std::atomic<uint32_t> m_owner{0};
    // Recursion depth; only the owner touches it.
    int32_t m_count = 0;
};
