// Tests of the product's DSP object: its descriptions, update, commands, state and processing chain.
#include "product/YQuandelAudioEffectPlugin.h"

#include "YQuandelTestSupport.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "product/YParameterPanelFlags.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "support/YTestSignals.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using Q = YQuandelAudioEffectPlugin;
using D = YPluginParameterDescriptor;

namespace
{
bool FilterEnabled(YPreparedQuandel& q, int32_t index)
{
    return q.Parameter(index).HasFlag(YFlagEnabled);
}
} // namespace

TEST(YQuandelAudioEffectPluginTest, AFreshObjectHasTheDefaultFilters)
{
    Q effect;
    EXPECT_EQ(effect.GetDescriptorCount(), 58);
    EXPECT_TRUE(effect.FilterEnabledFlag(0));
    EXPECT_FALSE(effect.FilterEnabledFlag(1));
    for (int32_t f = 0; f < 2; ++f)
    {
        const D& type = effect.GetParameter(Q::FilterParameter(f, Q::Type));
        EXPECT_EQ(YTestText(type.GetItemName(type.enumeration.value)), "LP 12");
        const D& quality = effect.GetParameter(Q::FilterParameter(f, Q::Quality));
        EXPECT_EQ(YTestText(quality.GetItemName(quality.enumeration.value)), "Normal");
        const D& frequency = effect.GetParameter(Q::FilterParameter(f, Q::Frequency));
        EXPECT_EQ(frequency.number.value, 2.9030899869919438);
        EXPECT_NEAR(frequency.GetNumberFraction(frequency.number.value), 0.5340200, 5e-8);
        EXPECT_EQ(effect.GetParameter(Q::FilterParameter(f, Q::Resonance)).number.value, 0.4);
        EXPECT_EQ(effect.GetParameter(Q::FilterParameter(f, Q::Character)).number.value, 0.5);
    }
    EXPECT_EQ(effect.GetInfo().counters[0], 2);
    EXPECT_EQ(effect.GetTailSamples(), 16384);
    EXPECT_EQ(effect.GetLatencySamples(), 0);
    EXPECT_EQ(effect.Query102(), 0);
}

TEST(YQuandelAudioEffectPluginTest, DescriptionsFollowTheParameterTable)
{
    const struct
    {
        int32_t index;
        const char* id;
        const char* name;
        D::Kind kind;
        double minimum, maximum, defaultValue;
    } rows[] = {
        {0, "Depth", "Dry/wet", D::Kind::Number, 0, 1, 1},
        {1, "Saturation", "Saturation", D::Kind::Number, 0, 1, 0},
        {2, "Gain", "Gain", D::Kind::Number, -24, 24, 0},
        {3, "Clipping", "Clipping", D::Kind::Bool, 0, 0, 0},
        {4, "", "Filter 1", D::Kind::PanelMarker, 0, 0, 0},
        {5, "FilterEnabled1", "Filter 1", D::Kind::Switch, 0, 0, 0},
        {6, "Drive1", "Drive", D::Kind::Number, 0, 1, 0},
        {7, "DriveMode1", "Drive mode", D::Kind::Number, 0, 1, 0},
        {8, "Saturation1", "Saturation", D::Kind::Number, 0, 1, 0},
        {9, "GainOut1", "Output gain", D::Kind::Number, -48, 48, 0},
        {10, "Clip1", "Clip", D::Kind::Bool, 0, 0, 0},
        {11, "F1", "Frequency", D::Kind::Number, 1.3010299956639813, 4.301029995663981, 2.9030899869919438},
        {12, "FRange1", "Frequency range", D::Kind::Number, -1, 1, 0},
        {13, "Q1", "Resonance", D::Kind::Number, 0, 1, 0.4},
        {14, "QRange1", "Resonance range", D::Kind::Number, -1, 1, 0},
        {15, "Gain1", "Gain", D::Kind::Number, -48, 48, 0},
        {16, "GainRange1", "Gain range", D::Kind::Number, -1, 1, 0},
        {17, "Character1", "Character", D::Kind::Number, 0, 1, 0.5},
        {18, "CharacterRange1", "Character range", D::Kind::Number, -1, 1, 0},
        {19, "Trim1", "Trim", D::Kind::Number, 0, 1, 0},
        {20, "Quality1", "Quality", D::Kind::Enum, 0, 4, 2},
        {21, "Type1", "Type", D::Kind::Enum, 0, 117, 1},
        {22, "FMOffset1", "Follow MIDI offset", D::Kind::Number, -84, 84, 0},
        {23, "", "Filter 2", D::Kind::PanelMarker, 0, 0, 0},
        {24, "FilterEnabled2", "Filter 2", D::Kind::Switch, 0, 0, 0},
        {30, "F2", "Frequency", D::Kind::Number, 1.3010299956639813, 4.301029995663981, 2.9030899869919438},
        {41, "FMOffset2", "Follow MIDI offset", D::Kind::Number, -84, 84, 0},
        {42, "", "Follower & LFO", D::Kind::PanelMarker, 0, 0, 0},
        {43, "FollowerEnabled", "Follower", D::Kind::Switch, 0, 0, 0},
        {44, "FollowerDepth", "Depth", D::Kind::Number, 0, 1, 0},
        {45, "FollowerAttack", "Attack", D::Kind::Number, 0, 10, 0.01},
        {46, "FollowerRelease", "Release", D::Kind::Number, 0, 10, 0.01},
        {47, "FollowerRMS", "RMS length", D::Kind::Number, 0, 0.1, 0.001},
        {48, "FollowerMax", "Max level", D::Kind::Number, 0, 1, 1},
        {49, "FollowerSideChain", "Side-chain", D::Kind::Bool, 0, 0, 0},
        {50, "", "LFO", D::Kind::Switch, 0, 0, 0},
        {51, "LFORate", "Rate", D::Kind::Number, -2, 2, 0.6020599913279624},
        {52, "LFOPhaseDiff", "Phase difference", D::Kind::Number, -1, 1, 0},
        {53, "LFOOverride", "LFO override", D::Kind::Number, -1.1, 1, -1.1},
        {54, "LFOInvert", "Invert", D::Kind::Bool, 0, 0, 0},
        {55, "sync", "Synchronization", D::Kind::Switch, 0, 0, 0},
        {56, "synclength__", "Length", D::Kind::Enum, 0, 59, 36},
        {57, "syncphase", "Phase", D::Kind::Number, 0, 1, 0.25},
    };
    Q effect;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.index);
        const D& d = effect.GetParameter(row.index);
        EXPECT_EQ(YTestText(d.id), row.id);
        EXPECT_EQ(YTestText(d.name), row.name);
        EXPECT_EQ(d.kind, row.kind);
        if (d.kind == D::Kind::Number)
        {
            EXPECT_NEAR(d.number.minimum, row.minimum, 1e-15);
            EXPECT_NEAR(d.number.maximum, row.maximum, 1e-15);
            EXPECT_NEAR(d.number.defaultValue, row.defaultValue, 1e-15);
        }
        if (d.kind == D::Kind::Enum)
        {
            EXPECT_EQ(d.enumeration.count, int32_t(row.maximum) + 1);
            EXPECT_EQ(d.enumeration.defaultIndex, int32_t(row.defaultValue));
        }
    }
    EXPECT_EQ(YTestText(effect.GetParameter(Q::Type).GetItemName(90)), "Comb 1");
    EXPECT_EQ(YTestText(effect.GetParameter(Q::Type).GetItemName(117)), "Polymorph 4");
    EXPECT_EQ(YTestText(effect.GetParameter(Q::SyncLength).GetItemName(39)), "1 / 4 triplets");
}

