// YEqualizerBandGraph: painting, hit tests and gestures of the band points, and the auto-listen layer.
#include "effectbase/editors/equalizer/YEqualizerBandGraph.h"

#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "dsp/equalizer/YEqualizerBase.h"
#include "graphics/YBandColorTable.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControlMessage.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Bars, circles, numbers, guide lines and point images are all drawn with this one operation.
constexpr YColorOp kBlend = YColorOp::Alphablend;
// One gain limit, in dB either way, serves as the vertical axis in GetRange and as the clamp in
// ClampAll, so an edited gain cannot end up outside the axis.
constexpr double kGainRange = 24.0;

// Ties go upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int RoundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

YColor WithAlpha(YColor c, int alpha)
{
    // The clamp comes before the narrowing cast, because an int of 300 would otherwise wrap to 44.
    c.alpha = uint8_t(std::clamp(alpha, 0, 255));
    return c;
}

// Cursors of the framework's standard set.
constexpr uint32_t kCursorPoint = 9;
constexpr uint32_t kCursorOverWidth = 12;
constexpr uint32_t kCursorDragWidth = 13;
} // namespace

// Only a reference is kept, so the equalizer has to outlive the graph.
YEqualizerBandGraph::YEqualizerBandGraph(YEqualizerBase& equalizer)
    : m_equalizer(equalizer)
{
    Name = YString("Bands");
}

void YEqualizerBandGraph::GetRange(double& xMin_, double& xMax_, double& yMin_, double& yMax_)
{
    xMin_ = YEqualizerBase::MinX;
    xMax_ = YEqualizerBase::MaxX;
    yMin_ = -kGainRange;
    yMax_ = kGainRange;
}

// Painting, hit tests and the position of the drag text all go through this rounding, so a point
// is hit exactly where it is drawn.
YVector2DT<int> YEqualizerBandGraph::PointPixel(int band) const
{
    const YEqualizerBandPoint& p = m_equalizer.bands[band];
    return {RoundHalfUp(XToPixel(p.x)), RoundHalfUp(YToPixel(p.y))};
}

int YEqualizerBandGraph::PointRadius(int band) const
{
    // A null array and an empty image both fall back to the circle radius. Only the width counts:
    // an image 13 pixels wide gives 6.
    if (images != nullptr && images[band].GetSize().x > 0)
        return images[band].GetSize().x / 2;
    return radius;
}

int YEqualizerBandGraph::BarHalfWidth(int band) const
{
    // The q here is a position from 0 to 1, not the filter's Q. The result is measured from the
    // point's centre: with q 0.5 and radius 5 it is 20 + 5 + 10 = 35 pixels, so 30 of them show
    // beyond the point.
    return RoundHalfUp(m_equalizer.bands[band].q * 40.0 + PointRadius(band) + 10);
}

int YEqualizerBandGraph::HitTestPoint(int mx, int my) const
{
    int disabled = -1;
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
    {
        const YVector2DT<int> p = PointPixel(i);
        const int r = PointRadius(i);
        // The hit area is a square rather than a circle: a point at x 100 with radius 5 is hit
        // from 95 to 105, both ends included.
        if (std::abs(p.x - mx) <= r && std::abs(p.y - my) <= r)
        {
            // The lowest enabled index wins where points overlap, which agrees with Paint putting
            // the first band on top.
            if (m_equalizer.bands[i].enabled)
                return i;
            // The search goes on after a disabled hit, so that an enabled band with a higher index
            // under the same pixel still takes precedence.
            disabled = i;
        }
    }
    return disabled;
}

