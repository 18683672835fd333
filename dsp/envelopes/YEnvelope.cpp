// YEnvelope: point editing, validation, ordering, smoothing zones, names and curvature labels.
#include "dsp/envelopes/YEnvelope.h"

#include "core/containers/YEnumNameDictionary.h"
#include "dsp/envelopes/YEnvelopeComputer.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Edits an envelope's control points, repairs their order, and turns shape types and curvatures
// into text and back. Adding points does no range or order check, so ValidatePoints has to run
// before code that relies on x order. The smoothing methods are such code: they measure from a
// point to its list neighbours, and YEnvelopeComputer uses their result to place rounded corners.
// GetValueAt runs the other way and hands the whole envelope to a temporary computer. The name
// tables are indexed by enum value, so their order must match the enums.
const char* const kPointTypeNames[] = {"Mode 1",   "Mode 2", "Mode 3", "Free 1", "Double 1",  "Smooth 1",
                                       "Smooth 2", "Stairs", "Pulses", "Saw",    "Triangles", "Sines"};
const char* const kSmoothingTypeNames[] = {"Mode 1", "Mode 2"};

// Labels of the periodic shapes (types 7 to 11), plural and singular.
const char* const kRepetitionPlural[] = {" stairs", " pulses", " teeth", " triangles", " waves"};
const char* const kRepetitionSingular[] = {"1 stair", "1 pulse", "1 tooth", "1 triangle", "1 wave"};

// Stands in for the distance to a missing neighbour, so that std::min picks the side that exists.
constexpr double kNoNeighbour = 1.7e308;

// Clamps into low..high; NaN (from a damaged file) becomes low, and an inverted range gives low.
double ClampToRange(double v, double low, double high)
{
    if (std::isnan(v))
        return low;
    return std::max(low, std::min(v, high));
}
} // namespace

// The list takes ownership of the new point, so the returned reference is valid only until that
// point is removed.
YEnvelope::Point& YEnvelope::AddPoint(double x, double y, uint8_t flags)
{
    Point* point = new Point;
    point->x = x;
    point->y = y;
    point->flags = flags;
    points.Add(point);
    return *point;
}

void YEnvelope::AddEndPoints(double yStart, double yEnd)
{
    const uint8_t flags = Point::FixedX | Point::LockSides | Point::Proportional;
    AddPoint(minX, yStart, flags);
    AddPoint(maxX, yEnd, flags);
}

void YEnvelope::ResetToLine(double yLeft, double yRight)
{
    points.Clear(false, false);
    AddEndPoints(yLeft, yRight);
}

void YEnvelope::ValidatePoints()
{
    // First pass: clamp into the ranges and note whether the clamped x values are out of order.
    bool outOfOrder = false;
    const int count = points.GetCount();
    for (int i = 0; i < count; ++i)
    {
        Point& p = *points[i];
        p.x = ClampToRange(p.x, minX, maxX);
        p.y = ClampToRange(p.y, minY, maxY);
        // Both values are already clamped here. Equal x values do not count as out of order; the
        // second pass separates them.
        if (i > 0 && p.x < points[i - 1]->x)
            outOfOrder = true;
    }

    // Second pass: a free point that does not lie strictly between its neighbours is moved next to the
    // one it runs into; one that would leave the range is deleted (the next point takes its index).
    int i = 0;
    while (i < points.GetCount())
    {
        Point& p = *points[i];
        if ((p.flags & (Point::FixedX | Point::Locked)) != 0)
        {
            ++i;
            continue;
        }
        // With free points at 0.2, 0.5 and 0.5, the second is first moved to 0.5 - 1e-10 by the
        // branch below, after which the third already lies beyond it and stays.
        if (i > 0 && points[i - 1]->x >= p.x)
        {
            p.x = points[i - 1]->x + 1e-10;
            // Happens when the previous point already sits at maxX, which leaves no room after it.
            if (p.x > maxX)
            {
                points.RemoveAt(i);
                continue;
            }
        }
        else if (i < points.GetCount() - 1 && p.x >= points[i + 1]->x)
        {
            p.x = points[i + 1]->x - 1e-10;
            if (p.x < minX)
            {
                points.RemoveAt(i);
                continue;
            }
        }
        ++i;
    }

    // Moving points next to a neighbour does not order the whole list: free points at 0.5, 0.3,
    // 0.1 become about 0.3, 0.1 - 1e-10, 0.1, and the sort then brings the first one to the end.
    if (outOfOrder)
        SortPoints(points);
}

