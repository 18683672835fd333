// Tests of YPaintFramedRectangle and its bars: the slots each corner type calls, in order, and the pixels
// of the shapes on a bitmap.
#include "graphics/drawing/YFramedRectangle.h"

#include "../YRasterTestSupport.h"
#include "YRecordingDrawer.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;

// These tests run a YFramedRectangle through YPaintFramedRectangle in two ways. Most go through
// the Paint helper, which gives the shape to a recording drawer and compares the returned lines of
// text with the expected slots, order and rectangles included. The others paint on a real bitmap,
// where clipping and blending show in single pixels. Shape supplies the common starting values,
// and a test then changes the fields it is about. Rectangles include their right and bottom edges,
// so the common shape is 40 pixels wide and 20 high.
const YColor kBorder(1, 2, 3, 255);
// The alpha of 200 differs from the border's 255, so a recorded line shows which colour was used
// and a blended pixel differs from a copied one.
const YColor kFill(9, 9, 9, 200);

// A shape over (10, 20, 49, 39) with an opaque border and a plain fill.
YFramedRectangle Shape(YCornerType corner, int32_t width, int32_t cornerSize)
{
    YFramedRectangle f;
    f.rect = {10, 20, 49, 39};
    f.borderOp = YColorOp::Copy;
    f.fillOp = YColorOp::Alphablend;
    f.borderColour = kBorder;
    f.lineWidth = width;
    f.cornerSize = cornerSize;
    f.fillColour = kFill;
    // Equal fill and gradient colours make the fill plain; a test that wants a gradient changes
    // one of them.
    f.gradientColour = kFill;
    f.cornerType = corner;
    return f;
}

Calls Paint(const YFramedRectangle& f)
{
    // Each call starts with a fresh drawer, so the returned list holds the slots of this one
    // shape.
    YRecordingDrawer drawer;
    // Clipped corners put this rectangle back when they are done, so it shows up in their expected
    // calls.
    drawer.clip = {0, 0, 99, 49};
    YPaintFramedRectangle(drawer, f);
    return drawer.calls;
}

// The endings of a border call and of a fill call: the colour, then the number of YColorOp::Copy
// (3) or YColorOp::Alphablend (1).
const std::string B = " (1, 2, 3, 255) op 3";
const std::string F = " (9, 9, 9, 200) op 1";
} // namespace

TEST(YFramedRectangleTest, InvisibleShapesAndUnknownCornersPaintNothing)
{
    YFramedRectangle f = Shape(YCornerType::Round, 2, 4);
    // Both alphas have to be 0 here, since a visible border or fill would be painted by itself.
    f.borderColour.alpha = 0;
    f.fillColour.alpha = 0;
    EXPECT_TRUE(Paint(f).empty());
    EXPECT_TRUE(Paint(Shape(YCornerType(7), 2, 4)).empty());
}

// The bars of a square border do not overlap: left and right take the full height, rows 20 to 39,
// and top and bottom take only the columns 12 to 47 between them. An operation that adds or blends
// therefore touches each border pixel once.
TEST(YFramedRectangleTest, SquareAndRoundShapesFillThenFrame)
{
    // Corner size 0: the square, the fill inside a two-pixel border of bars.
    EXPECT_EQ(Paint(Shape(YCornerType::Round, 2, 0)),
              (Calls{"FillRectangle (12, 22, 47, 37)" + F, "FillRectangle (10, 20, 11, 39)" + B,
                     "FillRectangle (48, 20, 49, 39)" + B, "FillRectangle (12, 20, 47, 21)" + B,
                     "FillRectangle (12, 38, 47, 39)" + B}));
    // Round exterior with a one-pixel line: k = 0, the square with a Rectangle.
    EXPECT_EQ(Paint(Shape(YCornerType::RoundExterior, 1, 6)),
              (Calls{"FillRectangle (11, 21, 48, 38)" + F, "Rectangle (10, 20, 49, 39)" + B}));
    // Round corners ignore the line width and do not shrink the fill.
    EXPECT_EQ(Paint(Shape(YCornerType::Round, 3, 5)),
              (Calls{"FillRoundRectangle (10, 20, 49, 39) 5" + F, "RoundRectangle (10, 20, 49, 39) 5" + B}));
    // A gradient colour that differs makes the fill a gradient of its type.
    YFramedRectangle gradient = Shape(YCornerType::Triangle, 1, 0);
    gradient.gradientColour = YColor(50, 60, 70, 80);
    // The inverted type puts the gradient colour before the fill colour in the call, and direction
    // 1 runs across the columns.
    gradient.gradientType = YGradientType::HorizontalInverted;
    EXPECT_EQ(Paint(gradient),
              (Calls{"FillRectangleGradient (11, 21, 48, 38) (50, 60, 70, 80) (9, 9, 9, 200) 1 op 1",
                     "Rectangle (10, 20, 49, 39)" + B}));
}

