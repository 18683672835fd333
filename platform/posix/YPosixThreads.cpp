// POSIX threads, thread ids, sleeping, yielding, futex waits and thread-local keys.
#include "platform/posix/YPosixThreads.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

static_assert(sizeof(pthread_t) <= sizeof(uint64_t), "pthread_t must fit the handle");
static_assert(sizeof(pthread_key_t) <= sizeof(uint32_t), "pthread_key_t must fit the key");
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t),
              "the futex word must be a plain 32-bit word");

namespace
{
thread_local uint32_t tThreadId = 0;

timespec ToTimespec(int64_t milliseconds)
{
    timespec t;
    t.tv_sec = time_t(milliseconds / 1000);
    t.tv_nsec = long(milliseconds % 1000) * 1000000L;
    return t;
}
} // namespace

uint32_t YPosixCurrentThreadId() noexcept
{
    if (tThreadId == 0)
        tThreadId = uint32_t(::gettid());
    return tThreadId;
}

void YPosixSleep(int milliseconds) noexcept
{
    if (milliseconds <= 0)
        return;
    timespec remaining = ToTimespec(milliseconds);
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}

void YPosixYield() noexcept
{
    ::sched_yield();
}

int64_t YPosixMonotonicMilliseconds() noexcept
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool YPosixFutexWait(std::atomic<uint32_t>& word, uint32_t expected, int64_t timeoutMilliseconds) noexcept
{
    timespec relative;
    const timespec* limit = nullptr;
    if (timeoutMilliseconds >= 0)
    {
        relative = ToTimespec(timeoutMilliseconds);
        limit = &relative;
    }
    const long result = ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected,
                                  limit, nullptr, 0);
    return !(result != 0 && errno == ETIMEDOUT);
}

void YPosixFutexWake(std::atomic<uint32_t>& word, int count) noexcept
{
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

// --- YPosixThread ----------------------------------------------------------------------------------------

bool YPosixThread::Create(Procedure procedure, void* argument) noexcept
{
    if (m_created)
        return false;
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, procedure, argument) != 0)
        return false;
    m_handle = uint64_t(thread);
    m_created = true;
    return true;
}

bool YPosixThread::IsCurrent() const noexcept
{
    return m_created && ::pthread_equal(pthread_t(m_handle), ::pthread_self()) != 0;
}

void YPosixThread::Join() noexcept
{
    if (!m_created)
        return;
    m_created = false;
    ::pthread_join(pthread_t(m_handle), nullptr);
}

void YPosixThread::Detach() noexcept
{
    if (!m_created)
        return;
    m_created = false;
    ::pthread_detach(pthread_t(m_handle));
}

// --- YPosixThreadLocalKey --------------------------------------------------------------------------------

bool YPosixThreadLocalKey::Create() noexcept
{
    if (m_created)
        return true;
    pthread_key_t key;
    if (::pthread_key_create(&key, nullptr) != 0)
        return false;
    m_key = uint32_t(key);
    m_created = true;
    return true;
}

void YPosixThreadLocalKey::Delete() noexcept
{
    if (!m_created)
        return;
    m_created = false;
    ::pthread_key_delete(pthread_key_t(m_key));
}

uintptr_t YPosixThreadLocalKey::GetValue() const noexcept
{
    return m_created ? reinterpret_cast<uintptr_t>(::pthread_getspecific(pthread_key_t(m_key))) : 0;
}

void YPosixThreadLocalKey::SetValue(uintptr_t value) noexcept
{
    if (m_created)
        ::pthread_setspecific(pthread_key_t(m_key), reinterpret_cast<void*>(value));
}
