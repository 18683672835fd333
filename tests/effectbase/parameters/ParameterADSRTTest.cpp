// Tests of the ADSR and envelope composites: field mappings, texts, typed values and the notifications.
#include "effectbase/parameters/ParameterADSRT.h"

#include "effectbase/YEffectTestDSPObject.h"
#include "plugin/YPluginTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using DspADSR = ParameterADSRT<ParameterSpecialBase<YADSR>>;
using DspADSR2 = ParameterADSR2T<ParameterSpecialBase<YADSR>>;
using CustomADSR = ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>;
using DspEnvelope = ParameterEnvelopeT<ParameterSpecialBase<YEnvelope>>;

// A composite over the test DSP object's ADSR or envelope.
template <typename TComposite, typename TObject>
void Bind(TComposite& composite, YEffectTestDSPObject& dsp, TObject& object)
{
    composite.dsp = &dsp;
    composite.object = &object;
}
} // namespace

TEST(ParameterADSRTTest, TimesAreTenTimesTheFourthPowerShownAndTypedInMilliseconds)
{
    YEffectTestDSPObject dsp;
    DspADSR adsr;
    Bind(adsr, dsp, dsp.adsr);
    adsr.SetValue(1, false, 0.5);
    EXPECT_DOUBLE_EQ(0.625, dsp.adsr.attack);
    EXPECT_EQ("625 ms", YText(adsr.GetValueName(1)));
    EXPECT_DOUBLE_EQ(0.5, adsr.ParseValueName(1, "625"));
    EXPECT_DOUBLE_EQ(0.5, adsr.GetValue(1));
    EXPECT_EQ("Attack", YText(adsr.GetName(1)));
    EXPECT_EQ(11, adsr.count);
}