TEST(YFramedRectangleTest, ChamferedShapesDrawOctagonsOrQuadrilateralsAndBars)
{
    EXPECT_EQ(
        Paint(Shape(YCornerType::Triangle, 1, 3)),
        (Calls{"FillPolygon [(10, 23) (10, 36) (13, 39) (46, 39) (49, 36) (49, 23) (46, 20) (13, 20)]" + F +
                   " (0, 0)",
               "PolyLine [(10, 23) (10, 36) (13, 39) (46, 39) (49, 36) (49, 23) (46, 20) (13, 20) (10, 23)] "
               "style (1, 2, 3, 255) op 3 width 1 (0, 0)"}));
    EXPECT_EQ(Paint(Shape(YCornerType::Triangle, 2, 5)),
              (Calls{"FillPolygon [(12, 25) (12, 34) (15, 37) (44, 37) (47, 34) (47, 25) (44, 22) (15, 22)]" +
                         F + " (0, 0)",
                     "FillPolygon [(10, 25) (12, 25) (15, 22) (15, 20)]" + B + " (0, 0)",
                     "FillPolygon [(10, 34) (12, 34) (15, 37) (15, 39)]" + B + " (0, 0)",
                     "FillPolygon [(49, 34) (47, 34) (44, 37) (44, 39)]" + B + " (0, 0)",
                     "FillPolygon [(49, 25) (47, 25) (44, 22) (44, 20)]" + B + " (0, 0)",
                     "FillRectangle (10, 26, 11, 33)" + B, "FillRectangle (48, 26, 49, 33)" + B,
                     "FillRectangle (16, 20, 43, 21)" + B, "FillRectangle (16, 38, 43, 39)" + B}));
}

TEST(YFramedRectangleTest, ChamferedExteriorRowsRunFromTheDiagonal)
{
    // Triangle with a line as wide as the corner: the stepped rows of the exterior form.
    const Calls calls = Paint(Shape(YCornerType::Triangle, 4, 3));
    // After the fill the rows come in pairs, one from the top and its mirror from the bottom. Row
    // i below the top runs from 10 + 4 - 1 - i to 49 - 4 + i: 13 to 45 for i = 0 and 10 to 48 for
    // i = 3. The side bars then fill the rows 24 to 35 that are left.
    const Calls expected = {
        "FillRectangle (14, 24, 45, 35)" + F, "FillRectangle (13, 20, 45, 20)" + B,
        "FillRectangle (13, 39, 45, 39)" + B, "FillRectangle (12, 21, 46, 21)" + B,
        "FillRectangle (12, 38, 46, 38)" + B, "FillRectangle (11, 22, 47, 22)" + B,
        "FillRectangle (11, 37, 47, 37)" + B, "FillRectangle (10, 23, 48, 23)" + B,
        "FillRectangle (10, 36, 48, 36)" + B, "FillRectangle (10, 24, 13, 35)" + B,
        "FillRectangle (46, 24, 49, 35)" + B,
    };
    EXPECT_EQ(calls, expected);
}

