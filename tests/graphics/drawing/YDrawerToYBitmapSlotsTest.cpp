// Tests of the bitmap drawer's slots: each equals the primitive instance of its operation pixel for pixel,
// the slots drawn here follow their rules, the path and the graphs keep their state, and a drawer
// without target draws nothing.
#include "../YRasterTestSupport.h"
#include "YRecordingDrawer.h"
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/YPixelOp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace
{
// The edges are inclusive and lie inside the 40 by 30 bitmaps of the slot test on four sides,
// leaving columns 0 to 1 and 37 to 39 and rows 0 to 2 and 28 to 29 that a slot must not touch.
constexpr YRectT<int> kClip{2, 3, 36, 27};
// The alpha is neither 0 nor 255, so an operation that weighs by alpha gives a different result
// from one that ignores it.
const YColor kInk(200, 90, 40, 170);

// A given seed and size give the same pixels again, because the standard fixes the sequence of
// mt19937. The slot test relies on this to restart from an identical canvas. The alpha bytes are
// random too.
YBitmap Noise(int width, int height, unsigned seed)
{
    YBitmap bitmap(YVector2DT<int>{width, height});
    std::mt19937 random(seed);
    for (int i = 0; i < width * height; ++i)
        bitmap.GetPixels()[i] = YColor::FromWord(uint32_t(random()));
    return bitmap;
}

// The index of the first pixel where the two bitmaps differ; -1 when none does.
int FirstDifference(const YBitmap& a, const YBitmap& b)
{
    // The size is read from a alone, so b must have at least as many pixels. An index turns back
    // into a position through the width: 245 in a bitmap 40 wide is column 5 of row 6.
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        if (!(a.GetPixels()[i] == b.GetPixels()[i]))
            return i;
    return -1;
}

// The fill of the rule: every pixel of the clipped rectangle through YPixelOp at the colour's alpha.
template <YColorOp::Value Op>
void ReferenceFill(YBitmap& bitmap, YRectT<int> rect, const YColor& colour)
{
    // rect is a by-value copy, so narrowing it to the clip leaves the caller's rectangle alone.
    // With kClip, {-5, 1, 20, 40} becomes {2, 3, 20, 27}. A true result means that nothing is left
    // to fill.
    if (YBaseBitmap::ClipRectangle(bitmap, rect))
        return;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            YPixelOp<Op>(YPixelAt(bitmap, x, y), colour, colour.alpha);
}

// Two ways to the same picture: viaDrawer passes the operation at run time, as a caller of the
// drawer does, and direct paints the expected result on a bare bitmap. The lambdas in cases refer
// to locals of the test, so a SlotCase must not outlive the test body.
struct SlotCase
{
    const char* slot;
    std::function<void(YDrawerToYBitmap&, YColorOp)> viaDrawer;
    // Call this only with a drawing operation, since Instance has no primitive to choose for
    // others.
    std::function<void(YBitmap&, YColorOp)> direct;
};

// Runs `draw` on the instance of `op` (1 to 16).
template <typename TDraw>
std::function<void(YBitmap&, YColorOp)> Instance(TDraw draw)
{
    // YWithColorOpInstance hands the inner lambda an object whose type carries the operation as a
    // constant. That turns the run-time op into the template argument the primitives need. The
    // template keyword is required because the type of draw depends on a template parameter.
    return [draw](YBitmap& bitmap, YColorOp op)
    { YWithColorOpInstance(op, [&](auto o) { draw.template operator()<decltype(o)::value>(bitmap); }); };
}

class YSubjectSources
{
public:
    YSubjectSources()
        : source(Noise(16, 12, 7))
        , pattern(Noise(5, 4, 8))
    {
        mask.SetSize(YVector2DT<int>{14, 10});
        // The mask holds 14 * 10 = 140 bytes. Since 14 is a multiple of 7, the zeros form columns
        // 0 and 7 of each row. Other bytes keep the low eight bits of i * 37: i = 8 gives 296,
        // stored as 40. So the mask mixes gaps with many different strengths.
        for (int i = 0; i < 140; ++i)
            mask.GetBytes()[i] = uint8_t(i % 7 == 0 ? 0 : i * 37);
        // The runs are built last, after the bytes are final; later writes to the bytes would call
        // for building them again.
        mask.BuildRuns();
    }
    YBitmap source;
    YBitmap pattern;
    YAlphaMask mask;
};
} // namespace

