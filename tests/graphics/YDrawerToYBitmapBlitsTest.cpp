// Tests of the pattern fill, blit, alpha-mask blit and stretch blit primitives of YDrawerToYBitmap.
#include "YRasterTestSupport.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Differs from the numbered source pixels in blue and alpha, so a drawn pixel cannot be mistaken
// for an untouched one.
const YColor kBackground(50, 60, 70, 80);
const YColor kOpaque(255, 255, 255, 255);

// A source whose pixel (x, y) is opaque with red = 10 * x + 1 and green = 10 * y + 1.
YBitmap NumberedBlitSource(int width, int height)
{
    // The numbers stay distinct up to 26 columns or rows; 10 * 26 + 1 = 261 would wrap in a byte.
    YBitmap source(YVector2DT<int>{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            YPixelAt(source, x, y) = YColor(uint8_t(10 * x + 1), uint8_t(10 * y + 1), 0, 255);
    return source;
}

// The red bytes of one target row, -1 where the pixel still has the background.
std::vector<int> RedRow(YBitmap& target, int y)
{
    // Compares the whole colour, so a drawn pixel whose red happens to be 50 still counts as
    // drawn.
    std::vector<int> reds;
    for (int x = 0; x < target.GetWidth(); ++x)
        reds.push_back(YPixelAt(target, x, y) == kBackground ? -1 : YPixelAt(target, x, y).red);
    return reds;
}
} // namespace

TEST(YDrawerToYBitmapTest, PatternFillsTileFromTheUnclippedOrigin)
{
    const YBitmap tile = NumberedBlitSource(4, 3);
    YBitmap target = YFilledBitmap(20, 6, kBackground);
    target.SetClipRect({12, 0, 19, 5});
    // The last two arguments are the point where tile pixel (0, 0) lands. Column 12 is the first
    // inside the clip and shows tile column (12 - 10) % 4 = 2, red 21. Starting the tile at the
    // clip edge instead would make the pattern shift whenever the clip changes.
    YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(target, {10, 0, 19, 5}, tile, {0, 0, 3, 2}, kOpaque, 10, 0);
    // The first visible column shows tile column 2; the column sequence restarts at that phase in every
    // row and the rows repeat after the tile's last.
    EXPECT_EQ(RedRow(target, 0), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, 21, 31, 1,  11, 21, 31, 1,  11}));
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(YPixelAt(target, 13, y).green, 10 * (y % 3) + 1) << y;

    // A 1 x 1 tile fills with one colour; one destination pixel touches exactly one pixel.
    YBitmap single = YFilledBitmap(8, 8, kBackground);
    // Rectangles include their right and bottom edges, so equal corners mean one pixel, here tile
    // pixel (1, 1).
    YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(single, {5, 5, 5, 5}, tile, {1, 1, 1, 1}, kOpaque, 5, 5);
    EXPECT_EQ(YPixelAt(single, 5, 5), YColor(11, 11, 0, 255));
    EXPECT_EQ(YPixelAt(single, 4, 5), kBackground);
}

TEST(YDrawerToYBitmapTest, PatternTilesAreCutToThePatternAndAnEmptyTileDrawsNothing)
{
    const YBitmap tile = NumberedBlitSource(4, 3);
    struct Case
    {
        YRectT<int> tileRect;
        bool draws;
    };
    // The first rectangle is empty in itself; the next two lie wholly right of and below the 4 x 3
    // pattern, so nothing is left after cutting. The fourth reaches past the pattern on all sides
    // and is cut to it.
    const Case cases[] = {
        {{0, 0, -1, 2}, false},   {{5, 0, 9, 2}, false}, {{0, 3, 3, 7}, false},
        {{-3, -3, 10, 10}, true}, {{2, 1, 2, 1}, true},
    };
    for (const Case& c : cases)
    {
        YBitmap target = YFilledBitmap(8, 8, kBackground);
        YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(target, {0, 0, 7, 7}, tile, c.tileRect, kOpaque, 0, 0);
        EXPECT_EQ(YPixelAt(target, 7, 7) != kBackground, c.draws) << c.tileRect.left << "," << c.tileRect.top;
    }
    // Cut to the pattern, the whole pattern is the tile.
    YBitmap target = YFilledBitmap(8, 3, kBackground);
    YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(target, {0, 0, 7, 2}, tile, {-3, -3, 10, 10}, kOpaque, 0, 0);
    EXPECT_EQ(RedRow(target, 0), (std::vector<int>{1, 11, 21, 31, 1, 11, 21, 31}));
    // A far-away origin keeps the phase.
    YBitmap far = YFilledBitmap(8, 1, kBackground);
    // Column 0 lies 2000000001 pixels left of the origin. That distance leaves 1 when divided by
    // 4, so the tile column is -1, which must wrap to 3 (red 31) rather than stay negative.
    YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(far, {0, 0, 7, 0}, tile, {0, 0, 3, 0}, kOpaque, 2000000001, 7);
    EXPECT_EQ(RedRow(far, 0), (std::vector<int>{31, 1, 11, 21, 31, 1, 11, 21}));
}

