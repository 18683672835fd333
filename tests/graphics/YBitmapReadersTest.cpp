// Tests of the image readers of YBitmap (PNG, JPEG, TGA) and of the file services built on them.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YResourceArchive.h"
#include "graphics/YBitmap.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YImageTestFiles.h"
#include "tests/graphics/YMediaTestData.h"
#include "tests/graphics/YRasterTestSupport.h"
#include "text/streams/YFileStream.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Looks a paletted pixel up in the palette and reads a plain one directly, so one expected colour
// serves both kinds of bitmap. Pixels lie row after row; x and y must be inside the picture, as
// nothing checks them here.
YColor PixelOf(const YBitmap& bitmap, int x, int y)
{
    const int i = y * bitmap.GetWidth() + x;
    return bitmap.IsPaletted() ? bitmap.GetPalette()[bitmap.GetIndices()[i]] : bitmap.GetPixels()[i];
}

// Allows for the loss of JPEG coding in red, green and blue, while alpha must match exactly.
bool Near(const YColor& a, const YColor& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && a.alpha == b.alpha;
}

YString PathText(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}
} // namespace

// --- PNG -----------------------------------------------------------------------------------------------

TEST(YBitmapTest, EveryPngFormLoadsWithItsRealColours)
{
    const std::vector<png_color> four = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
    // Packed samples start at the high bits: 0xa0 is 1, 0, 1 at one bit each, and 0x1b is 0, 1, 2,
    // 3 at two bits each, which as grey gives steps of 85. Of 16-bit samples the high byte counts,
    // so 0x1234 becomes 0x12. The short tRNS covers two of four palette entries, and the other two
    // stay opaque.
    const struct
    {
        const char* what;
        YPngLayout layout;
        bool paletted;
        std::vector<YColor> pixels; // the first row, left to right
    } cases[] = {
        {"grey 8",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {YBytes({0, 200})}},
         true,
         {{0, 0, 0}, {200, 200, 200}}},
        {"grey 1",
         {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {YBytes({0xa0})}},
         true,
         {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}}},
        {"grey 2",
         {4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {YBytes({0x1b})}},
         true,
         {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}},
        {"grey 16",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {YBytes({0x12, 0x34, 0xab, 0xcd})}},
         true,
         {{0x12, 0x12, 0x12}, {0xab, 0xab, 0xab}}},
        {"grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {YBytes({100, 50, 7, 255})}},
         false,
         {{100, 100, 100, 50}, {7, 7, 7, 255}}},
        {"grey with alpha 16",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {YBytes({100, 1, 50, 2})}},
         false,
         {{100, 100, 100, 50}}},
        {"RGB",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {YBytes({1, 2, 3, 4, 5, 6})}},
         false,
         {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        {"RGB 16",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {YBytes({1, 9, 2, 9, 3, 9})}},
         false,
         {{1, 2, 3, 255}}},
        {"RGBA", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {YBytes({1, 2, 3, 4})}}, false, {{1, 2, 3, 4}}},
        {"RGBA 16",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {YBytes({1, 0, 2, 0, 3, 0, 4, 0})}},
         false,
         {{1, 2, 3, 4}}},
        {"palette 2",
         {4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {YBytes({0x1b})}, four},
         true,
         {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}}},
        {"palette 8 with short tRNS",
         {4, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {YBytes({0, 1, 2, 3})}, four, {0, 128}},
         true,
         {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90}, {100, 110, 120}}},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        YLoadImageBytes(bitmap, YPngFile(c.layout), &YBitmap::LoadPNG);
        ASSERT_EQ(bitmap.GetWidth(), int(c.layout.width)) << c.what;
        ASSERT_EQ(bitmap.GetHeight(), int(c.layout.height)) << c.what;
        // Grey without alpha loads as paletted, but grey with alpha needs an alpha for each pixel
        // and loads as plain RGBA.
        EXPECT_EQ(bitmap.IsPaletted(), c.paletted) << c.what;
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(PixelOf(bitmap, int(x), 0), c.pixels[x]) << c.what << " pixel " << x;
        // The clip rectangle has inclusive edges, so after loading it ends at width - 1 and height
        // - 1.
        EXPECT_EQ(bitmap.GetClipRect(),
                  (YRectT<int>{0, 0, int(c.layout.width) - 1, int(c.layout.height) - 1}));
    }
}

