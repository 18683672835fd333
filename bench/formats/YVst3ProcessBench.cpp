// Cost of the VST 3 entry: the library's processor driven through the test host's objects as a host drives
// it, at the defaults, stereo with the side chain connected, over host blocks of 16, 32, 64 and 256 samples,
// with a host context that plays on at 120 beats per minute in 4/4.
#include "bench/formats/YBenchFolders.h"
#include "bench/formats/YInProcessModule.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

// A host context at the start of a song playing at 120 beats per minute in 4/4.
Steinberg::Vst::ProcessContext StartContext()
{
    namespace Vst = Steinberg::Vst;
    Vst::ProcessContext context{};
    context.state = Vst::kPlaying | Vst::kProjectTimeMusicValid | Vst::kTempoValid | Vst::kBarPositionValid |
                    Vst::kTimeSigValid;
    context.sampleRate = kRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    return context;
}

// Moves the context on by a block of `samples`, as a sequencer's does.
void Advance(Steinberg::Vst::ProcessContext& context, int32_t samples)
{
    context.projectTimeSamples += samples;
    context.projectTimeMusic = double(context.projectTimeSamples) * (context.tempo / 60.0) / kRate;
    context.barPositionMusic = context.projectTimeMusic - std::fmod(context.projectTimeMusic, 4.0);
}
} // namespace

static void BM_Vst3Process(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YBenchFolders folders;
    YInProcessModule module;
    YHost::YVst3Instance instance;
    std::string error;
    if (!folders.made || !instance.Create(module, error) || !instance.Start(kRate, block))
    {
        state.SkipWithError("no instance");
        return;
    }
    // Two channels of the tests' noise at half its peak on the main inputs, silence on the side chain's.
    std::vector<std::vector<float>> in(4, std::vector<float>(size_t(block)));
    for (int32_t c = 0; c < 2; ++c)
    {
        in[size_t(c)] = YTestNoise(block, unsigned(c + 1));
        for (float& v : in[size_t(c)])
            v *= 0.5f;
    }
    std::vector<std::vector<float>> out(2, std::vector<float>(size_t(block)));
    float* inputs[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    Steinberg::Vst::ProcessContext context = StartContext();
    for (auto _ : state)
    {
        instance.Process(inputs, 4, outputs, 2, block, nullptr, nullptr, &context);
        Advance(context, block);
        benchmark::DoNotOptimize(outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Vst3Process)->Arg(16)->Arg(32)->Arg(64)->Arg(256);