TEST(YDrawerToYBitmapTest, PatternFillsWeightTheTileByItsAlphaAndTheArgument)
{
    YBitmap tile(YVector2DT<int>{1, 1});
    YPixelAt(tile, 0, 0) = YColor(200, 100, 0, 255);
    YBitmap target = YFilledBitmap(2, 1, YColor(100, 0, 1, 9));
    // The argument's alpha of 0 brings the tile's weight to 0, yet the pixel is still rewritten:
    // (100 * 255) >> 8 = 99 and (1 * 255) >> 8 = 0. Blending with no weight is therefore not a
    // no-op. The target's alpha of 9 stays.
    YDrawerToYBitmap::PatBltOp<YColorOp::Alphablend>(target, {0, 0, 0, 0}, tile, {0, 0, 0, 0},
                                                     YColor(0, 0, 0, 0), 0, 0);
    EXPECT_EQ(YPixelAt(target, 0, 0), YColor(99, 0, 0, 9));
    // Copy leaves the colour bytes unweighted and stores the combined alpha: 255 scaled by 128
    // gives 128.
    YDrawerToYBitmap::PatBltOp<YColorOp::Copy>(target, {1, 0, 1, 0}, tile, {0, 0, 0, 0}, YColor(0, 0, 0, 128),
                                               0, 0);
    EXPECT_EQ(YPixelAt(target, 1, 0), YColor(200, 100, 0, 128));
}

