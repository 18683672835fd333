// YEnvelopeGraph: hit tests, gestures of the mouse, wheel and keys, freehand drawing and the cursor.
#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YEnvelopeGraphMenu.h"
#include "gui/controls/YControlMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
// One of these flags is enough to keep a point from being deleted by a double click, a stroke or
// the eraser. This is stricter than Grabbable, which still lets a point with one fixed axis be
// dragged.
constexpr uint8_t kFixedOrLocked =
    YEnvelope::Point::FixedX | YEnvelope::Point::FixedY | YEnvelope::Point::Locked;
} // namespace

// A point with one fixed axis can still be grabbed, because ProcessDrag then moves it along the
// free axis alone. Locked, or both axes fixed, refuses the grab, and the press goes on to the
// handles and the curve below.
bool YEnvelopeGraph::Grabbable(const YEnvelope::Point& point) const
{
    const uint8_t f = point.flags;
    return (f & YEnvelope::Point::Locked) == 0 &&
           (f & (YEnvelope::Point::FixedX | YEnvelope::Point::FixedY)) !=
               (YEnvelope::Point::FixedX | YEnvelope::Point::FixedY);
}

// --- Hit tests ---------------------------------------------------------------------------------------

int YEnvelopeGraph::HitPoint(int mx, int my)
{
    // The hit area is a square reaching 5 pixels to each side, and where points overlap the first
    // in envelope order wins. DeletePointAt, OnMouse and others call this while they already hold
    // DataLock, so the synchronizer must let the same thread enter twice.
    YLocker locker(DataLock);
    const YEnvelope* e = GetEnvelope();
    for (int i = 0; e != nullptr && i < e->GetCount(); ++i)
        if (std::abs(int(XToPixel((*e)[i].x)) - mx) <= 5 && std::abs(int(YToPixel((*e)[i].y)) - my) <= 5)
            return i;
    return -1;
}

int YEnvelopeGraph::HitCurvatureHandle(int mx, int my)
{
    YLocker locker(DataLock);
    const YEnvelope* e = GetEnvelope();
    // The handle belongs to a segment, so the index returned is that of its starting point and the
    // last point is not tested. Callers may therefore read point i + 1 after a hit.
    for (int i = 0; e != nullptr && i + 1 < e->GetCount(); ++i)
    {
        // Segments of the two smooth types are not tested for a curvature handle, so a press there
        // goes on to the smoothing handles and the curve.
        if ((*e)[i].type == YEnvelope::Smooth1 || (*e)[i].type == YEnvelope::Smooth2)
            continue;
        const YVector2DT<double> h = HandleOf(*e, i);
        if (std::abs(int(XToPixel(h.x)) - mx) <= 4 && std::abs(int(YToPixel(h.y)) - my) <= 4)
            return i;
    }
    return -1;
}

int YEnvelopeGraph::HitSmoothingHandle(int mx, int my, bool& left)
{
    YLocker locker(DataLock);
    const YEnvelope* e = GetEnvelope();
    if (e == nullptr || e->GetCount() < 2)
        return -1;
    for (int i = 0; i < e->GetCount(); ++i)
    {
        const int px = int(XToPixel((*e)[i].x));
        // The mouse must first be within 5 pixels of the point's height. Then it hits within 8
        // pixels of the point sideways, or anywhere in the smoothed stretch from sl to sr. With
        // the point at pixel 100 and the stretch from 80 to 130, pixel 85 hits on the left, 125 on
        // the right and 131 misses.
        if (std::abs(int(YToPixel((*e)[i].y)) - my) > 5)
            continue;
        double sl = 0.0;
        double sr = 0.0;
        e->GetSmoothedPointValues(i, sl, sr);
        if (std::abs(px - mx) <= 8 || (int(XToPixel(sl)) <= mx && mx <= int(XToPixel(sr))))
        {
            // Set only on a hit; exactly on the point counts as the right side.
            left = mx < px;
            return i;
        }
    }
    return -1;
}

