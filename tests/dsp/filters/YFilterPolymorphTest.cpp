// Tests of the polymorph filters.
#include "dsp/filters/YFilterPolymorph.h"

#include "support/YFilterTestParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

using Parameters = YGeneralizedFilter::Parameters;
using ChannelState = YGeneralizedFilter::ChannelState;
using Polymorph = YGeneralizedFilter::Filter_Polymorph;

// A character whose seed is exactly `seed` (the middle of its truncation interval).
double CharacterOfSeed(int seed)
{
    // Adding half a step keeps the character away from both edges of the seed's interval, so
    // rounding in the division cannot shift it to a neighbour. Seed 199 gives 199.5 / 32767, about
    // 0.0060885. Seed 32767 gives a character slightly above 1.
    return (seed + 0.5) / 32767.0;
}

} // namespace

TEST(YFilterPolymorphTest, TheGeneratorStepsByTheLinearCongruence)
{
    // Starting from state 0 cancels the multiplier, so the first step leaves just the increment
    // 2531011. The draw is bits 16 to 30 of the new state, here 38.
    Polymorph::Generator random{0};
    EXPECT_EQ(random.Draw(), static_cast<int32_t>((2531011u >> 16) & 32767u));
    EXPECT_EQ(random.State, 2531011u);
    // The rows take both ends and the middle of the draw range. They fit 1 + 3h / 32767, (h -
    // 16383) / 16384 and h / 32767, so the signed form reaches 1 at the top but stops at
    // -16383/16384 at the bottom.
    const struct
    {
        int32_t h;
        double up;
        double signedUnit;
        double unit;
    } cases[] = {{0, 1.0, -0.99993896484375, 0.0},
                 {32767, 4.0, 1.0, 1.0},
                 {16383, 2.5 - 1.5 / 32767, 0.0, 16383 / 32767.0}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Polymorph::UpFactor(c.h), c.up, 1e-15) << c.h;
        // The divisor is a power of two, so this value is exact and needs no tolerance, unlike the
        // two divisions by 32767.
        EXPECT_EQ(Polymorph::SignedUnit(c.h), c.signedUnit) << c.h;
        EXPECT_NEAR(Polymorph::Unit(c.h), c.unit, 1e-15) << c.h;
    }
    // Conversion truncates toward zero and then wraps to unsigned, so -1.5 becomes -1 and then
    // 0xFFFFFFFF. NaN and values too large for an int need defined results of their own, because a
    // plain C++ cast of them is undefined.
    EXPECT_EQ(Polymorph::Seed(199.9), 199u);
    EXPECT_EQ(Polymorph::Seed(-1.5), 0xFFFFFFFFu);
    EXPECT_EQ(Polymorph::Seed(std::nan("")), 0u);
    EXPECT_EQ(Polymorph::Seed(1e300), 2147483647u);
}

TEST(YFilterPolymorphTest, KnownCharactersDrawKnownStructures)
{
    // One object takes all three characters in turn, so each call must also replace the structure
    // that the previous character left.
    Polymorph f;
    // Character 0: seed 0, stage-1 choice 6, a two-section Butterworth core.
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 10.0, 0.0));
    EXPECT_EQ(f.Sections[0].type, YAudioFilters::LowPass);
    EXPECT_EQ(f.Sections[1].type, YAudioFilters::LowPass);
    // This is the lower Q of a fourth-order Butterworth pair, 1 / (2 cos(pi / 8)), held to ten
    // decimals. The exact comparison pins that rounded constant.
    EXPECT_EQ(f.Sections[1].q, 0.5411961001);

    // Character 0.5: choices 2, 5, 7, 0.
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 10.0, 0.5));
    ASSERT_EQ(f.SectionCount, 2);
    EXPECT_EQ(f.Sections[0].type, YAudioFilters::LowPass);
    EXPECT_EQ(f.Sections[0].frequency, 2000.0);
    EXPECT_EQ(f.Sections[0].q, 1.0);
    EXPECT_EQ(f.Sections[1].type, YAudioFilters::Peak);
    EXPECT_EQ(f.Sections[1].frequency, 578.7177675732956);
    // The 10 dB control is scaled by 16283/16384, the value SignedUnit gives for a draw of 32666.
    EXPECT_EQ(f.Sections[1].gainDb, 9.9383544921875);
    EXPECT_EQ(f.Sections[1].q, 1.0);

    // Character 1: choices 1, 7, 0, 2: a low-pass at F, then harmonic peaks.
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 10.0, 1.0));
    ASSERT_EQ(f.SectionCount, 10);
    EXPECT_EQ(f.Sections[0].type, YAudioFilters::LowPass);
    EXPECT_EQ(f.Sections[0].frequency, 1000.0);
    EXPECT_EQ(f.Sections[1].frequency, 386.14829829357967);
    EXPECT_EQ(f.Sections[1].gainDb, 10.0);
    // The multiplier is the section index plus one, except for the first peak, which sits at the
    // base frequency. A series starting at section 1 therefore goes from 1x straight to 3x.
    EXPECT_EQ(f.Sections[2].frequency, 3.0 * 386.14829829357967);
    EXPECT_EQ(f.Sections[2].gainDb, 10.0 * 0.7089724417859432);
}

