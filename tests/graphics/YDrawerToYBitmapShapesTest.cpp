// Tests of the shape primitives of YDrawerToYBitmap: rectangle outlines and spans, filled and outlined
// rounded rectangles, circles and filled circles.
#include "YRasterTestSupport.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Counts how often each pixel is visited, so a pixel drawn twice shows up as 2. The clip must be
// set before `draw` runs. The default clip is larger than the canvases used here, so it cuts
// nothing off them.
YCoverageMap Visits(int width, int height, const std::function<void(YBitmap&)>& draw,
                    YRectT<int> clip = {0, 0, 99, 99})
{
    YBitmap canvas = YCountCanvas(width, height);
    canvas.SetClipRect(clip);
    draw(canvas);
    return YReadVisits(canvas);
}

// Reads coverages with positions relative to the given origin, so a round shape can be compared by
// offsets from its centre. A pixel written with coverage 0 is an entry of its own and differs from
// one that was not touched.
YCoverageMap Coverage(int width, int height, const std::function<void(YBitmap&)>& draw, int originX = 0,
                      int originY = 0, YRectT<int> clip = {0, 0, 999, 999})
{
    YBitmap canvas = YCoverageCanvas(width, height);
    canvas.SetClipRect(clip);
    draw(canvas);
    return YReadCoverage(canvas, originX, originY);
}

YCoverageMap Rectangle(int x1, int y1, int x2, int y2, YRectT<int> clip = {0, 0, 99, 99})
{
    return Visits(
        12, 12,
        [&](YBitmap& b)
        { YDrawerToYBitmap::RectangleOp<YColorOp::AddAndOverflow>(b, x1, y1, x2, y2, kCountInk); },
        clip);
}

// Pixels (x, y) for x in xs and y in ys, each with `value`.
YCoverageMap Block(int x1, int x2, int y1, int y2, int value)
{
    // Both ranges include their ends; a range whose end lies before its start gives an empty map.
    YCoverageMap map;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            map[{x, y}] = value;
    return map;
}

// Adds the values where both maps have a pixel, so merging overlapping blocks describes pixels
// that are visited more than once.
YCoverageMap Merge(YCoverageMap a, const YCoverageMap& b)
{
    for (const auto& [at, v] : b)
        a[at] += v;
    return a;
}

// One corner's arc pixels of radius 1 to 7, shared by rounded outlines and circles: offsets (dx, dy) from
// the corner centre, dx <= dy, with their coverage; the corner is these and their mirror across the
// diagonal.
const std::vector<int> kArcs[] = {
    {1, 1, 0},
    {1, 2, 186, 1, 1, 69},
    {1, 3, 211, 1, 2, 44, 2, 3, 60, 2, 2, 195},
    {1, 4, 222, 1, 3, 33, 2, 4, 118, 2, 3, 137, 3, 3, 164},
    {1, 5, 229, 1, 4, 26, 2, 5, 148, 2, 4, 107, 3, 5, 0, 3, 4, 255, 4, 4, 0},
    {1, 6, 233, 1, 5, 22, 2, 6, 167, 2, 5, 88, 3, 6, 50, 3, 5, 205, 4, 5, 120, 4, 4, 135},
    {1, 7, 236, 1, 6, 19, 2, 7, 180, 2, 6, 75, 3, 7, 82, 3, 6, 173, 4, 6, 189, 4, 5, 66, 5, 5, 229},
};

// The table is indexed by radius - 1 without a check, so the radius must be 1 to 7. Its numbers
// come from the circle's height over a column: for radius 3 and dx = 1 that is sqrt(8) = 2.828, so
// row 3 gets 0.828 * 255 = 211 and row 2 the remaining 44. A height that is a whole number, as for
// radius 5 and dx = 3, leaves an entry with coverage 0.
YCoverageMap ArcCorner(int radius)
{
    YCoverageMap corner;
    const std::vector<int>& arc = kArcs[radius - 1];
    for (size_t i = 0; i < arc.size(); i += 3)
    {
        corner[{arc[i], arc[i + 1]}] = arc[i + 2];
        // On the diagonal, where dx equals dy, this sets the same entry again.
        corner[{arc[i + 1], arc[i]}] = arc[i + 2];
    }
    return corner;
}

