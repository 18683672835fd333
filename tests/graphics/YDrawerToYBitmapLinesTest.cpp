// Tests of the line primitives of YDrawerToYBitmap: integer and float anti-aliased lines and poly-lines,
// and the bitmap's pen lines that share their stepping.
#include "YRasterTestSupport.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YLineStepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
using Plots = std::vector<std::tuple<int, int, int>>;

// Records the stepper's callbacks in the order they arrive, so comparing with a Plots list checks
// the sequence of the pixels as well as their positions and coverages.
Plots Walk(int x1, int y1, int x2, int y2)
{
    Plots plots;
    YWalkAntialiasedLine(x1, y1, x2, y2, [&](int x, int y, int k) { plots.emplace_back(x, y, k); });
    return plots;
}

// The map holds the pixels that were written, keyed by (x, y). The ink goes through Copy, so a
// value is the coverage of the last write to that pixel. The clip's right and bottom are
// inclusive, which makes the default the whole 20 x 20 canvas.
YCoverageMap LineCoverage(YVector2DT<int> from, YVector2DT<int> to, YRectT<int> clip = {0, 0, 19, 19})
{
    YBitmap canvas = YCoverageCanvas(20, 20);
    canvas.SetClipRect(clip);
    YDrawerToYBitmap::LineOp<YColorOp::Copy>(canvas, from, to, kCoverageInk);
    return YReadCoverage(canvas);
}

// LineFOp takes the ink before the coordinates, unlike LineOp. Neighbouring samples of a float
// line can touch the same pixel, and Copy then shows the later deposit alone; FloatLineSums gives
// the totals instead.
YCoverageMap FloatLineCoverage(double x1, double y1, double x2, double y2, YRectT<int> clip = {0, 0, 19, 19})
{
    YBitmap canvas = YCoverageCanvas(20, 20);
    canvas.SetClipRect(clip);
    YDrawerToYBitmap::LineFOp<YColorOp::Copy>(canvas, kCoverageInk, x1, y1, x2, y2);
    return YReadCoverage(canvas);
}

// Each deposit adds its strength (an opaque white Add adds exactly the coverage), saturating at 255.
YCoverageMap FloatLineSums(double x1, double y1, double x2, double y2)
{
    YBitmap canvas = YFilledBitmap(20, 20, YColor(0, 0, 0, 255));
    YDrawerToYBitmap::LineFOp<YColorOp::Add>(canvas, YColor(255, 255, 255, 255), x1, y1, x2, y2);
    YCoverageMap sums;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (const int v = YPixelAt(canvas, x, y).red)
                sums[{x, y}] = v;
    return sums;
}
} // namespace

TEST(YDrawerToYBitmapTest, LineSteppingSharesEachStepBetweenTwoPixels)
{
    // The line rises 3 rows over 8 columns, 0.375 per column. At x = 2 its height is 2.375, so
    // 0.375 * 256 = 96 goes to row 3 and 255 - 96 = 159 to row 2; a pair always adds up to 255.
    // The nearer row is plotted first. At x = 5 the height is exactly 3.5, and row 4 comes first
    // with 127.
    EXPECT_EQ(Walk(1, 2, 9, 5), (Plots{{1, 2, 255},
                                       {2, 2, 159},
                                       {2, 3, 96},
                                       {3, 3, 191},
                                       {3, 2, 64},
                                       {4, 3, 223},
                                       {4, 4, 32},
                                       {5, 4, 127},
                                       {5, 3, 128},
                                       {6, 4, 223},
                                       {6, 3, 32},
                                       {7, 4, 191},
                                       {7, 5, 64},
                                       {8, 5, 159},
                                       {8, 4, 96},
                                       {9, 5, 255}}));
    EXPECT_EQ(Walk(0, 0, 2, 1), (Plots{{0, 0, 255}, {1, 1, 127}, {1, 0, 128}, {2, 1, 255}}));
    // Equal ends plot one point, not one for each end.
    EXPECT_EQ(Walk(3, 3, 3, 3), (Plots{{3, 3, 255}}));
    // Exact diagonals and verticals pass through pixel centres, so no second pixel with coverage 0
    // is plotted beside them.
    EXPECT_EQ(Walk(0, 0, 2, 2), (Plots{{0, 0, 255}, {1, 1, 255}, {2, 2, 255}}));
    EXPECT_EQ(Walk(4, 0, 4, 2), (Plots{{4, 0, 255}, {4, 1, 255}, {4, 2, 255}}));
}

