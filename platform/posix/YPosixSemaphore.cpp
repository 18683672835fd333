// The unnamed POSIX semaphore beneath YSemaphore.
#include "platform/posix/YPosixSemaphore.h"

#include "platform/posix/detail/YPosixTime.h"

#include <semaphore.h>

#include <cerrno>
#include <ctime>
#include <new>

namespace
{
// The sem_t lives in a byte array, so launder is needed to reach the object that Create built
// there; call this only after Create.
sem_t* Native(unsigned char* storage)
{
    return std::launder(reinterpret_cast<sem_t*>(storage));
}
} // namespace

// These limits repeat the size and alignment of m_storage, so change them together.
static_assert(sizeof(sem_t) <= 32 && alignof(sem_t) <= 8, "sem_t must fit");

bool YPosixSemaphore::Create(uint32_t initial) noexcept
{
    sem_t* semaphore = ::new (static_cast<void*>(m_storage)) sem_t;
    // The 0 keeps the semaphore private to the threads of this process.
    return ::sem_init(semaphore, 0, initial) == 0;
}

void YPosixSemaphore::Destroy() noexcept
{
    ::sem_destroy(Native(m_storage));
}

bool YPosixSemaphore::TryWait() noexcept
{
    // A count of 0 fails with EAGAIN, which ends the loop and gives false; only an interruption is
    // retried.
    int result;
    while ((result = ::sem_trywait(Native(m_storage))) != 0 && errno == EINTR)
    {
    }
    return result == 0;
}

bool YPosixSemaphore::Wait() noexcept
{
    int result;
    while ((result = ::sem_wait(Native(m_storage))) != 0 && errno == EINTR)
    {
    }
    return result == 0;
}

bool YPosixSemaphore::WaitFor(int milliseconds) noexcept
{
    if (milliseconds <= 0)
        return TryWait();
    // The deadline is an absolute time, so a retry after a signal does not lengthen the wait.
    const timespec deadline = YPosixWaitDeadline(milliseconds);
    int result;
#if defined(__SANITIZE_THREAD__)
    while ((result = ::sem_timedwait(Native(m_storage), &deadline)) != 0 && errno == EINTR)
#else
    while ((result = ::sem_clockwait(Native(m_storage), Y_POSIX_WAIT_CLOCK, &deadline)) != 0 &&
           errno == EINTR)
#endif
    {
    }
    return result == 0;
}

void YPosixSemaphore::Post() noexcept
{
    ::sem_post(Native(m_storage));
}

int YPosixSemaphore::GetValue() noexcept
{
    // Other threads may change the count before the caller looks at it.
    int value = 0;
    ::sem_getvalue(Native(m_storage), &value);
    return value;
}
