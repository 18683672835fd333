// Test support: what a window's picture shows at the places of its controls.
#pragma once

#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"

#include <algorithm>
#include <set>

// The luminance 0 to 255 of a colour.
inline int YLuminance(YColor c)
{
    return (c.red * 19595 + c.green * 38469 + c.blue * 7471) >> 16;
}

// The number of distinct colours of the picture inside the rectangle (cut to the picture): 1 for a plain
// area, more where something is drawn.
inline size_t YDistinctColours(const YBitmap& picture, YRectT<int> r)
{
    std::set<uint32_t> colours;
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, picture.GetWidth() - 1),
         std::min(r.bottom, picture.GetHeight() - 1)};
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            colours.insert(picture.GetPixels()[y * picture.GetWidth() + x].ToWord());
    return colours.size();
}

// The rectangle a control covers in its window's picture.
inline YRectT<int> YWindowRectOf(const YControl& control)
{
    return {control.WindowOrigin.x, control.WindowOrigin.y, control.WindowOrigin.x + control.Size.x - 1,
            control.WindowOrigin.y + control.Size.y - 1};
}

// The pixel of the picture at a point of a control.
inline YColor YPixelOf(const YBitmap& picture, const YControl& control, YVector2DT<int> point)
{
    const int x = control.WindowOrigin.x + point.x;
    const int y = control.WindowOrigin.y + point.y;
    return picture.GetPixels()[y * picture.GetWidth() + x];
}