TEST(YDrawerToYBitmapTest, LinesDrawTheSamePixelsInBothDirections)
{
    const YCoverageMap forward = LineCoverage({1, 2}, {9, 5});
    // Column 5 is the sensitive one: its height is exactly 3.5, so a tie broken by drawing
    // direction would swap the 127 and 128 checked below.
    EXPECT_EQ(forward, LineCoverage({9, 5}, {1, 2}));
    // Two end pixels plus a pair in each of the 7 columns between them: 2 + 7 * 2 = 16.
    EXPECT_EQ(forward.size(), 16u);
    EXPECT_EQ(forward.at({5, 4}), 127);
    EXPECT_EQ(forward.at({5, 3}), 128);
    // Horizontal lines are one pixel per step at full coverage, both ends included.
    const YCoverageMap flat = LineCoverage({2, 7}, {12, 7});
    EXPECT_EQ(flat.size(), 11u);
    EXPECT_EQ(YCountWhere(flat, 255), 11);
}

TEST(YDrawerToYBitmapTest, AClippedLineStartsAtItsTruncatedCutPoint)
{
    // At the clip's left edge, x = 3, the height is 3 * 3 / 8 = 1.125, cut to 1. The stepping then
    // restarts as a line from (3, 1) to (8, 3) with slope 2 / 5, not 3 / 8: at x = 4 the height is
    // 1.4, so row 2 gets 0.4 * 256 = 102 and row 1 gets 153.
    const YCoverageMap expected = {{{3, 1}, 255}, {{4, 1}, 153}, {{4, 2}, 102}, {{5, 2}, 204}, {{5, 1}, 51},
                                   {{6, 2}, 204}, {{6, 3}, 51},  {{7, 3}, 153}, {{7, 2}, 102}, {{8, 3}, 255}};
    EXPECT_EQ(LineCoverage({0, 0}, {8, 3}, {3, 0, 15, 15}), expected);
    // A clip rectangle one column wide still receives that column.
    EXPECT_EQ(LineCoverage({0, 5}, {10, 5}, {4, 0, 4, 19}), (YCoverageMap{{{4, 5}, 255}}));
    // The whole 32-bit range is clipped without overflow.
    const int kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // The horizontal distance is 2^32 - 1, which a 32-bit int can't hold. The 20 pixels are the
    // canvas's full row 6.
    EXPECT_EQ(LineCoverage({kMin, 6}, {kMax, 6}).size(), 20u);
}

TEST(YDrawerToYBitmapTest, LineCoverageScalesWithTheColoursAlpha)
{
    YBitmap canvas = YFilledBitmap(8, 3, YColor(0, 0, 0, 255));
    // An ink with alpha 0 is not skipped: at full coverage Copy stores its four channels as they
    // are, the zero alpha included.
    YDrawerToYBitmap::LineOp<YColorOp::Copy>(canvas, {0, 1}, {7, 1}, YColor(200, 100, 50, 0));
    EXPECT_EQ(YPixelAt(canvas, 3, 1), YColor(200, 100, 50, 0));
    // The full 200 arrives in red although the ink's alpha is 0, so this operation's sum is not
    // scaled down by that alpha.
    YDrawerToYBitmap::LineOp<YColorOp::AddAndOverflow>(canvas, {0, 0}, {7, 0}, YColor(200, 0, 0, 0));
    EXPECT_EQ(YPixelAt(canvas, 5, 0).red, 200);
}