TEST(YQuandelAudioEffectPluginTest, FlagsDepartFromTheDefaultsWhereTheTableSays)
{
    const struct
    {
        int32_t index;
        bool update, randomize, display1, interpolated, hidden;
    } rows[] = {
        {Q::DryWet, false, true, true, false, false},
        {Q::Saturation, false, false, false, false, false},
        {Q::Gain, true, false, false, false, false},
        {Q::Clipping, true, false, false, false, false},
        {Q::OutputGain, true, false, false, false, false},
        {Q::Frequency, false, true, false, false, false},
        {Q::Trim, false, false, false, false, false},
        {Q::Quality, true, false, false, false, false},
        {Q::Type, true, true, false, false, false},
        {Q::FollowMIDIOffset, true, true, false, false, true},
        {Q::FollowerDepth, false, true, true, false, false},
        {Q::FollowerAttack, true, true, false, false, false},
        {Q::LFOPhaseDifference, true, true, false, true, false},
        {Q::LFOOverride, true, false, false, false, false},
        {Q::LFOInvert, false, true, false, false, false},
    };
    Q effect;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.index);
        const D& d = effect.GetParameter(row.index);
        EXPECT_EQ(d.HasFlag(D::FlagNeedsUpdate), row.update);
        EXPECT_EQ(d.HasFlag(D::FlagRandomize), row.randomize);
        EXPECT_EQ(d.HasFlag(YFlagDisplayBit1), row.display1);
        EXPECT_EQ(d.HasFlag(D::FlagInterpolated), row.interpolated);
        EXPECT_EQ(d.HasFlag(YFlagHidden), row.hidden);
    }
    EXPECT_TRUE(effect.GetParameter(Q::Gain).HasFlag(D::FlagOutputGain));
    EXPECT_EQ(effect.GetInfo().midiProcessor, &effect.GetMIDIProcessor());
    EXPECT_EQ(effect.GetInfo().inputBusCount, 2);
    const YPluginSubObject& bands = effect.GetInfo().subObjects[1];
    EXPECT_EQ(bands.kind, YPluginSubObject::Kind::ParameterObject);
    EXPECT_EQ(bands.parameter, &effect.GetFollowerEqualizerAdapter());
    EXPECT_EQ(YTestText(bands.displayNameFirst), "Follower Eq");
    EXPECT_EQ(bands.code, 780);
    EXPECT_EQ(effect.GetInfo().subObjects[0].randomizeWeight, 4u);
    EXPECT_EQ(effect.GetParameter(Q::LFOOverride).orderKey, 805);
    EXPECT_EQ(effect.GetParameter(Q::FollowerRMS).number.scale, uint32_t(D::CurveFourth));
    EXPECT_TRUE(effect.GetParameter(Q::FilterParameter(1, Q::FilterEnabled)).HasFlag(D::FlagLinkMode1));
    EXPECT_FALSE(effect.GetParameter(Q::FilterEnabled).HasFlag(D::FlagLinkMode1));
    EXPECT_TRUE(effect.GetParameter(Q::Sync).HasFlag(D::FlagLinkMode2));
    EXPECT_TRUE(effect.GetParameter(Q::FollowerSideChain).boolean.extra);
    EXPECT_FALSE(effect.GetParameter(Q::Clipping).boolean.extra);
    EXPECT_EQ(effect.GetParameter(Q::FollowerMax).valueText, &YGainSquaredTextCallback);
    auto* group = dynamic_cast<YPresetManagerPluginGroup*>(
        effect.GetParameter(Q::FilterParameter(1, Q::FilterEnabled)).presetManager.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Group.GroupIndex, 24u);
    EXPECT_EQ(group->Group.ClipboardFlag, 1);
    EXPECT_EQ(group->Group.Plugin, &effect);
    EXPECT_EQ(YTestText(group->FamilyId), "YQuandelFilter");
}