TEST(YDrawerToYBitmapSlotsTest, EachSlotEqualsTheInstanceOfItsOperationAndNoneDrawsNothing)
{
    YSubjectSources s;
    // The four points lie outside kClip, so the segments between them have to be cut, not just
    // drawn from end to end.
    const YList<YVector2DT<int>> points = ListOf<YVector2DT<int>>({{-3, 5}, {12, 30}, {25, 1}, {40, 20}});
    const YList<YVector2DT<double>> floats =
        ListOf<YVector2DT<double>>({{-2.5, 6.25}, {11.75, 28.5}, {24.25, 1.5}, {39.5, 21}});
    // Stored from right to left, which matters where the interval graph appends these points in
    // reverse.
    const YList<YVector2DT<double>> lower = ListOf<YVector2DT<double>>({{30.5, 25}, {20, 27.5}, {1.5, 24}});
    const YLineStyle style{kInk, YColorOp::None, 4};
    // Line slots take the operation inside the style and not as a separate argument, so a style is
    // made for each value under test.
    auto lineStyle = [&](YColorOp op) { return YLineStyle{kInk, op, 4}; };

    const SlotCase cases[] = {
        {"PatBlt",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.PatBlt({1, 2, 30, 25}, s.pattern, {1, 0, 4, 3}, 150, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The slot's alpha 150 reaches the primitive as the alpha of a white colour. The
                 // closing 1 and 2 equal the left and top of the rectangle before clipping,
                 // although the clip starts at 2, 3.
                 YDrawerToYBitmap::PatBltOp<Op>(b, {1, 2, 30, 25}, s.pattern, {1, 0, 4, 3},
                                                YColor(255, 255, 255, 150), 1, 2);
             })},
        {"BitBlt",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.BitBlt({-4, 5, 30, 25}, s.source, {1, 2}, 180, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // Copy is the exception among the operations: it is held to the plain copy, which
                 // takes no alpha, so the 180 given to the slot must have no effect. The other
                 // operations receive it through the white colour.
                 if constexpr (Op == YColorOp::Copy)
                     YBitmap::CopyPlain(b, {-4, 5, 30, 25}, s.source, {1, 2});
                 else
                     YDrawerToYBitmap::BitBltOp<Op>(b, {-4, 5, 30, 25}, s.source, {1, 2},
                                                    YColor(255, 255, 255, 180));
             })},
        {"AlphaMask",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             // The rectangle runs past the right and bottom of the bitmap and is larger than the
             // 14 by 10 mask.
             d.AlphaMask({30, 20, 50, 40}, s.mask, {0, 0}, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::AlphaMaskOp<Op>(b, {30, 20, 50, 40}, s.mask, {0, 0}, kInk);
             })},
        {"StretchBlt",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.StretchBlt({0, 0, 39, 29}, s.source, {2, 1, 9, 8}, 220, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 YDrawerToYBitmap::StretchBltOp<Op>(b, {0, 0, 39, 29}, s.source, YColor(255, 255, 255, 220),
                                                    {2, 1, 9, 8});
             })},
        {"StretchBltH",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.StretchBltH({0, 0, 39, 29}, s.source, {2, 1, 9, 4}, 220, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The source rectangle {2, 1, 9, 4} is split into pairs: top and bottom (1, 4)
                 // come before the colour, left and right (2, 9) after it.
                 YDrawerToYBitmap::StretchBltHOp<Op>(b, {0, 0, 39, 29}, s.source, 1, 4,
                                                     YColor(255, 255, 255, 220), 2, 9);
             })},
        {"StretchBltV",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.StretchBltV({0, 0, 39, 29}, s.source, {2, 1, 5, 9}, 220, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // Here the pairs swap places compared with StretchBltHOp: left and right (2, 5)
                 // come first, top and bottom (1, 9) last.
                 YDrawerToYBitmap::StretchBltVOp<Op>(b, {0, 0, 39, 29}, s.source, 2, 5,
                                                     YColor(255, 255, 255, 220), 1, 9);
             })},
        {"LineTo",
         [&](YDrawerToYBitmap& d, YColorOp op)
         {
             // The call without arguments puts the segment counter back to 0, for the integer path
             // as well. The next LineTo therefore only moves to {1, 28}, and the two after it
             // draw.
             d.LineToF();
             d.LineTo({1, 28}, lineStyle(op));
             d.LineTo({38, 4}, lineStyle(op));
             d.LineTo({20, 29}, lineStyle(op));
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The pen belongs to the bitmap, so setting it stands in for the opening move.
                 // The first primitive must leave the pen at {38, 4}, or the second segment would
                 // start in the wrong place.
                 b.penPosition = {1, 28};
                 YDrawerToYBitmap::LineToOp<Op>(b, {38, 4}, kInk);
                 YDrawerToYBitmap::LineToOp<Op>(b, {20, 29}, kInk);
             })},
        {"Line",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.Line({-5, 2}, {45, 27}, lineStyle(op));
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::LineOp<Op>(b, {-5, 2}, {45, 27}, kInk);
             })},
        {"LineToF (one point)",
         [&](YDrawerToYBitmap& d, YColorOp op)
         {
             d.LineToF();
             d.LineToF(YVector2DT<double>{1.5, 27.25}, lineStyle(op));
             d.LineToF(YVector2DT<double>{38.75, 4.5}, lineStyle(op));
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The float path has its own pen, separate from penPosition.
                 b.floatPenPosition = {1.5, 27.25};
                 YDrawerToYBitmap::LineToFOp<Op>(b, {38.75, 4.5}, kInk);
             })},
        {"LineToF (two points)",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.LineToF(YVector2DT<double>{0.5, 3.25}, YVector2DT<double>{37.5, 26.75}, lineStyle(op));
         },
         Instance([&]<YColorOp::Value Op>(YBitmap& b)
                  { YDrawerToYBitmap::LineFOp<Op>(b, kInk, 0.5, 3.25, 37.5, 26.75); })},
        {"Rectangle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             // The corners are given in reverse, right before left and bottom before top. The
             // primitive gets them in the same order, so the slot may not lose or alter such a
             // rectangle.
             d.Rectangle({30, 25, 5, 4}, kInk, op);
         },
         Instance([&]<YColorOp::Value Op>(YBitmap& b)
                  { YDrawerToYBitmap::RectangleOp<Op>(b, 30, 25, 5, 4, kInk); })},
        {"Rectangle (one row)",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.Rectangle({2, 5, 9, 5}, kInk, op);
         },
         Instance([&]<YColorOp::Value Op>(YBitmap& b)
                  { YDrawerToYBitmap::RectangleOp<Op>(b, 2, 5, 9, 5, kInk); })},
        {"FillRectangle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillRectangle({-5, 1, 20, 40}, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 // The expected picture comes from the plain pixel loop and not from a primitive
                 // of the drawer, so a fast path in the slot is measured against the rule itself.
                 ReferenceFill<Op>(b, {-5, 1, 20, 40}, kInk);
             })},
        {"FillRectangleGradient",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillRectangleGradient({-5, 1, 30, 20}, kInk, YColor(10, 250, 130, 60), 1, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The loop starts at the clip's left edge, 2, but the share below is still
                 // counted from the unclipped left, -5. Clipping must not shift the colours.
                 for (int x = 2; x <= 30; ++x)
                 {
                     // The divisor is 30 - (-5) = 35. Column 2 gets 7 * 255 / 35 = 51 and column
                     // 30 gets 255.
                     const int t = (x + 5) * 255 / 35;
                     // The weights add up to 255 but the shift divides by 256, so even the end
                     // colour comes out slightly lower. For red, column 2 gives (200 * 204 + 10 *
                     // 51) >> 8 = 161, and column 30 gives 2550 >> 8 = 9 instead of 10. The alpha
                     // is mixed in the same way.
                     auto mix = [t](int a, int c) { return uint8_t((a * (255 - t) + c * t) >> 8); };
                     ReferenceFill<Op>(b, {x, 1, x, 20},
                                       YColor(mix(200, 10), mix(90, 250), mix(40, 130), mix(170, 60)));
                 }
             })},
        {"FillRectangleGradient (down)",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillRectangleGradient({4, 0, 30, 40}, kInk, YColor(10, 250, 130, 60), 2, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // Direction 2 varies the colour by row. The rows run over the clip's 3 to 27,
                 // while the share is taken over the full height of 40: row 3 gets 19 and row 27
                 // gets 172.
                 for (int y = 3; y <= 27; ++y)
                 {
                     const int t = y * 255 / 40;
                     auto mix = [t](int a, int c) { return uint8_t((a * (255 - t) + c * t) >> 8); };
                     ReferenceFill<Op>(b, {4, y, 30, y},
                                       YColor(mix(200, 10), mix(90, 250), mix(40, 130), mix(170, 60)));
                 }
             })},
        {"RoundRectangle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.RoundRectangle({3, 4, 35, 26}, 7, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::RoundRectangleOp<Op>(b, {3, 4}, {35, 26}, 7, kInk);
             })},
        {"FillRoundRectangle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillRoundRectangle({0, 4, 35, 29}, 9, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::FillRoundRectangleOp<Op>(b, {0, 4}, {35, 29}, 9, kInk);
             })},
        {"Circle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             // The circle spans rows 2 to 28 and so passes the clip's 3 to 27 by one row at the
             // top and one at the bottom.
             d.Circle({20, 15}, 13, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::CircleOp<Op>(b, {20, 15}, 13, kInk);
             })},
        {"FillCircle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillCircle({30, 10}, 12, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::FillCircleOp<Op>(b, {30, 10}, 12, kInk);
             })},
        {"FillTriangle",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.FillTriangle({20, -4}, {44, 29}, {-1, 22}, kInk, op);
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 const YVector2DT<int> corners[3] = {{20, -4}, {44, 29}, {-1, 22}};
                 YDrawerToYBitmap::FillTriangleOp<Op>(b, corners, kInk);
             })},
        {"PolyLine",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.PolyLine(points, lineStyle(op), {1, -1});
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::PolyLineOp<Op>(b, points, {1, -1}, kInk);
             })},
        {"PolyLineF",
         [&](YDrawerToYBitmap& d, YColorOp op) {
             d.PolyLineF(floats, lineStyle(op), {1, -1});
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::PolyLineFOp<Op>(b, floats, {1, -1}, kInk);
             })},
        {"PaintHorizontalPolyLine",
         [&](YDrawerToYBitmap& d, YColorOp op) { d.PaintHorizontalPolyLine(floats, lineStyle(op), {0, 1}); },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 // The same primitive as for PolyLineF serves as the measure here; only the last
                 // slot argument, {0, 1}, differs.
                 YDrawerToYBitmap::PolyLineFOp<Op>(b, floats, {0, 1}, kInk);
             })},
        {"FillPolygon", [&](YDrawerToYBitmap& d, YColorOp op) { d.FillPolygon(points, kInk, op, {2, 0}); },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::FillPolygonOp<Op>(b, points, {2, 0}, kInk);
             })},
        {"FillPolygon (float points)",
         [&](YDrawerToYBitmap& d, YColorOp op) { d.FillPolygon(floats, kInk, op, {2, 0}); },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b) {
                 YDrawerToYBitmap::FillPolygonOp<Op>(b, floats, {2, 0}, kInk);
             })},
        {"PaintHorizontalGraph",
         [&](YDrawerToYBitmap& d, YColorOp op)
         {
             // The slot takes a list it may extend while it fills, so it gets a copy and floats
             // stays const.
             YList<YVector2DT<double>> curve = floats;
             d.PaintHorizontalGraph(curve, 26, kInk, op, {0, 1});
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 YList<YVector2DT<double>> closed = floats;
                 closed.Add({39.5, 26});
                 closed.Add({-2.5, 26});
                 YDrawerToYBitmap::FillPolygonOp<Op>(b, closed, {0, 1}, kInk);
             })},
        {"PaintHorizontalIntervalGraph",
         [&](YDrawerToYBitmap& d, YColorOp op)
         {
             YList<YVector2DT<double>> upper = floats;
             d.PaintHorizontalIntervalGraph(upper, lower, kInk, op, {0, 1});
         },
         Instance(
             [&]<YColorOp::Value Op>(YBitmap& b)
             {
                 // The outline follows the upper points forwards and then the lower ones from last
                 // to first, giving x = 1.5, 20 and 30.5 for the second part.
                 YList<YVector2DT<double>> band = floats;
                 band.Add(lower[2]);
                 band.Add(lower[1]);
                 band.Add(lower[0]);
                 YDrawerToYBitmap::FillPolygonOp<Op>(b, band, {0, 1}, kInk);
             })},
    };
    (void)style;

    for (const SlotCase& slot : cases)
    {
        // The range takes in one value on either side of the instances 1 to 16, so 0 and 17 also
        // show what a slot does with an operation that has no primitive.
        for (int32_t value = 0; value <= 17; ++value)
        {
            SCOPED_TRACE(testing::Message() << slot.slot << " with operation " << value);
            const YColorOp op(value);
            YBitmap drawn = Noise(40, 30, 11);
            drawn.SetClipRect(kClip);
            // The flag is cleared before drawing, so a set flag afterwards can only come from the
            // slot.
            drawn.SetChanged(false);
            // The copy is taken before the slot runs. Its clip is set again explicitly, so the
            // comparison doesn't depend on whether copying a bitmap carries the clip along.
            YBitmap expected = drawn;
            expected.SetClipRect(kClip);
            YDrawerToYBitmap drawer(&drawn);
            slot.viaDrawer(drawer, op);
            if (op.IsDrawing())
            {
                slot.direct(expected, op);
                EXPECT_TRUE(drawn.IsChanged());
            }
            else
            {
                // A slot that draws nothing must not report a change either. In this branch
                // expected is still the untouched copy, so the comparison below demands identical
                // pixels.
                EXPECT_FALSE(drawn.IsChanged());
            }
            EXPECT_EQ(FirstDifference(drawn, expected), -1);
        }
    }
}

