// Tests of YSwitchFade: its length, the ramp it mixes and a fade turned back half-way.
#include "dsp/YSwitchFade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Mixes n samples of silence ("off") and ones ("on") and answers the weights that came out.
std::vector<float> Weights(YSwitchFade& fade, int n)
{
    // With silence on one side and ones on the other, a linear mix puts out its own weight for
    // each sample. The fade keeps its position between calls, so a second call continues the ramp.
    std::vector<float> off(size_t(n), 0.0f), on(size_t(n), 1.0f), out(size_t(n), 0.0f);
    const float* offTable[1] = {off.data()};
    const float* onTable[1] = {on.data()};
    float* outTable[1] = {out.data()};
    fade.Mix(offTable, onTable, outTable, 1, n);
    return out;
}
} // namespace

TEST(YSwitchFadeTest, TheFadeLastsTenMillisecondsAtAnyRate)
{
    // The length is a hundredth of the rate: 44100 gives 441. A rate of 1 would give 0.01 samples
    // and is raised to one, and so are zero, negative and NaN rates.
    const struct
    {
        double rate;
        int length;
    } cases[] = {
        {48000.0, 480}, {44100.0, 441}, {96000.0, 960}, {8000.0, 80},
        {1.0, 1},       {0.0, 1},       {-48000.0, 1},  {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto& c : cases)
    {
        YSwitchFade fade;
        fade.Prepare(c.rate, false);
        EXPECT_EQ(fade.GetLength(), c.length) << c.rate;
        EXPECT_TRUE(fade.IsOff());
    }
}

TEST(YSwitchFadeTest, ASwitchRampsOneStepPerSampleAcrossBlocksThenRests)
{
    YSwitchFade fade;
    fade.Prepare(48000.0, false);
    fade.SetTarget(true);
    EXPECT_FALSE(fade.IsSettled());
    std::vector<float> w = Weights(fade, 300);
    const std::vector<float> rest = Weights(fade, 300);
    w.insert(w.end(), rest.begin(), rest.end());
    // The first sample already carries 1/480 and sample 479 reaches 480/480, so the ramp runs over
    // the block border at 300 and ends inside the second block.
    for (int i = 0; i < 600; ++i)
        ASSERT_FLOAT_EQ(w[size_t(i)], i < 480 ? float(i + 1) / 480.0f : 1.0f) << i;
    EXPECT_TRUE(fade.IsSettled());
    EXPECT_EQ(fade.GetLevel(), 1.0f);
}

TEST(YSwitchFadeTest, ASwitchBackHalfWayTurnsFromWhereTheFadeStands)
{
    YSwitchFade fade;
    // Preparing with true starts fully on, at level 1, so a hundred samples towards off leave 380
    // of the 480 steps.
    fade.Prepare(48000.0, true);
    fade.SetTarget(false);
    Weights(fade, 100);
    EXPECT_FLOAT_EQ(fade.GetLevel(), 380.0f / 480.0f);
    fade.SetTarget(true);
    const std::vector<float> w = Weights(fade, 200);
    EXPECT_FLOAT_EQ(w[0], 381.0f / 480.0f);
    // From 380 a hundred steps up reach 480 at index 99, and the weight then holds at 1.
    EXPECT_FLOAT_EQ(w[99], 1.0f);
    EXPECT_FLOAT_EQ(w[199], 1.0f);

    // Restart always fades the whole way in; Settle jumps.
    fade.Restart();
    EXPECT_EQ(fade.GetLevel(), 0.0f);
    fade.SetTarget(false);
    fade.Settle();
    EXPECT_TRUE(fade.IsOff());
}

TEST(YSwitchFadeTest, TheMixMayWriteOverEitherSignal)
{
    YSwitchFade a, b;
    a.Prepare(48000.0, false);
    b.Prepare(48000.0, false);
    a.SetTarget(true);
    b.SetTarget(true);
    std::vector<float> off(64, 0.25f), on(64, -0.75f), out(64);
    std::vector<float> offCopy = off;
    const float* offTable[1] = {off.data()};
    const float* onTable[1] = {on.data()};
    float* outTable[1] = {out.data()};
    float* inPlace[1] = {offCopy.data()};
    a.Mix(offTable, onTable, outTable, 1, 64);
    // The output goes straight over the off signal, so each sample must be read before it is
    // written.
    b.Mix(inPlace, onTable, inPlace, 1, 64);
    EXPECT_EQ(out, offCopy);
    // The first weight is 1/480 and the signals lie -1 apart.
    EXPECT_FLOAT_EQ(out[0], 0.25f - 1.0f / 480.0f);
}
