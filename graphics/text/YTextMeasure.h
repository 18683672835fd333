// The measurements of plain text that controls lay their contents out by.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

class YFont;

// The height of `text` laid out in `font` at `width` with the layout flags (YTextLayout), no height
// limit; `laidOutWidth` (may be null) receives the widest line.
int32_t YGetTextHeightForWidth(YFont& font, const YString& text, int32_t width, int32_t* laidOutWidth,
                               uint32_t flags);
// The narrowest width at which `text` fits `height`: single line (flag 16) the unwrapped width;
// otherwise a bisection between the widest word and the unwrapped width.
int32_t YGetTextWidthForHeight(YFont& font, const YString& text, int32_t height, uint32_t flags);
// The smallest sensible width: single line the unwrapped width, otherwise the widest word.
int32_t YGetTextMinimumWidth(YFont& font, const YString& text, uint32_t flags);
