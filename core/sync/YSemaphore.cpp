// YSemaphore: the counting system semaphore.
#include "core/sync/YSemaphore.h"

// Waits take a count straight from the system semaphore, while signals test and post under a spin
// lock; after a failed creation, waits fail and signals do nothing.
YSemaphore::YSemaphore(int32_t maximumCount, int32_t initialCount, bool autoReset) noexcept
    : m_maximum(maximumCount < 1 ? 1 : maximumCount)
    , m_autoReset(autoReset)
{
    if (initialCount < 0)
        initialCount = 0;
    // The maximum is already at least 1 here, so arguments 0 and 5 give 1 and 1.
    if (initialCount > m_maximum)
        initialCount = m_maximum;
    m_created = m_semaphore.Create(uint32_t(initialCount));
}

YSemaphore::~YSemaphore()
{
    if (m_created)
        m_semaphore.Destroy();
    m_created = false;
}

int YSemaphore::Lock(int32_t timeout) noexcept
{
    if (!m_created)
        return 1;
    if (timeout <= 0)
        return m_semaphore.TryWait() ? 0 : 1;
    if (timeout == YTimeoutInfinite)
        return m_semaphore.Wait() ? 0 : 1;
    return m_semaphore.WaitFor(timeout) ? 0 : 1;
}

void YSemaphore::Unlock() noexcept
{
    if (!m_created)
        return;
    // Unlocked, two signals at maximum 1 could both read 0 and post, leaving 2.
    m_signalLock.Lock();
    if (m_semaphore.GetValue() < m_maximum)
        m_semaphore.Post();
    m_signalLock.Unlock();
}

int YSemaphore::WaitEvent(int32_t timeout) noexcept
{
    const int result = Lock(timeout);
    // Until this signal, the count is one lower, so another thread's single try can fail.
    if (result == 0 && !m_autoReset)
        Unlock();
    return result;
}

int32_t YSemaphore::GetCount() noexcept
{
    return m_created ? m_semaphore.GetValue() : 0;
}
