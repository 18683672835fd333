// Proves that blocks with learning, modulator targets, preset triggers and every meter allocate nothing.
#include "effectbase/YLFO.h"
#include "effectbase/YMultiParameter.h"
#include "plugin/YAudioPluginAdapter.h"
#include "support/YAllocationCounter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A host format adapter that only counts what it is told.
class CountingAdapter : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t, double) override { ++sent; }
    void SendAllAutomation() override { ++sentAll; }
    void GenerateMIDIEvent(int32_t, const uint8_t*) override {}
    void ReportLatency() override {}
    int sent = 0;
    int sentAll = 0;
};
} // namespace

TEST(YEffectBaseAllocationTest, BlocksWithLearningTargetsAndTriggersAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    CountingAdapter host;
    facade->SetAdapter(&host);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    YEffectTestDSPObject& dsp = YDspOf(*facade);
    dsp.latency = 48;
    plugin.GainMeter = true;
    plugin.GainReductionMeter = true;
    plugin.LevelDetectorMeter = true;
    plugin.MidSideMeters = true;
    facade->SetEditorOpen(true);
    YConfigure(*facade, 48000.0, 512);
    // Every meter shown, time graphs included, with the period detection of the output.
    plugin.MeterViews.Create(plugin.Meters, YMeterViewOptions::Everything(), true);
    plugin.Meters.SetProcessHiddenGraphs(true);
    plugin.Meters.SetDetectionAvailable(true);
    plugin.Meters.SetGraphWidth(200);

    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const int32_t depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
    const int32_t trigger = YFindParameter(*facade, "Preset trigger - next");
    // Learned for the first time while the allocations are counted.
    const int32_t cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
    // Modulator 1 learns a parameter it already drives; modulator 2 learns a new one (made later by the main
    // thread); modulator 3 runs, is switched off and restores its target; a multiparameter ramp runs.
    Adapter::YLFO& learning = *plugin.LFOs[0];
    learning.Recording = true;
    plugin.SendAutomation(mix, 0.5);
    Adapter::YLFO& learningNew = *plugin.LFOs[1];
    learningNew.Recording = true;
    Adapter::YLFO& restoring = *plugin.LFOs[2];
    Adapter::SetTargetParameter(restoring.GetFirstTarget(), depth, plugin);
    restoring.GetFirstTarget().ParameterEnabled = true;
    restoring.RestoreWhenDisabled = true;
    Adapter::YMultiParameter& ramp = *plugin.MultiParameters[0];
    ramp.Mode = Adapter::YMultiParameterMode::Switch;
    ramp.SwitchStarted = true;
    dsp.learnSink = &plugin;

    YHostBuffers in(facade->GetInputBusCount(), 2, 512, 0.25f), out(1, 2, 512);
    const auto block = [&](int i, bool counted)
    {
        restoring.Enabled.boolean.value = i % 2 == 0;
        dsp.learnIndex = counted && i == 5 ? cutoff : (i % 3 == 0 ? depth : mix);
        dsp.learnValue = 0.1 * (i % 7);
        facade->ScheduleParameterChange(100, trigger, i % 2 == 0 ? 1.0 : 0.0);
        facade->ScheduleParameterChange(300, mix, 0.05 * (i % 5));
        facade->ProcessBlock(in.Table(), out.Table(), 512 - 32 * (i % 3), true);
    };
    for (int i = 0; i < 4; ++i)
        block(i, false);

    YAllocationProbe probe;
    for (int i = 0; i < 8; ++i)
        block(i, true);
    EXPECT_EQ(0, probe.Count());

    // What the blocks did shows on the main thread.
    dsp.learnSink = nullptr;
    facade->Idle();
    // One step per rise of the trigger; each block's change is seen by the next block.
    EXPECT_EQ(6u, plugin.presetSteps.size());
    ASSERT_EQ(4, learningNew.GetTargetCount());
    EXPECT_EQ(depth, learningNew.Targets[1]->ParameterIndex);
    EXPECT_EQ(mix, learningNew.Targets[2]->ParameterIndex);
    EXPECT_EQ(cutoff, learningNew.Targets[3]->ParameterIndex);
    EXPECT_EQ(0.0, learning.Targets[1]->RecordedMin);
    EXPECT_TRUE(plugin.ModulationActive);
    EXPECT_GT(host.sent, 0);
}
