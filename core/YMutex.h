// YMutex: a recursive system mutex with millisecond time-outs.
#pragma once

#include "core/YSynchronizer.h"
#include "platform/posix/YPosixMutex.h"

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
    // Gives back one level; nothing happens when the calling thread does not hold it.
    void Unlock() noexcept override;

private:
    YPosixRecursiveMutex m_mutex;
    bool m_initialized = false;
};
