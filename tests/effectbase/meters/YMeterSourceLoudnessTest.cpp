// Tests of the loudness and loudness-range sources, against libebur128 where the methods agree and pinning
// where they deliberately differ.
#include "effectbase/meters/YMeterSourceLoudness.h"

#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "support/YLoudnessOracle.h"
#include "support/YTestSignals.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Loudness = YMeters::YSourceLoudnessEBU;
using Range = YMeters::YSourceLoudnessRangeEBU;
using Mode = YMeters::YLoudnessMode;

// LU relative to -23 LUFS of a display value on the default -36 .. +18 range.
double LoudnessUnits(double display)
{
    // The display spans 54 LU: 0 is -36, 2/3 is 0 and 1 is +18. Callers subtract 23 from the
    // result to get LUFS.
    return display * 54.0 - 36.0;
}

// Two channels: a 997 Hz tone and noise in different amounts.
std::vector<std::vector<float>> StereoProgramme(int n, double toneAmplitude, unsigned seed)
{
    std::vector<float> left = YMeterSine(997.0, 48000.0, n, toneAmplitude);
    std::vector<float> right = YTestNoise(n, seed);
    // Half of the left tone is mixed into the noise, so the channels differ in power yet are
    // partly correlated. Only the tone follows toneAmplitude; the noise part keeps its level.
    for (int i = 0; i < n; ++i)
        right[size_t(i)] = 0.3f * right[size_t(i)] + 0.5f * left[size_t(i)];
    return {left, right};
}
} // namespace

TEST(YMeterSourceLoudnessTest, AFullScaleStereoSineReadsTwentyTwoPointThreeUnfiltered)
{
    YMeterRig rig(2, 48000.0);
    auto* loudness = rig.Add<Loudness>();
    loudness->SetPrefiltering(false);
    const std::vector<float> sine = YMeterSine(1000.0, 48000.0, 24000);
    YMeterRig::Feed(*loudness, YMeterChannels({sine, sine}), 512);
    // Each full-scale sine has a mean square of 0.5, so the two channels sum to 1, which is 0 dB.
    // Less the 0.691 dB offset and relative to -23 LUFS, that is 22.309 LU. The 0.5 s of signal is
    // longer than the 0.4 s momentary window, which is therefore full.
    EXPECT_NEAR(loudness->GetValue(), (22.309 + 36.0) / 54.0, 1e-4); // about 1.08: not clamped at 1
    EXPECT_EQ(loudness->FormatValue(loudness->GetMaxValue()), YString("22.3"));

    auto* quiet = rig.Add<Loudness>();
    YMeterRig::Feed(*quiet, YMeterChannels({std::vector<float>(4800, 0.0f), std::vector<float>(4800, 0.0f)}),
                    512);
    EXPECT_EQ(quiet->FormatValue(quiet->GetMaxValue()), YString("silence"));
}

TEST(YMeterSourceLoudnessTest, WindowedModesAgreeWithTheReferenceMeter)
{
    const unsigned seed = 4711u;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const struct
    {
        Mode mode;
        double tone;
    } cases[] = {
        {Mode::Momentary, 0.5}, {Mode::ShortTerm, 0.5}, {Mode::Momentary, 0.05}, {Mode::ShortTerm, 0.02}};
    for (const auto& c : cases)
    {
        // Four seconds overfill even the 3 s short-term window, so both meters compare full
        // windows and neither result depends on how a partly filled one is treated.
        const auto programme = StereoProgramme(4 * 48000, c.tone, seed);
        YLoudnessOracle oracle(2, 48000, EBUR128_MODE_M | EBUR128_MODE_S);
        oracle.Add(programme);
        YMeterRig rig(2, 48000.0);
        auto* loudness = rig.Add<Loudness>();
        loudness->SetMode(c.mode);
        YMeterRig::Feed(*loudness, YMeterChannels(programme), 512);
        const double reference = c.mode == Mode::Momentary ? oracle.Momentary() : oracle.ShortTerm();
        EXPECT_NEAR(LoudnessUnits(loudness->GetValue()) - 23.0, reference, 0.02) << c.tone;
    }
}

