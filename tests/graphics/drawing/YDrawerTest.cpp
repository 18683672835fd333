// Tests of YDrawer as a sub-drawer: every slot reaches the parent moved by the offset, sizes and clip
// follow the parent, and a sub-drawer without a parent draws nothing.
#include "graphics/drawing/YDrawer.h"

#include "YRecordingDrawer.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// A recorder under two sub-drawers: the inner one at (3, 4), the outer one at (10, 20) in the inner.
struct YDrawerChain
{
    // The links are addresses of the chain's own members, so a copied chain would still point into
    // the one it was copied from. A point given to the outer drawer moves by (10, 20) and then by
    // (3, 4), in all by (13, 24).
    YDrawerChain()
    {
        inner.parent = &recorder;
        inner.offset = {3, 4};
        outer.parent = &inner;
        outer.offset = {10, 20};
    }
    // Declared first, so it is built before the two drawers that lead to it and destroyed after
    // them.
    YRecordingDrawer recorder;
    YDrawer inner;
    YDrawer outer;
};

// One call made on the outer drawer and the single line the recorder must hold afterwards; the
// slot text only names the case in a failure.
struct ForwardingCase
{
    const char* slot;
    std::function<void(YDrawer&)> call;
    std::string expected;
};
} // namespace

// Shapes and blit targets arrive moved by (13, 24), so {1, 2, 3, 4} becomes (14, 26, 16, 28),
// while positions inside a source image, radii, strengths, colours and operations arrive as given.
// A new slot needs its own case, as nothing here checks that the table is complete.
TEST(YDrawerTest, EverySlotReachesTheParentMovedByBothOffsets)
{
    // The recorded lines show an image by its size, so the bitmap (30x20) and the mask (8x6) need
    // different sizes to be told apart.
    YBitmap bitmap(YVector2DT<int>{30, 20});
    YAlphaMask mask;
    mask.SetSize(YVector2DT<int>{8, 6});
    alignas(16) static char fontStorage[64];
    YFont& font = *reinterpret_cast<YFont*>(fontStorage);
    // Eight different channel values across the two colours make a swapped channel or a swapped
    // colour show in the recorded line.
    const YColor c(1, 2, 3, 4);
    const YColor c2(5, 6, 7, 8);
    // The style carries its own operation and width, so the line cases take no separate operation
    // and are recorded with op 7 (Add) and width 3.
    const YLineStyle style{c, YColorOp::Add, 3};
    const YList<YVector2DT<int>> points = ListOf<YVector2DT<int>>({{1, 2}, {3, 4}});
    YList<YVector2DT<double>> floats = ListOf<YVector2DT<double>>({{1.5, 2}, {3, 4.25}});
    // One point against the two in the other list, so the interval graph's line shows if the lists
    // change places.
    const YList<YVector2DT<double>> lower = ListOf<YVector2DT<double>>({{0.5, 9}});

    const ForwardingCase cases[] = {
        {"SetClipRect",
         [&](YDrawer& d) {
             d.SetClipRect({1, 2, 3, 4});
         },
         "SetClipRect (14, 26, 16, 28)"},
        {"PatBlt",
         [&](YDrawer& d) {
             // Only the target moves; {0, 1, 5, 6} lies inside the image and arrives unchanged.
             d.PatBlt({1, 2, 3, 4}, bitmap, {0, 1, 5, 6}, 77, YColorOp::Copy);
         },
         "PatBlt (14, 26, 16, 28) image 30x20 (0, 1, 5, 6) 77 op 3"},
        {"BitBlt",
         [&](YDrawer& d) {
             d.BitBlt({1, 2, 3, 4}, bitmap, {5, 6}, 9, YColorOp::Modulate);
         },
         "BitBlt (14, 26, 16, 28) image 30x20 (5, 6) 9 op 2"},
        {"AlphaMask",
         [&](YDrawer& d) {
             d.AlphaMask({1, 2, 3, 4}, mask, {5, 6}, c, YColorOp::Overlay);
         },
         "AlphaMask (14, 26, 16, 28) image 8x6 (5, 6) (1, 2, 3, 4) op 4"},
        {"StretchBlt",
         [&](YDrawer& d) {
             d.StretchBlt({1, 2, 3, 4}, bitmap, {0, 0, 9, 9}, 200, YColorOp::Add);
         },
         "StretchBlt (14, 26, 16, 28) image 30x20 (0, 0, 9, 9) 200 op 7"},
        {"BitBlt (second form)",
         [&](YDrawer& d) {
             // The pointer form must leave the same single line as the reference form, with no
             // second line for the step between them.
             d.BitBlt({1, 2, 3, 4}, &bitmap, {5, 6}, 9, YColorOp::Copy);
         },
         "BitBlt (14, 26, 16, 28) image 30x20 (5, 6) 9 op 3"},
        {"AlphaMask (second form)",
         [&](YDrawer& d) {
             d.AlphaMask({1, 2, 3, 4}, &mask, {5, 6}, c, YColorOp::Copy);
         },
         "AlphaMask (14, 26, 16, 28) image 8x6 (5, 6) (1, 2, 3, 4) op 3"},
        {"StretchBltH",
         [&](YDrawer& d) {
             d.StretchBltH({1, 2, 3, 4}, bitmap, {0, 0, 9, 9}, 1, YColorOp::Color);
         },
         "StretchBltH (14, 26, 16, 28) image 30x20 (0, 0, 9, 9) 1 op 5"},
        {"StretchBltV",
         [&](YDrawer& d) {
             d.StretchBltV({1, 2, 3, 4}, bitmap, {0, 0, 9, 9}, 1, YColorOp::Invert);
         },
         "StretchBltV (14, 26, 16, 28) image 30x20 (0, 0, 9, 9) 1 op 6"},
        {"AlignedTextOut",
         [&](YDrawer& d) {
             // This rectangle is expected at the recorder just as given, (1, 2, 3, 4), unlike
             // those of the bitmap and shape cases, which arrive as (14, 26, 16, 28).
             d.AlignedTextOut(font, YRectT<int>{1, 2, 3, 4}, YString("Hi"), 5, c, YColorOp::Add);
         },
         "AlignedTextOut font (1, 2, 3, 4) \"Hi\" 5 (1, 2, 3, 4) op 7"},
        {"LineTo",
         [&](YDrawer& d) {
             d.LineTo({1, 2}, style);
         },
         "LineTo (14, 26) style (1, 2, 3, 4) op 7 width 3"},
        {"Line",
         [&](YDrawer& d) {
             // Negative coordinates move the same way: -3 + 13 and -4 + 24 give (10, 20).
             d.Line({1, 2}, {-3, -4}, style);
         },
         "Line (14, 26) (10, 20) style (1, 2, 3, 4) op 7 width 3"},
        {"LineToF (one point)",
         [&](YDrawer& d) {
             d.LineToF(YVector2DT<double>{1.5, 2.25}, style);
         },
         "LineToF (14.5, 26.25) style (1, 2, 3, 4) op 7 width 3"},
        {"LineToF (two points)",
         [&](YDrawer& d) {
             // Fractions survive the move: 0 + 13 and -0.5 + 24 give (13, 23.5).
             d.LineToF(YVector2DT<double>{1.5, 2}, YVector2DT<double>{0, -0.5}, style);
         },
         "LineToF (14.5, 26) (13, 23.5) style (1, 2, 3, 4) op 7 width 3"},
        {"LineToF (new path)", [&](YDrawer& d) { d.LineToF(); }, "LineToF"},
        {"Rectangle",
         [&](YDrawer& d) {
             d.Rectangle({1, 2, 3, 4}, c, YColorOp::Subtract);
         },
         "Rectangle (14, 26, 16, 28) (1, 2, 3, 4) op 8"},
        {"FillRectangle",
         [&](YDrawer& d) {
             d.FillRectangle({1, 2, 3, 4}, c, YColorOp::Lighten);
         },
         "FillRectangle (14, 26, 16, 28) (1, 2, 3, 4) op 9"},
        {"FillRectangleGradient",
         [&](YDrawer& d) {
             d.FillRectangleGradient({1, 2, 3, 4}, c, c2, 1, YColorOp::Darken);
         },
         "FillRectangleGradient (14, 26, 16, 28) (1, 2, 3, 4) (5, 6, 7, 8) 1 op 10"},
        {"RoundRectangle",
         [&](YDrawer& d) {
             d.RoundRectangle({1, 2, 3, 4}, 5, c, YColorOp::Difference);
         },
         "RoundRectangle (14, 26, 16, 28) 5 (1, 2, 3, 4) op 11"},
        {"FillRoundRectangle",
         [&](YDrawer& d) {
             d.FillRoundRectangle({1, 2, 3, 4}, 5, c, YColorOp::IncContrast);
         },
         "FillRoundRectangle (14, 26, 16, 28) 5 (1, 2, 3, 4) op 12"},
        {"Circle",
         [&](YDrawer& d) {
             d.Circle({1, 2}, 7, c, YColorOp::DecContrast);
         },
         "Circle (14, 26) 7 (1, 2, 3, 4) op 13"},
        {"FillCircle",
         [&](YDrawer& d) {
             d.FillCircle({1, 2}, 7, c, YColorOp::LightenByContrast);
         },
         "FillCircle (14, 26) 7 (1, 2, 3, 4) op 14"},
        {"FillTriangle",
         [&](YDrawer& d) {
             d.FillTriangle({1, 2}, {3, 4}, {5, 6}, c, YColorOp::DarkenByContrast);
         },
         "FillTriangle (14, 26) (16, 28) (18, 30) (1, 2, 3, 4) op 15"},
        {"PolyLine",
         [&](YDrawer& d) {
             // The points arrive unmoved; the move goes into the last argument instead, {1, 1}
             // becoming (14, 25). The other list cases work the same way.
             d.PolyLine(points, style, {1, 1});
         },
         "PolyLine [(1, 2) (3, 4)] style (1, 2, 3, 4) op 7 width 3 (14, 25)"},
        {"PolyLineF",
         [&](YDrawer& d) {
             d.PolyLineF(floats, style, {1, 1});
         },
         "PolyLineF [(1.5, 2) (3, 4.25)] style (1, 2, 3, 4) op 7 width 3 (14, 25)"},
        {"FillPolygon",
         [&](YDrawer& d) {
             d.FillPolygon(points, c, YColorOp::AddAndOverflow, {1, 1});
         },
         "FillPolygon [(1, 2) (3, 4)] (1, 2, 3, 4) op 16 (14, 25)"},
        {"FillPolygon (float points)",
         [&](YDrawer& d) {
             // An operation built from the bare number 17, one above AddAndOverflow's 16, must
             // pass through unchanged, so a sub-drawer may not reject or remap a value on the way.
             d.FillPolygon(floats, c, YColorOp(int32_t(17)), {1, 1});
         },
         "FillPolygon [(1.5, 2) (3, 4.25)] (1, 2, 3, 4) op 17 (14, 25)"},
        {"PaintHorizontalPolyLine",
         [&](YDrawer& d) {
             // With a zero last argument the recorded point is the chain's whole offset, (13, 24).
             d.PaintHorizontalPolyLine(floats, style, {0, 0});
         },
         "PaintHorizontalPolyLine [(1.5, 2) (3, 4.25)] style (1, 2, 3, 4) op 7 width 3 (13, 24)"},
        {"PaintHorizontalGraph",
         [&](YDrawer& d) {
             d.PaintHorizontalGraph(floats, 40, c, YColorOp::Alphablend, {0, 0});
         },
         "PaintHorizontalGraph [(1.5, 2) (3, 4.25)] 40 (1, 2, 3, 4) op 1 (13, 24)"},
        {"PaintHorizontalIntervalGraph",
         [&](YDrawer& d) {
             d.PaintHorizontalIntervalGraph(floats, lower, c, YColorOp::None, {0, 0});
         },
         "PaintHorizontalIntervalGraph [(1.5, 2) (3, 4.25)] [(0.5, 9)] (1, 2, 3, 4) op 0 (13, 24)"},
        {"SetPixel",
         [&](YDrawer& d) {
             d.SetPixel({1, 2}, c);
         },
         "SetPixel (14, 26) (1, 2, 3, 4)"},
        {"GetIcon",
         [&](YDrawer& d)
         { EXPECT_EQ(d.GetIcon(36), &static_cast<YRecordingDrawer*>(d.parent->parent)->icon); },
         "GetIcon 36"},
        {"GetBitmap",
         [&](YDrawer& d)
         { EXPECT_EQ(d.GetBitmap(2), &static_cast<YRecordingDrawer*>(d.parent->parent)->bitmap); },
         "GetBitmap 2"},
        {"GetFont", [&](YDrawer& d) { EXPECT_EQ(d.GetFont(-1), nullptr); }, "GetFont -1"},
        {"GetColor", [&](YDrawer& d) { EXPECT_EQ(d.GetColor(1), YColor(9, 8, 7, 6)); }, "GetColor 1"},
        {"AdaptColor", [&](YDrawer& d) { EXPECT_EQ(d.AdaptColor(c), YColor(6, 7, 8, 9)); },
         "AdaptColor (1, 2, 3, 4)"},
        {"GetMetric", [&](YDrawer& d) { EXPECT_EQ(d.GetMetric(7), 42); }, "GetMetric 7"},
        {"ScaleX", [&](YDrawer& d) { EXPECT_EQ(d.ScaleX(5), 10); }, "ScaleX 5"},
        {"ScaleY", [&](YDrawer& d) { EXPECT_EQ(d.ScaleY(5), 15); }, "ScaleY 5"},
        {"SetPaintState",
         [&](YDrawer& d)
         {
             // Reading the state back must add no line to the record, since the loop below accepts
             // exactly one call for each case.
             d.SetPaintState(6);
             EXPECT_EQ(d.GetPaintState(), 6);
         },
         "SetPaintState 6"},
    };
    for (const ForwardingCase& forwarding : cases)
    {
        SCOPED_TRACE(forwarding.slot);
        // A fresh chain for each case, so that the record holds this case's call alone and no clip
        // or paint state carries over.
        YDrawerChain chain;
        chain.recorder.knownFont = &font;
        forwarding.call(chain.outer);
        // An assertion rather than an expectation, because the next line reads the first element.
        // A failure here leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(chain.recorder.calls.size(), 1u);
        EXPECT_EQ(chain.recorder.calls[0], forwarding.expected);
    }
    // The lists are the caller's, unchanged.
    EXPECT_EQ(floats.GetCount(), 2);
}

