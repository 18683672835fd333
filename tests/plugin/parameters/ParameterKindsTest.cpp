// Tests of the simple parameter classes: host positions, texts, parsing, notification and creation.
#include "plugin/YPluginTestText.h"
#include "plugin/YTestDSPObject.h"
#include "plugin/parameters/ParameterKindsT.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "support/YCatchException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
const char* const kThree[] = {"Soft", "Hard", "Warm"};

template <typename TParameter>
std::unique_ptr<TParameter> Bound(YPluginParameterDescriptor& d, YTestDSPObject* dsp = nullptr,
                                  int32_t index = 0)
{
    auto parameter = std::make_unique<TParameter>();
    parameter->Bind(nullptr, dsp, nullptr, &d, index, YString());
    return parameter;
}
} // namespace

TEST(ParameterKindsTest, EnumerationMapsPositionsToIndexes)
{
    YPluginParameterDescriptor d;
    d.SetEnum("Mode", "Mode", "", kThree, 3, 0, nullptr);
    auto p = Bound<ParameterEnumT<ParameterBase>>(d);
    const struct
    {
        double x;
        int32_t index;
    } cases[] = {{0, 0}, {0.33, 0}, {0.34, 1}, {0.66, 1}, {0.67, 2}, {1, 2}, {-3, 0}, {NAN, 0}, {7, 2}};
    for (const auto& c : cases)
    {
        p->SetValue(0, true, c.x);
        EXPECT_EQ(c.index, d.enumeration.value) << c.x;
        EXPECT_EQ(c.index * 0.5, p->GetValue(0));
        EXPECT_EQ(kThree[c.index], YText(p->GetValueNameFrom01(0, c.x)));
    }
    EXPECT_EQ(0.5, p->ParseValueName(0, "hARD"));
    EXPECT_EQ(0.0, p->ParseValueName(0, "Loud"));
    EXPECT_EQ(0.0, p->GetDefaultValue(0));
    EXPECT_EQ(3, p->GetType(0));
}

TEST(ParameterKindsTest, OneEntryEnumerationsAndEmptyRangesAnswerZero)
{
    YPluginParameterDescriptor e, i, n;
    e.SetEnum("One", "One", "", kThree, 1, 0, nullptr);
    i.SetInteger("I", "I", "", 5, 5, 5, "", nullptr);
    n.SetNumber("N", "N", "", "", nullptr, 2.0, 2.0, 2.0);
    auto pe = Bound<ParameterEnumT<ParameterBase>>(e);
    auto pi = Bound<ParameterIntT<ParameterBase>>(i);
    auto pn = Bound<ParameterFloatT<ParameterBase>>(n);
    for (YAudioPlugin::AutomationAdapter* p : {static_cast<YAudioPlugin::AutomationAdapter*>(pe.get()),
                                               static_cast<YAudioPlugin::AutomationAdapter*>(pi.get()),
                                               static_cast<YAudioPlugin::AutomationAdapter*>(pn.get())})
    {
        EXPECT_EQ(0.0, p->GetValue(0));
        EXPECT_EQ(0.0, p->GetDefaultValue(0));
        EXPECT_EQ(0.0, p->ParseValueName(0, "5"));
    }
}

TEST(ParameterKindsTest, IntegerRoundsHalfUp)
{
    YPluginParameterDescriptor d;
    d.SetInteger("Steps", "Steps", "", 1, 16, 7, "", nullptr);
    auto p = Bound<ParameterIntT<ParameterBase>>(d);
    EXPECT_DOUBLE_EQ(0.4, p->GetValue(0));
    p->SetValue(0, true, 0.5);
    EXPECT_EQ(9, d.integer.value);
    EXPECT_EQ("9", YText(p->GetValueName(0)));
    EXPECT_EQ("16", YText(p->GetValueNameFrom01(0, 1.0)));
    EXPECT_DOUBLE_EQ(0.2, p->ParseValueName(0, "4"));
    d.formatText = "{0} steps";
    EXPECT_EQ("9 steps", YText(p->GetValueName(0)));
    EXPECT_EQ(2, p->GetType(0));
}

TEST(ParameterKindsTest, NumberScalesMapSquaresAndRoots)
{
    const struct
    {
        uint32_t scale;
        double x;
        double value;
    } cases[] = {{0, 0.5, 5.0}, {1, 0.5, 2.5}, {2, 0.5, 0.625}, {1, 1.0, 10.0}, {2, 0.0, 0.0}};
    for (const auto& c : cases)
    {
        YPluginParameterDescriptor d;
        d.SetNumber("N", "N", "", "", nullptr, 0.0, 10.0, c.value);
        d.number.scale = c.scale;
        auto p = Bound<ParameterFloatT<ParameterBase>>(d);
        p->SetValue(0, true, c.x);
        EXPECT_DOUBLE_EQ(c.value, d.number.value) << c.scale;
        EXPECT_DOUBLE_EQ(c.x, p->GetValue(0));
        EXPECT_DOUBLE_EQ(c.x, p->GetDefaultValue(0));
    }
}

