// YArrayGraphFromListBase and YArrayGraphT: a graph layer that draws lists of values, one per pixel column.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YVector2DT.h"
#include "gui/graphs/YGraph.h"

#include <cstdint>

// A layer whose values come from outside lists (a ring with the position of its oldest value): CopyHistory
// copies them into the layer's own lists, oldest first, so that painting never reads the outside lists.
template <class T>
class YArrayGraphFromListBase : public YGraph
{
public:
    // The lists to copy (not owned; null: none) and their ring positions. Main thread.
    void SetSources(const YList<T>* first, int32_t firstOffset, const YList<T>* second = nullptr,
                    int32_t secondOffset = 0);
    // The sources into the layer's lists, chronological; an empty or missing source gives one value 0.
    // Allocates only when a list grows.
    void CopyHistory();

    const YList<T>& GetValues() const { return values; }
    const YList<T>& GetSecondValues() const { return secondValues; }

protected:
    static void CopyRing(const YList<T>* source, int32_t offset, YList<T>& target);

    YList<T> values;
    YList<T> secondValues;
    const YList<T>* firstSource = nullptr;
    const YList<T>* secondSource = nullptr;
    int32_t firstOffset = 0;
    int32_t secondOffset = 0;
};

// Draws the values over the layer's value range (0..1 unless changed) as a line, a fill down to the floor
// and markers, by the bits of DrawMode: 1, 2, 4 a line of 1, 2 or 3 pixels; 8, 16, 32 a fill at opacity
// 32, FillOpacity or 255 (of 255); 64, 128, 256 markers of 2, 4 or 6 pixels. An interval layer draws the
// second list as a second line two pixels higher and fills between the two. Column i is the graph
// rectangle's left + i; painting covers at most the rectangle's width. Main thread.
template <class TBase>
class YArrayGraphT : public TBase
{
public:
    // Paints into the editor's graph rectangle (clipped to it).
    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    // The row of a value in the editor (the last paint's mapping).
    double MapY(double value) const { return (value + yOffset) * yScale + yOrigin; }

    double MinimumY = 0.0;
    double MaximumY = 1.0;
    float Floor = 0.0f;
    int32_t FillOpacity = 100;
    bool Interval = false;
    int32_t DrawMode = 18;

private:
    // The value-to-pixel mapping for the editor's view and graph rectangle.
    void PrepareMapping(YGraphEditor& editor);

    double yOffset = 0.0;
    double yScale = 1.0;
    double yOrigin = 0.0;
    YList<YVector2DT<double>> points;
    YList<YVector2DT<double>> secondPoints;
    YList<YVector2DT<int>> markers;
};

#include "gui/graphs/YArrayGraphTImpl.h"
