// The scan-line fill and the filled triangles and polygons built on it.
#include "core/containers/YSort.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/YPolygonEdge.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// Rows an order comparison looks back over: far more than any tie of two distinct edges inside the
// 16.16 range lasts.
constexpr int64_t kLookBackRows = int64_t(1) << 17;

// Whether edge a (at list index ia) stands before edge b (index ib) in the active list on `row`, both
// being present there, as row-by-row stable sorting from their top rows would have left them: by x on
// the row, ties by x on the rows before (while both were present), then the edge that entered first,
// then list order.
bool ActiveBefore(const YPolygonEdge& a, int ia, const YPolygonEdge& b, int ib, int64_t row)
{
    const int64_t firstShared = std::max(a.topY, b.topY);
    const bool collinear =
        __int128(a.bottomX - a.topX) * (b.bottomY - b.topY) ==
            __int128(b.bottomX - b.topX) * (a.bottomY - a.topY) &&
        __int128(b.topX - a.topX) * (a.bottomY - a.topY) == __int128(b.topY - a.topY) * (a.bottomX - a.topX);
    // Collinear edges share every position; only their entry decides.
    for (int64_t y = row; !collinear && y >= firstShared && row - y < kLookBackRows; --y)
    {
        const int64_t xa = a.XAt(y);
        const int64_t xb = b.XAt(y);
        if (xa != xb)
            return xa < xb;
    }
    if (a.topY != b.topY)
        return a.topY < b.topY;
    return ia < ib;
}

// ceil and floor of a 16.16 position.
int64_t CeilFixed(int64_t v)
{
    return (v + 65535) >> 16;
}
int64_t FloorFixed(int64_t v)
{
    return v >> 16;
}

// A coordinate of a float polygon: truncated toward zero, limited to the 32-bit range (a non-number
// gives 0).
int64_t TruncateCoordinate(double value)
{
    if (!(value == value))
        return 0;
    return int64_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The edges of the closed outline through the points, each made whole pixels by `whole`: from the last
// point to the first, then from each point to the next.
template <typename TPoint, typename TWhole>
YList<YPolygonEdge> OutlineEdges(const YList<TPoint>& points, TWhole&& whole)
{
    YList<YPolygonEdge> edges;
    const int count = points.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const YVector2DT<int64_t> a = whole(points[i == 0 ? count - 1 : i - 1]);
        const YVector2DT<int64_t> b = whole(points[i]);
        YAddPolygonEdge(edges, a.x, a.y, b.x, b.y);
    }
    return edges;
}
} // namespace

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillScanLinesOp(YBitmap& target, YList<YPolygonEdge>& edges, const YColor& colour)
{
    const YRasterTarget t(target);
    if (edges.IsEmpty() || !t.IsDrawable())
        return;
    YQuickSort(edges.GetItems(), 0, edges.GetCount() - 1,
               [](const YPolygonEdge& a, const YPolygonEdge& b) { return YPolygonEdge::Compare(a, b); });
    const uint32_t e = YPixelAlpha::Plain(colour.alpha);
    const int count = edges.GetCount();
    YList<YPolygonEdge> active;
    int next = 0;
    int64_t y = edges[0].topY;
    if (y < t.top)
    {
        // Edges that start above the clip enter at its top row directly, in the order that stepping
        // through the rows above would have given them.
        y = t.top;
        YList<int> present;
        for (; next < count && edges[next].topY <= y; ++next)
            if (edges[next].bottomY >= y)
                present.Add(next);
        for (int i = 1; i < present.GetCount(); ++i)
            for (int j = i; j > 0 && ActiveBefore(edges[present[j]], present[j], edges[present[j - 1]],
                                                  present[j - 1], y);
                 --j)
                std::swap(present[j], present[j - 1]);
        for (const int index : present)
        {
            YPolygonEdge edge = edges[index];
            edge.currentX = edge.XAt(y);
            active.Add(edge);
        }
    }
    else
    {
        for (; next < count && edges[next].topY == y; ++next)
            active.Add(edges[next]);
    }

    while (!active.IsEmpty() && y <= t.bottom)
    {
        // The spans of row y by the non-zero winding rule; each pixel painted at most once.
        int64_t free = t.left;
        const int n = active.GetCount();
        for (int i = 0; i < n;)
        {
            const int64_t start = std::max(free, CeilFixed(active[i].currentX));
            if (start > t.right)
                break;
            int sum = 0;
            int closing = i;
            for (; closing < n; ++closing)
            {
                const YPolygonEdge& edge = active[closing];
                sum += (y == edge.topY || y == edge.bottomY) ? edge.direction : 2 * edge.direction;
                if (sum == 0)
                    break;
            }
            // An outline that is not closed leaves the sum open: the span ends at the last edge.
            closing = std::min(closing, n - 1);
            const int64_t xr = FloorFixed(active[closing].currentX);
            if (xr >= t.left)
            {
                const int64_t end = std::max(start, std::min(xr, t.right));
                t.Row<Op>(y, start, end, colour, e);
                free = end + 1;
            }
            else
            {
                free = start;
            }
            i = closing + 1;
        }

        // Move to the next row: finished edges leave, the others are placed afresh from their ends.
        for (int i = 0; i < active.GetCount();)
        {
            if (active[i].bottomY > y)
            {
                active[i].currentX = active[i].XAt(y + 1);
                ++i;
            }
            else
            {
                active.RemoveAt(i);
            }
        }
        ++y;
        for (; next < count && edges[next].topY == y; ++next)
            active.Add(edges[next]);
        YSortActiveEdges(active);
    }
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillTriangleOp(YBitmap& target, const YVector2DT<int> points[3], const YColor& colour)
{
    YList<YPolygonEdge> edges;
    YAddPolygonEdge(edges, points[2].x, points[2].y, points[0].x, points[0].y);
    YAddPolygonEdge(edges, points[0].x, points[0].y, points[1].x, points[1].y);
    YAddPolygonEdge(edges, points[1].x, points[1].y, points[2].x, points[2].y);
    FillScanLinesOp<Op>(target, edges, colour);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillPolygonOp(YBitmap& target, const YList<YVector2DT<int>>& points,
                                     YVector2DT<int> offset, const YColor& colour)
{
    // Offsets are added in 64 bits, so far-out points do not wrap round.
    YList<YPolygonEdge> edges =
        OutlineEdges(points,
                     [&](const YVector2DT<int>& p) {
                         return YVector2DT<int64_t>{int64_t(p.x) + offset.x, int64_t(p.y) + offset.y};
                     });
    FillScanLinesOp<Op>(target, edges, colour);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::FillPolygonOp(YBitmap& target, const YList<YVector2DT<double>>& points,
                                     YVector2DT<int> offset, const YColor& colour)
{
    YList<YPolygonEdge> edges =
        OutlineEdges(points,
                     [&](const YVector2DT<double>& p)
                     {
                         return YVector2DT<int64_t>{TruncateCoordinate(double(offset.x) + p.x),
                                                    TruncateCoordinate(double(offset.y) + p.y)};
                     });
    FillScanLinesOp<Op>(target, edges, colour);
}

#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::FillScanLinesOp<YColorOp::Name>(YBitmap&, YList<YPolygonEdge>&,          \
                                                                    const YColor&);                          \
    template void YDrawerToYBitmap::FillTriangleOp<YColorOp::Name>(YBitmap&, const YVector2DT<int>[3],       \
                                                                   const YColor&);                           \
    template void YDrawerToYBitmap::FillPolygonOp<YColorOp::Name>(YBitmap&, const YList<YVector2DT<int>>&,   \
                                                                  YVector2DT<int>, const YColor&);           \
    template void YDrawerToYBitmap::FillPolygonOp<YColorOp::Name>(                                           \
        YBitmap&, const YList<YVector2DT<double>>&, YVector2DT<int>, const YColor&);
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE
