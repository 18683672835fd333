// YSemaphore: a counting system semaphore with a maximum count, usable as a signal.
#pragma once

#include "core/sync/YSpinLock.h"
#include "core/sync/YSynchronizer.h"
#include "platform/posix/YPosixSemaphore.h"

#include <cstdint>

// A counting semaphore: Lock waits for a count and takes it, Unlock gives one back (never above the
// maximum). As a signal, WaitEvent either consumes the signal (auto-reset) or leaves it set for every
// later waiter. Waiting threads block in the system. A creation failure is not reported: the semaphore
// then never signals.
class YSemaphore final : public YSynchronizer
{
public:
    // `maximumCount` >= 1, 0 <= `initialCount` <= maximum. With `autoReset` a successful WaitEvent keeps
    // the count it took.
    YSemaphore(int32_t maximumCount, int32_t initialCount, bool autoReset = false) noexcept;
    ~YSemaphore();

    // Waits for a count: 0 or a negative time-out tries once; YTimeoutInfinite waits without limit; n ms
    // waits at most n ms. 0 on success, 1 on failure.
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override;
    // Signals: adds one count unless the count is at the maximum already.
    void Unlock() noexcept override;

    // Waits like Lock; after a successful wait without the auto-reset flag, signals again at once so that
    // the signal stays set. 0 on success, 1 on failure.
    int WaitEvent(int32_t timeout = YTimeoutInfinite) noexcept;

    // The current count (a snapshot).
    int32_t GetCount() noexcept;
    bool IsAutoReset() const noexcept { return m_autoReset; }

private:
    YPosixSemaphore m_semaphore;
    // Serialises signals so that the maximum holds: between the test and the signal only waits can
    // change the count, and they only lower it.
    YSpinLock m_signalLock;
    int32_t m_maximum;
    bool m_autoReset;
    bool m_created;
};