TEST(YDrawerTest, SizesAndClipFollowTheParentLessTheOffset)
{
    YDrawerChain chain;
    // The recorder measures 100 by 50: 100 - 3 is 97 here, and the outer height takes off both
    // vertical offsets.
    EXPECT_EQ(chain.inner.GetWidth(), 97);
    EXPECT_EQ(chain.outer.GetHeight(), 50 - 4 - 20);
    // A zero in the size means that this dimension follows the parent, so the width is fixed at 40
    // while the height stays at 26.
    chain.outer.size = {40, 0};
    EXPECT_EQ(chain.outer.GetWidth(), 40);
    EXPECT_EQ(chain.outer.GetHeight(), 26);
    chain.recorder.clip = {0, 0, 99, 49};
    // The parent's clip is moved back by (13, 24) and not cut to the sub-drawer's own size: its
    // right edge is 99 - 13 = 86, although the width is 40.
    EXPECT_EQ(chain.outer.GetClipRect(), (YRectT<int>{-13, -24, 86, 25}));
}

TEST(YDrawerTest, ASubDrawerOverABitmapDrawerMeasuresAndDrawsInTheBitmap)
{
    YBitmap bitmap(YVector2DT<int>{64, 32});
    YDrawerToYBitmap drawer(&bitmap);
    YDrawer sub;
    sub.parent = &drawer;
    sub.offset = {7, 3};
    sub.size = {0, 12};
    // The width follows the bitmap, 64 - 7 = 57, while the height is the fixed 12.
    EXPECT_EQ(sub.GetWidth(), 57);
    EXPECT_EQ(sub.GetHeight(), 12);

    sub.SetClipRect({0, 0, 9, 9});
    // The clip is held by the bitmap in its own coordinates. The sub-drawer moves it by (7, 3)
    // when setting it and back again when reading it.
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{7, 3, 16, 12}));
    EXPECT_EQ(sub.GetClipRect(), (YRectT<int>{0, 0, 9, 9}));
    sub.SetPixel({0, 0}, YColor(1, 2, 3, 4));
    // Lands at x = 17 in the bitmap, one past the clip's inclusive right edge of 16, so this pixel
    // must keep the white of a new bitmap.
    sub.SetPixel({10, 0}, YColor(1, 2, 3, 4));
    // Pixels lie row by row, 64 to a row, so this is row 3, column 7: the sub-drawer's own (0, 0).
    EXPECT_EQ(bitmap.GetPixels()[3 * 64 + 7], YColor(1, 2, 3, 4));
    EXPECT_EQ(bitmap.GetPixels()[3 * 64 + 17], YColor(255, 255, 255, 255));
}

