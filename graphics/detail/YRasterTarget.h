// YRasterTarget: the pixels, row length and clip rectangle one primitive call draws into.
#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YPixelOp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Read once per primitive call. Positions are 64-bit so that shapes far outside the picture compute
// without overflow; only positions inside the clip rectangle (which lies inside the picture) are ever
// turned into a pixel.
struct YRasterTarget
{
    explicit YRasterTarget(YBitmap& bitmap)
        : pixels(bitmap.GetPixels())
        , width(bitmap.GetWidth())
        , left(bitmap.GetClipRect().left)
        , top(bitmap.GetClipRect().top)
        , right(bitmap.GetClipRect().right)
        , bottom(bitmap.GetClipRect().bottom)
    {
    }

    // False for a paletted or empty bitmap and an empty clip rectangle: nothing can be drawn.
    bool IsDrawable() const { return pixels != nullptr && left <= right && top <= bottom; }
    bool Contains(int64_t x, int64_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    YColor& At(int64_t x, int64_t y) const { return pixels[ptrdiff_t(y) * ptrdiff_t(width) + ptrdiff_t(x)]; }

    // One pixel through the rule, when it lies inside the clip rectangle.
    template <YColorOp::Value Op>
    void Plot(int64_t x, int64_t y, const YColor& colour, uint32_t e) const
    {
        if (Contains(x, y))
            YPixelOp<Op>(At(x, y), colour, e);
    }
    // Row y from column x0 to x1 (x0 <= x1 for anything to be drawn), cut to the clip rectangle, left to
    // right.
    template <YColorOp::Value Op>
    void Row(int64_t y, int64_t x0, int64_t x1, const YColor& colour, uint32_t e) const
    {
        if (y < top || y > bottom)
            return;
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 > x1)
            return;
        YColor* p = &At(x0, y);
        for (int64_t n = x1 - x0 + 1; n > 0; --n, ++p)
            YPixelOp<Op>(*p, colour, e);
    }
    // Column x from row y0 to y1 (y0 <= y1 for anything to be drawn), cut to the clip rectangle, top to
    // bottom: `pixel` receives each pixel.
    template <typename TPixel>
    void ForColumn(int64_t x, int64_t y0, int64_t y1, TPixel&& pixel) const
    {
        if (x < left || x > right)
            return;
        y0 = std::max(y0, top);
        y1 = std::min(y1, bottom);
        for (int64_t y = y0; y <= y1; ++y)
            pixel(At(x, y));
    }
    // The same column through the rule.
    template <YColorOp::Value Op>
    void Column(int64_t x, int64_t y0, int64_t y1, const YColor& colour, uint32_t e) const
    {
        ForColumn(x, y0, y1, [&](YColor& p) { YPixelOp<Op>(p, colour, e); });
    }

    YColor* pixels;
    int64_t width;
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};
