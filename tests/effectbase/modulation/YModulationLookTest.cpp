// Tests of the blocks' look at the modulators while everything is quiet: a switch written through any of
// its writers is seen by the next block, and one written behind the change mark within 1024 frames.
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

constexpr int32_t kLookBlock = 64;

// A configured plug-in that has run enough quiet blocks for its look to stand on a walk that found
// everything still.
struct QuietPlugin
{
    QuietPlugin()
        : facade(YMakeTestPlugin())
    {
        YConfigure(*facade);
        for (int i = 0; i < 8; ++i)
            Block();
    }
    void Block() { facade->ProcessBlock(in.Table(), out.Table(), kLookBlock, true); }
    YTestEffectPlugin& Plugin() { return YPluginOf(*facade); }
    Adapter::YLFO& First() { return *Plugin().LFOs[0]; }

    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
    YHostBuffers in{2, 2, 512, 0.25f};
    YHostBuffers out{1, 2, 512};
};

// The state of a plug-in with its first modulator on.
std::vector<uint8_t> StateWithFirstModulatorOn()
{
    QuietPlugin source;
    const int32_t enabled = YFindParameter(*source.facade, "LFO 1 - Enabled");
    source.facade->SetParameter(enabled, 1.0);
    EXPECT_TRUE(source.First().IsEnabled());
    return source.facade->SaveStateBytes();
}
} // namespace

TEST(YModulationLookTest, AModulatorSwitchedOnByAnyWriterRunsFromTheNextBlock)
{
    const std::vector<uint8_t> state = StateWithFirstModulatorOn();
    ASSERT_FALSE(state.empty());
    using Writer = std::function<void(QuietPlugin&)>;
    const std::vector<std::pair<const char*, Writer>> writers = {
        {"host automation",
         [](QuietPlugin& p) { p.facade->SetParameter(YFindParameter(*p.facade, "LFO 1 - Enabled"), 1.0); }},
        {"state load",
         [&](QuietPlugin& p) { ASSERT_TRUE(p.facade->LoadStateBytes(state.data(), state.size())); }},
        {"editor switch",
         [](QuietPlugin& p)
         {
             p.First().Enabled.boolean.value = true;
             p.Plugin().OnLFOEnabledChanged(0);
         }},
    };
    for (const auto& [name, write] : writers)
    {
        QuietPlugin p;
        ASSERT_FALSE(p.Plugin().ModulationActive) << name;
        write(p);
        p.Block();
        EXPECT_TRUE(p.Plugin().ModulationActive) << name;
        // Off again through the host: the next block finds everything quiet once more.
        p.facade->SetParameter(YFindParameter(*p.facade, "LFO 1 - Enabled"), 0.0);
        p.Block();
        EXPECT_FALSE(p.Plugin().ModulationActive) << name;
    }
}

TEST(YModulationLookTest, ASwitchWrittenBehindTheChangeMarkIsSeenWithin1024Frames)
{
    QuietPlugin p;
    ASSERT_FALSE(p.Plugin().ModulationActive);
    // Written straight into the parameter, as no writer should: no mark moves.
    p.First().Enabled.boolean.value = true;
    int32_t frames = 0;
    while (!p.Plugin().ModulationActive && frames <= 4096)
    {
        p.Block();
        frames += kLookBlock;
    }
    EXPECT_TRUE(p.Plugin().ModulationActive);
    EXPECT_LE(frames, 1024);
}

