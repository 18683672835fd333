// Tests of one meter reading (ballistics, history resizing and alignment), the peak hold and level helpers.
#include "effectbase/meters/YMeterChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// Checks one meter reading and the helpers around it with numbers worked out by hand. A channel
// combines ballistics, where Prepare derives the release and hold from the sample rate for Decay
// and Hold to use, with a history kept as a ring whose HistoryPosition is the next slot to write.
// Scrolling histories are put in order of time when their length changes, while static ones keep
// each value in its column. Fill sets up such a ring directly and Values turns one into a vector
// to compare. The peak hold and the level functions are tested on their own.
std::vector<float> Values(const YList<float>& list)
{
    return std::vector<float>(list.begin(), list.end());
}

// A history of the given values with its write position.
void Fill(YMeters::YChannel& channel, const std::vector<float>& values, int position)
{
    // Writes the ring directly, without SetHistoryLength, so a test can start from any write
    // position, which must lie within the values.
    channel.History.Clear();
    for (float v : values)
        channel.History.Add(v);
    channel.HistoryPosition = position;
}
} // namespace

TEST(YMeterChannelTest, PreparationSetsTheReleaseAndTwoSecondsOfHold)
{
    YMeters::YChannel channel;
    EXPECT_EQ(channel.Release, std::exp(-1.0 / 256.0));
    EXPECT_EQ(channel.HoldLength, 256);
    channel.Prepare(48000.0);
    // The release time is 0.1 s: 48000 * 0.1 = 4800 samples until a level has fallen to 1/e. The
    // hold is 2 * 48000 = 96000 samples.
    EXPECT_EQ(channel.Release, std::exp(-1.0 / 4800.0));
    EXPECT_EQ(channel.ReleaseComplement, 1.0 - std::exp(-1.0 / 4800.0));
    EXPECT_EQ(channel.HoldLength, 96000);
    // A rate of 0 must give a release of 0, which forgets the past at once, and no hold.
    channel.Prepare(0.0);
    EXPECT_EQ(channel.Release, 0.0);
    EXPECT_EQ(channel.HoldLength, 0);
}

TEST(YMeterChannelTest, HeldValueWaitsForAHigherValueOrTheEndOfTheHold)
{
    YMeters::YChannel channel;
    channel.HoldLength = 100;
    const struct
    {
        double value;
        int samples;
        double held;
    } steps[] = {{0.5, 10, 0.5}, {0.2, 50, 0.5}, {0.7, 10, 0.7},
                 {0.1, 60, 0.7}, {0.1, 40, 0.1}, {0.3, 1, 0.3}};
    // The 0.7 restarts the hold: otherwise the 50 samples before it and the 60 after it would
    // already exceed 100. The 60 and 40 samples of 0.1 then use it up, and the held value drops
    // straight to the current 0.1.
    for (const auto& s : steps)
    {
        channel.Hold(s.value, s.samples);
        EXPECT_EQ(channel.HeldValue, s.held) << s.value;
    }
}

TEST(YMeterChannelTest, DecayFallsByTheReleasePerSampleAboveTheDenormalGuard)
{
    YMeters::YChannel channel;
    channel.Prepare(1000.0);
    channel.Decay(1.0, 10);
    // The guard is a float constant added to a double, so the expected value needs the same cast
    // to match exactly.
    EXPECT_EQ(channel.MeanSquare, 1.0 + double(1e-15f));
    channel.Decay(0.0, 10);
    EXPECT_DOUBLE_EQ(channel.MeanSquare,
                     (1.0 + double(1e-15f)) * std::pow(channel.Release, 10) + double(1e-15f));
    // exp(-10000) is too small for a double and becomes 0, which leaves just the guard and no
    // denormal number.
    channel.Decay(0.0, 1000000);
    EXPECT_EQ(channel.MeanSquare, double(1e-15f));
}

