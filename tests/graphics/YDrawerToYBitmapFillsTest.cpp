// Tests of the scan-line fill of YDrawerToYBitmap and the filled triangles and polygons built on it.
#include "YRasterTestSupport.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/YPolygonEdge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
YCoverageMap Polygon(const std::vector<YVector2DT<int>>& points, YVector2DT<int> offset = {0, 0},
                     YRectT<int> clip = {0, 0, 99, 99}, int width = 24, int height = 24)
{
    YList<YVector2DT<int>> list;
    for (const auto& p : points)
        list.Add(p);
    YBitmap canvas = YCountCanvas(width, height);
    canvas.SetClipRect(clip);
    YDrawerToYBitmap::FillPolygonOp<YColorOp::AddAndOverflow>(canvas, list, offset, kCountInk);
    return YReadVisits(canvas);
}

YCoverageMap Triangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c)
{
    const YVector2DT<int> corners[3] = {a, b, c};
    YBitmap canvas = YCountCanvas(24, 24);
    YDrawerToYBitmap::FillTriangleOp<YColorOp::AddAndOverflow>(canvas, corners, kCountInk);
    return YReadVisits(canvas);
}

YCoverageMap Rows(const std::vector<std::pair<int, int>>& spans, int firstRow)
{
    YCoverageMap map;
    for (size_t i = 0; i < spans.size(); ++i)
        for (int x = spans[i].first; x <= spans[i].second; ++x)
            map[{x, firstRow + int(i)}] = 1;
    return map;
}

YCoverageMap Box(int x1, int y1, int x2, int y2)
{
    return Rows(std::vector<std::pair<int, int>>(size_t(y2 - y1 + 1), {x1, x2}), y1);
}
} // namespace

TEST(YDrawerToYBitmapTest, PolygonsFillBoundaryRowsAndColumns)
{
    const std::vector<YVector2DT<int>> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(Polygon(square), Box(0, 0, 10, 10));
    EXPECT_EQ(Polygon(square, {0, 0}, {2, 3, 6, 8}), Box(2, 3, 6, 8));
    EXPECT_EQ(Polygon(square, {5, 7}), Box(5, 7, 15, 17));
    // Reversed order, and the square traced twice, paint the same pixels once.
    EXPECT_EQ(Polygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}), Box(0, 0, 10, 10));
    EXPECT_EQ(Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}),
              Box(0, 0, 10, 10));
}

TEST(YDrawerToYBitmapTest, VerticesCountByTheWindingOfTheirEdges)
{
    // The outline runs on through (2, 5): one crossing, so row 5 is filled from column 2.
    const YCoverageMap notch = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2, 5}});
    for (int x = 0; x <= 10; ++x)
        EXPECT_EQ(notch.count({x, 5}), x >= 2 ? 1u : 0u) << x;
    // A bow tie: column 5 is left out on rows 4 and 6, row 5 is painted whole.
    const YCoverageMap bow = Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_EQ(bow.count({5, 4}) + bow.count({5, 6}), 0u);
    EXPECT_EQ(Rows({{0, 10}}, 5),
              [&]
              {
                  YCoverageMap row;
                  for (const auto& [at, v] : bow)
                      if (at.second == 5)
                          row[at] = v;
                  return row;
              }());
    // A five-pointed star: its centre is wound twice and painted once.
    const YCoverageMap star = Polygon({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}});
    EXPECT_EQ(star.at({10, 10}), 1);
    EXPECT_EQ(YCountWhere(star, 1), int(star.size()));
}

TEST(YDrawerToYBitmapTest, DegenerateOutlinesPaintOnePixelPerRowOrNothing)
{
    EXPECT_TRUE(Polygon({}).empty());
    EXPECT_TRUE(Polygon({{3, 3}}).empty());
    EXPECT_TRUE(Polygon({{0, 4}, {9, 4}, {5, 4}}).empty());
    const YCoverageMap two = Polygon({{0, 0}, {5, 10}});
    EXPECT_EQ(two.size(), 11u);
    EXPECT_EQ(two.count({0, 0}) + two.count({5, 10}), 2u);
    EXPECT_EQ(
        Triangle({0, 0}, {5, 5}, {10, 10}),
        Rows({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}, 0));
}