TEST(ParameterKindsTest, NumberTextsUseTheHookOrThePlainFormat)
{
    YPluginParameterDescriptor d;
    d.SetNumber("Gain", "Gain", "", "", &YGainTextCallback, 0.0, 1.0, 0.1);
    auto p = Bound<ParameterFloatT<ParameterBase>>(d);
    EXPECT_EQ("-20.0 dB", YText(p->GetValueName(0)));
    EXPECT_EQ("0.00 dB", YText(p->GetValueNameFrom01(0, 1.0)));
    EXPECT_EQ(0.1, d.number.value); // the text of a position leaves the value alone
    EXPECT_NEAR(0.1, p->ParseValueName(0, "-20"), 1e-12);
    EXPECT_EQ(0.1, d.number.value);
    d.valueText = nullptr;
    EXPECT_EQ("0.100000", YText(p->GetValueName(0)));
}

TEST(ParameterKindsTest, LockedNumbersKeepTheirValueButStillNotify)
{
    YTestDSPObject dsp;
    YPluginParameterDescriptor& d = dsp.records[YTestDSPObject::Gain];
    d.holdCount = 1;
    auto p = Bound<ParameterFloatT<ParameterBase>>(d, &dsp, YTestDSPObject::Gain);
    p->SetValue(0, false, 0.0);
    EXPECT_EQ(1.0, d.number.value);
    ASSERT_EQ(1u, dsp.log.size());
    EXPECT_EQ("Change 0", dsp.log[0]);
    EXPECT_NE(0u, dsp.GetInfo().flags & YPluginInfo::FlagUpdatePending);
}

TEST(ParameterKindsTest, BatchChangesDoNotNotify)
{
    YTestDSPObject dsp;
    auto p =
        Bound<ParameterIntT<ParameterBase>>(dsp.records[YTestDSPObject::Steps], &dsp, YTestDSPObject::Steps);
    p->SetValue(0, true, 1.0);
    EXPECT_TRUE(dsp.log.empty());
    p->SetValue(0, false, 0.0);
    EXPECT_EQ(std::vector<std::string>{"Change 1"}, dsp.log);
    EXPECT_EQ(0u, dsp.GetInfo().flags & YPluginInfo::FlagUpdatePending); // Steps needs no update
}

TEST(ParameterKindsTest, InterpolationWritesOnlyTheInterpolationValue)
{
    YPluginParameterDescriptor d;
    d.SetNumber("N", "N", "", "", nullptr, 0.0, 1.0, 0.2);
    d.SetFlag(YPluginParameterDescriptor::FlagInterpolated, true);
    auto p = Bound<ParameterFloatT<ParameterBase>>(d);
    EXPECT_TRUE(p->IsInterpolated(0));
    p->SetInterpolating(0, true);
    p->SetValue(0, true, 0.7);
    EXPECT_EQ(0.2, d.number.value);
    EXPECT_EQ(0.7, d.number.interpolation);
    p->SetInterpolating(0, false);
    p->SetValue(0, true, 0.7);
    EXPECT_EQ(0.7, d.number.value);
}

TEST(ParameterKindsTest, OnOffTextsAgreeWithSetValue)
{
    YPluginParameterDescriptor d;
    d.SetBool("B", "B", "", false);
    auto p = Bound<ParameterBoolT<ParameterBase>>(d);
    const struct
    {
        double x;
        const char* text;
    } cases[] = {{0.0, "Off"}, {0.2, "Off"}, {0.49, "Off"}, {0.5, "On"}, {1.0, "On"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, YText(p->GetValueNameFrom01(0, c.x))) << c.x;
        p->SetValue(0, true, c.x);
        EXPECT_EQ(c.text, YText(p->GetValueName(0)));
    }
    EXPECT_EQ(4, p->GetType(0));
}

TEST(ParameterKindsTest, SwitchesAnswerTheirOwnDefault)
{
    for (const bool on : {false, true})
    {
        YPluginParameterDescriptor flag;
        flag.SetBool("Enabled", "Enabled", "", on);
        EXPECT_EQ(on ? 1.0 : 0.0, Bound<ParameterBoolT<ParameterBase>>(flag)->GetDefaultValue(0));
        // A fresh panel's state is its flag's when the panel is set up; a later flip keeps that default.
        bool state = on;
        YPluginParameterDescriptor panel;
        panel.SetSwitch("Panel", "", false, "Panel", &state);
        state = !on;
        EXPECT_EQ(on ? 1.0 : 0.0, Bound<ParameterGroupT<ParameterBase>>(panel)->GetDefaultValue(0));
    }
}

