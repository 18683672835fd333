// Tests of the four-wide designs that run two channels through a section redesigned at every sample: every
// type's bits are those of its designs stepped one by one, and where a frequency leaves the sine's range,
// the run stops at the group of four before it.
#include "dsp/filters/detail/YBiquadDesignAVX2.h"

#include "core/module/YProcessorFeatures.h"
#include "dsp/filters/detail/YClampedPairStep.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// One call over `count` samples of a curve with `odd` (when not negative) at sample `at`, from zero
// histories: its answer, its outputs and its histories.
struct PairRun
{
    PairRun(const std::vector<float>& curve, const std::vector<float>& a, const std::vector<float>& b,
            int32_t count)
        : Out{a, b}
    {
        YAudioFilters::BiquadCoefficients last = {};
        double sine = 0.0, cosine = 1.0, frequency = 0.0;
        Done = YAudioFilters::Detail::DesignAndRunBiquadPairAVX2(
            YAudioFilters::LowPass, 1.0, 1.4, 48000.0, curve.data(), count, Z1, Z2, a.data(), b.data(),
            Out[0].data(), Out[1].data(), last, sine, cosine, frequency);
    }

    int32_t Done = 0;
    double Z1[2] = {};
    double Z2[2] = {};
    std::vector<float> Out[2];
};
} // namespace

TEST(YBiquadDesignAVX2Test, ARunStopsAtTheGroupBeforeTheFirstFrequencyOutsideTheSineRange)
{
    if (!YProcessorFeatures::Get().HasAVX2)
        GTEST_SKIP() << "the processor has no AVX2";
    struct Case
    {
        int32_t Count, At;
        float Odd;
        int32_t Done;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN or a negative frequency in the first or the second group of a round of eight, in a later round,
    // in the groups of four after the rounds, and none (a rest of fewer than four is left).
    const Case cases[] = {{256, 0, nan, 0},     {256, 3, -5.0f, 0},   {256, 4, nan, 4},
                          {256, 7, nan, 4},     {256, 9, -1.0f, 8},   {256, 15, nan, 12},
                          {256, 250, nan, 248}, {44, 42, nan, 40},    {44, 37, -2.0f, 36},
                          {37, -1, 0.0f, 36},   {256, -1, 0.0f, 256}, {300, -1, 0.0f, 300}};
    for (const Case& k : cases)
    {
        std::vector<float> curve(std::size_t(k.Count));
        for (int32_t i = 0; i < k.Count; ++i)
            curve[std::size_t(i)] = float(300.0 * std::pow(2.0, 5.0 * std::sin(0.01 * i) + 2.0));
        if (k.At >= 0)
            curve[std::size_t(k.At)] = k.Odd;
        const std::vector<float> a = YTestNoise(k.Count, 1), b = YTestNoise(k.Count, 2);
        const PairRun run(curve, a, b, k.Count);
        EXPECT_EQ(run.Done, k.Done) << k.Count << " at " << k.At;
        // The samples it did have the bits of a call over those samples alone; the rest stay as they were.
        if (run.Done <= 0)
            continue;
        const PairRun alone(curve, a, b, run.Done);
        EXPECT_EQ(alone.Done, run.Done);
        EXPECT_EQ(0, std::memcmp(run.Z1, alone.Z1, sizeof run.Z1));
        EXPECT_EQ(0, std::memcmp(run.Z2, alone.Z2, sizeof run.Z2));
        EXPECT_EQ(0,
                  std::memcmp(run.Out[0].data(), alone.Out[0].data(), sizeof(float) * std::size_t(k.Count)));
        EXPECT_EQ(0,
                  std::memcmp(run.Out[1].data(), alone.Out[1].data(), sizeof(float) * std::size_t(k.Count)));
        EXPECT_EQ(0, std::memcmp(run.Out[0].data() + run.Done, a.data() + run.Done,
                                 sizeof(float) * std::size_t(k.Count - run.Done)));
    }
}

// Every biquad type's run over more than one stretch of angles has the bits of the four-wide designs of its
// held frequencies, each taken through the clamped step of both channels one sample after another; a
// loud input makes the step's limit work on the way (the types whose b2 is their b0 share its products).
TEST(YBiquadDesignAVX2Test, EveryTypeRunsAsItsDesignsTakenOneStepAtATime)
{
    if (!YProcessorFeatures::Get().HasAVX2)
        GTEST_SKIP() << "the processor has no AVX2";
    using namespace YAudioFilters;
    const FilterType types[] = {Peak, LowShelf, HighShelf, LowPass, HighPass, BandPass, Notch, AllPass};
    const int32_t count = 300;
    const std::size_t n = std::size_t(count);
    const double rate = 48000.0, A = 1.9, twoQ = 0.9;
    std::vector<float> curve(n);
    for (int32_t i = 0; i < count; ++i)
        curve[std::size_t(i)] = float(300.0 * std::pow(2.0, 5.0 * std::sin(0.02 * i) + 2.5));
    std::vector<float> a = YTestNoise(count, 3), b = YTestNoise(count, 4);
    for (int32_t i = 100; i < 110; ++i)
        a[std::size_t(i)] *= 400.0f;
    std::vector<double> hz(n);
    for (int32_t i = 0; i < count; ++i)
        hz[std::size_t(i)] = std::min(rate * 0.4999, double(curve[std::size_t(i)]));
    for (const FilterType type : types)
    {
        SCOPED_TRACE(int(type));
        std::vector<BiquadCoefficients> designs(n);
        double s = 0.0, c = 1.0;
        ASSERT_EQ(Detail::DesignBiquadsAVX2(type, A, twoQ, rate, hz.data(), count, designs.data(), s, c),
                  count);
        Detail::ClampedPairLanes lanes = {_mm_setzero_pd(), _mm_setzero_pd(), 0};
        std::vector<float> expected0(n), expected1(n);
        for (int32_t i = 0; i < count; ++i)
        {
            const BiquadCoefficients& d = designs[std::size_t(i)];
            const auto taps =
                Detail::MakeClampedPairTaps(d.b0, d.b1, d.b2, d.negA1, d.negA2, CoefficientOffset);
            alignas(16) float y[4];
            _mm_store_ps(y, Detail::ClampedPairStep(
                                taps, lanes, _mm_setr_ps(a[std::size_t(i)], b[std::size_t(i)], 0.0f, 0.0f)));
            expected0[std::size_t(i)] = y[0];
            expected1[std::size_t(i)] = y[1];
        }
        std::vector<float> out0(n), out1(n);
        double z1[2] = {}, z2[2] = {};
        BiquadCoefficients last = {};
        double sine = 0.0, cosine = 1.0, frequency = 0.0;
        int nan = 0;
        ASSERT_EQ(Detail::DesignAndRunBiquadPairAVX2(type, A, twoQ, rate, curve.data(), count, z1, z2,
                                                     a.data(), b.data(), out0.data(), out1.data(), last, sine,
                                                     cosine, frequency, nullptr, &nan),
                  count);
        EXPECT_EQ(0, std::memcmp(out0.data(), expected0.data(), sizeof(float) * n));
        EXPECT_EQ(0, std::memcmp(out1.data(), expected1.data(), sizeof(float) * n));
        const double h1[2] = {_mm_cvtsd_f64(lanes.h1), _mm_cvtsd_f64(_mm_unpackhi_pd(lanes.h1, lanes.h1))};
        EXPECT_EQ(0, std::memcmp(z1, h1, sizeof z1));
        EXPECT_EQ(0, std::memcmp(&last, &designs.back(), sizeof last));
        EXPECT_EQ(nan, 0);
    }
}