TEST(YDrawerToYBitmapTest, BlitsAreClippedToTargetAndSource)
{
    const YBitmap source = NumberedBlitSource(5, 2);
    struct Case
    {
        YRectT<int> dest;
        YVector2DT<int> sourcePos;
        YRectT<int> clip;
        std::vector<int> row0;
    };
    // A target column x shows source column x - dest.left + sourcePos.x, and columns outside the
    // source stay untouched rather than being clamped or repeated. With a source position of -3
    // the first three columns are therefore skipped. In the fourth case the clip removes two
    // columns, and column 2 still shows source column 2 (red 21). The last two cases have widths
    // or offsets that do not fit in 32 bits, and no source pixel falls on the target.
    const Case cases[] = {
        {{0, 0, 9, 0}, {-3, 0}, {0, 0, 11, 1}, {-1, -1, -1, 1, 11, 21, 31, 41, -1, -1, -1, -1}},
        {{0, 0, 9, 0}, {3, 0}, {0, 0, 11, 1}, {31, 41, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 0, 9, 0}, {5, 0}, {0, 0, 11, 1}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 0, 9, 0}, {0, 0}, {2, 0, 11, 1}, {-1, -1, 21, 31, 41, -1, -1, -1, -1, -1, -1, -1}},
        {{9, 0, 20, 0}, {0, 0}, {0, 0, 11, 1}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 11, 21}},
        {{3, 0, 2, 0}, {0, 0}, {0, 0, 11, 1}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{-2147483647 - 1, 0, 2147483647, 1},
         {0, 0},
         {0, 0, 11, 1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{0, 0, 2147483647, 1},
         {-2147483647 - 1, 0},
         {0, 0, 11, 1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        YBitmap target = YFilledBitmap(12, 2, kBackground);
        target.SetClipRect(c.clip);
        YDrawerToYBitmap::BitBltOp<YColorOp::Alphablend>(target, c.dest, source, c.sourcePos, kOpaque);
        // The +1 below is exact because the source reds are at least 1: 31 becomes (31 * 255) >> 8
        // = 30, then 31 again. A red of 0 would stay 0 and be mapped wrongly.
        std::vector<int> row = RedRow(target, 0);
        // Alphablend of an opaque source at full opacity leaves (s * 255) >> 8: map back to the source red.
        for (int& red : row)
            if (red >= 0)
                red += 1;
        EXPECT_EQ(row, c.row0) << c.dest.left << " " << c.sourcePos.x;
    }
}

TEST(YDrawerToYBitmapTest, BlitCopyKeepsTheSourceAlphaWhereBlendingKeepsTheTargets)
{
    YBitmap source(YVector2DT<int>{1, 1});
    YPixelAt(source, 0, 0) = YColor(200, 100, 50, 128);
    YBitmap target = YFilledBitmap(3, 1, YColor(0, 0, 0, 255));
    // Cleared so that the next check sees only what the Alphablend blit does to the flag.
    target.SetChanged(false);
    YDrawerToYBitmap::BitBltOp<YColorOp::Alphablend>(target, {1, 0, 1, 0}, source, {0, 0}, kOpaque);
    EXPECT_FALSE(target.IsChanged());
    // Undoes the first blend, so that the second one starts from opaque black and its result can
    // be computed directly.
    YPixelAt(target, 1, 0) = YColor(0, 0, 0, 255);
    // The argument's alpha is 0 here, but Copy still takes over the source's 128.
    YDrawerToYBitmap::BitBltOp<YColorOp::Copy>(target, {0, 0, 0, 0}, source, {0, 0}, YColor(0, 0, 0, 0));
    YDrawerToYBitmap::BitBltOp<YColorOp::Alphablend>(target, {1, 0, 1, 0}, source, {0, 0}, kOpaque);
    YDrawerToYBitmap::BitBltOp<YColorOp::AddAndOverflow>(target, {2, 0, 2, 0}, source, {0, 0},
                                                         YColor(0, 0, 0, 0));
    EXPECT_EQ(YPixelAt(target, 0, 0), YColor(200, 100, 50, 128));
    // Half weight over black: (200 * 128) >> 8 = 100, and likewise 50 and 25; the target's alpha
    // of 255 is kept.
    EXPECT_EQ(YPixelAt(target, 1, 0), YColor(100, 50, 25, 255));
    // AddAndOverflow adds the full source colour although the argument's alpha is 0, and keeps the
    // target's alpha.
    EXPECT_EQ(YPixelAt(target, 2, 0), YColor(200, 100, 50, 255));
    EXPECT_TRUE(target.IsChanged());
}

TEST(YDrawerToYBitmapTest, PalettedBitmapsTakePartInNoPrimitive)
{
    YColor palette[256];
    YBitmap paletted;
    paletted.SetSizePaletted({4, 4}, palette);
    // All 16 indices get the same value, so any write with a different one shows up below.
    std::fill(paletted.GetIndices(), paletted.GetIndices() + 16, uint8_t(7));
    YBitmap plain = YFilledBitmap(4, 4, kBackground);
    for (int value = 1; value <= 16; ++value)
        YWithColorOpInstance(
            YColorOp(value),
            [&](auto o)
            {
                // The operation comes from the type of `o`, not from its value, which makes it a
                // constant that can serve as a template argument.
                constexpr YColorOp::Value Op = decltype(o)::value;
                // The paletted bitmap is used as source here and as target in the next call, since
                // each side has to be refused separately.
                YDrawerToYBitmap::BitBltOp<Op>(plain, {0, 0, 3, 3}, paletted, {0, 0}, kOpaque);
                YDrawerToYBitmap::BitBltOp<Op>(paletted, {0, 0, 3, 3}, plain, {0, 0}, kOpaque);
                YDrawerToYBitmap::PatBltOp<Op>(plain, {0, 0, 3, 3}, paletted, {0, 0, 1, 1}, kOpaque, 0, 0);
                YDrawerToYBitmap::StretchBltOp<Op>(plain, {0, 0, 3, 3}, paletted, kOpaque, {0, 0, 3, 3});
                YDrawerToYBitmap::FillCircleOp<Op>(paletted, {1, 1}, 2, kOpaque);
                YDrawerToYBitmap::LineOp<Op>(paletted, {0, 0}, {3, 3}, kOpaque);
            });
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(plain.GetPixels()[i], kBackground);
        EXPECT_EQ(paletted.GetIndices()[i], 7);
    }
}

