// YContentPaint: placing a content's box inside a rectangle, and painting a content through a drawer.
#pragma once

#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "gui/controls/YContentMeasure.h"
#include "text/YContent.h"

#include <cstdint>

class YDrawer;

// The rectangle in which a box of `size` is drawn inside `rect` by the box alignment flags: 1 left
// (the horizontal edges stay), 2 right, neither centred (truncating); 4 top (the vertical edges stay),
// 8 bottom, neither centred.
YRectT<int> YAlignBox(uint32_t flags, YRectT<int> rect, YVector2DT<int> size);

// Paints the content into `rect`: its box placed by its alignment (the whole rectangle for "left,top",
// which measures nothing), moved in by the borders, clipped to `rect` (the drawer's clip is restored);
// custom content through its callback or object, styled text, or text and image split by the image's
// position. Main thread, under the control's window lock.
void YPaintContent(const YContent& content, YDrawer& drawer, const YRectT<int>& rect);
// Paints a resolved image fitted into `rect` by `flags` (1 left, 2 right, 4 fill the width, 8 top,
// 16 bottom, 32 fill the height): masks in the content's image colour, bitmaps with its image alpha.
void YPaintContentImage(const YContentData& data, YDrawer& drawer, const YRectT<int>& rect,
                        const YContentImage& image, uint8_t flags, YColorOp op);
