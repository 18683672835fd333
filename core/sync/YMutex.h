// YMutex: a recursive system mutex with millisecond time-outs.
#pragma once

#include "core/sync/YSynchronizer.h"
#include "platform/posix/YPosixMutex.h"

#include <atomic>
#include <cstdint>

// A recursive system mutex (pthread). Waiting threads block in the system, never poll. Not for static
// start-up (it needs its constructor); use YLock for process-wide locks.
class YMutex final : public YSynchronizer
{
public:
    // Creates the mutex. Throws YException "Could not create mutex attributes." or "Could not create
    // mutex." (code 0, translated) when the system refuses.
    YMutex();
    // Destroys the system mutex (it must not be held).
    ~YMutex();

    // Takes the mutex (again, for its owner). YTimeoutInfinite blocks until had; a time-out of n ms waits
    // at most n ms (0 or less: one try). 0 on success, 1 on failure. A mutex whose creation failed
    // reports success and does nothing.
    int Lock(int32_t timeout = YTimeoutInfinite) noexcept override;
    // Gives back one level; a thread that does not hold the mutex changes nothing.
    void Unlock() noexcept override;

    // True when the calling thread holds the mutex.
    bool IsOwnedByCurrentThread() const noexcept;

private:
    // Records the calling thread as the owner after a successful lock.
    void Acquired() noexcept;

    YPosixRecursiveMutex m_mutex;
    // Thread id of the owner, 0 when free; only the owner stores it.
    std::atomic<uint32_t> m_owner{0};
    // Recursion depth; only the owner touches it.
    int32_t m_count = 0;
    bool m_initialized = false;
};
