// Tests of YMovingAverage and the shared window-length rounding.
#include "dsp/YMovingAverage.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Round `round` of a loud-and-silent signal: 1 to 700 samples, every fourth round silent, the others at
// 1, 0.1 ... 0.0001 of full scale, so that a running sum keeps returning to nearly 0.
std::vector<float> MovingAverageLoudAndSilentRun(std::mt19937& random, int round)
{
    // Values are never negative, so the largest sum is a fair scale for rounding errors. The
    // generator comes in by reference and continues its sequence from round to round.
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    // Round 6 gives 10^-1 = 0.1, while round 7 is silent because 7 % 4 is 3.
    const float loudness = round % 4 == 3 ? 0.0f : std::pow(10.0f, float(-(round % 5)));
    // Round 0 has 1 sample, round 1 has 1 + 7919 % 700 = 220.
    std::vector<float> samples(1 + (round * 7919) % 700);
    for (float& x : samples)
        x = loudness * value(random);
    return samples;
}
} // namespace

TEST(YMovingAverageTest, LengthsAreTruncatedAndAtLeastOne)
{
    // Fractions are cut off, so 2.9 gives 2. NaN, infinity and 1e12, which does not fit an
    // int32_t, fall back to 1 and are not clamped to the largest length.
    const struct
    {
        double length;
        int32_t expected;
    } cases[] = {
        {0.4, 1},  {-3.0, 1},  {2.9, 2},
        {1.0, 1},  {7.0, 7},   {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e12, 1}, {-1e12, 1}, {std::numeric_limits<double>::infinity(), 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(YRoundWindowLength(c.length), c.expected) << c.length;
        YMovingAverage average;
        average.SetLength(c.length);
        EXPECT_EQ(average.GetLength(), c.expected) << c.length;
        // Factor is the reciprocal of the truncated length, not of the length asked for: 2.9 gives
        // 1.0 / 2.
        EXPECT_EQ(average.Factor, 1.0 / c.expected);
    }
}

TEST(YMovingAverageTest, StartsAsAWindowOfOne)
{
    // No SetLength call is needed before the first Push. With a window of one the mean is the
    // sample itself.
    YMovingAverage average;
    EXPECT_EQ(average.GetLength(), 1);
    EXPECT_EQ(average.Push(3.5f), 3.5);
    EXPECT_EQ(average.Push(-1.0f), -1.0);
}

TEST(YMovingAverageTest, SettingTheSameLengthKeepsTheWindow)
{
    YMovingAverage average;
    average.SetLength(4.0);
    average.Push(1.0f);
    average.Push(2.0f);
    // 4.7 truncates to the current length 4, so the call must change nothing. Repeating a setting
    // in the middle of a signal therefore costs no history.
    average.SetLength(4.7);
    EXPECT_EQ(average.Sum, 3.0);
    EXPECT_EQ(average.Position, 2);
    // A different length starts over. Window, sum and position have to be cleared together: an old
    // sample left in a slot would later be subtracted from a sum that never contained it.
    average.SetLength(5.0);
    EXPECT_EQ(average.Sum, 0.0);
    EXPECT_EQ(average.Position, 0);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(average.Window.GetItems()[i], 0.0f);
    }
}

TEST(YMovingAverageTest, StorageGrowsByPowersOfTwoAndIsKeptWhenShortened)
{
    // Capacity is the next power of two at or above the length, 5 to 8 and 40 to 64, and stays at
    // 16 while the lengths drop to 5, 2 and 3.
    const struct
    {
        double length;
        uint32_t capacity;
    } steps[] = {{5.0, 8}, {9.0, 16}, {5.0, 16}, {2.0, 16}, {3.0, 16}, {40.0, 64}};
    YMovingAverage average;
    for (const auto& s : steps)
    {
        average.SetLength(s.length);
        EXPECT_EQ(average.Window.GetCapacity(), s.capacity) << s.length;
    }
}

