// Tests of the FFT-convolution low-pass: design, latency and agreement with direct convolution.
#include "dsp/filters/YFIRLowPass.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Direct convolution delayed by the block length: the naive form of what Process computes.
template <int N>
std::vector<double> DirectConvolution(const YFIRLowPass<N>& filter, const std::vector<float>& in)
{
    std::vector<double> out(in.size(), 0.0);
    for (size_t n = 0; n < in.size(); ++n)
    {
        // Signed on purpose: for the first N - 1 outputs t is negative, so the inner loop never
        // runs and the output stays zero. With N = 513, in[0] first counts at n = 512, through
        // Taps[0].
        const long t = long(n) - (N - 1);
        double sum = 0;
        for (int k = 0; k < N && t - k >= 0; ++k)
        {
            sum += double(filter.Taps[k]) * in[size_t(t - k)];
        }
        out[n] = sum;
    }
    return out;
}
} // namespace

TEST(YFIRLowPassTest, DesignFixesLengthsAndTheCentreTap)
{
    struct Case
    {
        int requested;
        double transition;
        int length, effective;
    };
    // An even request is expected to grow to the next odd length, 512 to 513 and 100 to 101, so
    // that one tap sits in the middle. With the flag false, a transition of 1000 still leaves the
    // effective length at 513.
    const Case shortCases[] = {{512, -1, 513, 513}, {100, 0, 101, 101}, {513, 1000, 513, 513}};
    for (const auto& c : shortCases)
    {
        auto filter = std::make_unique<YFIRLowPass<513>>();
        filter->Design(c.requested, false, 11025, 44100, c.transition);
        EXPECT_EQ(c.length, filter->Length) << c.requested;
        EXPECT_EQ(c.effective, filter->EffectiveLength) << c.requested;
        // The centre tap is twice the cutoff over the rate: 2 * 11025 / 44100 = 0.5, which a float
        // holds exactly.
        EXPECT_EQ(0.5f, filter->Taps[c.length / 2]);
    }
    // A request of 4000 is held to the template's 2049. With the flag true, the transition of 1000
    // narrows the effective length to 553 while the length stays 2049.
    const Case longCases[] = {{4000, -1, 2049, 2049}, {2049, 1000, 2049, 553}};
    for (const auto& c : longCases)
    {
        auto filter = std::make_unique<YFIRLowPass<2049>>();
        filter->Design(c.requested, true, 0.2 * 44100, 44100, c.transition);
        EXPECT_EQ(c.length, filter->Length);
        EXPECT_EQ(c.effective, filter->EffectiveLength);
        // Zero taps on each side: (2049 - 553) / 2 = 748, so taps 0 to 747 and 1301 to 2048 must
        // be zero and tap 748 must not. For equal lengths this is 0 and the loop checks nothing.
        const int outer = (c.length - c.effective) / 2;
        for (int k = 0; k < outer; ++k)
        {
            ASSERT_EQ(0.0f, filter->Taps[k]) << k;
            ASSERT_EQ(0.0f, filter->Taps[c.length - 1 - k]) << k;
        }
        EXPECT_NE(0.0f, filter->Taps[outer]);
    }
}

TEST(YFIRLowPassTest, ProcessEqualsDirectConvolutionForAnyChunking)
{
    const unsigned seed = 77;
    SCOPED_TRACE(seed);
    auto filter = std::make_unique<YFIRLowPass<513>>();
    filter->Design(513, true, 0.49 * 48000, 96000, -1);
    filter->PrepareKernel();
    const auto in = YTestNoise(3000, seed);
    const auto expected = DirectConvolution(*filter, in);
    // Chunks smaller than, equal to and larger than a block, and in-place calls.
    const int chunkings[][4] = {{3000, 0, 0, 0}, {1, 511, 512, 1976}, {100, 1500, 7, 1393}};
    for (const auto& chunks : chunkings)
    {
        // A new state for each chunking, kept across its calls, since it has to carry the input
        // history from one chunk to the next.
        YFIRLowPass<513>::ChannelState state;
        state.Reset();
        std::vector<float> out = in;
        int at = 0;
        for (int size : chunks)
        {
            // Each row adds up to 3000 samples; the zeros that pad the first row become calls of
            // length 0, which must leave output and state as they are.
            filter->Process(state, out.data() + at, out.data() + at, size);
            at += size;
        }
        for (size_t i = 0; i < in.size(); ++i)
        {
            ASSERT_NEAR(expected[i], out[i], 2e-6) << "at " << i;
        }
    }
}

TEST(YFIRLowPassTest, AnImpulseComesOutAfterTheBlockAndTheCentreOffset)
{
    auto filter = std::make_unique<YFIRLowPass<2049>>();
    filter->Design(2049, true, 0.49 * 44100, 8 * 44100, -1);
    filter->PrepareKernel();
    YFIRLowPass<2049>::ChannelState state;
    state.Reset();
    std::vector<float> signal(8192, 0.0f);
    signal[0] = 1.0f;
    filter->Process(state, signal.data(), signal.data(), 8192);
    int peak = 0;
    for (int i = 1; i < 8192; ++i)
    {
        if (signal[size_t(i)] > signal[size_t(peak)])
        {
            peak = i;
        }
    }
    // 2048 samples of block delay plus the centre tap's index, 2049 / 2 = 1024.
    EXPECT_EQ(2048 + 1024, peak);
    for (int k = 0; k < 2049; ++k)
    {
        ASSERT_NEAR(filter->Taps[k], signal[size_t(2048 + k)], 1e-6) << k;
    }
}

TEST(YFIRLowPassTest, WithoutAPreparedKernelOrAReadyStateTheOutputIsSilentAndNothingThrows)
{
    // The audio thread never plans a transform nor throws: what is not ready answers silence.
    const float in[4] = {1, 2, 3, 4};
    // Each pass leaves out one half: first the state is reset but the kernel is not prepared, then
    // the other way round.
    for (bool prepared : {false, true})
    {
        SCOPED_TRACE(prepared);
        auto filter = std::make_unique<YFIRLowPass<513>>();
        filter->Design(513, true, 1000, 48000, -1);
        if (prepared)
        {
            filter->PrepareKernel();
        }
        YFIRLowPass<513>::ChannelState state;
        if (!prepared)
        {
            state.Reset();
        }
        // Filled with 7 so that the zeros expected below can only come from Process writing them.
        std::vector<float> out(4, 7.0f);
        EXPECT_FALSE(filter->Process(state, in, out.data(), 4));
        EXPECT_EQ(std::vector<float>(4, 0.0f), out);
        if (!prepared)
        {
            EXPECT_EQ(0, filter->KernelFFT.TransformSize) << "no set-up made while processing";
        }
    }
}