// A quarter's offsets and coverages in all four quadrants (dx, dy >= 0, mirrored across both axes).
YCoverageMap Mirrored(const YCoverageMap& quarter)
{
    YCoverageMap map;
    for (const auto& [at, c] : quarter)
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1})
                map[{sx * at.first, sy * at.second}] = c;
    return map;
}

// Lets a test write a quarter as a plain list of (dx, dy, coverage).
YCoverageMap Mirrored(const std::vector<std::tuple<int, int, int>>& quarter)
{
    YCoverageMap map;
    for (const auto& [dx, dy, c] : quarter)
        map[{dx, dy}] = c;
    return Mirrored(map);
}
} // namespace

TEST(YDrawerToYBitmapTest, RectangleOutlinesStepEachPixelOnce)
{
    // The sides leave out the first and last row, which the horizontal edges already cover, so no
    // corner is visited twice: 2 * 4 + 2 * 3 = 14 pixels.
    const YCoverageMap outline = Merge(Merge(Block(2, 5, 3, 3, 1), Block(2, 5, 7, 7, 1)),
                                       Merge(Block(2, 2, 4, 6, 1), Block(5, 5, 4, 6, 1)));
    EXPECT_EQ(outline.size(), 14u);
    EXPECT_EQ(Rectangle(2, 3, 5, 7), outline);
    EXPECT_EQ(Rectangle(5, 3, 2, 7), outline);
    // Rows given bottom first: the sides still cover only the rows between them.
    EXPECT_EQ(Rectangle(2, 7, 5, 3), outline);
    // One column: its inner pixels are stepped twice, as both sides.
    EXPECT_EQ(Rectangle(4, 3, 4, 7), Merge(Block(4, 4, 3, 7, 1), Block(4, 4, 4, 6, 1)));
    // Rows less than two apart have no sides.
    EXPECT_EQ(Rectangle(2, 3, 5, 4), Merge(Block(2, 5, 3, 3, 1), Block(2, 5, 4, 4, 1)));
    // Top and bottom are the same row here and both are drawn, hence 2.
    EXPECT_EQ(Rectangle(2, 3, 5, 3), Block(2, 5, 3, 3, 2));
}

TEST(YDrawerToYBitmapTest, RectangleOutlinesAreClippedEdgeByEdge)
{
    // The sides at x = -5 and x = 20 lie outside the clip and vanish. They are not moved to its
    // border, so the two rows are all that is left.
    EXPECT_EQ(Rectangle(-5, 2, 20, 6, {0, 0, 9, 9}), Merge(Block(0, 9, 2, 2, 1), Block(0, 9, 6, 6, 1)));
    // The top edge at row -4 is gone, and the sides start at the clip's first row.
    EXPECT_EQ(Rectangle(2, -4, 6, 3, {0, 0, 9, 9}),
              Merge(Block(2, 6, 3, 3, 1), Merge(Block(2, 2, 0, 2, 1), Block(6, 6, 0, 2, 1))));
    EXPECT_EQ(Rectangle(0, 0, 9, 9, {0, 0, 9, 9}).size(), 36u);
    // All four edges lie outside, so the clip sees just the empty interior. The lowest int is
    // spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_TRUE(Rectangle(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, {0, 0, 9, 9}).empty());
}

