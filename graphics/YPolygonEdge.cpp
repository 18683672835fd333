// YPolygonEdge: edge positions, the edge order and the sort of the active edges.
#include "graphics/YPolygonEdge.h"

#include <cstdlib>
#include <utility>

namespace
{
template <typename T>
int Sign(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

int64_t YPolygonEdge::XAt(int64_t y) const
{
    // Multiplying before dividing keeps the fraction: from (10, 0) to (13, 2), row 1 gives 655360
    // + 3 * 65536 / 2 = 753664, which is 11.5. The short path stays below 2^20 * 2^26 * 2^16 =
    // 2^62. dy is never 0 for edges made by YAddPolygonEdge.
    const int64_t dx = bottomX - topX;
    const int64_t dy = bottomY - topY;
    const int64_t rows = y - topY;
    // Ordinary shapes fit 64 bits; edges spanning billions of pixels take the 128-bit product.
    if (std::llabs(dx) < (int64_t(1) << 20) && rows < (int64_t(1) << 26))
        return topX * 65536 + dx * rows * 65536 / dy;
    return topX * 65536 + int64_t(__int128(dx) * rows * 65536 / dy);
}

int YPolygonEdge::Compare(const YPolygonEdge& a, const YPolygonEdge& b)
{
    if (const int c = Sign(a.topY, b.topY))
        return c;
    if (const int c = Sign(a.currentX, b.currentX))
        return c;
    if (const int c = Sign(a.bottomX, b.bottomX))
        return c;
    return Sign(a.topX, b.topX);
}

void YAddPolygonEdge(YList<YPolygonEdge>& edges, int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
    if (ay == by)
        return;
    YPolygonEdge edge;
    // Taken before the swap, which erases the outline's original direction.
    edge.direction = ay > by ? -1 : 1;
    if (ay > by)
    {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    edge.currentX = ax * 65536;
    edge.topX = ax;
    edge.topY = ay;
    edge.bottomX = bx;
    edge.bottomY = by;
    edges.Add(edge);
}

void YSortActiveEdges(YList<YPolygonEdge>& edges)
{
    const int count = edges.GetCount();
    YPolygonEdge* items = edges.GetItems();
    for (;;)
    {
        bool swapped = false;
        // Only a strictly greater neighbour is swapped, so equal positions keep their order and
        // the loop ends. Lists of 0 or 1 edges return after this pass.
        for (int i = 0; i + 1 < count; ++i)
            if (items[i].currentX > items[i + 1].currentX)
            {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        if (!swapped)
            return;
        // The backward pass carries a small x to the front at once: 2, 3, 4, 1 becomes 2, 3, 1, 4
        // going forward, then 1, 2, 3, 4 coming back.
        swapped = false;
        for (int i = count - 2; i >= 0; --i)
            if (items[i].currentX > items[i + 1].currentX)
            {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        if (!swapped)
            return;
    }
}
