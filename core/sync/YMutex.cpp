// YMutex: the recursive system mutex.
#include "core/sync/YMutex.h"

#include "core/YException.h"
#include "platform/posix/YPosixThreads.h"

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
    const bool locked = timeout == YTimeoutInfinite ? m_mutex.Lock() : m_mutex.LockFor(timeout);
    if (!locked)
        return 1;
    Acquired();
    return 0;
}

void YMutex::Unlock() noexcept
{
    // The owner check keeps a stray Unlock away from the system mutex, whose behaviour for a thread that
    // does not hold it is not ours to rely on.
    if (!m_initialized || !IsOwnedByCurrentThread())
        return;
    if (--m_count == 0)
        m_owner.store(0, std::memory_order_relaxed);
    m_mutex.Unlock();
}

bool YMutex::IsOwnedByCurrentThread() const noexcept
{
    return m_owner.load(std::memory_order_relaxed) == YPosixCurrentThreadId();
}

void YMutex::Acquired() noexcept
{
    const uint32_t self = YPosixCurrentThreadId();
    if (m_owner.load(std::memory_order_relaxed) == self)
    {
        ++m_count;
        return;
    }
    m_owner.store(self, std::memory_order_relaxed);
    m_count = 1;
}