TEST(YDrawerToYBitmapTest, VerticalSpansTakeTheirEndsInEitherOrder)
{
    auto span = [](int x, int ya, int yb)
    {
        return Visits(12, 12,
                      [&](YBitmap& b) {
                          YDrawerToYBitmap::VerticalLineOp<YColorOp::AddAndOverflow>(b, x, ya, yb, kCountInk);
                      },
                      {0, 0, 9, 9});
    };
    EXPECT_EQ(span(3, 8, 2), Block(3, 3, 2, 8, 1));
    EXPECT_EQ(span(3, 2, 8), Block(3, 3, 2, 8, 1));
    EXPECT_EQ(span(9, 0, 9), Block(9, 9, 0, 9, 1));
    // Column 10 exists on the 12 x 12 canvas but lies just past the clip, whose last column is 9.
    EXPECT_TRUE(span(10, 0, 9).empty());
    EXPECT_TRUE(span(4, -3, -1).empty());
}

TEST(YDrawerToYBitmapTest, FilledRoundRectangleOfHalfItsSizeIsTheDisc)
{
    // Marks pixels that must not be written at all, as opposed to the 0 entries, which are written
    // with no coverage.
    const int kNo = -1;
    // A rim pixel's coverage falls from 255 to 0 over one pixel of distance beyond the radius: (5
    // - distance) * 255, cut to an integer. For (2, 0), at offset (-2, -4) from the centre, the
    // distance is 4.472, which gives 134. For (0, 1), at offset (-4, -3), it is exactly 5, which
    // gives 0.
    const int disc[9][9] = {
        {kNo, kNo, 134, 223, 255, 223, 134, kNo, kNo}, {0, 255, 255, 255, 255, 255, 255, 255, 0},
        {134, 255, 255, 255, 255, 255, 255, 255, 134}, {223, 255, 255, 255, 255, 255, 255, 255, 223},
        {255, 255, 255, 255, 255, 255, 255, 255, 255}, {223, 255, 255, 255, 255, 255, 255, 255, 223},
        {134, 255, 255, 255, 255, 255, 255, 255, 134}, {0, 255, 255, 255, 255, 255, 255, 255, 0},
        {kNo, kNo, 134, 223, 255, 223, 134, kNo, kNo},
    };
    YCoverageMap expected;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (disc[y][x] != kNo)
                expected[{x, y}] = disc[y][x];
    EXPECT_EQ(expected.size(), 73u);
    // The radius is limited to half the shorter side, 8 / 2 = 4, so 100 must give the same disc.
    for (const int radius : {4, 100})
        EXPECT_EQ(Coverage(12, 12,
                           [&](YBitmap& b) {
                               YDrawerToYBitmap::FillRoundRectangleOp<YColorOp::Copy>(b, {0, 0}, {8, 8},
                                                                                      radius, kCoverageInk);
                           }),
                  expected)
            << radius;
}