TEST(YFramedRectangleTest, RoundExteriorCornersAreQuarterDiscsClippedToTheirSquares)
{
    // The corner size is 0, and the radius 3 equals the line width. Each circle is centred on a
    // corner of the fill, such as (13, 23), while the clip admits only the 3 by 3 square outside
    // it, so a quarter of the disc remains. The old clip must return before the bars, which lie
    // outside the last square.
    const Calls expected = {
        "FillRectangle (13, 23, 46, 36)" + F, "SetClipRect (10, 20, 12, 22)",
        "FillCircle (13, 23) 3" + B,          "SetClipRect (10, 37, 12, 39)",
        "FillCircle (13, 36) 3" + B,          "SetClipRect (47, 37, 49, 39)",
        "FillCircle (46, 36) 3" + B,          "SetClipRect (47, 20, 49, 22)",
        "FillCircle (46, 23) 3" + B,          "SetClipRect (0, 0, 99, 49)",
        "FillRectangle (10, 23, 12, 36)" + B, "FillRectangle (47, 23, 49, 36)" + B,
        "FillRectangle (13, 20, 46, 22)" + B, "FillRectangle (13, 37, 46, 39)" + B,
    };
    EXPECT_EQ(Paint(Shape(YCornerType::RoundExterior, 3, 0)), expected);

    YBitmap bitmap = YFilledBitmap(60, 50, YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&bitmap);
    YPaintFramedRectangle(drawer, Shape(YCornerType::RoundExterior, 3, 0));
    // The drawer's own clip covers the whole bitmap and has to be back after the four corners.
    EXPECT_EQ(drawer.GetClipRect(), (YRectT<int>{0, 0, 59, 49}));
    // Pixel (10, 20) is about 4.2 from the centre (13, 23), outside the radius of 3, so it stays
    // transparent. Pixel (12, 22) is about 1.4 away and takes the border colour.
    EXPECT_EQ(YPixelAt(bitmap, 10, 20).alpha, 0);
    EXPECT_EQ(YPixelAt(bitmap, 12, 22), kBorder);
    EXPECT_EQ(YPixelAt(bitmap, 10, 30), kBorder);
    // The canvas is black, so only the fill adds red: 9 * 200 = 1800, and 1800 >> 8 = 7.
    EXPECT_EQ(YPixelAt(bitmap, 30, 30).red, (9 * 200) >> 8);
}

TEST(YFramedRectangleTest, AnExteriorLineWiderThanHalfTheShapeStaysInsideIt)
{
    YFramedRectangle f = Shape(YCornerType::TriangleExterior, 8, 0);
    // The shape is six rows high and the line is 8 wide, so the top and bottom parts of the border
    // would run past each other if they were not limited.
    f.rect = {10, 20, 29, 25};
    YBitmap bitmap = YCountCanvas(40, 40);
    YDrawerToYBitmap drawer(&bitmap);
    // Adding a red of 1 makes the red channel count how often a pixel was painted.
    f.borderOp = YColorOp::AddAndOverflow;
    f.borderColour = YColor(1, 0, 0, 255);
    // Without a fill, the border alone leaves marks on the canvas.
    f.fillColour.alpha = 0;
    YPaintFramedRectangle(drawer, f);
    for (const auto& [at, visits] : YReadVisits(bitmap))
    {
        EXPECT_GE(at.first, 10);
        EXPECT_LE(at.first, 29);
        EXPECT_GE(at.second, 20);
        EXPECT_LE(at.second, 25);
    }
    // The pinned rows of a narrow line are unchanged: row T from L + w - 1 to Rt - w.
    YBitmap narrow = YCountCanvas(40, 40);
    YDrawerToYBitmap narrowDrawer(&narrow);
    f.lineWidth = 3;
    f.rect = {10, 20, 29, 35};
    YPaintFramedRectangle(narrowDrawer, f);
    // With L = 10, Rt = 29 and w = 3 the top row runs from 12 to 26. The pixels 11 and 27 on
    // either side must stay at 0, and a 1 at both ends shows a single visit.
    EXPECT_EQ(YPixelAt(narrow, 11, 20).red, 0);
    EXPECT_EQ(YPixelAt(narrow, 12, 20).red, 1);
    EXPECT_EQ(YPixelAt(narrow, 26, 20).red, 1);
    EXPECT_EQ(YPixelAt(narrow, 27, 20).red, 0);
}