int YEnvelopeGraph::HitCurve(int mx, int my)
{
    YLocker locker(DataLock);
    const YEnvelope* e = GetEnvelope();
    if (e == nullptr || e->GetCount() < 2)
        return -1;
    const double x = PixelToX(nullptr, mx, false);
    // The last point's x is excluded to match the half-open segments searched below, so a hit
    // always has a next point. A segment without width is never chosen.
    if (x < (*e)[0].x || x >= (*e)[e->GetCount() - 1].x)
        return -1;
    // The computer is a member that keeps a position, so it is set to x before the value is read.
    // The curve is hit within 2 pixels, measured vertically.
    m_computer.SetPosition(x);
    if (std::fabs(YToPixel(m_computer.GetValue(x)) - my) > 2)
        return -1;
    for (int i = 0; i + 1 < e->GetCount(); ++i)
        if ((*e)[i].x <= x && x < (*e)[i + 1].x)
            return i;
    return -1;
}

// --- Editing steps -----------------------------------------------------------------------------------

void YEnvelopeGraph::AddPoint(YGraphEditor* editor, int mx, int my, int direction)
{
    // The sign of direction tells where the stroke came from: negative when the mouse moves right,
    // positive when it moves left, 0 for a single point, which skips the thinning. When no point
    // can be added, dragging is switched off, so that the moves after a double click do not drag
    // whatever CurrentPoint last named.
    YEnvelope* e = GetEnvelope();
    if (e == nullptr || e->GetCount() >= MaximumPoints)
    {
        GraphFlags.Clear(GraphDragging);
        return;
    }
    {
        YLocker locker(DataLock);
        const double x = PixelToX(editor, mx, e->snapToGridX != 0);
        const double y = PixelToY(editor, my, e->snapToGridY != 0);
        int index = 0;
        // A new point goes behind points that have the same x.
        while (index < e->GetCount() && (*e)[index].x <= x)
            ++index;
        auto* point = new YEnvelope::Point;
        point->x = x;
        point->y = y;
        point->flags = YEnvelope::Point::LockSides | YEnvelope::Point::Proportional;
        if (e->GetCount() > 0)
        {
            // The new point takes its shape from the point before it, so that splitting a segment
            // keeps the segment's type. In front of all points it copies the first one. Only the
            // LockSides and Proportional flags are inherited; a selected or locked neighbour does
            // not pass that on.
            const YEnvelope::Point& n = (*e)[index > 0 ? index - 1 : 0];
            point->type = n.type;
            point->smoothingType = n.smoothingType;
            point->flags = n.flags & (YEnvelope::Point::LockSides | YEnvelope::Point::Proportional);
        }
        e->points.InsertAt(index, point);
        e->ValidatePoints();
        // ValidatePoints may change the list, so the new point is looked up again by its pointer
        // instead of trusting index.
        CurrentPoint = e->points.IndexOf(point);
        if (CurrentPoint < 0)
        {
            GraphFlags.Clear(GraphDragging);
            return;
        }
        // Freehand thinning: a point on the straight line from its outer neighbour to the mouse goes.
        const int i = CurrentPoint;
        // Puts a line through the outer neighbour and the mouse and measures how far the middle
        // point is from it vertically, in pixels. With the neighbour at (10, 50) and the mouse at
        // (20, 60), a middle point at (15, 55.3) is 0.3 off and goes, while one at (15, 55.8)
        // stays. If neighbour and mouse share a column, t is not finite and the point stays.
        auto offLine = [&](int middle, int far)
        {
            const double ax = XToPixel((*e)[far].x);
            const double ay = YToPixel((*e)[far].y);
            const double t = (XToPixel((*e)[middle].x) - ax) / (mx - ax);
            return std::fabs(ay + t * (my - ay) - YToPixel((*e)[middle].y)) > 0.5 || !std::isfinite(t);
        };
        if (direction < 0 && i > 1 && !offLine(i - 1, i - 2))
        {
            // The removed point lies before the new one, so CurrentPoint moves down with it. In
            // the other direction the removed point lies behind and the index holds.
            e->points.RemoveAt(i - 1);
            --CurrentPoint;
        }
        else if (direction > 0 && i < e->GetCount() - 2 && !offLine(i + 1, i + 2))
            e->points.RemoveAt(i + 1);
    }
    editor->Invalidate();
    NotifyChange(true);
}

