// Tests of the inline sine and cosine against the library's.
#include "dsp/vector/YSineCosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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

bool SameBits(double a, double b)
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
        EXPECT_TRUE(SameBits(s, std::sin(w))) << w;
        EXPECT_TRUE(SameBits(c, std::cos(w))) << w;
    }
    double s = 0.0;
    double c = 0.0;
    YSineCosine::OfHalfTurn(std::numeric_limits<double>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}