TEST(YMovingAverageTest, PushKeepsTheSumOfTheLastLSamples)
{
    // The seed differs in each run. The trace prints it on failure, so that the failing sequence
    // can be repeated by putting the number here.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int length : {1, 2, 3, 17, 64})
    {
        YMovingAverage average;
        average.SetLength(length);
        // The window starts full of zeros and the divisor is the full length from the start: with
        // length 2, a first sample x gives x / 2.
        std::deque<float> window(length, 0.0f);
        double sum = 0.0;
        for (int i = 0; i < 500; ++i)
        {
            const float x = value(random);
            // Taking the oldest sample out before adding the new one is part of the contract here.
            // Another grouping rounds differently and would fail the exact comparison below.
            sum = (sum - window.front()) + x;
            window.pop_front();
            window.push_back(x);
            const double mean = average.Push(x);
            ASSERT_EQ(average.Sum, sum) << "length " << length << " sample " << i;
            // The mean is the sum times the reciprocal. Dividing by the length could differ in the
            // last bit.
            ASSERT_EQ(mean, sum * (1.0 / length));
        }
    }
}

// PushEach is Push for each sample of a run: the same means, sums and positions bit for bit, the callback
// free to overwrite the samples it was given, through runs of every length (longer than the window too)
// with the window's length changed between runs, shorter and longer.
TEST(YMovingAverageTest, PushEachGivesPushsBitsAcrossRunsAndLengthChanges)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    YMovingAverage each;
    YMovingAverage one;
    const double lengths[] = {64.0, 5.0, 1.0, 300.0, 17.0};
    for (int round = 0; round < 40; ++round)
    {
        const double length = lengths[round % 5];
        // The length changes only every third round: round 0 sets 64, round 3 sets 300, round 6
        // sets 5. The rounds between start wherever the previous run left the position.
        if (round % 3 == 0)
        {
            each.SetLength(length);
            one.SetLength(length);
        }
        const int count = 1 + (round * 37) % 400;
        std::vector<float> samples(count);
        for (float& x : samples)
            x = value(random);
        // The callback destroys the samples, so the reference needs its own copy.
        const std::vector<float> input = samples;
        std::vector<double> means(count);
        each.PushEach(samples.data(), count,
                      [&](int i, double mean)
                      {
                          means[i] = mean;
                          // Overwriting the sample shows that PushEach has finished reading it by
                          // then. If it stored the sample after the callback, -1 would enter the
                          // window and later sums would differ.
                          samples[i] = -1.0f;
                      });
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(means[i], one.Push(input[i])) << "round " << round << " sample " << i;
        ASSERT_EQ(each.Sum, one.Sum);
        ASSERT_EQ(each.Position, one.Position);
        // The position must already be wrapped when a run ends exactly at the end of the window,
        // as the next run uses it as a slot index.
        ASSERT_LT(each.Position, each.GetLength());
    }
}

