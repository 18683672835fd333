// Test support: the counting replacement of the malloc family behind YTestAllocationCount.
#include "support/YAllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace
{
// Each wrapped allocation request adds one to two counters, one for the process and one for the
// calling thread, and then goes on to glibc's matching __libc_ entry. Neither counter ever goes
// down and free leaves both alone, so the difference of two readings is the number of requests
// made in between.
std::atomic<long> allocationCount{0};
// Static thread-local storage of the executable: reading it never allocates.
thread_local long threadAllocationCount = 0;

// Used only by the counting allocator, which sanitizer builds leave out.
[[maybe_unused]] void CountAllocation()
{
    // Relaxed order is enough: the atomic add loses no count, and no other data is published
    // through this counter.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocationCount;
}
} // namespace

long YTestAllocationCount()
{
    return Y_COUNTING_ALLOCATOR ? allocationCount.load() : -1;
}

long YTestThreadAllocationCount()
{
    return Y_COUNTING_ALLOCATOR ? threadAllocationCount : -1;
}

#if Y_COUNTING_ALLOCATOR
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* p, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* p);

    void* malloc(size_t size)
    {
        CountAllocation();
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        CountAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, size_t size)
    {
        // Counts one request even when the block is resized in place.
        CountAllocation();
        return __libc_realloc(p, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        CountAllocation();
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        // memalign does the counting; a count here as well would make one request two.
        return memalign(alignment, size);
    }

    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        void* p = memalign(alignment, size);
        // A null result for size 0 is a success; on failure *result stays untouched.
        if (p == nullptr && size != 0)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void free(void* p)
    {
        __libc_free(p);
    }
}
#endif