TEST(YDrawerTest, ACircleThroughASubDrawerReachesTheParentAtTheOffset)
{
    YRecordingDrawer recorder;
    YDrawer sub;
    sub.parent = &recorder;
    sub.offset = {4, 6};
    // The centre moves to (14, 16); the radius is a length and stays 5.
    sub.Circle({10, 10}, 5, YColor(10, 20, 30, 40), YColorOp::Alphablend);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], "Circle (14, 16) 5 (10, 20, 30, 40) op 1");
}

TEST(YDrawerTest, TheSecondFormsCallTheFirstThroughTheVirtualTable)
{
    YRecordingDrawer recorder;
    YBitmap bitmap(YVector2DT<int>{2, 3});
    YAlphaMask mask;
    // Called on the recorder itself, with no sub-drawer between, so the line appears only if the
    // pointer form goes on to the overridden reference form.
    recorder.BitBlt(YRectT<int>{1, 2, 3, 4}, &bitmap, YVector2DT<int>{0, 1}, 5, YColorOp::Copy);
    recorder.AlphaMask(YRectT<int>{1, 2, 3, 4}, &mask, YVector2DT<int>{0, 1}, YColor(), YColorOp::Copy);
    // A null bitmap must end in the pointer form: three calls are made, but only two lines are
    // expected.
    recorder.BitBlt(YRectT<int>{1, 2, 3, 4}, static_cast<const YBitmap*>(nullptr), YVector2DT<int>{0, 1}, 5,
                    YColorOp::Copy);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0], "BitBlt (1, 2, 3, 4) image 2x3 (0, 1) 5 op 3");
    EXPECT_EQ(recorder.calls[1], "AlphaMask (1, 2, 3, 4) image 0x0 (0, 1) (0, 0, 0, 0) op 3");
}

