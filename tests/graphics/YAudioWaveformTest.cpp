// Tests of YAudioSample::PaintWaveform: bars and polylines, colours, level scales, vertical pictures and
// the stretch limits.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/YBitmap.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "tests/graphics/YRasterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const YColor kWhite(255, 255, 255, 255);
const YColor kRed(255, 0, 0, 255);
const YColor kBlue(0, 0, 255, 255);

// A sample of the given channels, all of one length.
YAudioSample MakeSample(const std::vector<std::vector<float>>& channels)
{
    YAudioSample sample;
    sample.SetSize(int32_t(channels.size()), int32_t(channels[0].size()));
    for (size_t c = 0; c < channels.size(); ++c)
        for (size_t i = 0; i < channels[c].size(); ++i)
            sample.GetChannel(int(c))[i] = channels[c][i];
    return sample;
}

bool Dark(const YColor& c)
{
    return c.red < 128 && c.green < 128 && c.blue < 128;
}

// A dark pixel at (x, y) or next to it.
bool DarkNear(YBitmap& bitmap, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < bitmap.GetWidth() && py < bitmap.GetHeight() &&
                Dark(YPixelAt(bitmap, px, py)))
                return true;
        }
    return false;
}

bool Light(const YColor& c)
{
    return c.red > 200 && c.green > 200 && c.blue > 200;
}

// The columns (or rows, for a vertical picture) whose pixel at the given depth of the amplitude axis is
// dark.
std::vector<int> DarkAt(YBitmap& bitmap, bool vertical, int depth)
{
    std::vector<int> found;
    const int count = vertical ? bitmap.GetHeight() : bitmap.GetWidth();
    for (int t = 0; t < count; ++t)
        if (Dark(vertical ? YPixelAt(bitmap, depth, t) : YPixelAt(bitmap, t, depth)))
            found.push_back(t);
    return found;
}
} // namespace

TEST(YAudioSampleTest, EverySampleOfADenseStretchFallsIntoExactlyOneBar)
{
    // One full-scale spike among the samples on 100 columns: the spike's column is the only one whose bar
    // reaches the upper quarter. 150 samples give columns of 1 or 2 samples, 1000 samples columns of 10.
    for (int count : {150, 1000})
        for (int spike = 0; spike < count; spike += count == 150 ? 1 : 7)
        {
            std::vector<float> samples(size_t(count), 0.0f);
            samples[size_t(spike)] = 1.0f;
            const YAudioSample sample = MakeSample({samples});
            YBitmap bitmap = YFilledBitmap(100, 41, kWhite);
            sample.PaintWaveform(bitmap, false, 0, count - 1, kRed, kBlue, 0, -1.0f, 1.0f);
            // Column k holds the samples from k * count / 100 (integer division) up to the next column's.
            int column = 0;
            while ((column + 1) * count / 100 <= spike)
                ++column;
            EXPECT_EQ(DarkAt(bitmap, false, 10), std::vector<int>{column}) << count << " " << spike;
        }
}

