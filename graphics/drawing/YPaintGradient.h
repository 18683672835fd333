// YPaintGradient and YPaintDoubleGradient: the eight gradient types of the styles over the drawer's
// gradient fill.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "text/YControlVocabulary.h"

#include <cstdint>

class YDrawer;

// Fills `rect` with the gradient of `type` between `first` and `second` through the drawer's
// FillRectangleGradient: vertical types run top to bottom, horizontal ones left to right; inverted swaps
// the colours; double goes from the first colour to the second at the middle and back. A type outside
// 0 to 7 paints nothing.
void YPaintGradient(YDrawer& drawer, YRectT<int> rect, YColor first, YColor second, YGradientType type,
                    YColorOp op);

// The mirrored gradient: from `first` to `second` up to the middle row (direction 2) or column (any
// other direction; the middle is (a + b) / 2 truncated toward zero, in the first half), and back from
// `second` to `first` after it.
void YPaintDoubleGradient(YDrawer& drawer, YRectT<int> rect, YColor first, YColor second, int32_t direction,
                          YColorOp op);
