// YLineGraphVertical: painting, dragging and the log-frequency mapping of the marker lines.
#include "gui/graphs/YLineGraphVertical.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControlMessage.h"
#include "gui/graphs/YGraphEditor.h"
#include "text/locale/YValueTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double kLogMinimum = 1.3010299956639813; // log10 20
// The bounds lie three decades apart, which is where the factor 3.0 in the two mappings comes
// from; moving a bound means changing that factor too.
constexpr double kLogMaximum = 4.3010299956639813; // log10 20000
constexpr uint32_t kCursorResize = 12;
} // namespace

YLineGraphVertical::YLineGraphVertical()
{
    Name = YString("Line");
}

YString YLineGraphVertical::GetValueText(double v) const
{
    return YString::FromDouble(v, 3);
}

// The value goes through a position and back, so the log-frequency form draws an out-of-range
// value at the nearest bound. The pixel is only as current as the last UpdateMapping.
int YLineGraphVertical::LinePixel() const
{
    return value != nullptr ? int(std::lround(XToPixel(PositionToValue(ValueToPosition(*value))))) : 0;
}

bool YLineGraphVertical::HitTest(YGraphEditor* editor, YVector2DT<int> point) const
{
    if (value == nullptr)
        return false;
    const YRectT<int>& g = editor->GetGraphRect();
    // Distances of 0 to 3 pixels count, the same seven columns that the handle covers.
    return point.y >= g.top && point.y <= g.bottom && std::abs(point.x - LinePixel()) < 4;
}

void YLineGraphVertical::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    if (value == nullptr)
        return;
    const YRectT<int>& g = editor->GetGraphRect();
    const YColor colour = GetColor(editor, drawer);
    const int x = LinePixel();
    drawer.Line({x, g.top}, {x, g.bottom}, {colour, YColorOp::Alphablend, 1});
    drawer.FillRectangle({x - 3, g.top, x + 3, g.top + 6}, colour, YColorOp::Alphablend);
    if (m_dragging)
    {
        editor->SetInfoTextPosition({x + 8, g.top + 8});
        editor->SetInfoText(GetValueText(*value), YColor(0, 0, 0, 0));
    }
}

uint32_t YLineGraphVertical::OnMouse(YGraphEditor* editor, YControlMessage* message)
{
    if (value == nullptr)
        return 0;
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
        // The flag is assigned on each press, so a press off the line also clears it.
        m_dragging = HitTest(editor, {message->x, message->y});
        return m_dragging ? 1 : 0;
    case YControlMessageType::MouseMove:
    {
        if (!m_dragging)
            return 0;
        // The pointer's height is not looked at, so a drag goes on above or below the graph.
        // Snapping is off, which lets the line move freely between grid lines.
        const double x = std::clamp(PixelToX(editor, message->x, false), xMin, xMax);
        *value = PositionToValue(ValueToPosition(x));
        editor->Invalidate();
        // The value is already stored here, so a handler reads the new one.
        OnChange.Call({nullptr, this});
        return 1;
    }
    case YControlMessageType::LeftUp:
        if (!m_dragging)
            return 0;
        // The release changes no value and does not call OnChange; the repaint is needed to draw
        // without the drag label.
        m_dragging = false;
        editor->Invalidate();
        return 1;
    default:
        return 0;
    }
}

uint32_t YLineGraphVertical::GetCursor(YGraphEditor* editor, YVector2DT<int> point, uint8_t)
{
    // Testing the drag first keeps the cursor while the pointer has run ahead of the line.
    return m_dragging || HitTest(editor, point) ? kCursorResize : 0xFFFFFFFF;
}

double YLineGraphVerticalLogFrequency::PositionToValue(double position) const
{
    // Position 0.5 gives 1.5 + 1.301 = 2.801, about 632 Hz.
    return std::clamp(3.0 * position + kLogMinimum, kLogMinimum, kLogMaximum);
}

double YLineGraphVerticalLogFrequency::ValueToPosition(double v) const
{
    // The inverse: 3.0, which is 1000 Hz, gives 1.699 / 3 = 0.566.
    return std::clamp((v - kLogMinimum) / 3.0, 0.0, 1.0);
}

YString YLineGraphVerticalLogFrequency::GetValueText(double v) const
{
    return YGetFrequencyTextFromLog(v);
}

// UpdateMapping reads this range, in log units, so each decade takes the same width on screen.
void YLineGraphVerticalLogFrequency::GetRange(double& x0, double& x1, double& y0, double& y1)
{
    x0 = kLogMinimum;
    x1 = kLogMaximum;
    y0 = 0.0;
    y1 = 1.0;
}
