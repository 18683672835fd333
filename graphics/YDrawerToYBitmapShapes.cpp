// Rectangle outlines, vertical spans, rounded rectangles and circles of the software rasteriser.
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YArcWalker.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The four corners' arcs of a rounded outline share one walk: a mirrored point (dx, dy), measured away
// from the middle, stands for (right + dx, bottom + dy), (right + dx, top - dy), (left - dx, bottom + dy)
// and (left - dx, top - dy) around the corner centres; a circle has all four centres at its centre.
struct YMirror
{
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    template <YColorOp::Value Op>
    void Plot(const YRasterTarget& target, int64_t dx, int64_t dy, const YColor& colour, uint32_t e) const
    {
        target.Plot<Op>(right + dx, bottom + dy, colour, e);
        target.Plot<Op>(right + dx, top - dy, colour, e);
        target.Plot<Op>(left - dx, bottom + dy, colour, e);
        target.Plot<Op>(left - dx, top - dy, colour, e);
    }

    // The arcs of radius r >= 1 in all four corners: per column step the outer pixels (j, c) and (c, j)
    // with coverage a, then the inner ones (j, c - 1) and (c - 1, j) with 255 - a; at the diagonal only
    // what is not shared is drawn twice.
    template <YColorOp::Value Op>
    void Arcs(const YRasterTarget& target, int64_t r, const YColor& colour) const
    {
        const uint32_t alpha = colour.alpha;
        YWalkArc(
            r,
            [&](const YArcColumn& v)
            {
                const uint32_t outer = YPixelAlpha::Coverage(uint32_t(v.a), alpha);
                Plot<Op>(target, v.j, v.c, colour, outer);
                Plot<Op>(target, v.c, v.j, colour, outer);
                if (v.a == 255)
                    return;
                const uint32_t inner = YPixelAlpha::Coverage(uint32_t(255 - v.a), alpha);
                Plot<Op>(target, v.j, v.c - 1, colour, inner);
                Plot<Op>(target, v.c - 1, v.j, colour, inner);
            },
            [&](const YArcColumn& v)
            {
                const uint32_t outer = YPixelAlpha::Coverage(uint32_t(v.a), alpha);
                Plot<Op>(target, v.j, v.c, colour, outer);
                if (v.c <= v.j)
                    return;
                Plot<Op>(target, v.c, v.j, colour, outer);
                if (v.a != 255)
                    Plot<Op>(target, v.j, v.c - 1, colour, YPixelAlpha::Coverage(uint32_t(255 - v.a), alpha));
            });
    }
};

// Chord half-width of a filled rounded corner at vertical offset d from its centre, and the coverage of
// a pixel at offset (dx, dy) from a corner's or a disc's centre (255 up to distance r, falling to 0 at
// r + 1): single precision throughout, products of 64-bit integers.
int64_t Chord(int64_t r, int64_t d)
{
    const float t = float(std::llabs(d)) - 0.5f;
    const float u = float(r * r) - t * t;
    // Only radii far past the exact range round t * t above r * r.
    return u > 0.0f ? int64_t(std::sqrt(u) + 0.99f) : 0;
}

int32_t DistanceCoverage(int64_t r, int64_t dx, int64_t dy)
{
    const float s = std::sqrt(float(dx * dx + dy * dy));
    const float v = (float(r) - s) + 1.0f;
    if (v > 1.0f)
        return 255;
    if (v < 0.0f)
        return 0;
    return int32_t(v * 255.0f);
}

} // namespace

