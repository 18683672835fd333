// Tests of YBitmap: sizing, copies, whole-picture operations, rotation, stretching, sampling, the plain
// copy and fill, and PNG writing.
#include "graphics/YBitmap.h"

#include "YRasterTestSupport.h"
#include "graphics/YAlphaMask.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Fills the caller's array and returns a pointer to its first entry, so a call can stand directly
// as the palette argument. Index n gives the opaque grey (n, n, n), which lets a test read an
// index back from a colour.
YColor* GreyPalette(YColor (&palette)[256])
{
    for (int i = 0; i < 256; ++i)
        palette[i] = YColor(uint8_t(i), uint8_t(i), uint8_t(i), 255);
    return palette;
}

// A 32-bit picture whose pixel (x, y) is (x, y, x + y, 255).
YBitmap Numbered(int width, int height)
{
    // Each channel is cut to a byte, so coordinates or a sum above 255 would wrap. The largest
    // picture made here is 64 by 64, whose last pixel has x + y = 126, so the values stay
    // distinct.
    YBitmap bitmap(YVector2DT<int>{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            YPixelAt(bitmap, x, y) = YColor(uint8_t(x), uint8_t(y), uint8_t(x + y), 255);
    return bitmap;
}

// The chunk names of a PNG file, with the length of each chunk's data.
std::vector<std::pair<std::string, uint32_t>> Chunks(YMemoryStream& stream)
{
    std::vector<std::pair<std::string, uint32_t>> chunks;
    const auto* bytes = static_cast<const uint8_t*>(stream.GetData());
    // The walk starts after the 8-byte PNG signature and needs 8 readable bytes for a chunk's
    // length and name.
    for (size_t at = 8; at + 8 <= size_t(stream.GetSize());)
    {
        // PNG stores lengths with the high byte first, so the value is put together byte by byte,
        // whatever the byte order of the machine.
        const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        chunks.emplace_back(std::string(reinterpret_cast<const char*>(bytes + at + 4), 4), length);
        // A chunk takes 4 bytes of length, 4 of name, its data and 4 of checksum. IHDR has 13 data
        // bytes, so the chunk after it starts at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return chunks;
}

// The picture a PNG decodes to, as RGBA bytes through libpng.
std::vector<uint8_t> Decode(const void* data, size_t size, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    // Reading the header fills in the picture's size. On failure the result is empty and width and
    // height keep the caller's values, so callers set them to 0 first.
    if (!png_image_begin_read_from_memory(&image, data, size))
        return {};
    // The format has to be chosen between the two read calls, because both the buffer size below
    // and the conversion in the final read depend on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

// A stream that fails after a number of bytes.
class YFailingStream : public YStream
{
public:
    void Write(const void*, int32_t count) override
    {
        // The count is added before the test, so exactly 100 bytes still pass and the write that
        // goes beyond them throws. The total is never reset, so later writes fail as well.
        if ((written += count) > 100)
            YThrow("Disk full.");
    }
    void Flush() override {}
    int32_t written = 0;
};
} // namespace

TEST(YBitmapTest, SetSizeKeepsTheCurrentSizeAndMakesNewSizesWhite)
{
    YBitmap bitmap(YVector2DT<int>{4, 3});
    // Clip rectangles include their right and bottom edges, so a 4 by 3 picture spans 0 to 3 and 0
    // to 2.
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 0, 3, 2}));
    EXPECT_EQ(YPixelAt(bitmap, 3, 2), YColor(255, 255, 255, 255));
    YPixelAt(bitmap, 1, 1) = YColor(1, 2, 3, 4);
    bitmap.SetClipRect({1, 1, 2, 2});
    bitmap.SetChanged(false);
    // Asking for the size the bitmap already has leaves everything alone: pixels, clip and changed
    // flag. The next call, with a new size, resets the clip and whitens the pixels.
    bitmap.SetSize({4, 3});
    EXPECT_EQ(YPixelAt(bitmap, 1, 1), YColor(1, 2, 3, 4));
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{1, 1, 2, 2}));
    EXPECT_FALSE(bitmap.IsChanged());
    bitmap.SetSize({2, 5});
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 0, 1, 4}));
    EXPECT_EQ(YPixelAt(bitmap, 1, 1), YColor(255, 255, 255, 255));
    // One side of zero or less is enough to empty the bitmap, and both sides then read 0. Because
    // edges are inclusive, the empty clip ends at -1. The smallest int is written as a subtraction
    // since 2147483648 does not fit an int.
    for (const YVector2DT<int> size : {YVector2DT<int>{0, 5}, {-1, 3}, {3, -2147483647 - 1}})
    {
        bitmap.SetSize(size);
        EXPECT_EQ(bitmap.GetPixels(), nullptr);
        EXPECT_EQ(bitmap.GetSize(), (YVector2DT<int>{0, 0}));
        EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 0, -1, -1}));
    }
}