TEST(YFilterPolymorphTest, ExactlyFiftySeedsDrawNoSection)
{
    Polymorph f;
    int empty = 0;
    for (int seed = 0; seed <= 32767; ++seed)
    {
        // The loop visits each of the 32768 seeds once, so the final count is exact and not a
        // sample. A change in the draws or in how they choose sections can move it.
        f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 6.0, CharacterOfSeed(seed)));
        ASSERT_LE(f.SectionCount, 10) << seed;
        empty += f.SectionCount == 0;
    }
    EXPECT_EQ(empty, 50);
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 6.0, 0.0061)); // seed 199
    EXPECT_EQ(f.SectionCount, 0);
    ChannelState state;
    // With no section the cascade must return its input untouched.
    EXPECT_EQ(f.ProcessSampleClamped(state, 0.375f), 0.375f);
}

// The gain must not influence which numbers are drawn. Two objects with the same character but
// gains of 12 and 0 dB therefore agree in section count, types and frequencies.
TEST(YFilterPolymorphTest, GainOnlyFlattensThePeaks)
{
    for (double character : {0.5, 0.123, 0.77})
    {
        Polymorph loud;
        Polymorph flat;
        loud.SetParameters(YTestFilterParameters(900.0, 48000.0, 2.0, 12.0, character));
        flat.SetParameters(YTestFilterParameters(900.0, 48000.0, 2.0, 0.0, character));
        ASSERT_EQ(loud.SectionCount, flat.SectionCount) << character;
        for (int i = 0; i < flat.SectionCount; ++i)
        {
            EXPECT_EQ(loud.Sections[i].type, flat.Sections[i].type) << character << " " << i;
            EXPECT_EQ(loud.Sections[i].frequency, flat.Sections[i].frequency) << character << " " << i;
            if (flat.Sections[i].type == YAudioFilters::Peak)
            {
                EXPECT_EQ(flat.Sections[i].gainDb, 0.0);
            }
        }
    }
}

TEST(YFilterPolymorphTest, OneTapCombDrawsFromTheCascadeSeed)
{
    YGeneralizedFilter::Filter_PolymorphComb<1> f;
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 6.0, 0.0));
    // This equals 1 + 0.5 * SignedUnit(38), and 38 is the first draw from seed 0.
    const double spread = 0.501190185546875;
    EXPECT_EQ(f.TapRatios[0], 13.0 / 11.0 * spread);
    EXPECT_EQ(f.TapGains[0], 0.29632568359375);
    EXPECT_EQ(f.Comb.Ratios, f.TapRatios);
    EXPECT_EQ(f.Comb.Gains, f.TapGains);
    // Offsets are negative, in samples. The period is 44100 / 250 = 176.4 samples and the ratio
    // about 0.5923, so the tap lies about 104.5 samples back.
    EXPECT_EQ(f.Comb.Offsets[0], -(f.TapRatios[0] * (44100.0 / 250.0))); // comb frequency 250 Hz
    // The first term is Unit(8855). As Unit spans 0 to 1, this formula keeps the feedback within
    // plus or minus 0.995; here it is about -0.457.
    EXPECT_EQ(f.Comb.Feedback, (0.2702414014099551 + (-0.5)) * 1.99);
    EXPECT_EQ(f.Comb.OutputGain, 1.0);
    EXPECT_EQ(f.Comb.MaxDelay, 3 * 2205);
    ChannelState state;
    f.PrepareChannel(state);
    EXPECT_EQ(state.DelayLine.Length, 3 * 2205 + 5);
}

