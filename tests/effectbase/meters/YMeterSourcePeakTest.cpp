// Tests of the peak and true-peak sources, against libebur128's true peak where the methods agree.
#include "effectbase/meters/YMeterSourcePeak.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterSourceTransforms.h"
#include "support/YLoudnessOracle.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using TruePeak = YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>;
using Peak = YMeters::YSourceTransformLog1<YMeters::YSourcePeak>;

double Decibels(double v)
{
    return 20.0 * std::log10(v);
}

// Fades the first `n` samples in (raised cosine), so the onset adds no overshoot of its own.
void FadeIn(std::vector<float>& signal, int n)
{
    // The gain rises from 0 at the first sample through 0.5 at n / 2 towards 1 at n. The second
    // condition keeps a fade longer than the signal within its bounds.
    for (int i = 0; i < n && i < int(signal.size()); ++i)
        signal[size_t(i)] *= float(0.5 - 0.5 * std::cos(M_PI * i / n));
}
} // namespace

// The factor is 192000 / rate rounded up, between 1 and 24: 44100 gives 4.35 and so 5, 176400
// gives 1.09 and so 2. Zero, negative and NaN rates give 1, and so does 0.4, which would otherwise
// hit the limit of 24.
TEST(YMeterSourcePeakTest, OversamplingReachesAtLeast192kHz)
{
    const struct
    {
        double rate;
        int factor;
    } cases[] = {
        {44100.0, 5},  {48000.0, 4},  {88200.0, 3},  {96000.0, 2},
        {176400.0, 2}, {192000.0, 1}, {384000.0, 1}, {22050.0, 9},
        {12000.0, 16}, {11025.0, 18}, {8000.0, 24},  {4000.0, 24}, // rates below 8 kHz stop at 24
        {0.4, 1},      {0.0, 1},      {-48000.0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YMeters::YSourceTruePeak::OversamplingFactor(c.rate), c.factor) << c.rate;
}

TEST(YMeterSourcePeakTest, ASineAtAQuarterOfTheRateSampledAt45DegreesPeaksNearFullScale)
{
    const int n = 4800;
    // A quarter of the rate means four samples per period, and from 45 degrees each of them lands
    // at 0.7071 of the amplitude. The sample peak is thus -3.01 dB although the wave between the
    // samples reaches full scale, the largest gap a steady sine at this frequency can show.
    std::vector<float> faded = YMeterSine(12000.0, 48000.0, n, 1.0, M_PI / 4.0);
    FadeIn(faded, 960);
    const YMeterChannels sine({faded});
    YMeterRig rig(1, 48000.0);
    auto* truePeak = rig.Add<TruePeak>();
    auto* peak = rig.Add<Peak>();
    YMeterRig::Feed(*truePeak, sine, 512);
    YMeterRig::Feed(*peak, sine, 512);
    EXPECT_NEAR(Decibels(peak->GetMaxValue()), -3.01, 0.01);
    EXPECT_NEAR(Decibels(truePeak->GetMaxValue()), 0.0, 0.05);
    EXPECT_EQ(truePeak->GetOversamplingFactor(), 4);
}

TEST(YMeterSourcePeakTest, TruePeaksOfSinesReadTheirAmplitudeAsTheReferenceMeterDoes)
{
    // A band-limited sine peaks at its amplitude between the samples; the reference interpolates less finely
    // (4 times below 96 kHz), so it strays further at high frequencies.
    const struct
    {
        // The phases, in radians, keep samples off the crests. At 8000 Hz a 2000 Hz sine starting
        // at 0.7 has its largest sample at 0.765 of the amplitude, 2.33 dB low, so a meter without
        // interpolation would miss the 0.1 dB tolerance.
        double rate, frequency, phase;
    } cases[] = {
        {48000.0, 997.0, 0.3},  {48000.0, 11025.0, 0.7}, {44100.0, 14700.0, 0.2}, {96000.0, 19000.0, 1.1},
        {44100.0, 5000.0, 0.2}, {48000.0, 16000.0, 0.4}, {8000.0, 2000.0, 0.7},   {11025.0, 3500.0, 0.5},
    };
    for (const auto& c : cases)
    {
        const int n = int(c.rate);
        std::vector<float> signal = YMeterSine(c.frequency, c.rate, n, 0.5, c.phase);
        FadeIn(signal, n / 10);
        YLoudnessOracle oracle(1, (unsigned long)c.rate, EBUR128_MODE_TRUE_PEAK);
        // Stops the test here, since readings from a reference meter that failed to start would
        // mean nothing.
        ASSERT_TRUE(oracle.IsValid());
        oracle.Add({signal});
        YMeterRig rig(1, c.rate);
        auto* truePeak = rig.Add<TruePeak>();
        YMeterRig::Feed(*truePeak, YMeterChannels({signal}), 480);
        const double measured = Decibels(truePeak->GetMaxValue());
        EXPECT_NEAR(measured, Decibels(0.5), 0.1) << c.rate << " Hz, " << c.frequency << " Hz";
        // The tolerance is wider than against the true amplitude, because the reference adds an
        // interpolation error of its own.
        EXPECT_NEAR(measured, Decibels(oracle.TruePeak(0)), 0.15)
            << c.rate << " Hz, " << c.frequency << " Hz";
    }
}

TEST(YMeterSourcePeakTest, At192kHzTheTruePeakIsTheSamplePeak)
{
    const YMeterChannels signal({YTestNoise(1000, 7)});
    YMeterRig rig(1, 192000.0);
    auto* truePeak = rig.Add<TruePeak>();
    auto* peak = rig.Add<Peak>();
    YMeterRig::Feed(*truePeak, signal, 256);
    YMeterRig::Feed(*peak, signal, 256);
    EXPECT_EQ(truePeak->GetOversamplingFactor(), 1);
    // With a factor of 1 nothing is interpolated, so the two sources must agree exactly and not
    // just closely.
    EXPECT_EQ(truePeak->GetMaxValue(), peak->GetMaxValue());
}

TEST(YMeterSourcePeakTest, TheFirstOversampledBlockIsTheFiltersDelay)
{
    // 512 oversampled values of delay at 48 kHz are 128 host samples; with the filter's centre 192.
    YMeterRig rig(1, 48000.0);
    auto* truePeak = rig.Add<TruePeak>();
    const YMeterChannels loud({std::vector<float>(128, 1.0f)});
    truePeak->Process(loud.Table(), 128, 1);
    EXPECT_LT(truePeak->GetChannelMaxValue(0), 1e-6);
    truePeak->Process(loud.Table(), 128, 1);
    // The step passes the filter's centre at host sample 192, which is 64 samples into this second
    // block. That leaves enough of the block for the output to climb above 0.9.
    EXPECT_GT(truePeak->GetChannelMaxValue(0), 0.9);
    // A null channel reads the floor without touching the filter.
    truePeak->Reset();
    // The reset comes first because the maximum still holds the loud block; otherwise the 0 below
    // could not show what the null block reads.
    truePeak->Process(nullptr, 128, 1);
    EXPECT_EQ(truePeak->GetChannelMaxValue(0), 0.0);
}

// The combined reading has a hold and decay of its own, separate from the channel readings and the
// maximum. The loud pixel and three silent ones make the four held pixels, 192 samples; only the
// fifth starts to fall.
TEST(YMeterSourcePeakTest, PeakPowerHoldsFourPixelsAndResetLeavesIt)
{
    YMeterRig rig(2, 48000.0);
    rig.meters.SetSecondsPerPixel(0.001); // 48 samples per pixel
    auto* peak = rig.Add<Peak>();
    peak->SetHistoryLength(50);
    const YMeterChannels loud({std::vector<float>(48, 0.5f), std::vector<float>(48, -1.0f)});
    const YMeterChannels silent({std::vector<float>(48, 0.0f), std::vector<float>(48, 0.0f)});
    peak->Process(loud.Table(), 48, 2);
    EXPECT_EQ(peak->GetValue(), 1.0);
    EXPECT_EQ(peak->GetMaxValue(), 1.0);
    // Channel 0 keeps its own 0.5 while the combined reading takes the larger channel 1, whose -1
    // counts by magnitude.
    EXPECT_NEAR(peak->GetChannelValue(0), 0.5, 1e-9);
    for (int pixel = 0; pixel < 3; ++pixel)
        peak->Process(silent.Table(), 48, 2);
    EXPECT_EQ(peak->GetValue(), 1.0);
    peak->Reset();
    EXPECT_EQ(peak->GetMaxValue(), 0.0);
    EXPECT_EQ(peak->GetChannelValue(0), 0.0);
    // Reset clears the channels and the maximum above but not this held power, so the drawn peak
    // neither drops nor loses its place in the hold.
    EXPECT_EQ(peak->GetValue(), 1.0);
    peak->Process(silent.Table(), 48, 2);
    const double d = std::exp(-1.0 / 240.0);
    // The power decays with a time constant of 240 samples, so 48 samples leave exp(-0.2) of it,
    // and the root of that is about 0.905.
    EXPECT_DOUBLE_EQ(peak->GetValue(), std::sqrt(std::pow(d, 48) + double(1e-15f)));
    EXPECT_DOUBLE_EQ(peak->Transform(1.0), 1.0);
    // The combined reading is still near 0.905 here, yet the maximum restarted from 0 and takes
    // only the silent block, so the leftover power does not leak into the readout.
    EXPECT_EQ(peak->FormatValue(peak->GetMaxValue()), YString("silence"));
}
