// YMutex: the recursive system mutex.
#include "core/YMutex.h"

#include "core/YException.h"

// Wraps a recursive system mutex whose creation can fail: the constructor sets a flag on success,
// and locking, unlocking and destruction touch the system mutex only while that flag is set.
YMutex::YMutex()
{
    switch (m_mutex.Create())
    {
    case YPosixRecursiveMutex::Created:
        m_initialized = true;
        break;
    case YPosixRecursiveMutex::AttributesFailed:
        YThrow("Could not create mutex attributes.");
    case YPosixRecursiveMutex::MutexFailed:
        YThrow("Could not create mutex.");
    }
}

YMutex::~YMutex()
{
    if (m_initialized)
        m_mutex.Destroy();
    m_initialized = false;
}

int YMutex::Lock(int32_t timeout) noexcept
{
    if (!m_initialized)
        return 0;
    // Success is inverted here: true from the platform mutex becomes 0.
    if (timeout == YTimeoutInfinite)
        return m_mutex.Lock() ? 0 : 1;
    return m_mutex.LockFor(timeout) ? 0 : 1;
}

void YMutex::Unlock() noexcept
{
    if (m_initialized)
        m_mutex.Unlock();
}
