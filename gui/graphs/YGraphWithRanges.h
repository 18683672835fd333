// YGraphWithRanges: the cached mapping between a graph's values and its editor's pixels, with snapping to
// the editor's grid.
#pragma once

#include "gui/graphs/YGraphEditor.h"

#include <cmath>

// A graph base T (a YGraph) whose value ranges come from its GetRange. UpdateMapping, called from
// OnResize, caches the mapping for the editor's view and graph rectangle. A zero span (range, view or
// rectangle) maps every pixel to the range minimum, so no NaN or infinity reaches a value.
template <typename T>
class YGraphWithRanges : public T
{
public:
    using T::T;

    void UpdateMapping(YGraphEditor* editor)
    {
        this->GetRange(xMin, xMax, yMin, yMax);
        const YRectT<int>& g = editor->GetGraphRect();
        const double xSpan = xMax - xMin;
        const double ySpan = yMax - yMin;
        const double xLeft = xMin + xSpan * editor->ViewX.start;
        const double yBottom = yMin + ySpan * editor->ViewY.start;
        const double xVisible = xSpan * (editor->ViewX.end - editor->ViewX.start);
        const double yVisible = ySpan * (editor->ViewY.end - editor->ViewY.start);
        xOffset = -xLeft;
        yOffset = -yBottom;
        xOrigin = g.left;
        yOrigin = g.bottom;
        const double width = g.right - g.left;
        const double height = g.top - g.bottom;
        xScale = Ratio(width, xVisible);
        xInverseScale = Ratio(xVisible, width);
        yScale = Ratio(height, yVisible);
        yInverseScale = Ratio(yVisible, height);
        xRangeReciprocal = Ratio(1.0, xSpan);
        yRangeReciprocal = Ratio(1.0, ySpan);
    }

    double XToPixel(double x) const { return (x + xOffset) * xScale + xOrigin; }
    double YToPixel(double y) const { return (y + yOffset) * yScale + yOrigin; }

    double PixelToX(YGraphEditor* editor, double px, bool snap) const
    {
        if (xInverseScale == 0.0)
            return xMin;
        const double value = (px - xOrigin) * xInverseScale - xOffset;
        if (!snap || editor == nullptr)
            return value;
        return xMin + (xMax - xMin) * editor->SnapX((value - xMin) * xRangeReciprocal);
    }
    double PixelToY(YGraphEditor* editor, double py, bool snap) const
    {
        if (yInverseScale == 0.0)
            return yMin;
        const double value = (py - yOrigin) * yInverseScale - yOffset;
        if (!snap || editor == nullptr)
            return value;
        return yMin + (yMax - yMin) * editor->SnapY((value - yMin) * yRangeReciprocal);
    }
    // The pixel x of the X grid line nearest to `px`.
    double SnapPixelX(YGraphEditor* editor, double px) const { return XToPixel(PixelToX(editor, px, true)); }

    // Whether the point lies in the rectangle (x0, y0) ... (x1, y1), edges included with a tolerance of
    // 1e-20.
    static bool ContainsPoint(const double rect[4], const double point[2])
    {
        return rect[0] - 1e-20 <= point[0] && point[0] <= rect[2] + 1e-20 && rect[1] - 1e-20 <= point[1] &&
               point[1] <= rect[3] + 1e-20;
    }

    double xOffset = 0.0;
    double xScale = 0.0;
    double xInverseScale = 0.0;
    double xOrigin = 0.0;
    double yOffset = 0.0;
    double yScale = 0.0;
    double yInverseScale = 0.0;
    double yOrigin = 0.0;
    double xRangeReciprocal = 0.0;
    double yRangeReciprocal = 0.0;
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;

private:
    // a / b, or 0 when b is 0 or the quotient is not finite.
    static double Ratio(double a, double b)
    {
        const double r = b != 0.0 ? a / b : 0.0;
        return std::isfinite(r) ? r : 0.0;
    }
};
