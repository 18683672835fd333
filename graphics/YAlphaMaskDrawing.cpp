// YAlphaMask: anti-aliased lines and discs drawn into the mask's coverage bytes.
#include "graphics/YAlphaMask.h"
#include "graphics/YClipLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Adds `weight` (0 ... 255) scaled by the intensity to one byte, saturating.
inline void AddCoverage(uint8_t& byte, int weight, uint8_t intensity)
{
    // The sum is formed in int, so it cannot wrap before the limit applies. Weight 255 at
    // intensity 127 adds 255 * 128 >> 8 = 127, and a byte of 200 then ends at 255.
    byte = uint8_t(std::min(255, int(byte) + ((weight * (intensity + 1)) >> 8)));
}
} // namespace

void YAlphaMask::LineTo(YVector2DT<double> point, uint8_t intensity)
{
    if (std::fabs(point.x - Pen.x) <= 1e-20 && std::fabs(point.y - Pen.y) <= 1e-20)
        return;
    DrawLine(intensity, Pen, point);
    // DrawLine works on copies of its end points, so Pen gets the requested point even if the line
    // was clipped or reversed.
    Pen = point;
}

void YAlphaMask::DrawLine(uint8_t intensity, YVector2DT<double> from, YVector2DT<double> to)
{
    const YRectT<int>& clip = GetClipRect();
    if (m_bytes == nullptr || clip.right < clip.left || clip.bottom < clip.top)
        return;
    if (to.x < from.x)
        std::swap(from, to);
    const YRectT<double> area{double(clip.left), double(clip.top), double(clip.right), double(clip.bottom)};
    // A clip area one pixel wide or high skips the line clipper; the bounds test in `put` then
    // rejects what lies outside.
    if (area.right - area.left > 1e-20 && area.bottom - area.top > 1e-20 && !YClipLineF(area, from, to))
        return;
    double dx = to.x - from.x;
    double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0)
    {
        dx /= length;
        dy /= length;
    }
    else
    {
        // A line of zero length gets a direction along x, so the loop below runs once and still
        // draws its point.
        dx = 1.0;
        dy = 0.0;
    }
    // Decides which coordinate ends the loop. On a vertical line x never advances, so a test on x
    // would not finish.
    const bool alongX = std::fabs(dx) >= 0.001;
    if (!alongX && from.y > to.y)
    {
        // Walk down the mask.
        std::swap(from, to);
        dx = -dx;
        dy = -dy;
    }
    const int width = GetWidth();
    auto put = [&](int x, int y, int weight)
    {
        if (weight != 0 && x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom)
            AddCoverage(m_bytes[size_t(y) * size_t(width) + size_t(x)], weight, intensity);
    };
    YVector2DT<double> p = from;
    while (alongX ? p.x <= to.x + 1.2e-38 : p.y <= to.y + 1.2e-38)
    {
        // Spreads the point over four neighbouring pixels by its fractional position. At (3.25,
        // 5.5) fx is 63 and fy 127, giving pixel (3, 5) 96, (4, 5) 32, (3, 6) 95 and (4, 6) 31,
        // about 255 together.
        const int ix = int(p.x);
        const int iy = int(p.y);
        const int fx = int((p.x - ix) * 255) & 255;
        const int fy = int((p.y - iy) * 255) & 255;
        put(ix + 1, iy + 1, ((fx + 1) * fy) >> 8);
        put(ix + 1, iy, ((fx + 1) * (255 - fy)) >> 8);
        put(ix, iy + 1, ((256 - fx) * fy) >> 8);
        put(ix, iy, ((256 - fx) * (255 - fy)) >> 8);
        p.x += dx;
        p.y += dy;
    }
    DropRuns();
}

void YAlphaMask::DrawDisc(YVector2DT<int> centre, int32_t radius, uint8_t intensity)
{
    const YRectT<int>& clip = GetClipRect();
    // A negative radius counts as 0, which draws the centre pixel alone at full coverage.
    const int r = std::max(0, radius);
    if (m_bytes == nullptr || centre.x + r < clip.left || centre.x - r > clip.right ||
        centre.y + r < clip.top || centre.y - r > clip.bottom)
        return;
    const int width = GetWidth();
    for (int dy = -r; dy <= r; ++dy)
    {
        const int y = centre.y + dy;
        if (y < clip.top || y > clip.bottom)
            continue;
        const double edge = std::abs(dy) - 0.5;
        // Half the width of this row, measured at the row edge nearer the centre so that the soft
        // rim is included. For radius 2, rows 0 and 1 reach 2 columns out and row 2 reaches 1.
        const int h = int(std::sqrt(std::max(0.0, double(r) * r - edge * edge)) + 0.5);
        for (int dx = -h; dx <= h; ++dx)
        {
            const int x = centre.x + dx;
            if (x < clip.left || x > clip.right)
                continue;
            // Full up to the radius, then falling to 0 one pixel further out. For radius 2, the
            // pixel at offset (1, 2) is 2.236 away and gets 0.764, a weight of 194.
            const double coverage = std::clamp(r + 1 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
            AddCoverage(m_bytes[size_t(y) * size_t(width) + size_t(x)], int(255 * coverage), intensity);
        }
    }
    DropRuns();
}
