// YWalkGlyphs: the glyphs of a laid-out text with their places, the walk every text drawer paints by.
#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YRectT.h"
#include "graphics/fonts/YFont.h"
#include "graphics/text/YTextLayout.h"

#include <cstdint>

// Walks the lines of `layout` (started on its text source) from its current line, character by
// character: control characters other than tab are skipped without moving the pen; every other
// character advances the pen by its glyph's advance plus the letter spacing, and a blank or tab also by
// its share of the justification's spare pixels. `paint(dest, mask)` receives each glyph that has a
// mask, with the rectangle it covers (the glyph's offsets from the pen, its top placed on the line's
// ascent). The walk stops at the last line, or when the next line would start below the layout's
// rectangle. Exceptions of the font and of `paint` pass on.
template <typename TPaint>
void YWalkGlyphs(YTextLayout& layout, TPaint&& paint)
{
    YTextSource& source = layout.source;
    YFont& font = *source.font;
    const int32_t length = source.text.GetLength();
    while (layout.lineIndex < layout.lineCount)
    {
        while (layout.drawCount > 0 && source.index < length)
        {
            --layout.drawCount;
            const char16_t c = source.Next();
            if (c < 32 && c != 9)
                continue;
            const YGlyph& glyph = font.Glyph(c);
            const int32_t gx = layout.x + glyph.left;
            const int32_t gy = layout.y + glyph.top - font.GetAscent() + layout.ascent;
            int32_t advance = glyph.advanceX + layout.letterSpacing;
            if (c <= 32 && layout.blanks > 0)
            {
                const int32_t share = layout.sparePixels / layout.blanks;
                advance += share;
                layout.sparePixels -= share;
                --layout.blanks;
            }
            layout.x += advance;
            layout.y += glyph.advanceY;
            if (const YAlphaMask* mask = glyph.mask.get())
                paint(YRectT<int>{gx, gy, gx + mask->GetWidth() - 1, gy + mask->GetHeight() - 1}, *mask);
        }
        if (layout.nextLineTop > layout.rect.bottom)
            return;
        layout.NextLine();
        ++layout.lineIndex;
    }
}
