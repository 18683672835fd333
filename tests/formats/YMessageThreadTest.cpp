// Tests of YMessageThread in the format folder, with the module timer it drives: work the audio thread
// raises (a preset step, a follower's new settings) lands with no idle call from the host.
#include "core/threads/YMessageThread.h"

#include "core/module/YModuleInstance.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "tests/formats/YFormatTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace Vst2;

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The module (with its 25 ms timer on the main run loop) and the message thread for the scope.
struct MessageThreadScope
{
    MessageThreadScope()
    {
        YEnsureModuleInstance();
        EXPECT_TRUE(YMessageThread::Start());
    }
    ~MessageThreadScope() { YMessageThread::Stop(); }
};

// A VST 2 adapter around the recording test plug-in, driven as a host without an editor drives it.
struct Instance
{
    Instance()
        : adapter(new YAudioPluginVSTAdapter(&YRecordingVst2Host::Callback, YMakeRecordingPlugin(), false))
        , effect(adapter->getAeffect())
    {
        Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        Dispatch(EffectOpcode::effSetBlockSize, 0, 256);
        Dispatch(EffectOpcode::effMainsChanged, 0, 1);
    }
    ~Instance() { Dispatch(EffectOpcode::effClose); }
    intptr_t Dispatch(EffectOpcode opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f)
    {
        return effect->dispatcher(effect, int32_t(opcode), index, value, ptr, opt);
    }
    void Process()
    {
        float* in[4] = {channels[0], channels[1], channels[2], channels[3]};
        float* out[2] = {channels[4], channels[5]};
        effect->processReplacing(effect, in, out, 256);
    }
    YRecordingEffectPlugin& Plugin() { return YRecorderOf(adapter->GetPlugin()); }

    YEffectBaseConfiguration configuration;
    YRecordingVst2Host host;
    YAudioPluginVSTAdapter* adapter;
    AEffect* effect;
    float channels[6][256] = {};
};

// Waits without pumping anything until `done` answers true; false after two seconds, far beyond the
// module timer's 25 ms (the bound only keeps a broken build from hanging).
bool WaitForThread(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The index of the first parameter whose identifier ends with `suffix`; -1 when none.
int32_t FindParameterEndingWith(YEffectPluginFacade& facade, const std::string& suffix)
{
    for (int32_t i = 0; i < facade.GetParameterCount(); ++i)
    {
        const std::string id = YText(facade.GetParameterID(i));
        if (id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
            return i;
    }
    return -1;
}
} // namespace

TEST(YMessageThreadTest, APresetStepRaisedByABlockLandsWithoutIdleCalls)
{
    MessageThreadScope thread;
    Instance instance;
    const int32_t next = YFindParameter(instance.adapter->GetPlugin(), "Preset trigger - next");
    ASSERT_GE(next, 0);
    instance.effect->setParameter(instance.effect, next, 1.0f);
    instance.Process();
    // The steps are taken on the message thread, under the main thread's work lock.
    EXPECT_TRUE(WaitForThread(
        [&]
        {
            YLocker work(YMessageThread::GetWorkLock());
            return instance.Plugin().presetSteps == std::vector<int32_t>{1};
        }));
}

TEST(YMessageThreadTest, AHostCallGetsTheWorkLockWhileUnpacedBlocksPostPresetSteps)
{
    // Blocks post a step every other block without pause, and each step takes a millisecond (as one
    // reading a large presets file may): a tick that took every waiting step would grow by the steps
    // posted meanwhile and soon hold the work lock for minutes. A host taking the lock now and then over
    // half a second must get it each time.
    MessageThreadScope thread;
    Instance instance;
    const int32_t next = YFindParameter(instance.adapter->GetPlugin(), "Preset trigger - next");
    ASSERT_GE(next, 0);
    std::atomic<bool> stop{false};
    instance.Plugin().onStep = [&](int32_t)
    {
        if (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    std::thread audio(
        [&]
        {
            for (int block = 0; !stop; ++block)
            {
                instance.effect->setParameter(instance.effect, next, block % 2 == 0 ? 1.0f : 0.0f);
                instance.Process();
            }
        });
    constexpr int kCalls = 20;
    std::atomic<int> calls{0};
    std::atomic<size_t> steps{0};
    std::thread host(
        [&]
        {
            for (; calls < kCalls && !stop; ++calls)
            {
                {
                    YLocker work(YMessageThread::GetWorkLock());
                    steps = instance.Plugin().presetSteps.size();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        });
    // Generous for a loaded machine; a starved host fails here instead of hanging.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (calls < kCalls && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(kCalls, calls.load());
    stop = true;
    audio.join();
    host.join();
    EXPECT_GT(steps.load(), 0u); // the ticks did step meanwhile
}

TEST(YMessageThreadTest, AFollowerAttackChangeFromTheHostReachesTheFollowerWithoutIdleCalls)
{
    MessageThreadScope thread;
    Instance instance;
    Adapter& plugin = instance.Plugin();
    Adapter::YLFO& modulator = *plugin.LFOs[0];
    {
        YLocker processing(plugin.processingLock);
        modulator.Mode = Adapter::YLFOMode::Envelope;
        modulator.Enabled.boolean.value = true;
    }
    instance.Process();
    const int32_t attack = FindParameterEndingWith(instance.adapter->GetPlugin(), "Follower - Attack");
    ASSERT_GE(attack, 0);
    double before;
    {
        YLocker processing(plugin.processingLock);
        before = modulator.FollowerSettings.Attack;
    }
    instance.effect->setParameter(instance.effect, attack, 0.8f);
    instance.Process();
    EXPECT_TRUE(WaitForThread(
        [&]
        {
            YLocker processing(plugin.processingLock);
            return modulator.FollowerSettings.Attack == modulator.FollowerAttack.number.value;
        }));
    YLocker processing(plugin.processingLock);
    EXPECT_NE(modulator.FollowerSettings.Attack, before) << "the follower took the new attack";
}