TEST(YFilterPolymorphTest, FourTapCombAtCharacterZeroKeepsTheFrequencyWithoutFloor)
{
    YGeneralizedFilter::Filter_PolymorphComb<4> f;
    f.SetParameters(YTestFilterParameters(19.0, 44100.0, 1.0, 0.0, 0.0));
    for (int k = 0; k < 4; ++k)
    {
        // The period of 44100 / 19, about 2321 samples, is used as it stands. Unlike the one-tap
        // comb at the same character, the frequency is not divided by four.
        EXPECT_EQ(f.Comb.Offsets[k], -(f.TapRatios[k] * (44100.0 / 19.0))) << k;
    }
    EXPECT_EQ(f.Comb.OutputGain, 0.5);
}

TEST(YFilterPolymorphTest, CombRunsBeforeTheCascade)
{
    for (double character : {0.0061, 0.3, 0.9})
    {
        YGeneralizedFilter::Filter_PolymorphComb<2> f;
        f.SetParameters(YTestFilterParameters(700.0, 44100.0, 1.5, 6.0, character));
        // Each path has its own state, because shared filter or delay history would make the
        // outputs differ. The cascade state is not prepared, as it is not used with the comb's
        // delay line.
        ChannelState whole;
        ChannelState combOnly;
        ChannelState cascadeOnly;
        ChannelState block;
        f.PrepareChannel(whole);
        f.PrepareChannel(combOnly);
        f.PrepareChannel(block);
        std::vector<float> in(3000);
        std::vector<float> out(in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            // The phase grows with the square of i, so the sine advances by about 0.02 * i radians
            // per sample. It reaches the Nyquist frequency near sample 157 and then folds back
            // repeatedly, exercising the whole band.
            in[i] = static_cast<float>(std::sin(0.01 * i * i) * 0.5);
        }
        f.ProcessBlock(block, in.data(), out.data(), static_cast<int32_t>(in.size()));
        for (size_t i = 0; i < in.size(); ++i)
        {
            const float comb = f.Comb.ProcessSampleClamped(combOnly, in[i]);
            // The qualified name bypasses the override and runs the section cascade alone on the
            // comb's output.
            const float expected = f.Filter_Multi::ProcessSampleClamped(cascadeOnly, comb);
            const float y = f.ProcessSampleClamped(whole, in[i]);
            ASSERT_EQ(y, expected) << character << " " << i;
            ASSERT_EQ(out[i], y) << character << " " << i;
            if (f.SectionCount == 0)
            {
                ASSERT_EQ(y, comb);
            }
        }
    }
}

TEST(YFilterPolymorphTest, UnchangedControlsKeepTheDrawnStructure)
{
    YGeneralizedFilter::Filter_PolymorphComb<2> f;
    const Parameters p = YTestFilterParameters(1000.0, 44100.0, 1.0, 10.0, 1.0);
    f.SetParameters(p);
    f.SetParameters(p);
    // The second identical call must not redesign, so the counter stays at 1.
    EXPECT_EQ(f.Sections[0].changeCount, 1);
    const double ratio = f.TapRatios[0];
    f.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 10.0, 0.5));
    EXPECT_EQ(f.Sections[0].changeCount, 2);
    f.SetParameters(p);
    // Returning to the first controls must give the same ratio again: the draws depend on the
    // parameters, not on what the object held before.
    EXPECT_EQ(f.TapRatios[0], ratio);
}
