// Tests of YAudioEffectPluginToAudioPluginAdapter's locks beside the audio thread: one instance's blocks
// never wait for another instance's main-thread work, and a block whose target list is busy keeps the
// targets at last block's values instead of waiting.
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A plug-in whose random settings stop inside their locks (the three instance locks, and the target
// locks taken too) until the test lets them go, or ten seconds passed.
class ParkingPlugin : public YTestEffectPlugin
{
public:
    void AfterRandomSettings() override
    {
        YTestEffectPlugin::AfterRandomSettings();
        YLocker modulatorTargets(ModulatorTargetLock());
        YLocker multiParameterTargets(MultiParameterTargetLock());
        parked = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!release && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        parked = false;
    }
    std::atomic<bool> parked{false};
    std::atomic<bool> release{false};
};

void RunBlocks(YEffectPluginFacade& facade, int blocks)
{
    YHostBuffers in(facade.GetInputBusCount(), 2, 512, 0.25f), out(1, 2, 512);
    for (int i = 0; i < blocks; ++i)
        facade.ProcessBlock(in.Table(), out.Table(), 512, true);
}

// Makes the plug-in's blocks take its target locks: a running modulator driving "Mix" and a
// multiparameter whose switch ramp runs.
void StartModulation(YEffectPluginFacade& facade)
{
    Adapter& plugin = facade.GetPlugin();
    YLocker processing(plugin.processingLock);
    Adapter::YLFO& modulator = *plugin.LFOs[0];
    Adapter::YLFOParameter& target = modulator.GetFirstTarget();
    target.ParameterIndex = YFindParameter(facade, "Mix - Mix");
    target.ParameterEnabled = true;
    modulator.Enabled.boolean.value = true;
    Adapter::YMultiParameter& multiParameter = *plugin.MultiParameters[0];
    multiParameter.Mode = Adapter::YMultiParameterMode::Trigger;
    // A ten-second ramp: it is still running when the test looks.
    multiParameter.SwitchTime.number.value = 10.0;
    multiParameter.SwitchStarted = true;
}
} // namespace

TEST(YAudioEffectPluginToAudioPluginAdapterLocksTest,
     AnInstancesBlocksRunWhileAnotherInstanceRandomizesInsideItsLocks)
{
    YEffectBaseConfiguration configuration;
    auto a = YMakeTestPlugin();
    auto b = YMakeTestPlugin<ParkingPlugin>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    YConfigure(*a);
    YConfigure(*b);
    StartModulation(*a);
    StartModulation(*b);
    auto& parking = static_cast<ParkingPlugin&>(b->GetPlugin());
    std::thread randomizing([&] { parking.GenerateRandomSettings(1.0); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!parking.parked && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(parking.parked.load());
    // Were any of A's blocks to take a lock B's randomize holds, they would end only after B's park.
    RunBlocks(*a, 20);
    const bool stillParked = parking.parked;
    parking.release = true;
    randomizing.join();
    EXPECT_TRUE(stillParked) << "A's blocks waited for B's random settings";
}

TEST(YAudioEffectPluginToAudioPluginAdapterLocksTest, ABlockWhoseTargetListsAreBusyKeepsLastBlocksValues)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade);
    StartModulation(*facade);
    Adapter& plugin = facade->GetPlugin();
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    RunBlocks(*facade, 2);
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread editor(
        [&]
        {
            YLocker modulatorTargets(plugin.ModulatorTargetLock());
            YLocker multiParameterTargets(plugin.MultiParameterTargetLock());
            held = true;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!release && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            held = false;
        });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double before = facade->GetParameter(mix);
    const double position = plugin.MultiParameters[0]->SwitchPosition;
    RunBlocks(*facade, 8);
    const bool stillHeld = held;
    EXPECT_EQ(facade->GetParameter(mix), before) << "the modulator's target stays where it was";
    EXPECT_EQ(plugin.MultiParameters[0]->SwitchPosition, position) << "the switch ramp waits";
    release = true;
    editor.join();
    EXPECT_TRUE(stillHeld) << "the blocks waited for the target lists";
    RunBlocks(*facade, 8);
    EXPECT_GT(plugin.MultiParameters[0]->SwitchPosition, position) << "free again, the ramp goes on";
}

TEST(YAudioEffectPluginToAudioPluginAdapterLocksTest,
     BlocksRunBesideRandomSettingsStateLoadsAndParameterReads)
{
    // Brief here; tools/sanitize.sh runs it under ThreadSanitizer.
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade);
    StartModulation(*facade);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            YHostBuffers in(facade->GetInputBusCount(), 2, 256, 0.25f), out(1, 2, 256);
            while (!stop)
            {
                facade->ScheduleParameterChange(blocks % 200, blocks % facade->GetParameterCount(), 0.5);
                facade->ProcessBlock(in.Table(), out.Table(), 256, true);
                ++blocks;
            }
        });
    const int32_t count = facade->GetParameterCount();
    for (int round = 0; round < 8; ++round)
    {
        facade->GetPlugin().GenerateRandomSettings(1.0);
        const std::vector<uint8_t> state = facade->SaveStateBytes();
        for (int32_t i = round % 7; i < count; i += 7)
        {
            (void)facade->GetParameter(i);
            (void)facade->GetParameterValueText(i);
            facade->SetParameter(i, 0.25);
        }
        EXPECT_TRUE(facade->LoadStateBytes(state.data(), state.size()));
    }
    stop = true;
    audio.join();
    EXPECT_GT(blocks.load(), 0);
}