TEST(YDrawerToYBitmapTest, LineToMovesThePenAndPlotsSharedVerticesTwice)
{
    YBitmap canvas = YCountCanvas(10, 10);
    canvas.penPosition = {1, 1};
    // A target equal to the pen writes nothing, not even the single point that the stepper plots
    // for equal ends.
    YDrawerToYBitmap::LineToOp<YColorOp::AddAndOverflow>(canvas, {1, 1}, kCountInk);
    EXPECT_TRUE(YReadVisits(canvas).empty());
    YDrawerToYBitmap::LineToOp<YColorOp::AddAndOverflow>(canvas, {5, 1}, kCountInk);
    YDrawerToYBitmap::LineToOp<YColorOp::AddAndOverflow>(canvas, {5, 6}, kCountInk);
    EXPECT_EQ(canvas.penPosition, (YVector2DT<int>{5, 6}));
    // (5, 1) ends the first segment and starts the second. Both ends of a segment are drawn, so a
    // shared vertex counts 2 under an adding operation.
    EXPECT_EQ(YReadVisits(canvas).at({5, 1}), 2);
    EXPECT_EQ(YReadVisits(canvas).at({3, 1}), 1);
    // A segment outside the clip still moves the pen.
    YDrawerToYBitmap::LineToOp<YColorOp::AddAndOverflow>(canvas, {-5, -7}, kCountInk);
    // The pen holds the target as it was given, not the point where the segment was cut at the
    // clip.
    EXPECT_EQ(canvas.penPosition, (YVector2DT<int>{-5, -7}));
}

TEST(YDrawerToYBitmapTest, FloatLinesSampleOnePixelApartFromTheLeftEnd)
{
    YCoverageMap whole;
    for (int x = 1; x <= 5; ++x)
        whole[{x, 2}] = 255;
    EXPECT_EQ(FloatLineCoverage(1.0, 2.0, 5.0, 2.0), whole);
    whole.erase({5, 2});
    // The samples fall at x = 1, 2, 3 and 4; the next one, at 5, would lie past the end at 4.5, so
    // column 5 stays empty.
    EXPECT_EQ(FloatLineCoverage(1.0, 2.0, 4.5, 2.0), whole);
    // Swapped ends give the same pixels because sampling starts at the smaller x. Started from
    // 4.5, the samples would fall halfway between columns and split their weight.
    EXPECT_EQ(FloatLineCoverage(4.5, 2.0, 1.0, 2.0), whole);

    // Three samples at distances 0, 1 and 2; Copy keeps each pixel's last deposit, Add sums them.
    EXPECT_EQ(FloatLineCoverage(0, 0, 2, 2), (YCoverageMap{{{0, 0}, 22},
                                                           {{1, 1}, 88},
                                                           {{1, 0}, 53},
                                                           {{0, 1}, 53},
                                                           {{2, 2}, 43},
                                                           {{2, 1}, 62},
                                                           {{1, 2}, 61}}));
    // The samples lie at 0, 0.707 and 1.414 on both axes, and each is shared among the four pixels
    // around it. (1, 1) gets 0.707 * 0.707 * 255 = 127 from the second and 0.586 * 0.586 * 255,
    // about 88, from the third: 215 in sum, but 88 under Copy. (0, 0) would reach 255 + 22 and
    // saturates.
    EXPECT_EQ(FloatLineSums(0, 0, 2, 2), (YCoverageMap{{{0, 0}, 255},
                                                       {{1, 1}, 215},
                                                       {{1, 0}, 53},
                                                       {{0, 1}, 53},
                                                       {{2, 2}, 43},
                                                       {{2, 1}, 62},
                                                       {{1, 2}, 61}}));
    // The far end gets a sample only when one lands on it: (3, 4) only feels the fifth sample's edge.
    EXPECT_EQ(FloatLineCoverage(0, 0, 3, 4).at({3, 4}), 20);
    // Both lines are 5 long, but here a sample lands on the end and fills it. In the line above,
    // the last one that counts is at distance 4, at (2.4, 3.2), and leaves (3, 4) with 0.4 * 0.2 *
    // 255 = 20.
    EXPECT_EQ(FloatLineCoverage(0, 0, 4, 3).at({4, 3}), 255);
}