TEST(YDrawerTest, ASubDrawerWithoutParentAnswersNeutrallyAndDrawsNothing)
{
    YDrawer lone;
    // An offset without a parent must not count: the sizes below are 0 and not -5.
    lone.offset = {5, 5};
    EXPECT_EQ(lone.GetWidth(), 0);
    EXPECT_EQ(lone.GetHeight(), 0);
    EXPECT_TRUE(lone.GetClipRect().IsEmpty());
    EXPECT_EQ(lone.GetIcon(1), nullptr);
    EXPECT_EQ(lone.GetFont(-1), nullptr);
    EXPECT_EQ(lone.GetMetric(3), 0);
    // Without a parent there is no scale to ask for, so the value comes back as it is; AdaptColor
    // treats its colour likewise.
    EXPECT_EQ(lone.ScaleX(17), 17);
    EXPECT_EQ(lone.AdaptColor(YColor(1, 2, 3, 4)), YColor(1, 2, 3, 4));
    EXPECT_EQ(lone.GetPaintState(), 0);
    // Nothing is compared after these two calls; the check is that drawing without a parent
    // returns normally.
    lone.FillRectangle({0, 0, 9, 9}, YColor(1, 2, 3, 4), YColorOp::Copy);
    lone.LineToF();
    // A size that is not zero is answered without asking a parent, so it works for a lone drawer
    // too.
    lone.size = {30, 20};
    EXPECT_EQ(lone.GetWidth(), 30);
    EXPECT_EQ(lone.GetHeight(), 20);
}

