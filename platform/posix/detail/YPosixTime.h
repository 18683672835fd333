// Deadlines and clock of the POSIX timed waits.
#pragma once

#include <ctime>

// Timed waits run on the monotonic clock (pthread_mutex_clocklock, sem_clockwait), so that a change of
// the wall clock does not stretch them. ThreadSanitizer does not know those two calls and would miss the
// synchronisation they make; its builds use the wall-clock variants it understands.
#if defined(__SANITIZE_THREAD__)
#define Y_POSIX_WAIT_CLOCK CLOCK_REALTIME
#else
#define Y_POSIX_WAIT_CLOCK CLOCK_MONOTONIC
#endif

// The wait clock's time `milliseconds` from now (0 or less: now), for the timed waits below.
inline timespec YPosixWaitDeadline(int milliseconds) noexcept
{
    timespec deadline;
    ::clock_gettime(Y_POSIX_WAIT_CLOCK, &deadline);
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