TEST(YMeterChannelTest, ScrollingHistoriesKeepTheNewestValuesAtTheEnd)
{
    // Oldest value 1 sits at the write position 2.
    const std::vector<float> ring = {4, 5, 1, 2, 3};
    const struct
    {
        int pixels;
        std::vector<float> expected;
    } cases[] = {
        {5, {4, 5, 1, 2, 3}},         // unchanged: not even made chronological
        {3, {3, 4, 5}},               // shrinking drops the oldest
        {7, {-1, -1, 1, 2, 3, 4, 5}}, // growing pads older time with the floor
        {0, {}},
    };
    for (const auto& c : cases)
    {
        YMeters::YChannel channel;
        Fill(channel, ring, 2);
        // In order of time the ring reads 1, 2, 3, 4, 5. A changed length stores it in that order
        // and puts the write position at 0, the oldest value.
        channel.SetHistoryLength(c.pixels, -1.0f, false);
        EXPECT_EQ(Values(channel.History), c.expected) << c.pixels;
        EXPECT_EQ(channel.HistoryPosition, c.pixels == 5 ? 2 : 0) << c.pixels;
    }
}

TEST(YMeterChannelTest, GrowingAScrollingHistoryTwiceOverKeepsItsLastHundredValues)
{
    YMeters::YChannel channel;
    channel.SetHistoryLength(100, 0.0f, false);
    for (int i = 1; i <= 130; ++i)
        channel.PushHistory(float(i));
    // 130 pushes into 100 slots leave 31 to 130, with the write position in mid-ring at 30.
    // Growing must unroll them behind 100 floor values; shrinking to 50 then keeps 81 to 130.
    channel.SetHistoryLength(200, 0.0f, false);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(channel.History[i], 0.0f);
        ASSERT_EQ(channel.History[100 + i], float(31 + i));
    }
    channel.SetHistoryLength(50, 0.0f, false);
    EXPECT_EQ(channel.History[0], 81.0f);
    EXPECT_EQ(channel.History[49], 130.0f);
}

TEST(YMeterChannelTest, StaticHistoriesKeepTheirColumns)
{
    const struct
    {
        int position, pixels;
        std::vector<float> expected;
        int expectedPosition;
    } cases[] = {
        {2, 3, {4, 5, 1}, 2},
        {3, 3, {4, 5, 1}, 0}, // the write position was cut off
        {1, 6, {4, 5, 1, 2, 3, -1}, 1},
    };
    for (const auto& c : cases)
    {
        YMeters::YChannel channel;
        Fill(channel, {4, 5, 1, 2, 3}, c.position);
        // An index is a fixed screen column here: shrinking cuts columns off at the right and
        // growing adds floor values there, whatever their age.
        channel.SetHistoryLength(c.pixels, -1.0f, true);
        EXPECT_EQ(Values(channel.History), c.expected) << c.position << " " << c.pixels;
        EXPECT_EQ(channel.HistoryPosition, c.expectedPosition);
    }
}

TEST(YMeterChannelTest, AlignmentPutsTheOldestValueAtThePosition)
{
    const struct
    {
        int position;
        std::vector<float> expected;
        int expectedPosition;
    } cases[] = {
        {0, {1, 2, 3, 4, 5}, 0},
        {3, {3, 4, 5, 1, 2}, 3},
        {5, {}, 5},               // not longer than the position: emptied
        {-1, {4, 5, 1, 2, 3}, 2}, // negative: untouched
    };
    for (const auto& c : cases)
    {
        YMeters::YChannel channel;
        Fill(channel, {4, 5, 1, 2, 3}, 2);
        // The ring is rotated without changing the order of time: for position 3 the oldest value,
        // 1, moves to index 3 and 2 wraps round to index 4.
        channel.AlignHistory(c.position);
        EXPECT_EQ(Values(channel.History), c.expected) << c.position;
        EXPECT_EQ(channel.HistoryPosition, c.expectedPosition) << c.position;
    }
}

