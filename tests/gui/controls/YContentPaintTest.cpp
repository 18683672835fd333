// Tests of YAlignBox and of painting contents.
#include "gui/controls/YContentPaint.h"

#include "graphics/YBitmap.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YDrawerUsingStyle.h"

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

TEST(YContentPaintTest, AnImageLeftOfTheTextTakesTheFirstColumnsAndTheClipComesBack)
{
    // Glyphs of the test font are full boxes 6 wide and 9 high in the style's white; the image is red.
    YTestFont font;
    YTestStyle style;
    style.font = &font;
    style.contentMetrics[0] = 2;
    YBitmap image;
    image.SetSize({10, 6});
    image.Fill(YColor(255, 0, 0, 255));
    YBitmap target;
    target.SetSize({60, 20});
    target.Fill(YColor(0, 0, 0, 255));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(nullptr, &style);
    drawer.target = &target;
    const YRectT<int> clip = drawer.GetClipRect();

    YContent content(YString("ab"), 8);
    content.Edit().SetBitmap(&image);
    content.Edit().imageFlags = 1 | 8; // left, top
    YPaintContent(content, drawer, {0, 0, 59, 19});
    auto at = [&](int x, int y) { return target.GetPixels()[y * 60 + x]; };
    // Blending at full opacity may leave a pixel one step below 255.
    EXPECT_GE(at(0, 0).red, 254);
    EXPECT_EQ(at(9, 5).green, 0);
    EXPECT_GE(at(9, 5).red, 254);
    EXPECT_EQ(at(10, 10).red, 0); // the spacing stays empty
    EXPECT_GE(at(12, 10).green, 254);
    EXPECT_EQ(drawer.GetClipRect(), clip);
}
