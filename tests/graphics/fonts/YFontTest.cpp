// Tests of YFont on FreeType: loading, description, sizes, synthetic styles, glyphs and their caches.
#include "graphics/fonts/YFont.h"

#include "YTestFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The tests load DejaVu files into a YFont and check what the face reports, then its sizes, glyphs
// and text measures. Load does the steps in the order the tests rely on: the file first and the
// size second, since SetSize fails on a font with no face. Glyphs are rendered on request and kept
// until the size changes. The font library must be running while a font is open, and stopping it
// closes the fonts.
class YFontTest : public YFontLibraryTest
{
protected:
    // DejaVu Sans (or another DejaVu file) at a pixel height of 16.
    void Load(YFont& font, const char* file = "DejaVuSans.ttf", double height = -16)
    {
        YFontDescriptor descriptor;
        descriptor.file = YString::FromUTF8(YDejaVuPath(file).c_str());
        font.LoadFromFile(descriptor);
        font.SetSize(height, 0);
    }
};
} // namespace

TEST_F(YFontTest, DescribesFacesWithoutStyleNamesThatOnlyRestateTheirFlags)
{
    struct Case
    {
        const char* file;
        const char* name;
        // Bit 1 is italic and bit 2 is bold, so 3 is both. "ExtraLight" has no bit and therefore
        // stays in the name, while "Bold" and "Oblique" are told by the flags and left out.
        uint8_t flags;
    };
    const Case cases[] = {
        {"DejaVuSans.ttf", "DejaVu Sans", 0}, // style "Book"
        {"DejaVuSans-Bold.ttf", "DejaVu Sans", 2},
        {"DejaVuSans-Oblique.ttf", "DejaVu Sans", 1},
        {"DejaVuSans-BoldOblique.ttf", "DejaVu Sans", 3},
        {"DejaVuSans-ExtraLight.ttf", "DejaVu Sans ExtraLight", 0},
        {"DejaVuSerif-BoldItalic.ttf", "DejaVu Serif", 3},
    };
    for (const Case& c : cases)
    {
        YFont font;
        Load(font, c.file);
        EXPECT_EQ(YTestText(font.name), c.name) << c.file;
        EXPECT_EQ(font.styleFlags, c.flags) << c.file;
        EXPECT_EQ(YTestText(font.file), YDejaVuPath(c.file));
    }
}

TEST_F(YFontTest, LoadersReportWhatFreeTypeCannotRead)
{
    YTemporaryFolder folder;
    // A thousand zero bytes have no font signature, so the failure comes from the contents and not
    // from a missing file.
    const std::string garbage(1000, '\0');
    YFont font;
    EXPECT_EQ(YCatchMessage([&] { font.LoadFromMemory(garbage.data(), int32_t(garbage.size())); }),
              "Invalid file contents. Unknown font file format.");
    YFontDescriptor missing;
    missing.file = YString::FromUTF8((folder / "missing.ttf").c_str());
    EXPECT_EQ(YCatchMessage([&] { font.LoadFromFile(missing); }),
              "Invalid file contents. Invalid font file format.");
    // Two failed loads must leave the font closed, not half open.
    EXPECT_FALSE(font.IsOpen());
}

TEST_F(YFontTest, SetsCharacterAndPixelSizesAndRefusesSizesFreeTypeCannotHold)
{
    YFont font;
    // A positive height is a character size, and a negative one such as -16 is a height in pixels.
    Load(font, "DejaVuSans.ttf", 12);
    EXPECT_EQ(font.GetRequestedHeight(), 12.0);
    const int32_t pointAscent = font.GetAscent();
    EXPECT_GT(pointAscent, 8);
    // The descent counts as a positive distance below the baseline, so it is added and not
    // subtracted.
    EXPECT_GE(font.GetLineHeight(), font.GetAscent() + font.GetDescent());
    font.SetSize(-16, 0);
    EXPECT_GT(font.GetAscent(), pointAscent);
    EXPECT_GE(font.GetLineHeight(), 16);
    // Not a number, infinite, and too large in either direction. Each is tried as the height and
    // then as the second argument beside a valid height.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          1e12, -70000.0};
    for (const double size : bad)
    {
        EXPECT_EQ(YCatchMessage([&] { font.SetSize(size, 0); }), "Unable to accept required font size.")
            << size;
        EXPECT_EQ(YCatchMessage([&] { font.SetSize(12, size); }), "Unable to accept required font size.")
            << size;
    }
    // The size 12 is valid, but with no face loaded there is nothing to set it on, and the message
    // is the same.
    YFont empty;
    EXPECT_EQ(YCatchMessage([&] { empty.SetSize(12, 0); }), "Unable to accept required font size.");
}

