// Tests of YAudioEffectPluginToAudioPluginAdapter: creation, channel names, host parameters and learning.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

std::vector<std::string> Texts(const YStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(YText(list[i]));
    return out;
}

// A bare adapter with modulators, for the channel names.
class ChannelNamesPlugin : public Adapter
{
public:
    explicit ChannelNamesPlugin(int32_t modulators) { CreateLFOs(modulators); }
};
} // namespace

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ChannelNamesFollowTheBusesTheModulatorsAndTheSurroundSetting)
{
    struct Case
    {
        bool surround;
        int32_t maxChannels;
        int32_t modulators;
        int32_t buses;
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;
        bool sideChainForLFOs;
    };
    std::vector<std::string> surroundIn, surroundOut;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 8; ++c)
            surroundIn.push_back((k == 0 ? "In " : "Sidechain " + std::to_string(k) + " ") +
                                 std::to_string(c));
    for (int c = 0; c < 8; ++c)
        surroundOut.push_back("Out " + std::to_string(c));
    const Case cases[] = {
        {false, 8, 4, 1, {"In L", "In R", "Sidechain L", "Sidechain R"}, {"Out L", "Out R"}, true},
        {false, 8, 0, 1, {"In L", "In R"}, {"Out L", "Out R"}, false},
        {false,
         8,
         0,
         3,
         {"In L", "In R", "Sidechain L 1", "Sidechain R 1", "Sidechain L 2", "Sidechain R 2"},
         {"Out L", "Out R"},
         false},
        {false, 8, 0, 0, {}, {"Out L", "Out R"}, false},
        {true, 8, 0, 3, surroundIn, surroundOut, false},
        {true, 2, 0, 1, {"In L", "In R"}, {"Out L", "Out R"}, false}, // surround needs 3 channels or more
    };
    for (const Case& c : cases)
    {
        YEffectBaseConfiguration configuration;
        YEffectBaseConfiguration::SetSurround(c.surround);
        ChannelNamesPlugin plugin(c.modulators);
        plugin.MaxChannels = c.maxChannels;
        plugin.CreateChannelNames(c.buses);
        EXPECT_EQ(c.inputs, Texts(plugin.inputChannelNames)) << c.buses;
        EXPECT_EQ(c.outputs, Texts(plugin.outputChannelNames)) << c.buses;
        EXPECT_EQ(c.sideChainForLFOs, plugin.SidechainForLFOs);
        EXPECT_EQ(c.surround && c.maxChannels >= 3 ? c.maxChannels : 2, plugin.channelsPerBus);
    }
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, OneMaximumChannelNamesNothingAndKeepsTheChannelCount)
{
    YEffectBaseConfiguration configuration;
    ChannelNamesPlugin plugin(4);
    plugin.MaxChannels = 1;
    plugin.channelsPerBus = 5;
    plugin.CreateChannelNames(1);
    EXPECT_TRUE(plugin.inputChannelNames.IsEmpty());
    EXPECT_TRUE(plugin.outputChannelNames.IsEmpty());
    EXPECT_EQ(5, plugin.channelsPerBus);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest,
     HostOrderRunsFromTheDspObjectThroughTheSubSystemsToTheTriggers)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    const char* const anchors[] = {"Gain - Gain",
                                   "LFO 1 - Enabled",
                                   "LFO 2 - Enabled",
                                   "LFO 3 - Enabled",
                                   "LFO 4 - Enabled",
                                   "MultiParameter 1",
                                   "MultiParameter 2",
                                   "MultiParameter 3",
                                   "MultiParameter 4",
                                   "MIDI controllers - Controller 1 Enabled",
                                   "MIDI controllers - Controller 32 Range",
                                   "MIDI note controllers - Note controller 1 Enabled",
                                   "MIDI note controllers - Note controller 32 MaxValue",
                                   "Preset trigger - previous",
                                   "Preset trigger - next"};
    int32_t previous = -1;
    for (const char* id : anchors)
    {
        const int32_t index = YFindParameter(*facade, id);
        EXPECT_GT(index, previous) << id;
        previous = index;
    }
    EXPECT_EQ(0, YFindParameter(*facade, "Gain - Gain"));
    EXPECT_EQ(facade->GetParameterCount() - 1, previous);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ControllerParameterNamesBorrowOneTextForEveryInstance)
{
    YEffectBaseConfiguration configuration;
    auto first = YMakeTestPlugin();
    auto second = YMakeTestPlugin();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    Adapter& a = first->GetPlugin();
    Adapter& b = second->GetPlugin();
    EXPECT_EQ("Controller 32 Range", YText(a.Controllers[31]->Range.name));
    EXPECT_EQ("Note controller 1 Enabled", YText(a.NoteControllers[0]->Enabled.name));
    const std::pair<const YString*, const YString*> names[] = {
        {&a.Controllers[0]->Enabled.name, &b.Controllers[0]->Enabled.name},
        {&a.Controllers[31]->Range.name, &b.Controllers[31]->Range.name},
        {&a.NoteControllers[0]->Enabled.name, &b.NoteControllers[0]->Enabled.name},
        {&a.NoteControllers[31]->MaxValue.name, &b.NoteControllers[31]->MaxValue.name},
    };
    for (const auto& [x, y] : names)
    {
        ASSERT_TRUE(x->IsLiteral() && y->IsLiteral()) << YText(*x);
        EXPECT_EQ(x->GetLiteral(), y->GetLiteral()) << YText(*x);
    }
    EXPECT_NE(a.Controllers[0]->Enabled.name.GetLiteral(), a.Controllers[1]->Enabled.name.GetLiteral());
}

