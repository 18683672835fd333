// Tests of the curve segment maths: end points, slopes, the Bezier branches and the fills.
#include "dsp/envelopes/YCurveSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(YCurveSegmentsTest, CubicMeetsItsPointsAndSlopes)
{
    struct Case
    {
        double x0, y0, s0, x1, y1, s1;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1}, {2, -1, 0, 5, 3, 0}, {-3, 1, 4, 0.5, -2, -1}, {10, 0, 0, 10.5, 1, 0}};
    for (const auto& c : cases)
    {
        // The curve is checked only through Evaluate, so the test does not depend on how the
        // coefficients are stored. The central difference of a cubic is off by just its leading
        // coefficient times h squared, about 1e-12 here. The 1e-4 tolerance therefore covers
        // rounding, which the division by 2e-6 magnifies.
        CubicPolynomial p;
        CubicSegmentFromSlopes(p, c.x0, c.y0, c.s0, c.x1, c.y1, c.s1);
        const double h = 1e-6;
        EXPECT_NEAR(c.y0, p.Evaluate(c.x0), 1e-9);
        EXPECT_NEAR(c.y1, p.Evaluate(c.x1), 1e-9);
        EXPECT_NEAR(c.s0, (p.Evaluate(c.x0 + h) - p.Evaluate(c.x0 - h)) / (2 * h), 1e-4);
        EXPECT_NEAR(c.s1, (p.Evaluate(c.x1 + h) - p.Evaluate(c.x1 - h)) / (2 * h), 1e-4);
    }
    // Unit slopes between (0, 0) and (1, 1) give the straight line.
    CubicPolynomial line;
    line.SetHermite(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(0.0, line.a);
    EXPECT_EQ(0.0, line.b);
    EXPECT_EQ(1.0, line.c);
    EXPECT_EQ(0.0, line.d);
}

TEST(YCurveSegmentsTest, BezierTakesTheLinearBranchForAMidwayControlPoint)
{
    struct Case
    {
        double x0, y0, x1, y1, x2, y2;
        int linear;
    };
    // The first two control points lie exactly midway in x, (0 + 1) / 2 = 0.5 and (1 + 3) / 2 = 2,
    // and set the flag. In the last two, 0.9 is off centre and 0 coincides with x0.
    const Case cases[] = {
        {0, 0, 0.5, 1, 1, 0, 1}, {1, 2, 2, 5, 3, 2, 1}, {0, 0, 0.9, 1, 1, 0, 0}, {0, 1, 0, 0, 2, 3, 0}};
    for (const auto& c : cases)
    {
        QuadraticCurve q;
        BezierSegmentFromPoints(q, c.x0, c.y0, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(c.linear, q.linear);
        EXPECT_NEAR(c.y0, q.Evaluate(c.x0), 1e-12);
        EXPECT_NEAR(c.y2, q.Evaluate(c.x2), 1e-12);
        // At the parameter u = 0.5 the curve passes (x0 + 2 x1 + x2) / 4, (y0 + 2 y1 + y2) / 4.
        EXPECT_NEAR((c.y0 + 2 * c.y1 + c.y2) / 4, q.Evaluate((c.x0 + 2 * c.x1 + c.x2) / 4), 1e-9);
    }
    // A control point at x0 leaves the radicand at zero there: no NaN.
    QuadraticCurve edge;
    edge.Set(0, 1, 0, 0, 2, 3);
    EXPECT_FALSE(std::isnan(edge.Evaluate(0)));
}

TEST(YCurveSegmentsTest, QuarticMapsUnitShapesOntoTheSegment)
{
    // q(t) = t^4 and q(t) = 1 - (1 - t)^4 = 4t - 6t^2 + 4t^3 - t^4.
    struct Case
    {
        double q4, q3, q2, q1, q0;
        double (*shape)(double t);
    };
    const Case cases[] = {{1, 0, 0, 0, 0, [](double t) { return t * t * t * t; }},
                          {-1, 4, -6, 4, 0, [](double t) { return 1 - std::pow(1 - t, 4); }}};
    for (const auto& c : cases)
    {
        FourthOrderPolynomial p{c.q4, c.q3, c.q2, c.q1, c.q0};
        // The segment is 2 wide and 4 high, so p(x) must equal -1 + 4 q((x - 2) / 2).
        p.MapUnitShape(2, -1, 4, 3);
        for (double t = 0; t <= 1.0; t += 0.125)
        {
            EXPECT_NEAR(-1 + 4 * c.shape(t), p.Evaluate(2 + 2 * t), 1e-9) << t;
        }
    }
}

TEST(YCurveSegmentsTest, FillsWriteCountValuesAndReturnTheNextPosition)
{
    CubicPolynomial cubic;
    cubic.SetHermite(0, 0, 0, 1, 1, 0);
    FourthOrderPolynomial quartic{1, 0, 0, 0, 0};
    quartic.MapUnitShape(0, 0, 1, 1);
    QuadraticCurve bezier;
    bezier.Set(0, 0, 0.2, 1, 1, 1);
    std::vector<double> d(5, -7);
    std::vector<float> f(5, -7);
    // A count of zero returns the start position and leaves the buffer alone.
    EXPECT_EQ(0.25, FillCubicSegment(cubic, d.data(), 0, 0.25, 0.1));
    EXPECT_EQ(-7.0, d[0]);
    // Four steps of 0.25 end at 1.0, the position after the last sample at 0.75. The sentinel in
    // d[4] shows that nothing is written past the count.
    EXPECT_DOUBLE_EQ(1.0, FillCubicSegment(cubic, d.data(), 4, 0.0, 0.25));
    EXPECT_EQ(cubic.Evaluate(0.5), d[2]);
    EXPECT_EQ(-7.0, d[4]);
    EXPECT_DOUBLE_EQ(0.5, FillQuarticSegment(quartic, f.data(), 5, 0.0, 0.1));
    // Index 3 lies at x = 0.3, so the value is 0.3^4 = 0.0081.
    EXPECT_FLOAT_EQ(float(std::pow(0.3, 4)), f[3]);
    EXPECT_DOUBLE_EQ(0.5, FillBezierSegment(bezier, d.data(), 5, 0.0, 0.1));
    EXPECT_EQ(bezier.Evaluate(0.2), d[2]);
    // A negative count acts like zero, so the start position comes back unchanged.
    EXPECT_DOUBLE_EQ(-1.0, FillBezierSegment(bezier, f.data(), -3, -1.0, 0.1));
}
