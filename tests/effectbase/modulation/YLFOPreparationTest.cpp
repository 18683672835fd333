// Tests of when modulators are prepared for processing: one that is off is not, until it is switched on
// (at once on the main thread, by the main thread's work when a host switched it on inside processing),
// and its blocks meanwhile allocate nothing and leave it alone.
#include "effectbase/modulation/YLFO.h"
#include "support/YAllocationCounter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

class YLFOPreparationTest : public YConfiguredPluginTest
{
protected:
    static bool Prepared(const Adapter::YLFO& lfo)
    {
        return lfo.SampleRate > 0.0 && lfo.LevelScratchLength > 0;
    }
    void Block() { facade->ProcessBlock(in.Table(), out.Table(), 512, true); }

    YHostBuffers in{2, 2, 512, 0.25f};
    YHostBuffers out{1, 2, 512};
};
} // namespace

TEST_F(YLFOPreparationTest, AModulatorIsPreparedWhenItIsSwitchedOn)
{
    Adapter& plugin = Plugin();
    ASSERT_GE(plugin.LFOs.GetCount(), 2);
    // Off modulators hold neither their processing scratch nor their shape's render buffers.
    for (int32_t i = 0; i < plugin.LFOs.GetCount(); ++i)
    {
        EXPECT_FALSE(Prepared(*plugin.LFOs[i])) << i;
        EXPECT_FALSE(plugin.LFOs[i]->Signal.IsRenderingPrepared()) << i;
    }

    // The host switches the first on: its change arrives under the processing lock, as inside a block.
    Adapter::YLFO& first = *plugin.LFOs[0];
    const int32_t enabled = YFindParameter(*facade, "LFO 1 - Enabled");
    ASSERT_GE(enabled, 0);
    facade->SetParameter(enabled, 1.0);
    ASSERT_TRUE(first.IsEnabled());
    EXPECT_FALSE(Prepared(first));
    {
        // Count() is 0 where nothing is counted (sanitizer builds).
        YAllocationProbe probe(YAllocationScope::ThisThread);
        Block();
        EXPECT_EQ(0, probe.Count());
    }
    EXPECT_FALSE(Prepared(first));
    EXPECT_FALSE(first.Signal.IsRenderingPrepared());
    // The main thread's work prepares it, its shape's buffers with it; from then on it runs.
    facade->Idle();
    ASSERT_TRUE(Prepared(first));
    EXPECT_TRUE(first.Signal.IsRenderingPrepared());
    EXPECT_EQ(48000.0, first.SampleRate);
    const double phase = first.Phase;
    Block();
    EXPECT_NE(phase, first.Phase);

    // Preparing processing again prepares what is on and leaves what is off; switched on from the editor
    // (the main thread, outside processing), a modulator is prepared at once.
    Adapter::YLFO& second = *plugin.LFOs[1];
    facade->Resume();
    EXPECT_TRUE(Prepared(first));
    EXPECT_FALSE(Prepared(second));
    EXPECT_FALSE(second.Signal.IsRenderingPrepared());
    second.Enabled.boolean.value = true;
    plugin.OnLFOEnabledChanged(1);
    EXPECT_TRUE(Prepared(second));
    EXPECT_TRUE(second.Signal.IsRenderingPrepared());
    // Switched off, it stays prepared until processing is prepared again.
    second.Enabled.boolean.value = false;
    plugin.OnLFOEnabledChanged(1);
    EXPECT_TRUE(Prepared(second));
    facade->Resume();
    EXPECT_FALSE(Prepared(second));
}

TEST_F(YLFOPreparationTest, AModulatorSwitchedOnAfterTheBlocksLookRunsInTheFirstSubBlock)
{
    Adapter& plugin = Plugin();
    Adapter::YLFO& first = *plugin.LFOs[0];
    const int32_t enabled = YFindParameter(*facade, "LFO 1 - Enabled");
    ASSERT_GE(enabled, 0);
    // Prepared by the editor's switch, then off again: every modulator is off for the next blocks.
    first.Enabled.boolean.value = true;
    plugin.OnLFOEnabledChanged(0);
    first.Enabled.boolean.value = false;
    plugin.OnLFOEnabledChanged(0);
    ASSERT_TRUE(Prepared(first));
    Block();
    float** inputs = const_cast<float**>(in.Table());
    float** outputs = out.Table();
    // The steps of a block with everything off, then a value written between the look and the first
    // sub-block (as an event due at the block's start is): the sub-block runs the modulator.
    for (const bool switched : {false, true})
    {
        const double phase = first.Phase;
        plugin.PrepareBlock(inputs, outputs, 64, true);
        plugin.PrepareForProcessingOnce(inputs, outputs, 64);
        if (switched)
            facade->SetParameter(enabled, 1.0);
        plugin.PrepareForProcessing(inputs, 64);
        EXPECT_EQ(switched, phase != first.Phase) << switched;
    }
}
