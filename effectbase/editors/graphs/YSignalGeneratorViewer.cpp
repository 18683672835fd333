// YSignalGeneratorViewer: painting the period and the phase gestures.
#include "effectbase/editors/graphs/YSignalGeneratorViewer.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControlMessage.h"
#include "gui/controls/YStyle.h"
#include "text/YControlVocabulary.h"

#include <algorithm>
#include <cmath>

YSignalGeneratorViewer::YSignalGeneratorViewer(YControl* parent, const YString& id,
                                               YSignalGenerator* generator_)
    : YControl(parent, id)
    , generator(generator_)
{
    ControlType = int32_t(YControlType::NoBackground);
}

YVector2DT<int> YSignalGeneratorViewer::GetContentSize()
{
    YStyle* style = GetEffectiveStyle();
    return {1, style != nullptr ? style->ScaleY(92) : 92};
}

void YSignalGeneratorViewer::Paint(YDrawer& drawer)
{
    const YRectT<int> r = ClientRect;
    // The edges of ClientRect are inclusive, so a right edge left of the left edge means an empty
    // area, and one equal to it is still one pixel wide.
    if (generator == nullptr || r.right < r.left || r.bottom < r.top)
        return;
    const YColor c = drawer.GetColor(1);
    auto alpha = [&](int scale)
    {
        // Adding 1 before the division lets an opaque colour give exactly the scale: alpha 255
        // with scale 80 becomes 256 * 80 / 256 = 80.
        YColor shade = c;
        shade.alpha = uint8_t((c.alpha + 1) * scale / 256);
        return shade;
    };
    const int mid = (r.top + r.bottom) / 2;
    drawer.Line({r.left + 5, mid}, {r.right - 5, mid}, {alpha(80), YColorOp::Alphablend, 1});
    // This is the count of columns from left + 5 to right - 5, both included, so i stays below w
    // and the position p below the table size.
    const int w = r.right - r.left - 9;
    const int h2 = r.bottom - r.top - 9;
    if (w <= 0 || h2 < 2)
        return;
    m_points.Clear(true);
    {
        // The reader lives just in this block, so the table is given back before the drawing
        // starts.
        YSignalGenerator::TableReader reader(*generator);
        const float* table = reader.Get();
        for (int i = 0; r.left + 5 + i <= r.right - 5; ++i)
        {
            const double p = i * (1.0 / w) * YSignalGenerator::kTableSize;
            // Linear interpolation between two entries. The last position reads table[kTableSize],
            // so the table needs one entry after the period.
            const int k = int(p);
            const float f = float(p - k);
            const int at = k % YSignalGenerator::kTableSize;
            const float v = (1.0f - f) * table[at] + f * table[at + 1];
            // With top 0 and bottom 91, h2 / 2 is 41: a value of 1 lands at y 4, 0 at 45, which is
            // the centre line, and -1 at 86.
            m_points.Add({double(r.left + 5 + i), (r.bottom - 5) - (double(v) * (h2 / 2) + (h2 / 2))});
        }
    }
    drawer.PaintHorizontalGraph(m_points, mid, alpha(100), YColorOp::Alphablend, {0, 0});
    drawer.PaintHorizontalPolyLine(m_points, {alpha(200), YColorOp::Alphablend, 3}, {0, 0});
}

// Needs a non-null value, which ProcessMessage checks first. A non-finite number becomes 0,
// because clamp would let NaN through. Both notifications run even when clamping leaves the value
// as it was.
void YSignalGeneratorViewer::SetValue(double v)
{
    *value = std::clamp(std::isfinite(v) ? v : 0.0, -1.0, 1.0);
    ExecuteOnChange();
    OnValueChange.Call(YOnNotifyParams{nullptr, this});
}

int32_t YSignalGeneratorViewer::ProcessMessage(YControlMessage* message)
{
    using T = YControlMessageType;
    if (generator == nullptr || value == nullptr)
        return YControl::ProcessMessage(message);
    const YVector2DT<int> at{message->x, message->y};
    switch (message->type)
    {
    case T::LeftDown:
        m_dragging = true;
        m_dragPoint = at;
        return 1;
    case T::LeftUp:
        m_dragging = false;
        return 1;
    case T::LeftDoubleClick:
        SetValue(0.0);
        return 1;
    case T::MouseMove:
    {
        if (!m_dragging)
            break;
        const int width = ClientRect.right + 1 - ClientRect.left;
        // The step is relative to the drag point: 10 pixels in a strip 200 wide add 0.05.
        if (width > 0 && at.x != m_dragPoint.x)
            SetValue(*value + double(at.x - m_dragPoint.x) / width);
        // The pointer goes back to the drag point after each move, so the screen edge cannot stop
        // the drag. The returned point becomes the reference for the next difference.
        if (at.x != m_dragPoint.x || at.y != m_dragPoint.y)
            m_dragPoint = SetMousePosition(m_dragPoint);
        return 1;
    }
    case T::MouseWheel:
    {
        const int d = message->wheelDelta;
        // Whole notches count fully (240 gives 2), while a smaller delta still moves one step in
        // its direction (30 gives 1, -30 gives -1).
        const int steps = std::abs(d) > 119 ? d / 120 : (d > 0) - (d < 0);
        SetValue(*value + steps * 0.01);
        return 1;
    }
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

int32_t YSignalGeneratorViewer::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    if (m_dragging)
        return int32_t(YStdCursor::Hollow);
    if (generator != nullptr && value != nullptr)
        return int32_t(YStdCursor::ArrowLR);
    return YControl::GetCursor(point, custom);
}
