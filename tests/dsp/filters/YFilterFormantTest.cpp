// Tests of Filter_Formant.
#include "dsp/filters/YFilterFormant.h"

#include "support/YFilterTestParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

using Formant = YGeneralizedFilter::Filter_Formant;
using Parameters = YGeneralizedFilter::Parameters;

} // namespace

TEST(YFilterFormantTest, VowelConstantsArePinnedToTheirBits)
{
    const struct
    {
        int32_t vowel;
        double base;
        double exponent;
        double ratio;
    } cases[] = {
        {0, 220.0, std::log10(9.0) / 3.0, 85.0 / 33.0},
        {1, 530.0 / 3.0, std::log10(9.0) / 3.0, 185.0 / 53.0},
        {2, 400.0 / 3.0, std::log10(9.0) / 3.0, 5.0},
        {3, 100.0, std::log10(9.0) / 3.0, 2.9},
        {4, 160.0, 1.0 / 3.0, 1.875},
    };
    for (const auto& c : cases)
    {
        const Formant f(c.vowel);
        EXPECT_EQ(f.BaseFrequency, c.base) << c.vowel;
        EXPECT_NEAR(f.Exponent, c.exponent, 3e-16) << c.vowel;
        EXPECT_EQ(f.SecondRatio, c.ratio) << c.vowel;
    }
    EXPECT_EQ(Formant(0).Exponent, 0.3180808364797749);
    // Vowels 0 and 1 share the nominal exponent log10(9) / 3 but differ in the last digits, so one
    // common constant would fail one of these two lines.
    EXPECT_EQ(Formant(1).Exponent, 0.3180808364797751);
    // The double just above 1.0 / 3.0, not that quotient itself.
    EXPECT_EQ(Formant(4).Exponent, 0.33333333333333337);
}

TEST(YFilterFormantTest, FrequencyAndCharacterPlaceBothFormants)
{
    // The cases fit first = BaseFrequency * (frequency / 20)^Exponent and second = first *
    // SecondRatio * (0.8 + 0.4 * character). For vowel 0 at 20000 Hz that is 220 * 1000^0.31808 =
    // 220 * 9 = 1980, and 1980 * 85 / 33 = 5100 at character 0.5.
    const struct
    {
        int32_t vowel;
        double frequency;
        double character;
        double first;
        double second;
    } cases[] = {
        {0, 20.0, 0.5, 220.0, 566.67},        {0, 1000.0, 0.5, 763.54, 1966.70},
        {0, 20000.0, 0.5, 1980.0, 5100.0},    {4, 20.0, 0.5, 160.0, 300.0},
        {4, 20000.0, 0.5, 1600.0, 3000.0},    {0, 20.0, 0.0, 220.0, 0.8 * 566.666},
        {0, 20.0, 1.0, 220.0, 1.2 * 566.666},
    };
    for (const auto& c : cases)
    {
        Formant f(c.vowel);
        f.SetParameters(YTestFilterParameters(c.frequency, 48000.0, 2.0, 0.0, c.character));
        EXPECT_NEAR(f.FirstFormant.frequency, c.first, 0.01) << c.vowel << " " << c.frequency;
        EXPECT_NEAR(f.SecondFormant.frequency, c.second, 0.01) << c.vowel << " " << c.frequency;
        EXPECT_EQ(f.FirstFormant.type, YAudioFilters::BandPass);
        EXPECT_EQ(f.SecondFormant.q, 2.0);
    }
}

TEST(YFilterFormantTest, ResonanceAndGainScaleTheFeedForwardCoefficients)
{
    const struct
    {
        double resonance;
        double gain;
        double peak;
    } cases[] = {{0.5, 0.0, 0.7071067811865476}, {8.0, 0.0, 8.0}, {2.0, 6.0, 2.0}, {1.0, -12.0, 1.0}};
    for (const auto& c : cases)
    {
        Formant f(0);
        f.SetParameters(YTestFilterParameters(1000.0, 48000.0, c.resonance, c.gain, 0.5));
        YAudioFilters::Filter<double> plain;
        // A plain band pass of the same frequency and Q, so that the quotient of the b0 values is
        // only the factor the filter applies on top: 0.7071 for resonance 0.5, the resonance
        // itself for 1, 2 and 8.
        plain.Set(YAudioFilters::BandPass, 0.0, f.SecondFormant.frequency, 48000.0, c.resonance);
        EXPECT_NEAR(f.SecondFormant.b0 / plain.b0, c.peak, 1e-12) << c.resonance;
        EXPECT_EQ(f.SecondFormant.negA1, plain.negA1);
        YAudioFilters::Filter<double> first;
        first.Set(YAudioFilters::BandPass, 0.0, f.FirstFormant.frequency, 48000.0, c.resonance);
        // Gain in dB reaches only the first formant: resonance 2 with 6 dB gives 2 * 1.9953 =
        // 3.9905.
        EXPECT_NEAR(f.FirstFormant.b0 / first.b0, c.peak * std::pow(10.0, c.gain / 20.0), 1e-9) << c.gain;
        EXPECT_EQ(f.FirstFormant.changeCount, 1);
    }
}

