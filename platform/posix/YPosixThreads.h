// The POSIX layer beneath the framework's threads and locks: thread ids, sleeping, yielding, futex waits,
// system threads and thread-local keys.
#pragma once

#include <atomic>
#include <cstdint>

// The calling thread's kernel thread id (gettid), read once per thread and cached; never 0. Stands for
// the thread's identity where the framework records the owner of a mutex.
uint32_t YPosixCurrentThreadId() noexcept;

// A value that tells the calling thread from every other live thread of the process, never 0: on x86-64
// the address of its thread control block, which the thread register holds (no call, no thread-local
// variable); elsewhere the kernel thread id. A thread that ended may leave its value to a later thread.
// Stands for the thread's identity where YLock records its owner, on every lock and unlock.
inline uintptr_t YPosixCurrentThreadKey() noexcept
{
#if defined(__x86_64__)
    return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
#else
    return YPosixCurrentThreadId();
#endif
}

// Suspends the calling thread for `milliseconds` (nothing for 0 or less); a signal does not cut it short.
void YPosixSleep(int milliseconds) noexcept;

// Gives the processor to another ready thread, if there is one.
void YPosixYield() noexcept;

// A hint to the processor inside a spin loop (the x86 pause instruction).
inline void YPosixSpinPause() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The monotonic clock (CLOCK_MONOTONIC, the clock of std::chrono::steady_clock) in milliseconds.
int64_t YPosixMonotonicMilliseconds() noexcept;

// Blocks while `word` holds `expected`, at most `timeoutMilliseconds` (negative: without limit). Returns
// false only when the time ran out; a wake-up, a changed word or a spurious return give true, so callers
// test their condition again. No memory ordering of its own: pair it with atomic operations on the word.
bool YPosixFutexWait(std::atomic<uint32_t>& word, uint32_t expected, int64_t timeoutMilliseconds) noexcept;

// Wakes at most `count` threads blocked in YPosixFutexWait on `word`.
void YPosixFutexWake(std::atomic<uint32_t>& word, int count) noexcept;

// A joinable system thread (pthread). Holds nothing until Create succeeds.
class YPosixThread
{
public:
    // The system thread's procedure: the argument given to Create; the result is ignored.
    using Procedure = void* (*)(void* argument);

    YPosixThread() noexcept = default;
    YPosixThread(const YPosixThread&) = delete;
    YPosixThread& operator=(const YPosixThread&) = delete;

    // Starts a thread with default attributes running procedure(argument). False when the system refused
    // (nothing is held then).
    bool Create(Procedure procedure, void* argument) noexcept;
    // True between a successful Create and Join or Detach.
    bool IsCreated() const noexcept { return m_created; }
    // True when the calling thread is this thread.
    bool IsCurrent() const noexcept;
    // Waits for the thread to end and releases it. Does nothing when nothing is held.
    void Join() noexcept;
    // Lets the thread release itself when it ends; nobody joins it afterwards.
    void Detach() noexcept;

private:
    uint64_t m_handle = 0;
    bool m_created = false;
};

// A thread-local storage key (pthread key without destructor function): every thread has one
// pointer-sized value under it, 0 until that thread sets it.
class YPosixThreadLocalKey
{
public:
    YPosixThreadLocalKey() noexcept = default;
    YPosixThreadLocalKey(const YPosixThreadLocalKey&) = delete;
    YPosixThreadLocalKey& operator=(const YPosixThreadLocalKey&) = delete;

    // Creates the key; false when the system has no key left.
    bool Create() noexcept;
    // Deletes the key when one was created.
    void Delete() noexcept;
    bool IsCreated() const noexcept { return m_created; }
    // The calling thread's value (0 without a key).
    uintptr_t GetValue() const noexcept;
    // Sets the calling thread's value (nothing without a key).
    void SetValue(uintptr_t value) noexcept;

private:
    uint32_t m_key = 0;
    bool m_created = false;
};
