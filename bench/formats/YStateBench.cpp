// Cost of the plug-in's state as hosts ask for it: VST 2 effGetChunk and effSetChunk at the defaults and
// with every parameter at a random value, VST 3 getState and setState, and a host's round trip of every
// VST 3 parameter one at a time (each changed, saved from one instance and loaded into another); and the
// parts of a chunk one by one (the document made, compared with the one kept of the last save, written,
// deflated, inflated, read and loaded, and the walk over the host values), so that a change to one part is
// seen beside the others.
#include "bench/formats/YBenchFolders.h"
#include "bench/formats/YInProcessModule.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YLibraryEntries.h"
#include "platform/vst2/Vst2Types.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/host/YHostVst3.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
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

// The plug-in object as the entry makes it, resumed at 48 kHz for blocks of 256, with its state document
// at the defaults, its text and that text deflated as a chunk holds it.
struct YStateParts
{
    YStateParts()
    {
        if (!folders.made)
            return;
        facade = CreateAdapterPlugin();
        if (facade == nullptr)
            return;
        facade->SetSampleRate(48000.0);
        facade->SetMaximumBlockSize(256);
        facade->Resume();
        facade->SaveState(document);
        document.SaveToStream(text, true);
        YZLibStream deflater;
        deflater.Initialize(&deflated, YZLibStream::ModeDeflate, 100);
        deflater.Write(text.GetData(), int32_t(text.GetSize()));
        deflater.Finish();
        deflater.Close();
    }
    YBenchFolders folders;
    std::unique_ptr<YEffectPluginFacade> facade;
    YXmlItem document{"settings"};
    YMemoryStream text;
    YMemoryStream deflated;
};

// The plug-in's settings stored into a new document (the walk over everything the state holds).
void StateDocumentMade(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    for (auto _ : state)
    {
        YXmlItem settings("settings");
        parts.facade->SaveState(settings);
        benchmark::DoNotOptimize(settings.GetAttributeCount());
    }
    state.counters["bytes"] = double(parts.text.GetSize());
}
BENCHMARK(StateDocumentMade)->Unit(benchmark::kMicrosecond);

// That document compared with an equal one, as a save compares its document with the last save's.
void StateDocumentCompared(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    YXmlItem kept("settings");
    parts.facade->SaveState(kept);
    for (auto _ : state)
        benchmark::DoNotOptimize(parts.document.HasSameContent(kept));
    state.counters["same"] = parts.document.HasSameContent(kept) ? 1.0 : 0.0;
}
BENCHMARK(StateDocumentCompared)->Unit(benchmark::kMicrosecond);

// That document written as compact UTF-8 text.
void StateDocumentWritten(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    YMemoryStream text;
    for (auto _ : state)
    {
        text.SetSize(0);
        parts.document.SaveToStream(text, true);
        benchmark::DoNotOptimize(text.GetData());
    }
    state.counters["bytes"] = double(text.GetSize());
}
BENCHMARK(StateDocumentWritten)->Unit(benchmark::kMicrosecond);

// The text deflated at level 9, as a save of a changed state does (one that did not change keeps its bytes).
void StateTextDeflated(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    for (auto _ : state)
    {
        YMemoryStream deflated;
        YZLibStream deflater;
        deflater.Initialize(&deflated, YZLibStream::ModeDeflate, 100);
        deflater.Write(parts.text.GetData(), int32_t(parts.text.GetSize()));
        deflater.Finish();
        deflater.Close();
        benchmark::DoNotOptimize(deflated.GetSize());
    }
    state.counters["bytes"] = double(parts.deflated.GetSize());
}
BENCHMARK(StateTextDeflated)->Unit(benchmark::kMicrosecond);

// The chunk's bytes inflated and read into a document (a load of bytes other than the last saved ones).
void StateChunkRead(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    for (auto _ : state)
    {
        YMemoryStream bytes;
        bytes.Attach(parts.deflated.GetData(), int32_t(parts.deflated.GetSize()));
        YXmlItem settings;
        settings.LoadFromStream(bytes, YXmlItem::DataFileLimits());
        benchmark::DoNotOptimize(settings.GetAttributeCount());
    }
    state.counters["bytes"] = double(parts.deflated.GetSize());
}
BENCHMARK(StateChunkRead)->Unit(benchmark::kMicrosecond);

// A read document loaded into the plug-in (the walk in the loading direction, with what a load does
// around it).
void StateDocumentLoaded(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    for (auto _ : state)
    {
        YXmlItem settings = parts.document;
        benchmark::DoNotOptimize(parts.facade->LoadState(settings));
    }
}
BENCHMARK(StateDocumentLoaded)->Unit(benchmark::kMicrosecond);

// One walk over the kept host values beside their initial values, as a save's check of them makes it
// (every value read through its watched storage), at the defaults.
void StateHostValuesWalked(benchmark::State& state)
{
    YStateParts parts;
    if (parts.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    YAudioEffectPluginToAudioPluginAdapter& plugin = parts.facade->GetPlugin();
    const int32_t count = std::min(plugin.GetHostParameterCount(), int32_t(plugin.InitialHostValues.size()));
    int32_t differing = 0;
    for (auto _ : state)
    {
        differing = 0;
        plugin.ForEachParameterKeptDifferent(plugin.InitialHostValues.data(), count,
                                             [&](int32_t, double) { ++differing; });
        benchmark::DoNotOptimize(differing);
    }
    state.counters["parameters"] = double(count);
    state.counters["differing"] = double(differing);
}
BENCHMARK(StateHostValuesWalked)->Unit(benchmark::kMicrosecond);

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
