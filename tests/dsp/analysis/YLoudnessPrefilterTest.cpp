// Tests of the K-weighting pre-filter: its design constants, its response and its block run.
#include "dsp/analysis/YLoudnessPrefilter.h"

#include "dsp/filters/YFilterResponse.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// |H| of a biquad given as b0 b1 b2 / 1 a1 a2 (feedback not negated).
double BiquadMagnitude(const double (&b)[3], const double (&a)[3], double frequency, double sampleRate)
{
    // z1 is one sample of delay evaluated on the unit circle, so the ratio below is the transfer
    // function at this one frequency. At 0 Hz z1 is 1, and a numerator of 1, -2, 1 sums to 0, as a
    // high-pass must.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2));
}

double PrefilterGainDb(const YLoudnessPrefilter& p, double frequency, double sampleRate)
{
    // The sections run in series, so their magnitudes multiply and their decibels add.
    return YSectionGainDb(p.Sections[0], frequency, sampleRate) +
           YSectionGainDb(p.Sections[1], frequency, sampleRate);
}
} // namespace

TEST(YLoudnessPrefilterTest, DesignsTheShelfAndHighPassFromTheirConstants)
{
    YLoudnessPrefilter p;
    p.Prepare(48000.0);
    const auto& shelf = p.Sections[0];
    EXPECT_EQ(YAudioFilters::HighShelf, shelf.type);
    EXPECT_EQ(1501.5, shelf.frequency);
    EXPECT_EQ(0.7072, shelf.q);
    EXPECT_EQ(4.0, shelf.gainDb);
    // 9434.2027 is 2 pi x 1501.5, the shelf frequency in radians per second, and 1.4144 on the
    // next line is twice the q of 0.7072. The comparison is exact, so even a change in rounding
    // fails it.
    EXPECT_EQ(std::cos(9434.20273873015 / 48000.0), shelf.cosW);
    EXPECT_EQ(std::sin(9434.20273873015 / 48000.0) / 1.4144, shelf.alpha);

    // The shelf is exactly the cookbook design; only the high-pass numerator carries the correction.
    YAudioFilters::Filter<double> plainShelf = shelf;
    // The argument is 10^(4 / 40), the cookbook amplitude for a shelf of 4 dB. Recomputing on a
    // copy leaves the section under test untouched.
    plainShelf.ComputeBiquad(1.2589254117941673);
    EXPECT_EQ(plainShelf.b0, shelf.b0);
    EXPECT_EQ(plainShelf.b1, shelf.b1);

    const auto& highPass = p.Sections[1];
    EXPECT_EQ(YAudioFilters::HighPass, highPass.type);
    EXPECT_EQ(38.05, highPass.frequency);
    EXPECT_EQ(0.5, highPass.q);
    // The copy is recomputed without the correction, which gives the plain numerator to scale.
    // Equal feedback terms show that the poles stay put: the factor 1.00499 only lifts the whole
    // high-pass by about 0.043 dB.
    YAudioFilters::Filter<double> plainHighPass = highPass;
    plainHighPass.ComputeBiquad(1.0);
    EXPECT_EQ(plainHighPass.b0 * 1.0049859725991726, highPass.b0);
    EXPECT_EQ(plainHighPass.b1 * 1.0049859725991726, highPass.b1);
    EXPECT_EQ(plainHighPass.b2 * 1.0049859725991726, highPass.b2);
    EXPECT_EQ(plainHighPass.negA1, highPass.negA1);
    EXPECT_EQ(plainHighPass.negA2, highPass.negA2);
}

TEST(YLoudnessPrefilterTest, FollowsThePublishedKWeightingCurveAt48kHz)
{
    // The two stages as the loudness recommendation publishes them for 48 kHz.
    const double shelfB[3] = {1.53512485958697, -2.69169618940638, 1.19839281085285};
    const double shelfA[3] = {1.0, -1.69065929318241, 0.73248077421585};
    // This numerator is not normalised: at half the sample rate the stage gains 4 / (1 + 1.99005 +
    // 0.99007), about 1.005, where a cookbook high-pass gains 1. The design's correction factor
    // makes up that difference. Without it the error in the passband would be about 0.043 dB, more
    // than the 0.03 dB allowed below.
    const double highPassB[3] = {1.0, -2.0, 1.0};
    const double highPassA[3] = {1.0, -1.99004745483398, 0.99007225036621};
    YLoudnessPrefilter p;
    p.Prepare(48000.0);
    for (double f : {20.0, 30.0, 50.0, 100.0, 200.0, 500.0, 997.0, 2000.0, 5000.0, 10000.0, 20000.0})
    {
        const double reference = 20.0 * std::log10(BiquadMagnitude(shelfB, shelfA, f, 48000.0) *
                                                   BiquadMagnitude(highPassB, highPassA, f, 48000.0));
        EXPECT_NEAR(reference, PrefilterGainDb(p, f, 48000.0), 0.03) << f << " Hz";
    }
}

TEST(YLoudnessPrefilterTest, RaisesA997HzToneByAbout0Point691DbAtEveryRate)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        YLoudnessPrefilter p;
        p.Prepare(rate);
        // The loudness formula subtracts 0.691 dB to cancel this gain at 997 Hz, so the gain has
        // to hold at each rate for readings to agree between rates.
        EXPECT_NEAR(0.691, PrefilterGainDb(p, 997.0, rate), 0.005) << rate;
    }
}

TEST(YLoudnessPrefilterTest, RedesignMovesBothChangeCounters)
{
    YLoudnessPrefilter p;
    p.Prepare(44100.0);
    // The counts are copied out because the second Prepare redesigns the same sections in place.
    const int32_t shelfCount = p.Sections[0].changeCount;
    const int32_t highPassCount = p.Sections[1].changeCount;
    p.Prepare(48000.0);
    EXPECT_NE(shelfCount, p.Sections[0].changeCount);
    EXPECT_NE(highPassCount, p.Sections[1].changeCount);
}

TEST(YLoudnessPrefilterTest, ProcessRunsBothSectionsInOrderAndResetRestartsFromSilence)
{
    YLoudnessPrefilter p;
    p.Prepare(48000.0);
    std::vector<float> in = YTestNoise(1000, 7);

    YAudioFilters::IIRState manual[2];
    std::vector<float> expected(in.size());
    // The shelf writes into expected and the high-pass then filters that buffer in place, which
    // fixes the section order that Process has to reproduce.
    manual[0].Process(p.Sections[0], in.data(), expected.data(), 1000);
    manual[1].Process(p.Sections[1], expected.data(), expected.data(), 1000);

    YAudioFilters::IIRState states[2];
    std::vector<float> out(in.size());
    // Splitting the run at 600 samples must not show in the output, so the states have to carry
    // the filter memory from one call to the next.
    p.Process(states, in.data(), out.data(), 600);
    p.Process(states, in.data() + 600, out.data() + 600, 400);
    EXPECT_EQ(expected, out);

    // Without this reset the tail of the previous run would leak into the first samples. The rerun
    // also filters in place, with one buffer as input and output.
    p.ResetStates(states);
    std::vector<float> again = in;
    p.Process(states, again.data(), again.data(), 1000);
    EXPECT_EQ(expected, again);
}
