// Speed of the pipelined cascade of clamped sections (the multi-section filter types' runs), steady and with
// its coefficients moving every 8 samples, beside the section-by-section sample loop, over host blocks from
// 16 samples on: at short blocks the call's own cost (the lanes made and put back, the pipeline's filling
// and draining) weighs as much as its samples.
#include "core/module/YProcessorFeatures.h"
#include "dsp/filters/YFilter.h"
#include "dsp/filters/detail/YClampedCascadeAVX2.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace YAudioFilters;

namespace
{
constexpr int kCascadeSections = 10;

// A cascade of ten low-pass sections spread over the spectrum, two channels of noise at -6 dBFS and the
// histories in the runs' layout.
struct YCascadeBlock
{
    explicit YCascadeBlock(int n)
        : a(YTestNoise(n, 1))
        , b(YTestNoise(n, 2))
    {
        for (int k = 0; k < kCascadeSections; ++k)
        {
            Filter<double> f;
            f.Set(LowPass, 0.0, 300.0 + 200.0 * k, 48000.0, 0.9);
            sections[k] = {f.b0, f.b1, f.b2, f.negA1, f.negA2};
        }
        for (float& v : a)
            v *= 0.5f;
        for (float& v : b)
            v *= 0.5f;
    }
    std::vector<float> a, b;
    BiquadCoefficients sections[kCascadeSections];
    double z1[2 * Detail::kMaxCascadeSections] = {};
    double z2[2 * Detail::kMaxCascadeSections] = {};
};

// The moving run's updates: every 8 samples the same designs again, so that only the run's own work counts.
int YSameDesign(void* owner, int at, BiquadCoefficients* sections)
{
    const auto* block = static_cast<const YCascadeBlock*>(owner);
    for (int k = 0; k < kCascadeSections; ++k)
        sections[k] = block->sections[k];
    return at + 8;
}

bool YHasAVX2(benchmark::State& state)
{
    if (YProcessorFeatures::Get().HasAVX2)
        return true;
    state.SkipWithError("no AVX2");
    return false;
}
} // namespace

// The baseline: each channel through the ten sections one after the other, sample by sample.
static void BM_CascadeSampleLoop(benchmark::State& state)
{
    const int n = int(state.range(0));
    YCascadeBlock block(n);
    float* data[2] = {block.a.data(), block.b.data()};
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                double x = data[c][i];
                for (int k = 0; k < kCascadeSections; ++k)
                {
                    const BiquadCoefficients& s = block.sections[k];
                    double& z1 = block.z1[c * Detail::kMaxCascadeSections + k];
                    double& z2 = block.z2[c * Detail::kMaxCascadeSections + k];
                    double y = s.b0 * x + z1 + CoefficientOffset;
                    y = y > 10.0 ? 10.0 : (y < -10.0 ? -10.0 : y);
                    z1 = s.negA1 * y + (s.b1 * x + z2);
                    z2 = s.negA2 * y + s.b2 * x;
                    x = y;
                }
                data[c][i] = float(x);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CascadeSampleLoop)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

static void BM_ClampedCascade(benchmark::State& state)
{
    const int n = int(state.range(0));
    YCascadeBlock block(n);
    if (!YHasAVX2(state))
        return;
    for (auto _ : state)
    {
        Detail::RunClampedCascadeAVX2(block.sections, kCascadeSections, 2, block.z1, block.z2, block.a.data(),
                                      block.b.data(), block.a.data(), block.b.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClampedCascade)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);

static void BM_MovingClampedCascade(benchmark::State& state)
{
    const int n = int(state.range(0));
    YCascadeBlock block(n);
    if (!YHasAVX2(state))
        return;
    const Detail::CascadeUpdates updates = {&YSameDesign, &block, 0, 8};
    for (auto _ : state)
    {
        Detail::RunMovingClampedCascadeAVX2(block.sections, kCascadeSections, updates, block.z1, block.z2,
                                            block.a.data(), block.b.data(), block.a.data(), block.b.data(),
                                            n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MovingClampedCascade)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Arg(1024);
