// YTextLayout: line breaking, vertical placement and alignment of plain text.
#include "graphics/text/YTextLayout.h"

#include "graphics/fonts/YFont.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A 64-bit sum cut to the 32-bit range.
int32_t Saturate(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
} // namespace

namespace
{
// The characters of a text as code units: an 8-bit literal's bytes widened as signed bytes, or the
// 16-bit units.
struct LiteralUnits
{
    const char* bytes;
    char16_t operator[](int32_t i) const { return char16_t(int16_t(static_cast<signed char>(bytes[i]))); }
};
struct WideUnits
{
    const char16_t* units;
    char16_t operator[](int32_t i) const { return units[i]; }
};

// Calls `walk` with the text's characters in the form it holds them.
template <typename TWalk>
void WithUnits(const YString& text, TWalk&& walk)
{
    if (const char* bytes = text.GetLiteral())
        walk(LiteralUnits{bytes});
    else
        walk(WideUnits{text.GetUnits()});
}

// What the walk of one line found: where it stopped, how it ended, its width, its blanks and its last
// break candidate (index -1: none) with the width before it.
struct LineScan
{
    int32_t index;
    bool ended;
    bool lineFeed;
    int64_t width;
    int32_t blanks;
    int32_t breakIndex;
    int64_t breakWidth;
};

// Walks the characters from `index` while their advances fit `limit`. Everything lives in locals, so
// that the glyph look-up (which may render) cannot force them out of registers.
template <typename TUnits>
LineScan ScanLine(TUnits units, int32_t index, int32_t length, YFont& font, int64_t limit)
{
    int64_t width = 0;
    int32_t blanks = 0;
    int32_t breakIndex = -1;
    int64_t breakWidth = 0;
    for (; index < length; ++index)
    {
        const char16_t c = units[index];
        // Blanks and control characters are break candidates; letters take the one test.
        if (c <= 32) [[unlikely]]
        {
            breakIndex = index;
            breakWidth = width;
            if (c < 32 && c != 9)
            {
                if (c == 10)
                    return LineScan{index, false, true, width, blanks, breakIndex, breakWidth};
                continue;
            }
            ++blanks;
        }
        const int64_t next = width + font.Glyph(c).advanceX;
        if (next > limit)
            return LineScan{index, false, false, width, blanks, breakIndex, breakWidth};
        width = next;
    }
    return LineScan{index, true, false, width, blanks, breakIndex, breakWidth};
}
} // namespace

void YTextLayout::MeasureLine()
{
    ascent = width = height = keptHeight = drawCount = consumed = blanks = letterSpacing = 0;
    endedByLineFeed = endOfText = 0;
    YFont& font = *source.font;
    const int32_t length = source.text.GetLength();
    const int32_t first = source.index;
    const int64_t limit = rectWidth;
    // One font per text: the line's ascent and height are the font's as soon as it has a character, and
    // its kept height is that height once a character is kept.
    if (first < length)
    {
        ascent = font.GetAscent();
        height = font.GetLineStep();
    }
    // Every character before the one read is kept (control characters without width), so the count kept
    // is the distance from the line's first character.
    LineScan scan{};
    WithUnits(source.text, [&](auto units) { scan = ScanLine(units, first, length, font, limit); });
    const int32_t index = scan.index;
    const bool ended = scan.ended;
    const int64_t lineWidth = scan.width;
    const int32_t breakIndex = scan.breakIndex;
    const int64_t breakWidth = scan.breakWidth;
    source.index = ended ? length : index + 1;
    endedByLineFeed = ended || scan.lineFeed;
    endOfText = ended;
    blanks = scan.blanks;
    const int32_t kept = index - first;
    if (ended || breakIndex < 0)
    {
        drawCount = consumed = kept;
        width = Saturate(lineWidth);
        keptHeight = kept > 0 ? height : 0;
    }
    else
    {
        // A line feed, or an overflow after a break candidate: the line ends after the candidate, which
        // is not drawn and takes no justification width.
        consumed = breakIndex - first + 1;
        drawCount = consumed - 1;
        width = Saturate(breakWidth);
        keptHeight = drawCount > 0 ? height : 0;
        --blanks;
    }
    if (keptHeight == 0)
        ascent = height - 1;
}

