// YFunctionGraphT: a graph layer that draws a function of x, one value per pixel column, filled down
// (or up) to a baseline.
#pragma once

#include "core/containers/YList.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/graphs/YGraphWithRanges.h"

#include <algorithm>
#include <cmath>

// TFunction is a YGraph with the ranges of its values (GetRange) and two members: `void BeginPaint()`,
// called once before the columns (a snapshot of the data), and `double Evaluate(double x)`, the value at
// x (any thread-safety is the function's). Paint evaluates the function once per pixel column of the
// clipped graph rectangle, clamps the value to the y range, fills between the curve and Baseline at
// about 40 % of the graph's colour and draws the curve LineWidth pixels wide. The column array grows
// once to the widest width and is kept. Main thread.
template <typename TFunction>
class YFunctionGraphT : public YGraphWithRanges<TFunction>
{
public:
    using YGraphWithRanges<TFunction>::YGraphWithRanges;

    void OnResize(YGraphEditor* editor) override { this->UpdateMapping(editor); }

    void Paint(YGraphEditor* editor, YDrawer& drawer) override
    {
        const YRectT<int>& g = editor->GetGraphRect();
        const YRectT<int> clip = drawer.GetClipRect();
        const int left = std::max(g.left, clip.left);
        const int right = std::min(g.right, clip.right);
        if (right < left || std::max(g.top, clip.top) > std::min(g.bottom, clip.bottom))
            return;
        this->BeginPaint();
        const YColor colour = this->GetColor(editor, drawer);
        FillPoints(left, right);
        const double baseline = std::clamp(Baseline, this->yMin, this->yMax);
        YColor fill = colour;
        fill.alpha = uint8_t((colour.alpha + 1) * FillOpacity / 256);
        drawer.PaintHorizontalGraph(m_points, int(std::lround(this->YToPixel(baseline))), fill,
                                    YColorOp::Alphablend, {0, 0});
        drawer.PaintHorizontalPolyLine(m_points, {colour, YColorOp::Alphablend, LineWidth}, {0, 0});
    }

    // The curve's pixel points of columns left..right (inclusive) into the column array.
    void FillPoints(int left, int right)
    {
        m_points.Clear(false, false);
        for (int column = left; column <= right; ++column)
        {
            const double x = this->PixelToX(nullptr, column, false);
            double y = this->Evaluate(x);
            y = std::isnan(y) ? this->yMin : std::clamp(y, this->yMin, this->yMax);
            m_points.Add(YVector2DT<double>{double(column), this->YToPixel(y)});
        }
    }
    const YList<YVector2DT<double>>& GetPoints() const { return m_points; }

    double Baseline = 0.0;
    int32_t FillOpacity = 100;
    int32_t LineWidth = 2;

private:
    YList<YVector2DT<double>> m_points;
};