TEST(YQuandelAudioEffectPluginTest, TheTypeEnablesTheParametersItUses)
{
    // Enabled flags of Resonance, Resonance range, Gain, Gain range, Character, Character range.
    const struct
    {
        int32_t type;
        bool flags[6];
    } cases[] = {
        {0, {false, false, false, false, false, false}},  {1, {true, true, false, false, false, false}},
        {11, {false, false, false, false, false, false}}, {42, {true, true, true, true, false, false}},
        {45, {true, true, false, false, true, true}},     {57, {true, true, true, true, true, true}},
        {90, {false, false, true, true, true, true}},     {113, {false, false, true, true, true, true}},
        {114, {true, true, true, true, true, false}},
    };
    const int32_t indexes[6] = {Q::Resonance, Q::ResonanceRange, Q::FilterGain,
                                Q::GainRange, Q::Character,      Q::CharacterRange};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        YPreparedQuandel q;
        q.Parameter(Q::FilterParameter(1, Q::Type)).enumeration.value = c.type;
        q->Update();
        q->ProcessUpdate();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(FilterEnabled(q, Q::FilterParameter(1, indexes[k])), c.flags[k]) << k;
        EXPECT_EQ(q.host.Count(2), c.type == 1 ? 0 : 1);
    }
}

TEST(YQuandelAudioEffectPluginTest, ACombAndBackAsksTheHostOnceEachTimeFromTheEditorsIdle)
{
    // Update may run on the audio thread: the host hears of the change from the main thread's
    // ProcessUpdate, once per change however many updates ran.
    YPreparedQuandel q;
    q.Parameter(Q::Type).enumeration.value = 90;
    q->Update();
    EXPECT_EQ(q.host.Count(2), 0);
    q->ProcessUpdate();
    q->ProcessUpdate();
    EXPECT_EQ(q.host.Count(2), 1);
    EXPECT_FALSE(FilterEnabled(q, Q::Resonance));
    EXPECT_TRUE(FilterEnabled(q, Q::CharacterRange));
    q.Parameter(Q::Type).enumeration.value = 1;
    q->Update();
    q->Update();
    q->ProcessUpdate();
    EXPECT_EQ(q.host.Count(2), 2);
    EXPECT_TRUE(FilterEnabled(q, Q::Resonance));
    EXPECT_FALSE(FilterEnabled(q, Q::FilterGain));
}

TEST(YQuandelAudioEffectPluginTest, UpdateBeforePrepareChangesNothing)
{
    YRecordingHost host;
    Q effect;
    effect.SetHostCallback(reinterpret_cast<intptr_t>(&host), &YRecordingHost::Callback);
    effect.GetParameter(Q::Type).enumeration.value = 90;
    effect.Update();
    EXPECT_TRUE(effect.GetParameter(Q::Resonance).HasFlag(YFlagEnabled));
    EXPECT_TRUE(host.commands.empty());
}

TEST(YQuandelAudioEffectPluginTest, PhaseOffsetsAccumulateTheDifference)
{
    const struct
    {
        double difference;
        double offsets[3];
    } cases[] = {{-0.25, {0.0, 0.75, 0.5}}, {0.75, {0.0, 0.75, 1.5}}, {0.0, {0.0, 0.0, 0.0}}};
    for (const auto& c : cases)
    {
        YPreparedQuandel q(3);
        q.Parameter(Q::LFOPhaseDifference).number.value = c.difference;
        q->Update();
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_DOUBLE_EQ(q->GetPhaseOffset(ch), c.offsets[ch]) << c.difference << " " << ch;
    }
}

TEST(YQuandelAudioEffectPluginTest, SideChainSwitchSetsTheInputBusesInUse)
{
    YPreparedQuandel q;
    EXPECT_EQ(q->GetInfo().counters[1], 1);
    q.Parameter(Q::FollowerSideChain).boolean.value = true;
    q->Update();
    EXPECT_EQ(q->GetInfo().counters[1], 2);
    EXPECT_TRUE(q->IsFollowerSideChainActive());
}

TEST(YQuandelAudioEffectPluginTest, TheSideChainIsReadWhileTheSwitchOrTheSettingUpdateTookIsOn)
{
    // Steps of the switch, each with or without an Update after it: the side-chain counts as read while
    // either the parameter or the setting in use is on.
    const struct
    {
        bool on;
        bool update;
        bool reads;
    } steps[] = {{false, false, false},
                 {true, false, true},
                 {true, true, true},
                 {false, false, true},
                 {false, true, false}};
    YPreparedQuandel q;
    for (const auto& step : steps)
    {
        q.Parameter(Q::FollowerSideChain).boolean.value = step.on;
        if (step.update)
            q->Update();
        EXPECT_EQ(q->ReadsSideChain(), step.reads) << step.on << step.update;
    }
}