TEST(YModulationLookTest, AMultiParameterMovedByTheHostOrItsSwitchMovesInTheNextBlock)
{
    {
        QuietPlugin p;
        Adapter::YMultiParameter& m = *p.Plugin().MultiParameters[0];
        ASSERT_NE(nullptr, m.HostParameter);
        ASSERT_GT(m.Speed.number.value, 0.0);
        const double before = m.SmoothedValue;
        p.facade->SetParameter(m.HostParameter->firstIndex, before > 0.5 ? 0.0 : 1.0);
        p.Block();
        // The smoothed value glides toward the new one from the first block on.
        EXPECT_NE(before, m.SmoothedValue);
    }
    {
        QuietPlugin p;
        Adapter::YMultiParameter& m = *p.Plugin().MultiParameters[0];
        // The editor's mode tabs, then the switch button.
        m.Mode = Adapter::YMultiParameterMode::Switch;
        m.SwitchTime.number.value = 1.0;
        p.Plugin().OnMultiParameterSwitchClick(0);
        ASSERT_TRUE(m.SwitchStarted);
        p.Block();
        EXPECT_TRUE(p.Plugin().ModulationActive);
    }
}

TEST(YModulationLookTest, APresetTriggerRaisedAfterQuietBlocksStepsOnceByTheHostOrBehindTheMark)
{
    QuietPlugin p;
    const int32_t next = YFindParameter(*p.facade, "Preset trigger - next");
    ASSERT_GE(next, 0);
    p.facade->SetParameter(next, 1.0);
    p.Block();
    for (int i = 0; i < 20; ++i)
        p.Block();
    p.facade->Idle();
    EXPECT_EQ(std::vector<int32_t>{1}, p.Plugin().presetSteps);
    // Down and up again written straight into the parameter: the rise is still seen, within 1024 frames.
    p.facade->SetParameter(next, 0.0);
    for (int i = 0; i < 4; ++i)
        p.Block();
    p.Plugin().PresetTriggerNext.number.value = 1.0;
    for (int32_t frames = 0; frames < 1024; frames += kLookBlock)
        p.Block();
    p.facade->Idle();
    EXPECT_EQ((std::vector<int32_t>{1, 1}), p.Plugin().presetSteps);
}

namespace
{
// Plug-ins whose modulators keep their switches where a block's first look does not read: two made by a
// later call (in storage of their own) after the record's four, and a bare plug-in whose record holds two
// switches, with one more made by a later call.
class SixModulatorsPlugin : public YTestEffectPlugin
{
public:
    SixModulatorsPlugin() { CreateLFOs(2); }
};
class ThreeModulatorsPlugin : public Adapter
{
public:
    ThreeModulatorsPlugin()
    {
        CreateLFOs(2);
        CreateLFOs(1);
    }
};

// Quiet blocks, then each modulator's switch written straight into it (no mark moves): the next block
// runs the modulation, and once the switch is off again the block after finds everything quiet.
template <typename TPlugin>
void ExpectEverySwitchSeenAtTheNextBlock(int32_t modulators)
{
    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade = YMakeTestPlugin<TPlugin>();
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    Adapter& plugin = facade->GetPlugin();
    ASSERT_EQ(modulators, plugin.LFOs.GetCount());
    YHostBuffers in{2, 2, 512, 0.25f};
    YHostBuffers out{1, 2, 512};
    const auto block = [&] { facade->ProcessBlock(in.Table(), out.Table(), kLookBlock, true); };
    for (int32_t i = 0; i < modulators; ++i)
    {
        for (int k = 0; k < 4; ++k)
            block();
        ASSERT_FALSE(plugin.ModulationActive) << modulators << " " << i;
        plugin.LFOs[i]->Enabled.boolean.value = true;
        block();
        EXPECT_TRUE(plugin.ModulationActive) << modulators << " " << i;
        plugin.LFOs[i]->Enabled.boolean.value = false;
        block();
        EXPECT_FALSE(plugin.ModulationActive) << modulators << " " << i;
    }
}
} // namespace

TEST(YModulationLookTest, ASwitchWrittenBehindTheMarkRunsItsModulatorAtTheNextBlockWhereverTheSwitchLies)
{
    ExpectEverySwitchSeenAtTheNextBlock<YTestEffectPlugin>(4);
    ExpectEverySwitchSeenAtTheNextBlock<SixModulatorsPlugin>(6);
    ExpectEverySwitchSeenAtTheNextBlock<ThreeModulatorsPlugin>(3);
}