TEST(YMeterChannelTest, PushingWrapsAndAnEmptyHistoryTakesNothing)
{
    YMeters::YChannel channel;
    // With no slots there is nowhere to write and no length to wrap at, so the push must do
    // nothing.
    channel.PushHistory(1.0f);
    EXPECT_TRUE(channel.History.IsEmpty());
    channel.SetHistoryLength(3, 0.0f, true);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f})
        channel.PushHistory(v);
    EXPECT_EQ(Values(channel.History), (std::vector<float>{4, 2, 3}));
    YList<float> copy;
    // The copy keeps the stored order and the write position is returned with it: the fourth push
    // overwrote slot 0, so the next goes to 1.
    EXPECT_EQ(channel.GetHistory(copy), 1);
    EXPECT_EQ(Values(copy), (std::vector<float>{4, 2, 3}));
    channel.ResetHistory(0.25f);
    EXPECT_EQ(Values(channel.History), (std::vector<float>{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(channel.HistoryPosition, 0);
}

TEST(YMeterChannelTest, PeakHoldsForItsLengthThenReleasesBlockAfterBlock)
{
    YMeters::YPeakHold peak;
    peak.SetRelease(0.005, 48000.0);
    peak.HoldLength = 100;
    peak.Update(1.0, 50);
    EXPECT_EQ(peak.Power, 1.0);
    peak.Update(0.0, 50);
    EXPECT_EQ(peak.Power, 1.0);
    peak.Update(0.0, 50);
    // The release is 0.005 * 48000 = 240 samples. The block in which the hold ends decays over all
    // its 50 samples, not just those after the end.
    const double d = std::exp(-1.0 / 240.0);
    EXPECT_DOUBLE_EQ(peak.Power, std::pow(d, 50) + double(1e-15f));
    peak.Update(0.0, 50);
    EXPECT_DOUBLE_EQ(peak.Power, (std::pow(d, 50) + double(1e-15f)) * std::pow(d, 50) + double(1e-15f));
}

TEST(YMeterChannelTest, PeakHoldCounterStopsAtTheHoldLengthInsteadOfWrapping)
{
    YMeters::YPeakHold peak;
    peak.HoldLength = 2000000000;
    peak.Update(1.0, 1);
    // A plain counter would pass 2^31 here, turn negative and never release again.
    for (int i = 0; i < 4; ++i)
        peak.Update(0.0, 1 << 30);
    // Two blocks of 2^30 samples make 2147483648, more than the hold length, so the counter is cut
    // to 2000000000 and stays there.
    EXPECT_EQ(peak.HoldCounter, 2000000000);
    EXPECT_EQ(peak.Power, double(1e-15f));
}

TEST(YMeterChannelTest, LevelTextsUseTwoDecimalsBelowTenDecibelsAndCallTheDenormalGuardSilence)
{
    // Levels are 20 * log10 of the magnitude, so -0.5 reads like 0.5. 1e-9 still gets a number,
    // -180.0, while 1e-11 already counts as silence.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.0, "silence"},  {1e-21, "silence"},
                 {0.5, "-6.02"},    {0.01, "-40.0"},
                 {1.0, "0.00"},     {2.0, "6.02"},
                 {10.0, "20.0"},    {-0.5, "-6.02"},
                 {1e-9, "-180.0"},  {YMeterDenormalGuard, "silence"},
                 {1e-11, "silence"}};
    for (const auto& c : cases)
        EXPECT_EQ(YMeterFormatLevel(c.value), YString(c.text)) << c.value;
    // Zero has no logarithm, so a finite floor stands in for minus infinity.
    EXPECT_EQ(YMeterLevelDecibels(0.0), -400.0);
    EXPECT_EQ(YMeterReleaseFactor(0.1, 0.0), 0.0);
}

TEST(YMeterChannelTest, PeakMagnitudeMatchesAPlainLoop)
{
    const unsigned seed = std::random_device{}();
    // The seed differs from run to run; the trace prints it so that a failure can be repeated.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (int n : {0, 1, 3, 4, 5, 17, 512})
    {
        // One element more than is passed on: the pointer is valid even for n = 0, and a read past
        // n can show up as too high a peak.
        std::vector<float> x(size_t(n) + 1);
        for (float& v : x)
            v = value(random);
        float expected = 0.0f;
        for (int i = 0; i < n; ++i)
            expected = std::max(expected, std::fabs(x[size_t(i)]));
        // Exact equality is right here, since taking a maximum never rounds, whatever order the
        // samples are visited in.
        EXPECT_EQ(YMeterPeakMagnitude(x.data(), n), expected) << n;
    }
}