TEST(YDrawerToYBitmapTest, FilledRoundRectanglesAreSymmetricAndSteppedOnce)
{
    auto fill = [](YVector2DT<int> p1, YVector2DT<int> p2, int radius)
    {
        return Coverage(
            24, 24,
            [&](YBitmap& b)
            { YDrawerToYBitmap::FillRoundRectangleOp<YColorOp::Copy>(b, p1, p2, radius, kCoverageInk); });
    };
    const YCoverageMap even = fill({0, 0}, {9, 9}, 4);
    // The 100 pixels of the square less two untouched ones at each corner.
    EXPECT_EQ(even.size(), 92u);
    // The sides are 9 long, so with radius 4 the corner centres lie at columns 4 and 5. This is
    // the disc's first row with its middle column doubled.
    const std::vector<int> firstRow = {134, 223, 255, 255, 223, 134};
    for (int x = 2; x <= 7; ++x)
    {
        EXPECT_EQ(even.at({x, 0}), firstRow[x - 2]);
        EXPECT_EQ(even.at({x, 9}), firstRow[x - 2]);
    }
    for (int x = 0; x <= 9; ++x)
        EXPECT_EQ(even.at({x, 4}) + even.at({x, 5}), 510) << x;

    // Radius 1: only the four corner pixels are anti-aliased.
    YCoverageMap small = Block(0, 6, 0, 4, 255);
    // The corner pixel is sqrt(2) = 1.414 away from its centre, so it gets (2 - 1.414) * 255 =
    // 149.
    for (const auto& corner : {std::pair{0, 0}, {6, 0}, {0, 4}, {6, 4}})
        small[corner] = 149;
    EXPECT_EQ(fill({0, 0}, {6, 4}, 1), small);
    // Without corners: the plain rectangle; corners in reverse order draw nothing.
    EXPECT_EQ(fill({5, 5}, {5, 5}, 3), (YCoverageMap{{{5, 5}, 255}}));
    // Half of the width difference 1 is 0 in integers, so no radius is left and the corners are
    // square.
    EXPECT_EQ(fill({0, 0}, {1, 9}, 4), Block(0, 1, 0, 9, 255));
    EXPECT_EQ(fill({3, 3}, {7, 7}, -5), Block(3, 7, 3, 7, 255));
    // The points must be given as top left and bottom right. The plain RectangleOp is different:
    // it accepts its corners in any order.
    EXPECT_TRUE(fill({8, 8}, {0, 0}, 2).empty());
    EXPECT_TRUE(fill({0, 0}, {5, -1}, 2).empty());
    // The reduced radius of a wide shape.
    EXPECT_EQ(fill({0, 0}, {20, 8}, 100).at({2, 0}), 134);

    const YCoverageMap once = Visits(24, 24,
                                     [](YBitmap& b) {
                                         YDrawerToYBitmap::FillRoundRectangleOp<YColorOp::AddAndOverflow>(
                                             b, {1, 2}, {20, 17}, 6, kCountInk);
                                     });
    // The count of pixels visited once equals the count of all visited pixels, so the corner and
    // middle parts of the fill do not overlap.
    EXPECT_EQ(YCountWhere(once, 1), int(once.size()));
}

TEST(YDrawerToYBitmapTest, ClippedShapesKeepTheCoveragesOfTheWholeShape)
{
    auto draw = [](YRectT<int> clip)
    {
        return Coverage(
            30, 30,
            [](YBitmap& b)
            {
                // The four shapes overlap and Copy lets the later one win, so the order is part of
                // the result. Both runs share this lambda, so it is the same with and without the
                // clip.
                YDrawerToYBitmap::FillRoundRectangleOp<YColorOp::Copy>(b, {2, 3}, {25, 20}, 7, kCoverageInk);
                YDrawerToYBitmap::RoundRectangleOp<YColorOp::Copy>(b, {1, 1}, {28, 27}, 9, kCoverageInk);
                YDrawerToYBitmap::FillCircleOp<YColorOp::Copy>(b, {14, 14}, 9, kCoverageInk);
                YDrawerToYBitmap::CircleOp<YColorOp::Copy>(b, {14, 14}, 12, kCoverageInk);
            },
            0, 0, clip);
    };
    const YCoverageMap whole = draw({0, 0, 29, 29});
    const YRectT<int> clip{5, 4, 17, 22};
    YCoverageMap inside;
    // The expected map is cut out of the unclipped drawing. A clipped shape must therefore still
    // take its coverages from its full geometry; integer lines do not, as they restart at their
    // cut point.
    for (const auto& [at, c] : whole)
        if (at.first >= clip.left && at.first <= clip.right && at.second >= clip.top &&
            at.second <= clip.bottom)
            inside[at] = c;
    EXPECT_EQ(draw(clip), inside);
}

TEST(YDrawerToYBitmapTest, RoundedOutlineCornersFollowTheArcTable)
{
    for (int radius = 1; radius <= 7; ++radius)
    {
        // A 31 x 31 outline: the bottom-right corner centre lies at (30 - R, 30 - R).
        const int centre = 30 - radius;
        YCoverageMap arc;
        for (const auto& [at, c] : Coverage(
                 32, 32,
                 [&](YBitmap& b) {
                     YDrawerToYBitmap::RoundRectangleOp<YColorOp::Copy>(b, {0, 0}, {30, 30}, radius,
                                                                        kCoverageInk);
                 },
                 centre, centre))
            if (at.first >= 1 && at.second >= 1)
                arc[at] = c;
        EXPECT_EQ(arc, ArcCorner(radius)) << radius;
    }
}

