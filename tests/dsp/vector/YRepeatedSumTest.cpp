// Tests of the repeated sum against the additions it stands for.
#include "dsp/vector/YRepeatedSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace
{
double Added(double q, double step, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        q += step;
    return q;
}

void ExpectSameAsAdditions(double q, double step, int64_t count)
{
    const double expected = Added(q, step, count);
    const double got = YRepeatedSum::Advance(q, step, count);
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected))
        << std::hexfloat << "q " << q << " step " << step << " count " << count << ": " << got << " against "
        << expected;
}
} // namespace

// The cases where a jump could go wrong: binade tops crossed (from zero up, past 1.0), steps that round
// to nothing, ties between grid points (which the plain additions break to even, differently at each
// step), a single spacing, and the operands the jumps leave to the plain additions.
TEST(YRepeatedSumTest, LandsWhereTheAdditionsLandInTheCasesAtTheEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        double q;
        double step;
        int64_t count;
    };
    const Case cases[] = {
        {0.0, 1e-4, 8192},
        {0.0, 0.0, 100},
        {-0.0, 0.0, 3},
        {-0.0, -0.0, 3},
        {0.3, -0.0, 5},
        {0.999, 3e-5, 10000},
        {0.7, 0.123456789, 50},
        {0.25, 0x1p-60, 1000},
        {0.5, 0x1p-54, 1000},
        {0.5, 3 * 0x1p-54, 1000},
        {0.5, 0x1p-53, 1000},
        {0.5, 0x1.8p-2, 40},
        {1.0 - 0x1p-53, 0x1p-53, 10},
        {1e-300, 1e-5, 5000},
        {1e-10, 1e-9, 100000},
        {0.5, -1e-3, 100},
        {0.25, 1e-3, 0},
        {0.25, 1e-3, -3},
        {nan, 1e-3, 10},
        {0.25, infinity, 10},
        {0x1.fffffffffffffp899, 0x1p847, 10},
    };
    for (const Case& c : cases)
        ExpectSameAsAdditions(c.q, c.step, c.count);
}

// Phases and increments as an oscillator has them, and steps from a near-nothing to most of the range.
TEST(YRepeatedSumTest, LandsWhereTheAdditionsLandForRandomPhasesAndSteps)
{
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> decades(-12.0, 0.0);
    std::uniform_int_distribution<int64_t> counts(0, 4096);
    for (int i = 0; i < 3000; ++i)
        ExpectSameAsAdditions(unit(random), std::pow(10.0, decades(random)), counts(random));
}