TEST(YDrawerTest, AFittedMaskIsDrawnUnscaledWhenItFitsAndShrunkWithItsAspectOtherwise)
{
    struct FittedCase
    {
        YRectT<int> target;
        YRectT<int> source;
        // Zero shrinks with the aspect kept and centres the result. The other values, which can be
        // combined, move it to an edge or stretch one axis, as the expected rectangles show.
        uint32_t flags;
        std::string expected;
    };
    // In the first case a 20 x 10 source goes into 10 x 10 and becomes 10 x 5; of the five spare
    // rows three are above and two below, giving rows 3 to 7. Flags 8 give rows 0 to 4, 16 give
    // rows 5 to 9, and 32 fill all ten.
    const FittedCase cases[] = {
        {{0, 0, 9, 9}, {0, 0, 19, 9}, 0, "StretchBlt (0, 3, 9, 7) image 20x10 (0, 0, 19, 9) 255 op 1"},
        {{0, 0, 9, 9}, {0, 0, 19, 9}, 8, "StretchBlt (0, 0, 9, 4) image 20x10 (0, 0, 19, 9) 255 op 1"},
        {{0, 0, 9, 9}, {0, 0, 19, 9}, 16, "StretchBlt (0, 5, 9, 9) image 20x10 (0, 0, 19, 9) 255 op 1"},
        {{0, 0, 9, 9}, {0, 0, 19, 9}, 32, "StretchBlt (0, 0, 9, 9) image 20x10 (0, 0, 19, 9) 255 op 1"},
        {{0, 0, 9, 19}, {0, 0, 9, 19}, 0, "AlphaMask (0, 0, 9, 19) image 20x10 (0, 0) (10, 20, 30, 40) op 1"},
        {{10, 10, 39, 29},
         {2, 1, 7, 5},
         0,
         "AlphaMask (22, 18, 27, 22) image 20x10 (2, 1) (10, 20, 30, 40) op 1"},
        {{10, 10, 39, 29},
         {2, 1, 7, 5},
         1 | 16,
         "AlphaMask (10, 25, 15, 29) image 20x10 (2, 1) (10, 20, 30, 40) op 1"},
        {{10, 10, 39, 29},
         {2, 1, 7, 5},
         2 | 8,
         "AlphaMask (34, 10, 39, 14) image 20x10 (2, 1) (10, 20, 30, 40) op 1"},
        {{10, 10, 39, 29}, {2, 1, 7, 5}, 4, "StretchBlt (10, 18, 39, 22) image 20x10 (2, 1, 7, 5) 255 op 1"},
        {{0, 0, 9, 9}, {0, 0, 0, 9}, 0, ""},
        {{0, 0, 0, 9}, {0, 0, 9, 9}, 0, ""},
    };
    YAlphaMask mask;
    mask.SetSize(YVector2DT<int>{20, 10});
    for (const FittedCase& fitted : cases)
    {
        YRecordingDrawer recorder;
        // An unscaled mask reaches the recorder as AlphaMask with its colour. A scaled one arrives
        // as StretchBlt, which takes an image and a strength but no colour, so the colour has to
        // be in that image already.
        recorder.PaintAlphaMaskFitted(fitted.target, mask, fitted.source, fitted.flags,
                                      YColor(10, 20, 30, 40), YColorOp::Alphablend);
        // With nothing recorded an empty string is compared, so that the first element is not read
        // from an empty list.
        EXPECT_EQ(recorder.calls.empty() ? std::string() : recorder.calls[0], fitted.expected);
        // The comparison above looks at the first call only; this one catches a second.
        EXPECT_LE(recorder.calls.size(), 1u);
    }
}

