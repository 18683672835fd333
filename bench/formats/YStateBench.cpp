// Cost of the plug-in's state as hosts ask for it: VST 2 effGetChunk and effSetChunk at the defaults and
// with every parameter at a random value, VST 3 getState and setState, and a host's round trip of every
// VST 3 parameter one at a time (each changed, saved from one instance and loaded into another).
#include "bench/formats/YBenchFolders.h"
#include "bench/formats/YInProcessModule.h"
#include "formats/YLibraryEntries.h"
#include "platform/vst2/Vst2Types.h"
#include "tools/host/YHostVst3.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace
{
intptr_t HostCallback(Vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return Vst2::HostOpcode(opcode) == Vst2::HostOpcode::audioMasterVersion ? 2400 : 0;
}

// An opened and resumed VST 2 instance of the library's entry, closed at the end.
struct YVst2Instance
{
    YVst2Instance()
    {
        effect = VSTPluginCreate(&HostCallback);
        if (effect == nullptr)
            return;
        Dispatch(Vst2::EffectOpcode::effOpen, 0, nullptr, 0.0f);
        Dispatch(Vst2::EffectOpcode::effSetSampleRate, 0, nullptr, 48000.0f);
        Dispatch(Vst2::EffectOpcode::effSetBlockSize, 256, nullptr, 0.0f);
        Dispatch(Vst2::EffectOpcode::effMainsChanged, 1, nullptr, 0.0f);
    }
    ~YVst2Instance()
    {
        if (effect == nullptr)
            return;
        Dispatch(Vst2::EffectOpcode::effMainsChanged, 0, nullptr, 0.0f);
        Dispatch(Vst2::EffectOpcode::effClose, 0, nullptr, 0.0f);
    }
    intptr_t Dispatch(Vst2::EffectOpcode opcode, intptr_t value, void* pointer, float opt)
    {
        return effect->dispatcher(effect, int32_t(opcode), 0, value, pointer, opt);
    }
    // Every parameter at a random value of the seed (none for seed 0: the defaults).
    void Randomize(uint32_t seed)
    {
        if (seed == 0)
            return;
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        for (int32_t i = 0; i < effect->numParams; ++i)
            effect->setParameter(effect, i, draw(random));
    }
    std::vector<uint8_t> Chunk()
    {
        void* data = nullptr;
        const intptr_t size = Dispatch(Vst2::EffectOpcode::effGetChunk, 0, &data, 0.0f);
        return size > 0
                   ? std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size)
                   : std::vector<uint8_t>();
    }

    Vst2::AEffect* effect = nullptr;
};

void Vst2GetChunk(benchmark::State& state)
{
    YBenchFolders folders;
    YVst2Instance instance;
    if (!folders.made || instance.effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    instance.Randomize(uint32_t(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state)
    {
        void* data = nullptr;
        bytes = size_t(instance.Dispatch(Vst2::EffectOpcode::effGetChunk, 0, &data, 0.0f));
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(Vst2GetChunk)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

void Vst2SetChunk(benchmark::State& state)
{
    YBenchFolders folders;
    YVst2Instance instance;
    if (!folders.made || instance.effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    instance.Randomize(uint32_t(state.range(0)));
    std::vector<uint8_t> chunk = instance.Chunk();
    for (auto _ : state)
    {
        const intptr_t loaded =
            instance.Dispatch(Vst2::EffectOpcode::effSetChunk, intptr_t(chunk.size()), chunk.data(), 0.0f);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes"] = double(chunk.size());
}
BENCHMARK(Vst2SetChunk)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

// A host that changes the parameters of an instance one at a time (each through a block of 64 samples, as
// its automation does), saves that instance's state after each change and loads it into a second
// instance, over every parameter the controller lists (state.range(0) of them at most).
void Vst3ParameterRoundTrips(benchmark::State& state)
{
    YBenchFolders folders;
    YInProcessModule module;
    YHost::YVst3Instance source;
    YHost::YVst3Instance target;
    std::string error;
    if (!folders.made || !source.Create(module, error) || !target.Create(module, error) ||
        !source.Start(48000.0, 64) || !target.Start(48000.0, 64))
    {
        state.SkipWithError("no instance");
        return;
    }
    const int32_t count = std::min(source.controller->getParameterCount(), int32_t(state.range(0)));
    std::vector<float> silence(64);
    std::vector<float> output(128);
    float* inputs[4] = {silence.data(), silence.data(), silence.data(), silence.data()};
    float* outputs[2] = {output.data(), output.data() + 64};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    YHost::YHostParameterChanges changes;
    int64_t mismatches = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            Steinberg::Vst::ParameterInfo info{};
            source.controller->getParameterInfo(i, info);
            changes.Clear();
            changes.Add(info.id, 0, draw(random));
            source.Process(inputs, 4, outputs, 2, 64, &changes, nullptr, nullptr);
            const std::vector<uint8_t> saved = source.GetState();
            bytes = saved.size();
            if (target.SetState(saved) != Steinberg::kResultOk ||
                target.controller->getParamNormalized(info.id) !=
                    source.controller->getParamNormalized(info.id))
                ++mismatches;
        }
    }
    state.counters["parameters"] = double(count);
    state.counters["mismatches"] = double(mismatches);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(Vst3ParameterRoundTrips)->Arg(100)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
