// Proves that the audio-thread paths of the DSP building blocks allocate nothing after preparation.
#include "dsp/YOversampler.h"
#include "dsp/YPeriodicSmoother.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/vector/YRealFFT.h"
#include "dsp/vector/YVector.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
void* volatile sink; // keeps test allocations observable
} // namespace

TEST(YAllocationFreeTest, TheProbeSeesAllocations)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    // The count starts when the probe is constructed, which is why the other tests create theirs
    // only after setup.
    YAllocationProbe probe;
    // The pointers go through a volatile so that the compiler cannot elide the allocations.
    auto* p = new std::vector<int>(10);
    sink = p;
    delete p;
    void* q = nullptr;
    EXPECT_EQ(0, posix_memalign(&q, 64, 100));
    sink = q;
    free(q);
    // Three requests count: the vector object, its storage for ten ints and the aligned block. The
    // two releases add nothing.
    EXPECT_EQ(3, probe.Count());
}

TEST(YAllocationFreeTest, RealFFTTransformsWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YRealFFT fft;
    fft.Prepare(1024);
    std::vector<float> data(1024, 0.5f);
    // The first Prepare and the data vector come before the probe and stay out of the count. The
    // Prepare inside the loop is counted: asking again for size 1024 must cost no allocation.
    YAllocationProbe probe;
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
    Y_REQUIRE_ALLOCATION_COUNTER();
    YAudioFilters::FilterCascade cascade;
    YAudioFilters::IIRState states[YAudioFilters::FilterCascade::MaxSections];
    std::vector<float> block(512, 0.25f);
    YAllocationProbe probe;
    // No warm-up call precedes the loop, so even the first Design and Process must do without the
    // heap. The frequency climbs with the order from 1000 to 10000, below half of 48000.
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
    Y_REQUIRE_ALLOCATION_COUNTER();
    struct Mode
    {
        int factor;
        bool highQuality;
    };
    const Mode modes[] = {{2, true}, {8, true}, {4, false}};
    for (const auto& mode : modes)
    {
        // Built anew for each mode and ahead of the probe, so Configure and PrepareChannel may
        // allocate without being counted.
        auto oversampler = std::make_unique<YOversampler>();
        oversampler->Configure(mode.factor, mode.highQuality, 44100);
        YOversampler::ChannelState state;
        oversampler->PrepareChannel(state, 512);
        std::vector<float> block(512, 0.5f);
        YAllocationProbe probe;
        // Block sizes up to the prepared maximum, uneven ones included.
        for (int n : {512, 17, 300, 512, 1})
        {
            oversampler->Upsample(state, block.data(), n);
            oversampler->Downsample(state, block.data(), n, false);
            // This pair covers a block without input: PrepareNoInput takes no samples and replaces
            // Upsample before the second Downsample.
            oversampler->PrepareNoInput(state, n);
            oversampler->Downsample(state, block.data(), n, true);
        }
        EXPECT_EQ(0, probe.Count()) << "x" << mode.factor;
    }
}

TEST(YAllocationFreeTest, SmootherRepeatsBothRoutesWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YPeriodicSmoother direct, transformed;
    direct.SetWidth(8);
    transformed.SetWidth(100);
    std::vector<float> table(8192, 0.5f);
    // One uncounted call each lets the smoothers allocate for their widths, 8 and 100; the counted
    // loop then repeats the same width and length.
    direct.Process(table.data(), table.data(), 8192, true);
    transformed.Process(table.data(), table.data(), 8192, true);
    YAllocationProbe probe;
    for (int i = 0; i < 3; ++i)
    {
        direct.Process(table.data(), table.data(), 8192, true);
        transformed.Process(table.data(), table.data(), 8192, true);
    }
    EXPECT_EQ(0, probe.Count());
}

TEST(YAllocationFreeTest, ASmootherReservedAheadRunsItsFirstKernelsWithoutAllocatingAndAsAPlainOne)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YPeriodicSmoother reserved, plain;
    reserved.Reserve(8192, 256, true);
    std::vector<float> table(8192), expected(8192);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = float(i % 97) / 97.0f - 0.5f;
    // 256 is the width given to Reserve and comes first; going from 12.5 to 100 makes the width
    // grow again, so changes in both directions must fit the reserved storage.
    for (const double width : {256.0, 12.5, 100.0, 31.0})
    {
        std::vector<float> out(8192);
        {
            // The vector out is allocated before the probe starts, and the scope ends the probe
            // before plain runs, which is free to allocate.
            YAllocationProbe probe;
            reserved.SetWidth(width);
            reserved.Process(out.data(), table.data(), 8192, true);
            EXPECT_EQ(0, probe.Count()) << width;
        }
        plain.SetWidth(width);
        plain.Process(expected.data(), table.data(), 8192, true);
        // Compared without tolerance: reserving ahead must not alter the result.
        EXPECT_EQ(expected, out) << width;
    }
}