TEST(YAudioSampleTest, BarsLimitSamplesToFullScaleAndPolylinesDoNot)
{
    const YAudioSample dense = MakeSample({std::vector<float>(200, 3.0f)});
    YBitmap bars = YFilledBitmap(50, 21, kWhite);
    dense.PaintWaveform(bars, false, 0, 199, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_EQ(DarkAt(bars, false, 0).size(), 50u);

    const YAudioSample sparse = MakeSample({std::vector<float>(5, 3.0f)});
    YBitmap line = YFilledBitmap(50, 21, kWhite);
    sparse.PaintWaveform(line, false, 0, 4, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_TRUE(Light(YPixelAt(line, 25, 0)));
    EXPECT_TRUE(Light(YPixelAt(line, 25, 1)));
}

TEST(YAudioSampleTest, ASineFillsLinearBarsAcrossAndDecibelBarsFromTheFarEdge)
{
    std::vector<float> sine(4000);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * float(std::sin(double(i)));
    const YAudioSample sample = MakeSample({sine});
    const int height = 101;

    YBitmap linear = YFilledBitmap(100, height, kWhite);
    sample.PaintWaveform(linear, false, 0, 3999, kRed, kBlue, 0, -1.0f, 1.0f);
    // From pos(0.5) = 25 to pos(-0.5) = 75.
    EXPECT_EQ(DarkAt(linear, false, 30).size(), 100u);
    EXPECT_EQ(DarkAt(linear, false, 70).size(), 100u);
    EXPECT_TRUE(DarkAt(linear, false, 20).empty());
    EXPECT_TRUE(DarkAt(linear, false, 80).empty());

    YBitmap decibels = YFilledBitmap(100, height, kWhite);
    sample.PaintWaveform(decibels, false, 0, 3999, kRed, kBlue, 3, 0.0f, 1.0f);
    // -6 dB lies at (1 - 0.9247) * 101 = 7; the bar runs down to the bottom edge.
    EXPECT_EQ(DarkAt(decibels, false, 10).size(), 100u);
    EXPECT_EQ(DarkAt(decibels, false, height - 1).size(), 100u);
    EXPECT_TRUE(DarkAt(decibels, false, 4).empty());
}

TEST(YAudioSampleTest, OneChannelDrawsBlackAndTwoChannelsTakeTheirColours)
{
    std::vector<float> up(400, 0.0f), down(400, 0.0f);
    for (size_t i = 0; i < 400; i += 2)
    {
        up[i] = 0.9f;
        down[i] = -0.9f;
    }
    YBitmap mono = YFilledBitmap(40, 41, kWhite);
    MakeSample({up}).PaintWaveform(mono, false, 0, 399, kRed, kBlue, 0, -1.0f, 1.0f);
    const YColor grey = YPixelAt(mono, 20, 10);
    EXPECT_TRUE(Dark(grey));
    EXPECT_EQ(grey.red, grey.blue);
    EXPECT_NEAR(grey.alpha, 240, 3);

    YBitmap stereo = YFilledBitmap(40, 41, kWhite);
    MakeSample({up, down}).PaintWaveform(stereo, false, 0, 399, kRed, kBlue, 0, -1.0f, 1.0f);
    const YColor left = YPixelAt(stereo, 20, 10);
    const YColor right = YPixelAt(stereo, 20, 30);
    EXPECT_GT(left.red, 200);
    EXPECT_LT(left.blue, 60);
    EXPECT_GT(right.blue, 200);
    EXPECT_LT(right.red, 60);
}

TEST(YAudioSampleTest, SparseSamplesDrawAPolylineFromTheMiddleOfTheStartEdge)
{
    // Five samples across 100 pixels: the trace starts at (0, 20) and runs through every sample, which
    // lie 25 pixels apart at heights 2 (0.9) and 38 (-0.9).
    const YAudioSample sample = MakeSample({{0.9f, -0.9f, 0.9f, -0.9f, 0.9f}});
    YBitmap bitmap = YFilledBitmap(100, 41, kWhite);
    sample.PaintWaveform(bitmap, false, 0, 4, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_TRUE(DarkNear(bitmap, 0, 20));
    EXPECT_TRUE(DarkNear(bitmap, 0, 10));
    EXPECT_TRUE(DarkNear(bitmap, 25, 38));
    EXPECT_TRUE(DarkNear(bitmap, 50, 2));
    EXPECT_TRUE(DarkNear(bitmap, 75, 38));
    EXPECT_TRUE(DarkNear(bitmap, 37, 20));
    EXPECT_TRUE(Light(YPixelAt(bitmap, 50, 38)));
    EXPECT_TRUE(Light(YPixelAt(bitmap, 25, 2)));

    // A single sample is a line across the whole picture.
    YBitmap single = YFilledBitmap(30, 21, kWhite);
    MakeSample({{0.0f}}).PaintWaveform(single, false, 0, 0, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_EQ(DarkAt(single, false, 10).size(), 30u);
}

TEST(YAudioSampleTest, VerticalPicturesRunTimeFromTheBottomUp)
{
    std::vector<float> samples(300, 0.0f);
    samples[10] = 1.0f;
    const YAudioSample dense = MakeSample({samples});
    YBitmap bars = YFilledBitmap(41, 100, kWhite);
    dense.PaintWaveform(bars, true, 0, 299, kRed, kBlue, 0, -1.0f, 1.0f);
    // Sample 10 of 300 lies on column 3 of 100, which is row 96 from the top.
    EXPECT_EQ(DarkAt(bars, true, 5), std::vector<int>{96});

    // Two samples: the first (0.9, near the left) at the bottom, the last (-0.9, near the right) at the
    // top.
    const YAudioSample sparse = MakeSample({{0.9f, -0.9f}});
    YBitmap line = YFilledBitmap(41, 100, kWhite);
    sparse.PaintWaveform(line, true, 0, 1, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_TRUE(DarkNear(line, 3, 97));
    EXPECT_TRUE(DarkNear(line, 37, 2));
    EXPECT_TRUE(Light(YPixelAt(line, 37, 97)));
}

TEST(YAudioSampleTest, NothingIsDrawnButTheBitmapIsStillSmoothed)
{
    const YAudioSample sample = MakeSample({std::vector<float>(100, 0.5f)});
    const struct
    {
        const char* what;
        int32_t first;
        int32_t last;
        int32_t scale;
        float low;
        float high;
    } cases[] = {
        {"empty stretch", 10, 9, 0, -1.0f, 1.0f}, {"stretch after the end", 200, 300, 0, -1.0f, 1.0f},
        {"scale 5", 0, 99, 5, -1.0f, 1.0f},       {"scale -1", 0, 99, -1, -1.0f, 1.0f},
        {"high = low", 0, 99, 0, 0.5f, 0.5f},
    };
    YBitmap dot = YFilledBitmap(9, 9, kWhite);
    YPixelAt(dot, 4, 4) = YColor(0, 0, 0, 255);
    YBitmap smoothed(dot);
    smoothed.Smooth(0.2f);
    for (const auto& c : cases)
    {
        YBitmap bitmap(dot);
        sample.PaintWaveform(bitmap, false, c.first, c.last, kRed, kBlue, c.scale, c.low, c.high);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(YPixelAt(bitmap, x, y), YPixelAt(smoothed, x, y)) << c.what << " " << x << "," << y;
    }

    // An empty sample returns before smoothing.
    YBitmap bitmap(dot);
    YAudioSample().PaintWaveform(bitmap, false, 0, 10, kRed, kBlue, 0, -1.0f, 1.0f);
    EXPECT_EQ(YPixelAt(bitmap, 5, 4), kWhite);
}

TEST(YAudioSampleTest, StretchesAreCutToTheSampleAndExtremeScalesSaturate)
{
    std::vector<float> samples(100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(std::sin(double(i)));
    const YAudioSample sample = MakeSample({samples});
    YBitmap cut = YFilledBitmap(30, 21, kWhite);
    YBitmap whole = YFilledBitmap(30, 21, kWhite);
    sample.PaintWaveform(cut, false, -50, 1000000, kRed, kBlue, 0, -1.0f, 1.0f);
    sample.PaintWaveform(whole, false, 0, 99, kRed, kBlue, 0, -1.0f, 1.0f);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(YPixelAt(cut, x, y), YPixelAt(whole, x, y)) << x << "," << y;

    // A scale of about 1e31 pixels per unit puts the positions far outside the 32-bit range: they saturate
    // (the sanitizer build checks the conversions), so each decibel bar, drawn by its magnitude from the
    // far edge, covers its whole column.
    std::vector<float> alternating(100);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? 0.5f : -0.25f;
    const YAudioSample crossing = MakeSample({alternating});
    for (bool vertical : {false, true})
    {
        YBitmap bitmap = YFilledBitmap(30, 21, kWhite);
        crossing.PaintWaveform(bitmap, vertical, 0, 99, kRed, kBlue, 4, -1e-30f, 1e-30f);
        EXPECT_EQ(DarkAt(bitmap, vertical, vertical ? 15 : 10).size(), vertical ? 21u : 30u) << vertical;
        MakeSample({{0.5f, -0.5f, 1e-9f}})
            .PaintWaveform(bitmap, vertical, 0, 2, kRed, kBlue, 1, -1e-30f, 1e-30f);
    }
}

TEST(YAudioSampleTest, AnEmptyBitmapIsRefused)
{
    const YAudioSample sample = MakeSample({{0.0f, 1.0f}});
    YBitmap bitmap;
    const YException e =
        YCatchException([&] { sample.PaintWaveform(bitmap, false, 0, 1, kRed, kBlue, 0, -1.0f, 1.0f); });
    EXPECT_EQ(YTestText(e.message), "Bitmap is not initialized.");
}