TEST_F(YFontTest, RendersGlyphsOnceIntoTheDirectTableAndTheSortedBuckets)
{
    YFont font;
    Load(font);
    const YGlyph& a = font.GetGlyph('A');
    // Copied as a number because SetSize below discards the rendered glyphs, after which the
    // reference must not be relied on.
    const int32_t advance = a.advanceX;
    ASSERT_TRUE(a.mask);
    EXPECT_TRUE(a.mask->HasRuns());
    EXPECT_GT(a.advanceX, 5);
    EXPECT_EQ(a.advanceY, 0);
    // The mask's top lies below the line top by the ascent less the glyph's height above the baseline.
    EXPECT_EQ(a.top + a.mask->GetHeight(), font.GetAscent());
    // The same address shows that the second request was answered from the cache.
    EXPECT_EQ(&font.GetGlyph('A'), &a);
    // A blank has an advance but no mask, so code that draws glyphs has to check the mask first.
    const YGlyph& blank = font.GetGlyph(' ');
    EXPECT_FALSE(blank.mask);
    EXPECT_GT(blank.advanceX, 0);

    // Code 255 is the last in the direct table and 256 the first in the buckets.
    const YGlyph& last = font.GetGlyph(255);
    const YGlyph& first = font.GetGlyph(256);
    EXPECT_NE(&last, &first);
    for (const uint16_t code : {0x3A9, 0x2C6, 0x1E9E, 0x100 + 64, 0x3A9})
        font.GetGlyph(code);
    // The five are 0x100, 0x3A9, 0x2C6, 0x1E9E and 0x140. The second request for 0x3A9 adds
    // nothing, and 'A', the blank and 255 are in the direct table and not counted.
    EXPECT_EQ(font.GetBucketGlyphCount(), 5);
    EXPECT_EQ(&font.GetGlyph(0x100 + 64), &font.GetGlyph(0x140));

    // A new size makes all rendered glyphs wrong, so the buckets are emptied and 'A' is rendered
    // again with a larger advance.
    font.SetSize(-32, 0);
    EXPECT_EQ(font.GetBucketGlyphCount(), 0);
    EXPECT_GT(font.GetGlyph('A').advanceX, advance);
}

TEST_F(YFontTest, SyntheticBoldStretchesAFaceThatIsNotBold)
{
    YFont regular;
    Load(regular, "DejaVuSans.ttf", -40);
    const int32_t plain = regular.GetGlyph('M').mask->GetWidth();
    regular.SetSyntheticStyle(true, false);
    EXPECT_EQ(regular.styleFlags, YFontDescriptor::StyleBold);
    const int32_t stretched = regular.GetGlyph('M').mask->GetWidth();
    // The stretch is a quarter of the width; two pixels are allowed for rounding to whole pixels.
    EXPECT_NEAR(stretched, plain * 1.25, 2.0);

    YFont bold;
    Load(bold, "DejaVuSans-Bold.ttf", -40);
    const int32_t own = bold.GetGlyph('M').mask->GetWidth();
    bold.SetSyntheticStyle(true, false);
    // The face is bold by itself, so asking for bold must not widen it a second time.
    EXPECT_EQ(bold.GetGlyph('M').mask->GetWidth(), own);
    bold.SetSyntheticStyle(false, true);
    // Passing false for bold does not take away the face's own bold flag.
    EXPECT_EQ(bold.styleFlags, YFontDescriptor::StyleBold | YFontDescriptor::StyleItalic);
}

TEST_F(YFontTest, AGlyphPastThePixelCapKeepsItsAdvanceWithoutAMask)
{
    YFont font;
    Load(font, "DejaVuSans.ttf", -20000);
    const YGlyph& m = font.GetGlyph('M');
    // The glyph is too large to render, yet the advance remains so that text can still be
    // measured.
    EXPECT_FALSE(m.mask);
    EXPECT_GT(m.advanceX, 10000);
}

TEST_F(YFontTest, StoppingTheLibraryClosesOpenFontsSoTheyFreeNothingLater)
{
    // Held by pointer so that the test can destroy the font while the library is stopped.
    auto font = std::make_unique<YFont>();
    Load(*font);
    font->GetGlyph('x');
    YStopFontLibrary();
    EXPECT_FALSE(font->IsOpen());
    EXPECT_FALSE(YIsFontLibraryStarted());
    // The destructor runs with no library behind it. The font was closed by the stop, so it has
    // nothing left to release.
    font.reset();
    YStartFontLibrary();
    YFont again;
    Load(again);
    EXPECT_TRUE(again.IsOpen());
}

TEST_F(YFontTest, MeasuresTextWidthSizeAndTheCharactersThatFit)
{
    YTestFont font;
    // Each character of the test font is 7 wide, so four give 28. The size below takes the widest
    // line, 3 * 7 = 21, and two lines of 12.
    EXPECT_EQ(font.GetTextWidth("ab c"), 28);
    EXPECT_EQ(font.GetTextSize("ab\ncde"), (YVector2DT<int>{21, 24}));
    int32_t used = -1;
    // Counting stops before the line feed, although a third character would fit into 21.
    EXPECT_EQ(font.GetCharsInWidth(YString("ab\nc"), 21, &used), 2);
    EXPECT_EQ(used, 14);
    // The carriage return is counted but has no width: a, it and b are three characters in 14
    // pixels.
    EXPECT_EQ(font.GetCharsInWidth(YString("a\rbc"), 14, &used), 3);
    EXPECT_EQ(font.GetCharsInWidth(YString("abc"), 100, nullptr), 3);
    // ab cd: wider than the first four characters, narrower than all five.
    EXPECT_EQ(font.GetCharsInWidthWrapped(YString("ab cd"), 30, &used), 3);
    // Four characters take 28 and five take 35, so the break goes back to the blank. The blank
    // counts among the 3 characters, but its width is not in the 14.
    EXPECT_EQ(used, 14);
    // Without a blank to break at, the word is cut after the four characters that fit.
    EXPECT_EQ(font.GetCharsInWidthWrapped(YString("abcdef"), 30, &used), 4);
    EXPECT_EQ(used, 28);
    // The line feed is counted here, so the next line starts after it, while GetCharsInWidth stops
    // before it.
    EXPECT_EQ(font.GetCharsInWidthWrapped(YString("ab\ncd"), 100, &used), 3);
    EXPECT_EQ(used, 14);
}
