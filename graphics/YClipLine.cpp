// YClipLine and YClipLineF: the outcode clipping of the line primitives.
#include "graphics/YClipLine.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
enum : int
{
    kLeft = 1,
    kRight = 2,
    kAbove = 4,
    kBelow = 8,
};

template <typename TRect, typename TValue>
int Outcode(const TRect& clip, TValue x, TValue y)
{
    return (x < clip.left ? kLeft : 0) | (x > clip.right ? kRight : 0) | (y < clip.top ? kAbove : 0) |
           (y > clip.bottom ? kBelow : 0);
}

// a * b / c truncated toward zero. Integer coordinate differences reach 2^32, so their product needs
// 128 bits; the quotient is never larger than the coordinate range it moves along.
int64_t ScaledQuotient(int64_t a, int64_t b, int64_t c)
{
    return int64_t(__int128(a) * b / c);
}
double ScaledQuotient(double a, double b, double c)
{
    return a * b / c;
}

// The two passes shared by both coordinate types; T is the arithmetic type of the formulas.
template <typename T, typename TRect>
bool ClipPasses(const TRect& clip, T& x0, T& y0, T& x1, T& y1)
{
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int c0 = Outcode(clip, x0, y0);
    int c1 = Outcode(clip, x1, y1);
    if ((c0 & c1) != 0)
        return false;
    int c = c0 | c1;
    if ((c & kLeft) != 0)
    {
        y0 = y0 + ScaledQuotient(y1 - y0, T(clip.left) - x0, x1 - x0);
        x0 = T(clip.left);
    }
    if ((c & kRight) != 0)
    {
        y1 = y1 - ScaledQuotient(y1 - y0, x1 - T(clip.right), x1 - x0);
        x1 = T(clip.right);
    }
    c0 = Outcode(clip, x0, y0);
    c1 = Outcode(clip, x1, y1);
    if ((c0 & c1) != 0)
        return false;
    c = c0 | c1;
    if ((c & kAbove) != 0)
    {
        if (y0 < T(clip.top))
        {
            x0 = x0 + ScaledQuotient(x1 - x0, T(clip.top) - y0, y1 - y0);
            y0 = T(clip.top);
        }
        else
        {
            x1 = x1 + ScaledQuotient(T(clip.top) - y1, x1 - x0, y1 - y0);
            y1 = T(clip.top);
        }
    }
    if ((c & kBelow) != 0)
    {
        if (y0 > T(clip.bottom))
        {
            x0 = x0 - ScaledQuotient(x1 - x0, y0 - T(clip.bottom), y1 - y0);
            y0 = T(clip.bottom);
        }
        else
        {
            x1 = x1 - ScaledQuotient(x1 - x0, y1 - T(clip.bottom), y1 - y0);
            y1 = T(clip.bottom);
        }
    }
    return true;
}
} // namespace

bool YClipLine(const YRectT<int>& clip, YVector2DT<int>& p0, YVector2DT<int>& p1)
{
    if (clip.right < clip.left || clip.bottom < clip.top)
        return false;
    int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    const bool inside = ClipPasses<int64_t>(clip, x0, y0, x1, y1);
    // Every result lies between the given coordinates or on the rectangle, so it fits again.
    p0 = YVector2DT<int>{int(x0), int(y0)};
    p1 = YVector2DT<int>{int(x1), int(y1)};
    return inside;
}

bool YClipLineF(const YRectT<double>& clip, YVector2DT<double>& p0, YVector2DT<double>& p1)
{
    if (clip.left + 1e-20 >= clip.right || clip.top + 1e-20 >= clip.bottom)
        return false;
    if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y))
        return false;
    if (!ClipPasses<double>(clip, p0.x, p0.y, p1.x, p1.y))
        return false;
    // Far-out finite points can overflow the products; such a segment draws nothing.
    return std::isfinite(p0.x) && std::isfinite(p0.y) && std::isfinite(p1.x) && std::isfinite(p1.y);
}
