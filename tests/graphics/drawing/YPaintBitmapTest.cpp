// Tests of YPaintBitmapFill and YPaintBitmapBorder: the slots they call, in order, and the pixels they
// paint through the bitmap drawer.
#include "graphics/drawing/YPaintBitmap.h"

#include "../YRasterTestSupport.h"
#include "YRecordingDrawer.h"
#include "core/YException.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;

// A source whose every pixel tells its position.
YBitmap Positions(int width, int height)
{
    // For 10 by 8 pixels the largest values are 180 and 140, so each position has its own colour.
    // From x = 13 on, x * 20 no longer fits in a uint8_t and wraps; the 30 by 20 sources below are
    // only recorded, so their colours do not matter.
    YBitmap bitmap(YVector2DT<int>{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            YPixelAt(bitmap, x, y) = YColor(uint8_t(x * 20), uint8_t(y * 20), 77, 255);
    return bitmap;
}
} // namespace

TEST(YPaintBitmapTest, EachFillModeTakesItsSlotAndDisabledModesPaintNothing)
{
    const YBitmap bitmap = Positions(10, 8);
    // The index is the fill mode: 0 stretches both ways, 1 and 2 take the V and H slots, and 3
    // tiles.
    const char* expected[] = {"StretchBlt", "StretchBltV", "StretchBltH", "PatBlt"};
    for (uint8_t fill = 0; fill < 4; ++fill)
    {
        YRecordingDrawer drawer;
        YPaintBitmapFill(drawer, {1, 2, 30, 40}, bitmap, {0, 1, 5, 6}, fill, 99, YColorOp::Add);
        EXPECT_EQ(drawer.calls,
                  Calls{std::string(expected[fill]) + " (1, 2, 30, 40) image 10x8 (0, 1, 5, 6) 99 op 7"});
    }
    YRecordingDrawer drawer;
    // These modes all have the bit of value 4 set and paint nothing. Mode 8 lacks that bit and
    // throws, as the last check shows.
    for (const uint8_t fill : {4, 5, 7, 12})
        YPaintBitmapFill(drawer, {1, 2, 30, 40}, bitmap, {0, 1, 5, 6}, fill, 99, YColorOp::Add);
    // An empty bitmap paints nothing either, even with the valid mode 0.
    YPaintBitmapFill(drawer, {1, 2, 30, 40}, YBitmap(), {0, 1, 5, 6}, 0, 99, YColorOp::Add);
    EXPECT_TRUE(drawer.calls.empty());
    EXPECT_THROW(YPaintBitmapFill(drawer, {1, 2, 30, 40}, bitmap, {0, 1, 5, 6}, 8, 99, YColorOp::Add),
                 YException);
}

TEST(YPaintBitmapTest, ABorderPaintsEdgesCornersAndCentreInOrder)
{
    const YBitmap bitmap = Positions(10, 8);
    YRecordingDrawer drawer;
    // The modes after the corner size are the centre (0), the top and bottom edges (1) and the
    // left and right edges (2).
    YPaintBitmapBorder(drawer, {0, 0, 49, 19}, bitmap, {0, 0, 9, 7}, {3, 2}, 0, 1, 2, 200,
                       YColorOp::Alphablend);
    // A corner of 3 by 2 splits the source columns into 0 to 2, 3 to 6 and 7 to 9, and its rows
    // into 0 to 1, 2 to 5 and 6 to 7. Corners keep their size and are plain blits, while edges and
    // centre are fitted to the larger target.
    const Calls expected = {
        "StretchBltV (3, 0, 46, 1) image 10x8 (3, 0, 6, 1) 200 op 1",
        "StretchBltV (3, 18, 46, 19) image 10x8 (3, 6, 6, 7) 200 op 1",
        "BitBlt (0, 0, 2, 1) image 10x8 (0, 0) 200 op 1",
        "BitBlt (0, 18, 2, 19) image 10x8 (0, 6) 200 op 1",
        "BitBlt (47, 0, 49, 1) image 10x8 (7, 0) 200 op 1",
        "BitBlt (47, 18, 49, 19) image 10x8 (7, 6) 200 op 1",
        "StretchBltH (0, 2, 2, 17) image 10x8 (0, 2, 2, 5) 200 op 1",
        "StretchBltH (47, 2, 49, 17) image 10x8 (7, 2, 9, 5) 200 op 1",
        "StretchBlt (3, 2, 46, 17) image 10x8 (3, 2, 6, 5) 200 op 1",
    };
    EXPECT_EQ(drawer.calls, expected);
}

TEST(YPaintBitmapTest, ABorderOfTheSourcesSizeIsOneBlitAndAZeroCornerLeavesOutItsEdges)
{
    const YBitmap bitmap = Positions(30, 20);
    YRecordingDrawer same;
    // The target 5 to 34 by 5 to 24 is 30 by 20 like the source, so nothing needs fitting and the
    // three tiling modes are not used.
    YPaintBitmapBorder(same, {5, 5, 34, 24}, bitmap, {0, 0, 29, 19}, {4, 4}, 3, 3, 3, 255, YColorOp::Copy);
    EXPECT_EQ(same.calls, Calls{"BitBlt (5, 5, 34, 24) image 30x20 (0, 0) 255 op 3"});

    YRecordingDrawer centre;
    // With no corner size the edges have no area, and the centre covers the whole target.
    YPaintBitmapBorder(centre, {0, 0, 99, 39}, bitmap, {0, 0, 29, 19}, {0, 0}, 3, 0, 0, 255, YColorOp::Copy);
    EXPECT_EQ(centre.calls, Calls{"PatBlt (0, 0, 99, 39) image 30x20 (0, 0, 29, 19) 255 op 3"});

    YRecordingDrawer sides;
    // A corner of 4 by 0 gives the top and bottom edges no height, so the sides run the full
    // height. Mode 4 switches the centre off.
    YPaintBitmapBorder(sides, {0, 0, 99, 39}, bitmap, {0, 0, 29, 19}, {4, 0}, 4, 0, 0, 255, YColorOp::Copy);
    EXPECT_EQ(sides.calls, (Calls{"StretchBlt (0, 0, 3, 39) image 30x20 (0, 0, 3, 19) 255 op 3",
                                  "StretchBlt (96, 0, 99, 39) image 30x20 (26, 0, 29, 19) 255 op 3"}));
}

TEST(YPaintBitmapTest, ABorderCopiesTheCornersAndLeavesADisabledCentreUntouched)
{
    YBitmap source = Positions(10, 8);
    // Its blue and alpha differ from the 77 and 255 of every source pixel, so a stray copy into
    // the centre would be noticed.
    const YColor background(1, 2, 3, 4);
    YBitmap target = YFilledBitmap(50, 20, background);
    YDrawerToYBitmap drawer(&target);
    YPaintBitmapBorder(drawer, {0, 0, 49, 19}, source, {0, 0, 9, 7}, {3, 2}, 4, 3, 3, 255, YColorOp::Copy);
    EXPECT_EQ(YPixelAt(target, 0, 0), YPixelAt(source, 0, 0));
    // The bottom corner rows 18 and 19 come from source rows 6 and 7, so the corner is aligned to
    // the source's end.
    EXPECT_EQ(YPixelAt(target, 2, 19), YPixelAt(source, 2, 7));
    EXPECT_EQ(YPixelAt(target, 49, 19), YPixelAt(source, 9, 7));
    EXPECT_EQ(YPixelAt(target, 47, 0), YPixelAt(source, 7, 0));
    // The edges tile the source's edge parts; the centre keeps the background.
    EXPECT_EQ(YPixelAt(target, 3, 0), YPixelAt(source, 3, 0));
    // The top edge starts at x = 3 and its source part, columns 3 to 6, is four wide, so x = 7
    // begins the second tile.
    EXPECT_EQ(YPixelAt(target, 7, 1), YPixelAt(source, 3, 1));
    EXPECT_EQ(YPixelAt(target, 0, 2), YPixelAt(source, 0, 2));
    // The side tiles are four rows high, source rows 2 to 5, so the second tile begins at y = 2 +
    // 4.
    EXPECT_EQ(YPixelAt(target, 0, 6), YPixelAt(source, 0, 2));
    for (int y = 2; y <= 17; ++y)
        for (int x = 3; x <= 46; ++x)
            ASSERT_EQ(YPixelAt(target, x, y), background) << x << ", " << y;
}