TEST(YMeterSourceLoudnessTest, IntegratedLoudnessGatesEightUnitsBelowWhereTheStandardGatesTen)
{
    // 10 s at a level, then 10 s 11.5 LU lower: the standard's relative gate (10 LU below the gated mean)
    // keeps both halves, this meter's (8 LU below) only the louder one, which reads 2.71 LU above the mean
    // of both. A steady tone reads alike.
    const struct
    {
        double quietAmplitude;
        double differenceToReference;
    } cases[] = {{0.5, 0.0}, {0.5 * std::pow(10.0, -11.5 / 20.0), 2.71}};
    // With the loud half at 0 dB and the quiet one at -11.5 dB, the mean of both is -2.71 dB. A
    // gate 10 LU below sits at -12.71 and lets the quiet half in; one 8 LU below sits at -10.71
    // and drops it. That leaves the loud half alone, 2.71 LU above the mean.
    for (const auto& c : cases)
    {
        std::vector<float> signal = YSegmentedSine(997.0, 48000.0, {{10.0, 0.5}, {10.0, c.quietAmplitude}});
        YLoudnessOracle oracle(1, 48000);
        oracle.Add({signal});
        YMeterRig rig(1, 48000.0, 4800);
        auto* loudness = rig.Add<Loudness>();
        loudness->SetMode(Mode::Integrated);
        YMeterRig::Feed(*loudness, YMeterChannels({signal}), 4800);
        const double measured = LoudnessUnits(loudness->GetValue()) - 23.0;
        // An amplitude of 0.5 has a mean square of 0.125, and 10^0.0691 is the 0.691 dB that
        // K-weighting adds at 997 Hz. Both cases expect this same figure because the quiet half is
        // gated out.
        EXPECT_NEAR(measured, YLoudnessLUFS(0.125 * std::pow(10.0, 0.0691)), 0.1) << c.quietAmplitude;
        EXPECT_NEAR(measured - oracle.Integrated(), c.differenceToReference, 0.1) << c.quietAmplitude;
    }
}

TEST(YMeterSourceLoudnessTest, TheFourthChannelOnCountsOnePointFourOneWhateverItsRole)
{
    // Five channels of equal power: three count once, two 1.41 times.
    const std::vector<float> tone = YMeterSine(1000.0, 48000.0, 48000, 0.1);
    YMeterRig rig(6, 48000.0);
    auto* five = rig.Add<Loudness>();
    five->SetPrefiltering(false);
    // Prepares the source again for five channels, as the rig has set it up for six.
    five->Prepare(5, 48000.0);
    YMeterRig::Feed(*five, YMeterChannels({tone, tone, tone, tone, tone}), 512);
    // Amplitude 0.1 gives a mean square of 0.005 per channel. The weights sum to 3 + 2.82 = 5.82,
    // so the total is 0.0291 or -15.36 dB, which reads 6.95 LU.
    EXPECT_NEAR(LoudnessUnits(five->GetValue()), 10.0 * std::log10(0.005 * (3 + 2 * 1.41)) + 22.309, 1e-3);

    // Only the fourth of six channels: the standard's default layout makes it the unweighted LFE.
    const std::vector<float> silence(48000, 0.0f);
    const std::vector<std::vector<float>> lfe = {silence, silence, silence, tone, silence, silence};
    YLoudnessOracle oracle(6, 48000, EBUR128_MODE_M);
    oracle.Add(lfe);
    auto* six = rig.Add<Loudness>();
    YMeterRig::Feed(*six, YMeterChannels(lfe), 512);
    // The mono meter hears the same tone through the same filter at weight 1, so the K-weighting
    // gain cancels out of the comparison and only the channel weight is left, 10 * log10(1.41) or
    // about 1.49 LU.
    YMeterRig rig1(1, 48000.0);
    auto* mono = rig1.Add<Loudness>();
    YMeterRig::Feed(*mono, YMeterChannels({tone}), 512);
    EXPECT_NEAR(LoudnessUnits(six->GetValue()), LoudnessUnits(mono->GetValue()) + 10.0 * std::log10(1.41),
                1e-3);
    // The reference gives no weight to this channel and so hears silence, which shows that the
    // difference in weighting is real and not a matter of rounding.
    EXPECT_LT(oracle.Momentary(), -70.0);
}