void YEnvelope::GetSmoothingZone(int index, double& left, double& right) const
{
    const int count = points.GetCount();
    const double x = points[index]->x;
    const bool hasPrevious = index > 0;
    const bool hasNext = index < count - 1;
    // The nearer neighbour sets both half-widths, so the zone is symmetric. For a point at 4
    // between 0 and 6 the halves are 2 and 1, giving 3..5; without the flag the zone is 2..5.
    if ((points[index]->flags & Point::Proportional) != 0)
    {
        const double toPrevious = hasPrevious ? (x - points[index - 1]->x) / 2 : kNoNeighbour;
        const double toNext = hasNext ? (points[index + 1]->x - x) / 2 : kNoNeighbour;
        const double d = std::min(toPrevious, toNext);
        left = x - d;
        right = x + d;
        return;
    }
    if (!hasPrevious && !hasNext)
    {
        // A lone point has no zone.
        left = x;
        right = x;
        return;
    }
    if (hasPrevious)
        left = (points[index - 1]->x + x) / 2;
    if (hasNext)
        right = (x + points[index + 1]->x) / 2;
    // An end point mirrors the half-width of its only neighbour: a first point at 0 followed by
    // one at 4 gets -2..2. The existing side must be computed before this.
    if (!hasPrevious)
        left = x - (right - x);
    if (!hasNext)
        right = x + (x - left);
}

void YEnvelope::GetSmoothedPointValues(int index, double& left, double& right) const
{
    double zoneLeft = 0;
    double zoneRight = 0;
    GetSmoothingZone(index, zoneLeft, zoneRight);
    const Point& p = *points[index];
    const double sl = p.smoothLeft;
    const double sr = (p.flags & Point::LockSides) != 0 ? sl : p.smoothRight;
    // A share of 0 leaves the edge at the point and 1 puts it at the zone edge. For a point at 4
    // with zone 2..5 and a locked share of 0.5, the corner runs from 3 to 4.5.
    left = sl * zoneLeft + (1 - sl) * p.x;
    right = sr * zoneRight + (1 - sr) * p.x;
}

double YEnvelope::GetValueAt(double x) const
{
    // The computer is built from all points on each call, so the result reflects the latest edits,
    // but the cost grows with the point count.
    YEnvelopeComputer computer(*this);
    return computer.GetValue(x);
}

void YEnvelope::StretchValuesToRange()
{
    const int count = points.GetCount();
    if (count < 2)
        return;
    double lowest = points[0]->y;
    double highest = lowest;
    for (int i = 1; i < count; ++i)
    {
        lowest = std::min(lowest, points[i]->y);
        highest = std::max(highest, points[i]->y);
    }
    if (!(highest - 1e-20 > lowest))
        return;
    const double scale = (maxY - minY) / (highest - lowest);
    for (int i = 1; i < count; ++i)
        points[i]->y = (points[i]->y + minY - lowest) * scale;
}

void YEnvelope::RemoveDuplicatePoints()
{
    int i = 1;
    while (i < points.GetCount())
    {
        const Point& previous = *points[i - 1];
        const Point& p = *points[i];
        // After a removal the index stays, so the next point is compared with the same survivor
        // and a run of duplicates shrinks to its first point.
        if (std::fabs(p.x - previous.x) < 1e-20 && std::fabs(p.y - previous.y) < 1e-20)
            points.RemoveAt(i);
        else
            ++i;
    }
}

void YEnvelope::DeleteSelectedPoints()
{
    // Runs backwards so that a removal shifts only points already visited.
    for (int i = points.GetCount() - 1; i >= 0; --i)
    {
        const uint8_t flags = points[i]->flags;
        if ((flags & Point::Selected) != 0 && (flags & (Point::FixedX | Point::FixedY)) == 0)
            points.RemoveAt(i);
    }
}