int YEqualizerBandGraph::HitTestWidthHandle(int mx, int my, int* side) const
{
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
    {
        const YEqualizerBandPoint& band = m_equalizer.bands[i];
        if (!band.enabled || !YAudioFilters::FilterTypeHasQ(band.type))
            continue;
        const YVector2DT<int> p = PointPixel(i);
        const int r = PointRadius(i);
        // The zone always reaches 50 pixels past the point's edge, the length of a bar at q 1, so
        // a short bar can also be grabbed beyond its drawn end. It covers the point itself too,
        // which is why callers try HitTestPoint first.
        if (std::abs(p.y - my) <= r && std::abs(p.x - mx) <= r + 50)
        {
            // A pixel exactly on the centre counts as the right side. DragWidth multiplies the
            // movement by this sign.
            if (side != nullptr)
                *side = mx < p.x ? -1 : 1;
            return i;
        }
    }
    return -1;
}

YString YEqualizerBandGraph::GetDynamicGainText(const YEqualizerBandPoint& band)
{
    return YStringFormatter(YString("Dynamic gain\n{+0.2} dB")).AppendDouble(band.dynamicGain).GetResult();
}

YColor YEqualizerBandGraph::GetBandColor(YDrawer& drawer, int band)
{
    const YColor reference = drawer.GetColor(1);
    // Brightness is taken as the largest of the three channels, for the reference and for the band
    // colour alike.
    const int r = std::max({reference.red, reference.green, reference.blue});
    const YColor base = YBandColorTable::Get(band);
    const int c = std::max({base.red, base.green, base.blue});
    // Black has no hue to scale and would divide by zero, so it becomes a grey of the reference
    // brightness.
    if (c == 0)
        return YColor(uint8_t(r), uint8_t(r), uint8_t(r), base.alpha);
    // The ratio between the channels is kept: base (200, 100, 50) with a reference brightness of
    // 100 gives (100, 50, 25). No channel exceeds c, so no result exceeds r and the casts lose
    // nothing.
    return YColor(uint8_t(base.red * r / c), uint8_t(base.green * r / c), uint8_t(base.blue * r / c),
                  base.alpha);
}

void YEqualizerBandGraph::DrawPointImage(YDrawer& drawer, YVector2DT<int> centre, const YBitmap& image,
                                         uint8_t alpha)
{
    const YVector2DT<int> size = image.GetSize();
    const int left = centre.x - size.x / 2;
    const int top = centre.y - size.y / 2;
    // The rectangle includes its right and bottom pixels, hence the -1: an image 11 pixels wide
    // centred on 100 covers 95 to 105.
    drawer.BitBlt({left, top, left + size.x - 1, top + size.y - 1}, image, {0, 0}, alpha, kBlend);
}

bool YEqualizerBandGraph::InsideGraph(YGraphEditor* editor, int x, int y) const
{
    const YRectT<int>& g = editor->GetGraphRect();
    // All four edges belong to the graph, so a press on the border pixel still counts.
    return x >= g.left && x <= g.right && y >= g.top && y <= g.bottom;
}