TEST(YQuandelAudioEffectPluginTest, TheFactoryCreatesConnectsAndDeletesTheObject)
{
    YRecordingHost host;
    YPluginArguments arguments;
    const int64_t created = YQuandelAudioEffectPluginInterface(0, 8, arguments.cells);
    ASSERT_NE(created, 0);
    EXPECT_EQ(YQuandelAudioEffectPluginInterface(created, 8, arguments.cells), created);

    YPluginArguments connect;
    connect.SetPointer(0, &host);
    connect.SetPointer(1, reinterpret_cast<const void*>(&YRecordingHost::Callback));
    const int64_t connected = YQuandelAudioEffectPluginInterface(0, 0, connect.cells);
    ASSERT_NE(connected, 0);
    auto* effect = reinterpret_cast<Q*>(static_cast<intptr_t>(connected));
    EXPECT_EQ(YQuandelAudioEffectPluginInterface(connected, 2, arguments.cells),
              reinterpret_cast<intptr_t>(&effect->GetInfo()));
    const struct
    {
        int32_t command;
        int64_t result;
    } commands[] = {{102, 0}, {103, 0}, {105, 16384}, {9, -1}, {17, -1}};
    for (const auto& c : commands)
        EXPECT_EQ(YQuandelAudioEffectPluginInterface(connected, c.command, arguments.cells), c.result)
            << c.command;

    double rate = 48000.0;
    YPluginArguments prepare;
    prepare.SetValue(0, 2);
    prepare.SetPointer(1, &rate);
    EXPECT_EQ(YQuandelAudioEffectPluginInterface(connected, 100, prepare.cells), 0);
    EXPECT_EQ(effect->GetSampleRate(), 48000.0);
    effect->NotifyParameterChange(11);
    EXPECT_EQ(host.changedParameters, std::vector<int32_t>{11});

    EXPECT_EQ(YQuandelAudioEffectPluginInterface(connected, 1, arguments.cells), 0);
    EXPECT_EQ(YQuandelAudioEffectPluginInterface(created, 1, arguments.cells), 0);
}

TEST(YQuandelAudioEffectPluginTest, TheStateRoundTripsEverythingBeyondTheParameters)
{
    YPreparedQuandel source;
    source.Parameter(Q::FilterParameter(1, Q::Frequency)).number.value = 3.5;
    source->FilterEnabledFlag(1) = true;
    source->FollowerEqEnabledFlag() = true;
    source->GetFollowerEqualizer().bands[2].y = 6.0;
    source->GetFollowProcessor(1).enabled = true;
    source->GetFollowProcessor(1).maxNote = 100;
    source->GetMIDIResetProcessor().settings.enabled = true;
    source->GetShape().shapePosition = 3.0;
    YXmlItem state("settings");
    source->StoreParameters(state);
    ASSERT_NE(state.FindSubItem("MIDIFollow1"), nullptr);
    ASSERT_NE(state.FindSubItem("MIDIReset"), nullptr);
    ASSERT_NE(state.FindSubItem("FollowerEq"), nullptr);
    ASSERT_NE(state.FindSubItem("shape"), nullptr);
    EXPECT_EQ(YTestText(state.GetAttribute("FollowerEqEnabled", "")), "1");

    YPreparedQuandel target;
    target->LoadParameters(state);
    EXPECT_EQ(target.Parameter(Q::FilterParameter(1, Q::Frequency)).number.value, 3.5);
    EXPECT_TRUE(target->FilterEnabledFlag(1));
    EXPECT_TRUE(target->FollowerEqEnabledFlag());
    EXPECT_EQ(target->GetFollowerEqualizer().bands[2].y, 6.0);
    EXPECT_TRUE(target->GetFollowProcessor(1).enabled);
    EXPECT_EQ(target->GetFollowProcessor(1).maxNote, 100);
    EXPECT_FALSE(target->GetFollowProcessor(0).enabled);
    EXPECT_TRUE(target->GetMIDIResetProcessor().settings.enabled);
    EXPECT_EQ(target->GetShape().shapePosition, 3.0);
}

TEST(YQuandelAudioEffectPluginTest, AStateWithoutTheExtrasKeepsTheSwitchAndDefaultsTheFollowSettings)
{
    YPreparedQuandel q;
    q->FollowerEqEnabledFlag() = true;
    q->GetFollowProcessor(1).enabled = true;
    q->GetFollowProcessor(1).channel = 5;
    YXmlItem state("settings");
    q->LoadParameters(state);
    EXPECT_TRUE(q->FollowerEqEnabledFlag());
    EXPECT_FALSE(q->GetFollowProcessor(1).enabled);
    EXPECT_EQ(q->GetFollowProcessor(1).channel, 0);
}