int YEnvelope::ComparePoints(const Point& a, const Point& b)
{
    const double d = a.x - b.x;
    if (d < -1e-20)
        return -1;
    if (d > 1e-20)
        return 1;
    // Testing a first means two fully fixed points at the same x give -1 in either order and are
    // never swapped. The points from AddEndPoints have FixedX alone and get no precedence in a
    // tie.
    const uint8_t bothFixed = Point::FixedX | Point::FixedY;
    if ((a.flags & bothFixed) == bothFixed)
        return -1;
    if ((b.flags & Point::FixedX) != 0)
        return (b.flags & Point::FixedY) != 0 ? 1 : 0;
    return 0;
}

void YEnvelope::SortPoints(PointList& list)
{
    const int count = list.GetCount();
    if (count < 2)
        return;
    // Forward passes carry large x values to the end, backward passes carry small ones to the
    // front. For 2, 3, 4, 1 one pass each way gives 1, 2, 3, 4, and the next forward pass finds
    // nothing to swap and ends the loop. Swapping only on a result above 0 keeps equal points in
    // order.
    for (;;)
    {
        bool swapped = false;
        for (int i = 0; i + 1 < count; ++i)
        {
            if (ComparePoints(*list[i], *list[i + 1]) > 0)
            {
                list.Swap(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped)
            return;
        swapped = false;
        for (int i = count - 2; i >= 0; --i)
        {
            if (ComparePoints(*list[i], *list[i + 1]) > 0)
            {
                list.Swap(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped)
            return;
    }
}

YEnvelope::PointType YEnvelope::ParsePointType(const YString& text)
{
    static const YEnumNameDictionary dictionary(kPointTypeNames, PointTypeCount);
    const int value = dictionary.Find(text);
    // The position in the table is the enum value. Unknown text gives Quadratic, although a newly
    // added point starts as FourthOrder.
    return value < 0 ? Quadratic : PointType(value);
}

YEnvelope::SmoothingType YEnvelope::ParseSmoothingType(const YString& text)
{
    static const YEnumNameDictionary dictionary(kSmoothingTypeNames, SmoothingTypeCount);
    const int value = dictionary.Find(text);
    return value < 0 ? SmoothingTangent : SmoothingType(value);
}

YString YEnvelope::GetPointTypeName(int32_t type)
{
    return YString::Borrow(kPointTypeNames[type >= 0 && type < PointTypeCount ? type : 0]);
}

YString YEnvelope::GetSmoothingTypeName(int32_t type)
{
    return YString::Borrow(kSmoothingTypeNames[type >= 0 && type < SmoothingTypeCount ? type : 0]);
}

double YEnvelope::RoundHalfUp(double v)
{
    const double f = std::floor(v);
    // Halves go up for negative values too: -2.5 has floor -3 and a remainder of 0.5, so it gives
    // -2, where std::round would give -3.
    return v - f >= 0.5 ? f + 1 : f;
}

int YEnvelope::GetRepetitionCount(double c)
{
    // Squaring drops the sign, so c = 0.5 and c = -0.5 both give 16; c = 0.1 gives 0.64, which
    // rounds to 1.
    const double n = RoundHalfUp(c * c * 64);
    // |c| <= 1 in every stored envelope; the clamp keeps a wild value from overflowing the integer.
    return n < 1 ? 1 : (n > 1e6 ? 1000000 : int(n));
}

YString YEnvelope::GetCurvatureText(const Point& point)
{
    switch (point.type)
    {
    case Quadratic:
    case FourthOrder:
    case Exponential:
    case Double:
        return YString::FromInteger(int64_t(RoundHalfUp(point.c * 100))) + "%";
    case Free:
        // The horizontal curvature comes first, then the vertical one.
        return YStringFormatter("{0}% x {1}%")
            .AppendInteger(int64_t(RoundHalfUp(point.cx * 100)))
            .AppendInteger(int64_t(RoundHalfUp(point.c * 100)))
            .GetResult();
    case Stairs:
    case Pulses:
    case Saw:
    case Triangles:
    case Sines:
    {
        const int n = GetRepetitionCount(point.c);
        // The label tables start at Stairs, so the five periodic types must stay consecutive and
        // in the same order as the labels.
        const int row = point.type - Stairs;
        if (n == 1)
            return YString::Borrow(kRepetitionSingular[row]);
        return YString::FromInteger(n) + kRepetitionPlural[row];
    }
    // The two smooth shapes end up here, since their curve comes from the neighbouring points and
    // not from c.
    default:
        return YString();
    }
}