void YTextLayout::MeasureSingleLine()
{
    ascent = width = height = keptHeight = drawCount = consumed = blanks = letterSpacing = 0;
    endedByLineFeed = 0;
    endOfText = 1;
    YFont& font = *source.font;
    const int32_t fontAscent = font.GetAscent();
    const int32_t fontHeight = font.GetLineStep();
    int64_t lineWidth = 0;
    int32_t count = 0;
    char16_t last = 0;
    while (source.HasMore())
    {
        const char16_t c = source.Next();
        if (c == 10)
        {
            endedByLineFeed = 1;
            break;
        }
        ascent = std::max(ascent, fontAscent);
        height = std::max(height, fontHeight);
        keptHeight = height;
        if (c == 32 || c == 9)
            ++blanks;
        if (c >= 32 || c == 9)
            lineWidth += font.Glyph(c).advanceX;
        ++count;
        last = c;
    }
    // Without a line feed, a last blank or control character is not drawn (its advance stays counted).
    if (!endedByLineFeed && count > 0 && last >= 1 && last <= 32)
        --count;
    drawCount = consumed = count;
    width = Saturate(lineWidth);
    if (keptHeight == 0)
        ascent = height - 1;
}

void YTextLayout::Start(YRectT<int> layoutRect, const YTextSource& textSource, uint32_t layoutFlags)
{
    source = textSource;
    blanks = sparePixels = 0;
    ascent = drawCount = -1;
    rect = layoutRect;
    rectWidth = Saturate(int64_t(rect.right) + 1 - rect.left);
    rectHeight = Saturate(int64_t(rect.bottom) + 1 - rect.top);
    flags = layoutFlags;
    x = rect.left;
    y = rect.top;
    if ((flags & SingleLine) == 0)
    {
        lineCount = 0;
        int64_t total = 0;
        widest = 0;
        int32_t lineStart = 0;
        for (;;)
        {
            source.index = lineStart;
            MeasureLine();
            if (consumed == 0)
                break;
            ++lineCount;
            total += height;
            widest = std::max(widest, width);
            lineStart += consumed;
        }
        totalHeight = Saturate(total);
    }
    else
    {
        lineCount = 1;
        source.index = 0;
        MeasureSingleLine();
        totalHeight = height;
        widest = width;
    }
    int64_t offset = 0;
    if (flags & VerticalCenter)
        offset = (int64_t(rectHeight) - totalHeight) / 2;
    else if (flags & Bottom)
        offset = int64_t(rectHeight) - totalHeight;
    if (offset < 0)
        offset = 0;
    nextLineTop = Saturate(rect.top + offset);
    nextLineStart = 0;
    lineIndex = 0;
    NextLine();
}

void YTextLayout::NextLine()
{
    source.index = nextLineStart;
    if ((flags & SingleLine) == 0)
        MeasureLine();
    if (consumed == 0)
        return;
    const int32_t lineStart = nextLineStart;
    nextLineStart += consumed;
    letterSpacing = 0;
    sparePixels = 0;
    switch (flags & AlignMask)
    {
    case AlignLeft:
        x = rect.left;
        break;
    case AlignCenter:
        x = Saturate(rect.left + ((int64_t(rectWidth) - width + 1) >> 1));
        break;
    case AlignRight:
        x = Saturate(int64_t(rect.left) + rectWidth - width);
        break;
    default:
        x = rect.left;
        if (!endOfText && !endedByLineFeed)
        {
            const int64_t spare = int64_t(rectWidth) - width;
            if (consumed >= 2)
            {
                letterSpacing = Saturate(spare / (consumed - 1));
                sparePixels = Saturate(spare - int64_t(consumed - 1) * letterSpacing);
            }
            else
            {
                sparePixels = Saturate(spare);
            }
        }
        break;
    }
    y = nextLineTop;
    source.index = lineStart;
    nextLineTop = Saturate(int64_t(nextLineTop) + height);
}

int32_t YTextLayout::GetWidestWordWidth(YTextSource& textSource)
{
    int64_t widestWord = 0;
    int64_t word = 0;
    textSource.index = 0;
    while (textSource.HasMore())
    {
        const char16_t c = textSource.Next();
        if (c >= 33)
        {
            word += textSource.font->Glyph(c).advanceX;
            widestWord = std::max(widestWord, word);
        }
        else
        {
            word = 0;
        }
    }
    return Saturate(widestWord);
}
