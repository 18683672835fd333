// Tests of YAudioFilters::Vibrato<float>.
#include "dsp/YAudioFiltersVibrato.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using YAudioFilters::Vibrato;

TEST(YAudioFiltersVibratoTest, SetDelaySizesTheRingWithItsMargin)
{
    // The expected values follow from delay and margin: length is the whole part of the delay plus
    // the margin, mid adds half the margin rounded down, and far adds all of it. For 10.5 with
    // margin 39 that is 10 + 39 = 49, 10.5 + 19 = 29.5 and 49.5.
    const struct
    {
        bool highQuality;
        double delay;
        int32_t margin;
        int32_t length;
        double mid;
        double far;
    } cases[] = {
        {false, 10.5, 5, 15, 12.5, 15.5},
        {true, 10.5, 39, 49, 29.5, 49.5},
        {false, 4410.0, 5, 4415, 4412.0, 4415.0},
    };
    for (const auto& c : cases)
    {
        Vibrato<float> line;
        EXPECT_EQ(line.Margin, 5);
        EXPECT_TRUE(line.SetDelay(c.highQuality, false, c.delay));
        EXPECT_EQ(line.Margin, c.margin);
        EXPECT_EQ(line.Length, c.length);
        EXPECT_EQ(line.MidOffset, c.mid);
        EXPECT_EQ(line.FarOffset, c.far);
        EXPECT_EQ(line.DelayTime, c.delay);
        // Repeating the same settings changes nothing and reports false.
        EXPECT_FALSE(line.SetDelay(c.highQuality, false, c.delay));
    }
}

TEST(YAudioFiltersVibratoTest, DiscardingAChangedRingZeroesIt)
{
    Vibrato<float> line;
    line.SetDelay(false, true, 3.0);
    // Fives in every slot make content that outlives the change from 8 to 11 slots show up.
    std::fill_n(line.Buffer.GetItems(), line.Length, 5.0f);
    EXPECT_TRUE(line.SetDelay(false, true, 6.0));
    for (int i = 0; i < line.Length; ++i)
    {
        EXPECT_EQ(line.Buffer.GetItems()[i], 0.0f);
    }
}

TEST(YAudioFiltersVibratoTest, KeptContentIsStretchedToTheNewLength)
{
    Vibrato<float> line;
    line.SetDelay(false, false, 0.0); // 5 slots
    const float ramp[] = {0, 1, 2, 3, 4};
    line.Write(ramp, 5);
    EXPECT_TRUE(line.SetDelay(false, false, 4.0)); // 9 slots
    for (int i = 0; i < 9; ++i)
    {
        // Stretching 5 values over 9 slots steps by 4/8 = 0.5, so the last slot holds 4, the end
        // of the ramp.
        EXPECT_EQ(line.Buffer.GetItems()[i], 0.5f * i);
    }
}

TEST(YAudioFiltersVibratoTest, ReadCubicInterpolatesAcrossTheRingEnd)
{
    Vibrato<float> line;
    line.SetDelay(false, true, 3.0); // 8 slots
    const float values[] = {4, -2, 7, 1, 0.5f, 3, -6, 9};
    // Eight values fill the ring exactly, so slot i holds values[i] and the reference can index
    // the array directly.
    line.Write(values, 8);
    const int32_t L = line.Length;
    auto reference = [&](int32_t i, double t)
    {
        const double ym1 = values[(i - 1 + L) % L], y0 = values[i % L], y1 = values[(i + 1) % L],
                     y2 = values[(i + 2) % L];
        return y0 +
               0.5 * t * (y1 - ym1 + t * (2 * ym1 - 5 * y0 + 4 * y1 - y2 + t * (3 * (y0 - y1) + y2 - ym1)));
    };
    const struct
    {
        int32_t i;
        double t;
    } cases[] = {{0, 0.0}, {1, 0.25}, {3, 0.5}, {7, 0.0}, {7, 0.75}, {6, 0.9}, {15, 0.3}, {-1, 0.4}};
    for (const auto& c : cases)
    {
        // Brings -1 and 15 both to slot 7 for the reference, as % keeps the sign of a negative
        // index. ReadCubic gets the raw index and must wrap it itself.
        const int32_t i = ((c.i % L) + L) % L;
        EXPECT_NEAR(line.ReadCubic(c.i, c.t), reference(i, c.t), 1e-5) << c.i << " " << c.t;
        if (c.t == 0.0)
        {
            // At t = 0 the cubic term vanishes, so the stored sample must come back exactly.
            EXPECT_EQ(line.ReadCubic(c.i, c.t), values[i]);
        }
    }
}

TEST(YAudioFiltersVibratoTest, ReadCubicFollowsAStraightLineExactly)
{
    Vibrato<float> line;
    line.SetDelay(false, true, 1.0); // 6 slots
    const float values[] = {0, 1, 2, 3, 4, 5};
    line.Write(values, 6);
    // The four samples around slot 2 are 1 to 4, clear of the jump from 5 to 0 at the ring end.
    // These fractions are exact in binary, so no tolerance is needed.
    EXPECT_EQ(line.ReadCubic(2, 0.25), 2.25f);
    EXPECT_EQ(line.ReadCubic(1, 0.5), 1.5f);
}
