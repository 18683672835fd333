// YGraphEditor: the axes drawn by an axis renderer, with their grid lines and snap marks.
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/controls/YContentPaint.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/graphs/YGraphEditor.h"
#include "text/YControlVocabulary.h"

// Axis 0 is X, 1 is the left Y and any other value the right Y; an override renderer wins over the
// regular one. The renderer lays out marks for the visible part of the axis, then labels, grid
// lines and snap marks are made from that one layout. The result is false only when the axis
// cannot be laid out, and true even if clipping left nothing to paint.
bool YGraphEditor::PaintRendererAxis(YDrawer& drawer, int axis, YColor c1, YColor c2, YColor c3)
{
    YAxisRenderer* renderer =
        axis == 0   ? (OverrideRendererX != nullptr ? OverrideRendererX : AxisRendererX)
        : axis == 1 ? (OverrideRendererY != nullptr ? OverrideRendererY : AxisRendererY)
                    : (OverrideRendererYRight != nullptr ? OverrideRendererYRight : AxisRendererYRight);
    const View& view = axis == 0 ? ViewX : ViewY;
    // The comparison is negated so that a NaN span is refused along with one of 0.1 or less.
    if (renderer == nullptr || !(view.end - view.start > 0.1))
        return false;
    const YRectT<int>& g = m_graphRect;
    const YRectT<int> strip = axis == 0   ? YRectT<int>{g.left, g.bottom + 1, g.right, ClientRect.bottom}
                              : axis == 1 ? YRectT<int>{ClientRect.left, g.top, g.left - 4, g.bottom}
                                          : YRectT<int>{g.right + 4, g.top, ClientRect.right, g.bottom};
    // For X and the left Y the clip takes in the graph as well as the label strip, because their
    // grid lines cross it.
    const YRectT<int> clip = axis == 0   ? YRectT<int>{g.left, g.top, g.right, ClientRect.bottom}
                             : axis == 1 ? YRectT<int>{ClientRect.left, g.top, g.right, g.bottom}
                                         : YRectT<int>{g.right, g.top, ClientRect.right, g.bottom};
    YAxisLayout layout;
    const YAxisParameters parameters{10, true, false, 2};
    renderer->LayoutMarks(drawer, strip, axis == 0 ? 1 : 2, layout, parameters, view.start, view.end);
    YDrawerClipper clipper(drawer);
    clipper.SetClip(clip, true);
    // Leaving here also skips the snap marks of this axis.
    if (clipper.IsEmpty())
        return true;
    if (axis != 0 || Options.Get(ShowLabelsX))
        for (const YAxisMark& mark : layout.placed)
        {
            YContent label = mark.content;
            label.Edit().colorId = -1;
            label.Edit().color = c1.ToWord();
            label.SetFont(3);
            if (axis != 0)
                label.SetAlignment(uint8_t(axis == 1 ? YAlignment::RightCenter : YAlignment::LeftCenter));
            YPaintContent(label, drawer, mark.rect);
        }
    // The right axis has labels only; it adds no grid lines or snap marks.
    if (axis == 2)
        return true;
    // A grid line across the graph at a pixel of the axis, its fraction kept for snapping.
    auto line = [&](int pixel, double fraction, YColor colour)
    {
        if (axis == 0)
            drawer.FillRectangle({pixel, g.top, pixel, g.bottom}, colour, YColorOp::Alphablend);
        else
            drawer.FillRectangle({g.left, pixel, g.right, pixel}, colour, YColorOp::Alphablend);
        AddSnapMark(axis, fraction);
    };
    const size_t count = layout.placed.size();
    // The first and last marks get no line, so five marks give three. Writing i + 1 < count keeps
    // the unsigned arithmetic from wrapping when there are no marks.
    for (size_t i = 1; i + 1 < count; ++i)
        line(int(layout.placed[i].coordinate), layout.placed[i].position, c2);
    // Ticks supplied by the renderer replace the even subdivisions below.
    if (!layout.ticks.empty())
    {
        for (const auto& [pixel, fraction] : layout.ticks)
            line(int(pixel), fraction, c3);
        return true;
    }
    const int subdivisions = axis == 0 ? SubdivisionsX : SubdivisionsY;
    for (size_t i = 0; i + 1 < count && subdivisions > 1; ++i)
    {
        const YAxisMark& a = layout.placed[i];
        const YAxisMark& b = layout.placed[i + 1];
        const int pa = int(a.coordinate);
        const int pb = int(b.coordinate);
        // Multiplying before dividing spreads the integer remainder: from pixel 100 to 110 in 4
        // parts the lines fall at 102, 105 and 107. The snap fraction is interpolated separately
        // in floating point, so it doesn't inherit that rounding.
        for (int j = 1; j < subdivisions; ++j)
            line(pa + j * (pb - pa) / subdivisions, a.position + j * (b.position - a.position) / subdivisions,
                 c3);
    }
    return true;
}
