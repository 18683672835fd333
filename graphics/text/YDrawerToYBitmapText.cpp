// Text output of the software rasteriser and the bitmap drawer's text slot: laid-out plain text painted
// glyph by glyph.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/text/YTextLayout.h"

template <YColorOp::Value Op>
void YDrawerToYBitmap::AlignedTextOutOp(YBitmap& target, YRectT<int> rect, const YString& text, YFont& font,
                                        uint32_t flags, const YColor& colour)
{
    // The source holds its own reference to the text for the call (a literal stays borrowed).
    YTextLayout layout;
    layout.Start(rect, YTextSource{text, &font, 0}, flags & 255);
    TextRunOp<Op>(target, colour, layout);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::TextRunOp(YBitmap& target, const YColor& colour, YTextLayout layout)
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
                AlphaMaskOp<Op>(target,
                                YRectT<int>{gx, gy, gx + mask->GetWidth() - 1, gy + mask->GetHeight() - 1},
                                *mask, YVector2DT<int>{0, 0}, colour);
        }
        if (layout.nextLineTop > layout.rect.bottom)
            return;
        layout.NextLine();
        ++layout.lineIndex;
    }
}

#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YString&,  \
                                                                     YFont&, uint32_t, const YColor&);       \
    template void YDrawerToYBitmap::TextRunOp<YColorOp::Name>(YBitmap&, const YColor&, YTextLayout);
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE

void YDrawerToYBitmap::AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text,
                                      uint8_t flags, YColor colour, YColorOp op)
{
    YGuard("YDrawerToYBitmap::AlignedTextOut",
           [&]
           {
               if (target == nullptr || target->GetPixels() == nullptr || !op.IsDrawing())
                   return;
               target->SetChanged(true);
               YWithColorOpInstance(
                   op, [&](auto o)
                   { AlignedTextOutOp<decltype(o)::value>(*target, rect, text, font, flags, colour); });
           });
}
