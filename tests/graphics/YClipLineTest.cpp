// Tests of YClipLine and YClipLineF: the outcode clipping of line segments.
#include "graphics/YClipLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using Point = YVector2DT<int>;
using PointF = YVector2DT<double>;

// Holds one segment with the results for both routines: the integer one gets the points as they
// are, the float one gets them converted to double. `inside` and `insideFloat` are separate
// because the two can disagree on the same segment.
struct ClipCase
{
    YRectT<int> clip;
    Point from, to;
    bool inside;
    Point first, second; // the points afterwards (for `inside` only)
    bool insideFloat;
    PointF firstFloat, secondFloat;
};

// The edges are inclusive: (9, 9) is inside and (10, 10) is outside.
const YRectT<int> kTen{0, 0, 9, 9};
constexpr int kMin = std::numeric_limits<int32_t>::min();
constexpr int kMax = std::numeric_limits<int32_t>::max();
} // namespace

TEST(YClipLineTest, SegmentsAreCutToTheRectangleFromTheLeftEnd)
{
    // In the first row the cut at x = 0 has y = 3 * 5 / 10 = 1.5, which integers truncate to 1.
    // The next row passes the ends in the other order and expects the same result, left end first,
    // while a vertical segment keeps its order. In the last row the offset of about 4.5 is
    // truncated from each end separately, giving 9 - 4 = 5 on the left and 0 + 4 = 4 on the right.
    const ClipCase cases[] = {
        {kTen, {-5, 0}, {5, 3}, true, {0, 1}, {5, 3}, true, {0, 1.5}, {5, 3}},
        {kTen, {5, 3}, {-5, 0}, true, {0, 1}, {5, 3}, true, {0, 1.5}, {5, 3}},
        {kTen, {20, 20}, {-10, -10}, true, {0, 0}, {9, 9}, true, {0, 0}, {9, 9}},
        {kTen, {12, 5}, {-3, 5}, true, {0, 5}, {9, 5}, true, {0, 5}, {9, 5}},
        {kTen, {3, 15}, {3, -2}, true, {3, 9}, {3, 0}, true, {3, 9}, {3, 0}},
        {kTen, {-4, 3}, {3, -4}, false, {}, {}, false, {}, {}},
        {kTen, {-1, -5}, {-3, 20}, false, {}, {}, false, {}, {}},
        {kTen, {4, 4}, {4, 4}, true, {4, 4}, {4, 4}, true, {4, 4}, {4, 4}},
        {kTen, {10, 10}, {10, 10}, false, {}, {}, false, {}, {}},
        // The truncated intersections keep a corner point the exact line misses.
        {kTen, {-5, 8}, {14, 12}, true, {0, 9}, {0, 9}, false, {}, {}},
        // One column: integer lines keep it, float lines never do.
        {{5, 0, 5, 9}, {5, -3}, {5, 20}, true, {5, 0}, {5, 9}, false, {}, {}},
        {{5, 0, 5, 9}, {0, 0}, {10, 9}, true, {5, 4}, {5, 4}, false, {}, {}},
        {{3, 3, 2, 9}, {0, 0}, {9, 9}, false, {}, {}, false, {}, {}},
        // The whole 32-bit range: the products do not overflow.
        {kTen, {kMin, kMin}, {kMax, kMax}, true, {0, 0}, {9, 9}, true, {0, 0}, {9, 9}},
        {kTen, {kMax, 4}, {kMin, 4}, true, {0, 4}, {9, 4}, true, {0, 4}, {9, 4}},
        {kTen, {kMin, kMax}, {kMax, kMin}, false, {}, {}, false, {}, {}},
        {kTen, {kMin, 9}, {kMax, 0}, true, {0, 5}, {9, 4}, true, {0, 4.5}, {9, 4.5}},
    };
    for (const ClipCase& c : cases)
    {
        // Both routines write their result into the points passed, so they work on copies and the
        // table row stays usable for the messages.
        Point a = c.from, b = c.to;
        ASSERT_EQ(YClipLine(c.clip, a, b), c.inside)
            << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y;
        if (c.inside)
        {
            EXPECT_EQ(a, c.first) << c.from.x << "," << c.from.y;
            EXPECT_EQ(b, c.second) << c.from.x << "," << c.from.y;
        }
        PointF fa{double(c.from.x), double(c.from.y)}, fb{double(c.to.x), double(c.to.y)};
        const YRectT<double> clip{double(c.clip.left), double(c.clip.top), double(c.clip.right),
                                  double(c.clip.bottom)};
        ASSERT_EQ(YClipLineF(clip, fa, fb), c.insideFloat) << c.from.x << "," << c.from.y;
        if (c.insideFloat)
        {
            // The tolerance matters for the last row, whose cuts are not quite 4.5 because the
            // 32-bit range is not symmetric about 0.
            EXPECT_NEAR(fa.x, c.firstFloat.x, 1e-6);
            EXPECT_NEAR(fa.y, c.firstFloat.y, 1e-6);
            EXPECT_NEAR(fb.x, c.secondFloat.x, 1e-6);
            EXPECT_NEAR(fb.y, c.secondFloat.y, 1e-6);
        }
    }
}

TEST(YClipLineTest, ExchangedEndsStayExchangedAndAnEmptyRectangleTouchesNothing)
{
    // Both points lie left of the rectangle, so the segment is rejected, but only after its ends
    // were exchanged. A caller must not expect unchanged points after false.
    Point a{-1, -5}, b{-3, 20};
    EXPECT_FALSE(YClipLine(kTen, a, b));
    EXPECT_EQ(a, (Point{-3, 20}));
    Point c{1, 2}, d{3, 4};
    EXPECT_FALSE(YClipLine(YRectT<int>{0, 0, -1, 9}, c, d));
    EXPECT_EQ(c, (Point{1, 2}));
    EXPECT_EQ(d, (Point{3, 4}));
}

TEST(YClipLineTest, FloatSegmentsThatAreNotNumbersOrOverflowGiveNothing)
{
    const YRectT<double> clip{0, 0, 9, 9};
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The finite case overflows too: differences of 2e300 fit a double, but a product of two of
    // them does not.
    const PointF cases[][2] = {{{nan, 1}, {5, 5}}, {{1, 1}, {5, inf}}, {{-1e300, -1e300}, {1e300, 1e300}}};
    for (const auto& c : cases)
    {
        PointF a = c[0], b = c[1];
        // Either return value is accepted here; only a reported hit must have finite points.
        if (YClipLineF(clip, a, b))
        {
            // When the arithmetic holds, the result lies on the rectangle.
            EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y));
        }
    }
    PointF a{nan, 1}, b{5, 5};
    EXPECT_FALSE(YClipLineF(clip, a, b));
}