TEST(YBitmapTest, OneBitGreyPngIndicesSpanTheGreyRamp)
{
    YBitmap bitmap;
    // 0x40 is the bits 0, 1, 0. The set bit must become index 255 and not 1, since the palette is
    // a ramp in which an index equals its grey value.
    YLoadImageBytes(bitmap, YPngFile({3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {YBytes({0x40})}}),
                    &YBitmap::LoadPNG);
    ASSERT_TRUE(bitmap.IsPaletted());
    EXPECT_EQ(bitmap.GetIndices()[0], 0);
    EXPECT_EQ(bitmap.GetIndices()[1], 255);
    for (int i = 0; i < 256; i += 51)
        EXPECT_EQ(bitmap.GetPalette()[i], YColor(uint8_t(i), uint8_t(i), uint8_t(i), 255));
}

TEST(YBitmapTest, PalettePngEntriesBeyondThePaletteStayOpaqueWhite)
{
    YBitmap bitmap;
    // The file's palette has a single entry, yet the bitmap's palette has 256. The rest must hold
    // a defined colour, so that an index beyond the file's palette still reads as opaque white.
    YLoadImageBytes(bitmap, YPngFile({1, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {YBytes({0})}, {{1, 2, 3}}}),
                    &YBitmap::LoadPNG);
    EXPECT_EQ(bitmap.GetPalette()[0], YColor(1, 2, 3, 255));
    EXPECT_EQ(bitmap.GetPalette()[1], YColor(255, 255, 255, 255));
    EXPECT_EQ(bitmap.GetPalette()[255], YColor(255, 255, 255, 255));
}

