// Test support: a font with fixed metrics, advances and box masks, and the DejaVu files FreeType tests load.
#pragma once

#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The folder of Debian's fonts-dejavu-core.
inline std::string YDejaVuPath(const std::string& file)
{
    return "/usr/share/fonts/truetype/dejavu/" + file;
}

// Loads DejaVu Sans at `size` (YFont::SetSize's height) into `font`, starting the font library.
inline void YLoadDejaVuSans(YFont& font, int32_t size)
{
    YStartFontLibrary();
    YFontDescriptor descriptor;
    descriptor.file = YString::FromUTF8(YDejaVuPath("DejaVuSans.ttf").c_str());
    font.LoadFromFile(descriptor);
    font.SetSize(size, 0);
}

// A font without a face: every character advances `advance` pixels (or its own advance from
// `advances`), its line is `lineHeight` high with `ascent` above the baseline, and a character above
// 32 shows a full box of (advance - 1) x ascent from the line top. Counts the glyphs it renders and
// records their codes, so tests see what the painters asked for.
class YTestFont : public YFont
{
public:
    explicit YTestFont(int32_t advanceWidth = 7, int32_t ascent = 9, int32_t descent = 3,
                       int32_t lineHeight = 12)
        : advance(advanceWidth)
    {
        SetMetrics(ascent, descent, lineHeight);
    }

    void RenderGlyph(uint16_t code, YGlyph& glyph) override
    {
        glyph.Reset();
        glyph.valid = 1;
        ++renders;
        rendered.push_back(code);
        const auto own = advances.find(code);
        glyph.advanceX = own != advances.end() ? own->second : advance;
        if (code <= 32 || glyph.advanceX < 2)
            return;
        glyph.mask = std::make_unique<YAlphaMask>();
        glyph.mask->SetSize(YVector2DT<int>{glyph.advanceX - 1, GetAscent()});
        glyph.mask->Fill(255);
        glyph.mask->BuildRuns();
    }

    int32_t advance;
    std::map<uint16_t, int32_t> advances;
    int renders = 0;
    std::vector<uint16_t> rendered;
};

// The message of the YException a call throws.
template <typename TCall>
std::string YCatchMessage(TCall&& call)
{
    return YTestText(YCatchException(call).message);
}

// Starts the font library for a test suite (it stays started; starting again does nothing).
class YFontLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { YStartFontLibrary(); }
};