template <YColorOp::Value Op>
void YDrawerToYBitmap::VerticalLineOp(YBitmap& target, int32_t x, int32_t ya, int32_t yb,
                                      const YColor& colour)
{
    const YRasterTarget t(target);
    if (t.IsDrawable())
        t.Column<Op>(x, std::min(ya, yb), std::max(ya, yb), colour, YPixelAlpha::Plain(colour.alpha));
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::RectangleOp(YBitmap& target, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   const YColor& colour)
{
    const YRasterTarget t(target);
    if (!t.IsDrawable())
        return;
    const uint32_t e = YPixelAlpha::Plain(colour.alpha);
    t.Row<Op>(y1, std::min(x1, x2), std::max(x1, x2), colour, e);
    t.Row<Op>(y2, std::min(x1, x2), std::max(x1, x2), colour, e);
    // The sides cover only the rows strictly between the two rows, whichever is higher.
    const int64_t first = int64_t(std::min(y1, y2)) + 1;
    const int64_t last = int64_t(std::max(y1, y2)) - 1;
    t.Column<Op>(x1, first, last, colour, e);
    t.Column<Op>(x2, first, last, colour, e);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillRoundRectangleOp(YBitmap& target, YVector2DT<int> p1, YVector2DT<int> p2,
                                            int32_t radius, const YColor& colour)
{
    const YRasterTarget t(target);
    const int64_t x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    if (!t.IsDrawable() || x2 < x1 || y2 < y1)
        return;
    const uint32_t plain = YPixelAlpha::Plain(colour.alpha);
    const int64_t r = std::min({(x2 - x1) / 2, (y2 - y1) / 2, int64_t(std::max(radius, 0))});
    auto band = [&](int64_t top, int64_t bottom, int64_t left, int64_t right)
    {
        for (int64_t y = std::max(top, t.top); y <= std::min(bottom, t.bottom); ++y)
            t.Row<Op>(y, left, right, colour, plain);
    };
    if (r == 0)
    {
        band(y1, y2, x1, x2);
        return;
    }
    const int64_t cl = x1 + r, cr = x2 - r, ct = y1 + r, cb = y2 - r;
    band(y1, ct - 1, cl, cr - 1);
    band(cb, y2, cl, cr - 1);
    band(ct, cb - 1, x1, x2);

    // The first and the last row: every corner pixel with a coverage of its own.
    const int64_t n = Chord(r, r);
    auto edgeRow = [&](int64_t y)
    {
        if (y < t.top || y > t.bottom)
            return;
        auto run = [&](int64_t from, int64_t to, int64_t centre)
        {
            for (int64_t x = std::max(from, t.left); x <= std::min(to, t.right); ++x)
                YPixelOp<Op>(t.At(x, y), colour,
                             YPixelAlpha::Coverage(DistanceCoverage(r, x - centre, r), colour.alpha));
        };
        run(cl - n, cl - 1, cl);
        run(cr, cr + n, cr);
    };
    // An arc row: only the outermost pixel on each side is anti-aliased.
    auto arcRow = [&](int64_t y, int64_t dy)
    {
        const int64_t k = Chord(r, dy);
        const uint32_t e = YPixelAlpha::Coverage(DistanceCoverage(r, k, dy), colour.alpha);
        t.Plot<Op>(cl - k, y, colour, e);
        t.Row<Op>(y, cl - k + 1, cl - 1, colour, plain);
        t.Row<Op>(y, cr, cr + k - 1, colour, plain);
        t.Plot<Op>(cr + k, y, colour, e);
    };
    edgeRow(y1);
    for (int64_t y = std::max(y1 + 1, t.top); y <= std::min(ct - 1, t.bottom); ++y)
        arcRow(y, y - ct);
    for (int64_t y = std::max(cb, t.top); y <= std::min(y2 - 1, t.bottom); ++y)
        arcRow(y, y - cb);
    edgeRow(y2);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::RoundRectangleOp(YBitmap& target, YVector2DT<int> p1, YVector2DT<int> p2,
                                        int32_t radius, const YColor& colour)
{
    const YRasterTarget t(target);
    if (!t.IsDrawable())
        return;
    const int64_t x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    // A negative radius, or corners given in reverse order, give no corners.
    const int64_t r = std::max<int64_t>(0, std::min({(x2 - x1) / 2, (y2 - y1) / 2, int64_t(radius)}));
    const YMirror centres{x1 + r, y1 + r, x2 - r, y2 - r};
    const uint32_t plain = YPixelAlpha::Plain(colour.alpha);
    t.Row<Op>(y1, centres.left, centres.right - 1, colour, plain);
    t.Row<Op>(y2, centres.left, centres.right - 1, colour, plain);
    t.Column<Op>(x1, centres.top, centres.bottom - 1, colour, plain);
    t.Column<Op>(x2, centres.top, centres.bottom - 1, colour, plain);
    t.Plot<Op>(centres.right, y2, colour, plain);
    t.Plot<Op>(centres.right, y1, colour, plain);
    t.Plot<Op>(x2, centres.bottom, colour, plain);
    t.Plot<Op>(x1, centres.bottom, colour, plain);
    if (r >= 1)
        centres.Arcs<Op>(t, r, colour);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::CircleOp(YBitmap& target, YVector2DT<int> centre, int32_t radius, const YColor& colour)
{
    const YRasterTarget t(target);
    const int64_t cx = centre.x, cy = centre.y, r = radius;
    if (!t.IsDrawable() || cx - r > t.right || cx + r < t.left || cy - r > t.bottom || cy + r < t.top)
        return;
    const uint32_t full = YPixelAlpha::Plain(colour.alpha);
    t.Plot<Op>(cx, cy + r, colour, full);
    t.Plot<Op>(cx, cy - r, colour, full);
    t.Plot<Op>(cx + r, cy, colour, full);
    t.Plot<Op>(cx - r, cy, colour, full);
    if (r != 0)
        YMirror{cx, cy, cx, cy}.Arcs<Op>(t, std::llabs(r), colour);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillCircleOp(YBitmap& target, YVector2DT<int> centre, int32_t radius,
                                    const YColor& colour)
{
    const YRasterTarget t(target);
    const int64_t cx = centre.x, cy = centre.y, r = radius;
    if (!t.IsDrawable() || cx - r > t.right || cx + r < t.left || cy - r > t.bottom || cy + r < t.top)
        return;
    const int64_t first = std::max(t.top - cy, -r);
    const int64_t last = std::min(t.bottom - cy, r);
    const double rr = double(r * r);
    auto pixel = [&](int64_t x, int64_t dy, int32_t coverage)
    {
        // AddAndOverflow ignores the strength, so its coverage is never computed.
        const uint32_t e =
            Op == YColorOp::AddAndOverflow ? 0 : YPixelAlpha::Coverage(uint32_t(coverage), colour.alpha);
        YPixelOp<Op>(t.At(cx + x, cy + dy), colour, e);
    };
    auto coverage = [&](int64_t x, int64_t dy)
    { return Op == YColorOp::AddAndOverflow ? 0 : DistanceCoverage(r, x, dy); };
    for (int64_t dy = first; dy <= last; ++dy)
    {
        const double half = double(float(std::llabs(dy))) - 0.5;
        const float radicand = float(rr - half * half);
        if (!(radicand >= 0.0f))
            continue;
        const int64_t w = int64_t(std::sqrt(radicand) + 0.5f);
        const int64_t xs = std::max(t.left - cx, -w);
        const int64_t xe = std::min(t.right - cx, w);
        if (xs > xe)
            continue;
        if ((dy == first && first < 0) || dy == last)
        {
            for (int64_t x = xs; x <= xe; ++x)
                pixel(x, dy, coverage(x, dy));
            continue;
        }
        pixel(xs, dy, coverage(xs, dy));
        if (xe > xs)
        {
            t.Row<Op>(cy + dy, cx + xs + 1, cx + xe - 1, colour, YPixelAlpha::Coverage(255, colour.alpha));
            pixel(xe, dy, coverage(xe, dy));
        }
    }
}

#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::VerticalLineOp<YColorOp::Name>(YBitmap&, int32_t, int32_t, int32_t,      \
                                                                   const YColor&);                           \
    template void YDrawerToYBitmap::RectangleOp<YColorOp::Name>(YBitmap&, int32_t, int32_t, int32_t,         \
                                                                int32_t, const YColor&);                     \
    template void YDrawerToYBitmap::FillRoundRectangleOp<YColorOp::Name>(                                    \
        YBitmap&, YVector2DT<int>, YVector2DT<int>, int32_t, const YColor&);                                 \
    template void YDrawerToYBitmap::RoundRectangleOp<YColorOp::Name>(                                        \
        YBitmap&, YVector2DT<int>, YVector2DT<int>, int32_t, const YColor&);                                 \
    template void YDrawerToYBitmap::CircleOp<YColorOp::Name>(YBitmap&, YVector2DT<int>, int32_t,             \
                                                             const YColor&);                                 \
    template void YDrawerToYBitmap::FillCircleOp<YColorOp::Name>(YBitmap&, YVector2DT<int>, int32_t,         \
                                                                 const YColor&);
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE
