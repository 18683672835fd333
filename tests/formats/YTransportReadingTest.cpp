// Tests of when the library reads the host's transport: a VST 2 host is asked for its time record, a VST 3
// context is read, only in blocks that something reads the transport in, and a reader switched on sees
// the host's position as though every block was read.
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kBlock = 64;
constexpr double kRate = 48000.0;

// The host: a playing transport at 120 beats per minute that moves on by each block, counting the
// plug-in's requests for it. One at a time (the call-back is global).
struct CountingHost
{
    static inline std::atomic<int> requests{0};
    static inline Vst2::VstTimeInfo time{};

    static intptr_t Callback(Vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        switch (Vst2::HostOpcode(opcode))
        {
        case Vst2::HostOpcode::audioMasterVersion:
            return 2400;
        case Vst2::HostOpcode::audioMasterGetTime:
            requests.fetch_add(1);
            return reinterpret_cast<intptr_t>(&time);
        default:
            return 0;
        }
    }
    // Quarter notes the host's position stands ahead of its samples.
    static inline double shift = 0.0;

    static void Start(double ahead)
    {
        requests = 0;
        shift = ahead;
        time = {};
        time.sampleRate = kRate;
        time.tempo = 120.0;
        time.timeSigNumerator = 4;
        time.timeSigDenominator = 4;
        time.flags = Vst2::kVstTransportPlaying | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid |
                     Vst2::kVstTimeSigValid | Vst2::kVstBarsValid;
        time.ppqPos = shift;
    }
    static void Advance()
    {
        time.samplePos += kBlock;
        time.ppqPos = time.samplePos * (time.tempo / 60.0) / kRate + shift;
        time.barStartPos = time.ppqPos - std::fmod(time.ppqPos, 4.0);
    }
};

struct Rendered
{
    std::vector<float> output; // left channel from the block the modulator is on
    std::vector<int> requests; // per block
};

int FindParameter(Vst2::AEffect* effect, const char* name)
{
    for (int32_t k = 0; k < effect->numParams; ++k)
    {
        char text[256] = {};
        effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effGetParamName), k, 0, text, 0.0f);
        if (std::strcmp(text, name) == 0)
            return k;
    }
    return -1;
}

// `blocks` blocks of a sine through the product with its filter's modulation range open; the switch
// `name` turned on before block `onBlock`. With `midiBefore` every block before it brings a note off of
// a note never played, so that each is read; the host's position stands `ahead` quarter notes ahead of
// its samples.
Rendered Render(const char* name, int blocks, int onBlock, bool midiBefore, double ahead = 0.0)
{
    YHost::YVst2Library library;
    std::string error;
    EXPECT_TRUE(library.Load(YQ_LIBRARY_PATH, error)) << error;
    CountingHost::Start(ahead);
    Vst2::AEffect* effect = library.entry(&CountingHost::Callback);
    EXPECT_NE(nullptr, effect);
    Rendered run;
    if (effect == nullptr)
        return run;
    auto dispatch = [&](Vst2::EffectOpcode op, int32_t index, intptr_t value, void* ptr)
    { return effect->dispatcher(effect, int32_t(op), index, value, ptr, 0.0f); };
    dispatch(Vst2::EffectOpcode::effOpen, 0, 0, nullptr);
    effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effSetSampleRate), 0, 0, nullptr, float(kRate));
    dispatch(Vst2::EffectOpcode::effSetBlockSize, 0, kBlock, nullptr);
    const int range = FindParameter(effect, "Filter 1 Frequency range");
    const int on = FindParameter(effect, name);
    EXPECT_GE(range, 0);
    EXPECT_GE(on, 0) << name;
    if (range < 0 || on < 0)
        return run;
    effect->setParameter(effect, range, 0.75f);
    // On while the processing starts and off again before the first block: a modulator is prepared then
    // (one switched on later runs once the main thread prepared it).
    effect->setParameter(effect, on, 1.0f);
    dispatch(Vst2::EffectOpcode::effMainsChanged, 0, 1, nullptr);
    effect->setParameter(effect, on, 0.0f);

    std::vector<float> in(size_t(2 * kBlock)), out(size_t(2 * kBlock));
    std::vector<float> silence(static_cast<size_t>(kBlock)), scratch(static_cast<size_t>(kBlock));
    for (int b = 0; b < blocks; ++b)
    {
        if (b == onBlock)
            effect->setParameter(effect, on, 1.0f);
        if (midiBefore && b < onBlock)
        {
            Vst2::VstMidiEvent note{};
            note.type = int32_t(Vst2::VstEventType::kVstMidiType);
            note.byteSize = int32_t(sizeof(note));
            note.midiData[0] = char(0x80);
            note.midiData[1] = 1;
            struct
            {
                int32_t numEvents;
                intptr_t reserved;
                Vst2::VstEvent* events[2];
            } list{1, 0, {reinterpret_cast<Vst2::VstEvent*>(&note), nullptr}};
            dispatch(Vst2::EffectOpcode::effProcessEvents, 0, 0, &list);
        }
        for (int i = 0; i < kBlock; ++i)
            in[size_t(i)] = in[size_t(kBlock + i)] = float(0.5 * std::sin(0.05 * (b * kBlock + i)));
        // A table of every input and output the effect has, as a host hands it: the side-chain pair reads
        // silence, outputs past the main pair go to scratch.
        std::vector<float*> inputs(size_t(std::max(2, effect->numInputs)), silence.data());
        std::vector<float*> outputs(size_t(std::max(2, effect->numOutputs)), scratch.data());
        inputs[0] = in.data();
        inputs[1] = in.data() + kBlock;
        outputs[0] = out.data();
        outputs[1] = out.data() + kBlock;
        const int before = CountingHost::requests.load();
        effect->processReplacing(effect, inputs.data(), outputs.data(), kBlock);
        run.requests.push_back(CountingHost::requests.load() - before);
        if (b >= onBlock)
        {
            run.output.insert(run.output.end(), out.begin(), out.begin() + kBlock);
        }
        CountingHost::Advance();
    }
    dispatch(Vst2::EffectOpcode::effMainsChanged, 0, 0, nullptr);
    dispatch(Vst2::EffectOpcode::effClose, 0, 0, nullptr);
    return run;
}

