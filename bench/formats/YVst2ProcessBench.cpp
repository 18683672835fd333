// Cost of the VST 2 entry: the library's instance driven through its effect record as a host drives it,
// beside the plug-in object's ProcessBlock called directly, at the defaults, stereo, over host blocks of
// 16, 32, 64 and 256 samples. The difference per call is the entry's own share. A fit over block sizes splits
// the entry's cost per call into a fixed part and a part per sample.
#include "bench/formats/YBenchFolders.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YLibraryEntries.h"
#include "platform/vst2/Vst2Types.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

// A host that plays at 120 beats per minute in 4/4: the time record moves on by each block it is asked
// for, as a sequencer's does.
struct YBenchHost
{
    static intptr_t Callback(Vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        switch (Vst2::HostOpcode(opcode))
        {
        case Vst2::HostOpcode::audioMasterVersion:
            return 2400;
        case Vst2::HostOpcode::audioMasterGetTime:
            return reinterpret_cast<intptr_t>(&time);
        default:
            return 0;
        }
    }
    // Moves the record on by a block of `samples`.
    static void Advance(int32_t samples)
    {
        time.samplePos += samples;
        time.ppqPos = time.samplePos * (time.tempo / 60.0) / kRate;
        time.barStartPos = time.ppqPos - std::fmod(time.ppqPos, 4.0);
    }
    static Vst2::VstTimeInfo Start()
    {
        Vst2::VstTimeInfo info{};
        info.sampleRate = kRate;
        info.tempo = 120.0;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags = Vst2::kVstTransportPlaying | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid |
                     Vst2::kVstBarsValid | Vst2::kVstTimeSigValid;
        return info;
    }
    static inline Vst2::VstTimeInfo time = Start();
};

// The host's buffers: two channels of the tests' noise at half its peak on the main inputs, silence on the
// side chain's, two outputs, and the host's pointer arrays (as many as the record's counts).
struct YStereoBlock
{
    YStereoBlock(int32_t count, int32_t inputCount)
        : in(size_t(inputCount), std::vector<float>(size_t(count)))
        , out(2, std::vector<float>(size_t(count)))
    {
        for (int32_t c = 0; c < inputCount; ++c)
        {
            if (c < 2)
                in[size_t(c)] = YTestNoise(count, unsigned(c + 1));
            for (float& v : in[size_t(c)])
                v *= 0.5f;
            inputs.push_back(in[size_t(c)].data());
        }
        for (int c = 0; c < 2; ++c)
            outputs.push_back(out[size_t(c)].data());
    }
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inputs;
    std::vector<float*> outputs;
};

// An instance of the library's VST 2 entry as a host plays it: opened, given the rate and `block`,
// resumed; suspended and closed at the end. No instance (null) when `make` is false or the entry fails.
struct YResumedVst2Instance
{
    YResumedVst2Instance(bool make, int32_t block)
        : effect(make ? VSTPluginCreate(&YBenchHost::Callback) : nullptr)
    {
        if (effect == nullptr)
            return;
        Dispatch(Vst2::EffectOpcode::effOpen, 0, 0.0f);
        Dispatch(Vst2::EffectOpcode::effSetSampleRate, 0, float(kRate));
        Dispatch(Vst2::EffectOpcode::effSetBlockSize, block, 0.0f);
        Dispatch(Vst2::EffectOpcode::effMainsChanged, 1, 0.0f);
    }
    ~YResumedVst2Instance()
    {
        if (effect == nullptr)
            return;
        Dispatch(Vst2::EffectOpcode::effMainsChanged, 0, 0.0f);
        Dispatch(Vst2::EffectOpcode::effClose, 0, 0.0f);
    }
    YResumedVst2Instance(const YResumedVst2Instance&) = delete;
    YResumedVst2Instance& operator=(const YResumedVst2Instance&) = delete;
    intptr_t Dispatch(Vst2::EffectOpcode opcode, intptr_t value, float opt)
    {
        return effect->dispatcher(effect, int32_t(opcode), 0, value, nullptr, opt);
    }
    Vst2::AEffect* effect;
};

} // namespace

