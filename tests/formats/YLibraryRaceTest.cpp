// A race test through the built library's two entries: blocks on an audio thread beside a host thread
// saving and restoring the state, sweeping parameters and reading their values and texts, while the
// blocks carry program changes and preset steps that the library's message thread carries out. Brief in
// CI; tools/sanitize.sh runs it under ThreadSanitizer (YQ_RACE_MILLISECONDS lengthens it).
#include "formats/YAUAAXLibrary.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t kBlock = 256;

// The library stays loaded for the test binary, as the Audio Unit harness keeps it: ThreadSanitizer runs the
// exit handlers of an instrumented library that was unloaded at process exit, into unmapped code.
void KeepLibraryLoaded()
{
    ASSERT_TRUE(YAUAAXLibrary::Get().Loaded()) << YAUAAXLibrary::Get().Error();
}

int RaceMilliseconds()
{
    const char* asked = std::getenv("YQ_RACE_MILLISECONDS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 300;
}

// Runs `audio` on a thread of its own and `host` on this one until the time is up and the audio thread has
// started a few blocks (a loaded machine may start it late; a minute at most); answers the blocks run.
int Race(const std::function<void(int block)>& audio, const std::function<void(int round)>& host)
{
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audioThread(
        [&]
        {
            while (!stop)
                audio(blocks++);
        });
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(RaceMilliseconds());
    const auto limit = start + std::chrono::minutes(1);
    for (int round = 0;; ++round)
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= limit || (now >= end && blocks >= 4))
            break;
        host(round);
    }
    stop = true;
    audioThread.join();
    return blocks;
}
} // namespace

// First in the file, so that the library's shared parameter names are made while the instances race.
TEST(YLibraryRaceTest, Vst2InstancesMadeOnSeveralThreadsAtOnceNameTheirParametersAlike)
{
    KeepLibraryLoaded();
    YHost::YVst2Library library;
    std::string error;
    ASSERT_TRUE(library.Load(YQ_LIBRARY_PATH, error)) << error;
    constexpr int kThreads = 3;
    std::vector<std::vector<std::string>> names(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                ++ready;
                while (ready < kThreads)
                    std::this_thread::yield();
                YHost::YVst2Instance instance;
                if (!instance.Create(library))
                    return;
                for (int32_t i = 0; i < instance.effect->numParams; ++i)
                    names[size_t(t)].push_back(instance.Text(Vst2::EffectOpcode::effGetParamName, i));
                instance.Close();
            });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_GT(names[0].size(), 1000u);
    EXPECT_EQ("Filter 1 Frequency", names[0][10]);
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(names[0], names[size_t(t)]) << t;
}

TEST(YLibraryRaceTest, Vst2BlocksRunBesideStateParametersProgramChangesAndPresetSteps)
{
    KeepLibraryLoaded();
    YHost::YVst2Library library;
    std::string error;
    ASSERT_TRUE(library.Load(YQ_LIBRARY_PATH, error)) << error;
    YHost::YVst2Instance instance;
    ASSERT_TRUE(instance.Create(library));
    instance.Start(48000.0f, kBlock);
    Vst2::AEffect* effect = instance.effect;
    const int32_t parameters = effect->numParams;
    int32_t next = -1;
    for (int32_t i = 0; i < parameters && next < 0; ++i)
        if (instance.Text(Vst2::EffectOpcode::effGetParamName, i).rfind("Preset trigger - next", 0) == 0)
            next = i;
    YHost::YBlockBuffers buffers(kBlock);
    bool finite = true;
    const int blocks = Race(
        [&](int block)
        {
            std::vector<Vst2::VstMidiEvent> events;
            if (block % 8 == 0)
                events.push_back(YHost::MakeMidiEvent(block % kBlock, 0xC0, uint8_t(block / 8 % 8), 0));
            if (next >= 0 && block % 4 == 0)
                effect->setParameter(effect, next, block % 8 == 0 ? 1.0f : 0.0f);
            instance.Process(buffers.inputs, buffers.outputs, kBlock, events);
            finite = finite && buffers.OutputsFinite();
        },
        [&](int round)
        {
            const std::vector<uint8_t> state = instance.GetChunk();
            for (int32_t k = 0; k < 16; ++k)
            {
                const int32_t index = (round * 16 + k) % parameters;
                effect->setParameter(effect, index, float((round + k) % 11) / 10.0f);
                (void)effect->getParameter(effect, index);
                (void)instance.Text(Vst2::EffectOpcode::effGetParamDisplay, index);
            }
            if (round % 2 == 1)
                instance.SetChunk(state);
        });
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(finite);
    instance.Close();
}

TEST(YLibraryRaceTest, Vst3BlocksRunBesideStateParametersProgramChangesAndPresetSteps)
{
    KeepLibraryLoaded();
    YHost::YVst3Module module;
    std::string error;
    ASSERT_TRUE(module.Load(YQ_LIBRARY_PATH, error)) << error;
    YHost::YVst3Instance instance;
    ASSERT_TRUE(instance.Create(module, error)) << error;
    ASSERT_TRUE(instance.Start(48000.0, kBlock));
    Steinberg::Vst::IEditController* controller = instance.controller;
    const int32_t parameters = controller->getParameterCount();
    int32_t next = -1;
    for (int32_t i = 0; i < parameters && next < 0; ++i)
    {
        Steinberg::Vst::ParameterInfo info{};
        if (controller->getParameterInfo(i, info) != Steinberg::kResultOk)
            continue;
        std::string title;
        for (int k = 0; k < 128 && info.title[k] != 0; ++k)
            title += char(info.title[k]);
        if (title.rfind("Preset trigger - next", 0) == 0)
            next = int32_t(info.id);
    }
    YHost::YBlockBuffers buffers(kBlock);
    bool finite = true;
    const int blocks = Race(
        [&](int block)
        {
            YHost::YHostParameterChanges changes;
            if (next >= 0 && block % 4 == 0)
                changes.Add(Steinberg::Vst::ParamID(next), 0, block % 8 == 0 ? 1.0 : 0.0);
            YHost::YHostEventList events;
            uint8_t program[3] = {0xC0, uint8_t(block / 8 % 8), 0};
            if (block % 8 == 0)
            {
                Steinberg::Vst::Event event{};
                event.type = uint16_t(Steinberg::Vst::EventType::kDataEvent);
                event.sampleOffset = block % kBlock;
                event.data.bytes = program;
                event.data.size = 3;
                events.addEvent(event);
            }
            instance.Process(buffers.inputs, 4, buffers.outputs, 2, kBlock, &changes, &events, nullptr);
            finite = finite && buffers.OutputsFinite();
        },
        [&](int round)
        {
            const std::vector<uint8_t> state = instance.GetState();
            Steinberg::Vst::String128 text{};
            for (int32_t k = 0; k < 16; ++k)
            {
                Steinberg::Vst::ParameterInfo info{};
                if (controller->getParameterInfo((round * 16 + k) % parameters, info) != Steinberg::kResultOk)
                    continue;
                const double value = double((round + k) % 11) / 10.0;
                controller->setParamNormalized(info.id, value);
                (void)controller->getParamNormalized(info.id);
                controller->getParamStringByValue(info.id, value, text);
            }
            if (round % 2 == 1)
                instance.SetState(state);
        });
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(finite);
    instance.Destroy();
}