TEST(YQuandelAudioEffectPluginTest, AFilterPresetOfOneFilterLoadsIntoTheOther)
{
    YPreparedQuandel q;
    q.Parameter(Q::FilterParameter(1, Q::Drive)).number.value = 0.7;
    q.Parameter(Q::FilterParameter(1, Q::Type)).enumeration.value = 90;
    q->GetFollowProcessor(1).enabled = true;
    q->GetFollowProcessor(1).minNote = 40;
    YXmlItem preset("preset");
    q->StoreGroup(Q::FilterParameter(1, Q::FilterEnabled), preset);
    EXPECT_NE(preset.FindSubItem("MIDIFollow"), nullptr);

    const double untouched = q.Parameter(Q::FilterParameter(1, Q::Frequency)).number.value = 3.9;
    q->LoadGroup(Q::FilterEnabled, preset);
    EXPECT_EQ(q.Parameter(Q::Drive).number.value, 0.7);
    EXPECT_EQ(q.Parameter(Q::Type).enumeration.value, 90);
    EXPECT_TRUE(q->GetFollowProcessor(0).enabled);
    EXPECT_EQ(q->GetFollowProcessor(0).minNote, 40);
    EXPECT_EQ(q.Parameter(Q::FilterParameter(1, Q::Frequency)).number.value, untouched);
    EXPECT_FALSE(FilterEnabled(q, Q::Resonance));
    EXPECT_EQ(q.host.Count(2), 1);

    YXmlItem empty("preset");
    q->LoadGroup(Q::FilterParameter(1, Q::FilterEnabled), empty);
    EXPECT_FALSE(q->GetFollowProcessor(1).enabled);
    EXPECT_EQ(q.Parameter(Q::FilterParameter(1, Q::Drive)).number.value, 0.0);
    EXPECT_EQ(q.Parameter(Q::Drive).number.value, 0.7);
}

TEST(YQuandelAudioEffectPluginTest, APresetSavedOnFilterTwosPanelLoadsIntoFilterOnesPanel)
{
    YPreparedQuandel q;
    auto manager = [&q](int32_t filter)
    {
        return dynamic_cast<YPresetManagerPluginGroup*>(
            q.Parameter(Q::FilterParameter(filter, Q::FilterEnabled)).presetManager.get());
    };
    q.Parameter(Q::FilterParameter(1, Q::Trim)).number.value = 0.25;
    q->GetFollowProcessor(1).maxVelocity = 0.5;
    YXmlItem preset("preset");
    ASSERT_TRUE(manager(1)->Group.SavePreset(preset, 0, nullptr, true));
    EXPECT_TRUE(manager(0)->Group.LoadPreset(preset, nullptr));
    EXPECT_EQ(q.Parameter(Q::Trim).number.value, 0.25);
    EXPECT_EQ(q->GetFollowProcessor(0).maxVelocity, 0.5);
    EXPECT_EQ(q.host.changedParameters, std::vector<int32_t>{-1});
}

TEST(YQuandelAudioEffectPluginTest, BothFiltersOffLeaveTheOutputHighPassAlone)
{
    // A 10 Hz sine comes out 24.1 dB lower: a fourth-order Butterworth high-pass at 20 Hz.
    const int n = 48000 / 256 * 256;
    YPreparedQuandel q(1);
    q->FilterEnabledFlag(0) = false;
    std::vector<float> in = YSine(n, 10.0, 48000.0, 0.5);
    std::vector<float> out(static_cast<size_t>(n));
    for (int done = 0; done < n; done += 256)
    {
        float* i[8] = {in.data() + done};
        float* o[8] = {out.data() + done};
        q.Run(i, nullptr, o, 256);
    }
    const double ratio = 20.0 * std::log10(YRms(out, 24000, size_t(n)) / YRms(in, 24000, size_t(n)));
    EXPECT_NEAR(ratio, -24.1, 0.05);
}

