// Test support: counts the heap allocations of the test binary, to prove audio-thread paths allocate nothing.
#pragma once

#include <gtest/gtest.h>

// Every heap allocation of a test binary (operator new, malloc, FFTW's aligned allocations) goes through
// the malloc family, which YAllocationCounter.cpp replaces by counting wrappers around glibc's own
// entries. Sanitizer builds keep their own allocator; nothing is counted there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define Y_COUNTING_ALLOCATOR 0
#else
#define Y_COUNTING_ALLOCATOR 1
#endif

// The number of heap allocations this test binary has made so far; -1 where a sanitizer owns the
// allocator and nothing is counted. Safe from any thread.
long YTestAllocationCount();
// The number of heap allocations the calling thread has made so far; -1 where nothing is counted.
long YTestThreadAllocationCount();

// Which allocations a probe counts: those of every thread, or only those of the thread that made it (for
// tests in which the library's own threads, such as its message thread, may allocate beside the audio
// path that runs on the test's thread).
enum class YAllocationScope
{
    AllThreads,
    ThisThread,
};

// Counts the allocations made while it lives.
class YAllocationProbe
{
public:
    explicit YAllocationProbe(YAllocationScope scope = YAllocationScope::AllThreads)
        : m_scope(scope)
        , m_start(Now())
    {
    }
    // Allocations since construction; 0 where nothing is counted.
    long Count() const { return Now() - m_start; }

private:
    long Now() const
    {
        return m_scope == YAllocationScope::ThisThread ? YTestThreadAllocationCount()
                                                       : YTestAllocationCount();
    }

    YAllocationScope m_scope;
    long m_start;
};

// Skips the current test where allocations are not counted (sanitizer builds).
#define Y_REQUIRE_ALLOCATION_COUNTER()                                                                       \
    if (YTestAllocationCount() < 0)                                                                          \
    GTEST_SKIP() << "the sanitizer owns the allocator"