void YEqualizerBandGraph::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    // The lock is held for the whole paint, so that each band's point, bars and guides come from
    // the same values. The text callbacks at the end run under it as well.
    YLocker lock(m_equalizer.lock);
    const YColor layer = GetColor(editor, drawer);
    const YRectT<int>& g = editor->GetGraphRect();
    YFont* font = drawer.GetFont(3);
    // The first band is drawn last, on top of the others.
    for (int i = YEqualizerBase::BandCount - 1; i >= 0; --i)
    {
        const YEqualizerBandPoint& band = m_equalizer.bands[i];
        // A disabled band is drawn at about a fifth of the layer's opacity: 255 becomes 50.
        const int a = band.enabled ? layer.alpha : layer.alpha * 51 / 256;
        // Two alphas and a fixed factor are multiplied first and divided once, which keeps the
        // precision: 255 * 255 * 221 / 65536 gives 219 for an opaque enabled band.
        const YColor colour =
            WithAlpha(GetBandColor(drawer, i), GetBandColor(drawer, i).alpha * a * 221 / 65536);
        const YVector2DT<int> p = PointPixel(i);
        const int r = PointRadius(i);
        if (band.enabled && YAudioFilters::FilterTypeHasQ(band.type))
        {
            const int w = BarHalfWidth(i);
            for (int side = -1; side <= 1; side += 2)
            {
                // The bar starts at the point's edge, not its centre, so it does not show through
                // a translucent point.
                const int inner = p.x + side * r;
                const int outer = p.x + side * w;
                // On the left side the outer end is the smaller x, so the ends are sorted to keep
                // the rectangle's left before its right.
                drawer.FillRectangle({std::min(inner, outer), p.y - 1, std::max(inner, outer), p.y + 1},
                                     colour, kBlend);
                // The end cap is 3 pixels wide and 7 high on a bar 3 pixels high.
                drawer.FillRectangle({outer - 1, p.y - 3, outer + 1, p.y + 3}, colour, kBlend);
            }
        }
        const YBitmap* image = images != nullptr ? &images[i] : nullptr;
        // The same test as in PointRadius, so the radius used above always matches what is drawn
        // here.
        if (image != nullptr && image->GetSize().x > 0)
        {
            DrawPointImage(drawer, p, *image, uint8_t(a));
        }
        else
        {
            drawer.FillCircle(p, r, colour, kBlend);
            // Bands count from 0 in the code and from 1 on the screen.
            drawer.AlignedTextOut(font, {p.x - r, p.y - r, p.x + r, p.y + r}, YString::FromInteger(i + 1),
                                  0x09, YColor(255, 255, 255, uint8_t(a)), kBlend);
        }
        // The guides are much fainter than the point: alpha 30 when a is 255, and 5 when a is 50.
        const YColor guide = WithAlpha(layer, (a + 1) * 30 / 256);
        // Both guides stop at the point's edge, one coming from the left border and one from the
        // bottom.
        drawer.Line({g.left, p.y}, {p.x - r, p.y}, {guide, kBlend, 1});
        drawer.Line({p.x, g.bottom}, {p.x, p.y + r}, {guide, kBlend, 1});
    }
    // A left press starts at most one of the two drags, so a single index is enough for the text.
    const int dragged = m_draggedPoint >= 0 ? m_draggedPoint : m_draggedWidth;
    if (dragged >= 0)
    {
        const YEqualizerBandPoint& band = m_equalizer.bands[dragged];
        YString text;
        if (m_draggedWidth >= 0)
            text = YString("Q\n") + YEqualizerAutomationAdapter::GetQText(band.q);
        else if (PointText != nullptr)
            text = PointText(editor, band);
        else
            text = editor->InfoTextFunction(editor, {band.x, band.y});
        const YVector2DT<int> p = PointPixel(dragged);
        // The offset keeps the text clear of the point being dragged.
        editor->SetInfoTextPosition({p.x + 20, p.y + 20});
        editor->SetInfoText(text, YColor(0, 0, 0, 0));
    }
}

// Callers in this class release the equalizer's lock before they come here, so the handlers, which
// may rebuild the filters and refresh controls, do not run under it.
void YEqualizerBandGraph::Changed(int band)
{
    OnBandChange.Call({nullptr, this, band});
}

// The caller must hold the equalizer's lock, since every band is rewritten and not just the edited
// one.
void YEqualizerBandGraph::ClampAll()
{
    for (YEqualizerBandPoint& band : m_equalizer.bands)
    {
        band.x = std::clamp(band.x, YEqualizerBase::MinX, YEqualizerBase::MaxX);
        band.y = std::clamp(band.y, -kGainRange, kGainRange);
        band.q = std::clamp(band.q, 0.0, 1.0);
        // The type is clamped as an integer before it is cast back, which leaves the nine values 0
        // to 8 that tables such as TypeImageName can index.
        band.type = YAudioFilters::FilterType(std::clamp(int(band.type), 0, 8));
    }
}