TEST(YDrawerToYBitmapSlotsTest, SizesAndTheClipAreTheTargets)
{
    YBitmap bitmap(YVector2DT<int>{64, 32});
    YDrawerToYBitmap drawer(&bitmap);
    EXPECT_EQ(drawer.GetWidth(), 64);
    EXPECT_EQ(drawer.GetHeight(), 32);
    // The rectangle is cut to the bitmap: top -3 becomes 0 and right 70 becomes 63, the last of 64
    // columns. Drawer and bitmap must then report the same clip, as it is kept with the target.
    drawer.SetClipRect({20, -3, 70, 10});
    EXPECT_EQ(drawer.GetClipRect(), (YRectT<int>{20, 0, 63, 10}));
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{20, 0, 63, 10}));

    // A second call may widen the clip again: it is cut against the size of the bitmap, not
    // against the previous clip.
    drawer.SetClipRect({-5, -5, 1000, 1000});
    EXPECT_EQ(drawer.GetClipRect(), (YRectT<int>{0, 0, 63, 31}));
    drawer.SetPixel({64, 0}, YColor(1, 2, 3, 4));
    // {63, 31} is the last pixel and counts as inside, because the clip's right and bottom edges
    // are inclusive.
    drawer.SetPixel({63, 31}, YColor(1, 2, 3, 4));
    EXPECT_EQ(YPixelAt(bitmap, 63, 31), YColor(1, 2, 3, 4));
}