namespace
{
// The test plug-in with an arpeggiator, made before the parameters are published.
class ArpPlugin : public YTestEffectPlugin
{
public:
    ArpPlugin() { CreateArp(); }
};
} // namespace

TEST(YAudioEffectPluginToAudioPluginAdapterTest, AnArpeggiatorPublishesItsSevenSettingsBeforeTheTriggers)
{
    YEffectBaseConfiguration configuration;
    auto plain = YMakeTestPlugin();
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(-1, YFindParameter(*plain, "Arpeggiator - Enabled"));

    auto facade = YMakeTestPlugin<ArpPlugin>();
    ASSERT_NE(nullptr, facade);
    EXPECT_EQ(plain->GetParameterCount() + 7, facade->GetParameterCount());
    const int32_t first = YFindParameter(*facade, "Arpeggiator - Enabled");
    EXPECT_EQ(YFindParameter(*facade, "MIDI note controllers - Note controller 32 MaxValue") + 1, first);
    const char* const ids[] = {"Arpeggiator - Enabled",        "Arpeggiator - Steps",
                               "Arpeggiator - Rate",           "Arpeggiator - Octaves",
                               "Arpeggiator - Note length",    "Arpeggiator - Shuffle",
                               "Arpeggiator - Sequence length"};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(first + i, YFindParameter(*facade, ids[i])) << ids[i];
    EXPECT_EQ(first + 7, YFindParameter(*facade, "Preset trigger - previous"));

    // The host drives the arpeggiator's settings.
    Adapter& plugin = facade->GetPlugin();
    EXPECT_EQ(&plugin, plugin.Arp->Owner);
    facade->SetParameter(first, 1.0);
    facade->SetParameter(first + 1, 1.0);
    EXPECT_TRUE(plugin.Arp->IsEnabled());
    EXPECT_EQ(32, plugin.Arp->Steps.integer.value);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, MultiparameterButtonsShowNameNumberOrLearning)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    plugin.MultiParameters[0]->Name = "Lead";
    plugin.MultiParameters[1]->Name = "Lead";
    plugin.MultiParameters[1]->Recording = true;
    EXPECT_EQ("Lead", YText(plugin.GetMultiParameterButtonCaption(0)));
    EXPECT_EQ("REC", YText(plugin.GetMultiParameterButtonCaption(1)));
    EXPECT_EQ("M 3", YText(plugin.GetMultiParameterButtonCaption(2)));
    EXPECT_EQ("", YText(plugin.GetMultiParameterButtonCaption(4)));
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, AModulatorPublishesItsRowsInRegistrationOrder)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    const int32_t first = YFindParameter(*facade, "LFO 1 - Enabled");
    const char* const rows[] = {"LFO 1 - Enabled",
                                "LFO 1 - Value",
                                "LFO 1 - MaxValue",
                                "LFO 1 - Range",
                                "LFO 1 - Parameter 2 Value",
                                "LFO 1 - Parameter 4 Range",
                                "LFO 1 - Frequency",
                                "LFO 1 - sync - Synchronization",
                                "LFO 1 - synclength__ - Length",
                                "LFO 1 - synctype - Type",
                                "LFO 1 - Shape - Shape",
                                "LFO 1 - Shape - Step sequencer - Value 1",
                                "LFO 1 - Shape - Step sequencer - Shape 32",
                                "LFO 1 - Shape - Transformations - Halve",
                                "LFO 1 - Side-chain",
                                "LFO 1 - Automated value",
                                "LFO 1 - Follower - LFO modulation",
                                "LFO 1 - Follower - Bandpass Q",
                                "LFO 1 - Envelope - Interval size",
                                "LFO 1 - Envelope - Attack",
                                "LFO 1 - Envelope - Reserved",
                                "LFO 1 - Randomizer - Interval size",
                                "LFO 1 - Pitch - LFO modulation",
                                "LFO 1 - Pitch - Shift octaves",
                                "LFO 1 - Pitch - Auto-tune depth"};
    int32_t previous = first - 1;
    for (const char* id : rows)
    {
        const int32_t index = YFindParameter(*facade, id);
        EXPECT_GT(index, previous) << id;
        previous = index;
    }
    // 140 host parameters per modulator; the next one starts right after.
    EXPECT_EQ(first + 140, YFindParameter(*facade, "LFO 2 - Enabled"));
    EXPECT_EQ(first + 139, previous);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, GroupDescriptionsSetTheNamePrefixOfTheParametersAfterThem)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    struct Case
    {
        int32_t index;
        const char* prefix;
    };
    const Case cases[] = {{YTestDSPObject::PanelLevel, "Panel"},
                          {YEffectTestDSPObject::Cutoff, "Filter"},
                          {YEffectTestDSPObject::Depth, "Filter - Envelope"},
                          {YEffectTestDSPObject::Mix, ""}};
    for (const Case& c : cases)
    {
        ParameterBase* parameter = plugin.ParameterTable.Find(c.index);
        ASSERT_NE(nullptr, parameter) << c.index;
        EXPECT_EQ(c.prefix, YText(parameter->secondIdPart)) << c.index;
    }
    // Groups without a linked switch, their ends, texts and panel markers publish nothing.
    for (int32_t index :
         {int32_t(YEffectTestDSPObject::EnvelopeGroup), int32_t(YEffectTestDSPObject::FilterEnd),
          int32_t(YEffectTestDSPObject::Label), int32_t(YEffectTestDSPObject::Marker)})
        EXPECT_EQ(nullptr, plugin.ParameterTable.Find(index)) << index;
    EXPECT_NE(nullptr, plugin.ParameterTable.Find(YEffectTestDSPObject::Filter));
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ANewGroupOfNamesEmptiesThePrefix)
{
    YEffectBaseConfiguration configuration;
    YEffectTestDSPObject::Options options;
    options.newGroupAtDepth = true;
    auto facade = YMakeTestPlugin(options);
    ASSERT_NE(nullptr, facade);
    EXPECT_EQ("", YText(facade->GetPlugin().ParameterTable.Find(YEffectTestDSPObject::Depth)->secondIdPart));
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, TheSecondSetFollowsTheMainDescriptionsAndIsRebuiltOnRequest)
{
    YEffectBaseConfiguration configuration;
    YEffectTestDSPObject::Options options;
    options.secondSet = true;
    auto facade = YMakeTestPlugin(options);
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    EXPECT_TRUE(plugin.SeparateSecondParameterSet);
    // Its index continues after the main descriptions, in the second table.
    ParameterBase* extra = plugin.SecondParameterTable.Find(YEffectTestDSPObject::FullCount);
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(nullptr, plugin.ParameterTable.Find(YEffectTestDSPObject::FullCount));
    EXPECT_TRUE(extra->temporary);
    // The DSP object reports a new parameter list (call-back 2): the set is made again.
    const int32_t adapters = plugin.GetAutomationAdapterCount();
    YDspOf(*facade).CallHost(YPluginCallback::StatesChanged, nullptr);
    EXPECT_EQ(adapters, plugin.GetAutomationAdapterCount());
    ParameterBase* rebuilt = plugin.SecondParameterTable.Find(YEffectTestDSPObject::FullCount);
    ASSERT_NE(nullptr, rebuilt);
    int extras = 0;
    for (int32_t i = 0; i < plugin.GetAutomationAdapterCount(); ++i)
        extras += plugin.GetAutomationAdapter(i) == rebuilt ? 1 : 0;
    EXPECT_EQ(1, extras);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, SubObjectsArePublishedAsCompositesByKind)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    const char* const published[] = {"Signal - Shape",
                                     "Signal - Step sequencer - Value 32",
                                     "Signal - Transformations - Phase",
                                     "Signal - Shape harmonics - Phase 7",
                                     "Signal - Harmonics - Phase 64",
                                     "Amp - Amp - Envelope - Attack",
                                     "Curve - Point 3 Y",
                                     "Graph - Point 5 smoothness"};
    for (const char* id : published)
        EXPECT_GE(YFindParameter(*facade, id), 0) << id;
    // An envelope graph publishes the envelope it shows: its second point falls from 1 to 0, and its
    // third point does not exist.
    const int32_t y2 = YFindParameter(*facade, "Graph - Point 2 Y");
    EXPECT_DOUBLE_EQ(facade->GetParameter(y2), 0.0);
    EXPECT_DOUBLE_EQ(facade->GetParameter(YFindParameter(*facade, "Graph - Point 1 Y")), 1.0);
    EXPECT_TRUE(facade->GetParameterValueText(YFindParameter(*facade, "Graph - Point 3 X")).IsEmpty());
    facade->SetParameter(y2, 0.25);
    EXPECT_DOUBLE_EQ(static_cast<YEffectTestDSPObject&>(*facade->GetPlugin().Effect).graphCurve[1].y, 0.25);
    // Generator composites keep a code of at least 78.
    Adapter& plugin = facade->GetPlugin();
    const int32_t shape = YFindParameter(*facade, "Signal - Shape");
    EXPECT_GE(plugin.TryFindAutomationAdapter(shape)->orderKey, 78);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, AnInvalidDescriptionFailsTheCreationAndDestroysTheDspObject)
{
    YEffectBaseConfiguration configuration;
    const int before = YTestDSPObject::liveObjects;
    YEffectTestDSPObject::Options options;
    options.invalidKind = true;
    EXPECT_EQ(nullptr, YMakeTestPlugin(options));
    EXPECT_EQ(before, YTestDSPObject::liveObjects);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, AFactoryWithoutDspObjectLeavesAPluginThatTouchesNoDspObject)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin({}, nullptr);
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    EXPECT_EQ(nullptr, plugin.Effect);
    EXPECT_EQ("Error creating plugin.", YText(plugin.GetInitializeError()));
    EXPECT_EQ(0, facade->GetParameterCount());
    facade->SetSampleRate(48000.0);
    facade->SetChannelCounts(2, 2);
    facade->Resume();
    YHostBuffers in(1, 2, 64, 0.5f), out(1, 2, 64);
    facade->ProcessBlock(in.Table(), out.Table(), 64, true);
    double gain = 2.0;
    EXPECT_EQ(0, plugin.SetOutputGainParameter(gain));
    EXPECT_EQ(0, facade->GetLatency());
    plugin.ComputeOptimalOutputGain();
    plugin.ReloadParameterList();
    // State A is still seeded.
    EXPECT_EQ("7", YText(YPluginOf(*facade).States[0].GetAttribute("Marker", "")));
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ALearningModulatorRecordsTheRangeTheMovesCovered)
{
    struct Case
    {
        std::vector<double> moves;
        double value;
        double maxValue;
        double range;
        double recordedMin;
        double recordedMax;
    };
    const Case cases[] = {
        {{0.3, 0.8, 0.5}, 0.3, 0.8, 0.5, 0.3, 0.8},
        {{0.4}, 0.5, 0.5, 1.0, 0.4, 0.4}, // a single value only records the range
        {{0.4, 0.4}, 0.5, 0.5, 1.0, 0.4, 0.4},
    };
    YEffectBaseConfiguration configuration;
    for (const Case& c : cases)
    {
        auto facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        Adapter& plugin = facade->GetPlugin();
        Adapter::YLFO& modulator = *plugin.LFOs[0];
        modulator.Recording = true;
        const int32_t mix = YFindParameter(*facade, "Mix - Mix");
        for (double v : c.moves)
            plugin.SendAutomation(mix, v);
        ASSERT_EQ(2, modulator.GetTargetCount());
        const Adapter::YLFOParameter& target = *modulator.Targets[1];
        EXPECT_EQ(mix, target.ParameterIndex);
        EXPECT_EQ("Mix - Mix", YText(target.ParameterName));
        EXPECT_TRUE(target.ParameterEnabled);
        EXPECT_DOUBLE_EQ(c.value, target.Value.number.value);
        EXPECT_DOUBLE_EQ(c.maxValue, target.MaxValue.number.value);
        EXPECT_DOUBLE_EQ(c.range, target.Range.number.value);
        EXPECT_EQ(c.recordedMin, target.RecordedMin);
        EXPECT_EQ(c.recordedMax, target.RecordedMax);
        if (c.moves.size() > 2)
        {
            EXPECT_EQ(Adapter::YRangeMode::Interval, target.RangeMode);
        }
        // The other sub-systems were not learning.
        EXPECT_EQ(1, plugin.LFOs[1]->GetTargetCount());
        EXPECT_EQ(1, plugin.MultiParameters[0]->GetTargetCount());
    }
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ALearningMultiparameterTakesEveryMovedParameterOnce)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    Adapter::YMultiParameter& m = *plugin.MultiParameters[2];
    m.Recording = true;
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const int32_t depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
    ASSERT_GE(depth, 0);
    for (double v : {0.1, 0.9})
    {
        plugin.SendAutomation(mix, v);
        plugin.SendAutomation(depth, 1.0 - v);
    }
    ASSERT_EQ(3, m.GetTargetCount());
    EXPECT_EQ(mix, m.Targets[1]->ParameterIndex);
    EXPECT_EQ(depth, m.Targets[2]->ParameterIndex);
    EXPECT_EQ(0.5f, m.Targets[1]->BankValues[32]);
    // The new target shows its values in the units of the list's first target parameter.
    EXPECT_EQ(&Adapter::YParameterToEditContainerBase::TargetValueText, m.Targets[2]->Value.valueText);
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, TheOutputGainMovesByTheGainInDecibelsWithinItsRange)
{
    struct Case
    {
        double start;
        double gain;
        double expected;
        int32_t written;
    };
    const Case cases[] = {
        {0.0, 2.0, 6.020599913279624, 1},
        {20.0, 2.0, 24.0, 1}, // clamped at the maximum
        {0.0, 0.5, -6.020599913279624, 1},
        {3.0, 0.0, 3.0, 0}, // the matcher's 0 before it measured changes nothing
        {3.0, -1.0, 3.0, 0},
        {3.0, std::nan(""), 3.0, 0},
        {3.0, INFINITY, 3.0, 0},
    };
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    YPluginParameterDescriptor& outputGain = YDspOf(*facade).records[YEffectTestDSPObject::OutputGain];
    for (const Case& c : cases)
    {
        outputGain.number.value = c.start;
        double gain = c.gain;
        EXPECT_EQ(c.written, plugin.SetOutputGainParameter(gain)) << c.gain;
        EXPECT_NEAR(c.expected, outputGain.number.value, 1e-12) << c.gain;
    }
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, TheRangeMappingCutsOrMovesTheSwingToFit)
{
    using Mode = Adapter::YRangeMode;
    struct Case
    {
        Mode mode;
        double value;
        double maxValue;
        double range;
        bool invert;
        double s;
        double expected;
    };
    const Case cases[] = {
        {Mode::UpAndDown, 0.9, 0.0, 0.6, false, -1.0, 0.8}, {Mode::UpAndDown, 0.9, 0.0, 0.6, false, 1.0, 1.0},
        {Mode::FullRange, 0.9, 0.0, 0.6, false, -1.0, 0.4}, {Mode::FullRange, 0.9, 0.0, 0.6, false, 1.0, 1.0},
        {Mode::UpOnly, 0.7, 0.0, 0.5, false, -1.0, 0.7},    {Mode::UpOnly, 0.7, 0.0, 0.5, false, 1.0, 1.0},
        {Mode::DownOnly, 0.2, 0.0, 0.5, false, 1.0, 0.0},   {Mode::DownOnly, 0.2, 0.0, 0.5, true, 1.0, 0.2},
        {Mode::Interval, 0.3, 0.8, 0.0, false, 0.0, 0.55},  {Mode::Interval, 0.3, 0.8, 0.0, true, 1.0, 0.3},
        {Mode(7), 0.3, 0.8, 0.5, false, 1.0, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected,
                    Adapter::MapToTargetRange(c.s, c.value, c.maxValue, c.range, c.mode, c.invert), 1e-12)
            << int(c.mode) << " s " << c.s;
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, NamedMultiparametersAreListedByGroupKeepingTheirSlotOrder)
{
    struct Case
    {
        std::vector<const char*> names;
        std::vector<const char*> groups;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {{"x", "*y", "z", ""}, {"b", "a", "A", "a"}, {2, 0}},
        {{"p", "q", "r", "s"}, {"b", "A", "a", "B"}, {1, 2, 0, 3}},
        {{"", "", "", ""}, {"a", "b", "c", "d"}, {}},
    };
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    for (const Case& c : cases)
    {
        for (int i = 0; i < 4; ++i)
        {
            plugin.MultiParameters[i]->Name = c.names[size_t(i)];
            plugin.MultiParameters[i]->Group = c.groups[size_t(i)];
        }
        const YList<Adapter::YMultiParameter*> sorted = plugin.SortMultiParametersByGroup();
        std::vector<int32_t> order;
        for (int i = 0; i < sorted.GetCount(); ++i)
            order.push_back(sorted[i]->Index);
        EXPECT_EQ(c.order, order);
    }
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, DefaultControllersGoToTheFirstAndTheNamedMultiparameters)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    plugin.MultiParameters[1]->Name = "Drive";
    plugin.MultiParameters[3]->Name = "Tone";
    plugin.Controllers[2]->ParameterName = "Mix - Mix"; // already assigned: stays
    plugin.AssignDefaultControllers();
    EXPECT_EQ("MultiParameter 1", YText(plugin.Controllers[0]->ParameterName));
    EXPECT_EQ(YFindParameter(*facade, "MultiParameter 1"), plugin.Controllers[0]->ParameterIndex);
    EXPECT_EQ("MultiParameter 2", YText(plugin.Controllers[1]->ParameterName));
    EXPECT_EQ(21, plugin.Controllers[1]->Controller);
    EXPECT_EQ("Mix - Mix", YText(plugin.Controllers[2]->ParameterName));
    EXPECT_TRUE(plugin.Controllers[3]->ParameterName.IsEmpty());
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, SwitchingAModulatorBacksUpAndRestoresItsTargets)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const int32_t enabled = YFindParameter(*facade, "LFO 2 - Enabled");
    Adapter::YLFO& modulator = *plugin.LFOs[1];
    Adapter::YLFOParameter& target = modulator.GetFirstTarget();
    Adapter::SetTargetParameter(target, mix, plugin);
    target.ParameterEnabled = true;

    facade->SetParameter(mix, 0.25);
    facade->SetParameter(enabled, 1.0);
    EXPECT_EQ(0.25, target.ValueBackup);
    facade->SetParameter(mix, 0.75); // as the modulator would
    facade->SetParameter(enabled, 0.0);
    EXPECT_EQ(0.25, facade->GetParameter(mix));

    // A modulator whose only target drives nothing leaves every parameter alone.
    const int32_t other = YFindParameter(*facade, "LFO 3 - Enabled");
    facade->SetParameter(other, 1.0);
    facade->SetParameter(0, 0.8);
    facade->SetParameter(other, 0.0);
    EXPECT_EQ(0.8, facade->GetParameter(0));
}