// Each mode keeps a window of its own, and only the selected mode is fed. Selecting another mode
// must therefore leave the earlier window as it was, ready to be read again later.
TEST(YMeterSourceLoudnessTest, SwitchingTheModeNeitherClearsNorAdvancesTheOtherWindows)
{
    YMeterRig rig(1, 48000.0);
    auto* loudness = rig.Add<Loudness>();
    loudness->SetMode(Mode::ShortTerm);
    YMeterRig::Feed(*loudness, YMeterChannels({YMeterSine(1000.0, 48000.0, 48000, 0.5)}), 512);
    const double loud = loudness->GetValue();
    loudness->SetMode(Mode::Momentary);
    // A full second of silence is longer than the 0.4 s window and lets the ringing of the filter
    // die away, so the reading falls to silence.
    YMeterRig::Feed(*loudness, YMeterChannels({std::vector<float>(48000, 0.0f)}), 512);
    EXPECT_EQ(loudness->FormatValue(loudness->GetValue()), YString("silence"));
    loudness->SetMode(Mode::ShortTerm);
    YMeterRig::Feed(*loudness, YMeterChannels({std::vector<float>(512, 0.0f)}), 512);
    // The tight tolerance also requires the mean to be taken over the fixed window length.
    // Dividing by the samples seen so far, 48512 instead of 48000, would lower the reading by
    // 0.046 LU or about 0.00085 on the display.
    EXPECT_NEAR(loudness->GetValue(), loud, 1e-6); // the loud second is still in the 3 s window
}

TEST(YMeterSourceLoudnessTest, DetectingTheMaximumKeepsTheLargestReadingUntilReset)
{
    YMeterRig rig(1, 48000.0);
    auto* loudness = rig.Add<Loudness>();
    loudness->SetDetectMaximum(true);
    YMeterRig::Feed(*loudness, YMeterChannels({YMeterSine(1000.0, 48000.0, 24000, 0.5)}), 512);
    const double loud = loudness->GetMaxValue();
    YMeterRig::Feed(*loudness, YMeterChannels({std::vector<float>(24000, 0.0f)}), 512);
    EXPECT_EQ(loudness->GetMaxValue(), loud);
    // The current reading falls to the bottom of the display while the maximum stays, so the two
    // are tracked apart.
    EXPECT_EQ(loudness->GetValue(), 0.0);
    loudness->Reset();
    EXPECT_EQ(loudness->GetMaxValue(), 0.0);
    // Without detection the maximum simply follows the current reading. 512 samples fill only a
    // small part of the 19200 in the momentary window, about 15.7 LU below a full one, so the
    // value stays clearly under the earlier maximum.
    loudness->SetDetectMaximum(false);
    YMeterRig::Feed(*loudness, YMeterChannels({YMeterSine(1000.0, 48000.0, 512, 0.5)}), 512);
    EXPECT_EQ(loudness->GetMaxValue(), loudness->GetValue()); // windows restarted by the reset
    EXPECT_LT(loudness->GetMaxValue(), loud);
}

TEST(YMeterSourceLoudnessTest, IntegratedMeasurementOfMissingChannelsIsSilence)
{
    YMeterRig rig(2, 48000.0);
    auto* loudness = rig.Add<Loudness>();
    loudness->SetMode(Mode::Integrated);
    // 200 blocks of 512 samples last about 2.1 s, several times the 0.4 s of a gating block, so
    // the integrated measurement has had blocks to judge and still reports silence.
    for (int block = 0; block < 200; ++block)
        loudness->Process(nullptr, 512, 2);
    EXPECT_EQ(loudness->FormatValue(loudness->GetMaxValue()), YString("silence"));
}