// The instance behind the library's VST 2 entry: opened, given rate and block size, resumed, then
// processReplacing through its record block after block.
static void BM_Vst2ProcessReplacing(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YBenchFolders folders;
    YResumedVst2Instance instance(folders.made, block);
    Vst2::AEffect* effect = instance.effect;
    if (effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    YStereoBlock io(block, effect->numInputs);
    for (auto _ : state)
    {
        effect->processReplacing(effect, io.inputs.data(), io.outputs.data(), block);
        YBenchHost::Advance(block);
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Vst2ProcessReplacing)->Arg(16)->Arg(32)->Arg(64)->Arg(256);

// The same with the host's input pointers moving through two seconds of audio block after block, as a host
// that reads a file or a ring of buffers hands them over: every block brings pointers the last block did
// not, so the entry and the frame make their tables anew at each call.
static void BM_Vst2ProcessReplacingMovingInputs(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YBenchFolders folders;
    YResumedVst2Instance instance(folders.made, block);
    Vst2::AEffect* effect = instance.effect;
    if (effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    const int32_t length = int32_t(2.0 * kRate) / block * block;
    YStereoBlock io(length, effect->numInputs);
    std::vector<float*> inputs = io.inputs;
    int32_t position = 0;
    for (auto _ : state)
    {
        for (size_t c = 0; c < inputs.size(); ++c)
            inputs[c] = io.inputs[c] + position;
        effect->processReplacing(effect, inputs.data(), io.outputs.data(), block);
        YBenchHost::Advance(block);
        position = position + block < length ? position + block : 0;
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Vst2ProcessReplacingMovingInputs)->Arg(16)->Arg(32)->Arg(64)->Arg(256);

// The same as the plain rows with the host moving one interpolated parameter ("Phase difference" of the
// LFO) a little before every block, as automation does: the cost of a block in which one value moves.
static void BM_Vst2ProcessReplacingOneValueMoving(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YBenchFolders folders;
    YResumedVst2Instance instance(folders.made, block);
    Vst2::AEffect* effect = instance.effect;
    if (effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    YStereoBlock io(block, effect->numInputs);
    int32_t step = 0;
    for (auto _ : state)
    {
        effect->setParameter(effect, 48, 0.5f + 0.001f * float(step));
        step = (step + 1) % 8;
        effect->processReplacing(effect, io.inputs.data(), io.outputs.data(), block);
        YBenchHost::Advance(block);
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Vst2ProcessReplacingOneValueMoving)->Arg(64)->Arg(256);

// The cost of a call split in two, as a host sees it: one instance resumed for blocks of up to 1024
// samples is driven through the entry with moving input pointers at block sizes of 16 to 1024, each size
// for the same number of samples in a row (timed as a batch, so that the clock's own cost does not count),
// the sizes in turn in every iteration. A least-squares line through (block size, time per call) gives the
// counters: `fixed_ns`, the cost of a call apart from its samples, and `frame_ns`, the cost of a sample.
static void BM_Vst2FixedCostFit(benchmark::State& state)
{
    constexpr int32_t kSizes[] = {16, 32, 64, 128, 256, 512, 1024};
    constexpr int32_t kLargest = 1024;
    constexpr int32_t kSamplesPerSize = 16384;
    YBenchFolders folders;
    YResumedVst2Instance instance(folders.made, kLargest);
    Vst2::AEffect* effect = instance.effect;
    if (effect == nullptr)
    {
        state.SkipWithError("no instance");
        return;
    }
    const int32_t length = kSamplesPerSize + kLargest;
    YStereoBlock io(length, effect->numInputs);
    std::vector<float*> inputs = io.inputs;
    double seconds[std::size(kSizes)] = {};
    for (auto _ : state)
    {
        for (size_t k = 0; k < std::size(kSizes); ++k)
        {
            const int32_t block = kSizes[k];
            const auto start = std::chrono::steady_clock::now();
            for (int32_t position = 0; position < kSamplesPerSize; position += block)
            {
                for (size_t c = 0; c < inputs.size(); ++c)
                    inputs[c] = io.inputs[c] + position;
                effect->processReplacing(effect, inputs.data(), io.outputs.data(), block);
                YBenchHost::Advance(block);
            }
            seconds[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(io.outputs[0]);
            benchmark::ClobberMemory();
        }
    }
    // Time per call against the block size.
    const double iterations = double(state.iterations());
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (size_t k = 0; k < std::size(kSizes); ++k)
    {
        const double x = kSizes[k];
        const double y = 1e9 * seconds[k] / (iterations * (kSamplesPerSize / kSizes[k]));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = double(std::size(kSizes));
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    state.counters["fixed_ns"] = (sy - slope * sx) / n;
    state.counters["frame_ns"] = slope;
    state.SetItemsProcessed(state.iterations() * int64_t(std::size(kSizes)) * kSamplesPerSize);
}
BENCHMARK(BM_Vst2FixedCostFit)->Unit(benchmark::kMillisecond);

// The same plug-in object, made as the entry makes it, with the pointer tables and transport the entry
// would hand over set once: its ProcessBlock alone.
static void BM_Vst2DirectProcessBlock(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YBenchFolders folders;
    std::unique_ptr<YEffectPluginFacade> facade = folders.made ? CreateAdapterPlugin() : nullptr;
    if (facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    facade->SetSampleRate(kRate);
    facade->SetMaximumBlockSize(block);
    facade->Resume();
    const int32_t inputCount = facade->GetInputChannelNames().GetCount();
    YStereoBlock io(block, inputCount);
    // The tables the entry makes of the host's arrays: eight slots a bus of two, the second channel
    // repeated in the rest.
    const float* inputs[16] = {};
    float* outputs[16] = {};
    for (int32_t slot = 0; slot < 16; ++slot)
    {
        const int32_t bus = slot / 8;
        const int32_t channel = slot % 8 < 2 ? slot % 8 : 1;
        if (2 * bus + channel < inputCount)
            inputs[slot] = io.inputs[size_t(2 * bus + channel)];
        if (bus == 0)
            outputs[slot] = io.outputs[size_t(channel)];
    }
    YHostTransport transport;
    transport.hostInfoValid = true;
    transport.playing = true;
    for (auto _ : state)
    {
        facade->SetTransport(transport);
        facade->ProcessBlock(inputs, outputs, block, true);
        transport.position += block * 2.0 / kRate;
        benchmark::DoNotOptimize(outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Vst2DirectProcessBlock)->Arg(16)->Arg(64)->Arg(256);