TEST(YDrawerToYBitmapTest, AFloatPointDepositsOneSample)
{
    EXPECT_EQ(FloatLineCoverage(2.0, 3.0, 2.0, 3.0), (YCoverageMap{{{2, 3}, 255}}));
    // Halfway between four pixels each gets a quarter of 255, rounded to 63 or 64, so the four add
    // up to 254 rather than 255.
    EXPECT_EQ(FloatLineCoverage(1.5, 2.5, 1.5, 2.5),
              (YCoverageMap{{{2, 3}, 63}, {{2, 2}, 64}, {{1, 3}, 63}, {{1, 2}, 64}}));
}

TEST(YDrawerToYBitmapTest, NearlyVerticalFloatLinesWalkDownward)
{
    // The ends differ by only 0.005 in x, so the walk starts at the upper end and not at the left
    // one. The 254 at (2, 1) shows it: a sample at x = 2.005 leaves 0.995 * 255 there, while a
    // start at (2, 12) would put a full 255 in that pixel.
    const YCoverageMap down = FloatLineCoverage(2.0, 12.0, 2.005, 1.0);
    EXPECT_EQ(down, FloatLineCoverage(2.005, 1.0, 2.0, 12.0));
    EXPECT_EQ(down.at({2, 1}), 254);
    EXPECT_EQ(down.count({2, 12}), 1u);
}

TEST(YDrawerToYBitmapTest, FloatLinesDrawNothingInAOneColumnClipOrFromNonNumbers)
{
    // The line does cross column 4, yet nothing is drawn. The integer LineOp differs here: it
    // fills the one pixel of a one-column clip.
    EXPECT_TRUE(FloatLineCoverage(0, 5, 10, 5, {4, 0, 4, 19}).empty());
    EXPECT_TRUE(FloatLineCoverage(0, 0, 10, 0, {0, 3, 19, 3}).empty());
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(FloatLineCoverage(nan, 1, 5, 5).empty());
    EXPECT_TRUE(FloatLineCoverage(1, 1, inf, 5).empty());
    // The length of this line is far beyond the canvas, so the expectation is just a bound: no
    // more than the 20 pixels of one row.
    EXPECT_TRUE(FloatLineCoverage(-1e300, 3, 1e300, 3).size() <= 20u);
}

TEST(YDrawerToYBitmapTest, LineToFIgnoresPointsWithinATinyDistance)
{
    YBitmap canvas = YCoverageCanvas(10, 10);
    canvas.floatPenPosition = {1.0, 1.0};
    // 1.0 + 1e-21 rounds to exactly 1.0 in a double, so the target equals the pen: no sample is
    // deposited and the pen keeps its value.
    YDrawerToYBitmap::LineToFOp<YColorOp::Copy>(canvas, {1.0 + 1e-21, 1.0}, kCoverageInk);
    EXPECT_TRUE(YReadCoverage(canvas).empty());
    EXPECT_EQ(canvas.floatPenPosition.x, 1.0);
    YDrawerToYBitmap::LineToFOp<YColorOp::Copy>(canvas, {4.0, 1.0}, kCoverageInk);
    // Columns 1 to 4: the pen's own position is sampled too.
    EXPECT_EQ(YReadCoverage(canvas).size(), 4u);
    EXPECT_EQ(canvas.floatPenPosition.x, 4.0);
}

