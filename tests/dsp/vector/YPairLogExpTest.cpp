// Tests of the paired logarithm and exponential against the library's.
#include "dsp/vector/YPairLogExp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// |a - b| in units of 2^-52 of |b|, or of 1 where |b| < 1.
double UnitsApart(double a, double b)
{
    return std::fabs(a - b) / (std::max(1.0, std::fabs(b)) * 2.220446049250313e-16);
}

// A generator of doubles spread evenly in [0, 1).
struct Uniform
{
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    double operator()()
    {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return double(seed >> 11) / 9007199254740992.0;
    }
};
} // namespace

// Both lanes against the library over every binade a level or a power reaches (1e-300 .. 1e300 for the
// logarithm), with the mantissas near 1, near the square root of 2 and near 2 where the range reduction
// switches: within four units of 2^-52, absolute for logarithms below 1 in size, relative above.
TEST(YPairLogExpTest, LogStaysWithinFourUnitsOfTheLibrary)
{
    Uniform uniform;
    double worst = 0.0;
    const double edges[] = {1.0, 1.4142135623730951, 2.0};
    for (int binade = -996; binade <= 996; ++binade)
        for (int i = 0; i < 40; ++i)
        {
            const double mantissa =
                i < 30 ? 1.0 + uniform() : edges[i % 3] * (1.0 + (uniform() - 0.5) * 1e-12);
            const double y0 = std::ldexp(mantissa, binade);
            const double y1 = std::ldexp(1.0 + uniform(), -binade);
            const YDoublePair r = YPairLogExp::Log(YDoublePair(_mm_set_pd(y1, y0)));
            worst = std::max(worst, UnitsApart(r.Low(), std::log(y0)));
            worst = std::max(worst, UnitsApart(r.High(), std::log(y1)));
        }
    EXPECT_LE(worst, 4.0);
}

// Over -700 .. 700 (the levels' range is about -80 .. 90), the integer points and the midpoints between
// multiples of ln 2 included, where the reduction rounds either way: within four units of 2^-52
// (relative).
TEST(YPairLogExpTest, ExpStaysWithinFourUnitsOfTheLibrary)
{
    Uniform uniform;
    double worst = 0.0;
    for (int i = 0; i < 400000; ++i)
    {
        const double v0 = (uniform() - 0.5) * 1400.0;
        const double v1 =
            i < 2020 ? (i - 1010) * 0.6931471805599453 + 0.34657359027997264 : double(i % 1401 - 700);
        const YDoublePair r = YPairLogExp::Exp(YDoublePair(_mm_set_pd(v1, v0)));
        worst = std::max(worst, std::fabs(r.Low() - std::exp(v0)) / std::exp(v0) / 2.220446049250313e-16);
        worst = std::max(worst, std::fabs(r.High() - std::exp(v1)) / std::exp(v1) / 2.220446049250313e-16);
    }
    EXPECT_LE(worst, 4.0);
}

// Non-finite input never turns into a finite result (a follower fed a NaN must notice), and beyond
// +-700 the exponential holds at its limits.
TEST(YPairLogExpTest, NonFiniteInputStaysNonFiniteAndTheExponentialSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const YDoublePair logs = YPairLogExp::Log(YDoublePair(_mm_set_pd(nan, inf)));
    EXPECT_TRUE(std::isnan(logs.Low()));
    EXPECT_TRUE(std::isnan(logs.High()));
    const YDoublePair exps = YPairLogExp::Exp(YDoublePair(_mm_set_pd(nan, nan)));
    EXPECT_TRUE(std::isnan(exps.Low()));
    EXPECT_TRUE(std::isnan(exps.High()));
    const YDoublePair limits = YPairLogExp::Exp(YDoublePair(_mm_set_pd(-inf, 1e6)));
    EXPECT_NEAR(limits.Low() / std::exp(700.0), 1.0, 1e-15);
    EXPECT_NEAR(limits.High() / std::exp(-700.0), 1.0, 1e-15);
}
