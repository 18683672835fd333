// Tests of the preset managers of the modulators and multiparameters: their families and round trips.
#include "effectbase/presets/YLFOsPresetBase.h"

#include "core/YStoreContext.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Stores an object into a fresh item and returns it as text, so two equal strings mean equal
// stored settings. The extra arguments go on to Store: a modulator takes a flag for including its
// targets, a multiparameter takes none.
template <typename TObject, typename... TArguments>
std::string Record(TObject& object, TArguments... arguments)
{
    YXmlItem item("Record");
    YStoreContext context{1, &item};
    object.Store(context, arguments...);
    return YCompactXml(item);
}

// Saves the owner's settings as the family's only preset, lets `change` change the owner, and loads the
// preset back.
template <typename T>
void SaveChangeLoad(YPresetManagerT<T>& manager, const std::function<void()>& change)
{
    // The family must be empty before this call, since a second preset would fail the count below.
    // A failed assertion ends this helper but not the test that called it, whose own comparisons
    // still run.
    manager.AddPreset("Saved");
    change();
    YList<YXmlItem*> presets;
    ASSERT_TRUE(manager.LoadAndCollectPresets(presets, false));
    ASSERT_EQ(1, presets.GetCount());
    EXPECT_TRUE(manager.LoadPresetNode(presets[0], nullptr));
}

// The folders are created for each test, and the parameter indexes mix, depth and cutoff come from
// the base fixture.
class YLFOsPresetBaseTest : public YConfiguredPluginTest
{
protected:
    Adapter::YLFO& LFO(int index) { return *Plugin().LFOs[index]; }
    void Shape(Adapter::YLFO& m, Adapter::YLFOMode mode, int32_t parameter)
    {
        m.Mode = mode;
        // The frequency is the same for each call, so a caller that needs it to differ has to
        // change it afterwards.
        m.Frequency.number.value = 0.37;
        Adapter::SetTargetParameter(m.GetFirstTarget(), parameter, Plugin());
        m.GetFirstTarget().ParameterEnabled = true;
        m.Enabled.boolean.value = true;
    }

    YPresetDataFolders folders;
};
} // namespace

