// Tests of the in-place linear stretch and the cyclic resampler.
#include "dsp/YTableResampling.h"

#include <gtest/gtest.h>

#include <vector>

TEST(YTableResamplingTest, ResizeLinearInPlaceStretchesAndSqueezes)
{
    struct Case
    {
        std::vector<float> values;
        int from, to;
        std::vector<float> expected;
    };
    // The first and last values stay at the ends, so 4 to 7 steps by 3/6 = 0.5 and 7 to 4 steps by
    // 6/3 = 2. Values past the new length keep their old contents, as the 6, 7.5, 9 tail shows. A
    // single source value fills the whole range, while a target length of 1 or a source length of
    // 0 changes nothing.
    const Case cases[] = {
        {{0, 3, 6, 9, -1, -1, -1}, 4, 7, {0, 1.5f, 3, 4.5f, 6, 7.5f, 9}},
        {{0, 1.5f, 3, 4.5f, 6, 7.5f, 9}, 7, 4, {0, 3, 6, 9, 6, 7.5f, 9}},
        {{2, 0, 0, 0, 0}, 1, 5, {2, 2, 2, 2, 2}},
        {{1, 2, 3}, 3, 1, {1, 2, 3}},
        {{1, 2, 3}, 3, 3, {1, 2, 3}},
        {{1, 2, 3}, 0, 3, {1, 2, 3}},
        {{0, 10, 0}, 2, 3, {0, 5, 10}},
    };
    for (const auto& c : cases)
    {
        auto values = c.values;
        YResizeLinearInPlace(values.data(), c.from, c.to);
        EXPECT_EQ(c.expected, values) << c.from << " -> " << c.to;
    }
}

TEST(YTableResamplingTest, ResampleCyclicReadsAroundThePeriod)
{
    const std::vector<float> source = {1, 3, -1, 5};
    struct Case
    {
        bool cubic;
        double step;
        int count;
        std::vector<float> expected;
    };
    // Positions wrap at the period of 4: the linear read at 3.5 lies between 5 and 1 and gives 3.
    // The first cubic midpoint is (-5 + 9 + 27 + 1) / 16 = 2.
    const Case cases[] = {
        {false, 1.0, 4, {1, 3, -1, 5}},
        {true, 1.0, 4, {1, 3, -1, 5}},
        {false, 0.5, 8, {1, 2, 3, 1, -1, 2, 5, 3}},
        {false, 1.0, 6, {1, 3, -1, 5, 1, 3}},
        // Catmull-Rom halfway between p1 and p2 is (-p0 + 9 p1 + 9 p2 - p3) / 16; p0 wraps to the end.
        {true, 0.5, 4, {1, 2, 3, 0.75f}},
    };
    for (const auto& c : cases)
    {
        std::vector<float> out(static_cast<size_t>(c.count));
        YResampleCyclic(source.data(), 4, out.data(), c.count, c.cubic, c.step);
        EXPECT_EQ(c.expected, out) << "cubic " << c.cubic << " step " << c.step;
    }
}