TEST(YDrawerToYBitmapSlotsTest, FillsBlendAtTheColoursAlphaAndWriteOpaqueColoursExactly)
{
    struct FillCase
    {
        YColor colour;
        YColorOp op;
        YColor result;
    };
    // Over black only the colour's own share remains: 255 * 128 >> 8 = 127 and 255 * 254 >> 8 =
    // 253. At alpha 255 the same shift would give 254, so the expected 255 needs an exact write
    // for opaque colours. Copy stores the colour with its alpha of 40, and AddAndOverflow adds in
    // full even at alpha 0.
    const FillCase cases[] = {
        {YColor(255, 255, 255, 128), YColorOp::Alphablend, YColor(127, 127, 127, 255)},
        {YColor(255, 255, 255, 254), YColorOp::Alphablend, YColor(253, 253, 253, 255)},
        {YColor(255, 255, 255, 255), YColorOp::Alphablend, YColor(255, 255, 255, 255)},
        {YColor(10, 20, 30, 40), YColorOp::Copy, YColor(10, 20, 30, 40)},
        {YColor(250, 20, 30, 0), YColorOp::AddAndOverflow, YColor(250, 20, 30, 255)},
    };
    for (const FillCase& fill : cases)
    {
        YBitmap bitmap = YFilledBitmap(8, 8, YColor(0, 0, 0, 255));
        // The fill leaves a border one pixel wide, so {3, 3} shows the result and {0, 0} shows
        // that nothing spills over.
        YDrawerToYBitmap(&bitmap).FillRectangle({1, 1, 6, 6}, fill.colour, fill.op);
        EXPECT_EQ(YPixelAt(bitmap, 3, 3), fill.result);
        EXPECT_EQ(YPixelAt(bitmap, 0, 0), YColor(0, 0, 0, 255));
    }
}