TEST(YBitmapTest, SizesBeyondThePixelCapAreRefusedAndChangeNothing)
{
    YBitmap bitmap = Numbered(3, 3);
    YColor palette[256];
    // The first size has 67,117,056 pixels, just 8192 more than 8192 by 8192. The other two catch
    // overflow: in 32 bits 65536 * 65536 wraps to 0 and 2147483647 squared wraps to 1, so either
    // would look small unless the product is taken in a wider type.
    for (const YVector2DT<int> size : {YVector2DT<int>{8193, 8192}, {2147483647, 2147483647}, {65536, 65536}})
    {
        EXPECT_EQ(YTestText(YCatchException([&] { bitmap.SetSize(size); }).message), "Out of memory.");
        // The paletted form refuses the same sizes although it needs only one byte per pixel.
        EXPECT_EQ(
            YTestText(YCatchException([&] { bitmap.SetSizePaletted(size, GreyPalette(palette)); }).message),
            "Out of memory.");
        EXPECT_EQ(bitmap.GetSize(), (YVector2DT<int>{3, 3}));
        EXPECT_EQ(YPixelAt(bitmap, 2, 1), YColor(2, 1, 3, 255));
    }
}

TEST(YBitmapTest, PalettedBitmapsKeepTheirPaletteAtTheSameSize)
{
    YColor grey[256], red[256];
    GreyPalette(grey);
    std::fill(red, red + 256, YColor(255, 0, 0, 255));
    YBitmap bitmap;
    bitmap.SetSizePaletted({3, 2}, grey);
    EXPECT_TRUE(bitmap.IsPaletted());
    EXPECT_EQ(bitmap.GetPixels(), nullptr);
    // At an unchanged size the palette passed in is ignored as well, so the entries stay grey
    // rather than turning red.
    bitmap.SetSizePaletted({3, 2}, red);
    EXPECT_EQ(bitmap.GetPalette()[7], grey[7]);
    // The whole-picture operations change palette colours, never index bytes.
    std::memset(bitmap.GetIndices(), 9, 6);
    bitmap.InvertColors();
    bitmap.SetAlpha(40);
    // All six indices are 9, so entry 9 is the colour seen: 255 - 9 = 246 in each channel, with
    // the alpha then set to 40.
    EXPECT_EQ(bitmap.GetPalette()[9], YColor(246, 246, 246, 40));
    EXPECT_EQ(bitmap.GetIndices()[5], 9);
    bitmap.Fill(YColor(1, 2, 3, 4));
    // Fill overwrites the entire palette, even entries such as 200 that no pixel uses. That makes
    // the picture one colour whatever its indices are.
    EXPECT_EQ(bitmap.GetPalette()[200], YColor(1, 2, 3, 4));
    EXPECT_EQ(bitmap.GetIndices()[0], 9);
    // A 32-bit size replaces the paletted block.
    bitmap.SetSize({3, 2});
    // The size is the same 3 by 2 as before, but the kind differs, so this call does not count as
    // unchanged and a fresh white block is made.
    EXPECT_FALSE(bitmap.IsPaletted());
    EXPECT_EQ(YPixelAt(bitmap, 2, 1), YColor(255, 255, 255, 255));
}

