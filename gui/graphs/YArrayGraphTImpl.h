// The bodies of YArrayGraphFromListBase and YArrayGraphT: copying the rings and painting the columns.
#pragma once

#include "graphics/drawing/YDrawer.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphEditor.h"

#include <algorithm>
#include <cmath>

// Copies value rings into a layer's own lists and paints those copies, one point per pixel column.
// SetSources only records pointers and ring positions, so new values appear after the next
// CopyHistory. Paint reads the copies alone: it narrows the clip, refreshes the mapping that MapY
// uses, turns values into points and then draws fill, lines and markers in that order, so that
// markers lie on top.
template <class T>
void YArrayGraphFromListBase<T>::SetSources(const YList<T>* first, int32_t firstPosition,
                                            const YList<T>* second, int32_t secondPosition)
{
    firstSource = first;
    secondSource = second;
    firstOffset = firstPosition;
    secondOffset = secondPosition;
}

template <class T>
void YArrayGraphFromListBase<T>::CopyRing(const YList<T>* source, int32_t offset, YList<T>& target)
{
    const int n = source != nullptr ? source->GetCount() : 0;
    if (n == 0)
    {
        target.Truncate(0, false);
        target.GrowTo(1);
        target[0] = T();
        return;
    }
    if (target.GetCount() > n)
        target.Truncate(n, false);
    target.GrowTo(n);
    // An offset outside 1..n-1 means that the list is already in order. With n = 5 and offset 2,
    // items 2, 3, 4 go to 0..2 and items 0, 1 to 3..4.
    const int k = offset > 0 && offset < n ? offset : 0;
    const T* from = source->GetItems();
    T* to = target.GetItems();
    std::copy(from + k, from + n, to);
    std::copy(from, from + k, to + (n - k));
}

template <class T>
void YArrayGraphFromListBase<T>::CopyHistory()
{
    CopyRing(firstSource, firstOffset, values);
    if (secondSource != nullptr)
        CopyRing(secondSource, secondOffset, secondValues);
}

template <class TBase>
void YArrayGraphT<TBase>::PrepareMapping(YGraphEditor& editor)
{
    const YRectT<int>& r = editor.GetGraphRect();
    // The view holds fractions of the value range. For values 0..1, a view of 0.5..1 and rows
    // 100..300, yScale is -200 / 0.5 = -400, so 0.5 maps to row 300 and 1 to row 100.
    const double from = MinimumY + editor.ViewY.start * (MaximumY - MinimumY);
    const double to = MinimumY + editor.ViewY.end * (MaximumY - MinimumY);
    yOffset = -from;
    // An empty view range gives scale 0, which puts each value on the bottom row instead of
    // dividing by zero.
    yScale = to != from ? double(r.top - r.bottom) / (to - from) : 0.0;
    yOrigin = r.bottom;
}

template <class TBase>
void YArrayGraphT<TBase>::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    if (editor == nullptr)
        return;
    const YRectT<int> graph = editor->GetGraphRect();
    const YRectT<int> oldClip = drawer.GetClipRect();
    const YRectT<int> clip{std::max(oldClip.left, graph.left), std::max(oldClip.top, graph.top),
                           std::min(oldClip.right, graph.right), std::min(oldClip.bottom, graph.bottom)};
    if (clip.right < clip.left || clip.bottom < clip.top)
        return;
    // No return may be added between here and the end without restoring oldClip first.
    drawer.SetClipRect(clip);
    PrepareMapping(*editor);

    const auto& first = this->values;
    const auto& second = this->secondValues;
    const bool interval = Interval && second.GetCount() > 0;
    // An interval pairs both lists by column, so it stops at the shorter one.
    int n = std::min(first.GetCount(), graph.right - graph.left + 1);
    if (interval)
        n = std::min(n, second.GetCount());
    const int32_t baseline = int32_t(std::floor(MapY(Floor) + 0.5));
    const bool wantMarkers = (DrawMode & (64 | 128 | 256)) != 0;
    points.Truncate(0, true);
    secondPoints.Truncate(0, true);
    markers.Truncate(0, true);
    for (int i = 0; i < n; ++i)
    {
        const double x = graph.left + i;
        const double y = MapY(std::clamp(double(first[i]), MinimumY, MaximumY));
        points.Add({x, y});
        // A value that lies exactly on the rounded floor row gets no marker.
        if (wantMarkers && std::fabs(baseline - y) >= 1e-20)
            markers.Add({int32_t(x), int32_t(std::floor(y + 0.5))});
        if (interval)
            secondPoints.Add({x, MapY(std::clamp(double(second[i]), MinimumY, MaximumY)) - 2.0});
    }

    const YColor colour = this->GetColor(editor, drawer);
    if ((DrawMode & (8 | 16 | 32)) != 0 && n > 0)
    {
        // The lowest set bit wins when several fill bits are set; lines and markers choose their
        // size the same way.
        const int32_t factor = (DrawMode & 8) != 0 ? 32 : (DrawMode & 16) != 0 ? FillOpacity : 255;
        YColor fill = colour;
        // Adding 1 before the shift keeps full opacity exact: alpha 255 with factor 100 gives 256
        // * 100 >> 8 = 100, and with 255 gives 255.
        fill.alpha = uint8_t(std::clamp(((int32_t(colour.alpha) + 1) * factor) >> 8, 0, 255));
        if (interval)
            drawer.PaintHorizontalIntervalGraph(secondPoints, points, fill, YColorOp::Alphablend, {0, 0});
        else
            drawer.PaintHorizontalGraph(points, baseline, fill, YColorOp::Alphablend, {0, 0});
    }
    if ((DrawMode & (1 | 2 | 4)) != 0 && n > 0)
    {
        YLineStyle line{colour, YColorOp::Alphablend, (DrawMode & 1) != 0 ? 1 : (DrawMode & 2) != 0 ? 2 : 3};
        drawer.PaintHorizontalPolyLine(points, line, {0, 0});
        if (interval)
            drawer.PaintHorizontalPolyLine(secondPoints, line, {0, 0});
    }
    if (wantMarkers)
    {
        const int32_t size = (DrawMode & 64) != 0 ? 2 : (DrawMode & 128) != 0 ? 4 : 6;
        for (const YVector2DT<int>& m : markers)
            drawer.FillCircle(m, size / 2, colour, YColorOp::Alphablend);
    }
    drawer.SetClipRect(oldClip);
}