TEST(YDrawerToYBitmapTest, PolyLinesChainSegmentsFromThePen)
{
    struct Case
    {
        std::vector<YVector2DT<int>> points;
        YVector2DT<int> offset;
        YCoverageMap visits;
        YVector2DT<int> pen;
    };
    auto row = [](int y, int from, int to, int count)
    {
        YCoverageMap m;
        for (int x = from; x <= to; ++x)
            m[{x, y}] = count;
        return m;
    };
    YCoverageMap corner = row(2, 1, 6, 1);
    for (int y = 2; y <= 7; ++y)
        corner[{6, y}] = 1;
    // The joint of the two segments is visited by both.
    corner[{6, 2}] = 2;
    // The first point, with the offset added, just places the pen, so a list of one point draws
    // nothing. A repeated point adds no visits. A line drawn forth and back counts 2 on all its
    // pixels, the turning point included, since it ends one segment and starts the next.
    const Case cases[] = {
        {{{3, 3}}, {1, 1}, {}, {4, 4}},
        {{{0, 0}, {5, 0}, {5, 5}}, {1, 2}, corner, {6, 7}},
        {{{0, 0}, {0, 0}, {4, 0}}, {0, 0}, row(0, 0, 4, 1), {4, 0}},
        {{{0, 0}, {4, 0}, {0, 0}}, {0, 0}, row(0, 0, 4, 2), {0, 0}},
    };
    for (const Case& c : cases)
    {
        YBitmap canvas = YCountCanvas(10, 10);
        YList<YVector2DT<int>> points;
        for (const auto& p : c.points)
            points.Add(p);
        YDrawerToYBitmap::PolyLineOp<YColorOp::AddAndOverflow>(canvas, points, c.offset, kCountInk);
        EXPECT_EQ(YReadVisits(canvas), c.visits);
        EXPECT_EQ(canvas.penPosition, c.pen);
    }
    // An empty list leaves the pen.
    YBitmap canvas = YCountCanvas(4, 4);
    canvas.penPosition = {2, 3};
    YDrawerToYBitmap::PolyLineOp<YColorOp::AddAndOverflow>(canvas, YList<YVector2DT<int>>(), {1, 1},
                                                           kCountInk);
    // The offset (1, 1) is not applied to the pen either, which would have given (3, 4).
    EXPECT_EQ(canvas.penPosition, (YVector2DT<int>{2, 3}));
}

TEST(YDrawerToYBitmapTest, FloatPolyLinesSkipPointsTooCloseToThePen)
{
    YList<YVector2DT<double>> points;
    for (const YVector2DT<double> p : {YVector2DT<double>{0, 0}, {1e-21, 0}, {3, 0}})
        points.Add(p);
    YBitmap chained = YCoverageCanvas(10, 10);
    YDrawerToYBitmap::PolyLineFOp<YColorOp::Copy>(chained, points, {2, 2}, kCoverageInk);
    // The second point falls on the pen at (2, 2) and is passed over, so the result is the single
    // line to (5, 2). The canvases differ in size, but the maps hold written pixels only and can
    // be compared.
    EXPECT_EQ(YReadCoverage(chained), FloatLineCoverage(2, 2, 5, 2));
    EXPECT_EQ(chained.floatPenPosition, (YVector2DT<double>{5, 2}));
}

TEST(YDrawerToYBitmapTest, EveryOperationDrawsALineOnTheSamePixels)
{
    for (int value = 1; value <= 16; ++value)
        YWithColorOpInstance(
            YColorOp(value),
            [&](auto o)
            {
                // The operation is a template argument, so the loop's run-time value reaches the
                // lambda as a type whose `value` is a constant. The reference drawn with
                // AddAndOverflow marks the line's pixels by a red other than 0. The check goes one
                // way: what an operation writes on the line itself is left open.
                YBitmap canvas = YCountCanvas(12, 12);
                YDrawerToYBitmap::LineOp<decltype(o)::value>(canvas, {1, 1}, {9, 5}, kCountInk);
                YBitmap reference = YCountCanvas(12, 12);
                YDrawerToYBitmap::LineOp<YColorOp::AddAndOverflow>(reference, {1, 1}, {9, 5}, kCountInk);
                // Pixels outside the line keep their value under every rule.
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x)
                        EXPECT_TRUE(YPixelAt(reference, x, y).red != 0 ||
                                    YPixelAt(canvas, x, y) == YColor(0, 0, 0, 0))
                            << value;
            });
}