TEST(YBitmapTest, CopiesDuplicateAndTakeOverMovesTheBlock)
{
    YBitmap original = Numbered(4, 3);
    original.SetClipRect({1, 1, 1, 1});
    YBitmap copy(original);
    EXPECT_EQ(YPixelAt(copy, 3, 2), YColor(3, 2, 5, 255));
    // The copy starts with a clip over its whole area; the original's narrower clip does not come
    // along.
    EXPECT_EQ(copy.GetClipRect(), (YRectT<int>{0, 0, 3, 2}));
    YPixelAt(copy, 0, 0) = YColor(9, 9, 9, 9);
    EXPECT_EQ(YPixelAt(original, 0, 0), YColor(0, 0, 0, 255));

    YColor grey[256];
    YBitmap paletted;
    paletted.SetSizePaletted({2, 2}, GreyPalette(grey));
    paletted.GetIndices()[3] = 77;
    // Assignment replaces both size and kind: a 4 by 3 picture of 32-bit pixels becomes a 2 by 2
    // paletted one with the source's indices and palette.
    copy = paletted;
    EXPECT_TRUE(copy.IsPaletted());
    EXPECT_EQ(copy.GetIndices()[3], 77);
    EXPECT_EQ(copy.GetPalette()[77], YColor(77, 77, 77, 255));

    YBitmap taker;
    taker.TakeOver(original);
    EXPECT_EQ(YPixelAt(taker, 3, 2), YColor(3, 2, 5, 255));
    // After the hand-over the source is left as an empty bitmap, so the block has one owner.
    EXPECT_EQ(original.GetPixels(), nullptr);
    EXPECT_EQ(original.GetClipRect(), (YRectT<int>{0, 0, -1, -1}));
}

TEST(YBitmapTest, CopyAlphaToWritesEachPixelsAlpha)
{
    YBitmap bitmap = Numbered(2, 2);
    YPixelAt(bitmap, 1, 0).alpha = 17;
    YAlphaMask mask;
    bitmap.CopyAlphaTo(mask);
    EXPECT_EQ(mask.GetSize(), (YVector2DT<int>{2, 2}));
    EXPECT_EQ(std::vector<int>(mask.GetBytes(), mask.GetBytes() + 4), (std::vector<int>{255, 17, 255, 255}));
    YColor palette[256] = {};
    palette[3].alpha = 99;
    YBitmap paletted;
    paletted.SetSizePaletted({1, 1}, palette);
    paletted.GetIndices()[0] = 3;
    // The mask still has the 2 by 2 size of the first copy, so this call must also fit it to the
    // new picture. The alpha comes from the palette entry: index 3 gives 99.
    paletted.CopyAlphaTo(mask);
    EXPECT_EQ(mask.GetBytes()[0], 99);
}

