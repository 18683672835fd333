// The placement names of the drawing code: horizontal and vertical object layout and bitmap fill modes.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Horizontal placement of an object in a rectangle (styled-text "align", control enumerations).
enum class YHorizontalObjectLayout : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

// Vertical placement of an object in a rectangle (styled-text "valign", control enumerations).
enum class YVerticalObjectLayout : int32_t
{
    Top = 0,
    Center = 1,
    Bottom = 2,
};

// The value of a placement name ("Left", "Center", "Right"; "Top", "Center", "Bottom"), compared without
// regard to case or accents; the empty text and a name outside the list give the first value. Never
// fails. Any thread.
template <typename TLayout>
TLayout YEnumFromName(const YString& name);
template <>
YHorizontalObjectLayout YEnumFromName<YHorizontalObjectLayout>(const YString& name);
template <>
YVerticalObjectLayout YEnumFromName<YVerticalObjectLayout>(const YString& name);

// The three names of a placement in value order.
template <typename TLayout>
const char* const* YObjectLayoutNames();
template <>
const char* const* YObjectLayoutNames<YHorizontalObjectLayout>();
template <>
const char* const* YObjectLayoutNames<YVerticalObjectLayout>();

// How a style paints a bitmap into a rectangle along one axis ("hfill" and "vfill" of a bitmap item).
class YBitmapFill
{
public:
    enum Value : int32_t
    {
        Stretch = 0,
        HPattern = 1,
        VPattern = 2,
        Pattern = 3,
        Disabled = 4,
    };

    // The value of a fill name, compared without regard to case or accents; the empty text gives
    // Stretch. Another text throws YException "Invalid YBitmapFill identifier to parse ({0})." (code 0)
    // with the text in {0}.
    static Value Parse(const YString& text);
};