// When the user can't choose a mode, Prepare skips the integrated computer unless Integrated is
// the configured mode. The second, different rate acts as a marker: a computer still at 48000 was
// left alone, one at 44100 was prepared again.
TEST(YMeterSourceLoudnessTest, WithoutSelectableModesOnlyTheConfiguredModeIsPrepared)
{
    const struct
    {
        Mode mode;
        double computerRate;
    } cases[] = {{Mode::Momentary, 48000.0}, {Mode::ShortTerm, 48000.0}, {Mode::Integrated, 44100.0}};
    for (const auto& c : cases)
    {
        YMeterRig rig(1, 48000.0);
        auto* loudness = rig.Add<Loudness>(); // prepared at 48 kHz with every mode
        loudness->SetModesSelectable(false);
        // Both settings must be in place before Prepare, which decides by them what to set up.
        loudness->SetMode(c.mode);
        loudness->Prepare(1, 44100.0);
        EXPECT_EQ(loudness->GetIntegratedComputer().SampleRate, c.computerRate) << int(c.mode);
    }
}

// An absent mode keeps the current one, whereas an absent switch goes back to its default:
// prefiltering on, maximum detection off. An unknown or empty mode name becomes Momentary, and a
// switch counts as on for any number here but 0.
TEST(YMeterSourceLoudnessTest, SettingsKeepAnAbsentModeAndDefaultTheSwitches)
{
    const struct
    {
        const char* mode;         // null: absent
        const char* prefiltering; // null: absent
        const char* maximum;      // null: absent
        Mode loadedMode;
        bool loadedPrefiltering, loadedMaximum;
    } loads[] = {
        {nullptr, nullptr, nullptr, Mode::ShortTerm, true, false},
        {"integrated", "0", "1", Mode::Integrated, false, true},
        {"bogus", "1", "0", Mode::Momentary, true, false},
        {"", nullptr, "2", Mode::Momentary, true, true},
    };
    for (const auto& l : loads)
    {
        Loudness loudness;
        // All three start away from their defaults; otherwise a value that was kept could not be
        // told from one that was set to its default.
        loudness.SetMode(Mode::ShortTerm);
        loudness.SetPrefiltering(false);
        loudness.SetDetectMaximum(true);
        YXmlItem item("Source");
        if (l.mode != nullptr)
            item.SetAttribute("Mode", YString(l.mode));
        if (l.prefiltering != nullptr)
            item.SetAttribute("Prefiltering", YString(l.prefiltering));
        if (l.maximum != nullptr)
            item.SetAttribute("DetectMaximum", YString(l.maximum));
        YStoreContext load{0, &item};
        loudness.StoreSettings(load);
        EXPECT_EQ(loudness.GetMode(), l.loadedMode) << (l.mode ? l.mode : "absent");
        EXPECT_EQ(loudness.IsPrefiltering(), l.loadedPrefiltering) << (l.mode ? l.mode : "absent");
        EXPECT_EQ(loudness.IsDetectingMaximum(), l.loadedMaximum) << (l.mode ? l.mode : "absent");
    }

    Loudness loudness;
    YXmlItem item("Source");
    YStoreContext store{1, &item};
    loudness.StoreSettings(store);
    // The mode is written even at its default, since a record without it would leave the loading
    // source in whatever mode it already had.
    EXPECT_EQ(item.GetAttribute("Mode", "absent"), YString("Momentary"));
    EXPECT_EQ(item.GetAttribute("Prefiltering", "absent"), YString("absent"));
    EXPECT_EQ(item.GetAttribute("DetectMaximum", "absent"), YString("absent"));
    loudness.SetDetectMaximum(true);
    loudness.SetModesSelectable(false);
    YXmlItem fixed("Source");
    YStoreContext storeFixed{1, &fixed};
    loudness.StoreSettings(storeFixed);
    // A source with a fixed mode leaves it out of the record, but still stores its switches.
    EXPECT_EQ(fixed.GetAttribute("Mode", "absent"), YString("absent"));
    EXPECT_EQ(fixed.GetAttribute("DetectMaximum", "absent"), YString("1"));
}