TEST(YDrawerToYBitmapTest, RoundedOutlineSidesRunFromCentreToCentre)
{
    auto outline = [](YVector2DT<int> p1, YVector2DT<int> p2, int radius)
    {
        return Visits(
            34, 34,
            [&](YBitmap& b)
            { YDrawerToYBitmap::RoundRectangleOp<YColorOp::AddAndOverflow>(b, p1, p2, radius, kCountInk); });
    };
    auto coverage = [](YVector2DT<int> p1, YVector2DT<int> p2, int radius)
    {
        return Coverage(
            34, 34,
            [&](YBitmap& b)
            { YDrawerToYBitmap::RoundRectangleOp<YColorOp::Copy>(b, p1, p2, radius, kCoverageInk); });
    };
    // Radius 100 in a 10 x 30 rectangle is 5: a one-pixel top side between the arcs, sides over rows 5 to
    // 25.
    const YCoverageMap tall = coverage({0, 0}, {10, 30}, 100);
    // The corner centres share column 5, so the top side between them is a single pixel.
    EXPECT_EQ(tall.at({5, 0}), 255);
    // The arc table's entry for radius 5 at offset (1, 5), which confirms the reduced radius.
    EXPECT_EQ(tall.at({4, 0}), 229);
    EXPECT_EQ(tall.at({0, 4}), 229);
    for (int y = 5; y <= 25; ++y)
        EXPECT_EQ(tall.at({0, y}) + tall.at({10, y}), 510) << y;
    // Half of 11 is 5 in integers, so the radius 6 becomes 5 and the centres lie at 5 and 6, with
    // a top side of two pixels. The 229 below belongs to radius 5; radius 6 would give 233.
    const YCoverageMap wide = coverage({0, 0}, {11, 11}, 6);
    EXPECT_EQ(wide.at({5, 0}) + wide.at({6, 0}), 510);
    EXPECT_EQ(wide.at({4, 0}), 229);
    // With corners every pixel is visited once.
    const YCoverageMap round = outline({2, 1}, {32, 22}, 8);
    EXPECT_EQ(YCountWhere(round, 1), int(round.size()));
    // Radius 0 (also a negative one): the plain outline with its corners visited twice.
    for (const int radius : {0, -4})
    {
        const YCoverageMap plain = outline({1, 1}, {6, 4}, radius);
        // Two rows of 6 and two sides with 2 inner pixels: 16. All four sides run from corner to
        // corner, so a corner belongs to two of them, unlike in RectangleOp.
        EXPECT_EQ(plain.size(), 16u);
        for (const auto& corner : {std::pair{1, 1}, {6, 1}, {1, 4}, {6, 4}})
            EXPECT_EQ(plain.at(corner), 2);
    }
    // The four sides shrink to the same pixel and each visits it.
    EXPECT_EQ(outline({3, 3}, {3, 3}, 0), (YCoverageMap{{{3, 3}, 4}}));
}

TEST(YDrawerToYBitmapTest, CirclesFollowTheRingTable)
{
    // Ring sizes for radius 1 to 5. For radius 2, three arc pixels in four quadrants and the four
    // axis points make 16.
    const size_t counts[] = {8, 16, 32, 40, 56};
    for (int radius = 1; radius <= 7; ++radius)
    {
        // The ring is the arc corner in all four quadrants with the four axis points.
        YCoverageMap quarter = ArcCorner(radius);
        quarter[{0, radius}] = 255;
        quarter[{radius, 0}] = 255;
        const YCoverageMap expected = Mirrored(quarter);
        // A negative radius draws the same ring as the positive one while the ring lies inside the
        // clip.
        for (const int r : {radius, -radius})
            EXPECT_EQ(Coverage(
                          20, 20,
                          [&](YBitmap& b) {
                              YDrawerToYBitmap::CircleOp<YColorOp::Copy>(b, {9, 9}, r, kCoverageInk);
                          },
                          9, 9),
                      expected)
                << r;
        // The left side of the || keeps radius 6 and 7 from reading past the five counts.
        EXPECT_TRUE(radius > 5 || expected.size() == counts[radius - 1]) << radius;
    }
}

