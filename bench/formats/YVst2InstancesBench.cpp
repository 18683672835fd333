// Cost of instances through the VST 2 entry: making one as a host does (entry, open, rate, block size,
// resume) and closing it, and N instances processing 256-sample blocks in turn, block by block, as a host
// plays the tracks of a project (the time per instance beside one instance's shows what the instances'
// memory costs the caches).
#include "bench/formats/YBenchFolders.h"
#include "formats/YLibraryEntries.h"
#include "platform/vst2/Vst2Types.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace
{
intptr_t InstanceHost(Vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return Vst2::HostOpcode(opcode) == Vst2::HostOpcode::audioMasterVersion ? 2400 : 0;
}

constexpr int32_t kBlock = 256;

intptr_t Dispatch(Vst2::AEffect* effect, Vst2::EffectOpcode opcode, intptr_t value, float opt)
{
    return effect->dispatcher(effect, int32_t(opcode), 0, value, nullptr, opt);
}

Vst2::AEffect* MakeInstance()
{
    Vst2::AEffect* effect = VSTPluginCreate(&InstanceHost);
    if (effect == nullptr)
        return nullptr;
    Dispatch(effect, Vst2::EffectOpcode::effOpen, 0, 0.0f);
    Dispatch(effect, Vst2::EffectOpcode::effSetSampleRate, 0, 48000.0f);
    Dispatch(effect, Vst2::EffectOpcode::effSetBlockSize, kBlock, 0.0f);
    Dispatch(effect, Vst2::EffectOpcode::effMainsChanged, 1, 0.0f);
    return effect;
}

void CloseInstance(Vst2::AEffect* effect)
{
    Dispatch(effect, Vst2::EffectOpcode::effMainsChanged, 0, 0.0f);
    Dispatch(effect, Vst2::EffectOpcode::effClose, 0, 0.0f);
}

// One instance more beside a first that lives throughout (the module and the shared tables are made).
void Vst2MakeAndCloseInstance(benchmark::State& state)
{
    YBenchFolders folders;
    Vst2::AEffect* first = folders.made ? MakeInstance() : nullptr;
    if (first == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    for (auto _ : state)
    {
        Vst2::AEffect* effect = MakeInstance();
        benchmark::DoNotOptimize(effect);
        state.PauseTiming();
        CloseInstance(effect);
        state.ResumeTiming();
    }
    CloseInstance(first);
}
BENCHMARK(Vst2MakeAndCloseInstance)->Unit(benchmark::kMillisecond);

// state.range(0) instances at their defaults, each with its own noise, a block each in turn.
void Vst2InstancesInTurn(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    YBenchFolders folders;
    std::vector<Vst2::AEffect*> effects;
    for (int32_t i = 0; folders.made && i < count; ++i)
        if (Vst2::AEffect* effect = MakeInstance())
            effects.push_back(effect);
    if (int32_t(effects.size()) != count)
    {
        state.SkipWithError("no instances");
        return;
    }
    constexpr int32_t kBlocks = 48000 / kBlock;
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    for (int32_t c = 0; c < 2 * count; ++c)
    {
        inputs.push_back(YTestNoise(kBlock * kBlocks, unsigned(c + 1)));
        outputs.emplace_back(size_t(kBlock));
    }
    int32_t position = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            float* in[4] = {inputs[size_t(2 * i)].data() + position * kBlock,
                            inputs[size_t(2 * i + 1)].data() + position * kBlock,
                            inputs[size_t(2 * i)].data(), inputs[size_t(2 * i + 1)].data()};
            float* out[2] = {outputs[size_t(2 * i)].data(), outputs[size_t(2 * i + 1)].data()};
            effects[size_t(i)]->processReplacing(effects[size_t(i)], in, out, kBlock);
        }
        position = (position + 1) % kBlocks;
        benchmark::ClobberMemory();
    }
    for (Vst2::AEffect* effect : effects)
        CloseInstance(effect);
    // Samples of one instance a second: the figure to compare between the counts.
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["instance blocks/s"] =
        benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(Vst2InstancesInTurn)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
} // namespace