// The difference form keeps Push's window and position and stays within a few roundings of the largest
// sum of Push's running sum: through loud and silent stretches (the sum returning to nearly 0), for windows
// of 1, 5, 48 and 4,800 samples and blocks of 1 to 700 samples.
TEST(YMovingAverageTest, PushEachByDifferenceStaysWithinRoundingsOfPush)
{
    std::mt19937 random(5);
    for (const double length : {1.0, 5.0, 48.0, 4800.0})
    {
        YMovingAverage byDifference;
        YMovingAverage one;
        byDifference.SetLength(length);
        one.SetLength(length);
        double largest = 0.0;
        double worst = 0.0;
        for (int round = 0; round < 300; ++round)
        {
            const std::vector<float> samples = MovingAverageLoudAndSilentRun(random, round);
            const int count = int(samples.size());
            byDifference.PushEachByDifference(samples.data(), count,
                                              [&](int i, double mean)
                                              {
                                                  // The reference advances inside the callback, so
                                                  // this relies on one call per sample, in order.
                                                  // Dividing by Factor turns a mean back into a sum,
                                                  // which gives both windows the same error scale
                                                  // whatever their length.
                                                  const double sum = one.Push(samples[i]) / one.Factor;
                                                  largest = std::max(largest, sum);
                                                  worst = std::max(worst, std::fabs(mean / one.Factor - sum));
                                              });
            ASSERT_EQ(byDifference.Position, one.Position);
        }
        // The slots hold input samples, not computed values, so they must match exactly even
        // though the sums may not.
        for (int i = 0; i < byDifference.GetLength(); ++i)
            ASSERT_EQ(byDifference.Window[i], one.Window[i]);
        // The bound follows the largest sum, not the current one. A rounding left behind by a loud
        // stretch stays in the sum during silence, where an error relative to the current sum
        // would have no limit.
        EXPECT_LE(worst, largest * 1e-13) << "length " << length;
    }
}

// The block form is PushEachByDifference: the same means, sums, positions and windows bit for bit, through
// runs shorter and longer than the window, starting anywhere in it (the window's wrap inside the run), with
// the length changed between runs and values that leave roundings in the sum.
TEST(YMovingAverageTest, MeansByDifferenceGivesPushEachByDifferencesBits)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    YMovingAverage block;
    YMovingAverage each;
    const double lengths[] = {48.0, 5.0, 1.0, 300.0, 17.0};
    for (int round = 0; round < 60; ++round)
    {
        // Each length stays for four rounds, so runs also begin in the middle of a window that
        // earlier runs have filled.
        if (round % 4 == 0)
        {
            block.SetLength(lengths[(round / 4) % 5]);
            each.SetLength(lengths[(round / 4) % 5]);
        }
        const int count = 1 + (round * 37) % 400;
        // The level falls from 1 to 10^-6 over seven rounds and then jumps back, so large and
        // small values meet in one sum and leave roundings.
        const float loudness = std::pow(10.0f, float(-(round % 7)));
        std::vector<float> samples(count);
        for (float& x : samples)
            x = loudness * value(random);
        std::vector<double> means(count), expected(count);
        block.MeansByDifference(samples.data(), count, means.data());
        each.PushEachByDifference(samples.data(), count, [&](int i, double mean) { expected[i] = mean; });
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(means[i], expected[i]) << "round " << round << " sample " << i;
        // Equal means are not enough: sum, position and slots carry over into the next run, and a
        // difference there would show only later.
        ASSERT_EQ(block.Sum, each.Sum) << "round " << round;
        ASSERT_EQ(block.Position, each.Position) << "round " << round;
        for (int i = 0; i < block.GetLength(); ++i)
            ASSERT_EQ(block.Window[i], each.Window[i]) << "round " << round << " slot " << i;
    }
}

// The form in fours keeps MeansByDifference's window and position and stays within a few roundings of the
// largest sum of its means: through loud and silent stretches (the sum returning to nearly 0), for windows
// of 1, 5, 48 and 4,800 samples, runs of 1 to 700 samples starting anywhere in the window.
TEST(YMovingAverageTest, MeansInFoursStayWithinRoundingsOfMeansByDifference)
{
    std::mt19937 random(29);
    for (const double length : {1.0, 5.0, 48.0, 4800.0})
    {
        YMovingAverage fours;
        YMovingAverage byDifference;
        fours.SetLength(length);
        byDifference.SetLength(length);
        double largest = 0.0;
        double worst = 0.0;
        for (int round = 0; round < 300; ++round)
        {
            const std::vector<float> samples = MovingAverageLoudAndSilentRun(random, round);
            const int count = int(samples.size());
            std::vector<double> means(count), expected(count);
            fours.MeansInFours(samples.data(), count, means.data());
            byDifference.MeansByDifference(samples.data(), count, expected.data());
            for (int i = 0; i < count; ++i)
            {
                // The means of the reference are scaled back to sums, so that one tolerance serves
                // windows of 1 and of 4,800 samples.
                largest = std::max(largest, expected[i] / fours.Factor);
                worst = std::max(worst, std::fabs(means[i] - expected[i]) / fours.Factor);
            }
            ASSERT_EQ(fours.Position, byDifference.Position);
        }
        for (int i = 0; i < fours.GetLength(); ++i)
            ASSERT_EQ(fours.Window[i], byDifference.Window[i]);
        EXPECT_LE(worst, largest * 1e-13) << "length " << length;
        // The stored sum is checked apart from the means, because the next run starts from it and
        // an error in it would be carried on.
        EXPECT_LE(std::fabs(fours.Sum - byDifference.Sum), largest * 1e-13) << "length " << length;
    }
}