// The VST 3 id of the parameter titled `title`, or -1.
int64_t FindVst3Parameter(YHost::YVst3Instance& instance, const char* title)
{
    const int32_t count = instance.controller->getParameterCount();
    for (int32_t k = 0; k < count; ++k)
    {
        Steinberg::Vst::ParameterInfo info{};
        if (instance.controller->getParameterInfo(k, info) != Steinberg::kResultOk)
            continue;
        std::string text;
        for (int c = 0; c < 128 && info.title[c] != 0; ++c)
            text += char(info.title[c]);
        if (text == title)
            return int64_t(info.id);
    }
    return -1;
}

// The left output of `blocks` VST 3 blocks as Render's, the product's synchroniser switched on at sample
// kOnOffset of block `onBlock` by a parameter change the host queues.
std::vector<float> RenderVst3(int blocks, int onBlock, bool midiBefore, double ahead = 0.0)
{
    namespace Vst = Steinberg::Vst;
    constexpr int kOnOffset = 24;
    YHost::YVst3Module module;
    YHost::YVst3Instance instance;
    std::string error;
    EXPECT_TRUE(module.Load(YQ_LIBRARY_PATH, error)) << error;
    EXPECT_TRUE(instance.Create(module, error)) << error;
    EXPECT_TRUE(instance.Start(kRate, kBlock));
    const int64_t range = FindVst3Parameter(instance, "FRange1 - Filter 1 - Frequency range");
    const int64_t sync = FindVst3Parameter(instance, "sync - Synchronization - Synchronization");
    EXPECT_GE(range, 0);
    EXPECT_GE(sync, 0);
    std::vector<float> output;
    if (range < 0 || sync < 0)
        return output;
    Vst::ProcessContext context{};
    context.state = Vst::kPlaying | Vst::kProjectTimeMusicValid | Vst::kTempoValid | Vst::kTimeSigValid;
    context.sampleRate = kRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    std::vector<float> in(size_t(2 * kBlock)), out(size_t(2 * kBlock));
    for (int b = 0; b < blocks; ++b)
    {
        context.projectTimeSamples = int64_t(b) * kBlock;
        context.projectTimeMusic = double(context.projectTimeSamples) * 2.0 / kRate + ahead;
        YHost::YHostParameterChanges changes;
        if (b == 0)
            changes.Add(Vst::ParamID(range), 0, 0.75);
        if (b == onBlock)
            changes.Add(Vst::ParamID(sync), kOnOffset, 1.0);
        YHost::YHostEventList events;
        if (midiBefore && b < onBlock)
        {
            Vst::Event note{};
            note.type = uint16_t(Vst::EventType::kNoteOffEvent);
            note.noteOff.pitch = 1;
            events.events.push_back(note);
        }
        for (int i = 0; i < kBlock; ++i)
            in[size_t(i)] = in[size_t(kBlock + i)] = float(0.5 * std::sin(0.05 * (b * kBlock + i)));
        float* inputs[4] = {in.data(), in.data() + kBlock, nullptr, nullptr};
        float* outputs[2] = {out.data(), out.data() + kBlock};
        instance.Process(inputs, 2, outputs, 2, kBlock, &changes, &events, &context);
        if (b >= onBlock)
            output.insert(output.end(), out.begin(), out.begin() + kBlock);
    }
    instance.Destroy();
    return output;
}
} // namespace