TEST(YDrawerToYBitmapTest, MaskCoverageScalesWithTheColoursAlpha)
{
    YAlphaMask mask;
    mask.SetSize({4, 1});
    const uint8_t bytes[] = {255, 128, 0, 255};
    std::copy(bytes, bytes + 4, mask.GetBytes());
    YBitmap target = YCoverageCanvas(4, 2);
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Copy>(target, {0, 0, 3, 0}, mask, {0, 0}, kCoverageInk);
    // The same mask on the second row with an alpha of 0: all coverage drops to 0, including where
    // the mask is 255.
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Copy>(target, {0, 1, 3, 1}, mask, {0, 0}, YColor(10, 20, 30, 0));
    EXPECT_EQ(YReadCoverage(target), (YCoverageMap{{{0, 0}, 255},
                                                   {{1, 0}, 128},
                                                   {{2, 0}, 0},
                                                   {{3, 0}, 255},
                                                   {{0, 1}, 0},
                                                   {{1, 1}, 0},
                                                   {{2, 1}, 0},
                                                   {{3, 1}, 0}}));
    // With runs, zero bytes are not visited at all.
    mask.BuildRuns();
    YBitmap runs = YFilledBitmap(4, 1, YColor(100, 100, 100, 100));
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::AddAndOverflow>(runs, {0, 0, 3, 0}, mask, {0, 0},
                                                            YColor(1, 1, 1, 0));
    // The mask byte of 128 also adds a full 1: for this operation coverage decides only whether a
    // pixel is visited, not how much is added.
    EXPECT_EQ(RedRow(runs, 0), (std::vector<int>{101, 101, 100, 101}));
    mask.DropRuns();
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Alphablend>(runs, {0, 0, 3, 0}, mask, {0, 0},
                                                        YColor(0, 0, 0, 255));
    // Without runs the zero byte is visited again, and blending at weight 0 still takes one off:
    // (100 * 255) >> 8 = 99. Runs therefore change the result, not just the speed.
    EXPECT_EQ(YPixelAt(runs, 2, 0), YColor(99, 99, 99, 100));
}

TEST(YDrawerToYBitmapTest, MaskRunsAreCutToTheDrawnArea)
{
    YAlphaMask mask;
    mask.SetSize({12, 4});
    mask.Fill(0);
    // This run reaches past the drawn columns on both sides, so both of its ends have to be cut.
    for (int x = 2; x <= 9; ++x)
        mask.GetBytes()[1 * 12 + x] = 200;
    // Column 5 lies within the drawn columns, so this pixel and the one in row 3 would show up if
    // rows were not cut.
    mask.GetBytes()[0 * 12 + 5] = 255;
    mask.GetBytes()[3 * 12 + 5] = 255;
    mask.BuildRuns();
    YBitmap target = YCountCanvas(10, 10);
    // Mask columns 4 to 6 of row 1 only: row 0 lies above, row 3 below the drawn area.
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::AddAndOverflow>(target, {2, 5, 4, 6}, mask, {4, 1}, kCountInk);
    EXPECT_EQ(YReadVisits(target), (YCoverageMap{{{2, 5}, 1}, {{3, 5}, 1}, {{4, 5}, 1}}));
    // A negative mask position moves the drawing right, as for the blit: mask column 0 lands on column 2
    // (the run starts at mask column 2).
    YBitmap shifted = YCountCanvas(10, 10);
    // Mask column m lands on target column m + 2. The run from mask column 2 starts at 4, and the
    // drawn area ends at 5, so two pixels remain.
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::AddAndOverflow>(shifted, {0, 0, 5, 0}, mask, {-2, 1}, kCountInk);
    EXPECT_EQ(YReadVisits(shifted), (YCoverageMap{{{4, 0}, 1}, {{5, 0}, 1}}));
}

TEST(YDrawerToYBitmapTest, StretchingToTheSameSizeStillBlendsEachAxis)
{
    struct Case
    {
        int width, height;
        YColor pixel, expected;
    };
    // Each blending pass costs a nonzero byte one step, alpha included: 255 becomes 254 and then
    // 253. The expected value for a single pixel has lost only one step.
    const Case cases[] = {
        {2, 2, YColor(16, 32, 64, 128), YColor(14, 30, 62, 126)},
        {3, 2, YColor(255, 255, 255, 255), YColor(253, 253, 253, 253)},
        {1, 1, YColor(255, 255, 255, 255), YColor(254, 254, 254, 254)},
    };
    for (const Case& c : cases)
    {
        const YBitmap source = YFilledBitmap(c.width, c.height, c.pixel);
        YBitmap target = YFilledBitmap(c.width, c.height, kBackground);
        // The source rectangle's far edge is the index of the last pixel, not the size, so width -
        // 1 is what gives a scale of exactly 1.
        YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(target, {0, 0, c.width - 1, c.height - 1}, source,
                                                       kOpaque,
                                                       {0, 0, float(c.width - 1), float(c.height - 1)});
        for (int i = 0; i < c.width * c.height; ++i)
            EXPECT_EQ(target.GetPixels()[i], c.expected) << c.pixel;
    }
}