TEST(YBitmapTest, InterlacedPngsAreReadThroughEveryPass)
{
    // Distinct pixels on an odd size, so that every pass and its edges count.
    const int w = 11, h = 9;
    // Adam7 interlacing works in 8 x 8 tiles, and 11 x 9 leaves partial tiles at the right and
    // bottom edges. The RGB picture tests whole-byte pixels, the grey one pixels packed eight to a
    // byte.
    YPngLayout rgb{uint32_t(w), uint32_t(h), PNG_COLOR_TYPE_RGB, 8, true, {}};
    YPngLayout grey{uint32_t(w), uint32_t(h), PNG_COLOR_TYPE_GRAY, 1, true, {}};
    for (int y = 0; y < h; ++y)
    {
        // Eleven one-bit pixels take (11 + 7) / 8 = 2 bytes, the last five bits being unused.
        std::string row, bits((w + 7) / 8, '\0');
        for (int x = 0; x < w; ++x)
        {
            // Red tells the column and green the row, so a pixel put in the wrong place by a pass
            // shows up. The largest values are 200, 200 and 80, which all fit a byte.
            row += YBytes({x * 20, y * 25, (x * y) % 256});
            if ((x + 2 * y) % 3 == 0)
                bits[size_t(x / 8)] = char(bits[size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        rgb.rows.push_back(row);
        grey.rows.push_back(bits);
    }
    YBitmap colour, mono;
    YLoadImageBytes(colour, YPngFile(rgb), &YBitmap::LoadPNG);
    YLoadImageBytes(mono, YPngFile(grey), &YBitmap::LoadPNG);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            EXPECT_EQ(PixelOf(colour, x, y), YColor(uint8_t(x * 20), uint8_t(y * 25), uint8_t((x * y) % 256)))
                << x << "," << y;
            // A set bit loads as index 255, because one-bit grey is spread over the whole ramp.
            EXPECT_EQ(mono.GetIndices()[y * w + x], (x + 2 * y) % 3 == 0 ? 255 : 0) << x << "," << y;
        }
}

TEST(YBitmapTest, PngsSavedAndLoadedAgainKeepTheirPixels)
{
    // The alphas 6 and 4 are far from opaque, so a writer or reader that dropped alpha would fail
    // the comparison.
    YBitmap rgba = YFilledBitmap(3, 2, YColor(9, 8, 7, 6));
    YPixelAt(rgba, 2, 1) = YColor(1, 2, 3, 4);
    YColor palette[256];
    // The 256 entries differ in red and green, and i | 1 keeps alpha above zero: entry 0 gets
    // alpha 1.
    for (int i = 0; i < 256; ++i)
        palette[i] = YColor(uint8_t(i), uint8_t(255 - i), 7, uint8_t(i | 1));
    YBitmap paletted;
    paletted.SetSizePaletted({2, 2}, palette);
    for (int i = 0; i < 4; ++i)
        paletted.GetIndices()[i] = uint8_t(i * 60);
    for (YBitmap* original : {&rgba, &paletted})
    {
        YMemoryStream stream;
        original->SavePNG(stream);
        // Saving leaves the position behind the written bytes, so without the rewind the reader
        // would find no data.
        stream.Seek(0, YStream::SeekBegin);
        YBitmap loaded;
        loaded.LoadPNG(stream);
        ASSERT_EQ(loaded.GetSize(), original->GetSize());
        ASSERT_EQ(loaded.IsPaletted(), original->IsPaletted());
        // Colours are compared instead of indices, so this also covers the saved palette and its
        // alphas.
        for (int y = 0; y < loaded.GetHeight(); ++y)
            for (int x = 0; x < loaded.GetWidth(); ++x)
                EXPECT_EQ(PixelOf(loaded, x, y), PixelOf(*original, x, y)) << x << "," << y;
    }
}

TEST(YBitmapTest, DamagedPngsFailAsPngErrors)
{
    const std::string good =
        YPngFile({4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<std::string>(4, std::string(12, 'a'))});
    // The signature takes 8 bytes, the IHDR length and type 8 more and its data 13, so the
    // checksum fills bytes 29 to 32 and byte 30 is inside it.
    std::string badCrc = good;
    badCrc[30] = char(badCrc[30] ^ 0x40); // the IHDR checksum
    std::string badSignature = good;
    badSignature[1] = 'Q';
    // The cuts fall at different places: no data at all, inside the 8-byte signature, shortly
    // after IHDR, and 20 bytes before the end, which removes the 12-byte IEND chunk and 8 bytes of
    // the chunk before it. The last two files have full length but one wrong byte. All six must
    // end in the same message.
    for (const std::string& bytes : {std::string(), good.substr(0, 7), good.substr(0, 40),
                                     good.substr(0, good.size() - 20), badCrc, badSignature})
    {
        YBitmap bitmap;
        const YException e = YCatchException([&] { YLoadImageBytes(bitmap, bytes, &YBitmap::LoadPNG); });
        EXPECT_EQ(YTestText(e.message), "Error loading a PNG file.") << bytes.size();
    }
}

// --- JPEG ----------------------------------------------------------------------------------------------

TEST(YBitmapTest, AnEmptyJpegStreamFailsWithTheLibraryText)
{
    YBitmap bitmap;
    const YException e = YCatchException([&] { YLoadImageBytes(bitmap, std::string(), &YBitmap::LoadJPEG); });
    // The part after the dash is libjpeg's own message, put behind the loader's prefix.
    EXPECT_EQ(YTestText(e.message), "Error loading JPEG file - Empty input file");
}

TEST(YBitmapTest, RgbGreyAndProgressiveJpegsLoadAsOpaqueRgb)
{
    // Four flat 8 x 8 blocks.
    const YColor blocks[4] = {{200, 30, 40}, {20, 180, 60}, {10, 20, 220}, {128, 128, 128}};
    std::vector<uint8_t> rgb, grey;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // Blocks are numbered left to right, then down: pixel (9, 3) is in block 1 and (9, 12)
            // in block 3. The grey picture uses the same numbers for its levels 40, 90, 140 and
            // 190.
            const YColor& c = blocks[(y / 8) * 2 + x / 8];
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
            grey.push_back(uint8_t(40 + 50 * ((y / 8) * 2 + x / 8)));
        }
    const struct
    {
        const char* what;
        std::string file;
        bool grey;
    } cases[] = {
        {"RGB", YJpegFile(16, 16, 3, rgb), false},
        {"progressive", YJpegFile(16, 16, 3, rgb, true), false},
        {"grey", YJpegFile(16, 16, 1, grey), true},
        {"progressive grey", YJpegFile(16, 16, 1, grey, true), true},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        YLoadImageBytes(bitmap, c.file, &YBitmap::LoadJPEG);
        ASSERT_EQ(bitmap.GetSize(), (YVector2DT<int>{16, 16})) << c.what;
        // A grey JPEG becomes plain RGB, unlike a grey PNG, which loads with a palette.
        ASSERT_FALSE(bitmap.IsPaletted());
        for (int b = 0; b < 4; ++b)
        {
            const uint8_t g = uint8_t(40 + 50 * b);
            const YColor expected = c.grey ? YColor(g, g, g) : blocks[b];
            // Takes a pixel near the middle of the block, away from its neighbours' colours: block
            // 3 is read at (12, 12).
            const YColor got = PixelOf(bitmap, (b % 2) * 8 + 4, (b / 2) * 8 + 4);
            EXPECT_TRUE(Near(got, expected, 3)) << c.what << " block " << b << ": " << got;
        }
    }
}

TEST(YBitmapTest, CmykJpegsFailThroughTheLibrarysConversionError)
{
    // Four components for each of 64 pixels. libjpeg does not convert CMYK to RGB and reports an
    // error, which has to arrive as a YException carrying the library's text.
    const std::vector<uint8_t> cmyk(8 * 8 * 4, 100);
    YBitmap bitmap;
    const YException e =
        YCatchException([&] { YLoadImageBytes(bitmap, YJpegFile(8, 8, 4, cmyk), &YBitmap::LoadJPEG); });
    EXPECT_EQ(YTestText(e.message), "Error loading JPEG file - Unsupported color conversion request");
}

TEST(YBitmapTest, ATruncatedJpegLoadsWhatItHolds)
{
    // Noise, so that the scan data is most of the file and the cut falls inside it.
    std::vector<uint8_t> grey(64 * 64);
    // The fixed seed gives the same noise on each run. The product wraps around at 32 bits, which
    // is well defined for unsigned values, and the top byte is taken because the low bits of such
    // a generator repeat quickly.
    uint32_t x = 12345;
    for (uint8_t& g : grey)
        g = uint8_t((x = x * 214013 + 2531011) >> 24);
    const std::string file = YJpegFile(64, 64, 1, grey);
    YBitmap bitmap;
    // libjpeg treats an early end of data as a warning and finishes the picture, so no exception
    // is expected and the bitmap has its full size.
    YLoadImageBytes(bitmap, file.substr(0, file.size() * 2 / 3), &YBitmap::LoadJPEG);
    EXPECT_EQ(bitmap.GetSize(), (YVector2DT<int>{64, 64}));
    // Pixel (1, 1) is element 1 * 64 + 1 = 65. It lies in the first block, which is decoded long
    // before the cut; noise loses more in compression than flat colour, hence the tolerance of 8.
    EXPECT_TRUE(Near(PixelOf(bitmap, 1, 1), YColor(grey[65], grey[65], grey[65]), 8))
        << PixelOf(bitmap, 1, 1);
}

TEST(YBitmapTest, AStreamFailingInsideAJpegPassesItsOwnExceptionOn)
{
    // The stream hands out the first 100 bytes of the file, then fails as a vanished disk does.
    class FailingJpegStream : public YStream
    {
    public:
        explicit FailingJpegStream(std::string bytes)
            : m_bytes(std::move(bytes))
        {
        }
        int32_t Read(void* buffer, int32_t count) override
        {
            // The second call fails. The first delivered bytes, so the error strikes while the
            // decoder is already at work on the header.
            if (m_served)
                YThrow("The disk was removed.");
            m_served = true;
            // Respects the caller's buffer size and hands out at most 100 bytes; the file passed
            // in must have at least that many.
            const int32_t n = std::min(count, 100);
            std::memcpy(buffer, m_bytes.data(), size_t(n));
            return n;
        }

    private:
        std::string m_bytes;
        bool m_served = false;
    };
    FailingJpegStream stream(YJpegFile(16, 16, 1, std::vector<uint8_t>(256, 90)));
    YBitmap bitmap;
    const YException e = YCatchException([&] { bitmap.LoadJPEG(stream); });
    // The stream's message must arrive unchanged, without the prefix that the loader puts before
    // libjpeg's errors.
    EXPECT_EQ(YTestText(e.message), "The disk was removed.");
}

TEST(YBitmapTest, AProgressiveJpegOfTooManyScansIsRefused)
{
    // Every coefficient of a grey image in its own band, each refined bit by bit: 64 x 11 scans.
    std::vector<jpeg_scan_info> scans;
    // Each coefficient k takes one first scan and ten refinements, so the file has 64 * 11 = 704
    // scans, well above the limit of 500.
    for (int k = 0; k < 64; ++k)
    {
        // The first scan of a band sends the coefficient without its ten lowest bits.
        scans.push_back({1, {0, 0, 0, 0}, k, k, 0, 10});
        // Each refinement adds one bit, from 10 down to 9 up to 1 down to 0. Progressive JPEG
        // requires the step to be exactly one, so the two values must stay a and a - 1.
        for (int a = 10; a >= 1; --a)
            scans.push_back({1, {0, 0, 0, 0}, k, k, a, a - 1});
    }
    const std::vector<uint8_t> grey(8 * 8, 77);
    YBitmap bitmap;
    const YException e = YCatchException(
        [&] { YLoadImageBytes(bitmap, YJpegFile(8, 8, 1, grey, false, &scans), &YBitmap::LoadJPEG); });
    EXPECT_EQ(YTestText(e.message), "Error loading JPEG file - More than 500 scans");
}

// --- TGA -----------------------------------------------------------------------------------------------

TEST(YBitmapTest, TgaPixelDepthsDecodeToRgba)
{
    // Colours are stored blue first, so the bytes 1, 2, 3 give red 3, green 2, blue 1. 16-bit
    // pixels are little-endian with five bits a colour: 0x801f has blue 31, which becomes 31 * 8 =
    // 0xf8, and its top bit gives alpha 0x80; 0x7fe0 has red and green full and alpha 0. Depth 8
    // is grey, and depth 15 comes out as opaque white.
    const struct
    {
        int depth;
        std::string pixel;
        YColor expected;
    } cases[] = {
        {32, YBytes({1, 2, 3, 4}), {3, 2, 1, 4}},       {24, YBytes({1, 2, 3}), {3, 2, 1, 255}},
        {16, YBytes({0x1f, 0x80}), {0, 0, 0xf8, 0x80}}, {16, YBytes({0xe0, 0x7f}), {0xf8, 0xf8, 0, 0}},
        {8, YBytes({77}), {77, 77, 77, 255}},           {15, YBytes({1, 2}), {255, 255, 255, 255}},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        YLoadImageBytes(bitmap, YTgaHeader(0, 2, 0, 0, 1, 1, c.depth, 0x20) + c.pixel, &YBitmap::LoadTGA);
        EXPECT_EQ(PixelOf(bitmap, 0, 0), c.expected) << c.depth;
    }
}

TEST(YBitmapTest, BottomUpTgasAreFlippedAndTopDownOnesAreNot)
{
    // Four pixels whose third byte, red, is 1, 2, 3, 4 in file order.
    const std::string pixels = YBytes({0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4});
    for (int descriptor : {0x00, 0x20})
    {
        YBitmap bitmap;
        // The three id bytes stand between header and pixels. A reader that did not skip them
        // would take its first pixel from the id.
        YLoadImageBytes(bitmap, YTgaHeader(0, 2, 0, 0, 2, 2, 24, descriptor, "id!") + pixels,
                        &YBitmap::LoadTGA);
        // Without bit 0x20 the first row in the file is the bottom one, so 3 and 4 move to the
        // top. Columns keep their order, which is why the lower right pixel is then 2.
        const uint8_t topLeft = descriptor != 0 ? 1 : 3;
        EXPECT_EQ(PixelOf(bitmap, 0, 0).red, topLeft) << descriptor;
        EXPECT_EQ(PixelOf(bitmap, 1, 1).red, descriptor != 0 ? 4 : 2) << descriptor;
    }
}

TEST(YBitmapTest, TgaRunLengthPacketsRepeatOrCopyAndStopAtTheLastPixel)
{
    // The high bit of a packet byte means repeat, and the low seven bits hold the count minus one:
    // 0x83 repeats one pixel four times, 0x03 announces four literal pixels. In the cut rows the
    // packet is longer than the picture: 0x8f stands for 16 pixels where 3 fit, and the last row
    // announces 4 literals but carries the 2 that fit, so reading on for the others would fail.
    const struct
    {
        const char* what;
        int width;
        std::string data;
        std::vector<uint8_t> reds;
    } cases[] = {
        {"repeat 4", 4, YBytes({0x83, 0, 0, 9}), {9, 9, 9, 9}},
        {"4 literals", 4, YBytes({0x03, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4}), {1, 2, 3, 4}},
        {"mixed", 5, YBytes({0x01, 0, 0, 1, 0, 0, 2, 0x82, 0, 0, 7}), {1, 2, 7, 7, 7}},
        {"repeat cut", 3, YBytes({0x8f, 0, 0, 5}), {5, 5, 5}},
        {"literals cut", 2, YBytes({0x03, 0, 0, 1, 0, 0, 2}), {1, 2}},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        YLoadImageBytes(bitmap, YTgaHeader(0, 10, 0, 0, c.width, 1, 24, 0x20) + c.data, &YBitmap::LoadTGA);
        ASSERT_EQ(bitmap.GetWidth(), c.width) << c.what;
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(PixelOf(bitmap, x, 0), YColor(c.reds[size_t(x)], 0, 0, 255)) << c.what << " " << x;
    }
}

TEST(YBitmapTest, ColourMappedTgasBecomePalettedPlainOrRunLength)
{
    // Two map entries stored blue first: entry 0 is red 3, green 2, blue 1 and entry 1 is red 6,
    // green 5, blue 4. The indices 1, 0, 1 therefore show entry 1 at both ends. In the run-length
    // file a packet carries one-byte indices: 0x01 brings two literals and 0x80 a single repeat.
    const std::string map24 = YBytes({1, 2, 3, 4, 5, 6});
    const std::string map32 = YBytes({1, 2, 3, 40, 4, 5, 6, 50});
    const struct
    {
        const char* what;
        std::string file;
        YColor first;
        YColor second;
    } cases[] = {
        {"24-bit map",
         YTgaHeader(1, 1, 2, 24, 3, 1, 8, 0x20) + map24 + YBytes({1, 0, 1}),
         {6, 5, 4, 255},
         {3, 2, 1, 255}},
        {"32-bit map",
         YTgaHeader(1, 1, 2, 32, 3, 1, 8, 0x20) + map32 + YBytes({1, 0, 1}),
         {6, 5, 4, 50},
         {3, 2, 1, 40}},
        {"run-length",
         YTgaHeader(1, 9, 2, 24, 3, 1, 8, 0x20) + map24 + YBytes({0x01, 1, 0, 0x80, 1}),
         {6, 5, 4, 255},
         {3, 2, 1, 255}},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        YLoadImageBytes(bitmap, c.file, &YBitmap::LoadTGA);
        ASSERT_TRUE(bitmap.IsPaletted()) << c.what;
        EXPECT_EQ(PixelOf(bitmap, 0, 0), c.first) << c.what;
        EXPECT_EQ(PixelOf(bitmap, 1, 0), c.second) << c.what;
        EXPECT_EQ(PixelOf(bitmap, 2, 0), c.first) << c.what;
        // The map has two entries, so entry 2 is the first one the file does not set and keeps
        // opaque white.
        EXPECT_EQ(bitmap.GetPalette()[2], YColor(255, 255, 255, 255)) << c.what;
    }
}

TEST(YBitmapTest, DamagedTgasFailWithTheirReason)
{
    const char* header = "Invalid file contents. Invalid TGA header.";
    const char* readError = "Could not read required data from stream.";
    // A header takes 18 bytes. A map may have up to 256 entries, and its 16-bit and 25-bit forms
    // are refused. The short files lack a few bytes: 11 of 12 for the pixels, 2 of 4 indices, 4 of
    // 6 palette bytes. In "no packet" the data ends after 128 + 1 + 1 + 1 = 131 of 200 pixels. In
    // the last row 1000 bytes make at most 250 * 128 = 32000 pixels, far fewer than the header
    // asks for.
    const struct
    {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        {"17 bytes", YTgaHeader(0, 2, 0, 0, 1, 1, 24, 0).substr(0, 17),
         "Invalid file contents. No TGA header present."},
        {"map of 257", YTgaHeader(1, 1, 257, 24, 1, 1, 8, 0) + std::string(2000, '\0'), header},
        {"16-bit map entries", YTgaHeader(1, 1, 2, 16, 1, 1, 8, 0) + std::string(10, '\0'), header},
        {"25-bit map entries", YTgaHeader(1, 1, 2, 25, 1, 1, 8, 0) + std::string(10, '\0'), header},
        {"short pixels", YTgaHeader(0, 2, 0, 0, 2, 2, 24, 0) + std::string(11, '\0'), readError},
        {"short indices", YTgaHeader(1, 1, 1, 24, 4, 1, 8, 0) + YBytes({1, 2, 3, 0, 0}), readError},
        {"short palette", YTgaHeader(1, 1, 2, 24, 1, 1, 8, 0) + YBytes({1, 2, 3, 4}), readError},
        {"short packet", YTgaHeader(0, 10, 0, 0, 4, 1, 24, 0) + YBytes({0x83, 0, 0}), readError},
        {"no packet",
         YTgaHeader(0, 10, 0, 0, 200, 1, 24, 0) + YBytes({0xff, 0, 0, 1, 0x80, 0, 0}) + std::string(10, '\0'),
         readError},
        {"too few packets", YTgaHeader(0, 10, 0, 0, 32767, 32767, 24, 0) + std::string(1000, '\0'),
         readError},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        const YException e = YCatchException([&] { YLoadImageBytes(bitmap, c.file, &YBitmap::LoadTGA); });
        EXPECT_EQ(YTestText(e.message), c.message) << c.what;
    }
}

TEST(YBitmapTest, TgasWithoutWidthOrHeightLeaveTheBitmapEmpty)
{
    // The header field has 16 bits, so -3 is stored as 0xfffd. The loader has to read it as
    // signed; taken as 65533 it would ask for pixels that the file does not have.
    for (int width : {0, -3})
    {
        // Starts with a real size, so the load must clear the old picture and not merely leave the
        // bitmap alone.
        YBitmap bitmap = YFilledBitmap(2, 2, YColor(1, 1, 1));
        YLoadImageBytes(bitmap, YTgaHeader(0, 2, 0, 0, width & 0xffff, 5, 24, 0), &YBitmap::LoadTGA);
        EXPECT_EQ(bitmap.GetSize(), (YVector2DT<int>{0, 0})) << width;
    }
}

TEST(YBitmapTest, ATgaResourceLoadsFromAnArchiveThroughItsInflatingStream)
{
    const std::string tga = YTgaHeader(0, 2, 0, 0, 1, 1, 24, 0x20) + YBytes({3, 2, 1});
    std::string packed(compressBound(uLong(tga.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    // compress takes the buffer's capacity in packedSize and leaves the real length there. The
    // buffer is cut to that length before the index is built, because the index states the packed
    // size.
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(tga.data()),
             uLong(tga.size()));
    packed.resize(packedSize);
    const std::string index = "<root><resources><resource id=\"eq\" offset=\"0\" size=\"" +
                              std::to_string(packed.size()) + "\" compressed=\"1\"/></resources></root>";
    // The archive is four bytes, the little-endian lengths of index and data, then the index and
    // the data themselves. The resource's offset 0 thus counts from the start of the data and not
    // of the archive.
    std::string archive(4, '\0');
    for (uint32_t v : {uint32_t(index.size()), uint32_t(packed.size())})
        for (int i = 0; i < 4; ++i)
            archive += char(v >> (8 * i));
    archive += index + packed;
    YMemoryStream stream;
    stream.Attach(archive.data(), int32_t(archive.size()));
    YResourceArchive resources;
    resources.Open(stream);
    YBitmap bitmap;
    bitmap.LoadTGAFromArchive(*resources.GetResource("eq"));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), YColor(1, 2, 3, 255));
}

TEST(YBitmapTest, TheCommittedImageFixturesLoad)
{
    const struct
    {
        const char* name;
        // A pointer to the loading method lets one table cover all three formats.
        void (YBitmap::*reader)(YStream&);
        int width;
        int height;
        bool paletted;
    } cases[] = {
        {"rgb.jpg", &YBitmap::LoadJPEG, 24, 16, false},
        {"grey.jpg", &YBitmap::LoadJPEG, 24, 16, false},
        {"progressive.jpg", &YBitmap::LoadJPEG, 24, 16, false},
        {"rgb.png", &YBitmap::LoadPNG, 8, 4, false},
        {"grey2.png", &YBitmap::LoadPNG, 8, 2, true},
        {"palette.png", &YBitmap::LoadPNG, 4, 2, true},
        {"interlaced.png", &YBitmap::LoadPNG, 1, 1, false},
        {"greyalpha16.png", &YBitmap::LoadPNG, 2, 1, false},
        {"true24.tga", &YBitmap::LoadTGA, 4, 2, false},
        {"rle32.tga", &YBitmap::LoadTGA, 4, 2, false},
        {"mapped.tga", &YBitmap::LoadTGA, 3, 2, true},
    };
    for (const auto& c : cases)
    {
        YFileStream file(PathText(YMediaTestData(std::string("images/") + c.name)), YFileStream::ModeRead);
        YBitmap bitmap;
        (bitmap.*c.reader)(file);
        EXPECT_EQ(bitmap.GetSize(), (YVector2DT<int>{c.width, c.height})) << c.name;
        // Grey and palette PNGs and the colour-mapped TGA load with a palette; the grey JPEG and
        // the grey PNG with alpha do not.
        EXPECT_EQ(bitmap.IsPaletted(), c.paletted) << c.name;
    }
}

// --- Image files ---------------------------------------------------------------------------------------

TEST(YBitmapTest, DirectoryIconsAreFoundInTheFolderOrAboveAndDamagedOnesAreSkipped)
{
    YTemporaryFolder folder;
    std::filesystem::create_directories(folder / "a/b/c");
    const std::string red = YPngFile({1, 1, PNG_COLOR_TYPE_RGB, 8, false, {YBytes({255, 0, 0})}});
    const std::string blue = YPngFile({1, 1, PNG_COLOR_TYPE_RGB, 8, false, {YBytes({0, 0, 255})}});
    YTemporaryFolder::WriteFile(folder / "a/.directoryicon", red);
    // The search from a/b/c finds no icon there and a damaged one in a/b, so it must go on to the
    // red one in a.
    YTemporaryFolder::WriteFile(folder / "a/b/.directoryicon", "not a picture");

    // The 2 x 2 size differs from the icon's 1 x 1, which proves that the icon replaced the
    // picture.
    YBitmap bitmap = YFilledBitmap(2, 2, YColor(9, 9, 9));
    YFile::LoadDirectoryIcon(PathText(folder / "a/b/c"), bitmap);
    ASSERT_EQ(bitmap.GetSize(), (YVector2DT<int>{1, 1}));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), YColor(255, 0, 0, 255));

    // Now the starting folder has an icon of its own, and the nearest one must win over the red
    // one above.
    YTemporaryFolder::WriteFile(folder / "a/b/c/.directoryicon", blue);
    YFile::LoadDirectoryIcon(PathText(folder / "a/b/c"), bitmap);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), YColor(0, 0, 255, 255));

    // The file holds PNG data under a name without a PNG extension, and it still has to load.
    YFile::LoadImageFile(bitmap, PathText(folder / "a/.directoryicon"));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), YColor(255, 0, 0, 255));
}

TEST(YBitmapTest, WithoutAnIconThatLoadsTheBitmapStaysUntouched)
{
    YTemporaryFolder folder;
    std::filesystem::create_directories(folder / "x/y");
    YTemporaryFolder::WriteFile(folder / "x/.directoryicon", "damaged");
    // The first start exists and has a damaged icon above it; the second is a folder that was not
    // created. Neither may throw.
    for (const std::string& start : {folder / "x/y", folder / "missing"})
    {
        // A fresh bitmap for each start, so a change made by the first search cannot hide in the
        // second. Its size and colour must both survive, even though the first search comes upon a
        // file that fails to load.
        YBitmap bitmap = YFilledBitmap(2, 3, YColor(9, 8, 7));
        YFile::LoadDirectoryIcon(PathText(start), bitmap);
        ASSERT_EQ(bitmap.GetSize(), (YVector2DT<int>{2, 3})) << start;
        EXPECT_EQ(PixelOf(bitmap, 1, 2), YColor(9, 8, 7)) << start;
    }
}
