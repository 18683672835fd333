// YColor: the colour record and 32-bit pixel, its text form and its integer hue/saturation/value form.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Four bytes in memory order red, green, blue, alpha: read as a little-endian word it is
// alpha << 24 | blue << 16 | green << 8 | red, which is also a 32-bit pixel of YBitmap. Alpha 255 is
// opaque, 0 transparent. A plain value; any thread.
struct YColor
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    constexpr YColor() = default;
    constexpr YColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
        : red(r)
        , green(g)
        , blue(b)
        , alpha(a)
    {
    }

    // The pixel word alpha << 24 | blue << 16 | green << 8 | red, and back.
    constexpr uint32_t ToWord() const
    {
        return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(alpha) << 24;
    }
    static constexpr YColor FromWord(uint32_t word)
    {
        return YColor(uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24));
    }

    // Eight upper-case hexadecimal digits red, green, blue, alpha: opaque red is "FF0000FF".
    YString ToText() const;
    // Reads the whole text as one hexadecimal number (reading stops at the first other character).
    // Exactly 8 characters are RRGGBBAA; any other length is RRGGBB with alpha 255. Never fails:
    // unreadable text gives black.
    void FromText(const YString& text);

    // Hue (256 steps round the circle: red 0, green 85, blue 170), saturation and value, 0-255 each, of
    // red, green and blue in integer arithmetic; alpha is not read.
    void ToHSV(uint8_t& hue, uint8_t& saturation, uint8_t& value) const;
    // Writes red, green and blue from hue, saturation and value; alpha stays.
    void FromHSV(uint8_t hue, uint8_t saturation, uint8_t value);

    // The largest channel v becomes 255 - v and the others keep their ratio to it (integer division);
    // black becomes white. Alpha stays.
    void InvertLightness();

    bool operator==(const YColor&) const = default;
};

static_assert(sizeof(YColor) == 4, "a colour is one pixel word");

// Replaces red, green and blue by a contrasting colour, alpha unchanged: with k the largest of the three,
// black (k = 0) becomes white, a light colour (k >= 128) black, and a dark one is brightened so that
// its largest channel becomes 255 (each channel c * 255 / k), keeping its hue.
void YGetContrastColor(YColor& colour);

// Black (0, 0, 0, 255) on a light background, white (255, 255, 255, 255) on a dark one: light means a
// luma (19595 red + 38469 green + 7471 blue) / 65536 of at least 128.
YColor YGetTextColorForBackground(const YColor& background);