bool YEnvelopeGraph::DeletePointAt(YGraphEditor* editor, int mx, int my)
{
    YEnvelope* e = GetEnvelope();
    if (e == nullptr || e->GetCount() <= MinimumPoints)
        return false;
    {
        YLocker locker(DataLock);
        // A double click tries this first; a false result lets OnMouse go on to reset a handle or
        // add a point.
        CurrentPoint = HitPoint(mx, my);
        if (CurrentPoint < 0 || ((*e)[CurrentPoint].flags & kFixedOrLocked) != 0)
            return false;
        e->points.RemoveAt(CurrentPoint);
        NotifyChange(true);
        e->ValidatePoints();
    }
    editor->Invalidate();
    return true;
}

void YEnvelopeGraph::DrawStroke(YGraphEditor* editor, int mx, int my, int previousX)
{
    YEnvelope* e = GetEnvelope();
    if (e == nullptr)
        return;
    bool kept = false;
    {
        YLocker locker(DataLock);
        // The stretch swept since the last step leaves out the column of previousX, so the point
        // drawn there survives, and reaches 3 pixels past the mouse. From 100 to 110 it covers 101
        // to 113, from 110 to 100 it covers 97 to 109, and a first press at 110 covers 107 to 113.
        int low = previousX < mx ? previousX + 1 : mx - 3;
        int high = previousX > mx ? previousX - 1 : mx + 3;
        // With snapping the new position may be a grid column outside the swept stretch, so both
        // ends snap too and widen by a pixel.
        if (e->snapToGridX != 0)
        {
            low = int(SnapPixelX(editor, low)) - 1;
            high = int(SnapPixelX(editor, high)) + 1;
        }
        const int first = Round(XToPixel(e->minX));
        const int last = Round(XToPixel(e->maxX));
        // The pixels of minX and maxX are sorted first because std::clamp needs its lower bound
        // not to exceed the upper one.
        low = std::clamp(low, std::min(first, last), std::max(first, last));
        high = std::clamp(high, std::min(first, last), std::max(first, last));
        // Runs backwards, so that RemoveAt shifts only points already visited.
        for (int i = e->GetCount() - 1; i >= 0; --i)
        {
            YEnvelope::Point& p = (*e)[i];
            const int px = int(XToPixel(p.x));
            if (px < low || px > high)
                continue;
            // Without x snapping, free points in the stretch are removed and one new point
            // replaces them. With snapping they stay on their columns and take the mouse's height,
            // and kept then stops a new point from being added beside them.
            if ((p.flags & kFixedOrLocked) == 0 && e->snapToGridX == 0)
            {
                e->points.RemoveAt(i);
                continue;
            }
            kept = true;
            if ((p.flags & YEnvelope::Point::FixedY) == 0)
                p.y = PixelToY(editor, my, e->snapToGridY != 0);
        }
        e->ValidatePoints();
        e->RemoveDuplicatePoints();
        NotifyChange(true);
    }
    editor->Invalidate();
    if (!kept && e->GetCount() < MaximumPoints)
        AddPoint(editor, mx, my, previousX - mx);
}

void YEnvelopeGraph::ErasePoints(YGraphEditor* editor, int mx, int previousX)
{
    YEnvelope* e = GetEnvelope();
    if (e == nullptr)
        return;
    {
        YLocker locker(DataLock);
        // Continues behind the last column handled, like DrawStroke: from 100 to 110 it erases 101
        // to 113. A press without movement starts at the mouse itself.
        const int low = previousX < mx ? previousX + 1 : (previousX == mx ? mx : mx - 3);
        const int high = previousX > mx ? previousX - 1 : mx + 3;
        for (int i = e->GetCount() - 1; i >= 0; --i)
        {
            const int px = int(XToPixel((*e)[i].x));
            if (px >= low && px <= high && ((*e)[i].flags & kFixedOrLocked) == 0)
            {
                e->points.RemoveAt(i);
                NotifyChange(true);
            }
        }
        e->ValidatePoints();
    }
    editor->Invalidate();
}

// --- Gestures ----------------------------------------------------------------------------------------