TEST(YDrawerToYBitmapTest, CirclesVisitEachPixelOnceExceptTheRadiusZeroCentre)
{
    auto ring = [](YVector2DT<int> centre, int radius)
    {
        return Visits(40, 40,
                      [&](YBitmap& b) {
                          YDrawerToYBitmap::CircleOp<YColorOp::AddAndOverflow>(b, centre, radius, kCountInk);
                      });
    };
    // With radius 0 the four axis points fall together on the centre.
    EXPECT_EQ(ring({5, 5}, 0), (YCoverageMap{{{5, 5}, 4}}));
    const YCoverageMap big = ring({19, 19}, 17);
    EXPECT_EQ(YCountWhere(big, 1), int(big.size()));
    // A negative radius whose square leaves the clip, and a square outside, draw nothing.
    EXPECT_TRUE(ring({2, 2}, -5).empty());
    EXPECT_TRUE(ring({-10, 5}, 5).empty());
    // The right edge of this circle's square, 2147483647 + 5, does not fit an int, so the bounds
    // need a wider type to be recognised as outside.
    EXPECT_TRUE(ring({2147483647, 5}, 5).empty());
}

TEST(YDrawerToYBitmapTest, FilledCirclesAntiAliasTheirRim)
{
    auto disc = [](int radius, YRectT<int> clip = {0, 0, 999, 999})
    {
        return Coverage(
            21, 21,
            [&](YBitmap& b) {
                YDrawerToYBitmap::FillCircleOp<YColorOp::Copy>(b, {10, 10}, radius, kCoverageInk);
            },
            10, 10, clip);
    };
    // The disc's coverage is (radius + 1 - distance) * 255, cut to an integer and limited to 255.
    // At (1, 1) the distance is 1.414, which gives 149; the points on the axes lie at the radius
    // itself and are full.
    EXPECT_EQ(disc(1), Mirrored({{0, 0, 255}, {0, 1, 255}, {1, 0, 255}, {1, 1, 149}}));
    EXPECT_EQ(disc(2), Mirrored({{0, 0, 255},
                                 {1, 0, 255},
                                 {2, 0, 255},
                                 {0, 1, 255},
                                 {1, 1, 255},
                                 {2, 1, 194},
                                 {0, 2, 255},
                                 {1, 2, 194}}));
    // (2, 2) is 2.83 from the centre, inside the radius, and full; (3, 2) is 3.61 away and gets
    // 0.394 * 255 = 100.
    EXPECT_EQ(disc(3), Mirrored({{0, 0, 255},
                                 {1, 0, 255},
                                 {2, 0, 255},
                                 {3, 0, 255},
                                 {0, 1, 255},
                                 {1, 1, 255},
                                 {2, 1, 255},
                                 {3, 1, 213},
                                 {0, 2, 255},
                                 {1, 2, 255},
                                 {2, 2, 255},
                                 {3, 2, 100},
                                 {0, 3, 255},
                                 {1, 3, 213},
                                 {2, 3, 100}}));
    // The first visible row is an edge row only above the centre; the last one always is.
    const YCoverageMap fromBelow = disc(8, {0, 17, 20, 20});
    // The clip starts 7 rows below the centre. (5, 7) is the rim pixel with (9 - 8.602) * 255 =
    // 101, while (4, 7) counts as inner and is filled solid.
    EXPECT_EQ(fromBelow.at({5, 7}), 101);
    EXPECT_EQ(fromBelow.at({4, 7}), 255);
    EXPECT_EQ(fromBelow.at({0, 7}), 255);
    const YCoverageMap fromAbove = disc(8, {0, 0, 20, 3});
    EXPECT_EQ(fromAbove.at({5, -7}), 101);
    // The same offset above the centre lies in an edge row and gets its own coverage: (9 - 8.062)
    // * 255 = 239.
    EXPECT_EQ(fromAbove.at({4, -7}), 239);
    // A filled circle needs a positive radius; CircleOp, in contrast, still draws with 0 and with
    // negative ones.
    EXPECT_TRUE(disc(0).empty());
    EXPECT_TRUE(disc(-3).empty());
}

