// Tests of the semitone correction: its coefficients, its fade-in and its deviation smoothing.
#include "dsp/analysis/YPitchAutoTune.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
YPitchAutoTune Make(double speed, double depth, double rate)
{
    // The fields are plain values, so the coefficients have to be updated after all three are set;
    // they depend on the rate as well as on speed and depth.
    YPitchAutoTune tune;
    tune.speed = speed;
    tune.depth = depth;
    tune.sampleRate = rate;
    tune.UpdateCoefficients();
    return tune;
}
} // namespace

TEST(YPitchAutoTuneTest, StartsWithTheDefaults)
{
    const YPitchAutoTune tune;
    EXPECT_EQ(0.5, tune.speed);
    EXPECT_EQ(0.5, tune.depth);
    EXPECT_EQ(0.0, tune.sampleRate);
    // No valid note equals -1, so the first real pitch counts as a new note and starts its fade at
    // weight 0.
    EXPECT_EQ(-1, tune.note);
    EXPECT_EQ(-1.0, tune.inputPitch);
    EXPECT_EQ(-1.0, tune.outputPitch);
    EXPECT_EQ(0.0, tune.weight);
    EXPECT_EQ(0.0, tune.deviation);
}

TEST(YPitchAutoTuneTest, CoefficientsFollowSpeedAndDepth)
{
    // Both times fit a fourth power: (1 - 0.5)^4 is 0.0625 s, or 3000 samples at 48 kHz, giving an
    // increment of 1 / 3001. The added 1 keeps the division finite at full speed, where the fade
    // time is 0 and the increment becomes 1.
    const struct
    {
        double speed, depth, rate, increment, depthTime;
    } cases[] = {
        {1.0, 1.0, 44100.0, 1.0, 0.0},
        {0.0, 0.0, 44100.0, 1.0 / 44101.0, 44100.0},
        {0.5, 0.5, 48000.0, 1.0 / (0.0625 * 48000.0 + 1.0), 0.0625 * 48000.0},
    };
    for (const auto& c : cases)
    {
        const YPitchAutoTune tune = Make(c.speed, c.depth, c.rate);
        EXPECT_DOUBLE_EQ(c.increment, tune.weightIncrement) << c.speed;
        EXPECT_DOUBLE_EQ(c.depthTime, tune.depthTime) << c.depth;
    }
}

TEST(YPitchAutoTuneTest, QuantizeRoundsHalfUpAndRejectsNegativeNotes)
{
    // The results match floor(pitch + 0.5) with anything negative folded to -1: -0.5 still gives
    // note 0, while -0.6 and -12 both give -1. NaN must end there too instead of reaching an
    // integer conversion.
    const struct
    {
        double pitch;
        int note;
    } cases[] = {{60.4, 60}, {60.5, 61}, {59.5, 60},  {0.2, 0}, {-0.4, 0},
                 {-0.5, 0},  {-0.6, -1}, {-12.0, -1}, {NAN, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.note, YPitchAutoTune::Quantize(c.pitch)) << c.pitch;
}

TEST(YPitchAutoTuneTest, FullSpeedCorrectsFromTheSecondBlockOfANote)
{
    YPitchAutoTune tune = Make(1.0, 1.0, 44100.0);
    EXPECT_DOUBLE_EQ(60.4, tune.Process(256, 60.4)); // weight 0 on a new note
    EXPECT_DOUBLE_EQ(60.0, tune.Process(256, 60.4)); // depth 1: the whole deviation, at once
    // 59.7 still rounds to 60, so the note and its full weight are kept although the deviation
    // changes sign.
    EXPECT_DOUBLE_EQ(60.0, tune.Process(256, 59.7));

    // A jump to another note restarts with weight 0.
    EXPECT_DOUBLE_EQ(62.3, tune.Process(256, 62.3));
    EXPECT_EQ(62, tune.note);
    EXPECT_DOUBLE_EQ(62.0, tune.Process(256, 62.3));
}

TEST(YPitchAutoTuneTest, ZeroSpeedFadesInOverOneSecondOfSamples)
{
    YPitchAutoTune tune = Make(0.0, 1.0, 44100.0);
    // This call starts the note at weight 0 but already advances the weight by its 441 samples, so
    // it counts as the first block of the fade.
    tune.Process(441, 60.4);
    int blocks = 1;
    // The limit of 1000 blocks ends the loop if the weight never reaches 1.
    while (tune.weight < 1.0 && blocks < 1000)
    {
        tune.Process(441, 60.4);
        ++blocks;
    }
    // 44101 samples are needed: 100 blocks of 441 are one short, the 101st completes the fade.
    EXPECT_EQ(101, blocks);
    EXPECT_DOUBLE_EQ(60.0, tune.Process(441, 60.4));
}

TEST(YPitchAutoTuneTest, SettledDeviationIsRemovedAndQuickOnesPassAtLowDepth)
{
    // Depth 0.5 gives a depthTime of 0.0625 x 44100 = 2756.25 samples. The loop feeds 128000, over
    // 46 times as many, so the smoothed deviation has settled at 60.4 - 60.
    YPitchAutoTune tune = Make(1.0, 0.5, 44100.0);
    for (int i = 0; i < 2000; ++i)
        tune.Process(64, 60.4);
    EXPECT_NEAR(0.4, tune.deviation, 1e-9);
    EXPECT_NEAR(60.0, tune.outputPitch, 1e-9);

    // A quick swing around the settled pitch is mostly kept.
    const double out = tune.Process(64, 60.45);
    // The input moves 0.05 above the settled pitch. Following it fully would give 60.05 and
    // removing it fully 60.0, so at most a fifth of the swing may be corrected away.
    EXPECT_GT(out, 60.04);
}

TEST(YPitchAutoTuneTest, NegativeNotesPassUnchanged)
{
    YPitchAutoTune tune = Make(1.0, 1.0, 44100.0);
    // A valid note comes first, so the next call has to drop an existing note rather than merely
    // stay at the initial -1.
    tune.Process(256, 60.4);
    EXPECT_DOUBLE_EQ(-0.6, tune.Process(256, -0.6));
    EXPECT_EQ(-1, tune.note);
    EXPECT_DOUBLE_EQ(-0.6, tune.inputPitch);
}