void YEnvelopeGraph::ProcessDrag(YGraphEditor* editor, YControlMessage* message)
{
    YEnvelope* e = GetEnvelope();
    const int mx = message->x;
    const int my = message->y;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    const bool ctrl = (message->modifiers & YModifierCtrl) != 0;
    // Only the second corner of the rubber band follows the mouse here; the points are selected on
    // release. It returns before NotifyChange because a selection is not a change of the envelope.
    if (Mode == DragSelect)
    {
        RubberBand[2] = PixelToX(nullptr, mx, false);
        RubberBand[3] = PixelToY(nullptr, my, false);
        editor->Invalidate();
        return;
    }
    {
        YLocker locker(DataLock);
        const int count = e->GetCount();
        if (Mode == DragPoint || Mode == DragSelection)
        {
            // Other threads may share the envelope, so the index kept since the press is checked
            // again on each move.
            if (CurrentPoint < 0 || CurrentPoint >= count || !Grabbable((*e)[CurrentPoint]))
                return;
            YEnvelope::Point* p = e->points[CurrentPoint];
            // The distance is cut so that the grabbed point stays in the envelope's range, and the
            // other selected points move by the same cut distance, which keeps their spacing. With
            // the grabbed point at 0.9, a maximum of 1 and d of 0.3, all of them move by 0.1.
            auto moveBy = [&](double d, bool alongX)
            {
                const double at = alongX ? p->x : p->y;
                const double lo = alongX ? e->minX : e->minY;
                const double hi = alongX ? e->maxX : e->maxY;
                if (at + d > hi)
                    d = hi - at;
                if (at + d < lo)
                    d = lo - at;
                const uint8_t blocked = alongX ? 0x41 : 0x42;
                for (int i = 0; i < count; ++i)
                {
                    YEnvelope::Point& q = (*e)[i];
                    const bool listed =
                        Mode == DragPoint ? &q == p : (q.flags & YEnvelope::Point::Selected) != 0;
                    if (listed && (q.flags & blocked) == 0)
                        (alongX ? q.x : q.y) += d;
                }
            };
            const bool fixedX = (p->flags & YEnvelope::Point::FixedX) != 0;
            const bool fixedY = (p->flags & YEnvelope::Point::FixedY) != 0;
            // Without Shift the point jumps to the mouse, snapped if the grid is on. With Shift
            // each pixel since the last move counts for a ten-thousandth of the range, unsnapped:
            // 20 pixels on a range of 0 to 1 move it by 0.002. Y is subtracted the other way round
            // because pixels grow downwards.
            if (!shift)
            {
                if (!fixedX)
                    moveBy(PixelToX(editor, mx, e->snapToGridX != 0) - p->x, true);
                if (!fixedY)
                    moveBy(PixelToY(editor, my, e->snapToGridY != 0) - p->y, false);
            }
            else
            {
                if (!fixedX)
                {
                    moveBy((e->maxX - e->minX) * (mx - LastMouse.x) * 0.0001, true);
                    NotifyChange(true);
                }
                if (!fixedY)
                {
                    moveBy((e->maxY - e->minY) * (LastMouse.y - my) * 0.0001, false);
                    NotifyChange(true);
                }
            }
            e->ValidatePoints();
            // Validation may reorder the points, so the dragged one is found again by pointer;
            // otherwise the next move could take hold of another point.
            CurrentPoint = e->points.IndexOf(p);
        }
        else if (Mode == DragCurvature)
        {
            if (CurrentPoint < 0 || CurrentPoint + 1 >= count)
                return;
            YEnvelope::Point& p = (*e)[CurrentPoint];
            const YEnvelope::Point& n = (*e)[CurrentPoint + 1];
            // A free handle follows the mouse: its place between the two points maps to -1 at this
            // point, 0 halfway and 1 at the next. With p.y 0.2, n.y 0.6 and the mouse at 0.5, c
            // becomes 2 * 0.3 / 0.4 - 1 = 0.5. Other types add 0.005 per pixel, with the sign
            // turned on rising segments: dragging up 40 pixels adds 0.2 on a falling one and takes
            // 0.2 on a rising one.
            if (IsFreeHandle(p.type))
            {
                // A segment without height (or width) keeps its c (or cx): the ratio has no meaning.
                if (n.y != p.y)
                    p.c = 2 * (PixelToY(nullptr, my, false) - p.y) / (n.y - p.y) - 1;
                if (p.type == YEnvelope::Free && n.x != p.x)
                    p.cx = 2 * (PixelToX(nullptr, mx, false) - p.x) / (n.x - p.x) - 1;
            }
            else
                p.c += 0.005 * (n.y <= p.y ? LastMouse.y - my : my - LastMouse.y);
            p.c = std::clamp(std::isfinite(p.c) ? p.c : 0.0, -1.0, 1.0);
            p.cx = std::clamp(std::isfinite(p.cx) ? p.cx : 0.0, -1.0, 1.0);
        }
        else if (Mode == DragSegment)
        {
            if (SegmentStart < 0 || SegmentStart + 1 >= count)
                return;
            // Normally dy is the gap between the curve and the mouse, so the curve is pulled to
            // the mouse. Ctrl switches to the fine step, but must be pressed after the button,
            // since a press with Ctrl starts a stroke instead.
            const double dy = ctrl ? (e->maxY - e->minY) * (LastMouse.y - my) * 0.0001
                                   : PixelToY(editor, my, e->snapToGridY != 0) -
                                         e->GetValueAt(PixelToX(editor, mx, e->snapToGridX != 0));
            for (int i : {SegmentStart, SegmentStart + 1})
                if (((*e)[i].flags & 0x42) == 0)
                {
                    (*e)[i].y += dy;
                    NotifyChange(true);
                }
            e->ValidatePoints();
        }
        else if (Mode == DragSmoothingLeft || Mode == DragSmoothingRight)
        {
            if (CurrentPoint < 0 || CurrentPoint >= count)
                return;
            YEnvelope::Point& p = (*e)[CurrentPoint];
            double l = 0.0;
            double r = 0.0;
            e->GetSmoothingZone(CurrentPoint, l, r);
            const double edge = Mode == DragSmoothingLeft ? l : r;
            // Smoothing is the share of the way from the point to the edge of its zone. With the
            // point at 0.5, the left edge at 0.3 and the mouse at 0.4 it is 0.5. Crossing to the
            // other side of the point gives a negative share, which is clamped to 0, as is a zone
            // without width.
            double s = edge != p.x ? (PixelToX(nullptr, mx, false) - p.x) / (edge - p.x) : 0.0;
            s = std::clamp(std::isfinite(s) ? s : 0.0, 0.0, 1.0);
            const bool both = (p.flags & YEnvelope::Point::LockSides) != 0;
            if (Mode == DragSmoothingLeft || both)
                p.smoothLeft = s;
            if (Mode == DragSmoothingRight || both)
                p.smoothRight = s;
        }
    }
    NotifyChange(true);
    editor->Invalidate();
}