TEST(YDrawerToYBitmapSlotsTest, GradientsBlendEachColumnByItsShareAndReachFarRectanglesExactly)
{
    YBitmap bitmap = YFilledBitmap(16, 4, YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&bitmap);
    drawer.FillRectangleGradient({0, 0, 10, 0}, YColor(0, 0, 0, 255), YColor(255, 255, 255, 255), 1,
                                 YColorOp::Alphablend);
    // The shift applies twice. Column 5 has t = 5 * 255 / 10 = 127, so white gives 255 * 127 >> 8
    // = 126 and the mixed alpha is 254. Blending over black then gives 126 * 254 >> 8 = 125.
    EXPECT_EQ(YPixelAt(bitmap, 5, 0), YColor(125, 125, 125, 255));
    EXPECT_EQ(YPixelAt(bitmap, 0, 0), YColor(0, 0, 0, 255));
    // Column 10 gets t = 255: white comes out 254 and is drawn at alpha 254.
    EXPECT_EQ(YPixelAt(bitmap, 10, 0), YColor(252, 252, 252, 255));
    EXPECT_EQ(YPixelAt(bitmap, 11, 0), YColor(0, 0, 0, 255));

    // A rectangle over the whole 32-bit range: t of column x is (x - left) * 255 / n in 64 bits.
    const int32_t left = std::numeric_limits<int32_t>::min();
    const int32_t right = std::numeric_limits<int32_t>::max();
    drawer.FillRectangleGradient({left, 2, right, 2}, YColor(0, 0, 0, 255), YColor(255, 255, 255, 255), 1,
                                 YColorOp::Copy);
    // The width, 2^32 - 1, doesn't fit in 32 bits, so both differences are widened before
    // subtracting. Column 3 lies just past the middle: t is 127 and grey is 126.
    const int64_t t = (int64_t(3) - left) * 255 / (int64_t(right) - left);
    const uint8_t grey = uint8_t((255 * t) >> 8);
    // Copy stores the mixed alpha as it is: two opaque ends give 255 * 255 >> 8 = 254.
    EXPECT_EQ(YPixelAt(bitmap, 3, 2), YColor(grey, grey, grey, 254));
}