TEST(YBitmapTest, RecolouringWorksThroughHueSaturationAndValue)
{
    YBitmap bitmap = YFilledBitmap(1, 1, YColor(200, 100, 50, 77));
    bitmap.AdjustSaturation(0, 0.0f);
    // Value in HSV is the largest channel, here 200. With no saturation left all channels take
    // that value, and alpha is untouched. Inverting then gives 255 - 200 = 55.
    EXPECT_EQ(YPixelAt(bitmap, 0, 0), YColor(200, 200, 200, 77));
    bitmap.InvertLightness();
    EXPECT_EQ(YPixelAt(bitmap, 0, 0), YColor(55, 55, 55, 77));

    // Colorize with a transparent colour keeps the hue and loses one step in each channel.
    YBitmap colours = YFilledBitmap(2, 1, YColor(255, 100, 0, 9));
    colours.Colorize(YColor(0, 0, 255, 0), false, false);
    EXPECT_EQ(YPixelAt(colours, 0, 0), YColor(254, 99, 0, 9));
    // An opaque colour gives its hue and keeps the value within a step.
    colours.Colorize(YColor(0, 0, 255, 255), false, false);
    uint8_t h = 0, s = 0, v = 0;
    YPixelAt(colours, 1, 0).ToHSV(h, s, v);
    // Hue runs over a byte here: blue lies at 240 of 360 degrees, and 240 * 255 / 360 = 170. The
    // value is compared with 254 because the first Colorize already took one step from 255.
    EXPECT_NEAR(h, 170, 1);
    EXPECT_NEAR(v, 254, 1);
    // Brightness 0 makes black, 255 white; withSaturation alone takes the colour's saturation.
    YBitmap dark = YFilledBitmap(1, 1, YColor(100, 150, 200, 255));
    dark.Colorize(YColor(0, 0, 0, 255), false, true);
    EXPECT_EQ(YPixelAt(dark, 0, 0), YColor(0, 0, 0, 255));
    YBitmap light = YFilledBitmap(1, 1, YColor(100, 150, 200, 255));
    light.Colorize(YColor(255, 255, 255, 255), true, true);
    EXPECT_EQ(YPixelAt(light, 0, 0), YColor(254, 254, 254, 255));
    YBitmap saturated = YFilledBitmap(1, 1, YColor(90, 100, 110, 255));
    saturated.Colorize(YColor(255, 0, 0, 255), true, false);
    // The hue and full saturation come from the red, while the value stays the picture's own: its
    // largest channel, 110, less one step.
    EXPECT_EQ(YPixelAt(saturated, 0, 0), YColor(109, 0, 0, 255));
}