TEST(ParameterKindsTest, SwitchPanelsWriteTheLinkedFlag)
{
    bool linked = false;
    YPluginParameterDescriptor d;
    d.SetSwitch("Panel", "", false, "Panel", &linked);
    auto p = Bound<ParameterGroupT<ParameterBase>>(d);
    p->SetValue(0, true, 0.8);
    EXPECT_TRUE(linked);
    EXPECT_EQ(1.0, p->GetValue(0));
    EXPECT_EQ("On", YText(p->GetValueName(0)));
}

TEST(ParameterKindsTest, CreationFollowsTheKind)
{
    YTestDSPObject dsp;
    YAudioPlugin plugin;
    struct Case
    {
        int index;
        int type;
    } cases[] = {{YTestDSPObject::Gain, 1},
                 {YTestDSPObject::Steps, 2},
                 {YTestDSPObject::Mode, 3},
                 {YTestDSPObject::Enabled, 4},
                 {YTestDSPObject::PanelSwitch, 4}};
    ParameterBaseLookup lookup;
    for (const Case& c : cases)
    {
        std::unique_ptr<ParameterBase> p(
            ParameterBase::CreateParameter(&plugin, &dsp, nullptr, &dsp.records[c.index], c.index, "Band"));
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.type, p->GetType(0));
        EXPECT_EQ(YText(dsp.records[c.index].name), YText(p->GetName(0)));
        EXPECT_EQ(YText(dsp.records[c.index].id) + " - Band", YText(p->GetGroupName(0)));
        lookup.Add(c.index, p.get());
        EXPECT_EQ(p.get(), lookup.Find(c.index));
        lookup.Clear();
    }
    YPluginParameterDescriptor text, marker, hidden, unknown, loose;
    text.SetText("T", "T", "", "x");
    marker.SetPanelMarker("M");
    hidden.SetBool("H", "H", "", true);
    hidden.SetFlag(YPluginParameterDescriptor::FlagHost, false);
    loose.SetSwitch("S", "", false, "S", nullptr);
    for (YPluginParameterDescriptor* d : {&text, &marker, &hidden, &loose})
        EXPECT_EQ(nullptr, ParameterBase::CreateParameter(&plugin, &dsp, nullptr, d, 0, ""));
    unknown.kind = YPluginParameterDescriptor::Kind::Action;
    const YException error =
        YCatchException([&] { ParameterBase::CreateParameter(&plugin, &dsp, nullptr, &unknown, 0, ""); });
    EXPECT_EQ("Invalid plugin parameter type.", YText(error.message));
}

TEST(ParameterKindsTest, CustomParametersRegisterAndCallTheirChangedEvent)
{
    struct Listener : YEventTarget
    {
        void OnChanged(YOnNotifyParams* params)
        {
            ++calls;
            sender = params->sender;
        }
        int calls = 0;
        void* sender = nullptr;
    } listener;
    YAudioPlugin plugin;
    YPluginParameterDescriptor d;
    d.SetNumber("Rate", "Rate", "", "", nullptr, 0.0, 4.0, 1.0);
    d.orderKey = 5;
    ParameterBaseCustom* p = ParameterBaseCustom::CreateParameter(&plugin, &d, "LFO 1", 42);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1, plugin.GetAutomationAdapterCount());
    EXPECT_EQ(42, p->orderKey);
    EXPECT_EQ("LFO 1", YText(p->name));
    // Changes before any handler exists make no changed event.
    p->SetValue(0, true, 0.25);
    EXPECT_EQ(1.0, d.number.value);
    EXPECT_FALSE(p->HasChangedEvent());
    p->ChangedEvent().AddHandler(&listener, &Listener::OnChanged);
    EXPECT_TRUE(p->HasChangedEvent());
    EXPECT_EQ(&p->ChangedEvent(), &p->ChangedEvent()) << "made once";
    p->SetValue(0, true, 0.5);
    EXPECT_EQ(2.0, d.number.value);
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(p, listener.sender);
    YPluginParameterDescriptor text;
    text.SetText("T", "T", "", "");
    EXPECT_EQ(nullptr, ParameterBaseCustom::CreateParameter(&plugin, &text, "", 0));
}

