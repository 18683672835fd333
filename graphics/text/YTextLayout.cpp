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

void YTextLayout::MeasureLine()
{
    ascent = width = height = keptHeight = drawCount = consumed = blanks = letterSpacing = 0;
    endedByLineFeed = endOfText = 0;
    YFont& font = *source.font;
    const int32_t fontAscent = font.GetAscent();
    const int32_t fontHeight = font.GetLineStep();
    int64_t lineWidth = 0;
    int32_t kept = 0;
    // The last break candidate: the count after it, and the measures before it.
    int32_t breakPosition = 0;
    int64_t breakWidth = 0;
    int32_t breakAscent = 0;
    int32_t breakHeight = 0;
    int32_t breakKeptHeight = 0;
    for (;;)
    {
        if (!source.HasMore())
        {
            endedByLineFeed = endOfText = 1;
            break;
        }
        const char16_t c = source.Next();
        ascent = std::max(ascent, fontAscent);
        height = std::max(height, fontHeight);
        if (c < 33)
        {
            breakPosition = kept + 1;
            breakWidth = lineWidth;
            breakAscent = ascent;
            breakHeight = height;
            breakKeptHeight = keptHeight;
            if (c == 10)
            {
                endedByLineFeed = 1;
                break;
            }
            if (c < 32 && c != 9)
            {
                ++kept;
                keptHeight = height;
                continue;
            }
            ++blanks;
        }
        const int64_t next = lineWidth + font.GetGlyph(c).advanceX;
        if (next > rectWidth)
            break;
        ++kept;
        keptHeight = height;
        lineWidth = next;
    }
    if (endOfText || breakPosition == 0)
    {
        drawCount = consumed = kept;
        width = Saturate(lineWidth);
    }
    else
    {
        // A line feed, or an overflow after a break candidate: the line ends after the candidate, which
        // is not drawn and takes no justification width.
        consumed = breakPosition;
        drawCount = breakPosition - 1;
        width = Saturate(breakWidth);
        ascent = breakAscent;
        height = breakHeight;
        keptHeight = breakKeptHeight;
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
            lineWidth += font.GetGlyph(c).advanceX;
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
            word += textSource.font->GetGlyph(c).advanceX;
            widestWord = std::max(widestWord, word);
        }
        else
        {
            word = 0;
        }
    }
    return Saturate(widestWord);
}