void YEqualizerBandGraph::ResetQ(int band)
{
    {
        // The inner scope ends the lock before the change is reported.
        YLocker lock(m_equalizer.lock);
        m_equalizer.bands[band].q = DefaultQ;
    }
    Changed(band);
}

void YEqualizerBandGraph::DragPointTo(YGraphEditor* editor, YControlMessage* message)
{
    {
        YLocker lock(m_equalizer.lock);
        YEqualizerBandPoint& band = m_equalizer.bands[m_draggedPoint];
        double x = band.x, y = band.y;
        if ((message->modifiers & YModifierCtrl) != 0)
        {
            // Fine steps are relative to the last pointer position, which OnMouse updates after
            // each move. One pixel is 0.0005 of the range: over 48 dB that is 0.024 dB, so 10
            // pixels up add 0.24 dB. The y difference is negated because pixels count downward.
            x += (xMax - xMin) * (message->x - m_last.x) * 0.0005;
            y += (yMax - yMin) * -(message->y - m_last.y) * 0.0005;
        }
        else
        {
            // Without Ctrl the position is absolute, so a point left behind by fine steps jumps
            // back under the pointer as soon as Ctrl is released.
            x = PixelToX(editor, message->x, false);
            y = PixelToY(editor, message->y, false);
        }
        // The two keys act independently: with both held the point stays where it is.
        if ((message->modifiers & YModifierShift) == 0)
            band.x = x;
        if ((message->modifiers & YModifierAlt) == 0)
            band.y = y;
        ClampAll();
    }
    Changed(m_draggedPoint);
    editor->Invalidate();
}

void YEqualizerBandGraph::DragWidth(YGraphEditor* editor, YControlMessage* message)
{
    // The sign of the grabbed side makes a pull away from the point positive on both sides: 4
    // pixels to the left on the left bar give +4, which adds 0.02 to q.
    const int moved = (message->x - m_last.x) * m_widthSide;
    // A purely vertical move, or one reported at the anchor after the pointer was put back,
    // changes nothing and must not be reported as an edit.
    if (moved == 0)
        return;
    // The whole range of q takes 200 pixels, or 2000 with Ctrl.
    const double step = (message->modifiers & YModifierCtrl) != 0 ? 0.0005 : 0.005;
    {
        YLocker lock(m_equalizer.lock);
        YEqualizerBandPoint& band = m_equalizer.bands[m_draggedWidth];
        band.q = std::clamp(band.q + moved * step, 0.0, 1.0);
        ClampAll();
    }
    Changed(m_draggedWidth);
    editor->Invalidate();
    // The pointer goes back to where the drag started, so that the bar drags without limit; the next move
    // counts from where the pointer really is (it stays put without a native window or in tablet mode).
    const YVector2DT<int> now = editor->SetMousePosition(m_widthAnchor);
    m_last = now == m_widthAnchor ? m_widthAnchor : YVector2DT<int>{message->x, message->y};
}