TEST(YDrawerToYBitmapTest, StretchingSamplesInclusiveEndsWithoutHalfPixelOffset)
{
    YBitmap source(YVector2DT<int>{2, 1});
    YPixelAt(source, 0, 0) = YColor(0, 0, 0, 255);
    YPixelAt(source, 1, 0) = YColor(255, 0, 0, 255);
    struct Case
    {
        YRectT<int> dest;
        YRectT<float> sourceRect;
        YRectT<int> clip;
        uint8_t alpha;
        std::vector<int> reds;
    };
    // The ends of both rectangles are matched, so the step is the source distance divided by the
    // destination width minus one. In the first case it is 1 / 3, and the exact reds 0, 85, 170
    // and 255 lose two each, except 0, which has nothing to lose. Clipping to columns 2 and 3
    // keeps their values, as positions count from the unclipped edge. A destination one pixel wide
    // has no step and shows the source's start.
    const Case cases[] = {
        {{0, 0, 3, 0}, {0, 0, 1, 0}, {0, 0, 3, 0}, 255, {0, 83, 168, 253}},
        {{0, 0, 3, 0}, {0, 0, 1, 0}, {2, 0, 3, 0}, 255, {-1, -1, 168, 253}},
        {{0, 0, 3, 0}, {-2, 0, 1, 0}, {0, 0, 3, 0}, 255, {-1, -1, 0, 253}},
        {{0, 0, 3, 0}, {0, 0, 3, 0}, {0, 0, 3, 0}, 255, {0, 253, -1, -1}},
        {{0, 0, 3, 0}, {1, 0, 1, 0}, {0, 0, 3, 0}, 255, {253, 253, 253, 253}},
        {{2, 0, 2, 0}, {0, 0, 1, 0}, {0, 0, 3, 0}, 255, {-1, -1, 0, -1}},
        {{3, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 3, 0}, 255, {-1, -1, -1, -1}},
        {{0, 0, 3, 0}, {1, 0, 0, 0}, {0, 0, 3, 0}, 255, {-1, -1, -1, -1}},
        // A destination left of the clip, reaching past the source's last column, draws nothing.
        {{-9, 0, -6, 0}, {0, 0, 3, 0}, {0, 0, 3, 0}, 255, {-1, -1, -1, -1}},
        // Huge source positions saturate instead of overflowing.
        {{0, 0, 3, 0}, {-3.0e9f, 0, 3.0e9f, 0}, {0, 0, 3, 0}, 255, {-1, 0, -1, -1}},
    };
    for (const Case& c : cases)
    {
        YBitmap target = YFilledBitmap(4, 1, kBackground);
        target.SetClipRect(c.clip);
        YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(target, c.dest, source, YColor(255, 255, 255, c.alpha),
                                                       c.sourceRect);
        EXPECT_EQ(RedRow(target, 0), c.reds) << c.dest.left << " " << c.sourceRect.left << " " << c.clip.left;
        // Drawn pixels carry alpha 253 because the sample's alpha goes through the same two passes
        // as its colour.
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(YPixelAt(target, x, 0) == kBackground || YPixelAt(target, x, 0).alpha == 253);
    }
    // A position past the last pixel (which the end test lets through) samples the nearest edge pixel.
    YBitmap beyond = YFilledBitmap(8, 1, kBackground);
    // The step is 1.75 / 7 = 0.25. Column 4 falls exactly on the last source pixel, and column 7
    // at 1.75 lies beyond it.
    YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(beyond, {0, 0, 7, 0}, source, kOpaque, {0, 0, 1.75f, 0});
    EXPECT_EQ(YPixelAt(beyond, 7, 0).red, 253);
    EXPECT_EQ(YPixelAt(beyond, 4, 0).red, 253);
    // Alpha 0: Copy still writes the sample's colour, with alpha 0.
    YBitmap target = YFilledBitmap(4, 1, kBackground);
    YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(target, {0, 0, 3, 0}, source, YColor(255, 255, 255, 0),
                                                   {0, 0, 1, 0});
    EXPECT_EQ(YPixelAt(target, 3, 0), YColor(253, 0, 0, 0));
}