TEST(YDrawerTest, AFittedBitmapIsShrunkWithItsAspectAndNeverEnlarged)
{
    // Rectangles by their corners: a 100 x 50 bitmap into 40 x 40 is 40 x 20, ten rows down; into 200 x 100
    // at the top-left corner it keeps its size.
    struct Case
    {
        YRectT<int> target;
        uint32_t flags;
        std::string expected;
    };
    // Centring uses the same corner distances: 100 x 50 in 200 x 100 leaves 100 columns and 50
    // rows, so the left edge is 5 + 50 = 55 and the top 7 + 25 = 32. Flags 4 and 32 together
    // stretch both axes and give up the aspect.
    const Case cases[] = {
        {{5, 7, 45, 47}, 0, "StretchBlt (5, 17, 45, 37) image 101x51 (0, 0, 100, 50) 200 op 3"},
        {{5, 7, 205, 107}, 1 | 8, "BitBlt (5, 7, 105, 57) image 101x51 (0, 0) 200 op 3"},
        {{5, 7, 205, 107}, 0, "BitBlt (55, 32, 155, 82) image 101x51 (0, 0) 200 op 3"},
        {{5, 7, 45, 47}, 4 | 32, "StretchBlt (5, 7, 45, 47) image 101x51 (0, 0, 100, 50) 200 op 3"},
        {{5, 7, 5, 47}, 0, ""},
    };
    const YBitmap bitmap(YVector2DT<int>{101, 51});
    for (const Case& c : cases)
    {
        YRecordingDrawer recorder;
        // The strength of 200 and the operation must arrive unchanged whether the bitmap is copied
        // or shrunk.
        recorder.PaintBitmapFitted(c.target, bitmap, {0, 0, 100, 50}, c.flags, 200, YColorOp::Copy);
        EXPECT_EQ(recorder.calls.empty() ? std::string() : recorder.calls[0], c.expected);
        EXPECT_LE(recorder.calls.size(), 1u);
    }
}

// Draws the first case of the fitted mask test into real pixels, so that the rectangle is checked
// together with the stretching and blending behind it.
TEST(YDrawerTest, AFittedMaskPaintsOnlyItsFittedRowsOfABitmap)
{
    YAlphaMask mask;
    mask.SetSize(YVector2DT<int>{20, 10});
    mask.Fill(255);
    YBitmap bitmap(YVector2DT<int>{10, 10});
    // The background has no red, so a red value above zero marks a painted row. The blend turns
    // white over black into 254 at most, which is why the check is not for 255.
    bitmap.Fill(YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&bitmap);
    drawer.PaintAlphaMaskFitted({0, 0, 9, 9}, mask, {0, 0, 19, 9}, 0, YColor(255, 255, 255, 255),
                                YColorOp::Alphablend);
    // One column is enough, as the fitted mask spans the full width; rows 0 to 2 and 8 to 9 must
    // stay black.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(bitmap.GetPixels()[y * 10 + 4].red != 0, y >= 3 && y <= 7) << "row " << y;
}
