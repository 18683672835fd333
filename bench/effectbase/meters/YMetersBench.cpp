// Speed of the meters at 48 kHz stereo in 512-sample blocks: the true-peak source and the plug-in's whole
// set of views, beside the oversampler's x4 high-quality upsampling of the same channels (the baseline).
#include "effectbase/meters/YMeters.h"

#include "core/sync/YLock.h"
#include "dsp/YOversampler.h"
#include "effectbase/meters/YMeterSourcePeak.h"
#include "effectbase/meters/YMeterViewSet.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// Meters for two channels at 48 kHz with blocks of 512 samples, guarded by their own lock.
struct StereoMeters
{
    YLock lock;
    YMeters meters;
    StereoMeters()
    {
        meters.SetHistoryLock(&lock);
        meters.SetChannels(2, kRate, kBlock);
    }
};

// Two channels of a tone with noise, long enough for blocks to start at many offsets.
struct Signal
{
    std::vector<float> left, right;
    Signal()
        : left(kBlock * 64)
        , right(kBlock * 64)
    {
        std::mt19937 random(12345u);
        std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = float(0.6 * std::sin(2.0 * M_PI * 220.0 * double(i) / kRate)) + noise(random);
            right[i] = float(0.5 * std::sin(2.0 * M_PI * 330.0 * double(i) / kRate)) + noise(random);
        }
    }
    // The channel table of block `index` (wrapping around).
    void Block(int index, const float* (&table)[2]) const
    {
        const size_t offset = size_t(index % 64) * kBlock;
        table[0] = left.data() + offset;
        table[1] = right.data() + offset;
    }
};

void BaselineUpsampleX4(benchmark::State& state)
{
    const Signal signal;
    YOversampler oversampler;
    oversampler.Configure(4, true, kRate);
    YOversampler::ChannelState channels[2];
    for (auto& channel : channels)
        oversampler.PrepareChannel(channel, kBlock);
    int block = 0;
    for (auto _ : state)
    {
        const float* table[2];
        signal.Block(block++, table);
        for (int c = 0; c < 2; ++c)
            oversampler.Upsample(channels[c], table[c], kBlock);
        benchmark::DoNotOptimize(channels[0].UpsampledInput.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void TruePeakSource(benchmark::State& state)
{
    const Signal signal;
    StereoMeters rig;
    YMeters& meters = rig.meters;
    auto source = std::make_unique<YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>>();
    auto* truePeak = source.get();
    meters.AddSource(std::move(source));
    meters.PrepareAll();
    int block = 0;
    for (auto _ : state)
    {
        const float* table[2];
        signal.Block(block++, table);
        truePeak->Process(table, kBlock, 2);
    }
    benchmark::DoNotOptimize(truePeak->GetValue());
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void EveryView(benchmark::State& state)
{
    const Signal signal;
    StereoMeters rig;
    YMeters& meters = rig.meters;
    meters.SetDetectionAvailable(true);
    YMeterViewSet views;
    views.Create(meters, YMeterViewOptions::Everything(), true);
    // Meters and time graphs both active: the meters view with hidden graphs processed.
    meters.SetProcessHiddenGraphs(true);
    meters.SetGraphWidth(600);
    int block = 0;
    for (auto _ : state)
    {
        const float* table[2];
        signal.Block(block++, table);
        views.ProcessInputs(table, kBlock, 2);
        views.ProcessSideChain(table, kBlock, 2);
        views.ProcessOutputs(meters, table, kBlock, 2);
        views.ProcessGains(table, kBlock, 2);
        views.ProcessLoudness(table, kBlock, 2);
        views.ProcessStereo(table, kBlock, 2);
        views.ProcessLevel(table, kBlock, 2);
    }
    benchmark::DoNotOptimize(views.Loudness.GetSource()->GetValue());
    state.SetItemsProcessed(state.iterations() * kBlock);
}
} // namespace

BENCHMARK(BaselineUpsampleX4);
BENCHMARK(TruePeakSource);
BENCHMARK(EveryView);