uint32_t YEnvelopeGraph::OnMouse(YGraphEditor* editor, YControlMessage* message)
{
    using T = YControlMessageType;
    YEnvelope* e = GetEnvelope();
    if (e == nullptr)
        return 0;
    const int mx = message->x;
    const int my = message->y;
    const bool ctrl = (message->modifiers & YModifierCtrl) != 0;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    const YRectT<int>& client = editor->ClientRect;
    const bool inside = mx >= client.left && mx <= client.right && my >= client.top && my <= client.bottom;
    // Turns the changes gathered during a gesture into one notification at its end. The flag is
    // cleared first, so that a change recorded by a listener stays pending.
    auto firePending = [&]() -> uint32_t
    {
        if (!GraphFlags.Get(EnvelopeChangePending))
            return 0;
        GraphFlags.Clear(EnvelopeChangePending);
        NotifyChanged();
        return 1;
    };
    switch (message->type)
    {
    case T::LeftDown:
    {
        YControlLocker window(editor, YERWLock::ModeWrite);
        // Drops a change left pending by an earlier gesture; with EnvelopeNotifyAtOnce it fires
        // the events instead.
        NotifyChange(false);
        GraphFlags.Clear(GraphDragging);
        if (!inside)
            return 0;
        // A stroke leaves GraphDragging clear, and that is how MouseMove tells it from a drag.
        if (ctrl || e->drawingMode != 0)
        {
            DrawStroke(editor, mx, my, mx);
            LastMouse = {mx, my};
            return 1;
        }
        bool invalidate = false;
        {
            YLocker locker(DataLock);
            GraphFlags.Set(GraphDragging);
            LastMouse = {mx, my};
            // The order of the tests matters, because the areas overlap: the smoothing area
            // surrounds its point and the curve runs through the points. What may not be edited
            // falls through to the next test, and the rubber band comes last. GetCursor repeats
            // this order, so change both together.
            int i = HitPoint(mx, my);
            bool left = false;
            if (i >= 0 && Grabbable((*e)[i]))
            {
                CurrentPoint = i;
                int selected = 0;
                for (int k = 0; k < e->GetCount(); ++k)
                    selected += ((*e)[k].flags & YEnvelope::Point::Selected) != 0 ? 1 : 0;
                Mode = ((*e)[i].flags & YEnvelope::Point::Selected) != 0 && selected >= 2 ? DragSelection
                                                                                          : DragPoint;
            }
            else if ((i = HitCurvatureHandle(mx, my)) >= 0 && ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
            {
                CurrentPoint = i;
                Mode = DragCurvature;
            }
            else if ((i = HitSmoothingHandle(mx, my, left)) >= 0 &&
                     ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
            {
                CurrentPoint = i;
                Mode = left ? DragSmoothingLeft : DragSmoothingRight;
            }
            else if ((i = HitCurve(mx, my)) >= 0 &&
                     (((*e)[i].flags | (*e)[i + 1].flags) & YEnvelope::Point::Locked) == 0)
            {
                SegmentStart = i;
                Mode = DragSegment;
            }
            else
            {
                Mode = DragSelect;
                RubberBand[0] = RubberBand[2] = PixelToX(nullptr, mx, false);
                RubberBand[1] = RubberBand[3] = PixelToY(nullptr, my, false);
                if (!shift)
                    for (int k = 0; k < e->GetCount(); ++k)
                        (*e)[k].flags &= uint8_t(~YEnvelope::Point::Selected);
                invalidate = true;
            }
        }
        if (invalidate)
            editor->Invalidate();
        return 1;
    }
    case T::LeftUp:
    {
        YControlLocker window(editor, YERWLock::ModeWrite);
        uint32_t handled = 0;
        if (GraphFlags.Get(GraphDragging))
        {
            GraphFlags.Clear(GraphDragging);
            if (Mode == DragSelect)
            {
                YLocker locker(DataLock);
                // The band can be pulled in any direction, so its corners are sorted before the
                // test.
                const double band[4] = {
                    std::min(RubberBand[0], RubberBand[2]), std::min(RubberBand[1], RubberBand[3]),
                    std::max(RubberBand[0], RubberBand[2]), std::max(RubberBand[1], RubberBand[3])};
                for (int k = 0; k < e->GetCount(); ++k)
                {
                    YEnvelope::Point& p = (*e)[k];
                    if (!shift)
                        p.flags &= uint8_t(~YEnvelope::Point::Selected);
                    const double at[2] = {p.x, p.y};
                    if (ContainsPoint(band, at))
                        p.flags |= YEnvelope::Point::Selected;
                }
            }
            editor->Invalidate();
            handled = 1;
        }
        // The single bar makes firePending run in any case, also after a stroke, where handled is
        // still 0.
        return firePending() | handled;
    }
    case T::MiddleUp:
        return firePending();
    case T::RightDown:
        if (!ctrl)
            return 0;
        {
            YControlLocker window(editor, YERWLock::ModeWrite);
            ErasePoints(editor, mx, mx);
            LastMouse = {mx, my};
        }
        return 1;
    case T::MiddleDown:
        DrawStroke(editor, mx, my, mx);
        LastMouse = {mx, my};
        return 1;
    case T::RightUp:
        // With Ctrl the right button has been erasing, so its release ends that gesture instead of
        // opening the menu.
        if (ctrl || shift)
            return firePending();
        OpenMenuAt(editor, {mx, my});
        return 1;
    case T::LeftDoubleClick:
    {
        YControlLocker window(editor, YERWLock::ModeWrite);
        if (!inside)
            return 0;
        if (DeletePointAt(editor, mx, my))
            return 1;
        bool reset = false;
        {
            YLocker locker(DataLock);
            bool left = false;
            int i = HitCurvatureHandle(mx, my);
            if (i >= 0 && ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
            {
                (*e)[i].cx = (*e)[i].c = 0.0;
                reset = true;
            }
            else if ((i = HitSmoothingHandle(mx, my, left)) >= 0 &&
                     ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
            {
                (*e)[i].smoothLeft = (*e)[i].smoothRight = 0.0;
                reset = true;
            }
            else
                for (int k = 0; k < e->GetCount(); ++k)
                    (*e)[k].flags &= uint8_t(~YEnvelope::Point::Selected);
        }
        if (reset)
        {
            editor->Invalidate();
            NotifyChanged();
            return 1;
        }
        // Set before AddPoint, which clears GraphDragging again when it adds nothing. On success
        // the new point can be dragged on while the button is held.
        Mode = DragPoint;
        GraphFlags.Set(GraphDragging);
        AddPoint(editor, mx, my, 0);
        return 1;
    }
    case T::MouseMove:
    {
        YControlLocker window(editor, YERWLock::ModeWrite);
        if (!GraphFlags.Get(GraphDragging))
        {
            if ((message->modifiers & YModifierMiddle) != 0 ||
                ((message->modifiers & YModifierLeft) != 0 && (e->drawingMode != 0 || ctrl)))
                DrawStroke(editor, mx, my, LastMouse.x);
            else if ((message->modifiers & YModifierRight) != 0 && ctrl)
                ErasePoints(editor, mx, LastMouse.x);
        }
        else
            ProcessDrag(editor, message);
        // Updated on every move, as strokes and fine drags work with the distance from the
        // previous event.
        LastMouse = {mx, my};
        return 1;
    }
    case T::MouseWheel:
    {
        bool left = false;
        const int i = e->drawingMode != 0 ? -1 : HitSmoothingHandle(mx, my, left);
        if (i < 0)
            return 0;
        {
            YLocker locker(DataLock);
            const int d = message->wheelDelta;
            // Full notches count 120 each, and smaller movements count as one step in their
            // direction: 240 gives 2, -30 gives -1. Each step changes the smoothing by 0.05.
            const int steps = std::abs(d) >= 120 ? d / 120 : (d > 0) - (d < 0);
            // If the point under the mouse is selected, the whole selection changes with it,
            // otherwise that point alone.
            const bool all = ((*e)[i].flags & YEnvelope::Point::Selected) != 0;
            for (int k = 0; k < e->GetCount(); ++k)
            {
                YEnvelope::Point& p = (*e)[k];
                if (all ? (p.flags & YEnvelope::Point::Selected) == 0 : k != i)
                    continue;
                p.smoothLeft = std::clamp(p.smoothLeft + 0.05 * steps, 0.0, 1.0);
                p.smoothRight = (p.flags & YEnvelope::Point::LockSides) != 0
                                    ? p.smoothLeft
                                    : std::clamp(p.smoothRight + 0.05 * steps, 0.0, 1.0);
            }
        }
        // Fired directly, because no button release follows that would send a pending change.
        NotifyChanged();
        editor->Invalidate();
        return 1;
    }
    case T::KeyUp:
        if (message->key == 'A' && ctrl)
        {
            YLocker locker(DataLock);
            for (int k = 0; k < e->GetCount(); ++k)
                (*e)[k].flags |= YEnvelope::Point::Selected;
            editor->Invalidate();
            return 1;
        }
        if (message->key == YKeyDelete)
        {
            {
                YLocker locker(DataLock);
                bool any = false;
                for (int k = 0; k < e->GetCount(); ++k)
                    any = any || ((*e)[k].flags & YEnvelope::Point::Selected) != 0;
                // Without a selection the key is reported as not handled and no change is
                // announced.
                if (!any)
                    return 0;
                e->DeleteSelectedPoints();
            }
            NotifyChanged();
            editor->Invalidate();
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

void YEnvelopeGraph::CollectSelectedPoints(std::vector<YEnvelope::Point*>& list)
{
    YEnvelope* e = GetEnvelope();
    // Entries already in the list must not count as a selection, so the size at the start decides
    // whether the fallback to all points applies. The envelope must exist, as it is not tested
    // here.
    const size_t first = list.size();
    for (int k = 0; k < e->GetCount(); ++k)
        if (((*e)[k].flags & YEnvelope::Point::Selected) != 0)
            list.push_back(&(*e)[k]);
    if (list.size() == first)
        for (int k = 0; k < e->GetCount(); ++k)
            list.push_back(&(*e)[k]);
}

void YEnvelopeGraph::OpenMenuAt(YGraphEditor* editor, YVector2DT<int> mouse)
{
    YEnvelope* e = GetEnvelope();
    if (e == nullptr)
        return;
    std::vector<YEnvelope::Point*> list;
    bool offerInsert = true;
    {
        YLocker locker(DataLock);
        int i = -1;
        bool left = false;
        // Tests in the same order as a left press but ignores the locks, so a locked point still
        // gets its menu. In drawing mode nothing is tested and the menu works on the selection, or
        // on all points.
        if (e->drawingMode == 0 && (i = HitPoint(mouse.x, mouse.y)) >= 0)
        {
            int selected = 0;
            for (int k = 0; k < e->GetCount(); ++k)
                selected += ((*e)[k].flags & YEnvelope::Point::Selected) != 0 ? 1 : 0;
            if (((*e)[i].flags & YEnvelope::Point::Selected) != 0 && selected >= 2)
                CollectSelectedPoints(list);
            else
                list.push_back(&(*e)[i]);
            offerInsert = false;
        }
        else if (e->drawingMode == 0 && ((i = HitCurvatureHandle(mouse.x, mouse.y)) >= 0 ||
                                         (i = HitSmoothingHandle(mouse.x, mouse.y, left)) >= 0))
            list.push_back(&(*e)[i]);
        else if (e->drawingMode == 0 && (i = HitCurve(mouse.x, mouse.y)) >= 0)
        {
            list.push_back(&(*e)[i]);
            list.push_back(&(*e)[i + 1]);
        }
        else
            CollectSelectedPoints(list);
    }
    // The data lock has been released by now, so it is not held while the menu is open.
    RunMenu(editor, mouse, std::move(list), offerInsert);
}

void YEnvelopeGraph::RunMenu(YGraphEditor* editor, YVector2DT<int> mouse, std::vector<YEnvelope::Point*> list,
                             bool offerInsert)
{
    YEnvelopeGraphMenu menu(editor, this, mouse, std::move(list), offerInsert);
    menu.ExecuteMenu();
}

uint32_t YEnvelopeGraph::GetCursor(YGraphEditor* /*editor*/, YVector2DT<int> point, uint8_t modifiers)
{
    if (GraphFlags.Get(GraphDragging))
    {
        // Indexed by Mode, so the entries must follow the order of DragMode, and a new mode needs
        // one here and in the bounds test below.
        static const uint32_t kCursors[] = {0, 9, 9, 4, 11, 12, 12};
        return Mode >= 0 && Mode <= DragSmoothingRight ? kCursors[Mode] : 0;
    }
    if ((modifiers & YModifierAlt) != 0)
        return 0xFFFFFFFF;
    YEnvelope* e = GetEnvelope();
    if (e == nullptr)
        return 0xFFFFFFFF;
    if (e->drawingMode != 0)
        return 6;
    YLocker locker(DataLock);
    bool left = false;
    int i = HitPoint(point.x, point.y);
    if (i >= 0 && Grabbable((*e)[i]))
        return 9;
    if ((i = HitCurvatureHandle(point.x, point.y)) >= 0 && ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
        return 4;
    if ((i = HitSmoothingHandle(point.x, point.y, left)) >= 0 &&
        ((*e)[i].flags & YEnvelope::Point::Locked) == 0)
        return 12;
    if ((i = HitCurve(point.x, point.y)) >= 0 &&
        (((*e)[i].flags | (*e)[i + 1].flags) & YEnvelope::Point::Locked) == 0)
        return 11;
    return (modifiers & YModifierCtrl) != 0 ? 6 : 0;
}
