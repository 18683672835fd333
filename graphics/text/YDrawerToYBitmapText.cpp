// Text output of the software rasteriser and the bitmap drawer's text slot: laid-out plain text painted
// glyph by glyph.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/text/YGlyphWalk.h"
#include "graphics/text/YTextLayout.h"

template <YColorOp::Value Op>
void YDrawerToYBitmap::AlignedTextOutOp(YBitmap& target, YRectT<int> rect, const YString& text, YFont& font,
                                        uint32_t flags, const YColor& colour)
{
    // The source holds its own reference to the text for the call (a literal stays borrowed).
    YTextLayout layout;
    // Only the low eight bits of the flags reach the layout.
    layout.Start(rect, YTextSource{text, &font, 0}, flags & 255);
    TextRunOp<Op>(target, colour, layout);
}

// Takes the layout by value, so walking it uses up this copy and leaves the caller's as it was.
template <YColorOp::Value Op>
void YDrawerToYBitmap::TextRunOp(YBitmap& target, const YColor& colour, YTextLayout layout)
{
    YWalkGlyphs(layout,
                [&](const YRectT<int>& dest, const YAlphaMask& mask) {
                    // The zero offset makes the mask start at its own top left corner.
                    AlphaMaskOp<Op>(target, dest, mask, YVector2DT<int>{0, 0}, colour);
                });
}

#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::AlignedTextOutOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YString&,  \
                                                                     YFont&, uint32_t, const YColor&);       \
    template void YDrawerToYBitmap::TextRunOp<YColorOp::Name>(YBitmap&, const YColor&, YTextLayout);
// The template bodies are in this source file, so they have to be instantiated here for each
// colour operation to be linked from elsewhere.
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE

void YDrawerToYBitmap::AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text,
                                      uint8_t flags, YColor colour, YColorOp op)
{
    YGuard("YDrawerToYBitmap::AlignedTextOut",
           [&]
           {
               // Leaves before the bitmap is marked as changed if there are no pixels or the
               // operation draws nothing.
               if (target == nullptr || target->GetPixels() == nullptr || !op.IsDrawing())
                   return;
               // Set before the layout is known, so text that yields no glyphs marks the bitmap
               // too.
               target->SetChanged(true);
               // Turns the operation chosen at run time into a template argument, so the choice is
               // made once per call and not per pixel.
               YWithColorOpInstance(
                   op, [&](auto o)
                   { AlignedTextOutOp<decltype(o)::value>(*target, rect, text, font, flags, colour); });
           });
}
