// Tests of YPaintGradient and YPaintDoubleGradient: the gradient fills each type asks for, and the mirrored
// gradient on a bitmap.
#include "graphics/drawing/YPaintGradient.h"

#include "../YRasterTestSupport.h"
#include "YRecordingDrawer.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;
} // namespace

// A recording drawer shows which FillRectangleGradient calls each gradient type turns into, and a
// bitmap shows the painted result of a mirrored one. Plain types make one call over the whole
// rectangle, and inverted types swap the two colours. Double types make two calls over the halves,
// the second with its colours reversed so that both halves meet in the same colour.
TEST(YPaintGradientTest, EachTypeAsksForItsGradientFills)
{
    const YColor a(10, 20, 30, 255);
    const YColor b(200, 100, 0, 255);
    const std::string A = " (10, 20, 30, 255)";
    const std::string B = " (200, 100, 0, 255)";
    const std::string whole = "FillRectangleGradient (0, 0, 9, 9)";
    // The index is the number of the type. Rows 0 to 9 split at (0 + 9) / 2 = 4, so the first half
    // ends at 4 and the second starts at 5, with no shared or missing row. Direction 2 splits the
    // rows and direction 1 the columns.
    const Calls expected[] = {
        {whole + A + B + " 2 op 1"},
        {whole + B + A + " 2 op 1"},
        {"FillRectangleGradient (0, 0, 9, 4)" + A + B + " 2 op 1",
         "FillRectangleGradient (0, 5, 9, 9)" + B + A + " 2 op 1"},
        {"FillRectangleGradient (0, 0, 9, 4)" + B + A + " 2 op 1",
         "FillRectangleGradient (0, 5, 9, 9)" + A + B + " 2 op 1"},
        {whole + A + B + " 1 op 1"},
        {whole + B + A + " 1 op 1"},
        {"FillRectangleGradient (0, 0, 4, 9)" + A + B + " 1 op 1",
         "FillRectangleGradient (5, 0, 9, 9)" + B + A + " 1 op 1"},
        {"FillRectangleGradient (0, 0, 4, 9)" + B + A + " 1 op 1",
         "FillRectangleGradient (5, 0, 9, 9)" + A + B + " 1 op 1"},
        {},
        {},
    };
    for (int type = 0; type < 10; ++type)
    {
        YRecordingDrawer drawer;
        // The last two entries are numbers outside the types, 8 above them and -1 below, and both
        // must paint nothing.
        YPaintGradient(drawer, {0, 0, 9, 9}, a, b, YGradientType(type == 9 ? -1 : type),
                       YColorOp::Alphablend);
        EXPECT_EQ(drawer.calls, expected[type]) << "type " << type;
    }
}

TEST(YPaintGradientTest, AMirroredGradientSplitsAtTheMiddleTruncatedTowardZero)
{
    YRecordingDrawer drawer;
    // The columns split at (-9 + 2) / 2 = -7 / 2, which C++ truncates to -3; rounding down would
    // give -4. Direction 7 is handed on unchanged and splits the columns.
    YPaintDoubleGradient(drawer, {-9, -4, 2, 1}, YColor(), YColor(), 7, YColorOp::Copy);
    // Direction 2 splits the rows at (-4 + 1) / 2 = -1, so the second half starts at 0.
    YPaintDoubleGradient(drawer, {-9, -4, 2, 1}, YColor(), YColor(), 2, YColorOp::Copy);
    const Calls expected = {
        "FillRectangleGradient (-9, -4, -3, 1) (0, 0, 0, 0) (0, 0, 0, 0) 7 op 3",
        "FillRectangleGradient (-2, -4, 2, 1) (0, 0, 0, 0) (0, 0, 0, 0) 7 op 3",
        "FillRectangleGradient (-9, -4, 2, -1) (0, 0, 0, 0) (0, 0, 0, 0) 2 op 3",
        "FillRectangleGradient (-9, 0, 2, 1) (0, 0, 0, 0) (0, 0, 0, 0) 2 op 3",
    };
    EXPECT_EQ(drawer.calls, expected);
}

TEST(YPaintGradientTest, AVerticalDoubleGradientGoesThereAndBackOnABitmap)
{
    YBitmap bitmap = YFilledBitmap(4, 10, YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&bitmap);
    YPaintGradient(drawer, {0, 0, 3, 9}, YColor(0, 0, 0, 255), YColor(255, 255, 255, 255),
                   YGradientType::VerticalDouble, YColorOp::Copy);
    EXPECT_EQ(YPixelAt(bitmap, 1, 0), YPixelAt(bitmap, 1, 9));
    EXPECT_EQ(YPixelAt(bitmap, 1, 4), YPixelAt(bitmap, 1, 5));
    EXPECT_EQ(YPixelAt(bitmap, 1, 0).red, 0);
    // Row 4 is the last of the first half and stops one short of the end colour's 255. Row 5
    // repeats it as the second half begins.
    EXPECT_EQ(YPixelAt(bitmap, 1, 4).red, 254);
    for (int y = 1; y <= 4; ++y)
        EXPECT_GT(YPixelAt(bitmap, 2, y).red, YPixelAt(bitmap, 2, y - 1).red);
}
