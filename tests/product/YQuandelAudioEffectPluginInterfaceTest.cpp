// Tests of the product's factory: the plug-in object creates, publishes and runs the effect through it.
#include "product/YQuandelAudioEffectPluginInterface.h"

#include "YQuandelTestSupport.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/modulation/YLFO.h"
#include "presets/YPresetTestSupport.h"
#include "product/YParameterPanelFlags.h"
#include "support/YAllocationCounter.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestSignals.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Q = YQuandelAudioEffectPlugin;

namespace
{
// A stereo instance with its side-chain bus, as a host format makes it through the product's factory,
// prepared at 48 kHz for blocks of up to 512 samples. Its data folders live in a folder of the test.
class YQuandelInstance
{
public:
    YQuandelInstance()
        : m_user("YQ_USER_DATA_HOME", m_folder.Path() + "/user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder.Path() + "/global")
    {
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
        if (facade == nullptr)
            return;
        facade->SetSampleRate(48000.0);
        facade->SetMaximumBlockSize(512);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
    }

    Q& Effect() { return *dynamic_cast<Q*>(facade->GetPlugin().Effect); }
    // The host index of a parameter identifier; -1 when none has it.
    int32_t Find(const char* id)
    {
        for (int32_t i = 0; i < facade->GetParameterCount(); ++i)
            if (YTestText(facade->GetParameterID(i)) == id)
                return i;
        return -1;
    }
    // One host block of `n` samples of noise on the main bus; the side-chain bus is left inactive.
    void Block(int n = 512)
    {
        float* in[16] = {input.data[0].data(), input.data[1].data()};
        facade->ProcessBlock(in, output.Table(), n, true);
    }

    std::unique_ptr<YEffectPluginFacade> facade;
    YChannelBuffers input{2, 512};
    YChannelBuffers output{2, 512};

private:
    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
};
} // namespace

TEST(YQuandelAudioEffectPluginInterfaceTest, ThePluginObjectPublishesTheEffectThroughTheFactory)
{
    YQuandelInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    ASSERT_NE(dynamic_cast<Q*>(instance.facade->GetPlugin().Effect), nullptr);
    const char* const inputs[4] = {"In L", "In R", "Sidechain L", "Sidechain R"};
    ASSERT_EQ(instance.facade->GetInputChannelNames().GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(YTestText(instance.facade->GetInputChannelNames()[i]), inputs[i]);
    const char* const ids[] = {"Depth - Dry/wet",
                               "F1 - Filter 1 - Frequency",
                               "Type2 - Filter 2 - Type",
                               "FollowerSideChain - Follower - Side-chain",
                               "LFOOverride - LFO - LFO override",
                               "synclength__ - Synchronization - Length",
                               "Shape - Shape",
                               "Equalizer band 6 - Harmonics semitones 6"};
    for (const char* id : ids)
        EXPECT_GE(instance.Find(id), 0) << id;
    // The product has no arpeggiator, so none of its settings is a parameter.
    EXPECT_EQ(instance.Find("Arpeggiator - Enabled"), -1);
    const int32_t frequency = instance.Find("F1 - Filter 1 - Frequency");
    EXPECT_NEAR(instance.facade->GetParameterDefaultValue(frequency), 0.5340200, 5e-8);
    EXPECT_EQ(instance.facade->GetTailLength(), 16384u);
    EXPECT_EQ(instance.facade->GetLatency(), 0);
}

TEST(YQuandelAudioEffectPluginInterfaceTest, AHostTypeChangeReachesTheEffectBeforeTheNextBlock)
{
    YQuandelInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    instance.facade->SetParameter(instance.Find("Type1 - Filter 1 - Type"), 90.0 / 117.0);
    instance.Block();
    EXPECT_EQ(instance.Effect().GetParameter(Q::Type).enumeration.value, 90);
    EXPECT_FALSE(instance.Effect().GetParameter(Q::Resonance).HasFlag(YFlagEnabled));
    EXPECT_TRUE(instance.Effect().GetParameter(Q::CharacterRange).HasFlag(YFlagEnabled));
}

TEST(YQuandelAudioEffectPluginInterfaceTest, NotesFromTheHostMoveAFollowingFilter)
{
    YQuandelInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    instance.Effect().GetFollowProcessor(0).enabled = true;
    const uint8_t noteOn[4] = {0x90, 69, 100, 3};
    instance.facade->ScheduleMIDIEvent(0, noteOn);
    instance.Block();
    EXPECT_EQ(instance.Effect().GetParameter(Q::Frequency).number.value, 2.6434526764861874);
    EXPECT_NEAR(instance.facade->GetParameter(instance.Find("F1 - Filter 1 - Frequency")), 0.4474742, 5e-8);
}

TEST(YQuandelAudioEffectPluginInterfaceTest, TheHostTransportDrivesTheSynchronisedLFO)
{
    YQuandelInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    instance.facade->SetParameter(instance.Find("sync - Synchronization - Synchronization"), 1.0);
    YHostTransport transport;
    transport.tempo = 120.0;
    transport.position = 10.0;
    transport.playing = true;
    transport.hostInfoValid = true;
    instance.facade->SetTransport(transport);
    instance.Block();
    // One cycle per beat; every sub-block starts at the host position's phase, 10.25 read as 0.25.
    const double increment = 120.0 / (48000.0 * 240.0) * 4.0;
    EXPECT_DOUBLE_EQ(instance.Effect().GetIncrement(), increment);
    EXPECT_GT(instance.Effect().GetPhase(), 0.25);
    EXPECT_LE(instance.Effect().GetPhase(), 0.25 + 512.0 * increment + 1e-12);
}

TEST(YQuandelAudioEffectPluginInterfaceTest, EveryWriterOfValuesMovesTheChangeMarkAndQuietBlocksLeaveIt)
{
    // The blocks look at the interpolated parameters again only when the change mark moved: every kind of
    // writer must move it, and blocks in which nothing changes must not (or every block would look).
    using Adapter = YAudioEffectPluginToAudioPluginAdapter;
    struct Case
    {
        const char* writer;
        void (*write)(YQuandelInstance& instance);
    };
    const Case cases[] = {
        {"host",
         [](YQuandelInstance& i) { i.facade->SetParameter(i.Find("F1 - Filter 1 - Frequency"), 0.3); }},
        {"editor",
         [](YQuandelInstance& i)
         {
             // The generic panel writes the value, then announces it to the DSP object.
             i.Effect().GetParameter(Q::Frequency).number.value = 2.5;
             YPluginArguments arguments;
             arguments.SetValue(0, Q::Frequency);
             i.Effect().Dispatch(int32_t(YPluginCommand::ParameterChanged), arguments.cells);
         }},
        {"preset load",
         [](YQuandelInstance& i)
         {
             YXmlItem preset;
             ASSERT_TRUE(i.facade->GetPlugin().SavePreset(preset, 0, nullptr, true));
             const uint32_t before = i.facade->GetPlugin().GetValueChanges();
             i.facade->GetPlugin().LoadPreset(preset);
             EXPECT_NE(i.facade->GetPlugin().GetValueChanges(), before) << "the load itself";
         }},
        {"state load",
         [](YQuandelInstance& i)
         {
             const std::vector<uint8_t> state = i.facade->SaveStateBytes();
             ASSERT_TRUE(i.facade->LoadStateBytes(state.data(), state.size()));
         }},
        {"randomizer", [](YQuandelInstance& i) { i.facade->GetPlugin().GenerateRandomSettings(1.0); }},
        {"followed note",
         [](YQuandelInstance& i)
         {
             i.Effect().GetFollowProcessor(0).enabled = true;
             const uint8_t noteOn[4] = {0x90, 69, 100, 3};
             i.facade->ScheduleMIDIEvent(0, noteOn);
             i.Block();
         }},
        {"modulator",
         [](YQuandelInstance& i)
         {
             Adapter& plugin = i.facade->GetPlugin();
             Adapter::YLFO& modulator = *plugin.LFOs[0];
             Adapter::SetTargetParameter(modulator.GetFirstTarget(), i.Find("Depth - Dry/wet"), plugin);
             modulator.GetFirstTarget().ParameterEnabled = true;
             modulator.RefreshTargetDescriptors();
             modulator.Enabled.boolean.value = true;
             // The first block asks the main thread to prepare the modulator.
             i.Block();
             i.facade->Idle();
             i.Block();
             const uint32_t before = plugin.GetValueChanges();
             i.Block();
             EXPECT_NE(plugin.GetValueChanges(), before) << "a running modulator writes every block";
         }},
    };
    for (const Case& c : cases)
    {
        YQuandelInstance instance;
        ASSERT_NE(instance.facade, nullptr);
        for (int i = 0; i < 3; ++i)
            instance.Block();
        const uint32_t quiet = instance.facade->GetPlugin().GetValueChanges();
        for (int i = 0; i < 4; ++i)
            instance.Block();
        EXPECT_EQ(instance.facade->GetPlugin().GetValueChanges(), quiet) << "quiet blocks, " << c.writer;
        c.write(instance);
        EXPECT_NE(instance.facade->GetPlugin().GetValueChanges(), quiet) << c.writer;
    }
}

TEST(YQuandelAudioEffectPluginInterfaceTest, HostBlocksAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YQuandelInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    instance.input.data[0] = YTestNoise(512, 4);
    instance.input.data[1] = YTestNoise(512, 8);
    Q& effect = instance.Effect();
    effect.FollowerEnabledFlag() = true;
    effect.FilterEnabledFlag(1) = true;
    effect.GetFollowProcessor(1).enabled = true;
    const int32_t type = instance.Find("Type2 - Filter 2 - Type");
    const int32_t range = instance.Find("FRange1 - Filter 1 - Frequency range");
    for (int i = 0; i < 3; ++i)
        instance.Block();
    YAllocationProbe probe;
    for (int i = 0; i < 12; ++i)
    {
        const uint8_t note[4] = {uint8_t(i % 2 == 0 ? 0x90 : 0x80), uint8_t(50 + i), 90, 3};
        instance.facade->ScheduleMIDIEvent(100, note);
        instance.facade->ScheduleParameterChange(200, type, double(i % 10) / 117.0);
        instance.facade->ScheduleParameterChange(0, range, 0.1 * (i % 10));
        instance.Block(512 - 40 * (i % 3));
    }
    EXPECT_EQ(probe.Count(), 0);
}

TEST(YQuandelAudioEffectPluginInterfaceTest, PresetTriggersTheSteppingControlAndNotesStepThePresets)
{
    // Through the plug-in class the library makes: each stimulus, from preset "One" of a store holding
    // "One", "Two", "Three", steps once (twice for a note and its release on 130) when the main thread
    // runs.
    struct Case
    {
        const char* what;
        const char* trigger;    // a preset trigger raised 0 -> 1, or
        uint8_t messages[2][4]; // MIDI messages (an empty status sends nothing) to
        int32_t controller;     // the stepping control's controller
        const char* expected;
    };
    const Case cases[] = {
        {"trigger next", "Preset trigger - next", {}, 0, "Two"},
        {"trigger previous", "Preset trigger - previous", {}, 0, "Three"},
        {"controller up", nullptr, {{0xB0, 1, 127, 0}}, 1, "Two"},
        {"controller down", nullptr, {{0xB0, 1, 0, 0}}, 1, "Three"},
        {"note-on on 131", nullptr, {{0x90, 60, 100, 0}, {0x80, 60, 0, 0}}, 131, "Two"},
        {"note-on and note-off on 130", nullptr, {{0x90, 60, 100, 0}, {0x80, 60, 0, 0}}, 130, "Three"},
    };
    for (const Case& c : cases)
    {
        YPresetDataFolders module; // the library's module names the data folders
        YQuandelInstance instance;
        ASSERT_NE(instance.facade, nullptr);
        YAudioEffectPluginToAudioPluginAdapter& plugin = instance.facade->GetPlugin();
        const int32_t depth = instance.Find("Depth - Dry/wet");
        const double values[] = {0.1, 0.2, 0.3};
        const char* const names[] = {"One", "Two", "Three"};
        for (int i = 0; i < 3; ++i)
        {
            instance.facade->SetParameter(depth, values[i]);
            plugin.PresetManager.AddPreset(names[i]);
        }
        ASSERT_TRUE(
            YAudioEffectPluginToAudioPluginAdapter::LoadPresetByIndex(plugin.PresetManager, nullptr, 0));
        ASSERT_EQ(0.1, instance.facade->GetParameter(depth));

        if (c.trigger != nullptr)
            instance.facade->SetParameter(instance.Find(c.trigger), 1.0);
        else
        {
            plugin.PreviousNextPresetController.enabled = true;
            plugin.PreviousNextPresetController.controller = c.controller;
            for (int m = 0; m < 2; ++m)
                if (c.messages[m][0] != 0)
                    instance.facade->ScheduleMIDIEvent(100 * m, c.messages[m]);
        }
        instance.Block();
        EXPECT_EQ("One", YTestText(plugin.PresetManager.CurrentPresetRef->Name)) << c.what; // not yet
        instance.facade->Idle();
        EXPECT_EQ(c.expected, YTestText(plugin.PresetManager.CurrentPresetRef->Name)) << c.what;
        EXPECT_EQ(c.expected == std::string("Two") ? 0.2 : 0.3, instance.facade->GetParameter(depth))
            << c.what;
    }
}

TEST(YQuandelAudioEffectPluginInterfaceTest, AHostSwitchOfAFilterFadesFromTheSampleItNames)
{
    // Filter 1 switched off at sample 100 of the fourth block: until then the output is the one of an
    // instance left alone; from there it leaves it gradually, 1/480 of the way per sample.
    YQuandelInstance plain, switched;
    ASSERT_NE(plain.facade, nullptr);
    ASSERT_NE(switched.facade, nullptr);
    int32_t filter = -1;
    for (int32_t i = 0; i < switched.facade->GetParameterCount() && filter < 0; ++i)
        if (YTestText(switched.facade->GetParameterID(i)).rfind("FilterEnabled1 ", 0) == 0)
            filter = i;
    ASSERT_GE(filter, 0);
    for (YQuandelInstance* instance : {&plain, &switched})
    {
        instance->input.data[0] = YTestNoise(512, 12);
        instance->input.data[1] = YTestNoise(512, 13);
        for (int block = 0; block < 3; ++block)
            instance->Block();
    }
    switched.facade->ScheduleParameterChange(100, filter, 0.0);
    plain.Block();
    switched.Block();
    EXPECT_FALSE(switched.Effect().FilterEnabledFlag(0));
    const std::vector<float>& a = plain.output.data[0];
    const std::vector<float>& b = switched.output.data[0];
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(a[i], b[i]) << i;
    EXPECT_NE(a[100], b[100]);
    // The first samples of the fade stay near the filtered signal.
    for (size_t i = 100; i < 110; ++i)
        EXPECT_NEAR(a[i], b[i], 0.05) << i;
}
