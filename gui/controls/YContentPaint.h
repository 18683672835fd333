// YContentPaint: placing a content's box inside a rectangle.
#pragma once

#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"

#include <cstdint>

// The rectangle in which a box of `size` is drawn inside `rect` by the box alignment flags: 1 left
// (the horizontal edges stay), 2 right, neither centred (truncating); 4 top (the vertical edges stay),
// 8 bottom, neither centred.
YRectT<int> YAlignBox(uint32_t flags, YRectT<int> rect, YVector2DT<int> size);
