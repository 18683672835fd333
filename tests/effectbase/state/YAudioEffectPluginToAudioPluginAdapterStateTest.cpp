// Tests of the plug-in state document: the element "settings" key by key in both directions, the states,
// the sub-system records inside it, presets of the plug-in and the failure and lock rules of loading.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/meters/YMeterSourceCrest.h"
#include "effectbase/meters/YMeterSourceLoudness.h"
#include "effectbase/meters/YMeterSourceStereo.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "values/YValueStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Each test gets a fresh plug-in from SetUp. A test that needs other options replaces the facade,
// and Plugin() then follows to the new one, so references taken earlier must not be used after
// that.
class YAudioEffectPluginToAudioPluginAdapterStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
    }
    YTestEffectPlugin& Plugin() { return YPluginOf(*facade); }

    // The plug-in's state element.
    static YXmlItem Stored(Adapter& plugin)
    {
        // Calls Store directly, without the host's SaveState around it. The 1 in the context
        // selects writing; the element must outlive the call because the context just points to
        // it.
        YXmlItem settings("settings");
        YStoreContext context{1, &settings};
        plugin.Store(context);
        return settings;
    }
    // Loads a state document as the hosts do.
    void Load(const std::string& text)
    {
        YXmlItem settings = YParsePresetXml(text);
        // The documents here spell only the keys they test; a state's root is always "settings".
        settings.SetName("settings");
        // An ASSERT in a helper ends just the helper. The calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(facade->LoadState(settings));
    }
    static std::string Attribute(YXmlItem& item, const char* key)
    {
        // The fallback text keeps a key that is missing apart from one that is stored empty.
        return YText(item.GetAttribute(key, "absent"));
    }

    // The configuration is declared before the facade, so it is destroyed after the plug-in.
    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
};

