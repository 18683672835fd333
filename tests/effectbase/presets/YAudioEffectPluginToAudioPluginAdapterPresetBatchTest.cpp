// Tests of the preset batch helpers: counting and loading presets by position, tidying targets before
// export, and the random binding of targets.
#include "core/YRandom.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The members are built in order and destroyed in reverse for each test, so the preset folders
// exist before a test creates its plug-in and outlive it, because the plug-in is a local of the
// test body.
class YAudioEffectPluginToAudioPluginAdapterPresetBatchTest : public ::testing::Test
{
protected:
    YPresetDataFolders folders;
    YRecordingPresetView view;
    YEffectBaseConfiguration configuration;
};

// Names of the targets' parameters, "-" for a target that drives nothing.
std::string Targets(Adapter::YParameterToEditContainerBase& list)
{
    // The separating space is added once the text is no longer empty. A first target that drives
    // nothing already contributes "-", so "-" followed by A reads "- A".
    std::string out;
    for (int32_t i = 0; i < list.GetTargetCount(); ++i)
    {
        Adapter::YParameterToEdit& target = list.GetTarget(i);
        out += (out.empty() ? "" : " ") + (target.ParameterEnabled ? YText(target.ParameterName) : "-");
    }
    return out;
}
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterPresetBatchTest, PresetsAreCountedAndLoadedByPosition)
{
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // With no presets file written yet the count is zero, and even index 0 is refused rather than
    // treated as a default.
    EXPECT_EQ(0, Adapter::CountPresets(plugin.PresetManager));
    EXPECT_FALSE(Adapter::LoadPresetByIndex(plugin.PresetManager, nullptr, 0));

    // The plug-in already exists when the file is written. The count still rises from 0 to 2, so
    // the helpers must see the store as it is at the time of the call. The folder itself takes no
    // position: Top is 0 and Soft, inside Pads, is 1.
    folders.WriteUserFile("YQuandelpresets.xml",
                          R"(<YQuandel><preset name="Top" CollapsedMultiParamLFOPanel="1"/>)"
                          R"(<Directory Name="Pads"><preset name="Soft" MaxLFOBlockSize="7"/></Directory>)"
                          R"(</YQuandel>)");
    EXPECT_EQ(2, Adapter::CountPresets(plugin.PresetManager));
    ASSERT_TRUE(Adapter::LoadPresetByIndex(plugin.PresetManager, nullptr, 0));
    EXPECT_TRUE(plugin.CollapsedMultiParamLFOPanel);
    EXPECT_EQ("Top", YText(plugin.PresetManager.CurrentPreset.Name));
    ASSERT_TRUE(Adapter::LoadPresetByIndex(plugin.PresetManager, nullptr, 1));
    // The ID joins the folder and the preset name with "~", whereas Name holds the preset's own
    // name, as "Top" shows above.
    EXPECT_EQ("Pads~Soft", YText(plugin.PresetManager.CurrentPreset.ID));
    EXPECT_EQ(32, plugin.MaxLFOBlockSize); // not part of a preset
    // Two presets give the valid positions 0 and 1, so an index equal to the count is already out
    // of range.
    EXPECT_FALSE(Adapter::LoadPresetByIndex(plugin.PresetManager, nullptr, 2));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterPresetBatchTest,
       TargetsThatDriveNothingAreDroppedButTheFirstObjectStays)
{
    struct Case
    {
        const char* before; // targets: a name drives its parameter, "-" drives nothing
        const char* after;
    };
    // In "- A" the first target drives nothing, yet the result is A in the same first object, so
    // the later target's settings have to move forward into it. "- -" shows that a list is not
    // emptied: one idle target remains.
    const Case cases[] = {{"-", "-"}, {"- A", "A"}, {"A - B -", "A B"}, {"- -", "-"}};
    for (const Case& c : cases)
    {
        Adapter::YLFO modulator;
        Adapter::YLFOParameter* first = modulator.Targets[0];
        std::string names = c.before;
        // Each round cuts one name off the front, so "A - B -" becomes A, -, B, -. When no space
        // is left, find returns npos: substr then takes the whole rest, and names becomes empty,
        // which ends the loop.
        for (int i = 0; !names.empty(); ++i)
        {
            const std::string name = names.substr(0, names.find(' '));
            names = names.find(' ') == std::string::npos ? "" : names.substr(names.find(' ') + 1);
            // A new modulator already owns one target. The first name reuses it, so "- A" makes
            // two targets and not three.
            Adapter::YLFOParameter& target = i == 0 ? *first : modulator.AddTarget();
            target.ParameterEnabled = name != "-";
            target.ParameterName = YString(name.c_str());
        }
        Adapter::RemoveUnassignedLFOTargets(modulator);
        EXPECT_EQ(c.after, Targets(modulator)) << c.before;
        // The address is compared, not the content: code that keeps a pointer to the first target
        // must find it still valid after the tidying.
        EXPECT_EQ(first, modulator.Targets[0]) << c.before;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterPresetBatchTest, RemovingAModulatorsOnlyTargetDoesNothing)
{
    Adapter::YLFO modulator;
    modulator.GetFirstTarget().ParameterEnabled = true;
    modulator.GetFirstTarget().ParameterName = "A";
    Adapter::RemoveLFOTarget(modulator, 0);
    EXPECT_EQ("A", Targets(modulator));
    // The new target is not switched on here, yet it is listed as "B" below, so AddTarget returns
    // a target that is already enabled.
    modulator.AddTarget().ParameterName = "B";
    // With two targets a negative index acts as 0: A goes and B stays.
    Adapter::RemoveLFOTarget(modulator, -3);
    EXPECT_EQ("B", Targets(modulator));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterPresetBatchTest,
       ExportKeepsANamedValueAsDefaultAndLeavesTheUnnamedOnes)
{
    Adapter::YMultiParameter named;
    named.Name = "bright sound";
    // The value is written directly to the number, so the default and the smoothed value still
    // have to be brought to 0.8 by the export step.
    named.Value.number.value = 0.8;
    named.AddTarget().ParameterEnabled = false;
    Adapter::PrepareMultiParameterForExport(named);
    EXPECT_EQ("Bright sound", YText(named.Name));
    EXPECT_EQ(0.8, named.Value.number.defaultValue);
    EXPECT_EQ(0.8, named.SmoothedValue);
    EXPECT_EQ(1, named.GetTargetCount());

    Adapter::YMultiParameter unnamed;
    unnamed.Value.number.value = 0.8;
    unnamed.AddTarget().ParameterEnabled = false;
    // One enabled and one disabled target make the tidying visible: the disabled one is dropped
    // although the multiparameter has no name. The default reads 0.5 and not 0.8, so the naming
    // rule covers the value alone.
    unnamed.GetFirstTarget().ParameterEnabled = true;
    Adapter::PrepareMultiParameterForExport(unnamed);
    EXPECT_EQ(0.5, unnamed.Value.number.defaultValue);
    EXPECT_TRUE(unnamed.Name.IsEmpty());
    EXPECT_EQ(1, unnamed.GetTargetCount());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterPresetBatchTest,
       ARandomTargetNeverLandsOnTheModulationParameters)
{
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    const uint32_t seed = 12345;
    SCOPED_TRACE(seed);
    // A fixed state gives the same fifty draws on each run, and the trace adds the seed to any
    // failure message.
    YSetRandomState(seed);
    for (int i = 0; i < 50; ++i)
    {
        Adapter::YLFOParameter target;
        // Starting from a disabled target proves that the call itself switches it on.
        target.ParameterEnabled = false;
        Adapter::SetRandomTargetParameter(target, plugin);
        EXPECT_TRUE(target.ParameterEnabled);
        ASSERT_GE(target.ParameterIndex, 0);
        const std::string id = YText(target.ParameterName);
        // The words are searched for anywhere in the parameter's name, so a match inside a longer
        // group path counts as well.
        for (const char* excluded : {"LFO", "MultiParameter", "Shape", "MIDI controllers"})
            EXPECT_EQ(std::string::npos, id.find(excluded)) << id;
    }
}
