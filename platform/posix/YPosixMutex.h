// The POSIX layer beneath YMutex: a recursive pthread mutex with timed locking.
#pragma once

#include <cstdint>

// A recursive system mutex kept in place (no allocation). Create before use, Destroy once afterwards.
class YPosixRecursiveMutex
{
public:
    // Results of Create.
    enum CreateResult
    {
        Created = 0,
        AttributesFailed = 1, // the mutex attributes could not be made
        MutexFailed = 2,      // the mutex itself could not be made
    };

    YPosixRecursiveMutex() noexcept = default;
    YPosixRecursiveMutex(const YPosixRecursiveMutex&) = delete;
    YPosixRecursiveMutex& operator=(const YPosixRecursiveMutex&) = delete;

    CreateResult Create() noexcept;
    void Destroy() noexcept;

    // One try; true when the calling thread holds the mutex (again).
    bool TryLock() noexcept;
    // Waits without limit; true on success.
    bool Lock() noexcept;
    // Waits at most `milliseconds` (on the monotonic clock; the wall clock in ThreadSanitizer builds);
    // true on success.
    bool LockFor(int milliseconds) noexcept;
    // Releases one level; false (and nothing changes) when the calling thread does not hold it.
    bool Unlock() noexcept;

private:
    alignas(8) unsigned char m_storage[48];
};
