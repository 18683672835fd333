// Speed of a modulator's detecting sources at 48 kHz stereo in 32-sample sub-blocks: the "Envelope" mode
// beside the level follower alone on the same input's power, and the "Pitch" mode beside the pitch
// detector alone on the same channel.
#include "effectbase/modulation/YLFO.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
using YLFO = YAudioEffectPluginToAudioPluginAdapter::YLFO;

constexpr double kRate = 48000.0;
constexpr int kSubBlock = 32;

// A stereo stream of `length` samples: a tone with noise.
struct Stream
{
    std::vector<float> left, right;
    explicit Stream(int64_t length)
        : left(size_t(length))
        , right(size_t(length))
    {
        std::mt19937 random(4321u);
        std::uniform_real_distribution<float> noise(-0.1f, 0.1f);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = float(0.5 * std::sin(2.0 * M_PI * 440.0 * double(i) / kRate)) + noise(random);
            right[i] = float(0.4 * std::sin(2.0 * M_PI * 660.0 * double(i) / kRate)) + noise(random);
        }
    }
};

YHostTransport NoTransport()
{
    YHostTransport t;
    t.tempo = -1.0;
    t.position = -1.0;
    return t;
}

// A modulator in `mode`, prepared for 48 kHz, driving no target.
std::unique_ptr<YLFO> MakeModulator(YAudioEffectPluginToAudioPluginAdapter::YLFOMode mode)
{
    auto m = std::make_unique<YLFO>();
    m->Mode = mode;
    m->PrepareProcessing(kRate, kSubBlock, nullptr);
    return m;
}

// The stream through a modulator in 32-sample sub-blocks.
void RunModulator(benchmark::State& state, YAudioEffectPluginToAudioPluginAdapter::YLFOMode mode)
{
    const Stream stream(state.range(0));
    auto m = MakeModulator(mode);
    const YHostTransport transport = NoTransport();
    for (auto _ : state)
    {
        for (size_t i = 0; i + kSubBlock <= stream.left.size(); i += kSubBlock)
        {
            float* inputs[8] = {const_cast<float*>(stream.left.data() + i),
                                const_cast<float*>(stream.right.data() + i)};
            benchmark::DoNotOptimize(m->ProcessBlock(transport, inputs, nullptr, kSubBlock, 2));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void EnvelopeMode(benchmark::State& state)
{
    RunModulator(state, YAudioEffectPluginToAudioPluginAdapter::YLFOMode::Envelope);
}

void PitchMode(benchmark::State& state)
{
    RunModulator(state, YAudioEffectPluginToAudioPluginAdapter::YLFOMode::Pitch);
}

// Baseline: the follower the "Envelope" mode prepares, run on the stream's mean power in the same
// sub-blocks (each copied into the work buffer first, as the follower overwrites it).
void BaselineFollower(benchmark::State& state)
{
    const Stream stream(state.range(0));
    std::vector<float> power(stream.left.size());
    for (size_t i = 0; i < power.size(); ++i)
        power[i] = (stream.left[i] * stream.left[i] + stream.right[i] * stream.right[i]) / 2.0f;
    auto m = MakeModulator(YAudioEffectPluginToAudioPluginAdapter::YLFOMode::Envelope);
    float work[kSubBlock];
    for (auto _ : state)
    {
        for (size_t i = 0; i + kSubBlock <= power.size(); i += kSubBlock)
        {
            std::memcpy(work, power.data() + i, sizeof(work));
            YDynamicsProcessorFollower::Process(m->FollowerShapes, m->FollowerState, work, kSubBlock);
            benchmark::DoNotOptimize(m->FollowerState.Level);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Baseline: the pitch detector the "Pitch" mode configures, fed the first channel in the same sub-blocks.
void BaselinePitchDetector(benchmark::State& state)
{
    const Stream stream(state.range(0));
    auto m = MakeModulator(YAudioEffectPluginToAudioPluginAdapter::YLFOMode::Pitch);
    for (auto _ : state)
    {
        for (size_t i = 0; i + kSubBlock <= stream.left.size(); i += kSubBlock)
        {
            m->PitchDetector.Process(stream.left.data() + i, kSubBlock);
            benchmark::DoNotOptimize(m->PitchDetector.Pitch);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BaselineFollower)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(EnvelopeMode)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(BaselinePitchDetector)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(PitchMode)->RangeMultiplier(8)->Range(64, 65536);
