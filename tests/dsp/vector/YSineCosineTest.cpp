// Tests of the inline sine and cosine against the library's.
#include "dsp/vector/YSineCosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Units in the last place between a and the library's b (0 for the same bits).
double UnitsApart(double a, double b)
{
    if (a == b)
        return 0.0;
    const double unit = std::nextafter(std::fabs(b), std::numeric_limits<double>::infinity()) - std::fabs(b);
    return std::fabs(a - b) / unit;
}

bool SameSineBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// The angles of every frequency from 0 Hz to the Nyquist frequency, the quarter turns and their
// neighbours included, where the sine near pi and the cosine near pi/2 are tiny.
TEST(YSineCosineTest, StaysWithinTwoUnitsInTheLastPlaceOfTheLibraryFromZeroToPi)
{
    const double pi = 3.141592653589793;
    double worstSine = 0.0;
    double worstCosine = 0.0;
    auto check = [&](double w)
    {
        double s = 0.0;
        double c = 0.0;
        YSineCosine::OfHalfTurn(w, s, c);
        worstSine = std::max(worstSine, UnitsApart(s, std::sin(w)));
        worstCosine = std::max(worstCosine, UnitsApart(c, std::cos(w)));
    };
    const int steps = 200000;
    for (int i = 0; i <= steps; ++i)
        check(pi * i / steps);
    for (double edge : {0.0, 1e-300, 1e-9, pi / 4, pi / 2, 3 * pi / 4, pi, 3.2})
        for (double w = edge, k = 0; k < 8; ++k, w = std::nextafter(w, 4.0))
            check(w);
    EXPECT_LE(worstSine, 2.0);
    EXPECT_LE(worstCosine, 2.0);
}

TEST(YSineCosineTest, AnglesOutsideTheRangeTakeTheLibrarysBits)
{
    for (double w : {-0.5, 3.3, 10.0, 1e6, -std::numeric_limits<double>::infinity()})
    {
        double s = 0.0;
        double c = 0.0;
        YSineCosine::OfHalfTurn(w, s, c);
        EXPECT_TRUE(SameSineBits(s, std::sin(w))) << w;
        EXPECT_TRUE(SameSineBits(c, std::cos(w))) << w;
    }
    double s = 0.0;
    double c = 0.0;
    YSineCosine::OfHalfTurn(std::numeric_limits<double>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

// Two angles at once give each lane the bits of the one-by-one form, over the range, at the quarter
// turns and their neighbours, in either lane; a pair with an angle outside the range is refused whole.
TEST(YSineCosineTest, PairsGiveEachLaneTheBitsOfSingleAngles)
{
    const double pi = 3.141592653589793;
    std::vector<double> angles;
    for (int i = 0; i <= 20000; ++i)
        angles.push_back(pi * i / 20000);
    for (double edge : {0.0, pi / 4, pi / 2, 3 * pi / 4, pi, 3.2})
        for (double w = std::nextafter(edge, -1.0), k = 0; k < 4; ++k, w = std::nextafter(w, 4.0))
            if (w >= 0.0 && w <= 3.2)
                angles.push_back(w);
    for (std::size_t i = 0; i < angles.size(); ++i)
    {
        const double a = angles[i];
        const double b = angles[(i * 7919) % angles.size()];
        YLanesSSE2::F64x2 s(0.0), c(0.0);
        ASSERT_TRUE(YSineCosine::OfHalfTurnPair(YLanesSSE2::F64x2(_mm_set_pd(b, a)), s, c));
        double sa, ca, sb, cb;
        YSineCosine::OfHalfTurn(a, sa, ca);
        YSineCosine::OfHalfTurn(b, sb, cb);
        ASSERT_TRUE(SameSineBits(s.Low(), sa) && SameSineBits(c.Low(), ca)) << a;
        ASSERT_TRUE(SameSineBits(s.High(), sb) && SameSineBits(c.High(), cb)) << b;
    }
    for (double outside : {-0.5, 3.3, std::numeric_limits<double>::quiet_NaN()})
    {
        YLanesSSE2::F64x2 s(7.0), c(7.0);
        EXPECT_FALSE(YSineCosine::OfHalfTurnPair(YLanesSSE2::F64x2(_mm_set_pd(1.0, outside)), s, c));
        EXPECT_FALSE(YSineCosine::OfHalfTurnPair(YLanesSSE2::F64x2(_mm_set_pd(outside, 1.0)), s, c));
        EXPECT_EQ(s.Low(), 7.0);
        EXPECT_EQ(c.High(), 7.0);
    }
}
