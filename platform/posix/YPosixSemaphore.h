// The POSIX layer beneath YSemaphore: an unnamed counting semaphore (sem_t) with timed waits.
#pragma once

#include <cstdint>

// A process-private counting semaphore kept in place (no allocation). Create before use, Destroy once.
class YPosixSemaphore
{
public:
    YPosixSemaphore() noexcept = default;
    YPosixSemaphore(const YPosixSemaphore&) = delete;
    YPosixSemaphore& operator=(const YPosixSemaphore&) = delete;

    // Creates the semaphore with the count `initial`; false when the system refused.
    bool Create(uint32_t initial) noexcept;
    void Destroy() noexcept;

    // Takes one count if there is one; true on success.
    bool TryWait() noexcept;
    // Waits without limit for a count; true on success.
    bool Wait() noexcept;
    // Waits at most `milliseconds` (on the monotonic clock; the wall clock in ThreadSanitizer builds);
    // true on success.
    bool WaitFor(int milliseconds) noexcept;
    // Adds one count, waking one waiter.
    void Post() noexcept;
    // The current count (0 while threads wait).
    int GetValue() noexcept;

private:
    alignas(8) unsigned char m_storage[32];
};
