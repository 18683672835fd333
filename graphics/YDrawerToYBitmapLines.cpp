// Integer and float anti-aliased lines and poly-lines of the software rasteriser.
#include "graphics/YBitmap.h"
#include "graphics/YClipLine.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YLineStepper.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// A point plus an offset, limited to the 32-bit range instead of wrapping.
int32_t AddSaturated(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits, since a 32-bit overflow would be undefined: 2147483647 + 1
    // becomes 2147483648 and is clamped back to 2147483647.
    return int32_t(std::clamp<int64_t>(int64_t(a) + b, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The single-precision 1.2e-38 widened: the walk's tolerance at the far end.
constexpr double kWalkEpsilon = double(1.2e-38f);

// Spreads one sample of a float line over its four pixels with bilinear weights that add up to 65535.
template <YColorOp::Value Op>
inline void Deposit(const YRasterTarget& t, double px, double py, const YColor& colour)
{
    // The casts truncate toward zero, so for positions that are not negative (ix, iy) is the upper
    // left of the four pixels. The remainders are scaled to 0..255: px = 10.5 gives ix = 10 and fx
    // = 127.
    const int64_t ix = int64_t(px);
    const int64_t iy = int64_t(py);
    const uint32_t fx = uint8_t(int32_t((px - double(ix)) * 255));
    const uint32_t fy = uint8_t(int32_t((py - double(iy)) * 255));
    auto put = [&](int64_t x, int64_t y, uint32_t k)
    {
        // A zero weight must not reach Plot, because an operation that ignores the strength, such
        // as AddAndOverflow, would still change that pixel.
        if (k >= 1)
            t.Plot<Op>(x, y, colour, YPixelAlpha::Coverage(k, colour.alpha));
    };
    // A sample exactly on a pixel has fx = fy = 0 and gives 0, 0, 0 and 255, so it touches that
    // pixel alone. Each product is shifted down separately, so a little can be lost: fx = fy = 127
    // gives 63, 64, 63 and 64, together 254.
    put(ix + 1, iy + 1, ((fx + 1) * fy) >> 8);
    put(ix + 1, iy, ((fx + 1) * (255 - fy)) >> 8);
    put(ix, iy + 1, ((256 - fx) * fy) >> 8);
    put(ix, iy, ((256 - fx) * (255 - fy)) >> 8);
}
// A poly-line: the pen moves to the first shifted point, then draws to each following one; an empty
// list does nothing.
template <typename TPoint, typename TShift, typename TMove, typename TDraw>
void Chain(const YList<TPoint>& points, TShift&& shift, TMove&& move, TDraw&& draw)
{
    // The first point is read before the loop, so an empty list has to leave here. A single point
    // moves the pen and draws nothing.
    if (points.IsEmpty())
        return;
    move(shift(points[0]));
    for (int i = 1; i < points.GetCount(); ++i)
        draw(shift(points[i]));
}
} // namespace

template <YColorOp::Value Op>
void YDrawerToYBitmap::LineOp(YBitmap& target, YVector2DT<int> from, YVector2DT<int> to, const YColor& colour)
{
    const YRasterTarget t(target);
    // The ends are by-value copies, so clipping never alters the pen position that LineToOp passes
    // in.
    if (!t.IsDrawable() || !YClipLine(target.GetClipRect(), from, to))
        return;
    YWalkAntialiasedLine(from.x, from.y, to.x, to.y,
                         [&](int32_t x, int32_t y, int32_t k)
                         { t.Plot<Op>(x, y, colour, YPixelAlpha::Coverage(uint32_t(k), colour.alpha)); });
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::LineToOp(YBitmap& target, YVector2DT<int> to, const YColor& colour)
{
    // A repeated point in a poly-line paints nothing, whereas LineOp called directly has no such
    // check.
    if (to == target.penPosition)
        return;
    LineOp<Op>(target, target.penPosition, to, colour);
    // The pen takes the requested point, not the clipped one, so the next segment keeps its true
    // slope even when this one ended outside the clip.
    target.penPosition = to;
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::LineFOp(YBitmap& target, const YColor& colour, double x1, double y1, double x2,
                               double y2)
{
    const YRasterTarget t(target);
    if (!t.IsDrawable())
        return;
    const YRectT<int>& clip = target.GetClipRect();
    YVector2DT<double> a{x1, y1};
    YVector2DT<double> b{x2, y2};
    if (!YClipLineF(
            YRectT<double>{double(clip.left), double(clip.top), double(clip.right), double(clip.bottom)}, a,
            b))
        return;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double ux = 1.0;
    double uy = 0.0;
    // A line of no length would divide by zero. It keeps the direction (1, 0) instead, so the x
    // walk below deposits one sample and stops.
    if (length != 0.0)
    {
        // The step is one unit of distance along the line, not one pixel column: an offset of (3,
        // 4) has length 5 and steps by (0.6, 0.8).
        const double reciprocal = 1.0 / length;
        ux = dx * reciprocal;
        uy = dy * reciprocal;
    }
    // The walk is bounded by x here, and with ux near 0 it would hardly advance or never end; such
    // lines are bounded by y instead.
    if (std::fabs(ux) >= 0.001)
    {
        // Positions accumulate by repeated addition; the far end gets a sample only when one lands on it.
        const double end = b.x + kWalkEpsilon;
        // This walk goes toward larger x, so it needs a.x no greater than b.x after clipping. From
        // x = 0 to 2.5 on a level line the samples fall at 0, 1 and 2.
        for (double px = a.x, py = a.y; px <= end; px += ux, py += uy)
            Deposit<Op>(t, px, py, colour);
        return;
    }
    // Nearly vertical: walked downward from the upper end.
    const bool down = a.y <= b.y;
    // Both steps change sign together, which keeps the slope while y grows. From (5, 9) to (5, 2),
    // uy is -1, so the walk starts at (5, 2) with stepY = 1 and ends at 9.
    const double stepX = down ? ux : -ux;
    const double stepY = down ? uy : -uy;
    const double end = std::max(a.y, b.y) + kWalkEpsilon;
    for (double px = down ? a.x : b.x, py = down ? a.y : b.y; py <= end; px += stepX, py += stepY)
        Deposit<Op>(t, px, py, colour);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::LineToFOp(YBitmap& target, YVector2DT<double> to, const YColor& colour)
{
    const YVector2DT<double> from = target.floatPenPosition;
    // Both differences must be tiny for the call to be dropped, and the pen then stays where it
    // was. At ordinary coordinates this amounts to equality, as neighbouring doubles lie much
    // further apart than 1e-20.
    if (std::fabs(from.x - to.x) < 1e-20 && std::fabs(from.y - to.y) < 1e-20)
        return;
    LineFOp<Op>(target, colour, from.x, from.y, to.x, to.y);
    // As with the integer pen, the unclipped end is stored, after LineFOp has used the old
    // position.
    target.floatPenPosition = to;
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::PolyLineOp(YBitmap& target, const YList<YVector2DT<int>>& points,
                                  YVector2DT<int> offset, const YColor& colour)
{
    // The target's integer pen is left at the last shifted point, so a later LineToOp continues
    // from there.
    Chain(
        points,
        [&](const YVector2DT<int>& p) {
            return YVector2DT<int>{AddSaturated(p.x, offset.x), AddSaturated(p.y, offset.y)};
        },
        [&](const YVector2DT<int>& p) { target.penPosition = p; },
        [&](const YVector2DT<int>& p) { LineToOp<Op>(target, p, colour); });
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::PolyLineFOp(YBitmap& target, const YList<YVector2DT<double>>& points,
                                   YVector2DT<int> offset, const YColor& colour)
{
    Chain(
        points,
        [&](const YVector2DT<double>& p) {
            // The sum is made in double, where an int offset cannot wrap, so no clamping is
            // needed. Only the float pen moves; penPosition is untouched.
            return YVector2DT<double>{double(offset.x) + p.x, double(offset.y) + p.y};
        },
        [&](const YVector2DT<double>& p) { target.floatPenPosition = p; },
        [&](const YVector2DT<double>& p) { LineToFOp<Op>(target, p, colour); });
}

// The template bodies are visible only in this source file, so each operation that other sources
// call must be instantiated here. A new drawing template needs its own entry in this macro.
#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::LineOp<YColorOp::Name>(YBitmap&, YVector2DT<int>, YVector2DT<int>,       \
                                                           const YColor&);                                   \
    template void YDrawerToYBitmap::LineToOp<YColorOp::Name>(YBitmap&, YVector2DT<int>, const YColor&);      \
    template void YDrawerToYBitmap::LineFOp<YColorOp::Name>(YBitmap&, const YColor&, double, double, double, \
                                                            double);                                         \
    template void YDrawerToYBitmap::LineToFOp<YColorOp::Name>(YBitmap&, YVector2DT<double>, const YColor&);  \
    template void YDrawerToYBitmap::PolyLineOp<YColorOp::Name>(YBitmap&, const YList<YVector2DT<int>>&,      \
                                                               YVector2DT<int>, const YColor&);              \
    template void YDrawerToYBitmap::PolyLineFOp<YColorOp::Name>(YBitmap&, const YList<YVector2DT<double>>&,  \
                                                                YVector2DT<int>, const YColor&);
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE
