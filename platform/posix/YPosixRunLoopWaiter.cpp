// timerfd, eventfd and poll beneath the main-thread run loop.
#include "platform/posix/YPosixRunLoopWaiter.h"

#include "platform/posix/YPosixThreads.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

YPosixRunLoopWaiter::~YPosixRunLoopWaiter()
{
    Close();
}

bool YPosixRunLoopWaiter::Open() noexcept
{
    // Testing one descriptor is enough, because a failed Open closes both and so they are either
    // both open or both -1.
    if (m_timer >= 0)
        return true;
    m_timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_timer < 0 || m_wake < 0)
    {
        Close();
        return false;
    }
    return true;
}

void YPosixRunLoopWaiter::Close() noexcept
{
    if (m_timer >= 0)
        ::close(m_timer);
    if (m_wake >= 0)
        ::close(m_wake);
    // With -1 stored, a second Close, as from the destructor, cannot close a number the system has
    // since given to another descriptor.
    m_timer = -1;
    m_wake = -1;
}

void YPosixRunLoopWaiter::ArmAt(int64_t monotonicMilliseconds) noexcept
{
    if (m_timer < 0)
        return;
    uint64_t expirations;
    // Each read clears the expiry count; the descriptor is non-blocking, so the loop ends once
    // nothing is pending.
    while (::read(m_timer, &expirations, sizeof(expirations)) > 0)
    {
    }
    // All zeros disarms the timer, which is what a negative time leaves here; the zero interval
    // also makes an armed timer fire only once.
    itimerspec expiry = {};
    if (monotonicMilliseconds >= 0)
    {
        // An absolute time of 0 would disarm the descriptor; the earliest time is 1 ns.
        expiry.it_value.tv_sec = time_t(monotonicMilliseconds / 1000);
        // For example, 12345 ms becomes 12 s and 345000000 ns.
        expiry.it_value.tv_nsec = long(monotonicMilliseconds % 1000) * 1000000L;
        if (expiry.it_value.tv_sec == 0 && expiry.it_value.tv_nsec == 0)
            expiry.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &expiry, nullptr);
}

void YPosixRunLoopWaiter::Wake() noexcept
{
    if (m_wake < 0)
        return;
    // The eventfd adds this to a counter that stays readable, so a Wake that comes before Wait is
    // not lost.
    const uint64_t one = 1;
    while (::write(m_wake, &one, sizeof(one)) < 0 && errno == EINTR)
    {
    }
}

bool YPosixRunLoopWaiter::Wait(int64_t timeoutMilliseconds) noexcept
{
    int timeout = -1;
    if (timeoutMilliseconds >= 0)
        timeout = timeoutMilliseconds > INT_MAX ? INT_MAX : int(timeoutMilliseconds);
    if (m_timer < 0)
    {
        YPosixSleep(timeout < 0 ? 1000 : timeout);
        return false;
    }
    pollfd descriptors[2] = {{m_timer, POLLIN, 0}, {m_wake, POLLIN, 0}};
    while (::poll(descriptors, 2, timeout) < 0 && errno == EINTR)
    {
    }
    // A timer expiry is left unread here, so the timer descriptor stays readable until ArmAt runs.
    if ((descriptors[1].revents & POLLIN) == 0)
        return false;
    uint64_t count;
    // One read takes the whole counter, so several Wake calls made before this point end a single
    // Wait.
    while (::read(m_wake, &count, sizeof(count)) > 0)
    {
    }
    return true;
}