TEST(YDrawerToYBitmapSlotsTest, CopyOutlinesDrawOneRowForARectangleOfOneRow)
{
    YBitmap bitmap = YCountCanvas(8, 8);
    YDrawerToYBitmap drawer(&bitmap);
    drawer.Rectangle({2, 2, 5, 2}, YColor(1, 0, 0, 0), YColorOp::Copy);
    YCoverageMap row;
    for (int x = 2; x <= 5; ++x)
        row[{x, 2}] = 1;
    // The maps must match exactly, so a missing pixel fails the test just as an extra one does.
    EXPECT_EQ(YReadVisits(bitmap), row);

    YBitmap square = YCountCanvas(8, 8);
    YDrawerToYBitmap(&square).Rectangle({2, 2, 5, 5}, YColor(1, 0, 0, 0), YColorOp::Copy);
    // The outline of a 4 by 4 square has 16 - 4 = 12 pixels; a filled square would give 16.
    EXPECT_EQ(YReadVisits(square).size(), 12u);
}

TEST(YDrawerToYBitmapSlotsTest, APathStartsWithAMoveAndItsCounterStopsAtOne)
{
    YBitmap bitmap = YFilledBitmap(10, 10, YColor(0, 0, 0, 255));
    const YBitmap untouched = bitmap;
    YDrawerToYBitmap drawer(&bitmap);
    // The first call only moves, even with an operation that draws nothing; the second one draws.
    drawer.LineTo({1, 1}, YLineStyle{YColor(255, 0, 0, 255), YColorOp(int32_t(17)), 1});
    EXPECT_EQ(FirstDifference(bitmap, untouched), -1);
    // The move is stored in the bitmap, while the counter checked next belongs to the drawer.
    EXPECT_EQ(bitmap.penPosition, (YVector2DT<int>{1, 1}));
    EXPECT_EQ(drawer.GetSegmentCounter(), 1);
    // The counter tells whether a path has begun, not how many segments it has. The first pass
    // draws row 1 from column 1 to 8; the later ones end where they start.
    for (int i = 0; i < 5; ++i)
        drawer.LineTo({8, 1}, YLineStyle{YColor(255, 0, 0, 255), YColorOp::Copy, 1});
    EXPECT_EQ(drawer.GetSegmentCounter(), 1);
    EXPECT_EQ(YPixelAt(bitmap, 5, 1).red, 255);
    drawer.LineToF();
    EXPECT_EQ(drawer.GetSegmentCounter(), 0);
    drawer.LineToF(YVector2DT<double>{2.5, 7}, YLineStyle{YColor(0, 255, 0, 255), YColorOp::Copy, 1});
    EXPECT_EQ(bitmap.floatPenPosition, (YVector2DT<double>{2.5, 7}));
    // After the reset a single float point is again just a move, so the pen changes and the pixel
    // below it stays black.
    EXPECT_EQ(YPixelAt(bitmap, 2, 7), YColor(0, 0, 0, 255));
}