TEST(YAudioEffectPluginToAudioPluginAdapterTest, AReloadedParameterListDropsTargetsWhoseParameterIsGone)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    Adapter& plugin = facade->GetPlugin();
    Adapter::YMultiParameter& m = *plugin.MultiParameters[0];
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    Adapter::SetTargetParameter(m.GetFirstTarget(), mix, plugin);
    m.GetFirstTarget().ParameterEnabled = true;
    Adapter::SetTargetParameter(m.AddTarget(), YFindParameter(*facade, "Cutoff - Filter - Cutoff"), plugin);
    m.Targets[1]->ParameterName = "Gone";
    auto& kept = m.AddTarget();
    Adapter::SetTargetParameter(kept, YFindParameter(*facade, "Gain - Gain"), plugin);
    kept.Value.number.value = 0.125;
    YAudioEffectPluginToAudioPluginAdapter::YParameterToEdit* first = m.Targets[0];

    m.Targets[0]->ParameterName = "Also gone";
    plugin.ReloadParameterList();
    ASSERT_EQ(1, m.GetTargetCount());
    EXPECT_EQ(first, m.Targets[0]); // the first entry object stays: its descriptors are host parameters
    EXPECT_EQ("Gain - Gain", YText(m.Targets[0]->ParameterName));
    EXPECT_EQ(0.125, m.Targets[0]->Value.number.value);
    EXPECT_EQ(0, YFindParameter(*facade, "Gain - Gain"));
}