TEST(YDrawerToYBitmapTest, StretchedPatternsRepeatFromTheUnclippedStart)
{
    YBitmap source(YVector2DT<int>{2, 3});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            YPixelAt(source, x, y) = YColor(0, uint8_t(100 * y), 0, 255);
    // Returns the source row seen on each target row, or -1 if nothing was drawn there.
    auto rowsShown = [&](int sourceTop, int sourceBottom)
    {
        YBitmap target = YFilledBitmap(2, 8, kBackground);
        target.SetClipRect({0, 0, 1, 5});
        // The destination starts at row -1, so target row 0 is already the second row of the
        // pattern and shows source row 1.
        YDrawerToYBitmap::StretchBltHOp<YColorOp::Copy>(target, {0, -1, 1, 6}, source, sourceTop,
                                                        sourceBottom, kOpaque, 0, 1);
        std::vector<int> rows;
        // Adding 2 makes up for the blending loss before dividing: a green of 200 arrives as 198,
        // and (198 + 2) / 100 = 2. For row 0 the 2 vanishes in the division.
        for (int y = 0; y < 8; ++y)
            rows.push_back(YPixelAt(target, 0, y) == kBackground ? -1
                                                                 : (YPixelAt(target, 0, y).green + 2) / 100);
        return rows;
    };
    EXPECT_EQ(rowsShown(0, 2), (std::vector<int>{1, 2, 0, 1, 2, 0, -1, -1}));
    // The range is cut to rows 0 and 1 before repeating, so the period is 2, not 4, and target row
    // 0 shows row 1.
    EXPECT_EQ(rowsShown(-2, 1), (std::vector<int>{1, 0, 1, 0, 1, 0, -1, -1}));
    // No source row to repeat draws nothing.
    EXPECT_EQ(rowsShown(3, 9), (std::vector<int>(8, -1)));
    EXPECT_EQ(rowsShown(-5, -1), (std::vector<int>(8, -1)));

    // The same with the axes exchanged.
    YBitmap columns(YVector2DT<int>{3, 2});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            YPixelAt(columns, x, y) = YColor(0, uint8_t(100 * x), 0, 255);
    YBitmap target = YFilledBitmap(8, 2, kBackground);
    target.SetClipRect({0, 0, 5, 1});
    YDrawerToYBitmap::StretchBltVOp<YColorOp::Copy>(target, {-1, 0, 6, 1}, columns, 0, 2, kOpaque, 0, 1);
    std::vector<int> shown;
    for (int x = 0; x < 8; ++x)
        shown.push_back(YPixelAt(target, x, 0) == kBackground ? -1
                                                              : (YPixelAt(target, x, 0).green + 2) / 100);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0, -1, -1}));
    YBitmap none = YFilledBitmap(8, 2, kBackground);
    // Columns 5 to 9 lie beyond the three of the source, so nothing is left to repeat.
    YDrawerToYBitmap::StretchBltVOp<YColorOp::Copy>(none, {0, 0, 7, 1}, columns, 5, 9, kOpaque, 0, 1);
    EXPECT_EQ(YPixelAt(none, 0, 0), kBackground);
}

TEST(YDrawerToYBitmapTest, StretchingIgnoresColourBytesAndFollowsTheRule)
{
    const YBitmap source = YFilledBitmap(2, 2, YColor(100, 100, 100, 0));
    YBitmap target = YFilledBitmap(2, 2, YColor(50, 50, 50, 50));
    // AddAndOverflow adds the sample whatever its alpha and the opacity.
    YDrawerToYBitmap::StretchBltOp<YColorOp::AddAndOverflow>(target, {0, 0, 1, 1}, source, YColor(0, 0, 0, 0),
                                                             {0, 0, 1, 1});
    // The sample of 100 arrives as 98 after two passes, and 50 + 98 = 148. The argument's black
    // does not tint it, and the target's alpha of 50 stays.
    EXPECT_EQ(YPixelAt(target, 1, 1), YColor(148, 148, 148, 50));
}
