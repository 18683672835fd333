// YColor: text form, hue/saturation/value conversions and the lightness inversion.
#include "graphics/YColor.h"

#include <algorithm>

// Converts a colour to and from hexadecimal text and 8-bit hue, saturation and value, and derives
// inverted or contrasting colours from it. All of it is integer arithmetic that truncates, so a
// trip through hue, saturation and value may not return the exact colour. The text form carries
// alpha; the HSV setter, the inversion and the in-place contrast leave alpha as it was.
YString YColor::ToText() const
{
    YString text;
    for (const uint8_t byte : {red, green, blue, alpha})
        text += YString::FromUnsigned(byte, 16, 2, u'0');
    return text;
}

void YColor::FromText(const YString& text)
{
    const uint64_t number = uint64_t(text.ToInteger(16));
    // Only a length of exactly eight reads alpha from the low byte; any other length takes the low
    // 24 bits as opaque RGB, so "FF8000" gives 255, 128, 0, 255.
    if (text.GetLength() == 8)
    {
        *this = YColor(uint8_t(number >> 24), uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number));
        return;
    }
    *this = YColor(uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number), 255);
}

void YColor::ToHSV(uint8_t& hue, uint8_t& saturation, uint8_t& value) const
{
    const int32_t maximum = std::max({red, green, blue});
    const int32_t minimum = std::min({red, green, blue});
    value = uint8_t(maximum);
    // Greys leave here because both divisions below would otherwise divide by zero.
    if (maximum == minimum)
    {
        hue = 0;
        saturation = 0;
        return;
    }
    saturation = uint8_t((maximum - minimum) * 255 / maximum);
    const int32_t sector = 6 * (maximum - minimum);
    int32_t h = 0;
    if (red == maximum)
        h = (int32_t(green) - blue) * 255 / sector;
    else if (green != maximum)
        h = (int32_t(red) - green) * 255 / sector + 170;
    else
        h = (int32_t(blue) - red) * 255 / sector + 85;
    // A negative hue (red largest, blue above green) wraps round the circle.
    hue = uint8_t(h);
}

void YColor::FromHSV(uint8_t hue, uint8_t saturation, uint8_t value)
{
    if (saturation == 0)
    {
        red = green = blue = value;
        return;
    }
    // Splits the circle into six sectors of 256 steps: hue 100 gives 600, which is sector 2 with f
    // = 88.
    const uint32_t h6 = uint32_t(hue) * 6;
    const uint32_t sector = h6 >> 8;
    const uint32_t f = h6 & 255;
    // Adding one lets a shift by 8 stand in for a division by 255 while full scale stays 255.
    const uint32_t v1 = uint32_t(value) + 1;
    const uint32_t s1 = uint32_t(saturation) + 1;
    const uint8_t low = uint8_t(((255 - saturation) * v1) >> 8);
    const uint8_t falling = uint8_t(((255 - ((f * s1) >> 8)) * v1) >> 8);
    const uint8_t rising = uint8_t(((255 - (((255 - f) * s1) >> 8)) * v1) >> 8);
    switch (sector)
    {
    case 0:
        *this = YColor(value, rising, low, alpha);
        break;
    case 1:
        *this = YColor(falling, value, low, alpha);
        break;
    case 2:
        *this = YColor(low, value, rising, alpha);
        break;
    case 3:
        *this = YColor(low, falling, value, alpha);
        break;
    case 4:
        *this = YColor(rising, low, value, alpha);
        break;
    default:
        *this = YColor(value, low, falling, alpha);
        break;
    }
}

void YColor::InvertLightness()
{
    const uint32_t v = std::max({red, green, blue});
    if (v == 0)
    {
        red = green = blue = 255;
        return;
    }
    // The largest channel becomes 255 - v and the others keep their ratio to it: 200, 100, 0 turns
    // into 55, 27, 0.
    red = uint8_t(red * (255 - v) / v);
    green = uint8_t(green * (255 - v) / v);
    blue = uint8_t(blue * (255 - v) / v);
}

void YGetContrastColor(YColor& colour)
{
    const int k = std::max({int(colour.red), int(colour.green), int(colour.blue)});
    if (k == 0)
    {
        colour.red = colour.green = colour.blue = 255;
        return;
    }
    if (k >= 128)
    {
        colour.red = colour.green = colour.blue = 0;
        return;
    }
    // Dark colours are stretched until the largest channel is 255: 100, 50, 0 becomes 255, 127, 0.
    colour.red = uint8_t(colour.red * 255 / k);
    colour.green = uint8_t(colour.green * 255 / k);
    colour.blue = uint8_t(colour.blue * 255 / k);
}

YColor YGetTextColorForBackground(const YColor& background)
{
    // The weights add up to 65535, so the sum fits 32 bits and white yields 254.
    const uint32_t luma =
        (19595u * background.red + 38469u * background.green + 7471u * background.blue) >> 16;
    return luma >= 128 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
}