TEST(ParameterKindsTest, EditorUpdatesGoToTheSharedEventFirstThenToTheParametersOwnWhenEachHasHandlers)
{
    struct Recorder : YEventTarget
    {
        void OnShared(YOnNotifyParams* params) { calls.push_back({'s', params->sender}); }
        void OnOwn(YOnNotifyParams* params) { calls.push_back({'o', params->sender}); }
        std::vector<std::pair<char, void*>> calls;
    } recorder;
    YAudioPlugin plugin;
    YPluginParameterDescriptor a, b;
    a.SetNumber("A", "A", "", "", nullptr, 0.0, 1.0, 0.0);
    b.SetBool("B", "B", "", false);
    ParameterBaseCustom* pa = ParameterBaseCustom::CreateParameter(&plugin, &a, "", 1);
    ParameterBaseCustom* pb = ParameterBaseCustom::CreateParameter(&plugin, &b, "", 2);
    ASSERT_TRUE(pa != nullptr && pb != nullptr);
    ParameterBaseCustom::NotifyEvent shared;
    const auto deliver = [&]
    {
        recorder.calls.clear();
        pa->UpdateEditor();
        pb->UpdateEditor();
        YEventProcessor::GetGlobal().ProcessEvents();
        return recorder.calls;
    };
    using Calls = std::vector<std::pair<char, void*>>;
    // Neither event, then a shared event without handlers: nothing is posted.
    EXPECT_EQ(Calls{}, deliver());
    pa->SetSharedEditorUpdateEvent(&shared);
    pb->SetSharedEditorUpdateEvent(&shared);
    EXPECT_EQ(&shared, pa->GetSharedEditorUpdateEvent());
    EXPECT_EQ(Calls{}, deliver());
    // One handler of the shared event follows both parameters, each record naming its sender.
    shared.AddHandler(&recorder, &Recorder::OnShared);
    EXPECT_EQ((Calls{{'s', pa}, {'s', pb}}), deliver());
    // A parameter's own event is made once, on demand, and follows the shared one.
    ParameterBaseCustom::NotifyEvent& own = pa->EditorUpdateEvent();
    EXPECT_EQ(&own, &pa->EditorUpdateEvent());
    own.AddHandler(&recorder, &Recorder::OnOwn);
    EXPECT_EQ((Calls{{'s', pa}, {'o', pa}, {'s', pb}}), deliver());
    pb->SetSharedEditorUpdateEvent(nullptr);
    EXPECT_EQ((Calls{{'s', pa}, {'o', pa}}), deliver());
}

TEST(ParameterKindsTest, OwnedCompanionsGoWithTheParameterBorrowedOnesStay)
{
    struct Counted : YObject
    {
        explicit Counted(int* deaths)
            : m_deaths(deaths)
        {
        }
        ~Counted() override { ++*m_deaths; }
        int* m_deaths;
    };
    int deaths = 0;
    Counted borrowed(&deaths);
    {
        ParameterFloatT<ParameterBaseCustom> parameter;
        parameter.SetCompanion(new Counted(&deaths), ParameterBaseCustom::CompanionKind::Owned);
        parameter.SetCompanion(new Counted(&deaths), ParameterBaseCustom::CompanionKind::Owned);
        EXPECT_EQ(deaths, 1) << "a replaced owned companion is deleted";
        parameter.SetCompanion(&borrowed, ParameterBaseCustom::CompanionKind::Borrowed);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(parameter.GetCompanion(), &borrowed);
        EXPECT_EQ(parameter.GetCompanionKind(), ParameterBaseCustom::CompanionKind::Borrowed);
    }
    EXPECT_EQ(deaths, 2) << "a borrowed companion outlives the parameter";
}

TEST(ParameterKindsTest, DiscreteKindsCountTheirStepsAndEnumerationsNameThem)
{
    YPluginParameterDescriptor e, one, i, n, b;
    e.SetEnum("Mode", "Mode", "", kThree, 3, 0, nullptr);
    one.SetEnum("One", "One", "", kThree, 1, 0, nullptr);
    i.SetInteger("I", "I", "", -10, 10, 0, "", nullptr);
    n.SetNumber("N", "N", "", "", nullptr, 0.0, 10.0, 2.0);
    b.SetBool("B", "B", "", false);
    const struct
    {
        std::unique_ptr<YAudioPlugin::AutomationAdapter> parameter;
        int32_t steps;
        bool named;
    } cases[] = {{Bound<ParameterEnumT<ParameterBase>>(e), 2, true},
                 {Bound<ParameterEnumT<ParameterBase>>(one), 0, false},
                 {Bound<ParameterIntT<ParameterBase>>(i), 20, false},
                 {Bound<ParameterFloatT<ParameterBase>>(n), 0, false},
                 {Bound<ParameterBoolT<ParameterBase>>(b), 1, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.steps, c.parameter->GetStepCount(0)) << YText(c.parameter->GetName(0));
        EXPECT_EQ(c.named, c.parameter->HasNamedSteps(0)) << YText(c.parameter->GetName(0));
    }
}