// Records the trace output (the catch-alls report there).
class TraceRecorder
{
public:
    // Installs the hook for the lifetime of the object and puts the previous one back at the end,
    // even when a test leaves early.
    TraceRecorder() { m_previous = YSetTraceHook(&Record); }
    ~TraceRecorder() { YSetTraceHook(m_previous); }
    static std::vector<std::string>& Lines()
    {
        // The hook is a plain function without an object, so the lines live in one static list
        // shared by all recorders. A test must clear it before it counts.
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Record(const YString& text) { Lines().push_back(YText(text)); }
    YTraceHook m_previous;
};
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, ANewPluginWritesItsStartingState)
{
    YXmlItem settings = Stored(Plugin());
    // The rows with "absent" check that a key is left out, for instance Bypass on a new plug-in.
    // The version is written in decimal: 526848 is 0x080A00.
    const std::pair<const char*, const char*> keys[] = {{"hqupsampling", "1"},
                                                        {"Version", "526848"},
                                                        {"ChannelMode", "Left + Right"},
                                                        {"MaxLFOBlockSize", "32"},
                                                        {"EditorSize", "0,0"},
                                                        {"EditorSizeEasy", "0,0"},
                                                        {"upsampling", "1"},
                                                        {"PresetIndex", "0"},
                                                        {"AGC", "0"},
                                                        {"SampleAccurateEvents", "absent"},
                                                        {"Bypass", "absent"},
                                                        {"CollapsedRightPanel", "absent"},
                                                        {"ControllersEnabled", "0"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(value, Attribute(settings, key)) << key;
    std::string states;
    // One digit for each state. State 0 is the live one and its settings are in the root element
    // itself, so Preset0 is missing and the digits read 01111111.
    for (int i = 0; i < 8; ++i)
        states += settings.FindSubItem(YString("Preset") + YString::FromInteger(i)) != nullptr ? "1" : "0";
    EXPECT_EQ("01111111", states);
    // Nothing of a sub-system is in use yet.
    EXPECT_EQ(nullptr, settings.FindSubItem("LFOs")->FindSubItem("LFO0"));
    // The container elements are written even when they are empty, and an object that is not in
    // use adds nothing to them.
    EXPECT_EQ(0, settings.FindSubItem("MultiParameters")->GetSubItemCount());
    EXPECT_EQ(0, settings.FindSubItem("Controllers")->GetSubItemCount());
    EXPECT_EQ("<Meters/>", YCompactXml(*settings.FindSubItem("Meters")));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, MissingKeysLoadTheirAbsentValuesAndKeptKeysStay)
{
    // Each value is moved away from what a new plug-in has, or from what the load sets, so the
    // checks can tell a reset from a value left alone.
    Plugin().agc = true;
    Plugin().UpsamplingFactor = 4;
    Plugin().EditorSize[0] = 640;
    Plugin().sampleAccurateEvents = false;
    Plugin().bypass = true;
    Plugin().highQualityUpsampling = false;
    Load("<settings/>");
    // A document without a version counts as 0x050300, and its block size becomes 256, not the 32
    // of a new plug-in. The flags for events, bypass and high quality are reset in the same way.
    EXPECT_EQ(0x050300, Plugin().ModulationContext.version);
    EXPECT_EQ(256, Plugin().MaxLFOBlockSize);
    EXPECT_TRUE(Plugin().sampleAccurateEvents);
    EXPECT_FALSE(Plugin().bypass);
    EXPECT_TRUE(Plugin().highQualityUpsampling);
    // From here on the values are kept: for these keys, missing means unchanged. A loader that
    // gave them defaults would alter the user's window size and upsampling.
    EXPECT_TRUE(Plugin().agc);
    EXPECT_EQ(4, Plugin().UpsamplingFactor);
    EXPECT_EQ(640, Plugin().EditorSize[0]);
    EXPECT_TRUE(Plugin().EditorSizeRestored);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, LoadedNumbersAreBroughtIntoTheirRanges)
{
    struct Case
    {
        const char* document;
        int32_t presetIndex;
        int32_t upsampling;
        int32_t blockSize;
        bool highQuality;
        int32_t width;
        int32_t height;
    };
    // The state index is held in 0 to 7 (9 gives 7, -3 and "x" give 0), upsampling in 1 to 16, and
    // the block size is at least 1. A number too large for 32 bits ends at 2147483647. For the
    // flag, 2 is true but 256 is false, as with a value cut to its low byte. The size takes a
    // comma or a semicolon, and its parts are held in 0 to 32767.
    const Case cases[] = {
        {R"(<s PresetIndex="9" upsampling="40" MaxLFOBlockSize="0" hqupsampling="2" EditorSize="800;600"/>)",
         7, 16, 1, true, 800, 600},
        {R"(<s PresetIndex="-3" upsampling="0" MaxLFOBlockSize="-7" hqupsampling="256" EditorSize="800,600"/>)",
         0, 1, 1, false, 800, 600},
        {R"(<s PresetIndex="x" upsampling="8" MaxLFOBlockSize="99999999999" EditorSize="-5,99999"/>)", 0, 8,
         2147483647, true, 0, 32767},
    };
    for (const Case& c : cases)
    {
        // All cases load into the same plug-in. The last one has no hqupsampling key, and the flag
        // returns to true after the second case left it false.
        Load(c.document);
        EXPECT_EQ(c.presetIndex, Plugin().CurrentState) << c.document;
        // The requested state moves along with the current one, so no switch of states is left
        // pending after a load.
        EXPECT_EQ(c.presetIndex, Plugin().RequestedState) << c.document;
        EXPECT_EQ(c.upsampling, Plugin().GetUpsamplingFactor()) << c.document;
        EXPECT_EQ(c.blockSize, Plugin().MaxLFOBlockSize) << c.document;
        EXPECT_EQ(c.highQuality, Plugin().highQualityUpsampling) << c.document;
        EXPECT_EQ(c.width, Plugin().EditorSize[0]) << c.document;
        EXPECT_EQ(c.height, Plugin().EditorSize[1]) << c.document;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, SurroundNeedsASurroundInstance)
{
    struct Case
    {
        bool surroundInstance;
        const char* document;
        int32_t mode;
    };
    // Without a surround instance both ways of asking for surround end at Left + Right. With one,
    // EnableSurroundProcessing has the last word: 1 selects surround by itself, and 0 cancels a
    // stored "Surround". A name that is not known gives Left + Right too.
    const Case cases[] = {
        {false, R"(<s ChannelMode="Surround"/>)", YAudioPlugin::ChannelModeLeftRight},
        {false, R"(<s EnableSurroundProcessing="1"/>)", YAudioPlugin::ChannelModeLeftRight},
        {true, R"(<s EnableSurroundProcessing="1"/>)", YAudioPlugin::ChannelModeSurround},
        {true, R"(<s ChannelMode="Surround" EnableSurroundProcessing="0"/>)",
         YAudioPlugin::ChannelModeLeftRight},
        {true, R"(<s ChannelMode="stereo"/>)", YAudioPlugin::ChannelModeSide},
        {true, R"(<s ChannelMode="Mono + Stereo"/>)", YAudioPlugin::ChannelModeMidSide},
        {true, R"(<s ChannelMode="Unknown"/>)", YAudioPlugin::ChannelModeLeftRight},
    };
    for (const Case& c : cases)
    {
        // The setting has to be made before the plug-in, which is why each case creates a new one.
        YEffectBaseConfiguration::SetSurround(c.surroundInstance);
        facade = YMakeTestPlugin();
        // No case expects Left, so every result must have been set by the load.
        Plugin().channelModeRequested = YAudioPlugin::ChannelModeLeft;
        Load(c.document);
        EXPECT_EQ(c.mode, Plugin().channelModeRequested) << c.document;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, SurroundSwitchesTravelAsEightCharacters)
{
    YEffectBaseConfiguration::SetSurround(true);
    facade = YMakeTestPlugin();
    // Switches 0 to 3 start off and 4 to 7 on, which gives 00001111.
    for (int k = 0; k < 8; ++k)
        Plugin().surroundRequested[k] = k >= 4;
    // The text has three characters and sets just the first three switches. The others keep their
    // values: 101 followed by 0 and 1111 gives 10101111.
    Load(R"(<s ChannelMode="Surround" SurroundChannelsEnable="101"/>)");
    std::string switches;
    for (int k = 0; k < 8; ++k)
        switches += Plugin().surroundRequested[k] ? "1" : "0";
    EXPECT_EQ("10101111", switches);
    // Storing writes all eight characters, also after a shorter text was loaded.
    YXmlItem settings = Stored(Plugin());
    EXPECT_EQ("10101111", Attribute(settings, "SurroundChannelsEnable"));
    EXPECT_EQ("Surround", Attribute(settings, "ChannelMode"));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, TheStoredStatesAreCopiedOrEmptiedAroundTheLiveOne)
{
    // Marks every state, so that the checks can see which ones were replaced, emptied or left
    // alone.
    for (int i = 0; i < 8; ++i)
        Plugin().States[i].SetAttributeInt("Old", i);
    // State 2 is the live one in this document. Its Preset2 element is there to show that it is
    // ignored.
    Load(R"(<s PresetIndex="2"><Preset0 A="0"/><Preset2 A="2"/><Preset5 A="5"><Inner/></Preset5></s>)");
    EXPECT_EQ("0", YText(Plugin().States[0].GetAttribute("A", "")));
    EXPECT_EQ("2", YText(Plugin().States[2].GetAttribute("Old", ""))); // the live state is not replaced
    EXPECT_EQ(1, Plugin().States[5].GetSubItemCount());
    // The document has no elements for these states, so they lose their old mark and do not keep
    // stale settings.
    for (int i : {1, 3, 4, 6, 7})
        EXPECT_EQ(0, Plugin().States[i].GetAttributeCount()) << i;

    YXmlItem settings = Stored(Plugin());
    // The live state is left out of the stored elements, which is now state 2 and no longer state
    // 0.
    EXPECT_EQ(nullptr, settings.FindSubItem("Preset2"));
    EXPECT_EQ("5", YText(settings.FindSubItem("Preset5")->GetAttribute("A", "")));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, TheCurrentPresetNameComesFromItsIdWhenNotStored)
{
    struct Case
    {
        const char* document;
        const char* name;
    };
    // The name is the part of the ID behind the "~", or the whole ID when there is none. A stored
    // name takes precedence over both.
    const Case cases[] = {
        {R"(<s CurrentPresetID="Bass~Deep"/>)", "Deep"},
        {R"(<s CurrentPresetID="Whole"/>)", "Whole"},
        {R"(<s CurrentPresetID="Bass~Deep" CurrentPresetName="Mine"/>)", "Mine"},
    };
    for (const Case& c : cases)
    {
        Load(c.document);
        EXPECT_EQ(c.name, YText(Plugin().PresetManager.CurrentPreset.Name)) << c.document;
    }
    // The last case left the ID "Bass~Deep" and the name "Mine", yet just the ID is written.
    YXmlItem settings = Stored(Plugin());
    EXPECT_EQ("Bass~Deep", Attribute(settings, "CurrentPresetID"));
    EXPECT_EQ("absent", Attribute(settings, "CurrentPresetName"));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, AStateWithEveryRecordKindSurvivesTheRoundTrip)
{
    // The indexes are looked up by name, so the test does not depend on the order of the
    // parameters. A name that is not found is negative and stops the test here.
    const int32_t cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    ASSERT_GE(cutoff, 0);
    ASSERT_GE(mix, 0);
    // The test plug-in has no Arp of its own. Both plug-ins need one before they store or load,
    // otherwise the Arp record would have no object to come from or go to.
    auto fill = [&](YTestEffectPlugin& plugin)
    {
        plugin.Arp = std::make_unique<Adapter::YArp>();
        plugin.Arp->Owner = &plugin;
    };
    fill(Plugin());
    YTestEffectPlugin& p = Plugin();
    const Adapter::YLFOMode modes[] = {Adapter::YLFOMode::Normal, Adapter::YLFOMode::Envelope,
                                       Adapter::YLFOMode::MIDIEnvelope, Adapter::YLFOMode::Random};
    for (int i = 0; i < 4; ++i)
    {
        Adapter::YLFO& m = *p.LFOs[i];
        m.Mode = modes[i];
        // Modulators 1 and 3 are switched off but still get an enabled target. All four records
        // are expected below, so the target and not this switch decides whether one is written.
        m.Enabled.boolean.value = i % 2 == 0;
        m.Frequency.number.value = 0.123 + i * 0.1;
        Adapter::SetTargetParameter(m.GetFirstTarget(), i % 2 == 0 ? cutoff : mix, p);
        m.GetFirstTarget().ParameterEnabled = true;
        m.GetFirstTarget().ValueBackup = 0.25;
    }
    // A second target, so that the record of LFO3 has to hold a list: two Parameter elements are
    // counted below.
    p.LFOs[3]->AddTarget().ParameterName = "Pitch";
    // Replaces the envelope mode set in the loop, so the modes that travel are Normal, Pitch,
    // MIDIEnvelope and Random.
    p.LFOs[1]->Mode = Adapter::YLFOMode::Pitch;
    p.LFOs[1]->PitchShiftSemitones.integer.value = -7;
    p.LFOs[2]->FollowerSideChain.enabled = true;

    Adapter::YMultiParameter& multi = *p.MultiParameters[1];
    multi.Name = "Brightness";
    multi.Mode = Adapter::YMultiParameterMode::Banks;
    // With 6 banks the last value has index 5, and that is the one set below. A loop that stopped
    // one short would lose it.
    multi.BankCount = 6;
    multi.Value.number.value = 0.625;
    Adapter::SetTargetParameter(multi.GetFirstTarget(), cutoff, p);
    multi.GetFirstTarget().ParameterEnabled = true;
    multi.GetFirstTarget().BankValues[5] = 0.875f;
    multi.AddTarget().Interpolate = false;

    p.Controllers[3]->Enabled.boolean.value = true;
    p.Controllers[3]->ParameterName = "Mix - Mix";
    p.Controllers[3]->Controller = 129;
    p.Controllers[3]->Channel = 16;
    p.NoteControllers[0]->Enabled.boolean.value = true;
    p.NoteControllers[0]->Mode = YNoteControllerAssignment::YNoteControllerMode::SwitchAllOctaves;
    p.ControllersPresetIdentity.ID = "Setups~Live";
    p.ActivePresetName = "Warm";
    p.EditMode = true;
    p.Arp->Enabled.boolean.value = true;
    p.Arp->Steps.integer.value = 12;
    p.Arp->NoteMatrix[5] = 1;
    p.PresetManager.CurrentPreset.ID = "Pads~Soft";
    // State 4 is not the live one, so it is written as an element of its own.
    p.States[4].SetAttributeInt("Stored", 4);

    // The state is stored, loaded into a second plug-in and stored again. Equal texts mean that
    // every key written is read back too. A key that is never written would be missing from both
    // texts, which is why the records are also checked one by one.
    YXmlItem first = Stored(p);
    auto second = YMakeTestPlugin();
    fill(YPluginOf(*second));
    ASSERT_TRUE(second->LoadState(first));
    YXmlItem again = Stored(YPluginOf(*second));
    EXPECT_EQ(YCompactXml(first), YCompactXml(again));

    // The records are really there.
    YXmlItem* lfos = first.FindSubItem("LFOs");
    for (const char* name : {"LFO0", "LFO1", "LFO2", "LFO3"})
        EXPECT_NE(nullptr, lfos->FindSubItem(name)) << name;
    EXPECT_EQ(2, lfos->FindSubItem("LFO3")->CountSubItemsRecursive("Parameter"));
    EXPECT_NE(nullptr, first.FindSubItem("MultiParameters")->FindSubItem("MultiParameter1"));
    EXPECT_NE(nullptr, first.FindSubItem("Controllers")->FindSubItem("Controller3"));
    EXPECT_NE(nullptr, first.FindSubItem("NoteControllers")->FindSubItem("NoteController0"));
    EXPECT_EQ("12", YText(first.FindSubItem("Arp")->GetAttribute("Steps", "")));
    // Reads the objects of the second plug-in, since comparing the texts alone does not show that
    // the values arrived in the right place.
    EXPECT_EQ(0.875f, YPluginOf(*second).MultiParameters[1]->GetFirstTarget().BankValues[5]);
    EXPECT_EQ(-7, YPluginOf(*second).LFOs[1]->PitchShiftSemitones.integer.value);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, MeterSettingsSurviveAStateSaveAndLoad)
{
    // The editor built the meters, the user changed them, the host saves the state.
    Adapter& first = Plugin();
    // The meter sources belong to the views, so these have to be created before a setting can be
    // changed on them.
    first.MeterViews.Create(first.Meters, YMeterViewOptions::Everything(), true);
    first.MeterViews.Crest.GetSource()->ApplyRMSLength(0.3);
    first.MeterViews.Loudness.GetSource()->SetMode(YMeters::YLoudnessMode::Integrated);
    first.MeterViews.Stereo.GetSource()->SetPrefiltering(true);
    first.Meters.SetSecondsPerPixel(0.02);
    YXmlItem saved("settings");
    // This goes through the facade as a host would, not through the direct Store of the other
    // tests.
    facade->SaveState(saved);

    // An instance without an editor keeps them as they came, and its editor shows them.
    auto second = YMakeTestPlugin();
    ASSERT_NE(nullptr, second);
    ASSERT_TRUE(second->LoadState(saved));
    YXmlItem again("settings");
    // The second plug-in has no views yet, so it must pass the loaded record on unchanged. Saving
    // without an editor would otherwise lose the user's meter settings.
    second->SaveState(again);
    EXPECT_EQ(YCompactXml(*saved.FindSubItem("Meters")), YCompactXml(*again.FindSubItem("Meters")));
    Adapter& plugin = YPluginOf(*second);
    // Creating the views is the moment at which the kept record is applied to the sources.
    plugin.MeterViews.Create(plugin.Meters, YMeterViewOptions::Everything(), true);
    // 0.3 has no exact binary form, so equality here also needs the stored text to give back the
    // very same number.
    EXPECT_EQ(0.3, plugin.MeterViews.Crest.GetSource()->GetRMSLength());
    EXPECT_EQ(YMeters::YLoudnessMode::Integrated, plugin.MeterViews.Loudness.GetSource()->GetMode());
    EXPECT_TRUE(plugin.MeterViews.Stereo.GetSource()->IsPrefiltering());
    EXPECT_EQ(0.02, plugin.Meters.GetSecondsPerPixel());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, APresetHoldsOnlyTheSettingsAndRestoresTheDepth)
{
    YXmlItem preset("preset");
    ASSERT_TRUE(Plugin().SavePreset(preset, 0, nullptr, true));
    // The depth is raised during a preset operation and must be back at 0 afterwards, or a later
    // state save would be taken for a preset.
    EXPECT_EQ(0, Plugin().PresetOperationDepth);
    // These keys belong to the instance and not to the sound, so a preset leaves them out, along
    // with the other stored states.
    for (const char* key : {"Version", "ChannelMode", "upsampling", "EditorSize"})
        EXPECT_EQ("absent", Attribute(preset, key)) << key;
    EXPECT_NE(nullptr, preset.FindSubItem("LFOs"));
    EXPECT_EQ(nullptr, preset.FindSubItem("Preset1"));

    // A preset load leaves the block size at 64, whereas a state without that key sets it to 256.
    Plugin().MaxLFOBlockSize = 64;
    // Added by hand, to show that this setting is taken from a preset when it is there.
    preset.SetAttributeInt("SampleAccurateEvents", 0);
    EXPECT_TRUE(Plugin().LoadPreset(preset));
    EXPECT_EQ(0, Plugin().PresetOperationDepth);
    EXPECT_EQ(64, Plugin().MaxLFOBlockSize);
    EXPECT_FALSE(Plugin().sampleAccurateEvents);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, ACancelledPresetNameStoresNothing)
{
    // Answers the question for a name with a cancel, so no dialog is needed.
    const YAskPresetNameFunction previous =
        YSetAskPresetNameFunction([](YString&, YString&, YControl*) { return false; });
    YXmlItem preset("preset");
    EXPECT_FALSE(Plugin().SavePreset(preset, 2, nullptr, false));
    // The hook is global, so it is put back before any check and the tests that follow find the
    // usual one.
    YSetAskPresetNameFunction(previous);
    // The element must be untouched after a cancel, so the question has to come before the first
    // key is written. The depth is back at 0 on this path as well.
    EXPECT_EQ(0, preset.GetAttributeCount());
    EXPECT_EQ(0, preset.GetSubItemCount());
    EXPECT_EQ(0, Plugin().PresetOperationDepth);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, ControllerAssignmentsSurviveAPresetWhenAskedTo)
{
    struct Case
    {
        bool keep;
        bool enabledAfter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}})
    {
        // Enabled again in every round, since a round without the keep flag switches it off.
        Plugin().Controllers[0]->Enabled.boolean.value = true;
        Plugin().DoNotLoadControllersFromPresets = c.keep;
        // The list of controllers is present but empty, so a load that takes it resets controller
        // 0.
        YXmlItem preset = YParsePresetXml("<preset><Controllers/></preset>");
        Plugin().LoadPreset(preset);
        EXPECT_EQ(c.enabledAfter, Plugin().Controllers[0]->IsEnabled()) << c.keep;
    }
    // A load from the host always takes them.
    Plugin().Controllers[0]->Enabled.boolean.value = true;
    // The flag holds for presets alone: the host's state is loaded in full even while it is set.
    Plugin().DoNotLoadControllersFromPresets = true;
    Load("<settings/>");
    EXPECT_FALSE(Plugin().Controllers[0]->IsEnabled());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, TheActivePresetElementDecidesTheEditMode)
{
    struct Case
    {
        const char* document;
        bool edit;
        const char* name;
        int32_t index;
    };
    // Without the element the plug-in goes to edit mode and keeps name and index. With an empty
    // element the edit mode is off and the name stays, but the index is looked up again and
    // becomes -1. In the last case the new name is taken over although no entry matches it.
    const Case cases[] = {
        {"<s/>", true, "Kept", 3},
        {R"(<s><ActivePreset/></s>)", false, "Kept", -1},
        {R"(<s><ActivePreset Edit="1" CurrentActivePresetName="Bright"/></s>)", true, "Bright", -1},
    };
    for (const Case& c : cases)
    {
        // Starts on the opposite value, so the load has to set the edit mode in every case.
        Plugin().EditMode = !c.edit;
        Plugin().ActivePresetName = "Kept";
        Plugin().ActivePresetIndex = 3;
        Load(c.document);
        EXPECT_EQ(c.edit, Plugin().EditMode) << c.document;
        EXPECT_EQ(c.name, YText(Plugin().ActivePresetName)) << c.document;
        EXPECT_EQ(c.index, Plugin().ActivePresetIndex) << c.document;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, AModulatorUsesTheSideChainKeyOnlyWithASideChainInput)
{
    // An enabled target is needed, because otherwise there is no LFO0 element in which to look for
    // the key.
    Plugin().LFOs[0]->GetFirstTarget().ParameterEnabled = true;
    Plugin().LFOs[0]->SideChain.boolean.value = true;
    YXmlItem settings = Stored(Plugin());
    EXPECT_EQ("1", YText(settings.FindSubItem("LFOs")->FindSubItem("LFO0")->GetAttribute("SideChain", "")));

    YEffectTestDSPObject::Options options;
    options.generator = true; // no input bus: no side-chain either
    facade = YMakeTestPlugin(options);
    Plugin().LFOs[0]->GetFirstTarget().ParameterEnabled = true;
    Plugin().LFOs[0]->SideChain.boolean.value = true;
    // The flag is set in this plug-in too, so the missing key is due to the missing input and not
    // to the value.
    settings = Stored(Plugin());
    EXPECT_EQ("absent", Attribute(*settings.FindSubItem("LFOs")->FindSubItem("LFO0"), "SideChain"));
}

namespace
{
// A plug-in whose modulator buttons record their captions, and whose multiparameter buttons fail.
class ButtonPlugin : public YTestEffectPlugin
{
public:
    // Keeps index and caption together, so the check covers the order of the buttons as well as
    // their texts.
    void ShowModulatorButtonCaption(int32_t index, const YString& caption, bool) override
    {
        captions.push_back(std::to_string(index) + ":" + YText(caption));
    }
    // The exception is not a YException, so the handler around the record has to catch more than
    // the program's own type.
    void UpdateMultiParameterButtons() override { throw std::runtime_error("buttons"); }
    std::vector<std::string> captions;
};
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, AFailingRecordIsReportedAndTheOthersStillLoad)
{
    TraceRecorder trace;
    // The list is static and may hold lines from an earlier recorder.
    TraceRecorder::Lines().clear();
    auto plugin = YEffectPluginFacade::Create(std::make_unique<ButtonPlugin>(), YTestIdentity());
    ASSERT_NE(nullptr, plugin);
    // The facade took over the plug-in, so the reference is taken from there and is valid as long
    // as the facade lives.
    auto& buttons = static_cast<ButtonPlugin&>(plugin->GetPlugin());
    // The caption reads "REC" while recording. It is "Mod 2" again after the load, so loading ends
    // the recording.
    buttons.LFOs[1]->Recording = true;
    EXPECT_EQ("REC", YText(buttons.GetModulatorButtonCaption(1)));
    buttons.Arp = std::make_unique<Adapter::YArp>();
    YXmlItem settings = YParsePresetXml(R"(<settings><Arp Steps="5"/></settings>)");
    ASSERT_TRUE(plugin->LoadState(settings));
    EXPECT_EQ((std::vector<std::string>{"0:Mod 1", "1:Mod 2", "2:Mod 3", "3:Mod 4"}), buttons.captions);
    // The Arp record arrived although the multiparameters failed, so one failure does not stop the
    // rest.
    EXPECT_EQ(5, buttons.Arp->Steps.integer.value);
    // Exactly one line: the failure is reported once, under the name of the method whose record
    // failed, and LoadState still returns true.
    ASSERT_EQ(1u, TraceRecorder::Lines().size());
    EXPECT_EQ("SYSTEM EXCEPTION! YAudioEffectPluginToAudioPluginAdapter::StoreMultiParameters",
              TraceRecorder::Lines()[0]);
}

namespace
{
// Asks from another thread whether the processing lock is free while the records load.
class LockProbePlugin : public YTestEffectPlugin
{
public:
    // The load calls this to find the entry named in the document, which gives the test a foothold
    // in the middle of the loading.
    int32_t FindActivePreset(const YString&) override
    {
        // Asking from the loading thread itself would say little if that thread may enter its own
        // lock again.
        std::thread probe(
            [this]
            {
                // The time limit of 0 matters: the loading thread waits in join, so a probe that
                // waited for the lock would never end.
                YTryLocker locker(processingLock, 0);
                processingFree = locker.IsLocked();
            });
        // The join makes sure that the result is written before the test reads it.
        probe.join();
        return -1;
    }
    // Starts as true, so the test also fails when the override is never called.
    bool processingFree = true;
};
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, RecordsLoadUnderTheProcessingLock)
{
    auto plugin = YEffectPluginFacade::Create(std::make_unique<LockProbePlugin>(), YTestIdentity());
    ASSERT_NE(nullptr, plugin);
    auto& probe = static_cast<LockProbePlugin&>(plugin->GetPlugin());
    // The active preset element is needed, as it leads the load to the probe.
    YXmlItem preset = YParsePresetXml(R"(<p><ActivePreset CurrentActivePresetName="x"/></p>)");
    probe.LoadPreset(preset);
    EXPECT_FALSE(probe.processingFree);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest,
       ObjectsNotInUseAreLeftOutAndResetWhenTheirElementIsMissing)
{
    Adapter::YMultiParameter& multi = *Plugin().MultiParameters[0];
    multi.Name = "Idle";
    multi.GetFirstTarget().ParameterEnabled = false;
    // The document already holds a record of the object. Storing must remove it, or a setting that
    // is no longer in use would come back with the next load.
    YXmlItem settings = YParsePresetXml(R"(<settings><MultiParameters><MultiParameter0 Name="Old"/>)"
                                        R"(</MultiParameters></settings>)");
    YStoreContext storing{1, &settings};
    // Called by itself, so that the result comes from this one method.
    Plugin().StoreMultiParameters(storing);
    EXPECT_EQ(nullptr, settings.FindSubItem("MultiParameters")->FindSubItem("MultiParameter0"));

    // Now the object is in use, and so is a controller. A document without their elements must
    // reset both and not leave them as they were.
    multi.GetFirstTarget().ParameterEnabled = true;
    Plugin().Controllers[2]->Enabled.boolean.value = true;
    Load("<settings/>");
    EXPECT_TRUE(multi.Name.IsEmpty());
    EXPECT_FALSE(multi.GetFirstTarget().ParameterEnabled);
    EXPECT_FALSE(Plugin().Controllers[2]->IsEnabled());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest,
       TheHostParameterRecordNamesParametersByIdentifierInAnyCase)
{
    // Four parameters that take the values below exactly.
    std::vector<int32_t> picked;
    // Picks the parameters by trial, because one with steps or a scale of its own may give back a
    // slightly different value. The checks below compare exactly.
    for (int32_t i = 0; i < facade->GetParameterCount() && picked.size() < 4; ++i)
    {
        bool exact = true;
        for (const double v : {0.25, 0.75, 0.375, 0.5})
        {
            facade->SetParameter(i, v);
            exact = exact && facade->GetParameter(i) == v;
        }
        if (exact)
            picked.push_back(i);
    }
    // Stops here if fewer than four fit, before the list is indexed.
    ASSERT_EQ(picked.size(), 4u);
    const auto id = [&](int k) { return facade->GetParameterID(picked[size_t(k)]); };
    const struct
    {
        YString id; // empty: no "ID" attribute
        const char* value;
    } entries[] = {
        {id(0), "0.25"},
        {id(1).GetUpperCase(), "0.75"}, // another case names the same parameter
        {id(2), "0.125"},
        {id(2), "0.375"}, // the last entry naming a parameter decides
        {id(3), "1.5"},   // a value outside 0 ... 1 gives the initial value
        {"no such parameter", "0.5"},
        {YString(), "0.5"},
    };
    YXmlItem settings("settings");
    YXmlItem* list = settings.AddSubItem("HostParameters");
    for (const auto& e : entries)
    {
        YXmlItem* p = list->AddSubItem("P");
        if (!e.id.IsEmpty())
            p->SetAttribute("ID", e.id);
        p->SetAttribute("V", e.value);
    }
    // The initial value of the fourth, as a load without a record gives it.
    YXmlItem empty("settings");
    // A load without any record resets the parameters, which is how the initial value can be read.
    ASSERT_TRUE(facade->LoadState(empty));
    const double initial = facade->GetParameter(picked[3]);
    // Moves the four away from their initial values and from the first three expected ones, so
    // those results must come from the record.
    for (const int32_t i : picked)
        facade->SetParameter(i, 0.5);
    ASSERT_TRUE(facade->LoadState(settings));
    // The third parameter is named twice, with 0.125 and then 0.375, and ends at the later value.
    // The fourth was given 1.5, which is not clipped to 1 but replaced by the initial value. The
    // two entries that name nothing have no effect.
    const double expected[] = {0.25, 0.75, 0.375, initial};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(facade->GetParameter(picked[size_t(k)]), expected[k]) << YText(id(k));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterStateTest, AHostParameterValueIsReadOnlyFromTheWholeShortestForm)
{
    // A parameter that takes the values below exactly.
    int32_t picked = -1;
    // Stops at the first parameter that gives all three values back exactly. The trials change the
    // values of the parameters, and the empty load below undoes that.
    for (int32_t i = 0; i < facade->GetParameterCount() && picked < 0; ++i)
    {
        bool exact = true;
        for (const double v : {0.25, 0.75, 0.5})
        {
            facade->SetParameter(i, v);
            exact = exact && facade->GetParameter(i) == v;
        }
        if (exact)
            picked = i;
    }
    ASSERT_GE(picked, 0);
    YXmlItem empty("settings");
    ASSERT_TRUE(facade->LoadState(empty));
    const double initial = facade->GetParameter(picked);
    // The whole text has to be one number with a point. An exponent and any amount of zeros are
    // accepted, while a blank at either end, a comma, a trailing letter or a character outside
    // ASCII refuses the text. The last string gets its length of 5 so that the zero character is
    // part of it.
    const struct
    {
        YString text;
        double expected; // NaN: the initial value
    } cases[] = {
        {"0.25", 0.25},
        {"2.5e-1", 0.25},
        {"0.750000000000000000000000000000000000000000000000", 0.75},
        {"0000000000000000000000000000000000000000000000000.75", 0.75},
        {" 0.25", NAN},
        {"0.25 ", NAN},
        {"0,25", NAN},
        {"0.25x", NAN},
        {"", NAN},
        {YString(u"0.2\u00e95"), NAN},
        {YString(u"0.25\u0000", 5), NAN},
    };
    for (const auto& c : cases)
    {
        // Set anew for each case, so a text that was merely ignored would leave 0.5 behind and not
        // an expected 0.25 or 0.75.
        facade->SetParameter(picked, 0.5);
        YXmlItem settings("settings");
        YXmlItem* p = settings.AddSubItem("HostParameters")->AddSubItem("P");
        p->SetAttribute("ID", facade->GetParameterID(picked));
        p->SetAttribute("V", c.text);
        ASSERT_TRUE(facade->LoadState(settings));
        // NaN is unequal to everything, itself included, so the marker has to be asked for with
        // isnan.
        EXPECT_EQ(facade->GetParameter(picked), std::isnan(c.expected) ? initial : c.expected)
            << YText(c.text);
    }
}
