// Proves that the audio-thread paths of the DSP building blocks allocate nothing after preparation.
#include "dsp/YFilterCascade.h"
#include "dsp/YOversampler.h"
#include "dsp/YPeriodicSmoother.h"
#include "dsp/YRealFFT.h"
#include "dsp/YVector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Every heap allocation of this test binary (operator new, malloc, FFTW's aligned allocations) goes
// through the malloc family, which the test replaces by counting wrappers around glibc's own entries.
// Sanitizer builds keep their own allocator, and these tests are skipped there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define Y_COUNTING_ALLOCATOR 0
#else
#define Y_COUNTING_ALLOCATOR 1
#endif

namespace
{
std::atomic<long> allocationCount{0};
void* volatile sink; // keeps test allocations observable

// Counts the allocations made while it lives.
class AllocationProbe
{
public:
    AllocationProbe()
        : start(allocationCount.load())
    {
    }
    long Count() const { return allocationCount.load() - start; }

private:
    long start;
};
} // namespace

// The number of heap allocations this test binary has made so far; -1 where a sanitizer owns the
// allocator and nothing is counted. Other allocation tests of the binary read it.
long YTestAllocationCount()
{
    return Y_COUNTING_ALLOCATOR ? allocationCount.load() : -1;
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
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, size_t size)
    {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(p, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }

    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        void* p = memalign(alignment, size);
        if (p == nullptr && size != 0)
        {
            return ENOMEM;
        }
        *result = p;
        return 0;
    }

    void free(void* p)
    {
        __libc_free(p);
    }
}
#endif

#define Y_REQUIRE_COUNTING_ALLOCATOR()                                                                       \
    if (!Y_COUNTING_ALLOCATOR)                                                                               \
    GTEST_SKIP() << "the sanitizer owns the allocator"

TEST(YAllocationFreeTest, TheProbeSeesAllocations)
{
    Y_REQUIRE_COUNTING_ALLOCATOR();
    AllocationProbe probe;
    // The pointers go through a volatile so that the compiler cannot elide the allocations.
    auto* p = new std::vector<int>(10);
    sink = p;
    delete p;
    void* q = nullptr;
    EXPECT_EQ(0, posix_memalign(&q, 64, 100));
    sink = q;
    free(q);
    EXPECT_EQ(3, probe.Count());
}

TEST(YAllocationFreeTest, RealFFTTransformsWithoutAllocating)
{
    Y_REQUIRE_COUNTING_ALLOCATOR();
    YRealFFT fft;
    fft.Prepare(1024);
    std::vector<float> data(1024, 0.5f);
    AllocationProbe probe;
    for (int i = 0; i < 4; ++i)
    {
        fft.Forward(data.data());
        fft.Inverse(data.data());
        fft.Prepare(1024);
    }
    EXPECT_EQ(0, probe.Count());
}

TEST(YAllocationFreeTest, SectionsAndCascadesRunAndRedesignWithoutAllocating)
{
    Y_REQUIRE_COUNTING_ALLOCATOR();
    YAudioFilters::FilterCascade cascade;
    YAudioFilters::IIRState states[YAudioFilters::FilterCascade::MaxSections];
    std::vector<float> block(512, 0.25f);
    AllocationProbe probe;
    for (int order = 1; order <= 10; ++order)
    {
        cascade.Design(YAudioFilters::LowPass, order, 1000.0 * order, 48000);
        cascade.Process(states, block.data(), block.data(), 512);
        states[0].Free();
    }
    EXPECT_EQ(0, probe.Count());
}

TEST(YAllocationFreeTest, OversamplerRoundTripsWithoutAllocatingInEveryMode)
{
    Y_REQUIRE_COUNTING_ALLOCATOR();
    struct Mode
    {
        int factor;
        bool highQuality;
    };
    const Mode modes[] = {{2, true}, {8, true}, {4, false}};
    for (const auto& mode : modes)
    {
        auto oversampler = std::make_unique<YOversampler>();
        oversampler->Configure(mode.factor, mode.highQuality, 44100);
        YOversampler::ChannelState state;
        oversampler->PrepareChannel(state, 512);
        std::vector<float> block(512, 0.5f);
        AllocationProbe probe;
        // Block sizes up to the prepared maximum, uneven ones included.
        for (int n : {512, 17, 300, 512, 1})
        {
            oversampler->Upsample(state, block.data(), n);
            oversampler->Downsample(state, block.data(), n, false);
            oversampler->PrepareNoInput(state, n);
            oversampler->Downsample(state, block.data(), n, true);
        }
        EXPECT_EQ(0, probe.Count()) << "x" << mode.factor;
    }
}

TEST(YAllocationFreeTest, SmootherRepeatsBothRoutesWithoutAllocating)
{
    Y_REQUIRE_COUNTING_ALLOCATOR();
    YPeriodicSmoother direct, transformed;
    direct.SetWidth(8);
    transformed.SetWidth(100);
    std::vector<float> table(8192, 0.5f);
    direct.Process(table.data(), table.data(), 8192, true);
    transformed.Process(table.data(), table.data(), 8192, true);
    AllocationProbe probe;
    for (int i = 0; i < 3; ++i)
    {
        direct.Process(table.data(), table.data(), 8192, true);
        transformed.Process(table.data(), table.data(), 8192, true);
    }
    EXPECT_EQ(0, probe.Count());
}