TEST(YMovingAverageTest, LongBlocksReplaceTheWindowAndItsSum)
{
    YMovingAverage average;
    average.SetLength(3.0);
    // This sample must vanish completely. Had it been added to the running sum and taken out
    // again, it could leave a rounding behind.
    average.Push(100.0f);
    const float block[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    // A block of 5 covers the window of 3, so only its last three samples stay, oldest in slot 0,
    // and the position returns to 0.
    average.AddBlock(block, 5);
    EXPECT_EQ(average.Position, 0);
    EXPECT_EQ(average.Window.GetItems()[0], 0.3f);
    EXPECT_EQ(average.Window.GetItems()[1], 0.4f);
    EXPECT_EQ(average.Window.GetItems()[2], 0.5f);
    // The refilled sum is added up in float from the oldest sample on and only then widened.
    // Adding in double could give other bits.
    const float single = (0.3f + 0.4f) + 0.5f;
    EXPECT_EQ(average.Sum, static_cast<double>(single));
}

TEST(YMovingAverageTest, ShortBlocksArePushed)
{
    YMovingAverage pushed;
    YMovingAverage added;
    pushed.SetLength(4.0);
    added.SetLength(4.0);
    const float block[] = {0.25f, -0.5f, 0.125f};
    for (float x : block)
    {
        pushed.Push(x);
    }
    added.AddBlock(block, 3);
    // Counts of zero and below must leave window, sum and position alone.
    added.AddBlock(block, 0);
    added.AddBlock(block, -2);
    EXPECT_EQ(added.Sum, pushed.Sum);
    EXPECT_EQ(added.Position, pushed.Position);
}

TEST(YMovingAverageTest, AddSquaresPushesShortBlocksAndRefillsFromLongOnes)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    const struct
    {
        int length, block;
    } cases[] = {{4, 3}, {4, 4}, {4, 9}, {17, 5}, {1, 1}};
    // The pairs lie on both sides of the switch between pushing and refilling: 4/3 and 17/5 push,
    // 4/9 refills, and 4/4 and 1/1 sit on the boundary.
    for (const auto& c : cases)
    {
        YMovingAverage squares;
        YMovingAverage pushed;
        squares.SetLength(c.length);
        pushed.SetLength(c.length);
        for (int round = 0; round < 5; ++round)
        {
            std::vector<float> block(c.block);
            for (float& x : block)
                x = value(random);
            squares.AddSquares(block.data(), c.block);
            // A block exactly as long as the window already counts as long. Using the push path
            // for it could give a sum with different roundings.
            if (c.block >= c.length)
            {
                std::vector<float> tail(block.end() - c.length, block.end());
                // Squares are taken in float, as the slots are floats. A double square would
                // change the expected sum.
                for (float& x : tail)
                    x = x * x;
                pushed.AddBlock(tail.data(), c.length);
            }
            else
            {
                for (float x : block)
                    pushed.Push(x * x);
            }
            ASSERT_EQ(squares.Sum, pushed.Sum) << c.length << "/" << c.block << " round " << round;
            ASSERT_EQ(squares.Position, pushed.Position);
        }
        EXPECT_GE(squares.Sum, 0.0);
    }
}