TEST(YFilterFormantTest, SecondFormantIsHeldBelowNyquistAtLowRates)
{
    Formant f(2); // I: second formant 5 x the first
    // The first formant comes to about 719 Hz, and 719 * 5 * 1.2 is about 4315 Hz, above the limit
    // of 0.4999 * 8000 = 3999.2 Hz, so the second one is held there.
    f.SetParameters(YTestFilterParameters(3999.0, 8000.0, 2.0, 0.0, 1.0));
    EXPECT_EQ(f.SecondFormant.frequency, 0.4999 * 8000.0);
    EXPECT_LT(f.FirstFormant.frequency, 0.4999 * 8000.0);
}

TEST(YFilterFormantTest, ClampedSamplesLimitEachFormantNotTheirSum)
{
    Formant f(0);
    f.SetParameters(YTestFilterParameters(1000.0, 48000.0, 50.0, 12.0, 0.5));
    YGeneralizedFilter::ChannelState state;
    float peak = 0.0f;
    for (int i = 0; i < 64; ++i)
    {
        peak = std::max(peak, std::fabs(f.ProcessSampleClamped(state, i % 2 ? 1e6f : -1e6f)));
    }
    // Each formant is limited to 10. A peak above 10 shows the sum isn't limited again, and two
    // limited formants can't exceed 20.
    EXPECT_GT(peak, 10.0f);
    EXPECT_LE(peak, 20.0f);
}

TEST(YFilterFormantTest, SamplePathIsTheSumOfTwoSections)
{
    Formant f(3);
    f.SetParameters(YTestFilterParameters(500.0, 44100.0, 4.0, 3.0, 0.3));
    YGeneralizedFilter::ChannelState state;
    YAudioFilters::IIRState first;
    YAudioFilters::IIRState second;
    const unsigned seed = std::random_device{}();
    // The seed differs from run to run, so a failure must report it to be repeated.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int i = 0; i < 300; ++i)
    {
        const float x = value(random);
        const double a = YGeneralizedFilter::FilterBase::RunSection(f.FirstFormant, first, x);
        const double b = YGeneralizedFilter::FilterBase::RunSection(f.SecondFormant, second, x);
        // Exact equality needs the sum formed in double and rounded to float once, as here; both
        // sections get the same x and keep their own histories.
        ASSERT_EQ(f.ProcessSample(state, x), static_cast<float>(a + b)) << i;
    }
}

TEST(YFilterFormantTest, BlockPathFollowsTheSamplePathInPlaceOrNot)
{
    Formant f(2);
    f.SetParameters(YTestFilterParameters(800.0, 44100.0, 3.0, 0.0, 0.5));
    std::vector<float> in(700);
    for (size_t i = 0; i < in.size(); ++i)
    {
        in[i] = static_cast<float>(std::sin(0.05 * i) + 0.3 * std::sin(0.31 * i));
    }
    YGeneralizedFilter::ChannelState samplePath;
    YGeneralizedFilter::ChannelState apart;
    YGeneralizedFilter::ChannelState inPlace;
    std::vector<float> out(in.size());
    std::vector<float> same(in);
    f.ProcessBlock(apart, in.data(), out.data(), static_cast<int32_t>(in.size()));
    f.ProcessBlock(inPlace, same.data(), same.data(), static_cast<int32_t>(in.size()));
    for (size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_EQ(out[i], same[i]) << i;
        // The block path may round differently from the sample path, so this check has a
        // tolerance, while the two block runs must agree exactly.
        ASSERT_NEAR(out[i], f.ProcessSample(samplePath, in[i]), 1e-5) << i;
    }
}