TEST(YBitmapTest, FlipsAndRotationsMovePixelsWhole)
{
    YBitmap bitmap = Numbered(3, 2);
    bitmap.FlipVertically();
    EXPECT_EQ(YPixelAt(bitmap, 2, 0), YColor(2, 1, 3, 255));
    // The second flip restores the picture, so the rotations below can be checked against the
    // original numbering.
    bitmap.FlipVertically();

    YBitmap turned;
    bitmap.RotateClockwise(turned);
    EXPECT_EQ(turned.GetSize(), (YVector2DT<int>{2, 3}));
    // Source (x, y) lands on (height - 1 - y, x).
    EXPECT_EQ(YPixelAt(turned, 1, 2), YColor(2, 0, 2, 255));
    EXPECT_EQ(YPixelAt(turned, 0, 0), YColor(0, 1, 1, 255));
    bitmap.RotateCounterClockwise(turned);
    // Source (x, y) lands on (y, width - 1 - x).
    EXPECT_EQ(YPixelAt(turned, 1, 0), YColor(2, 1, 3, 255));
    // Into itself: a quarter back gives the picture again.
    turned.RotateClockwise(turned);
    // Source and target are the same object here, so the rotation must not overwrite or resize
    // pixels it has yet to read.
    EXPECT_EQ(turned.GetSize(), (YVector2DT<int>{3, 2}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(turned.GetPixels()[i], bitmap.GetPixels()[i]);

    // A paletted picture turns into its palette colours.
    YColor grey[256];
    YBitmap paletted;
    paletted.SetSizePaletted({2, 1}, GreyPalette(grey));
    paletted.GetIndices()[0] = 10;
    paletted.GetIndices()[1] = 20;
    // With a single row the flip changes nothing. The rotation then puts source (1, 0) at (0, 1),
    // where index 20 shows as its grey.
    paletted.FlipVertically();
    paletted.RotateClockwise(turned);
    EXPECT_FALSE(turned.IsPaletted());
    EXPECT_EQ(YPixelAt(turned, 0, 1), YColor(20, 20, 20, 255));
}

TEST(YBitmapTest, BilinearSamplesWeighBy255AndStayInsideThePicture)
{
    YBitmap row(YVector2DT<int>{2, 1});
    YPixelAt(row, 0, 0) = YColor(0, 0, 0, 255);
    YPixelAt(row, 1, 0) = YColor(255, 0, 0, 255);
    struct Case
    {
        float x, y;
        int red;
    };
    // The reds agree with weights of up to 255 and a division by 256, once across and once down:
    // 255 becomes 254, then 253. Halfway the weight is 127, giving 126, then 125. Coordinates far
    // outside, and NaN, must be bounded before they become integers, as converting such floats is
    // undefined in C++.
    const Case cases[] = {{0, 0, 0},          {0.5f, 0, 125}, {1, 0, 253},
                          {1.0e30f, -4, 253}, {-7, 0, 0},     {std::nanf(""), 0, 0}};
    for (const Case& c : cases)
    {
        YColor sample;
        YBitmap::GetPixelBilinear(sample, row, c.x, c.y);
        EXPECT_EQ(sample.red, c.red) << c.x;
    }
    // A picture one pixel wide reads no second column; its lower row enters unscaled.
    YBitmap column(YVector2DT<int>{1, 2});
    YPixelAt(column, 0, 0) = YColor(0, 0, 0, 255);
    YPixelAt(column, 0, 1) = YColor(200, 0, 0, 255);
    YColor sample;
    YBitmap::GetPixelBilinear(sample, column, 0, 1);
    EXPECT_EQ(sample.red, 199);
    YBitmap empty;
    YBitmap::GetPixelBilinear(sample, empty, 0, 0);
    // Sampling an empty bitmap still writes the result, replacing the 199 left from the call
    // before with transparent black.
    EXPECT_EQ(sample, YColor(0, 0, 0, 0));
}

TEST(YBitmapTest, SmoothBlendsInnerPixelsWithTheirNeighbours)
{
    YBitmap bitmap = YFilledBitmap(3, 3, YColor(200, 200, 200, 200));
    YPixelAt(bitmap, 1, 1) = YColor(0, 0, 0, 0);
    bitmap.Smooth(1.0f);
    // The centre was 0 and its neighbours 200, so at strength 1 the old pixel has no share in the
    // result. One step is lost on the way.
    EXPECT_EQ(YPixelAt(bitmap, 1, 1), YColor(199, 199, 199, 199));
    EXPECT_EQ(YPixelAt(bitmap, 0, 1), YColor(200, 200, 200, 200));
    // The left and upper neighbours are already smoothed when a pixel is.
    YBitmap wide = YFilledBitmap(4, 3, YColor(0, 0, 0, 0));
    YPixelAt(wide, 0, 1) = YColor(255, 0, 0, 0);
    wide.Smooth(1.0f);
    // A quarter of 255 is 63, less one step 62. The next pixel reads that new 62 as its left
    // neighbour: a quarter is 15, less one step 14. Reading from an untouched copy would leave it
    // without any red.
    EXPECT_EQ(YPixelAt(wide, 1, 1).red, 62);
    EXPECT_EQ(YPixelAt(wide, 2, 1).red, 14);
    // A picture two pixels wide has no inner pixels, so nothing changes.
    YBitmap small = YFilledBitmap(2, 5, YColor(9, 9, 9, 9));
    small.Smooth(1.0f);
    EXPECT_EQ(YPixelAt(small, 1, 2), YColor(9, 9, 9, 9));
}

TEST(YBitmapTest, StretchToAndResizeScaleTheWholePicture)
{
    const YBitmap source = YFilledBitmap(2, 2, YColor(16, 32, 64, 128));
    YBitmap target;
    target.StretchTo(source, {5, 3});
    EXPECT_EQ(target.GetSize(), (YVector2DT<int>{5, 3}));
    // Stretching one flat colour costs two steps in each channel, the same loss as in bilinear
    // sampling: 16 becomes 15, then 14. The exact values in the equal-size case below show that no
    // sampling takes place there.
    EXPECT_EQ(YPixelAt(target, 4, 2), YColor(14, 30, 62, 126));
    // At its own size it becomes a plain copy.
    target.StretchTo(Numbered(5, 3), {5, 3});
    EXPECT_EQ(YPixelAt(target, 4, 2), YColor(4, 2, 6, 255));
    // Nothing is drawn from a source without pixels.
    YBitmap empty;
    target.StretchTo(empty, {2, 2});
    // The target still takes the requested size, and its pixels stay the white of a new block.
    EXPECT_EQ(YPixelAt(target, 1, 1), YColor(255, 255, 255, 255));

    YBitmap resized = Numbered(4, 4);
    resized.Resize({4, 4});
    EXPECT_EQ(YPixelAt(resized, 3, 3), YColor(3, 3, 6, 255));
    // An empty size is ignored here, whereas SetSize would drop the pixels.
    resized.Resize({0, 0});
    EXPECT_EQ(resized.GetSize(), (YVector2DT<int>{4, 4}));
    resized.Resize({2, 2});
    EXPECT_EQ(resized.GetSize(), (YVector2DT<int>{2, 2}));
    EXPECT_EQ(resized.GetClipRect(), (YRectT<int>{0, 0, 1, 1}));
    EXPECT_TRUE(resized.IsChanged());
    YBitmap nothing;
    nothing.Resize({3, 1});
    EXPECT_EQ(YPixelAt(nothing, 2, 0), YColor(255, 255, 255, 255));
}

TEST(YBitmapTest, PlainCopyAndFillIgnoreRulesButNotTheClip)
{
    YBitmap target = YFilledBitmap(6, 2, YColor(0, 0, 0, 0));
    target.SetClipRect({1, 0, 4, 1});
    target.SetChanged(false);
    // The target range has six columns, but the clip starts at 1 and the source ends after 2.
    // Cutting the left edge moves the source start along with it, so target column 1 receives
    // source column 1, not 0. Column 3 has no source pixel and keeps its colour.
    YBitmap::CopyPlain(target, {0, 0, 5, 0}, Numbered(3, 1), {0, 0});
    EXPECT_EQ(YPixelAt(target, 0, 0), YColor(0, 0, 0, 0));
    EXPECT_EQ(YPixelAt(target, 1, 0), YColor(1, 0, 1, 255));
    EXPECT_EQ(YPixelAt(target, 3, 0), YColor(0, 0, 0, 0));
    EXPECT_TRUE(target.IsChanged());
    YBitmap::FillPlain(target, {-5, 1, 50, 1}, YColor(7, 7, 7, 7));
    EXPECT_EQ(YPixelAt(target, 0, 1), YColor(0, 0, 0, 0));
    EXPECT_EQ(YPixelAt(target, 4, 1), YColor(7, 7, 7, 7));
    EXPECT_EQ(YPixelAt(target, 5, 1), YColor(0, 0, 0, 0));

    // Within one bitmap, and never with a paletted one.
    YBitmap self = Numbered(4, 1);
    // The ranges overlap by two pixels. A plain left-to-right loop would carry pixel 0 through to
    // the end; the expected (2, 0, 2) at column 3 needs a copy that allows for overlap.
    YBitmap::CopyPlain(self, {1, 0, 3, 0}, self, {0, 0});
    EXPECT_EQ(YPixelAt(self, 3, 0), YColor(2, 0, 2, 255));
    YColor grey[256];
    YBitmap paletted;
    paletted.SetSizePaletted({4, 1}, GreyPalette(grey));
    YBitmap::CopyPlain(self, {0, 0, 3, 0}, paletted, {0, 0});
    YBitmap::FillPlain(paletted, {0, 0, 3, 0}, YColor(1, 1, 1, 1));
    EXPECT_EQ(YPixelAt(self, 0, 0), YColor(0, 0, 0, 255));
}

TEST(YBitmapTest, PngsHoldThePixelsAsTheyLieInMemory)
{
    YBitmap bitmap = Numbered(5, 3);
    YPixelAt(bitmap, 4, 2).alpha = 9;
    YMemoryStream stream;
    bitmap.SavePNG(stream);
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = Decode(stream.GetData(), size_t(stream.GetSize()), width, height);
    // These stop the test when decoding failed, before the comparison below reads from an empty
    // buffer.
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    // 5 * 3 pixels of 4 bytes make 60. The match depends on YColor lying in memory as red, green,
    // blue, alpha.
    EXPECT_EQ(std::memcmp(pixels.data(), bitmap.GetPixels(), 60), 0);
    const auto chunks = Chunks(stream);
    EXPECT_EQ(chunks.front().first, "IHDR");
    EXPECT_EQ(chunks.back().first, "IEND");
}

TEST(YBitmapTest, PalettedPngsCarryTransparencyOnlyWhenNeeded)
{
    YColor palette[256];
    GreyPalette(palette);
    YBitmap bitmap;
    bitmap.SetSizePaletted({2, 2}, palette);
    const uint8_t indices[] = {0, 100, 200, 255};
    std::memcpy(bitmap.GetIndices(), indices, 4);
    // The bitmap is captured by reference, so each call saves it anew and sees palette changes
    // made in between.
    auto names = [&]
    {
        YMemoryStream stream;
        bitmap.SavePNG(stream);
        return Chunks(stream);
    };
    for (const auto& [name, length] : names())
    {
        EXPECT_NE(name, "tRNS");
        // All 256 entries are written, at 3 bytes each, though the picture uses only four.
        EXPECT_TRUE(name != "PLTE" || length == 768u);
    }
    // No pixel uses entry 17, so the need for tRNS is judged from the palette, not from the
    // colours in use. The chunk then holds one alpha byte per entry.
    bitmap.GetPalette()[17].alpha = 254;
    bool found = false;
    for (const auto& [name, length] : names())
        if (name == "tRNS")
        {
            found = true;
            EXPECT_EQ(length, 256u);
        }
    EXPECT_TRUE(found);
    YMemoryStream stream;
    bitmap.SavePNG(stream);
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = Decode(stream.GetData(), size_t(stream.GetSize()), width, height);
    ASSERT_EQ(pixels.size(), 16u);
    // At four bytes per pixel, byte 4 is the red of the second pixel, index 100, and byte 15 is
    // the alpha of the last.
    EXPECT_EQ(pixels[4], 100);
    EXPECT_EQ(pixels[15], 255);
}

TEST(YBitmapTest, SavingFailuresReportAndKeepTheOldFile)
{
    YBitmap empty;
    YMemoryStream stream;
    EXPECT_EQ(YTestText(YCatchException([&] { empty.SavePNG(stream); }).message),
              "Empty image cannot be saved to PNG.");
    // A failing stream passes its own failure on, through libpng.
    YFailingStream failing;
    EXPECT_EQ(YTestText(YCatchException([&] { Numbered(64, 64).SavePNG(failing); }).message), "Disk full.");

    YTemporaryFolder folder;
    const std::string path = folder / "picture.png";
    YTemporaryFolder::WriteFile(path, "old");
    // The save fails on the empty picture, and the file must not have been truncated by then. The
    // next save goes to the same path and does replace it.
    YCatchException([&] { empty.SaveToPNGFile(YString(path.c_str())); });
    EXPECT_EQ(YTemporaryFolder::ReadFile(path), "old");
    Numbered(3, 2).SaveToPNGFile(YString(path.c_str()));
    const std::string bytes = YTemporaryFolder::ReadFile(path);
    int width = 0, height = 0;
    // 3 * 2 pixels of 4 bytes make 24; a failed decode would give 0.
    EXPECT_EQ(Decode(bytes.data(), bytes.size(), width, height).size(), 24u);
}
