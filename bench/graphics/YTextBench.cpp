// Speed of plain text layout, glyph-run text output and styled text, each beside its baseline: a width
// pass over the text, the glyph masks painted at precomputed places, and plain text output of the same
// words.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "graphics/stml/YSTML.h"
#include "graphics/text/YTextLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Width in pixels of every layout and of the page, so that lines broken at this width fit the
// bitmap they are painted on.
constexpr int kWidth = 300;

// DejaVu Sans at 13 pixels, or null when the font is not installed (the benchmarks then skip).
YFont* Font(const char* file = "DejaVuSans.ttf")
{
    // Fonts loaded so far, found again by their path and kept until the program ends. Each lies on
    // the heap by itself, so pointers handed out stay good when the vector grows.
    static std::vector<std::unique_ptr<YFont>> fonts;
    for (const auto& font : fonts)
        if (font->file.EqualsNoCase(
                YString::FromUTF8((std::string("/usr/share/fonts/truetype/dejavu/") + file).c_str())))
            return font.get();
    YStartFontLibrary();
    auto font = std::make_unique<YFont>();
    try
    {
        YFontDescriptor descriptor;
        descriptor.file =
            YString::FromUTF8((std::string("/usr/share/fonts/truetype/dejavu/") + file).c_str());
        font->LoadFromFile(descriptor);
        font->SetSize(-13, 0);
    }
    catch (...)
    {
        // A font that failed to load is not stored, so the next call for it tries again.
        return nullptr;
    }
    fonts.push_back(std::move(font));
    return fonts.back().get();
}

// About `bytes` characters of words and blanks.
std::string Words(size_t bytes)
{
    static const char* const kWords[] = {"filter",    "modulation", "of",    "the",     "cutoff",
                                         "resonance", "and",        "drive", "follows", "an",
                                         "LFO,",      "envelope",   "notes", "gain."};
    std::string text;
    // The i / 3 breaks up the pattern: i * 7 modulo 14 alone would only alternate between words 0
    // and 7. The indices start 0, 7, 0, 8, 1, 8, 2. The text is the same in every run, and since
    // the loop stops at the first word that reaches `bytes`, it is at most 10 characters longer.
    for (size_t i = 0; text.size() < bytes; ++i)
        text += std::string(kWords[(i * 7 + i / 3) % 14]) + " ";
    return text;
}

const YString& Paragraph()
{
    static const YString text = YString::FromUTF8(Words(4096).c_str());
    return text;
}

// Counts one whole Paragraph() per iteration, so it suits only benchmarks that go through that
// text exactly once each time.
void Report(benchmark::State& state)
{
    state.counters["chars/s"] =
        benchmark::Counter(double(state.iterations()) * Paragraph().GetLength(), benchmark::Counter::kIsRate);
}

