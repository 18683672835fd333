// YEnvelope: storing and loading the envelope and its points as XML attributes and "Point" elements.
#include "core/YStoreContext.h"
#include "dsp/envelopes/YEnvelope.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// The attribute as a finite number, or `fallback` when it is missing or not a finite number.
double ReadDouble(YXmlItem& item, const YString& name, double fallback)
{
    // HasAttribute also selects the attribute that the following GetAttribute returns, so the two
    // calls must stay together and in this order.
    if (!item.HasAttribute(name))
        return fallback;
    const double value = item.GetAttribute().ToDouble();
    return std::isfinite(value) ? value : fallback;
}

// The attribute as an integer, or 0 when it is missing.
int64_t ReadInteger(YXmlItem& item, const YString& name)
{
    return item.HasAttribute(name) ? item.GetAttribute().ToInteger() : 0;
}

// Writes the double when `write`, removes the attribute otherwise.
void WriteDouble(YXmlItem& item, const YString& name, double value, bool write)
{
    // Removing matters when the item already holds the attribute from an earlier store: a stale
    // value would otherwise be loaded instead of the default.
    if (write)
        item.SetAttribute(name, value);
    else
        item.RemoveAttribute(name);
}

// Stores or loads an integer that is written only when it is not 0.
void StoreInteger(YXmlItem& item, bool storing, const YString& name, int32_t& value)
{
    if (storing)
    {
        if (value != 0)
            item.SetAttributeInt(name, value);
        else
            item.RemoveAttribute(name);
        return;
    }
    // Clamped while still 64 bits wide, so 3000000000 loads as 2147483647 rather than wrapping to
    // a negative number.
    value = int32_t(std::clamp<int64_t>(ReadInteger(item, name), INT32_MIN, INT32_MAX));
}

void StoreFlag(YXmlItem& item, bool storing, const YString& name, uint8_t& flag)
{
    int32_t value = flag;
    StoreInteger(item, storing, name, value);
    // Runs in both directions, so a nonzero flag is also reduced to 1 in memory when storing.
    flag = uint8_t(value != 0 ? 1 : 0);
}

bool Written(double value)
{
    // Values closer to 0 than this are left out and load as exactly 0. NaN fails the comparison
    // and is left out too.
    return std::fabs(value) >= 1e-20;
}
} // namespace

void YEnvelope::Point::Store(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        WriteDouble(item, "x", x, Written(x));
        WriteDouble(item, "y", y, Written(y));
        WriteDouble(item, "c", c, Written(c));
        WriteDouble(item, "cx", cx, Written(cx));
        // The type is implied by the curvature unless it differs from that default.
        const int32_t implied = Written(c) ? Exponential : FourthOrder;
        if (type != implied)
            item.SetAttribute("Type", GetPointTypeName(type));
        // Written even when 0, because a missing Flags attribute is read as the older layout,
        // which switches LockSides and Proportional on.
        item.SetAttributeInt("Flags", flags);
        if (smoothingType != SmoothingTangent)
            item.SetAttribute("SmoothingType", GetSmoothingTypeName(smoothingType));
        WriteDouble(item, "SmoothX1", smoothLeft, Written(smoothLeft));
        // With locked sides the right share is not stored, as loading copies it from the left one.
        if ((flags & LockSides) == 0)
            WriteDouble(item, "SmoothX2", smoothRight, Written(smoothRight));
        return;
    }

    x = ReadDouble(item, "x", 0);
    y = ReadDouble(item, "y", 0);
    // Keeps c in the range the segment shapes expect; it also limits the periodic ones to 64
    // repetitions. ReadDouble has already replaced NaN, which clamp would let through.
    c = std::clamp(ReadDouble(item, "c", 0), -1.0, 1.0);
    cx = std::clamp(ReadDouble(item, "cx", 0), -1.0, 1.0);
    // Must follow the reading of c, from which a missing type is derived.
    if (item.HasAttribute("Type"))
        type = ParsePointType(item.GetAttribute());
    else
        type = Written(c) ? Exponential : FourthOrder;
    if (item.HasAttribute("Flags"))
        flags = uint8_t(item.GetAttribute().ToInteger());
    else
        flags = uint8_t(ReadInteger(item, "fixed")) | LockSides | Proportional; // the older layout
    smoothingType =
        item.HasAttribute("SmoothingType") ? ParseSmoothingType(item.GetAttribute()) : SmoothingTangent;
    // Shares outside 0..1 would put a corner beyond its zone.
    smoothLeft = std::clamp(ReadDouble(item, "SmoothX1", 0), 0.0, 1.0);
    // Needs both flags and smoothLeft already loaded. A SmoothX2 in the item is ignored when the
    // sides are locked.
    if ((flags & LockSides) != 0)
        smoothRight = smoothLeft;
    else
        smoothRight = std::clamp(ReadDouble(item, "SmoothX2", 0), 0.0, 1.0);
}

void YEnvelope::StorePoints(YStoreContext& context, PointList& list, const YString& elementName,
                            bool clearFirst)
{
    // Storing adds one element per point in list order, and loading reads the elements back in
    // that order. Without clearFirst the loaded points are appended to those already in the list.
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        for (Point* point : list)
        {
            YStoreContext pointContext{context.direction, item.AddSubItem(elementName)};
            point->Store(pointContext);
        }
        return;
    }
    if (clearFirst)
        list.Clear();
    const YXmlItem::SubItemList& subItems = item.GetSubItems();
    for (int i = 0; i < subItems.GetCount(); ++i)
    {
        YXmlItem* sub = subItems[i];
        // Elements with other names are skipped, so several point lists can share one parent under
        // different element names; case is ignored.
        if (YString::CompareNoCase(sub->GetName(), elementName) != 0)
            continue;
        Point* point = new Point;
        // Added before it is loaded, so the point is already held by the list if Store throws.
        list.Add(point);
        YStoreContext pointContext{context.direction, sub};
        point->Store(pointContext);
    }
}

void YEnvelope::Store(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    StoreFlag(item, storing, "DrawingMode", drawingMode);
    StoreFlag(item, storing, "SnapToGridX", snapToGridX);
    StoreFlag(item, storing, "SnapToGridY", snapToGridY);
    StoreInteger(item, storing, "OverrideUnitsX", overrideUnitsX);
    StoreInteger(item, storing, "OverrideUnitsY", overrideUnitsY);
    // Applies in both directions: when 0, ranges in the item are ignored and the envelope keeps
    // its current ones.
    if (storesRanges != 0)
    {
        if (storing)
        {
            WriteDouble(item, "MinX", minX, Written(minX));
            WriteDouble(item, "MinY", minY, Written(minY));
            // The maxima default to 1, so the test is on the distance from 1: a maximum of 1 is
            // left out, while 0 gives a distance of 1 and is written. This must match the fallback
            // of 1 used when loading.
            WriteDouble(item, "MaxX", maxX, Written(maxX - 1));
            WriteDouble(item, "MaxY", maxY, Written(maxY - 1));
        }
        else
        {
            minX = ReadDouble(item, "MinX", 0);
            minY = ReadDouble(item, "MinY", 0);
            maxX = ReadDouble(item, "MaxX", 1);
            maxY = ReadDouble(item, "MaxY", 1);
        }
    }
    StorePoints(context, points, "Point", true);
    // Runs after loading, once the ranges and the complete point list are in place.
    if (!storing)
        ValidatePoints();
}