void YEqualizerBandGraph::DoubleClick(YGraphEditor* editor, YControlMessage* message)
{
    // The order decides the meaning: a point is toggled, else a width bar is reset, else the empty
    // place receives a band.
    const int point = HitTestPoint(message->x, message->y);
    if (point >= 0)
    {
        {
            YLocker lock(m_equalizer.lock);
            m_equalizer.bands[point].enabled = !m_equalizer.bands[point].enabled;
        }
        Changed(point);
        editor->Invalidate();
        return;
    }
    const int width = HitTestWidthHandle(message->x, message->y);
    if (width >= 0)
    {
        ResetQ(width);
        editor->Invalidate();
        return;
    }
    if (!InsideGraph(editor, message->x, message->y))
        return;
    const double x = PixelToX(editor, message->x, false);
    const double y = PixelToY(editor, message->y, false);
    int nearest = -1;
    double best = 0.0;
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
    {
        const YEqualizerBandPoint& band = m_equalizer.bands[i];
        if (band.enabled)
            continue;
        // The squared distance is in graph units, so a decade of frequency weighs as much as one
        // dB. A band one decade away at the same gain (1) beats one 2 dB away at the same
        // frequency (4). Equal distances keep the lower index.
        const double d = (band.x - x) * (band.x - x) + (band.y - y) * (band.y - y);
        if (nearest < 0 || d < best)
        {
            nearest = i;
            best = d;
        }
    }
    // With every band enabled there is none left to bring here.
    if (nearest < 0)
        return;
    {
        YLocker lock(m_equalizer.lock);
        YEqualizerBandPoint& band = m_equalizer.bands[nearest];
        // The band starts from its defaults, so the settings of its earlier use do not come back
        // with it.
        band = YEqualizerBandPoint();
        band.x = x;
        band.y = y;
        band.enabled = true;
        ClampAll();
    }
    // The new point is held as if it had been pressed, so it can be dragged on before the button
    // is released. The release then ends both the drag and the listening.
    m_draggedPoint = nearest;
    m_equalizer.listenedBand = nearest;
    m_last = {message->x, message->y};
    Changed(nearest);
    editor->Invalidate();
}

// The answer is 1 when the graph has used the message and 0 when it has not, which leaves a press
// beside the bands to the auto-listen layer.
uint32_t YEqualizerBandGraph::OnMouse(YGraphEditor* editor, YControlMessage* message)
{
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
    {
        // Both drags are dropped before any test, so a drag whose release never arrived cannot go
        // on with this press.
        m_draggedPoint = m_draggedWidth = -1;
        if (!InsideGraph(editor, message->x, message->y))
            return 0;
        m_last = {message->x, message->y};
        const int point = HitTestPoint(message->x, message->y);
        if (point >= 0)
        {
            m_draggedPoint = point;
            // Set before the change is reported, so that a handler rebuilding the filters already
            // sees the held band.
            m_equalizer.listenedBand = point;
            Changed(point);
            return 1;
        }
        int side = 1;
        const int width = HitTestWidthHandle(message->x, message->y, &side);
        if (width >= 0)
        {
            m_draggedWidth = width;
            m_widthSide = side;
            m_widthAnchor = {message->x, message->y};
            m_equalizer.listenedBand = width;
            return 1;
        }
        return 0;
    }
    case YControlMessageType::MouseMove:
        if (m_draggedPoint >= 0)
        {
            DragPointTo(editor, message);
            // Only the point drag records the position here. DragWidth sets it itself, because it
            // may have moved the pointer.
            m_last = {message->x, message->y};
            return 1;
        }
        if (m_draggedWidth >= 0)
        {
            DragWidth(editor, message);
            return 1;
        }
        return 0;
    case YControlMessageType::LeftUp:
    {
        // Remembered before the fields are cleared, as both the repaint and the answer depend on
        // it.
        const bool dragging = m_draggedPoint >= 0 || m_draggedWidth >= 0;
        m_draggedPoint = m_draggedWidth = -1;
        if (dragging)
            editor->Invalidate();
        const int listened = m_equalizer.listenedBand;
        if (listened >= 0)
        {
            // Cleared before the report, so that the handler's rebuild of the filters no longer
            // finds a held band.
            m_equalizer.listenedBand = -1;
            Changed(listened);
        }
        return dragging ? 1 : 0;
    }
    case YControlMessageType::RightDown:
        // The press only remembers its target. The release acts when it finds the same target
        // again, so sliding off before letting go cancels the click.
        m_rightPressedPoint = HitTestPoint(message->x, message->y);
        m_rightPressedWidth = m_rightPressedPoint < 0 ? HitTestWidthHandle(message->x, message->y) : -1;
        return m_rightPressedPoint >= 0 || m_rightPressedWidth >= 0 ? 1 : 0;
    case YControlMessageType::RightUp:
    {
        const int point = HitTestPoint(message->x, message->y);
        if (point >= 0 && point == m_rightPressedPoint)
        {
            m_rightPressedPoint = -1;
            OnBandRightClick.Post({nullptr, this, point});
            return 1;
        }
        const int width = HitTestWidthHandle(message->x, message->y);
        if (width >= 0 && width == m_rightPressedWidth)
        {
            m_rightPressedWidth = -1;
            ResetQ(width);
            editor->Invalidate();
            return 1;
        }
        // A release elsewhere forgets the press, so a later release cannot match it.
        m_rightPressedPoint = m_rightPressedWidth = -1;
        return 0;
    }
    case YControlMessageType::LeftDoubleClick:
        DoubleClick(editor, message);
        return 1;
    case YControlMessageType::MouseWheel:
    {
        int band = HitTestPoint(message->x, message->y);
        // Only the band's type is checked, so the wheel also changes the width of a disabled band.
        if (band < 0 || !YAudioFilters::FilterTypeHasQ(m_equalizer.bands[band].type))
            return 0;
        int notches = message->wheelDelta / 120;
        // One notch is 120, and a finely resolving wheel may send less: 40 would divide to 0, so
        // its sign is taken as one full step. A delta of 240 gives 2.
        if (notches == 0)
            notches = message->wheelDelta > 0 ? 1 : message->wheelDelta < 0 ? -1 : 0;
        // Crossing the whole range of q takes 40 notches, or 2000 with Ctrl.
        const double step = (message->modifiers & YModifierCtrl) != 0 ? 0.0005 : 0.025;
        {
            YLocker lock(m_equalizer.lock);
            YEqualizerBandPoint& p = m_equalizer.bands[band];
            p.q = std::clamp(p.q + notches * step, 0.0, 1.0);
            ClampAll();
        }
        Changed(band);
        editor->Invalidate();
        return 1;
    }
    default:
        return 0;
    }
}

