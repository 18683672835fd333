// Monotonic deadlines for the POSIX timed waits.
#pragma once

#include <ctime>

// The monotonic clock's time `milliseconds` from now (0 or less: now), for timed waits on CLOCK_MONOTONIC.
inline timespec YPosixMonotonicDeadline(int milliseconds) noexcept
{
    timespec deadline;
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    if (milliseconds <= 0)
        return deadline;
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += long(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}