TEST(YMeterSourceLoudnessTest, RangeOfTwoLevelsTenUnitsApartReadsTenWithoutInterpolation)
{
    std::vector<std::pair<double, double>> segments;
    for (int i = 0; i < 6; ++i)
    {
        segments.push_back({6.0, 0.5});
        // Ten decibels down is a factor of about 0.316, so the amplitude drops to 0.158. Each
        // plateau lasts 6 s, twice the 3 s short-term window, so many windows lie wholly within
        // one level and both ends of the range are well populated.
        segments.push_back({6.0, 0.5 * std::pow(10.0, -10.0 / 20.0)});
    }
    const std::vector<float> signal = YSegmentedSine(997.0, 48000.0, segments);
    YLoudnessOracle oracle(1, 48000);
    oracle.Add({signal});
    YMeterRig rig(1, 48000.0, 4800);
    auto* range = rig.Add<Range>();
    YMeterRig::Feed(*range, YMeterChannels({signal}), 4800);
    EXPECT_NEAR(range->GetMaxValue(), 10.0, 0.3);
    // The reference interpolates between its percentile blocks; both see the same two plateaus here.
    EXPECT_NEAR(range->GetMaxValue(), oracle.Range(), 0.5);
    // For this source the maximum is the width of the range in plain LU, shown with one decimal.
    // The two ends, in contrast, are positions on the display scale: GetValue is the lower and
    // GetHeldValue the upper.
    EXPECT_EQ(range->FormatValue(range->GetMaxValue()), YString::FromDouble(range->GetMaxValue(), 1));
    // This comes to about 13.97 LU, or 0.925 on the display; the quiet plateau, 10 LU lower, sits
    // at about 0.740.
    const double loudLU = 10.0 * std::log10(0.125 * std::pow(10.0, 0.0691)) + 22.309;
    EXPECT_NEAR(LoudnessUnits(range->GetHeldValue()), loudLU, 0.1); // the upper end: the loud plateau
    EXPECT_NEAR(LoudnessUnits(range->GetValue()), loudLU - 10.0, 0.3);
    range->Reset();
    EXPECT_EQ(range->FormatValue(range->GetMaxValue()), YString("silence"));
}

TEST(YMeterSourceLoudnessTest, ASteadyToneHasNoRangeAndNullChannelsAreSilence)
{
    YMeterRig rig(2, 48000.0, 4800);
    auto* range = rig.Add<Range>();
    const std::vector<float> tone = YMeterSine(997.0, 48000.0, 6 * 48000, 0.3);
    YMeterRig::Feed(*range, YMeterChannels({tone, tone}), 4800);
    EXPECT_LT(range->GetMaxValue(), 0.05); // a thin line at the tone's loudness
    // One thousandth of the display is 0.054 LU, about the same tolerance as for the width above.
    EXPECT_NEAR(range->GetValue(), range->GetHeldValue(), 0.001);
    EXPECT_GT(range->GetValue(), 0.5);

    auto* quiet = rig.Add<Range>();
    // Eight seconds of null blocks, well beyond the 3 s window, so there have been complete
    // windows and they were judged silent.
    for (int block = 0; block < 80; ++block)
        quiet->Process(nullptr, 4800, 2);
    EXPECT_EQ(quiet->GetValue(), 0.0);
    EXPECT_EQ(quiet->GetHeldValue(), 0.0);
    EXPECT_EQ(quiet->FormatValue(quiet->GetMaxValue()), YString("silence"));
}