uint32_t YEqualizerBandGraph::GetCursor(YGraphEditor*, YVector2DT<int> point, uint8_t)
{
    // The drag is tested as well as the hit, because a point held at its limits or by a key can be
    // far from the pointer.
    if (m_draggedPoint >= 0 || HitTestPoint(point.x, point.y) >= 0)
        return kCursorPoint;
    if (m_draggedWidth >= 0)
        return kCursorDragWidth;
    if (HitTestWidthHandle(point.x, point.y) >= 0)
        return kCursorOverWidth;
    return 0xFFFFFFFF;
}

void YEqualizerBandGraph::GenerateHelp(YXmlItem& help)
{
    const char* const texts[] = {
        ("<control>Left mouse button</control> can be used to drag a <i>point</i> or <i>point width</i>. "
         "Hold <control>Ctrl</control> for more accuracy. Hold <control>Shift</control> to keep X coordinate "
         "and move just with Y. Hold <control>Alt</control> to keep Y coordinate and move just with X."),
        "<control>Left mouse button double-click</control> enables or disables the point.",
        ("<control>Mouse wheel</control> modifies a <i>point width</i>. Hold <control>Ctrl</control> for "
         "more accuracy."),
        "<control>Right mouse button</control> can be used to change filter type of a band.",
    };
    // Named, so that the graph editor lists the items under the graph's name.
    help.SetAttribute(YString("controlname"), YTranslate(YString("Equalizer bands")));
    for (const char* text : texts)
        help.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(text)));
}

bool YEqualizerBandGraph::StoreSettings(YXmlItem& item)
{
    // Old items go first, so that storing twice into the same item does not double the bands.
    item.RemoveAllSubItems();
    for (YEqualizerBandPoint& band : m_equalizer.bands)
    {
        // StoreBand works in both directions, and the context's first value chooses: true writes,
        // as here, and false reads, as in LoadSettings. The order of the items is what ties them
        // to their bands.
        YStoreContext context{true, item.AddSubItem(YString("point"))};
        YEqualizerBase::StoreBand(band, context);
    }
    return true;
}