// Baseline of the layout: one pass of advances over the text.
void TextWidthPass(benchmark::State& state)
{
    YFont* font = Font();
    if (font == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    for (auto _ : state)
        benchmark::DoNotOptimize(font->GetTextWidth(Paragraph()));
    Report(state);
}

void TextLayoutLines(benchmark::State& state)
{
    YFont* font = Font();
    if (font == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    for (auto _ : state)
    {
        YTextLayout layout;
        // The bottom edge is far below any line, so height does not limit the layout; the
        // inclusive height, one more than the bottom, still fits a 32-bit int.
        layout.Start(YRectT<int>{0, 0, kWidth - 1, 0x7FFFFFFD}, YTextSource{Paragraph(), font, 0}, 3);
        // Start has already set up the first line, so the count begins at 1.
        for (int i = 1; i < layout.lineCount; ++i)
            layout.NextLine();
        benchmark::DoNotOptimize(layout.nextLineTop);
    }
    Report(state);
}

// The glyph places of the paragraph laid out at kWidth, as the text output would paint them.
struct Placed
{
    YRectT<int> rect;
    // Owned by the font's glyph, not by this record: it holds only as long as the font keeps that
    // glyph.
    const YAlphaMask* mask;
};

// Walks the lines as text output would, but ahead of the timing, so that GlyphMasksAtPlaces
// measures the painting of masks alone.
std::vector<Placed> PlaceGlyphs(YFont& font)
{
    std::vector<Placed> placed;
    YTextLayout layout;
    layout.Start(YRectT<int>{0, 0, kWidth - 1, 0x7FFFFFFD}, YTextSource{Paragraph(), &font, 0}, 3);
    for (int line = 0; line < layout.lineCount; ++line, layout.NextLine())
    {
        // Working copies for this line: x moves on with each glyph, while the spare pixels and
        // blanks are used up.
        int32_t x = layout.x;
        int32_t spare = layout.sparePixels;
        int32_t blanks = layout.blanks;
        for (int i = 0; i < layout.drawCount; ++i)
        {
            const char16_t c = layout.source.text[layout.source.index + i];
            const YGlyph& glyph = font.GetGlyph(c);
            // A glyph without a mask paints nothing, yet still moves x on below.
            if (glyph.mask)
            {
                const int32_t gx = x + glyph.left;
                const int32_t gy = layout.y + glyph.top;
                placed.push_back(
                    Placed{{gx, gy, gx + glyph.mask->GetWidth() - 1, gy + glyph.mask->GetHeight() - 1},
                           glyph.mask.get()});
            }
            int32_t advance = glyph.advanceX + layout.letterSpacing;
            if (c <= 32 && blanks > 0)
            {
                // Dividing what is left by the blanks left hands out every pixel: 7 spare over 3
                // blanks gives 2, 2 and 3. The test for blanks above also keeps this from dividing
                // by zero.
                const int32_t share = spare / blanks;
                advance += share;
                spare -= share;
                --blanks;
            }
            x += advance;
        }
    }
    return placed;
}

// One bitmap for all the painting benchmarks. It is never cleared, so each iteration blends over
// the text of those before.
YBitmap& Page()
{
    static YBitmap page(YVector2DT<int>{kWidth, 2000});
    return page;
}

void GlyphMasksAtPlaces(benchmark::State& state)
{
    YFont* font = Font();
    if (font == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    const std::vector<Placed> placed = PlaceGlyphs(*font);
    const YColor ink(20, 30, 40, 230);
    for (auto _ : state)
    {
        for (const Placed& glyph : placed)
            YDrawerToYBitmap::AlphaMaskOp<YColorOp::Alphablend>(Page(), glyph.rect, *glyph.mask, {0, 0}, ink);
        benchmark::ClobberMemory();
    }
    Report(state);
}

// Same text, font, ink and page as GlyphMasksAtPlaces, so the difference between the two is what
// layout and glyph lookup add.
void AlignedTextOutAlphablend(benchmark::State& state)
{
    YFont* font = Font();
    if (font == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    const YColor ink(20, 30, 40, 230);
    for (auto _ : state)
    {
        YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Alphablend>(Page(), YRectT<int>{0, 0, kWidth - 1, 1999},
                                                                 Paragraph(), *font, 3, ink);
        benchmark::ClobberMemory();
    }
    Report(state);
}

// A bitmap drawer whose style answers DejaVu for every font and plain colours.
class YStyledPage : public YDrawerToYBitmap
{
public:
    YStyledPage()
        : YDrawerToYBitmap(&Page())
        , m_regular(Font())
        , m_bold(Font("DejaVuSans-Bold.ttf"))
    {
    }
    YFont* GetFont(int32_t number) override { return number == 1 || number >= 4 ? m_bold : m_regular; }
    YColor GetColor(int32_t number) override
    {
        return number == 2 ? YColor(200, 0, 0, 255) : YColor(0, 0, 0, 255);
    }

private:
    YFont* m_regular;
    YFont* m_bold;
};

// Twenty paragraphs of about 200 characters with a few styles, and a table row of two cells.
const std::string& HelpWords()
{
    // At least 4000 characters, so that each of the 20 paragraphs cut from it gets its full 200.
    static const std::string words = Words(20 * 200);
    return words;
}

const YString& HelpMarkup()
{
    static const YString markup = []
    {
        std::string text = "<header1>Help</header1>";
        const std::string& words = HelpWords();
        for (int i = 0; i < 20; ++i)
        {
            const std::string part = words.substr(size_t(i) * 200, 200);
            // The cuts at 60, 80, 120 and 140 add up to the whole part, whether or not they split
            // a word. The words hold no angle brackets or ampersands, so they need no escaping.
            text += "<p>" + part.substr(0, 60) + "<b>" + part.substr(60, 20) + "</b>" + part.substr(80, 40) +
                    "<cred>" + part.substr(120, 20) + "</cred>" + part.substr(140) + "</p>";
            // One table row after the eleventh paragraph. It repeats 120 characters of it, so this
            // page holds a little more text than the plain one.
            if (i == 10)
                text += "<tr cellspaces=\"6\" border=\"1\"><td width=\"30%\">Cutoff</td><td>" +
                        part.substr(0, 120) + "</td></tr>";
        }
        return YString::FromUTF8(text.c_str());
    }();
    return markup;
}

void HelpPagePlainText(benchmark::State& state)
{
    if (Font() == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    YStyledPage drawer;
    // The words of the styled page as one run without markup, painted on the same kind of drawer.
    const YString text = YString::FromUTF8(HelpWords().c_str());
    for (auto _ : state)
    {
        drawer.AlignedTextOut(Font(), YRectT<int>{0, 0, kWidth - 1, 1999}, text, 3, YColor(0, 0, 0, 255),
                              YColorOp::Alphablend);
        benchmark::ClobberMemory();
    }
}

void HelpPageStyledText(benchmark::State& state)
{
    if (Font() == nullptr)
        return state.SkipWithError("DejaVu Sans is not installed");
    YStyledPage drawer;
    // Made once outside the loop, so building the document from its markup is not part of the
    // time; layout and painting are.
    YSTML document(HelpMarkup());
    // Holds pointers to the document and the drawer, so both must outlive it.
    YSTMLPaintContext context{&document, &drawer, 0, YColor(0, 0, 0, 255)};
    for (auto _ : state)
    {
        // Layout comes first in each iteration, since the height it returns sets the bottom edge
        // of the rectangle to paint.
        const int32_t height = document.Layout(context, kWidth, 2000);
        document.Paint(context, YRectT<int>{0, 0, kWidth - 1, height - 1}, false);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(TextWidthPass);
BENCHMARK(TextLayoutLines);
BENCHMARK(GlyphMasksAtPlaces);
BENCHMARK(AlignedTextOutAlphablend);
BENCHMARK(HelpPagePlainText);
BENCHMARK(HelpPageStyledText);