TEST(YQuandelAudioEffectPluginTest, DryWetAtZeroReturnsTheInputExactly)
{
    for (bool inPlace : {false, true})
    {
        YPreparedQuandel q;
        q.SetSteady(Q::DryWet, 0.0);
        q->FilterEnabledFlag(1) = true;
        q.SetSteady(Q::Drive, 0.8);
        q.SetSteady(Q::Gain, 12.0);
        const std::vector<float> noise = YTestNoise(512, 7);
        YChannelBuffers in(2, 512), out(2, 512);
        for (auto& channel : in.data)
            channel = noise;
        float** outputs = inPlace ? in.Table() : out.Table();
        q.Run(in.Table(), nullptr, outputs, 512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ(outputs[c][i], noise[size_t(i)]) << inPlace << " " << c << " " << i;
    }
}

TEST(YQuandelAudioEffectPluginTest, ABlockInPlaceGivesTheBitsOfOneApartAtAnyDryWet)
{
    // The effect says it processes in place: the dry signal the mix reads is the input's, whatever the
    // dry/wet does (steady, moving, not a number), over blocks of the filter moving with the LFO.
    struct Case
    {
        double from;
        double to;
    };
    const Case cases[] = {{1.0, 1.0}, {0.4, 0.4}, {1.0, 0.3}, {std::nan(""), std::nan("")}};
    ASSERT_TRUE(YQuandelAudioEffectPlugin().ProcessesInPlace());
    for (const Case& c : cases)
    {
        std::vector<std::vector<float>> rendered[2];
        for (bool inPlace : {false, true})
        {
            YPreparedQuandel q;
            q->FilterEnabledFlag(1) = true;
            q.SetSteady(Q::Drive, 0.5);
            const std::vector<float> noise = YTestNoise(4 * 200, 11);
            for (int block = 0; block < 4; ++block)
            {
                q.Parameter(Q::DryWet).number.previous = block == 0 ? c.from : c.to;
                q.Parameter(Q::DryWet).number.value = c.to;
                YChannelBuffers in(2, 200), out(2, 200);
                for (auto& channel : in.data)
                    channel.assign(noise.begin() + 200 * block, noise.begin() + 200 * (block + 1));
                float** outputs = inPlace ? in.Table() : out.Table();
                q.Run(in.Table(), nullptr, outputs, 200);
                for (int ch = 0; ch < 2; ++ch)
                    rendered[inPlace].emplace_back(outputs[ch], outputs[ch] + 200);
            }
        }
        ASSERT_EQ(rendered[0].size(), rendered[1].size());
        for (size_t k = 0; k < rendered[0].size(); ++k)
            EXPECT_EQ(0, std::memcmp(rendered[0][k].data(), rendered[1][k].data(), sizeof(float) * 200))
                << c.from << " to " << c.to << ", block " << k / 2 << ", channel " << k % 2;
    }
}

TEST(YQuandelAudioEffectPluginTest, ChannelsInPlaceApartAndMissingMixedGiveTheBitsOfAllApart)
{
    // Each channel is copied to its output only where the two differ: blocks with one channel in place
    // and the other apart give the bits of the same blocks with every output apart, and a missing input
    // those of silence on that channel, at a steady 100 % dry/wet (no mix) and at one that mixes.
    enum Layout
    {
        Apart,
        FirstInPlace,
        SecondInPlace,
        ApartSecondSilent,
        SecondMissing,
        Layouts,
    };
    for (double dryWet : {1.0, 0.4})
    {
        std::vector<float> rendered[Layouts];
        for (int layout = Apart; layout < Layouts; ++layout)
        {
            YPreparedQuandel q;
            q->FilterEnabledFlag(1) = true;
            q.SetSteady(Q::Drive, 0.5);
            q.SetSteady(Q::DryWet, dryWet);
            for (int block = 0; block < 4; ++block)
            {
                YChannelBuffers in(2, 64), out(2, 64);
                in.data[0] = YTestNoise(64, 5 + block);
                in.data[1] = YTestNoise(64, 17 + block);
                if (layout == ApartSecondSilent)
                    std::fill(in.data[1].begin(), in.data[1].end(), 0.0f);
                float* inputs[2] = {in.data[0].data(), layout == SecondMissing ? nullptr : in.data[1].data()};
                float* outputs[2] = {layout == FirstInPlace ? inputs[0] : out.data[0].data(),
                                     layout == SecondInPlace ? inputs[1] : out.data[1].data()};
                q.Run(inputs, nullptr, outputs, 64);
                for (int ch = 0; ch < 2; ++ch)
                    rendered[layout].insert(rendered[layout].end(), outputs[ch], outputs[ch] + 64);
            }
        }
        const auto same = [&](int a, int b)
        {
            return rendered[a].size() == size_t(2 * 4 * 64) && rendered[a] == rendered[b] &&
                   std::memcmp(rendered[a].data(), rendered[b].data(), sizeof(float) * rendered[a].size()) ==
                       0;
        };
        EXPECT_TRUE(same(Apart, FirstInPlace)) << "dry/wet " << dryWet;
        EXPECT_TRUE(same(Apart, SecondInPlace)) << "dry/wet " << dryWet;
        EXPECT_TRUE(same(ApartSecondSilent, SecondMissing)) << "dry/wet " << dryWet;
        EXPECT_FALSE(same(Apart, ApartSecondSilent)) << "the second channel's input is heard";
    }
}

TEST(YQuandelAudioEffectPluginTest, TheFollowerAloneFiltersEveryChannelAlike)
{
    // Depth 100 %: the LFO is not rendered and the phase difference has no effect. Without the follower
    // the same difference makes the channels differ.
    for (bool follower : {true, false})
    {
        YPreparedQuandel q;
        q->FollowerEnabledFlag() = follower;
        q.SetSteady(Q::FollowerDepth, 1.0);
        q.SetSteady(Q::FrequencyRange, 1.0);
        q.SetSteady(Q::LFOPhaseDifference, 0.5);
        q->Update();
        const std::vector<float> noise = YTestNoise(1024, 3);
        YChannelBuffers in(2, 1024), out(2, 1024);
        in.data[0] = noise;
        in.data[1] = noise;
        q.Run(in.Table(), nullptr, out.Table(), 1024);
        EXPECT_EQ(out.data[0] == out.data[1], follower);
    }
}

TEST(YQuandelAudioEffectPluginTest, AnInactiveSideChainReadsSilence)
{
    // Null side-chain pointers give the same output as a silent side-chain bus.
    std::vector<float> results[2];
    for (int run = 0; run < 2; ++run)
    {
        YPreparedQuandel q;
        q->FollowerEnabledFlag() = true;
        q->FollowerEqEnabledFlag() = true;
        q.SetSteady(Q::FollowerDepth, 0.5);
        q.SetSteady(Q::FrequencyRange, 1.0);
        q.Parameter(Q::FollowerSideChain).boolean.value = true;
        q->Update();
        YChannelBuffers in(2, 512, 0.25f), out(2, 512), silent(2, 512);
        float* partial[8] = {silent.Table()[0]};
        q.Run(in.Table(), run == 0 ? nullptr : partial, out.Table(), 512);
        results[run] = out.data[1];
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(YQuandelAudioEffectPluginTest, ExtremeSettingsKeepTheOutputFinite)
{
    const struct
    {
        int32_t index;
        double value;
    } cases[] = {{Q::Trim, 1.0},          {Q::FollowerMax, 0.0}, {Q::FrequencyRange, -1.0},
                 {Q::Drive, 1.0},         {Q::Resonance, 1.0},   {Q::FilterSaturation, 1.0},
                 {Q::FollowerDepth, 0.5}, {Q::Saturation, 1.0}};
    for (const auto& c : cases)
    {
        YPreparedQuandel q;
        q->FollowerEnabledFlag() = true;
        q.SetSteady(Q::FollowerDepth, 0.3);
        q.SetSteady(c.index, c.value);
        YChannelBuffers in(2, 256), out(2, 256);
        in.data[0] = YTestNoise(256, 11);
        in.data[1] = YTestNoise(256, 12);
        for (int block = 0; block < 20; ++block)
            q.Run(in.Table(), nullptr, out.Table(), 256);
        for (const auto& channel : out.data)
            for (float x : channel)
                ASSERT_TRUE(std::isfinite(x)) << c.index;
    }
}

TEST(YQuandelAudioEffectPluginTest, TheControlOpensOrClosesTheFilterByRangeInvertAndTrim)
{
    // The override holds the LFO: at 1 the control is 1 and a positive range opens the low-pass to
    // 20 kHz, a negative one closes it to about 25 Hz. Invert turns the control over; a trim at 1 lets
    // only the LFO's top through.
    const struct
    {
        double range, override;
        bool invert;
        double trim;
        bool open;
    } cases[] = {
        {1.0, 1.0, false, 0.0, true},  {-1.0, 1.0, false, 0.0, false}, {1.0, 1.0, true, 0.0, false},
        {1.0, 1.0, false, 1.0, true},  {1.0, 0.9, false, 1.0, false},  {1.0, 1.0, false, 0.5, true},
        {1.0, 0.0, false, 0.5, false},
    };
    for (const auto& c : cases)
    {
        YPreparedQuandel q(1);
        q.SetSteady(Q::LFOOverride, c.override);
        q.SetSteady(Q::FrequencyRange, c.range);
        q.SetSteady(Q::Trim, c.trim);
        q.Parameter(Q::LFOInvert).boolean.value = c.invert;
        const std::vector<float> noise = YTestNoise(4096, 5);
        std::vector<float> out(4096);
        float* i[8] = {const_cast<float*>(noise.data())};
        float* o[8] = {out.data()};
        q.Run(i, nullptr, o, 4096);
        const double level = YRms(out, 2048, 4096) / YRms(noise, 2048, 4096);
        EXPECT_EQ(level > 0.5, c.open) << c.range << " " << c.override << " " << c.invert << " " << c.trim;
        EXPECT_TRUE(level > 0.5 || level < 0.05) << level;
    }
}

TEST(YQuandelAudioEffectPluginTest, ClippingBoundsTheOutputBeforeTheDryWetMix)
{
    const struct
    {
        bool clipping;
        double dryWet;
        double peakAbove;
        double peakBelow;
    } cases[] = {{false, 1.0, 1.5, 10.0}, {true, 1.0, 0.99, 1.0}, {true, 0.5, 1.4, 1.55}};
    for (const auto& c : cases)
    {
        YPreparedQuandel q(1);
        q->FilterEnabledFlag(0) = false;
        q.SetSteady(Q::Gain, 6.0);
        q.SetSteady(Q::DryWet, c.dryWet);
        q.Parameter(Q::Clipping).boolean.value = c.clipping;
        const std::vector<float> sine = YSine(4800, 1000.0, 48000.0, 2.0);
        std::vector<float> out(4800);
        float* i[8] = {const_cast<float*>(sine.data())};
        float* o[8] = {out.data()};
        q.Run(i, nullptr, o, 4800);
        float peak = 0.0f;
        for (size_t k = 2400; k < out.size(); ++k)
            peak = std::fmax(peak, std::fabs(out[k]));
        EXPECT_GT(peak, c.peakAbove) << c.clipping << " " << c.dryWet;
        EXPECT_LE(peak, c.peakBelow) << c.clipping << " " << c.dryWet;
    }
}

TEST(YQuandelAudioEffectPluginTest, TheOutputGainAndDryWetHoldOrRampAsTheirRoutinesDo)
{
    // The output gain and then the dry/wet mix end the chain: a block of either is the block at unity
    // gain and 100 % wet put through its routine. The steady neutral setting skips the routine; its
    // neighbours must not.
    const struct
    {
        int32_t parameter;
        double previous;
        double value;
    } cases[] = {
        {Q::Gain, 0.0, 0.0},     // steady at unity
        {Q::Gain, 0.0, 1e-21},   // a move below 1e-20 counts as none
        {Q::Gain, 0.0, 1e-18},   // a move too small to change the gain, which the previous value follows
        {Q::Gain, -6.0, -6.0},   // steady, not unity
        {Q::Gain, 0.0, -6.0},    // ramping away from unity
        {Q::Gain, -6.0, 0.0},    // ramping onto unity
        {Q::Gain, 0.0, 1e-5},    // a ramp of a tiny gain change
        {Q::DryWet, 1.0, 1.0},   // steady, all wet
        {Q::DryWet, 1.0, 0.5},   // ramping away from all wet
        {Q::DryWet, 0.5, 1.0},   // ramping onto all wet
        {Q::DryWet, 0.75, 0.75}, // steady, mixed
        {Q::DryWet, 1.0, 1.0 - 1e-12}, // a ramp of a tiny change
    };
    const std::vector<float> noise = YTestNoise(256, 11);
    YChannelBuffers in(2, 256);
    for (auto& channel : in.data)
        channel = noise;
    const auto run = [&](int32_t parameter, double previous, double value, YChannelBuffers& out)
    {
        YPreparedQuandel q;
        q.Parameter(parameter).number.previous = previous;
        q.Parameter(parameter).number.value = value;
        q.Run(in.Table(), nullptr, out.Table(), 256);
        return q.Parameter(parameter).number.previous;
    };
    YChannelBuffers neutral(2, 256);
    run(Q::Gain, 0.0, 0.0, neutral);
    for (const auto& c : cases)
    {
        YChannelBuffers out(2, 256), expected = neutral;
        EXPECT_EQ(std::fabs(c.value - c.previous) < 1e-20 ? c.previous : c.value,
                  run(c.parameter, c.previous, c.value, out))
            << c.parameter << " " << c.previous << " " << c.value;
        YPreparedQuandel reference;
        YPluginParameterDescriptor& d = reference.Parameter(c.parameter);
        d.number.previous = c.previous;
        d.number.value = c.value;
        if (c.parameter == Q::Gain)
            reference->ApplyGain(d, expected.Table(), expected.Table(), 256, 1.0, false);
        else
            reference->MixDryWet(d, in.Table(), expected.Table(), 256, false);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(expected.data[size_t(ch)][size_t(i)], out.data[size_t(ch)][size_t(i)])
                    << c.parameter << " " << c.previous << " " << c.value << " " << ch << " " << i;
    }
}

TEST(YQuandelAudioEffectPluginTest, BlocksLongerThanTheLargestSubBlockRunInPieces)
{
    YPreparedQuandel whole(2, 48000.0, 1024), pieces(2, 48000.0, 256);
    const std::vector<float> noise = YTestNoise(1000, 21);
    YChannelBuffers in(2, 1000), a(2, 1000), b(2, 1000);
    in.data[0] = noise;
    in.data[1] = noise;
    whole.Run(in.Table(), nullptr, a.Table(), 1000);
    pieces.Run(in.Table(), nullptr, b.Table(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(a.data[0][size_t(i)], b.data[0][size_t(i)], 1e-4) << i;
    EXPECT_NEAR(whole->GetPhase(), pieces->GetPhase(), 1e-12);
}

TEST(YQuandelAudioEffectPluginTest, AtMostEightChannelsArePrepared)
{
    YPreparedQuandel q(12);
    EXPECT_EQ(q->GetChannelCount(), 8);
    YChannelBuffers in(8, 64, 0.1f), out(8, 64);
    q.Run(in.Table(), nullptr, out.Table(), 64);
    EXPECT_TRUE(std::isfinite(out.data[7][63]));
}

TEST(YQuandelAudioEffectPluginTest, TheHighPassAddsItsOffsetAfterEachSectionAndOnceMore)
{
    // Silence through the output stage alone: 1e-15 after the first section, the second section passes
    // 0.9976 of it and adds its own, and one more follows the cascade: 2.9976e-15 (once after the cascade
    // alone would give 1e-15). With filter 1 its engine's 1e-15 and its own high-pass come first: 6.978e-15.
    for (bool filter : {false, true})
    {
        YPreparedQuandel q(1);
        q->FilterEnabledFlag(0) = filter;
        // Prepared with the switch where it is, so no fade runs.
        q->PrepareAndUpdate(1, 48000.0);
        YChannelBuffers in(1, 64), out(1, 64);
        q.Run(in.Table(), nullptr, out.Table(), 64);
        EXPECT_NEAR(out.data[0][0], filter ? 6.978e-15 : 2.9976e-15, 0.001e-15) << filter;
    }
}

TEST(YQuandelAudioEffectPluginTest, AnLFONoStageReadsAdvancesExactlyAsARenderedOne)
{
    // With every range at 0 no stage reads the control, so the LFO is not rendered; its transition
    // records must still come out bit for bit as where a range reads it, through a shape edit's glide.
    const struct
    {
        double phaseDifference;
        int block;
    } cases[] = {{0.0, 1}, {0.0, 2}, {0.0, 3}, {0.25, 64}, {0.25, 257}, {0.0, 1000}};
    for (const auto& c : cases)
    {
        YPreparedQuandel unread(2);
        YPreparedQuandel read(2);
        read.SetSteady(Q::FrequencyRange, 0.5);
        for (YPreparedQuandel* q : {&unread, &read})
            q->SetSteady(Q::LFOPhaseDifference, c.phaseDifference);
        const std::vector<float> noise = YTestNoise(c.block, 7);
        YChannelBuffers in(2, c.block);
        in.data[0] = noise;
        in.data[1] = noise;
        YChannelBuffers outUnread(2, c.block);
        YChannelBuffers outRead(2, c.block);
        for (int b = 0; b < 12; ++b)
        {
            if (b == 5)
                for (YPreparedQuandel* q : {&unread, &read})
                {
                    (*q)->GetShape().shapePosition = 0.0;
                    (*q)->GetShape().renderNeeded = true;
                }
            unread.Run(in.Table(), nullptr, outUnread.Table(), c.block);
            read.Run(in.Table(), nullptr, outRead.Table(), c.block);
            for (int32_t ch = 0; ch < 2; ++ch)
            {
                const YLFOTransitionRecord& a = unread->GetTransition(ch);
                const YLFOTransitionRecord& e = read->GetTransition(ch);
                const auto where = ::testing::Message()
                                   << "block size " << c.block << ", block " << b << ", channel " << ch;
                EXPECT_EQ(e.previous1, a.previous1) << where;
                EXPECT_EQ(e.previous2, a.previous2) << where;
                EXPECT_EQ(e.offset, a.offset) << where;
                EXPECT_EQ(e.step, a.step) << where;
                EXPECT_EQ(e.pending, a.pending) << where;
                EXPECT_EQ(e.remaining, a.remaining) << where;
            }
        }
    }
}