TEST_F(YLFOsPresetBaseTest, EachKindOfPresetsHasItsFamily)
{
    // This has to come before the shared manager of all modulators is used. The tests of a single
    // modulator or multiparameter do without it.
    Plugin().AttachLFOsPresets();
    struct Case
    {
        const char* kind;
        const YPresetManagerBase& manager;
        // The family does not depend on the position: modulators 1 and 4 have the same one, and so
        // do their target lists. A modulator's settings and its targets are separate families, so
        // the two kinds of preset do not mix.
        const char* family;
    } cases[] = {
        {"all modulators", Plugin().LFOsPresetManager, "YModulators"},
        {"modulator 1", LFO(0).PresetManager, "YModulator"},
        {"modulator 4", LFO(3).PresetManager, "YModulator"},
        {"targets of modulator 1", LFO(0).TargetListPresetManager, "YQuandelModulatorParameters"},
        {"targets of modulator 4", LFO(3).TargetListPresetManager, "YQuandelModulatorParameters"},
        {"multiparameter 1", Plugin().MultiParameters[0]->PresetManager, "YQuandelMultiParameter"},
        {"multiparameter 4", Plugin().MultiParameters[3]->PresetManager, "YQuandelMultiParameter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.family, YText(c.manager.FamilyId)) << c.kind;
}

TEST_F(YLFOsPresetBaseTest, AModulatorsPresetBringsBackItsSettingsButNotItsTargets)
{
    Adapter::YLFO& m = LFO(0);
    Shape(m, Adapter::YLFOMode::Pitch, mix);
    // False leaves the targets out of the record, so the comparison covers the settings alone.
    const std::string settings = Record(m, false);
    SaveChangeLoad(m.PresetManager,
                   [&]
                   {
                       Shape(m, Adapter::YLFOMode::Random, depth);
                       m.Frequency.number.value = 0.9;
                   });
    EXPECT_EQ(settings, Record(m, false));
    // The change moved the target from Mix to Depth, and the load must leave it there although it
    // restores the mode and the frequency.
    EXPECT_EQ(depth, m.GetFirstTarget().ParameterIndex);
}

TEST_F(YLFOsPresetBaseTest, ATargetListPresetBringsBackTheTargets)
{
    Adapter::YLFO& m = LFO(1);
    Shape(m, Adapter::YLFOMode::Normal, mix);
    // A second target is needed because the change keeps the first one: the load then has to
    // create a target again and not just fill an existing one.
    m.AddTarget().ParameterName = "Cutoff - Filter - Cutoff";
    const std::string before = Record(m, true);
    SaveChangeLoad(m.TargetListPresetManager, [&] { m.KeepOnlyFirstTarget(); });
    EXPECT_EQ(before, Record(m, true));
    EXPECT_EQ(2, m.GetTargetCount());
}

TEST_F(YLFOsPresetBaseTest, AllModulatorsComeBackAndThoseMissingFromThePresetAreReset)
{
    Plugin().AttachLFOsPresets();
    Shape(LFO(0), Adapter::YLFOMode::Pitch, mix);
    // The modulators used are not neighbours, so a preset that restored them by order and not by
    // position would be noticed.
    Shape(LFO(2), Adapter::YLFOMode::Envelope, depth);
    const std::string first = Record(LFO(0), true);
    const std::string third = Record(LFO(2), true);
    SaveChangeLoad(Plugin().LFOsPresetManager,
                   [&]
                   {
                       Shape(LFO(0), Adapter::YLFOMode::Random, cutoff);
                       Shape(LFO(2), Adapter::YLFOMode::Normal, cutoff);
                   });
    EXPECT_EQ(first, Record(LFO(0), true));
    EXPECT_EQ(third, Record(LFO(2), true));

    YXmlItem preset("preset");
    // This preset is built by hand with an entry for the first modulator alone. The third was just
    // restored as an enabled envelope, so finding it in Normal mode and off shows that a missing
    // entry resets a modulator and does not leave it as it was.
    YStoreContext context{1, preset.AddSubItem("LFO0")};
    LFO(0).Store(context, true);
    EXPECT_TRUE(Plugin().LFOsPresetObject->LoadPreset(preset, nullptr));
    EXPECT_EQ(first, Record(LFO(0), true));
    EXPECT_EQ(Adapter::YLFOMode::Normal, LFO(2).Mode);
    EXPECT_FALSE(LFO(2).IsEnabled());
}

TEST_F(YLFOsPresetBaseTest, AMultiParameterPresetKeepsItsRecordUnderData)
{
    Adapter::YMultiParameter& multiParameter = *Plugin().MultiParameters[1];
    multiParameter.Name = "Drive";
    multiParameter.Mode = Adapter::YMultiParameterMode::Switch;
    Adapter::SetTargetParameter(multiParameter.GetFirstTarget(), mix, Plugin());
    multiParameter.GetFirstTarget().ParameterEnabled = true;
    const std::string before = Record(multiParameter);
    // Reset clears the name, mode and target set above, so an equal record afterwards can come
    // from the preset alone.
    SaveChangeLoad(multiParameter.PresetManager, [&] { multiParameter.Reset(); });
    EXPECT_EQ(before, Record(multiParameter));

    YList<YXmlItem*> presets;
    ASSERT_TRUE(multiParameter.PresetManager.LoadAndCollectPresets(presets, false));
    // The stored node is unpacked into a separate item first, and the record is then looked up
    // there and not in the node as collected.
    YXmlItem unpacked;
    YPresetManagerBase::UnpackPreset(presets[0], unpacked);
    ASSERT_NE(nullptr, unpacked.FindSubItem("Data"));
    EXPECT_EQ("Drive", YText(unpacked.FindSubItem("Data")->GetAttribute("Name", "")));
}
