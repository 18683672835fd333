// YWalkAntialiasedLine: the stepping of the anti-aliased one-pixel integer line.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace YLineStepperDetail
{
// Steps the major coordinate a from its start to `aEnd` by `aStep`; the minor coordinate b follows the
// error term and moves by `bStep`. plot(a, b, k) receives major and minor coordinates.
template <typename TPlot>
inline void Walk(int32_t a, int32_t b, int32_t aEnd, int64_t majorLength, int64_t minorLength, int32_t aStep,
                 int32_t bStep, TPlot&& plot)
{
    int64_t err = -majorLength;
    while (a != aEnd)
    {
        const int64_t e = ((err + majorLength) * 256) / (2 * majorLength);
        plot(a, b, int32_t(255 - std::llabs(e)));
        if (e > 0)
            plot(a, b + bStep, int32_t(e));
        else if (e < 0)
            plot(a, b - bStep, int32_t(-e));
        err += 2 * minorLength;
        if (err >= 0)
        {
            err -= 2 * majorLength;
            b += bStep;
        }
        a += aStep;
    }
}
} // namespace YLineStepperDetail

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
    const int32_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int32_t sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    if (std::llabs(dx) > std::llabs(dy))
        YLineStepperDetail::Walk(x, y, x2, std::llabs(dx), std::llabs(dy), sx, sy != 0 ? sy : 1, plot);
    else
        YLineStepperDetail::Walk(y, x, y2, std::llabs(dy), std::llabs(dx), sy, sx != 0 ? sx : 1,
                                 [&](int32_t a, int32_t b, int32_t k) { plot(b, a, k); });
    plot(x2, y2, 255);
}