TEST(YDrawerToYBitmapTest, TrianglesPaintTheirApexAloneOnItsRow)
{
    const YCoverageMap triangle = Triangle({2, 0}, {8, 6}, {0, 6});
    EXPECT_EQ(triangle, Triangle({0, 6}, {8, 6}, {2, 0}));
    for (int x = 0; x <= 8; ++x)
    {
        EXPECT_EQ(triangle.count({x, 0}), x == 2 ? 1u : 0u);
        EXPECT_EQ(triangle.count({x, 6}), 1u);
    }
}

TEST(YDrawerToYBitmapTest, ASpanBetweenTwoPixelsPaintsTheOneAtItsStart)
{
    // On row 1 the edges lie at 3.2 and 3.8.
    YList<YPolygonEdge> edges;
    YAddPolygonEdge(edges, 3, 0, 4, 5);
    YAddPolygonEdge(edges, 3, 5, 4, 0);
    YBitmap canvas = YCountCanvas(8, 8);
    YDrawerToYBitmap::FillScanLinesOp<YColorOp::AddAndOverflow>(canvas, edges, kCountInk);
    const YCoverageMap visits = YReadVisits(canvas);
    EXPECT_EQ(visits.count({4, 1}), 1u);
    EXPECT_EQ(visits.count({3, 1}), 0u);
}

TEST(YDrawerToYBitmapTest, FloatPolygonsTruncateTowardZero)
{
    auto fill = [](std::vector<YVector2DT<double>> points)
    {
        YList<YVector2DT<double>> list;
        for (const auto& p : points)
            list.Add(p);
        YBitmap canvas = YCountCanvas(24, 24);
        YDrawerToYBitmap::FillPolygonOp<YColorOp::AddAndOverflow>(canvas, list, {0, 0}, kCountInk);
        return YReadVisits(canvas);
    };
    EXPECT_EQ(fill({{0.9, 0.9}, {10.9, 0.9}, {10.9, 10.9}, {0.9, 10.9}}), Box(0, 0, 10, 10));
    EXPECT_EQ(fill({{-0.5, -0.5}, {10.9, -0.5}, {10.9, 10.9}, {-0.5, 10.9}}), Box(0, 0, 10, 10));
    EXPECT_EQ(fill({{0, 0}, {1e300, 0}, {1e300, 3}, {0, 3}}), Box(0, 0, 23, 3));
    EXPECT_TRUE(fill({{std::nan(""), 0}, {5, std::nan("")}, {5, 5}}).size() < 30u);
}

TEST(YDrawerToYBitmapTest, PolygonsTakeAnyCoordinatesAndOffsets)
{
    const int kMin = -2147483647 - 1, kMax = 2147483647;
    // Columns far beyond what 16.16 positions in 32 bits hold.
    EXPECT_EQ(Polygon({{kMin, 0}, {kMax, 0}, {kMax, 5}, {kMin, 5}}), Box(0, 0, 23, 5));
    // An offset that would wrap a 32-bit sum reaches far to the right instead.
    EXPECT_EQ(Polygon({{-10, 0}, {kMax, 0}, {kMax, 5}, {-10, 5}}, {10, 0}), Box(0, 0, 23, 5));
    EXPECT_EQ(Polygon({{kMax - 5, 0}, {kMax, 0}, {kMax, 5}}, {10, 0}).size(), 0u);
    // An outline starting two billion rows above the clip enters at its top row.
    EXPECT_EQ(Polygon({{0, kMin}, {5, kMin}, {5, 20}, {0, 20}}), Box(0, 0, 5, 20));
    EXPECT_EQ(Polygon({{3, kMin}, {kMax, kMax}, {kMin, kMax}}).size(), 24u * 24u);
}

TEST(YDrawerToYBitmapTest, EnteringAtTheClipTopPaintsWhatSteppingThereWould)
{
    // Random outlines, filled whole and with the clip's top moved down: the rows below the cut must be
    // the same, also where edges cross or meet exactly on the cut row.
    const unsigned seed = std::random_device()();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, 39);
    std::uniform_int_distribution<int> count(3, 12);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<YVector2DT<int>> points(size_t(count(random)));
        for (auto& p : points)
            p = {coordinate(random), coordinate(random)};
        const YCoverageMap whole = Polygon(points, {0, 0}, {0, 0, 39, 39}, 40, 40);
        for (const int top : {1, 7, 13, 20, 31})
        {
            YCoverageMap below;
            for (const auto& [at, v] : whole)
                if (at.second >= top)
                    below[at] = v;
            ASSERT_EQ(Polygon(points, {0, 0}, {0, top, 39, 39}, 40, 40), below)
                << "seed " << seed << " round " << round;
        }
    }
}