TEST(YDrawerToYBitmapTest, FilledCirclesVisitEachPixelOnce)
{
    const YCoverageMap nine =
        Visits(9, 9,
               [](YBitmap& b) {
                   YDrawerToYBitmap::FillCircleOp<YColorOp::AddAndOverflow>(b, {4, 4}, 1, kCountInk);
               });
    // Radius 1 covers a 3 x 3 block. Its corners are visited once like the rest, whatever their
    // coverage.
    EXPECT_EQ(nine, Block(3, 5, 3, 5, 1));
    const YCoverageMap big =
        Visits(40, 40,
               [](YBitmap& b) {
                   YDrawerToYBitmap::FillCircleOp<YColorOp::AddAndOverflow>(b, {19, 20}, 15, kCountInk);
               });
    // The middle rows and the two edge parts of the disc must not share a pixel, or an adding
    // operation would show a seam.
    EXPECT_EQ(YCountWhere(big, 1), int(big.size()));
}

TEST(YDrawerToYBitmapTest, HugeShapesWriteOnlyInsideTheClip)
{
    for (int value = 1; value <= 16; ++value)
        YWithColorOpInstance(
            YColorOp(value),
            [&](auto o)
            {
                // The lambda's argument carries the operation in its type, so it can be used as a
                // template argument even though the loop runs over plain ints.
                constexpr YColorOp::Value Op = decltype(o)::value;
                YBitmap canvas = YFilledBitmap(40, 30, YColor(50, 60, 70, 80));
                canvas.SetClipRect({10, 5, 29, 24});
                const YColor ink(200, 100, 30, 170);
                // The clip lies inside this outline, far from its sides and arcs. The outline of
                // 100000 further down is the same case with a larger radius.
                YDrawerToYBitmap::RoundRectangleOp<Op>(canvas, {-1000, -1000}, {1000, 1000}, 900, ink);
                // The width, 2^32 - 1, does not fit an int, and the requested radius has to be
                // limited by the height.
                YDrawerToYBitmap::FillRoundRectangleOp<Op>(canvas, {-2147483647 - 1, -5},
                                                           {2147483647, 2147483647}, 2147483647, ink);
                YDrawerToYBitmap::RoundRectangleOp<Op>(canvas, {-100000, -100000}, {100000, 100000}, 60000,
                                                       ink);
                // The top of the ring is at 60000 - 59990 = 10, so a very flat piece of a large
                // circle crosses the clip.
                YDrawerToYBitmap::CircleOp<Op>(canvas, {20, 60000}, 59990, ink);
                // The bottom of the disc is at row 10, inside the clip. The radius squared is
                // about 4e18, which needs 64-bit arithmetic.
                YDrawerToYBitmap::FillCircleOp<Op>(canvas, {20, -2000000000}, 2000000010, ink);
                // Of the four edges just the top one, at row 7, meets the clip.
                YDrawerToYBitmap::RectangleOp<Op>(canvas, -2147483647 - 1, 7, 2147483647, 2147483647, ink);
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x)
                        ASSERT_TRUE((x >= 10 && x <= 29 && y >= 5 && y <= 24) ||
                                    YPixelAt(canvas, x, y) == YColor(50, 60, 70, 80))
                            << value << " at " << x << ", " << y;
            });
}
