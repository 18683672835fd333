// Tests of YMovingMaximum.
#include "dsp/YMovingMaximum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

TEST(YMovingMaximumTest, InitialBackValueIsJustAboveTheLowestFloat)
{
    // Comparing bits pins the exact constant. The lowest finite float is 0xFF7FFFFF, and among
    // negative floats a smaller bit pattern means a larger value.
    EXPECT_EQ(std::bit_cast<uint32_t>(YMovingMaximum::InitialBackValue), 0xFF7FC99Eu);
}

TEST(YMovingMaximumTest, GivesTheMaximumOfTheLastLSamples)
{
    // Until the window is full, the maximum covers only the samples so far: -1, -2 gives -1 twice,
    // where a window filled with zeros would give 0. In the second case the 5 at index 1 lasts
    // through index 3 and gives way to 2 at index 4.
    const struct
    {
        double length;
        std::vector<float> input;
        std::vector<float> expected;
    } cases[] = {
        {1.0, {3, -2, 7, 0}, {3, -2, 7, 0}},
        {3.0, {1, 5, 2, 2, 0, 0, 0}, {1, 5, 5, 5, 2, 2, 0}},
        {3.0, {-1, -2}, {-1, -1}},
        {2.0, {4, 4, 1, 0}, {4, 4, 4, 1}},
        {4.0, {1, 2, 3, 4, 3, 2, 1, 0}, {1, 2, 3, 4, 4, 4, 4, 3}},
    };
    for (const auto& c : cases)
    {
        YMovingMaximum maximum;
        maximum.SetLength(c.length);
        for (size_t i = 0; i < c.input.size(); ++i)
        {
            EXPECT_EQ(maximum.Push(c.input[i]), c.expected[i]) << "length " << c.length << " sample " << i;
        }
    }
}

TEST(YMovingMaximumTest, EqualValuesKeepOnlyTheNewest)
{
    YMovingMaximum maximum;
    maximum.SetLength(2.0);
    maximum.Push(4.0f);
    // The newer equal value replaces the older one, since it stays in the window longer. The queue
    // holds window positions, not values, so the survivor is position 1.
    maximum.Push(4.0f);
    EXPECT_EQ(maximum.CandidateCount, 1);
    EXPECT_EQ(maximum.Candidates.GetItems()[maximum.CandidateHead], 1);
}

TEST(YMovingMaximumTest, SettingTheSameLengthKeepsTheQueue)
{
    YMovingMaximum maximum;
    maximum.SetLength(3.0);
    maximum.Push(9.0f);
    maximum.Push(1.0f);
    // 3.5 truncates to 3, so the 9 is still the oldest of three samples when 0 arrives.
    maximum.SetLength(3.5);
    EXPECT_EQ(maximum.CandidateCount, 2);
    EXPECT_EQ(maximum.Push(0.0f), 9.0f);
    // A new length empties the queue. If the history were kept, the window of four would still
    // contain the 9.
    maximum.SetLength(4.0);
    EXPECT_EQ(maximum.Push(-5.0f), -5.0f);
}

TEST(YMovingMaximumTest, MatchesAPlainScanOnRandomData)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-8, 8); // small range: many equal values
    for (int length : {1, 2, 3, 5, 16, 33})
    {
        YMovingMaximum maximum;
        maximum.SetLength(length);
        std::vector<float> history;
        for (int i = 0; i < 1000; ++i)
        {
            const float x = static_cast<float>(value(random));
            history.push_back(x);
            // The reference window includes the current sample and is cut to the history while
            // fewer than length samples exist.
            const auto first = history.end() - std::min<int>(length, static_cast<int>(history.size()));
            ASSERT_EQ(maximum.Push(x), *std::max_element(first, history.end())) << "length " << length;
            // More candidates than the window has samples would mean that expired ones were not
            // dropped.
            ASSERT_LE(maximum.CandidateCount, length);
        }
    }
}