TEST(YTransportReadingTest, SteadyVst2DefaultBlocksAskNothingAndASwitchedOnReaderFollowsTheHost)
{
    constexpr int kBlocks = 60;
    constexpr int kOnBlock = 40;
    // The product's synchroniser, whose phase follows the host's position, and a modulator (without
    // targets at the defaults: it moves no sound).
    struct Case
    {
        const char* name;
        bool followsHost;
    } cases[] = {{"Synchronization", true}, {"LFO 1 Enabled", false}};
    for (const Case& c : cases)
    {
        const Rendered spared = Render(c.name, kBlocks, kOnBlock, false);
        const Rendered everyBlock = Render(c.name, kBlocks, kOnBlock, true);
        ASSERT_EQ(size_t(kBlocks), spared.requests.size()) << c.name;
        ASSERT_EQ(size_t(kBlocks), everyBlock.requests.size()) << c.name;
        // The first block reads (nothing is known yet); the steady ones after it ask nothing.
        EXPECT_EQ(1, spared.requests[0]) << c.name;
        for (int b = 1; b < kOnBlock; ++b)
        {
            EXPECT_EQ(0, spared.requests[size_t(b)]) << c.name << " block " << b;
            EXPECT_EQ(1, everyBlock.requests[size_t(b)]) << c.name << " block " << b;
        }
        // From the block the switch is on, each block asks once.
        for (int b = kOnBlock; b < kBlocks; ++b)
            EXPECT_EQ(1, spared.requests[size_t(b)]) << c.name << " block " << b;
        // The same samples as a run that read every block before.
        ASSERT_EQ(everyBlock.output.size(), spared.output.size()) << c.name;
        EXPECT_EQ(0, std::memcmp(everyBlock.output.data(), spared.output.data(),
                                 spared.output.size() * sizeof(float)))
            << c.name;
        // ... which follow the host where the reader does: a host a little further on gives others.
        const Rendered elsewhere = Render(c.name, kBlocks, kOnBlock, false, 0.375);
        ASSERT_EQ(elsewhere.output.size(), spared.output.size()) << c.name;
        EXPECT_EQ(c.followsHost, std::memcmp(elsewhere.output.data(), spared.output.data(),
                                             spared.output.size() * sizeof(float)) != 0)
            << c.name;
    }
}

TEST(YTransportReadingTest, AVst3ChangeQueuedMidBlockSwitchesTheSynchroniserOnWithTheHostsPosition)
{
    constexpr int kBlocks = 50;
    constexpr int kOnBlock = 30;
    const std::vector<float> spared = RenderVst3(kBlocks, kOnBlock, false);
    const std::vector<float> everyBlock = RenderVst3(kBlocks, kOnBlock, true);
    const std::vector<float> elsewhere = RenderVst3(kBlocks, kOnBlock, false, 0.375);
    ASSERT_EQ(size_t((kBlocks - kOnBlock) * kBlock), spared.size());
    ASSERT_EQ(spared.size(), everyBlock.size());
    ASSERT_EQ(spared.size(), elsewhere.size());
    EXPECT_EQ(0, std::memcmp(everyBlock.data(), spared.data(), spared.size() * sizeof(float)));
    EXPECT_NE(0, std::memcmp(elsewhere.data(), spared.data(), spared.size() * sizeof(float)));
}
