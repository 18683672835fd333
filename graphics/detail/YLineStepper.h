// YWalkAntialiasedLine: the stepping of the anti-aliased one-pixel integer line.
#pragma once

#include <cstdint>
#include <cstdlib>

// Walks the line from (x, y) to (x2, y2) (already clipped, so both lie in or next to a picture) and calls
// plot(px, py, k) for each pixel it covers with coverage k, 1 to 255: along the major axis (x when it is
// strictly longer) each step plots the pixel nearest the ideal line with 255 - |e| and, when e is not 0,
// its neighbour across the line with |e|, where e is the line's offset from the pixel centre in 1/256
// pixel; the end point comes last with 255. One point plots itself once. Shared by the line primitives
// and the bitmap's pen lines, which differ only in what a plot writes.
template <typename TPlot>
inline void YWalkAntialiasedLine(int32_t x, int32_t y, int32_t x2, int32_t y2, TPlot&& plot)
{
    const int64_t dx = int64_t(x2) - x;
    const int64_t dy = int64_t(y2) - y;
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    const int32_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int32_t sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    if (ax > ay)
    {
        const int32_t n = sy != 0 ? sy : 1;
        int64_t err = -ax;
        while (x != x2)
        {
            const int64_t e = ((err + ax) * 256) / (2 * ax);
            plot(x, y, int32_t(255 - std::llabs(e)));
            if (e > 0)
                plot(x, y + n, int32_t(e));
            else if (e < 0)
                plot(x, y - n, int32_t(-e));
            err += 2 * ay;
            if (err >= 0)
            {
                err -= 2 * ax;
                y += n;
            }
            x += sx;
        }
    }
    else
    {
        const int32_t n = sx != 0 ? sx : 1;
        int64_t err = -ay;
        while (y != y2)
        {
            const int64_t e = ((err + ay) * 256) / (2 * ay);
            plot(x, y, int32_t(255 - std::llabs(e)));
            if (e > 0)
                plot(x + n, y, int32_t(e));
            else if (e < 0)
                plot(x - n, y, int32_t(-e));
            err += 2 * ax;
            if (err >= 0)
            {
                err -= 2 * ay;
                x += n;
            }
            y += sy;
        }
    }
    plot(x2, y2, 255);
}