namespace
{
// A bitmap drawer whose float polygon fill fails, recording how many points it was given.
class YFailingFillDrawer : public YDrawerToYBitmap
{
public:
    using YDrawerToYBitmap::FillPolygon;
    using YDrawerToYBitmap::YDrawerToYBitmap;
    // Stands in for the real fill without calling it, so no pixels are drawn. The count is stored
    // before the throw, so failing calls are recorded as well.
    void FillPolygon(const YList<YVector2DT<double>>& points, YColor, YColorOp,
                     const YVector2DT<int>&) override
    {
        counts.push_back(points.GetCount());
        if (fail)
            YThrowUntranslated("fill failed");
    }
    // One entry per fill, in call order.
    std::vector<int> counts;
    // Switched on midway through the test, so the same drawer shows both outcomes.
    bool fail = false;
};
} // namespace

TEST(YDrawerToYBitmapSlotsTest, GraphsExtendTheCallersListOnlyDuringTheFillAlsoWhenItFails)
{
    YBitmap bitmap(YVector2DT<int>{10, 10});
    YFailingFillDrawer drawer(&bitmap);
    YList<YVector2DT<double>> one = ListOf<YVector2DT<double>>({{1, 1}});
    drawer.PaintHorizontalGraph(one, 5, kInk, YColorOp::Alphablend, {0, 0});
    // A curve of one point encloses no area, so the fill isn't reached at all.
    EXPECT_TRUE(drawer.counts.empty());
    EXPECT_EQ(one.GetCount(), 1);

    YList<YVector2DT<double>> upper = ListOf<YVector2DT<double>>({{0, 1}, {1, 2}, {2, 1}, {3, 2}, {4, 1}});
    const YList<YVector2DT<double>> lower = ListOf<YVector2DT<double>>({{4, 8}, {2, 9}, {0, 8}});
    drawer.PaintHorizontalIntervalGraph(upper, lower, kInk, YColorOp::Alphablend, {0, 0});
    // From here on the fill throws. The graph calls must keep the exception to themselves, since
    // one that escaped would end the test as a failure.
    drawer.fail = true;
    drawer.PaintHorizontalGraph(upper, 9, kInk, YColorOp::Alphablend, {0, 0});
    drawer.PaintHorizontalIntervalGraph(upper, lower, kInk, YColorOp::Alphablend, {0, 0});
    // The interval graph passes 5 + 3 = 8 points and the plain graph 5 + 2 = 7, the two extra ones
    // closing it along the base line. The failing calls pass full lists too.
    EXPECT_EQ(drawer.counts, (std::vector<int>{8, 7, 8}));
    EXPECT_EQ(upper.GetCount(), 5);
    // The added points are gone, but the storage grown for eight stays with the list. Removing
    // them must not shrink it or disturb the caller's last point.
    EXPECT_EQ(upper.GetCapacity(), 8);
    EXPECT_EQ(upper[4], (YVector2DT<double>{4, 1}));
    EXPECT_EQ(lower.GetCount(), 3);
}

