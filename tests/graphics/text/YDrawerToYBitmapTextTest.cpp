// Tests of the glyph-run text output of the bitmap drawer: pen movement, justification, line ends and
// the sixteen operations.
#include "../YRasterTestSupport.h"
#include "../fonts/YTestFont.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/text/YTextLayout.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const YColor kGrey(100, 100, 100, 255);
const YColor kInk(200, 30, 60, 180);

// The left columns of the glyph boxes painted in row `row` (a box starts where a painted run starts).
std::vector<int> BoxStarts(YBitmap& bitmap, int row)
{
    std::vector<int> starts;
    bool inside = false;
    for (int x = 0; x < bitmap.GetWidth(); ++x)
    {
        const bool painted = !(YPixelAt(bitmap, x, row) == kGrey);
        if (painted && !inside)
            starts.push_back(x);
        inside = painted;
    }
    return starts;
}
} // namespace

TEST(YDrawerToYBitmapTextTest, AJustifiedLineGivesTheGapRemainderToTheBlanksInTurn)
{
    YTestFont font;
    YTextLayout layout;
    layout.source = YTextSource{"a b c d", &font, 0};
    layout.ascent = font.GetAscent();
    layout.drawCount = 7;
    layout.blanks = 3;
    layout.sparePixels = 7;
    layout.letterSpacing = 1;
    layout.lineCount = 1;
    layout.rect = YRectT<int>{0, 0, 99, 11};
    layout.nextLineTop = 12;
    YBitmap bitmap = YFilledBitmap(100, 12, kGrey);
    YDrawerToYBitmap::TextRunOp<YColorOp::Copy>(bitmap, kInk, layout);
    // Letters advance 7 + 1; the blanks 7 + 1 + 2, 7 + 1 + 2 and 7 + 1 + 3.
    EXPECT_EQ(BoxStarts(bitmap, 0), (std::vector<int>{0, 18, 36, 55}));
    // The painter worked on its own copy.
    EXPECT_EQ(layout.sparePixels, 7);
}

TEST(YDrawerToYBitmapTextTest, ControlCharactersNeitherPaintNorMoveThePenButATabIsAGlyph)
{
    YTestFont font;
    font.advances[9] = 20;
    YBitmap bitmap = YFilledBitmap(100, 12, kGrey);
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Copy>(bitmap, YRectT<int>{0, 0, 99, 11}, "a\rb\tc", font, 16,
                                                       kInk);
    EXPECT_EQ(BoxStarts(bitmap, 0), (std::vector<int>{0, 7, 34}));
    EXPECT_EQ(font.rendered, (std::vector<uint16_t>{'a', 'b', 9, 'c'}));
    // A byte above 127 of an 8-bit text asks for its code widened as a signed byte.
    font.rendered.clear();
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Copy>(bitmap, YRectT<int>{0, 0, 99, 11}, "\xE9", font, 0,
                                                       kInk);
    EXPECT_EQ(font.rendered, (std::vector<uint16_t>{0xFFE9}));
}

TEST(YDrawerToYBitmapTextTest, PaintsLinesWhileTheyStartAboveTheRectanglesBottom)
{
    YTestFont font;
    YBitmap bitmap = YFilledBitmap(20, 70, kGrey);
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Copy>(bitmap, YRectT<int>{0, 0, 19, 30}, "a\nb\nc\nd\ne",
                                                       font, 0, kInk);
    for (const int top : {0, 12, 24})
        EXPECT_EQ(YPixelAt(bitmap, 0, top), kInk) << top;
    // The line at 24 is painted whole, below the rectangle too; the line at 36 is not laid out.
    EXPECT_EQ(YPixelAt(bitmap, 0, 32), kInk);
    EXPECT_EQ(YPixelAt(bitmap, 0, 36), kGrey);
    // An empty text paints nothing.
    YBitmap untouched = YFilledBitmap(20, 20, kGrey);
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Copy>(untouched, YRectT<int>{0, 0, 19, 19}, "", font, 0,
                                                       kInk);
    EXPECT_EQ(BoxStarts(untouched, 0), std::vector<int>{});
}

TEST(YDrawerToYBitmapTextTest, EveryOperationPaintsTheGlyphMasksAtTheirPlaces)
{
    YTestFont font;
    YAlphaMask box;
    box.SetSize(YVector2DT<int>{6, 9});
    box.Fill(255);
    box.BuildRuns();
    for (int value = 1; value <= 16; ++value)
    {
        const YColorOp op{int32_t(value)};
        YBitmap text = YFilledBitmap(40, 40, YColor(90, 140, 200, 120));
        YBitmap expected = text;
        YWithColorOpInstance(
            op,
            [&](auto o)
            {
                constexpr YColorOp::Value kOp = decltype(o)::value;
                // Centred both ways in 30 x 30 at (5, 5): "ab" and "c" at y = 8 and 20.
                YDrawerToYBitmap::AlignedTextOutOp<kOp>(text, YRectT<int>{5, 5, 34, 34}, "ab\nc", font, 9,
                                                        kInk);
                for (const YVector2DT<int> at :
                     {YVector2DT<int>{13, 8}, YVector2DT<int>{20, 8}, YVector2DT<int>{17, 20}})
                    YDrawerToYBitmap::AlphaMaskOp<kOp>(expected, YRectT<int>{at.x, at.y, at.x + 5, at.y + 8},
                                                       box, YVector2DT<int>{0, 0}, kInk);
            });
        for (int i = 0; i < 40 * 40; ++i)
            ASSERT_EQ(text.GetPixels()[i], expected.GetPixels()[i])
                << "operation " << value << " pixel " << i;
    }
}

TEST(YDrawerToYBitmapTextTest, RepeatedOutputRendersNoGlyphAndAllocatesNothing)
{
    YTestFont font;
    YBitmap bitmap = YFilledBitmap(200, 40, kGrey);
    const YString text = YString::FromUTF8("shared text, then\nmore \xC3\xA9");
    const YRectT<int> rect{0, 0, 199, 39};
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Alphablend>(bitmap, rect, text, font, 3, kInk);
    const int renders = font.renders;
    Y_REQUIRE_ALLOCATION_COUNTER();
    YAllocationProbe probe;
    YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Alphablend>(bitmap, rect, text, font, 3, kInk);
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_EQ(font.renders, renders);
}