void YEqualizerBandGraph::LoadSettings(YXmlItem& item)
{
    {
        YLocker lock(m_equalizer.lock);
        int index = 0;
        // Items with other names are skipped without using up a band, and points beyond the last
        // band are ignored. With fewer points than bands the remaining bands keep their values.
        for (int i = 0; i < item.GetSubItemCount() && index < YEqualizerBase::BandCount; ++i)
        {
            YStoreContext context{false, item.GetSubItemAt(i)};
            if (context.item->GetName().EqualsNoCase("point"))
            {
                YEqualizerBandPoint& band = m_equalizer.bands[index++];
                YEqualizerBase::StoreBand(band, context);
                band.Clamp();
            }
        }
    }
    Changed(0);
}

// --- Auto-listen ----------------------------------------------------------------------------------------

YEqualizerAutoListenGraph::YEqualizerAutoListenGraph(YEqualizerBase& equalizer)
    : m_equalizer(equalizer)
{
    Name = YString("AutoListen");
}

void YEqualizerAutoListenGraph::ListenAt(YGraphEditor* editor, int x, int y)
{
    const YVector2DT<double> f = editor->PixelToFraction({x, y});
    // Only the right side is limited here. A pointer left of the graph stays negative and is
    // caught below, where it gives 20 Hz.
    const double u = std::min(f.x, 1.0);
    const YRectT<int>& g = editor->GetGraphRect();
    const double height = g.bottom - g.top;
    // A graph without height would divide by zero, so it counts as the top.
    const double fromTop = height > 0 ? (y - g.top) / height : 0.0;
    m_equalizer.listenAtPointer = true;
    // The exponent is linear in the pointer's position: halfway across, three decades from 20 Hz
    // give about 632 Hz.
    m_equalizer.listenFrequency = u < 0.0 ? 20.0 : std::pow(10.0, 3.0 * u + YEqualizerBase::MinX);
    m_equalizer.listenQ = std::clamp(fromTop, 0.0, 1.0);
    // The filters are rebuilt only after all three listening values are in place.
    m_equalizer.UpdateFilters();
    editor->Invalidate();
}

void YEqualizerAutoListenGraph::Paint(YGraphEditor* editor, YDrawer&)
{
    // The layer draws nothing of its own and only supplies the text while the button is held.
    if (m_listening)
        editor->SetInfoText(YGetFrequencyText(m_equalizer.listenFrequency) + YString("\n") +
                                YGetNoteText(m_equalizer.listenFrequency),
                            YColor(0, 0, 0, 0));
}

uint32_t YEqualizerAutoListenGraph::OnMouse(YGraphEditor* editor, YControlMessage* message)
{
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
    {
        const YRectT<int>& g = editor->GetGraphRect();
        const bool inside =
            message->x >= g.left && message->x <= g.right && message->y >= g.top && message->y <= g.bottom;
        // Shift listens even when auto-listen is switched off.
        if (!inside || !(m_equalizer.autoListenEnabled || (message->modifiers & YModifierShift) != 0))
            return 0;
        m_listening = true;
        ListenAt(editor, message->x, message->y);
        return 1;
    }
    case YControlMessageType::MouseMove:
        if (!m_listening)
            return 0;
        // There is no inside test while moving, so the pointer may leave the graph. ListenAt
        // limits both values.
        ListenAt(editor, message->x, message->y);
        return 1;
    case YControlMessageType::LeftUp:
        if (!m_listening)
            return 0;
        m_listening = false;
        // The flag is cleared before the filters are rebuilt, so that the rebuild sees the
        // listening as ended.
        m_equalizer.listenAtPointer = false;
        m_equalizer.UpdateFilters();
        editor->Invalidate();
        return 1;
    default:
        return 0;
    }
}
