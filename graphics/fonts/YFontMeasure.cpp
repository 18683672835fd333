// YFont: text width, text size and how many characters fit a width.
#include "graphics/fonts/YFont.h"
#include "graphics/text/YTextLayout.h"

#include <algorithm>

// Measures text by adding up glyph advances in 64 bits, with glyphs rendered into the cache on
// first use and upper-case mode applied by Glyph. The full text size is left to a YTextLayout
// pass. Both fit counts walk forward until a character overflows; the wrapped one also remembers
// the last break, so that it can return there.
int32_t YFont::GetTextWidth(const YString& text)
{
    int64_t width = 0;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
        width += Glyph(text.GetAt(i)).advanceX;
    return int32_t(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

YVector2DT<int> YFont::GetTextSize(const YString& text)
{
    YTextLayout layout;
    layout.Start(YRectT<int>{0, 0, 0x7FFFFFFD, 0x7FFFFFFD}, YTextSource{text, this, 0}, 0);
    return YVector2DT<int>{layout.widest, layout.totalHeight};
}

int32_t YFont::GetCharsInWidth(const YString& text, int32_t width, int32_t* used)
{
    const int length = text.GetLength();
    int64_t sum = 0;
    int count = 0;
    for (; count < length; ++count)
    {
        const char16_t c = text.GetAt(count);
        if (c == 10)
            break;
        // Skipped characters still count toward the result; only their width is left out.
        if (c < 32 && c != 9)
            continue;
        const int64_t next = sum + Glyph(c).advanceX;
        // An exact fit is accepted: advances of 10 in a width of 20 count two characters.
        if (next > width)
            break;
        sum = next;
    }
    if (used != nullptr)
        *used = int32_t(sum);
    return count;
}

int32_t YFont::GetCharsInWidthWrapped(const YString& text, int32_t width, int32_t* used)
{
    return GetCharsInWidthWrapped(text, 0, width, used);
}

int32_t YFont::GetCharsInWidthWrapped(const YString& text, int32_t start, int32_t width, int32_t* used)
{
    const int length = text.GetLength() - start;
    int64_t sum = 0;
    int breakIndex = -1;
    int64_t breakWidth = 0;
    for (int i = 0; i < length; ++i)
    {
        const char16_t c = text.GetAt(start + i);
        if (c <= 32)
        {
            // Recorded before the blank is measured, so a blank that itself overflows stays on
            // this line. With letters of 10, a blank of 5 and width 40, "ab cd" overflows at d and
            // returns 3 with 20 used.
            breakIndex = i + 1;
            breakWidth = sum;
            if (c == 10)
            {
                if (used != nullptr)
                    *used = int32_t(sum);
                return i + 1;
            }
        }
        const int64_t next = sum + Glyph(c).advanceX;
        if (next > width)
        {
            if (breakIndex >= 0)
            {
                if (used != nullptr)
                    *used = int32_t(breakWidth);
                return breakIndex;
            }
            if (used != nullptr)
                *used = int32_t(sum);
            // This is 0 when even the first character is too wide, so a caller advancing by the
            // result must expect no progress.
            return i;
        }
        sum = next;
    }
    if (used != nullptr)
        *used = int32_t(sum);
    return length;
}
