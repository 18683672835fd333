// Speed of the product's stereo finish: one clamped section on two channels (steady or moving), then the
// 20 Hz fourth-order high-pass twice, in one loop and apart, beside a plain stereo biquad of the section.
#include "dsp/filters/YFilterCascade.h"

#include "dsp/filters/YFilter.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace YAudioFilters;

static constexpr double YRate = 48000.0;
static constexpr int YStride = 2;

// Two channels of noise at -6 dBFS, the sections and their states. The runs work in place, so every
// iteration starts from the noise again (Refill): run over and over, the resonant section would
// otherwise build its peak up to the limit.
struct YStereoFinish
{
    explicit YStereoFinish(int count)
        : noise{YTestNoise(count, 1), YTestNoise(count, 2)}
        , a(size_t(count))
        , b(size_t(count))
    {
        for (std::vector<float>& x : noise)
            for (float& v : x)
                v *= 0.5f;
        data[0] = a.data();
        data[1] = b.data();
        // The defaults' LP 12: 800 Hz, the Q of resonance 0.4.
        section.Set(LowPass, 0.0, 800.0, YRate, 99.95 * (0.4 * 0.4) * (0.4 * 0.4) + 0.05);
        highPass.Design(HighPass, 2, 20.0, YRate);
    }
    void Refill()
    {
        std::copy(noise[0].begin(), noise[0].end(), a.begin());
        std::copy(noise[1].begin(), noise[1].end(), b.begin());
    }
    std::vector<float> noise[2];
    std::vector<float> a, b;
    float* data[2] = {};
    Filter<double> section;
    FilterCascade highPass;
    IIRState first[2 * YStride], second[2 * YStride];
    double z1[2] = {}, z2[2] = {};
};

// The section and both passes in one loop, as the product's defaults run them; at 16 and 32 samples the
// cost of a call (the pipeline's filling and draining) weighs as much as that of its samples.
static void BM_ClampedPairThenTwoPasses(benchmark::State& state)
{
    const int n = int(state.range(0));
    YStereoFinish s(n);
    const BiquadCoefficients c = {s.section.b0, s.section.b1, s.section.b2, s.section.negA1, s.section.negA2};
    CascadeLanes lanes;
    for (auto _ : state)
    {
        s.Refill();
        benchmark::DoNotOptimize(lanes.RunTwiceAfterClampedPair(c, s.z1, s.z2, s.highPass, s.first, s.second,
                                                                YStride, s.data, 2, n));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClampedPairThenTwoPasses)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

// The same with the section's coefficients moving, as the follower moves the cutoff: a new design every
// eight samples (800 Hz to 1600 Hz over the block), the section and both passes in one loop.
static void BM_MovingClampedPairThenTwoPasses(benchmark::State& state)
{
    const int n = int(state.range(0));
    YStereoFinish s(n);
    constexpr int shift = 3;
    const int count = ((n - 1) >> shift) + 1;
    std::vector<BiquadCoefficients> sets(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        Filter<double> f;
        f.Set(LowPass, 0.0, 800.0 * (1.0 + double(k) / double(count)), YRate,
              99.95 * (0.4 * 0.4) * (0.4 * 0.4) + 0.05);
        sets[size_t(k)] = {f.b0, f.b1, f.b2, f.negA1, f.negA2};
    }
    CascadeLanes lanes;
    for (auto _ : state)
    {
        s.Refill();
        benchmark::DoNotOptimize(lanes.RunTwiceAfterMovingClampedPair(
            sets.data(), count, 0, shift, s.z1, s.z2, s.highPass, s.first, s.second, YStride, s.data, 2, n));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MovingClampedPairThenTwoPasses)->Arg(64)->Arg(256);

// The two passes alone.
static void BM_TwoPasses(benchmark::State& state)
{
    const int n = int(state.range(0));
    YStereoFinish s(n);
    CascadeLanes lanes;
    for (auto _ : state)
    {
        s.Refill();
        lanes.RunTwice(s.highPass, s.first, s.second, YStride, s.data, 2, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TwoPasses)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

// The clamped section alone: the chain of operations the loop above overlaps the passes with. The rows from
// 16 to 1024 samples part the cost of a call from that of a sample, beside the rows above.
static void BM_ClampedPairAlone(benchmark::State& state)
{
    const int n = int(state.range(0));
    YStereoFinish s(n);
    const BiquadCoefficients c = {s.section.b0, s.section.b1, s.section.b2, s.section.negA1, s.section.negA2};
    for (auto _ : state)
    {
        s.Refill();
        benchmark::DoNotOptimize(
            Detail::RunClampedSectionPair(c, s.z1, s.z2, s.data[0], s.data[1], s.data[0], s.data[1], n));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClampedPairAlone)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

// The baseline: per channel one plain transposed direct form II section, one channel after the other.
static void BM_PlainStereoBiquad(benchmark::State& state)
{
    const int n = int(state.range(0));
    YStereoFinish s(n);
    const Filter<double>& f = s.section;
    for (auto _ : state)
    {
        s.Refill();
        for (int ch = 0; ch < 2; ++ch)
        {
            float* x = s.data[ch];
            double z1 = s.z1[ch], z2 = s.z2[ch];
            for (int i = 0; i < n; ++i)
            {
                const double v = x[i];
                const double w = f.b0 * v + z1;
                z1 = f.b1 * v + f.negA1 * w + z2;
                z2 = f.b2 * v + f.negA2 * w;
                x[i] = float(w);
            }
            s.z1[ch] = z1;
            s.z2[ch] = z2;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainStereoBiquad)->Arg(64)->Arg(256)->Arg(1024);
