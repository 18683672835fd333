// Tests of YAlignBox: a box placed inside a rectangle by the alignment flags.
#include "gui/controls/YContentPaint.h"

#include <gtest/gtest.h>

TEST(YContentPaintTest, AlignBoxPlacesTheBoxByItsFlags)
{
    struct Case
    {
        uint32_t flags;
        YRectT<int> rect;
        YVector2DT<int> size;
        YRectT<int> expected;
    };
    const Case cases[] = {
        {2 | 4, {10, 10, 109, 59}, {30, 20}, {80, 10, 109, 59}},
        {0, {0, 0, 99, 49}, {20, 10}, {40, 20, 59, 29}},
        {2 | 8, {0, 0, 99, 49}, {20, 10}, {80, 40, 99, 49}},
        {1 | 4, {0, 0, 99, 49}, {20, 10}, {0, 0, 99, 49}},
        {0, {0, 0, 10, 10}, {30, 30}, {-9, -9, 20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YAlignBox(c.flags, c.rect, c.size), c.expected) << c.flags;
}
