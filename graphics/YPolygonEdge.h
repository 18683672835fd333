// YPolygonEdge: one non-horizontal edge of an outline for the scan-line fill, and the edge orders.
#pragma once

#include "core/containers/YList.h"

#include <cstdint>

// An edge from its upper end (smaller y) to its lower end, with the outline's direction along it. The
// position is kept in 16.16 fixed point in 64 bits, so any 32-bit coordinate (plus an offset) is held
// exactly.
struct YPolygonEdge
{
    // x on the row being filled, x * 65536; a new edge holds topX * 65536.
    int64_t currentX = 0;
    int64_t topX = 0;
    int64_t topY = 0;
    int64_t bottomX = 0;
    // Always greater than topY.
    int64_t bottomY = 0;
    // +1 when the outline runs down the edge, -1 when it runs up.
    int32_t direction = 0;

    // The 16.16 position on row y (topY <= y <= bottomY), computed from the two ends: exact on both.
    int64_t XAt(int64_t y) const;

    // The edge list's order: ascending top y, then current x, bottom x and top x; negative, 0 or
    // positive like a comparison.
    static int Compare(const YPolygonEdge& a, const YPolygonEdge& b);
};

// Appends the edge of an outline running from (ax, ay) to (bx, by); a horizontal edge is not stored.
void YAddPolygonEdge(YList<YPolygonEdge>& edges, int64_t ax, int64_t ay, int64_t bx, int64_t by);

// Sorts the active edges by current x with alternating forward and backward bubble passes, which keeps
// edges of equal position in their order and is quick on the nearly sorted list of the next row.
void YSortActiveEdges(YList<YPolygonEdge>& edges);
