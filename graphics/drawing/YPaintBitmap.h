// YPaintBitmapFill and YPaintBitmapBorder: a bitmap's part stretched or tiled into a rectangle, and a
// bitmap painted as a frame of nine parts.
#pragma once

#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"

#include <cstdint>

class YBitmap;
class YDrawer;

// Paints the `source` part of `bitmap` into `dest` by the fill mode (a YBitmapFill): 0 stretched
// (StretchBlt), 1 repeated across and stretched down (StretchBltV), 2 stretched across and repeated down
// (StretchBltH), 3 tiled from dest's top-left corner (PatBlt), with the opacity `alpha`. An empty bitmap
// and modes with bit 2 set (4 "Disabled") paint nothing; other modes above 3 throw YException "Invalid
// bitmap layout flags specified for processing." (code 0). Draws only through the drawer's slots.
void YPaintBitmapFill(YDrawer& drawer, const YRectT<int>& dest, const YBitmap& bitmap,
                      const YRectT<int>& source, uint8_t fill, uint8_t alpha, YColorOp op);

// Paints `bitmap`'s `source` part into `dest` as a frame of nine parts: the four corners of `cornerSize`
// copied at their own size (BitBlt), the top and bottom edges with `topBottomFill`, the left and right
// edges with `sideFill` and the centre with `centreFill` (each through YPaintBitmapFill). A corner size of
// 0 in one direction leaves out the edges across it and the corners. When dest has the source's size, the
// whole part is one BitBlt. An empty bitmap paints nothing. Throws as YPaintBitmapFill.
void YPaintBitmapBorder(YDrawer& drawer, const YRectT<int>& dest, const YBitmap& bitmap,
                        const YRectT<int>& source, const YVector2DT<int>& cornerSize, uint8_t centreFill,
                        uint8_t topBottomFill, uint8_t sideFill, uint8_t alpha, YColorOp op);