namespace
{
// A bare adapter whose modulators come from two calls: the first call's keep their switches in the
// adapter's record, the later one in storage of its own.
class SwitchesPlugin : public Adapter
{
public:
    SwitchesPlugin()
    {
        CreateLFOs(2);
        CreateLFOs(1);
    }
};
} // namespace

TEST(YAudioEffectPluginToAudioPluginAdapterTest, ModulatorSwitchesLieOutsideTheModulatorsAndEveryOneIsSeen)
{
    SwitchesPlugin plugin;
    ASSERT_EQ(3, plugin.LFOs.GetCount());
    ASSERT_EQ(2, plugin.LFOSwitchCount);
    for (int32_t i = 0; i < plugin.LFOs.GetCount(); ++i)
    {
        const Adapter::YLFO& modulator = *plugin.LFOs[i];
        const auto* begin = reinterpret_cast<const char*>(&modulator);
        const auto* at = reinterpret_cast<const char*>(&modulator.Enabled);
        // A block reads the switch without touching the modulator object.
        EXPECT_TRUE(at < begin || at >= begin + sizeof(Adapter::YLFO)) << i;
        if (i < plugin.LFOSwitchCount)
        {
            EXPECT_EQ(&plugin.LFOSwitches[size_t(i)], &modulator.Enabled) << i;
        }
        EXPECT_EQ("Enabled", YText(modulator.Enabled.name)) << i;
    }
    EXPECT_FALSE(plugin.AnyLFOSwitchedOn());
    for (int32_t i = 0; i < plugin.LFOs.GetCount(); ++i)
    {
        // Switched on as the editor's button does: a plain write, seen by the next look.
        plugin.LFOs[i]->Enabled.boolean.value = true;
        EXPECT_TRUE(plugin.LFOs[i]->IsEnabled()) << i;
        EXPECT_TRUE(plugin.AnyLFOSwitchedOn()) << i;
        plugin.LFOs[i]->Enabled.boolean.value = false;
        EXPECT_FALSE(plugin.AnyLFOSwitchedOn()) << i;
    }
}
