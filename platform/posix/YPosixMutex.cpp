// The recursive pthread mutex beneath YMutex.
#include "platform/posix/YPosixMutex.h"

#include "platform/posix/detail/YPosixTime.h"

#include <pthread.h>

#include <ctime>
#include <new>

namespace
{
// Keeps a recursive pthread mutex inside the object's own byte storage: Create constructs it
// there, the lock calls reach it through this cast, and Destroy ends it. Create must have
// succeeded before any other call.
pthread_mutex_t* Native(unsigned char* storage)
{
    return std::launder(reinterpret_cast<pthread_mutex_t*>(storage));
}
} // namespace

// The limits repeat the size and alignment of m_storage and must change with it.
static_assert(sizeof(pthread_mutex_t) <= 48 && alignof(pthread_mutex_t) <= 8, "pthread_mutex_t must fit");

YPosixRecursiveMutex::CreateResult YPosixRecursiveMutex::Create() noexcept
{
    pthread_mutexattr_t attributes;
    if (::pthread_mutexattr_init(&attributes) != 0)
        return AttributesFailed;
    if (::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) != 0)
    {
        ::pthread_mutexattr_destroy(&attributes);
        return AttributesFailed;
    }
    pthread_mutex_t* mutex = ::new (static_cast<void*>(m_storage)) pthread_mutex_t;
    // The attributes are needed only during this call, so they are destroyed whatever its result.
    const int result = ::pthread_mutex_init(mutex, &attributes);
    ::pthread_mutexattr_destroy(&attributes);
    return result == 0 ? Created : MutexFailed;
}

void YPosixRecursiveMutex::Destroy() noexcept
{
    ::pthread_mutex_destroy(Native(m_storage));
}

bool YPosixRecursiveMutex::TryLock() noexcept
{
    // Succeeds again for the thread that already holds it; each success needs its own Unlock.
    return ::pthread_mutex_trylock(Native(m_storage)) == 0;
}

bool YPosixRecursiveMutex::Lock() noexcept
{
    return ::pthread_mutex_lock(Native(m_storage)) == 0;
}

bool YPosixRecursiveMutex::LockFor(int milliseconds) noexcept
{
    // Zero or a negative time means one try without waiting.
    if (milliseconds <= 0)
        return TryLock();
    // Both waits take an absolute time, not a duration, so it must be measured on the clock they
    // use.
    const timespec deadline = YPosixWaitDeadline(milliseconds);
#if defined(__SANITIZE_THREAD__)
    return ::pthread_mutex_timedlock(Native(m_storage), &deadline) == 0;
#else
    return ::pthread_mutex_clocklock(Native(m_storage), Y_POSIX_WAIT_CLOCK, &deadline) == 0;
#endif
}

bool YPosixRecursiveMutex::Unlock() noexcept
{
    return ::pthread_mutex_unlock(Native(m_storage)) == 0;
}
