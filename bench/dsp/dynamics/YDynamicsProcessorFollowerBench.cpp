// Speed of the level follower at the effect's settings beside the direct form of its logarithmic release.
#include "dsp/dynamics/YDynamicsProcessorFollower.h"

#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
using F = YDynamicsProcessorFollower;
using P = F::YAttackReleaseProcessor;

constexpr int Block = 256;

// The logarithmic release as a step function of its own: Process then takes the general step loop, one
// library logarithm and exponential per release.
void DirectLogarithmicRelease(F::ChannelState& s, double x, double c)
{
    P::SmoothLogarithmic(s, x, c);
}

// The follower the effect prepares at its defaults (attack and release 10 ms, a true RMS window of 1 ms or,
// with rms false, none) over the mean power of two channels of noise at -6 dBFS, in blocks of 256; direct
// takes the general step loop.
void Run(benchmark::State& state, bool direct)
{
    const bool rms = state.range(0) != 0;
    const std::vector<float> left = YTestNoise(1 << 16, 1), right = YTestNoise(1 << 16, 2);
    std::vector<float> power(left.size());
    for (size_t i = 0; i < power.size(); ++i)
        power[i] = (0.25f * left[i] * left[i] + 0.25f * right[i] * right[i]) * 0.5f;
    F settings;
    settings.SampleRate = 48000.0;
    settings.Attack = 0.01;
    settings.Release = 0.01;
    settings.RMSLength = rms ? 0.001 : 0.0;
    P processor;
    F::ChannelState channel;
    F::Prepare(processor, settings);
    F::ResetState(channel);
    F::PrepareState(processor, channel);
    if (direct)
        processor.ReleaseStep = DirectLogarithmicRelease;
    float work[Block];
    size_t at = 0;
    for (auto _ : state)
    {
        std::memcpy(work, power.data() + at, sizeof(work));
        F::Process(processor, channel, work, Block);
        benchmark::DoNotOptimize(work);
        benchmark::ClobberMemory();
        at = (at + Block) % power.size();
    }
    state.SetItemsProcessed(state.iterations() * Block);
}

void BaselineDirectRelease(benchmark::State& state)
{
    Run(state, true);
}

void FollowerProcess(benchmark::State& state)
{
    Run(state, false);
}
} // namespace

BENCHMARK(BaselineDirectRelease)->Arg(1)->Arg(0);
BENCHMARK(FollowerProcess)->Arg(1)->Arg(0);