TEST(YMovingAverageTest, AddSquaredValueKeepsTheExactSquareInTheSum)
{
    YMovingAverage average;
    average.SetLength(4.0);
    // Three steps fill slots 0 to 2 with the float 0.01f, while the sum receives the double
    // product 0.1 * 0.1 each time.
    average.AddSquaredValue(0.1, 3);
    EXPECT_EQ(average.Position, 3);
    EXPECT_EQ(average.Window.GetItems()[0], 0.01f);
    EXPECT_EQ(average.Window.GetItems()[3], 0.0f);
    // Each step adds the double square and later removes the float slot value.
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        sum = (sum - 0.0) + 0.1 * 0.1;
    EXPECT_EQ(average.Sum, sum);
    // The first step fills slot 3, which is still empty. The second wraps round to slot 0 and
    // takes out the 0.01f stored there, leaving the position at 1.
    average.AddSquaredValue(0.5, 2);
    sum = (sum - 0.0) + 0.25;
    // The amount removed is the float from the slot, not the double that was added, so a small
    // difference stays in the sum.
    sum = (sum - (double)0.01f) + 0.25;
    EXPECT_EQ(average.Sum, sum);
    EXPECT_EQ(average.Position, 1);

    // Four steps cover the whole window, so the sum is set afresh to 4 * 0.25 and the difference
    // left above disappears. The sign is lost in the square.
    average.AddSquaredValue(-0.5, 4);
    EXPECT_EQ(average.Sum, 4 * 0.25);
    EXPECT_EQ(average.Position, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(average.Window.GetItems()[i], 0.25f);
    average.AddSquaredValue(3.0, 0);
    average.AddSquaredValue(3.0, -1);
    EXPECT_EQ(average.Sum, 1.0);
}

TEST(YMovingAverageTest, LengthsWithinTheLongestOneNeverAllocate)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YMovingAverage average;
    // The longest length comes first, and before the probe, so that its storage exists when
    // counting starts.
    average.SetLength(4800.0);
    average.SetLength(48.0);
    YAllocationProbe probe;
    for (double length : {10.0, 4800.0, 1.0, 2400.0})
    {
        average.SetLength(length);
        average.Push(1.0f);
        EXPECT_EQ(average.GetLength(), int32_t(length));
        // Each length differs from the one before it, so each call clears the window and only the
        // single push remains in the sum.
        EXPECT_EQ(average.Sum, 1.0) << length;
    }
    EXPECT_EQ(probe.Count(), 0);
}

TEST(YMovingAverageTest, ReserveKeepsTheWindowAndMakesLongerLengthsFree)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YMovingAverage average;
    average.SetLength(3.0);
    average.Push(1.0f);
    average.Push(2.0f);
    // Unlike SetLength, Reserve grows only the storage: the running window, its sum and its
    // position must come through the move unchanged.
    average.Reserve(4800.0);
    EXPECT_EQ(average.GetLength(), 3);
    EXPECT_EQ(average.Sum, 3.0);
    EXPECT_EQ(average.Position, 2);
    EXPECT_EQ(average.Window[0], 1.0f);
    EXPECT_EQ(average.Window[1], 2.0f);
    average.Reserve(1.0); // a shorter one gives nothing back
    YAllocationProbe probe;
    // The new length must clear all 4,800 slots, both the two samples pushed above and the storage
    // that has never been used.
    average.SetLength(4800.0);
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_EQ(average.GetLength(), 4800);
    EXPECT_EQ(average.Sum, 0.0);
    EXPECT_EQ(average.Position, 0);
    EXPECT_TRUE(std::all_of(average.Window.GetItems(), average.Window.GetItems() + 4800,
                            [](float v) { return v == 0.0f; }));
}