TEST(YDrawerToYBitmapTest, PenLinesWriteTheColourWithCoverageAsAlpha)
{
    YBitmap canvas = YFilledBitmap(12, 12, YColor(9, 9, 9, 9));
    // The two last numbers differ on purpose: the line's alpha comes from the fifth, 240, and the
    // fourth, 77, plays no part in it.
    const YBitmap::YPenColor pen{200, 100, 50, 77, 240};
    canvas.DrawAntialiasedLine({0, 5}, {10, 5}, pen);
    for (int x = 0; x <= 10; ++x)
        EXPECT_EQ(YPixelAt(canvas, x, 5), YColor(200, 100, 50, 240));
    EXPECT_EQ(YPixelAt(canvas, 11, 5), YColor(9, 9, 9, 9));
    // Rows 4 and 6 have no share in a horizontal line and must not be written at all, as a write
    // would replace their 9s.
    EXPECT_EQ(YPixelAt(canvas, 4, 4), YColor(9, 9, 9, 9));
    EXPECT_EQ(YPixelAt(canvas, 4, 6), YColor(9, 9, 9, 9));

    // The pen line of (0, 0)-(2, 1): the shared stepping with the pen's alpha.
    YBitmap small = YFilledBitmap(4, 4, YColor(9, 9, 9, 9));
    small.DrawAntialiasedLine({0, 0}, {2, 1}, YBitmap::YPenColor{1, 2, 3, 0, 255});
    EXPECT_EQ(YPixelAt(small, 1, 1), YColor(1, 2, 3, 127));
    EXPECT_EQ(YPixelAt(small, 1, 0), YColor(1, 2, 3, 128));

    small.penPosition = {3, 3};
    // The pen is already there, so the pixel below it is left alone, as with LineToOp.
    small.LineTo({3, 3}, pen);
    EXPECT_EQ(YPixelAt(small, 3, 3), YColor(9, 9, 9, 9));
    small.LineTo({3, 0}, pen);
    EXPECT_EQ(YPixelAt(small, 3, 1), YColor(200, 100, 50, 240));
    EXPECT_EQ(small.penPosition, (YVector2DT<int>{3, 0}));
}

TEST(YDrawerToYBitmapTest, PenSpansBlendOrMultiplyTheirColumn)
{
    YBitmap canvas = YFilledBitmap(3, 6, YColor(100, 100, 100, 255));
    YPixelAt(canvas, 1, 1) = YColor(100, 100, 100, 0);
    const YBitmap::YPenColor pen{200, 0, 255, 128, 240};
    // The arguments are the column, then two rows in either order: rows 0 to 3 of column 1 here,
    // which leaves row 4 as it was.
    canvas.BlendVerticalSpan(1, 3, 0, pen);
    // A pixel with alpha 0 has no colour to blend with, so it takes the pen's colour and its
    // fourth number, 128, as alpha.
    EXPECT_EQ(YPixelAt(canvas, 1, 1), YColor(200, 0, 255, 128));
    // The weights are 128 for the pen and 127 for the pixel, with each product cut to an integer:
    // red is 100 * 127 / 255 = 49 plus 200 * 128 / 255 = 100, which makes 149. The opaque alpha
    // stays 255.
    EXPECT_EQ(YPixelAt(canvas, 1, 2), YColor(149, 49, 177, 255));
    EXPECT_EQ(YPixelAt(canvas, 1, 4), YColor(100, 100, 100, 255));
    canvas.MultiplyVerticalSpan(0, 5, 4, pen);
    // Half way between the pixel and the pixel times the colour; the alpha is the pen's.
    EXPECT_EQ(YPixelAt(canvas, 0, 4), YColor(88, 49, 99, 240));
    EXPECT_EQ(YPixelAt(canvas, 0, 3), YColor(100, 100, 100, 255));
}
