// YDrawer: the public text output with its text shadow.
#include "core/YException.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"

void YDrawer::AlignedTextOut(YFont* font, YRectT<int> rect, const YString& text, uint8_t flags, YColor colour,
                             YColorOp op)
{
    YGuard("YDrawer::AlignedTextOut",
           [&]
           {
               if (font == nullptr || colour.alpha == 0)
                   return;
               const YRectT<int> r{rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
                                   rect.bottom + offset.y};
               // The shadow: one pixel right and down, in the inverted colour, for fonts tall enough to
               // carry it.
               const uint32_t shadowAlpha = ((uint32_t(colour.alpha) + 1) * textShadowStrength) >> 8;
               if (font->GetLineStep() >= 11 && shadowAlpha != 0)
               {
                   const YColor shadow(uint8_t(255 - colour.red), uint8_t(255 - colour.green),
                                       uint8_t(255 - colour.blue), uint8_t(shadowAlpha));
                   AlignedTextOut(*font, YRectT<int>{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, text,
                                  flags, shadow, op);
               }
               AlignedTextOut(*font, r, text, flags, colour, op);
           });
}
