// The POSIX layer beneath the main-thread run loop: a timerfd that becomes readable when the next timer is
// due, an eventfd that wakes a waiting loop, and the poll over both.
#pragma once

#include <cstdint>

// Owns one timer descriptor (CLOCK_MONOTONIC) and one wake descriptor. Not copyable. ArmAt runs under the
// run loop's own lock; Wake may be called from any thread.
class YPosixRunLoopWaiter
{
public:
    YPosixRunLoopWaiter() noexcept = default;
    YPosixRunLoopWaiter(const YPosixRunLoopWaiter&) = delete;
    YPosixRunLoopWaiter& operator=(const YPosixRunLoopWaiter&) = delete;
    ~YPosixRunLoopWaiter();

    // Creates both descriptors (non-blocking, close-on-exec); false when the system refused (the waiter
    // then does nothing and Wait only sleeps).
    bool Open() noexcept;
    void Close() noexcept;

    // The descriptor a host polls for input: readable once the armed time has come; -1 when not open.
    int GetTimerDescriptor() const noexcept { return m_timer; }

    // Arms the timer descriptor to become readable at the monotonic time `monotonicMilliseconds`
    // (YPosixMonotonicMilliseconds); a negative value disarms it. Consumes a pending expiry first.
    void ArmAt(int64_t monotonicMilliseconds) noexcept;

    // Makes a current or the next Wait return at once (any thread).
    void Wake() noexcept;

    // Waits until the armed time comes, Wake is called, or `timeoutMilliseconds` pass (negative: no
    // limit). Consumes a pending wake-up. Returns true when Wake ended the wait.
    bool Wait(int64_t timeoutMilliseconds) noexcept;

private:
    int m_timer = -1;
    int m_wake = -1;
};
