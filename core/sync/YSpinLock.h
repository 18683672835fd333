// YSpinLock: a non-recursive lock that spins, for very short sections.
#pragma once

#include "core/sync/YSynchronizer.h"

#include <atomic>
#include <cstdint>

// A lock word taken by atomic exchange; a waiting thread spins (pausing, and yielding the processor after
// a while). Not recursive: a thread that locks it twice waits forever. Guards only short sections that
// never block inside. Constant-initialised and trivially destroyed, so a global one is usable during
// static start-up and releases nothing at exit. Lock and Unlock never allocate.
class YSpinLock final : public YSynchronizer
{
public:
    constexpr YSpinLock() noexcept = default;

    // Spins until the lock is had, whatever the time-out; always 0.
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override;
    // Releases the lock.
    void Unlock() noexcept override;
    // One try; true when the lock was had.
    bool TryLock() noexcept;

private:
    std::atomic<uint32_t> m_word{0};
};