TEST(ParameterADSRTTest, TypedTextsMapToPositionsByTheFieldsRole)
{
    YEffectTestDSPObject dsp;
    DspADSR adsr;
    Bind(adsr, dsp, dsp.adsr);
    struct Case
    {
        int32_t s;
        const char* typed;
        double position;
    };
    const Case cases[] = {
        {5, "50", 0.5},     // sustain: percent
        {7, "50", 0.75},    // a shape: percent of -1 ... 1
        {7, "-100", 0.0},   //
        {10, "0.25", 0.25}, // reserved: a plain number
        {5, "250", 1.0},    // clamped to 0 ... 1
        {7, "-400", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.position, adsr.ParseValueName(c.s, c.typed)) << c.s << " " << c.typed;
    // Unreadable text or NaN leaves the value.
    adsr.SetValue(5, false, 0.3);
    for (const char* text : {"abc", "", "nan"})
        EXPECT_DOUBLE_EQ(0.3, adsr.ParseValueName(5, text)) << text;
}

TEST(ParameterADSRTTest, WritingAFieldRendersTheADSRAndTellsTheDspObjectButReservedChangesNothing)
{
    YEffectTestDSPObject dsp;
    DspADSR adsr;
    Bind(adsr, dsp, dsp.adsr);
    adsr.SetValue(4, false, 0.3); // release
    EXPECT_EQ(1, dsp.changes);
    EXPECT_NE(0u, dsp.GetInfo().flags & YPluginInfo::FlagUpdatePending);
    EXPECT_GT(dsp.adsr.GetReleaseEnd(), dsp.adsr.GetSustainPoint());
    adsr.SetValue(10, false, 0.9);
    EXPECT_EQ(1, dsp.changes);
    EXPECT_EQ(0.9, adsr.Reserved);
}

TEST(ParameterADSRTTest, TheSecondFormNamesReservedSlotsAndMapsLevelsRatesAndShapes)
{
    YEffectTestDSPObject dsp;
    DspADSR2 adsr;
    Bind(adsr, dsp, dsp.adsr);
    EXPECT_EQ(21, adsr.count);
    EXPECT_EQ("Reserved 6", YText(adsr.GetName(6)));
    EXPECT_EQ("Tremolo rate", YText(adsr.GetName(18)));
    EXPECT_NEAR(std::pow(10.0, -0.3), adsr.ParseValueName(7, "-6"), 1e-12); // sustain in dB
    adsr.SetValue(18, false, 0.75);
    EXPECT_DOUBLE_EQ(1.0, dsp.adsr.tremoloRate); // log10 of 10 Hz
    EXPECT_DOUBLE_EQ(0.75, adsr.ParseValueName(18, "10"));
    adsr.SetValue(11, false, 0.4);
    EXPECT_DOUBLE_EQ(0.4, adsr.GetValue(11)); // a reserved slot keeps its own value
    EXPECT_DOUBLE_EQ(0.75, adsr.ParseValueName(13, "50"));
}

// Both forms name the bytes each sub-parameter's value is read from: every write of a value changes
// them, and the value follows them alone.
template <typename TComposite>
void ExpectValueSourcesFollowTheValues()
{
    YEffectTestDSPObject dsp;
    TComposite adsr;
    Bind(adsr, dsp, dsp.adsr);
    for (int32_t s = 0; s < adsr.count; ++s)
    {
        SCOPED_TRACE(s);
        int32_t size = 0;
        const void* source = adsr.GetValueSource(s, size);
        ASSERT_NE(nullptr, source);
        ASSERT_EQ(int32_t(sizeof(double)), size);
        const double before = *static_cast<const double*>(source);
        const double value = adsr.GetValue(s);
        adsr.SetValue(s, true, value < 0.5 ? 0.75 : 0.25);
        if (adsr.GetValue(s) != value)
        {
            EXPECT_NE(before, *static_cast<const double*>(source));
        }
    }
    int32_t size = 0;
    EXPECT_EQ(nullptr, adsr.GetValueSource(adsr.count, size));
}

TEST(ParameterADSRTTest, EverySubParameterNamesTheFieldItsValueIsReadFrom)
{
    ExpectValueSourcesFollowTheValues<DspADSR>();
    ExpectValueSourcesFollowTheValues<DspADSR2>();
}

TEST(ParameterADSRTTest, ACompositeWhoseEditorIsClosedNeverAsksForRefreshes)
{
    // The composite is not owned by the plug-in, so it must outlive it.
    YADSR object;
    CustomADSR adsr;
    YAudioPlugin plugin;
    adsr.object = &object;
    plugin.AddAutomationAdapter(&adsr);
    adsr.owned = false;
    int changed = 0;
    struct Counter : YEventTarget
    {
        int* calls;
        void On(YOnNotifyParams*) { ++*calls; }
    } counter;
    counter.calls = &changed;
    adsr.changedEvent.AddHandler(&counter, &Counter::On);
    adsr.editorUpdateEvent.AddHandler(&counter, &Counter::On);
    void* editor = nullptr;
    adsr.editorLocation = &editor;
    adsr.SetValue(0, false, 0.2);
    EXPECT_EQ(1, changed); // the changed event at once
    plugin.OnEditorTimer();
    EXPECT_EQ(1, changed); // no refresh queued while no editor exists
}

TEST(ParameterADSRTTest, EnvelopePointsMoveWithinTheirNeighboursUnlessFixed)
{
    YEffectTestDSPObject dsp;
    DspEnvelope envelope;
    Bind(envelope, dsp, dsp.curve);
    ASSERT_EQ(3, dsp.curve.GetCount()); // (0, 0), (0.5, 0.25), (1, 1)
    EXPECT_EQ("Point 2 X", YText(envelope.GetName(4)));
    EXPECT_EQ("Point 5 smoothness", YText(envelope.GetName(19)));

    envelope.SetValue(4, false, 1.0); // cannot pass the third point
    EXPECT_LT(dsp.curve[1].x, 1.0);
    EXPECT_NEAR(1.0, dsp.curve[1].x, 1e-9);
    envelope.SetValue(5, false, 0.5);
    EXPECT_EQ(0.5, dsp.curve[1].y);
    envelope.SetValue(6, false, 1.0);
    EXPECT_EQ(1.0, dsp.curve[1].c);

    const double fixedX = dsp.curve[0].x;
    envelope.SetValue(0, false, 0.5); // an end point has a fixed x
    EXPECT_EQ(fixedX, dsp.curve[0].x);
    dsp.curve[1].flags |= YEnvelope::Point::Locked;
    envelope.SetValue(5, false, 0.1);
    EXPECT_EQ(0.5, dsp.curve[1].y);

    // Points the envelope does not have change nothing and show nothing.
    envelope.SetValue(13, false, 0.5);
    EXPECT_TRUE(envelope.GetValueName(13).IsEmpty());
    EXPECT_EQ(0.0, envelope.GetValue(13));
}