TEST(YDrawerToYBitmapSlotsTest, ADrawerWithoutTargetAnswersSizesZeroAndDrawsNothing)
{
    YDrawerToYBitmap drawer;
    EXPECT_EQ(drawer.GetWidth(), 0);
    EXPECT_EQ(drawer.GetHeight(), 0);
    EXPECT_TRUE(drawer.GetClipRect().IsEmpty());
    drawer.SetClipRect({0, 0, 5, 5});
    drawer.FillRectangle({0, 0, 5, 5}, kInk, YColorOp::Copy);
    drawer.FillRectangleGradient({0, 0, 5, 5}, kInk, kInk, 1, YColorOp::Alphablend);
    drawer.LineTo({1, 1}, YLineStyle{kInk, YColorOp::Copy, 1});
    // Without a target the first call could pass as a mere move, so a second one is needed to
    // reach the drawing step.
    drawer.LineTo({3, 1}, YLineStyle{kInk, YColorOp::Copy, 1});
    YList<YVector2DT<double>> curve = ListOf<YVector2DT<double>>({{0, 1}, {4, 2}});
    drawer.PaintHorizontalGraph(curve, 5, kInk, YColorOp::Alphablend, {0, 0});
    drawer.SetPixel({1, 1}, kInk);
    // The caller's list must come back with its own two points here as well.
    EXPECT_EQ(curve.GetCount(), 2);
}

TEST(YDrawerToYBitmapSlotsTest, CopyBlitsCopyTheSourceWhateverTheAlpha)
{
    const YBitmap source = Noise(4, 4, 3);
    YBitmap bitmap = YFilledBitmap(6, 6, YColor(0, 0, 0, 255));
    // An alpha of 0 would make a blended blit invisible, so a visible copy proves that it is
    // ignored.
    YDrawerToYBitmap(&bitmap).BitBlt({1, 1, 4, 4}, source, {0, 0}, 0, YColorOp::Copy);
    // Target {1, 1} takes source {0, 0}, so target {2, 3} takes source column 1 of row 2, at index
    // 2 * 4 + 1 = 9.
    EXPECT_EQ(YPixelAt(bitmap, 2, 3), source.GetPixels()[2 * 4 + 1]);
}
