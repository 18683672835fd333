// YGraphEditor: graph list, layout, grid and labels, info box, zoom and scroll, messages, help and state.
#include "gui/graphs/YGraphEditor.h"

#include "core/containers/YSort.h"
#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/layouts/YLayoutCorner.h"
#include "gui/widgets/YZoomer.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/locale/YValueTexts.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Scales an alpha by (alpha x k + k) / 256.
YColor WithAlpha(YColor colour, int k)
{
    // Adding k makes full alpha exact: 255 with k = 150 gives 38400 >> 8 = 150, and 128 gives 75.
    // For k up to 255 the result fits the byte.
    colour.alpha = uint8_t((colour.alpha * k + k) >> 8);
    return colour;
}

YColor Contrast(YColor colour)
{
    YGetContrastColor(colour);
    return colour;
}

constexpr YColorOp kBlend = YColorOp::Alphablend;
} // namespace

struct YGraphEditor::Invalidator
{
    YControlInvalidator invalidator;
};

YGraphEditor::YGraphEditor(YControl* parent, const YString& id)
    : YControlWithForwardGenerateDocCallback<YControl>(parent, id)
    , m_invalidator(std::make_unique<Invalidator>())
{
    // Turns on every option numbered from ShowZoomerX to ShowAxisLines, so the defaults depend on
    // the order of the option numbers: a new option placed between the two starts switched on.
    for (int bit = ShowZoomerX; bit <= ShowAxisLines; ++bit)
        Options.Set(bit);
    Flags.Set(StretchX);
    Flags.Set(StretchY);
    auto* corner = new YLayoutCorner(this);
    m_zoomerX = MakeZoomer("ZoomerX", 1);
    // The X zoomer gets pointers to both ends of ViewX. The Y zoomer gets none, because it counts
    // from the top while ViewY counts from the bottom; OnZoomChanged converts its values.
    m_zoomerX->positionTarget = &ViewX.start;
    m_zoomerX->endTarget = &ViewX.end;
    m_zoomerX->Update(false);
    corner->bottomBand.AddControl(m_zoomerX);
    m_zoomerY = MakeZoomer("ZoomerY", 0);
    corner->rightBand.AddControl(m_zoomerY);
    m_invalidator->invalidator.SetControl(this);
}

YZoomer* YGraphEditor::MakeZoomer(const char* id, int32_t orientation)
{
    auto* zoomer = new YZoomer(this, YString(id), orientation, 7, 0.0, 1.0, kMinimalViewSize);
    zoomer->view = this;
    zoomer->OnChange.AddHandler(this, &YGraphEditor::OnZoomerChange);
    return zoomer;
}

YGraphEditor::~YGraphEditor()
{
    // The graphs are not owned, so they only forget this editor; a graph destroyed later finds
    // Editor null and does not call into a dead object. The painters, children of this control,
    // are not deleted here.
    RemoveAllGraphs(false);
}

// --- Graphs ------------------------------------------------------------------------------------------

void YGraphEditor::AddGraph(YGraph* graph, bool takeRange)
{
    if (graph == nullptr)
        return;
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_graphs.Add(graph);
        graph->Editor = this;
        // The count is taken after the graph was added, so 1 means it is the first one: later
        // graphs do not change the editor's ranges, even with takeRange set.
        if (takeRange && m_graphs.GetCount() == 1)
            graph->GetRange(RangeX.minimum, RangeX.maximum, RangeY.minimum, RangeY.maximum);
        // When YGPUMode is not 0 the graph gets no painter, and Paint draws it together with the
        // others.
        if (YGPUMode == 0 && graph->GraphFlags.Get(GraphUsesOverlay) && graph->Overlay == nullptr)
            graph->Overlay = new YGraph::YOverlayPainter(this, YString(), graph);
        graph->OnResize(this);
    }
    Invalidate();
}

void YGraphEditor::RemoveGraph(YGraph* graph)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int index = m_graphs.IndexOf(graph);
        if (index < 0)
            return;
        // A graph that has since been added to another editor keeps that editor and its painter;
        // here it only leaves the list.
        if (graph->Editor == this)
        {
            graph->Editor = nullptr;
            if (graph->Overlay != nullptr)
            {
                YGraph::YOverlayPainter* overlay = graph->Overlay;
                graph->Overlay = nullptr;
                // The painter is deleted only while it is still among the children; a pointer that
                // is not found there is just dropped, since the object may be gone already.
                auto it = std::find(Children.begin(), Children.end(), overlay);
                if (it != Children.end())
                    delete overlay;
            }
        }
        m_graphs.RemoveAt(index, true, true);
    }
    Invalidate();
}

void YGraphEditor::RemoveAllGraphs(bool deletePainters)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        for (YGraph* graph : m_graphs)
        {
            if (graph->Editor != this)
                continue;
            graph->Editor = nullptr;
            if (deletePainters)
                delete graph->Overlay;
            graph->Overlay = nullptr;
        }
        m_graphs.Clear(true);
    }
    Invalidate();
}

void YGraphEditor::SetInfoText(const YString& text, const YColor& colour)
{
    m_infoText = text;
    m_infoColour = colour;
    // An x of 0x7FFFFFFF tells PaintInfoText to place the box beside the mouse.
    m_infoPosition = {0x7FFFFFFF, 0};
}

void YGraphEditor::InvalidateFromAnyThread()
{
    m_invalidator->invalidator.InvalidateAll();
}

// --- Coordinates and snapping ------------------------------------------------------------------------

YVector2DT<double> YGraphEditor::ViewToPixel(double fx, double fy) const
{
    // Maps a fraction of the full range to a pixel, with y growing upwards. For columns 40 to 240
    // and a view of 0.25..0.75, fraction 0.5 gives 40 + 200 x 0.25 / 0.5 = 140. A view without
    // extent maps to the left or bottom edge instead of dividing by zero.
    const YRectT<int>& r = m_graphRect;
    const double sx = ViewX.end - ViewX.start;
    const double sy = ViewY.end - ViewY.start;
    const double x = sx != 0.0 ? r.left + (r.right - r.left) * (fx - ViewX.start) / sx : double(r.left);
    const double y = sy != 0.0 ? r.bottom - (r.bottom - r.top) * (fy - ViewY.start) / sy : double(r.bottom);
    return {x, y};
}

YVector2DT<double> YGraphEditor::PixelToFraction(YVector2DT<int> point) const
{
    // The inverse of ViewToPixel: pixel 140 in the same example gives 0.25 + 0.5 x 100 / 200 =
    // 0.5. Nothing is clamped, so a drag that leaves the graph gives fractions outside the view.
    const YRectT<int>& r = m_graphRect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const double fx = w != 0 ? ViewX.start + (ViewX.end - ViewX.start) * (point.x - r.left) / w : ViewX.start;
    const double fy =
        h != 0 ? ViewY.start + (ViewY.end - ViewY.start) * (r.bottom - point.y) / h : ViewY.start;
    return {fx, fy};
}

double YGraphEditor::Snap(YList<double>& list, bool& sorted, double fraction)
{
    if (list.IsEmpty())
        return fraction;
    if (!sorted)
    {
        // The list is sorted only at the first snap after a mark was added. The two ends are added
        // as well, so that a fraction within 0..1 has a neighbour on both sides.
        list.Add(0.0);
        list.Add(1.0);
        YQuickSort(list.GetItems(), 0, list.GetCount() - 1,
                   [](double a, double b) { return YCompareSortedValues(a, b); });
        sorted = true;
    }
    const int i = YFindSortedInterval(0, list.GetCount() - 1, list.GetItems(), fraction);
    const double low = list[i];
    const double high = list[i + 1];
    // The nearer mark wins and a tie goes up: between 0.25 and 0.5, 0.3 gives 0.25 and 0.375 gives
    // 0.5.
    return fraction - low < high - fraction ? low : high;
}

// Axis 0 is X and any other value Y. Marks are fractions and last until the next Paint, which
// empties both lists; clearing the sorted flag makes the next Snap sort again.
void YGraphEditor::AddSnapMark(int axis, double fraction)
{
    (axis == 0 ? m_snapX : m_snapY).Add(fraction);
    (axis == 0 ? m_snapXSorted : m_snapYSorted) = false;
}

double YGraphEditor::SnapX(double fraction)
{
    return Snap(m_snapX, m_snapXSorted, fraction);
}

double YGraphEditor::SnapY(double fraction)
{
    return Snap(m_snapY, m_snapYSorted, fraction);
}

bool YGraphEditor::InGraphRect(YVector2DT<int> p) const
{
    return p.x >= m_graphRect.left && p.x <= m_graphRect.right && p.y >= m_graphRect.top &&
           p.y <= m_graphRect.bottom;
}

// --- Texts -------------------------------------------------------------------------------------------

YString YGraphEditor::PercentText(YGraphEditor*, double value)
{
    return YGetPercentText(value);
}

YString YGraphEditor::FrequencyText(YGraphEditor*, double value)
{
    return YGetFrequencyTextFromLog(value);
}

YString YGraphEditor::TimeText(YGraphEditor*, double value)
{
    return YGetTimeText(value);
}

YString YGraphEditor::DefaultInfoText(YGraphEditor* editor, YVector2DT<double> point)
{
    return editor->TextX(editor, point.x) + "\n" + editor->TextY(editor, point.y);
}

// --- Layout ------------------------------------------------------------------------------------------

YRectT<int> YGraphEditor::GetMargins()
{
    // Initialize calls this while it holds the write lock, so the lock has to let its holder take
    // it again.
    YControlLocker locker(this, YERWLock::ModeRead);
    YStyle* style = GetEffectiveStyle();
    auto scaleX = [&](int32_t v) { return style != nullptr ? style->ScaleX(v) : v; };
    auto scaleY = [&](int32_t v) { return style != nullptr ? style->ScaleY(v) : v; };
    // Left, top, right and bottom. A side without labels gets 5 pixels; with labels the scaled
    // label size is added, so a LabelWidthY of 40 at scale 1 gives 45. Without a style nothing is
    // scaled.
    return {Options.Get(ShowLabelsY) ? scaleY(LabelWidthY) + 5 : 5, 5,
            Options.Get(ShowLabelsYRight) ? scaleY(LabelWidthY) + 5 : 5,
            Options.Get(ShowLabelsX) ? scaleX(12) + 5 : 5};
}

YVector2DT<int> YGraphEditor::GetContentSize()
{
    const YRectT<int> m = GetMargins();
    return {LabelSpacingX + m.left + m.right, 30 + m.top + m.bottom};
}

YVector2DT<int> YGraphEditor::GetPreferredContentSize()
{
    const YRectT<int> m = GetMargins();
    // This is 96 pixels more than GetContentSize each way: 30 + 96 = 126.
    return {LabelSpacingX + 96 + m.left + m.right, 126 + m.top + m.bottom};
}

void YGraphEditor::PrepareLayout()
{
    m_zoomerX->SetStateFlag(Visible, Options.Get(ShowZoomerX));
    m_zoomerY->SetStateFlag(Visible, Options.Get(ShowZoomerY));
}

void YGraphEditor::Initialize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::Initialize();
    const YRectT<int> c = ClientRect;
    const YRectT<int> m = GetMargins();
    m_graphRect = {c.left + m.left, c.top + m.top, c.right - m.right, c.bottom - m.bottom};
    m_frameRect = {m_graphRect.left - 2, m_graphRect.top - 2, m_graphRect.right + 2, m_graphRect.bottom + 2};
    // Overlays also cover the top and right margins, but not the labels on the left and below. A
    // client area of 300 x 200 with margins 45, 5, 5, 17 gives a graph of 45..294 by 5..182 and an
    // overlay of 43..299 by 0..184.
    m_overlayRect = {c.left + m.left - 2, c.top, c.right, c.bottom - m.bottom + 2};
    for (YGraph* graph : m_graphs)
    {
        // Graphs work out their mapping from the graph rectangle, so they are told only after it
        // is set.
        graph->OnResize(this);
        if (graph->Overlay != nullptr)
        {
            graph->Overlay->Position = {m_overlayRect.left, m_overlayRect.top};
            graph->Overlay->Resize(
                {m_overlayRect.right + 1 - m_overlayRect.left, m_overlayRect.bottom + 1 - m_overlayRect.top});
        }
    }
}

void YGraphEditor::Actualise()
{
    RecomputeLayout();
}

// --- Zoom and scroll ---------------------------------------------------------------------------------

void YGraphEditor::OnZoomChanged()
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The Y zoomer counts from the top, the view from the bottom.
        ViewY = {1.0 - (m_zoomerY->position + m_zoomerY->pageSize), 1.0 - m_zoomerY->position};
        // A Y zoomer at 0.2 with a page of 0.5 has given a view of 0.3..0.8; ViewX needs no step
        // here, as the X zoomer points at it. The layout is redone before the graphs are told, so
        // OnResize sees the final rectangle.
        Actualise();
        for (YGraph* graph : m_graphs)
            graph->OnResize(this);
    }
    Invalidate();
}

void YGraphEditor::ZoomAt(YVector2DT<int> point, bool in)
{
    // The fraction is taken before either zoomer moves, because the moves change the view it is
    // computed from.
    const YVector2DT<double> f = PixelToFraction(point);
    auto zoom = [in](YZoomer* zoomer, double at)
    { in ? zoomer->ZoomInAt(at, false) : zoomer->ZoomOutAt(at, false); };
    if (Options.Get(ShowZoomerX))
        zoom(m_zoomerX, f.x);
    // Fraction 0.75 from the bottom is 0.25 from the top, where the Y zoomer starts counting. A
    // zoomer whose option is off keeps its position.
    if (Options.Get(ShowZoomerY))
        zoom(m_zoomerY, 1.0 - f.y);
    OnZoomChanged();
}

void YGraphEditor::ZoomInAt(YVector2DT<int> point)
{
    ZoomAt(point, true);
}

void YGraphEditor::ZoomOutAt(YVector2DT<int> point)
{
    ZoomAt(point, false);
}

void YGraphEditor::ApplyZoomRectangle()
{
    YVector2DT<double>& a = m_selectionStart;
    YVector2DT<double>& b = m_selectionEnd;
    if (a.x > b.x)
        std::swap(a.x, b.x);
    if (a.y > b.y)
        std::swap(a.y, b.y);
    // A click without a drag leaves both corners equal; without this test it would ask for a view
    // of no size.
    if (std::fabs(b.x - a.x) < 1e-20 || std::fabs(b.y - a.y) < 1e-20)
        return;
    m_zoomerX->SetRange(0.0, 1.0, a.x, b.x - a.x, false);
    // The top of the selection is the zoomer's start: y from 0.5 to 0.75 gives position 0.25 and
    // page 0.25.
    m_zoomerY->SetRange(0.0, 1.0, 1.0 - b.y, b.y - a.y, false);
    OnZoomChanged();
}

// --- Painting ----------------------------------------------------------------------------------------

void YGraphEditor::PaintSelectionRectangle(YDrawer& drawer, YVector2DT<int> a, YVector2DT<int> b,
                                           int32_t colourId)
{
    const YRectT<int> r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const YColor colour = drawer.GetColor(colourId);
    drawer.FillRectangle(r, WithAlpha(colour, 50), kBlend);
    drawer.Rectangle(r, colour, kBlend);
}

void YGraphEditor::PaintXAxis(YDrawer& drawer, YColor c1, YColor c2, YColor c3)
{
    // True means that an axis renderer has dealt with this axis, and the evenly spaced labels and
    // lines below are skipped. Of the colours, c1 is for labels, c2 for major and c3 for minor
    // lines.
    if (PaintRendererAxis(drawer, 0, c1, c2, c3))
        return;
    const YRectT<int>& g = m_graphRect;
    const int w = g.right + 1 - g.left;
    // The number of label intervals: 600 pixels at a spacing of 100 give 6, so five labels stand
    // between the two end labels. A graph narrower than one spacing has 0 and gets no grid lines.
    const int n = LabelSpacingX > 0 ? w / LabelSpacingX : 0;
    if (Options.Get(ShowLabelsX))
    {
        YFont* font = drawer.GetFont(3);
        const YRectT<int> strip{g.left, g.bottom + 1, g.right, ClientRect.bottom};
        const double span = RangeX.maximum - RangeX.minimum;
        // Labels show the visible part: a range of 0..10 seen from 0.25 to 0.75 runs from 2.5 to
        // 7.5.
        const double leftValue = RangeX.minimum + span * ViewX.start;
        const double rightValue = RangeX.minimum + span * ViewX.end;
        drawer.AlignedTextOut(font, strip, TextX(this, leftValue), 0x18, c1, kBlend);
        drawer.AlignedTextOut(font, strip, TextX(this, rightValue), 0x1A, c1, kBlend);
        for (int i = 1; i < n; ++i)
        {
            const int x = g.left + (i * w) / n;
            const double value = leftValue + i * (rightValue - leftValue) / n;
            drawer.AlignedTextOut(font, {x - LabelSpacingX, strip.top, x + LabelSpacingX, strip.bottom},
                                  TextX(this, value), 0x19, c1, kBlend);
        }
    }
    // A wide label spacing is split so that the grid cells come closer to squares: spacings of 100
    // and 30 give a factor of 3, and with n = 6 and 2 subdivisions 36 steps, hence 35 lines. Every
    // second one is major.
    const int lines = std::max(1, LabelSpacingY > 0 ? LabelSpacingX / LabelSpacingY : 1) * n * SubdivisionsX;
    for (int k = 1; k < lines; ++k)
    {
        const int x = g.left + (k * w) / lines;
        const bool major = SubdivisionsX > 0 && k % SubdivisionsX == 0;
        drawer.FillRectangle({x, g.top, x, g.bottom}, major ? c2 : c3, kBlend);
    }
}

void YGraphEditor::PaintYAxis(YDrawer& drawer, YColor c1, YColor c2, YColor c3, bool right)
{
    if (PaintRendererAxis(drawer, right ? 2 : 1, c1, c2, c3))
        return;
    const YRectT<int>& g = m_graphRect;
    const int h = g.bottom + 1 - g.top;
    const int n = LabelSpacingY > 0 ? h / LabelSpacingY : 0;
    // The right axis has its own range and text function, but shares the vertical view.
    const Range& range = right ? RangeYRight : RangeY;
    if (Options.Get(right ? ShowLabelsYRight : ShowLabelsY))
    {
        YFont* font = drawer.GetFont(3);
        const YRectT<int> strip = right ? YRectT<int>{g.right + 4, g.top, ClientRect.right, g.bottom}
                                        : YRectT<int>{ClientRect.left, g.top, g.left - 4, g.bottom};
        const TextFunction text = right ? TextYRight : TextY;
        const double span = range.maximum - range.minimum;
        const double bottomValue = range.minimum + span * ViewY.start;
        const double topValue = range.minimum + span * ViewY.end;
        drawer.AlignedTextOut(font, strip, text(this, bottomValue), right ? 0x14 : 0x16, c1, kBlend);
        drawer.AlignedTextOut(font, strip, text(this, topValue), right ? 0x10 : 0x12, c1, kBlend);
        for (int i = 1; i < n; ++i)
        {
            const int y = g.bottom - (i * h) / n;
            const double value = bottomValue + i * (topValue - bottomValue) / n;
            drawer.AlignedTextOut(font, {strip.left, y - 10, strip.right, y + 10}, text(this, value),
                                  right ? 0x18 : 0x1A, c1, kBlend);
        }
    }
    // The horizontal grid lines belong to the left axis call. Drawing them again here would blend
    // them twice and make them stronger.
    if (right)
        return;
    // The X axis rule with the spacings exchanged: 30 / 100 is 0 in integers, and the minimum of 1
    // keeps the lines.
    const int lines = std::max(1, LabelSpacingX > 0 ? LabelSpacingY / LabelSpacingX : 1) * n * SubdivisionsY;
    for (int k = 1; k < lines; ++k)
    {
        const int y = g.bottom - (k * h) / lines;
        const bool major = SubdivisionsY > 0 && k % SubdivisionsY == 0;
        drawer.FillRectangle({g.left, y, g.right, y}, major ? c2 : c3, kBlend);
    }
}

YRectT<int> YGraphEditor::PlaceInfoBox(YVector2DT<int> anchor, YVector2DT<int> size, bool offset,
                                       bool centre) const
{
    const YRectT<int>& g = m_graphRect;
    YRectT<int> box;
    int y = centre ? anchor.y - size.y / 2 : anchor.y;
    if (y <= g.top)
        y = g.top + 1;
    // A box that would pass the bottom is moved up: with rows 5 to 182, a height of 40 and y =
    // 155, it spans 140..181. If it is too tall for the graph, it starts just below the top edge
    // and is cut off at the bottom.
    if (y + size.y > g.bottom)
    {
        box.bottom = g.bottom - 1;
        y = g.bottom - size.y - 2 > g.top ? g.bottom - size.y - 2 : g.top + 1;
    }
    else
        box.bottom = y + size.y - 1;
    box.top = y;
    const int off = offset ? 20 : 0;
    // The right side of the anchor is tried first, 20 pixels away when `offset` is set, which
    // keeps the text clear of the mouse.
    const int x = std::max(anchor.x, g.left) + off;
    if (x + size.x <= g.right)
    {
        box.left = x;
        box.right = x + size.x - 1;
    }
    else
    {
        // No room on the right, so the box goes to the left: with the right edge at 294, an anchor
        // at 280 and a width of 60 it spans 199..260.
        const int x2 = std::min(anchor.x, g.right) - off;
        box.left = x2 - size.x - 1;
        box.right = x2;
    }
    return box;
}

void YGraphEditor::PaintInfoText(YDrawer& drawer, const YString& text, YColor& colour,
                                 YVector2DT<int> position)
{
    YFont* font = drawer.GetFont(GetFont());
    if (font == nullptr)
        return;
    YVector2DT<int> size = font->GetTextSize(text);
    size = {size.x + 4, size.y + 4};
    const YRectT<int> box =
        position.x != 0x7FFFFFFF
            ? YRectT<int>{position.x, position.y, position.x + size.x - 1, position.y + size.y - 1}
            : PlaceInfoBox(GetMousePosition(), size, true, true);
    // Alpha 0 means that no colour was given. The parameter is a reference, so the chosen colour
    // also stays in the caller's variable.
    if (colour.alpha == 0)
        colour = Contrast(drawer.GetColor(1));
    YColor back = Contrast(colour);
    // Luma with weights of about 0.299, 0.587 and 0.114. They add up to 65535, so white gives 254
    // and the result fits the byte.
    const uint8_t grey = uint8_t((back.red * 19595 + back.green * 38469 + back.blue * 7471) >> 16);
    back = YColor(grey, grey, grey, back.alpha);
    drawer.Rectangle(box, back, kBlend);
    // One pixel inside the border: both are blended, and an overlap would change the border's
    // colour.
    drawer.FillRectangle({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, WithAlpha(back, 100),
                         kBlend);
    drawer.AlignedTextOut(font, {box.left + 1, box.top + 2, box.right - 1, box.bottom - 2}, text, 0, colour,
                          kBlend);
}

void YGraphEditor::Paint(YDrawer& drawer)
{
    const YRectT<int>& g = m_graphRect;
    if (g.right < g.left || g.bottom < g.top)
        return;
    // The handlers run before colours, options and ranges are read and before DataLock is taken,
    // so what they change shows in this paint. An empty graph rectangle does not fire the event.
    OnPaint.Call(YOnNotifyParams{nullptr, this});
    const YColor style1 = drawer.GetColor(1);
    const YColor c1 = WithAlpha(style1, 150);
    const YColor contrast = Contrast(style1);
    const YColor c2 = WithAlpha(contrast, 120);
    const YColor c3 = WithAlpha(contrast, 50);
    if (Options.Get(ShowAxisLines))
    {
        drawer.Line({g.left, g.bottom}, {g.right, g.bottom}, {c1, kBlend, 1});
        drawer.Line({g.left, g.top}, {g.left, g.bottom}, {c1, kBlend, 1});
    }
    // Snap marks last for one paint; those needed for snapping are added again from here on.
    m_snapX.Clear(true);
    m_snapY.Clear(true);
    m_snapXSorted = false;
    m_snapYSorted = false;
    {
        YLocker locker(DataLock);
        PaintXAxis(drawer, c1, c2, c3);
        PaintYAxis(drawer, c1, c2, c3, false);
        PaintYAxis(drawer, c1, c2, c3, true);
    }
    auto diagonal = [&](double x0, double y0, double x1, double y1)
    {
        const YVector2DT<double> a = ViewToPixel(x0, y0);
        const YVector2DT<double> b = ViewToPixel(x1, y1);
        YDrawerClipper clipper(drawer);
        clipper.SetClip(g, true);
        if (!clipper.IsEmpty())
            drawer.LineToF(a, b, {c2, kBlend, 1});
    };
    if (Options.Get(ShowDiagonal))
        diagonal(RangeX.minimum, RangeY.minimum, RangeX.maximum, RangeY.maximum);
    if (Options.Get(ShowAntiDiagonal))
        diagonal(RangeX.minimum, RangeY.maximum, RangeX.maximum, RangeY.minimum);
    // Emptied before the graphs paint, so a graph has to set its text in each paint and an old one
    // does not linger when the mouse moves on.
    m_infoText = YString();
    bool anyOnTop = false;
    // Last to first, so within a pass the first graph of the list ends up in front. ProcessMessage
    // asks the graphs in the opposite order, which gives that one the mouse first.
    for (int i = m_graphs.GetCount() - 1; i >= 0; --i)
    {
        YGraph* graph = m_graphs[i];
        // A graph with an overlay is painted by that child control; painting it here too would
        // show it twice.
        if (!graph->GraphFlags.Get(GraphVisible) || graph->Overlay != nullptr)
            continue;
        if (graph->GraphFlags.Get(GraphOnTop))
            anyOnTop = true;
        else
            graph->Paint(this, drawer);
    }
    for (int i = m_graphs.GetCount() - 1; anyOnTop && i >= 0; --i)
    {
        YGraph* graph = m_graphs[i];
        if (graph->GraphFlags.Get(GraphVisible) && graph->GraphFlags.Get(GraphOnTop) &&
            graph->Overlay == nullptr)
            graph->Paint(this, drawer);
    }
    const YVector2DT<int> mouse = GetMousePosition();
    const bool mouseInside = InGraphRect(mouse);
    if (Options.Get(ShowCrosshair) && mouseInside)
    {
        const YColor colour = WithAlpha(style1, 80);
        drawer.FillRectangle({g.left, mouse.y, g.right, mouse.y}, colour, kBlend);
        drawer.FillRectangle({mouse.x, g.top, mouse.x, g.bottom}, colour, kBlend);
    }
    // A text set by a graph takes precedence over the text for the mouse position.
    if (m_infoText.IsEmpty())
    {
        if (Options.Get(ShowMouseInfo) && mouseInside)
        {
            const YVector2DT<double> f = PixelToFraction(mouse);
            const YVector2DT<double> value{RangeX.minimum + (RangeX.maximum - RangeX.minimum) * f.x,
                                           RangeY.minimum + (RangeY.maximum - RangeY.minimum) * f.y};
            YColor colour = drawer.GetColor(1);
            PaintInfoText(drawer, InfoTextFunction(this, value), colour, {0x7FFFFFFF, 0});
        }
    }
    else
        PaintInfoText(drawer, m_infoText, m_infoColour, m_infoPosition);
    if (Options.Get(ZoomRectangleDrag))
    {
        // The corners are kept as fractions, so they are converted at each paint and rounded to
        // the nearest pixel.
        const YVector2DT<double> a = ViewToPixel(m_selectionStart.x, m_selectionStart.y);
        const YVector2DT<double> b = ViewToPixel(m_selectionEnd.x, m_selectionEnd.y);
        PaintSelectionRectangle(drawer, {int(std::floor(a.x + 0.5)), int(std::floor(a.y + 0.5))},
                                {int(std::floor(b.x + 0.5)), int(std::floor(b.y + 0.5))}, 4);
    }
}

// --- Messages and cursor -----------------------------------------------------------------------------

int32_t YGraphEditor::ProcessMessage(YControlMessage* message)
{
    using T = YControlMessageType;
    const YVector2DT<int> point{message->x - WindowOrigin.x, message->y - WindowOrigin.y};
    const bool alt = (message->modifiers & YModifierAlt) != 0;
    // The Alt gestures move both axes, so they need both zoomers.
    if (Options.Get(ShowZoomerX) && Options.Get(ShowZoomerY))
    {
        if (message->type == T::LeftDown && alt && InGraphRect(point))
        {
            m_selectionStart = m_selectionEnd = PixelToFraction(point);
            Options.Set((message->modifiers & YModifierCtrl) != 0 ? ScrollDrag : ZoomRectangleDrag);
            Invalidate();
            return 1;
        }
        if (message->type == T::LeftUp)
        {
            Invalidate();
            // The release that ends a scroll goes on to the graphs and the base class; one that
            // ends a zoom rectangle stops here.
            Options.Clear(ScrollDrag);
            if (Options.Get(ZoomRectangleDrag))
            {
                Options.Clear(ZoomRectangleDrag);
                ApplyZoomRectangle();
                return 1;
            }
        }
        // Left zooms out and right zooms in. There is no return, so the double click also goes on
        // to the graphs.
        if (message->type == T::LeftDoubleClick && alt && InGraphRect(point))
            ZoomOutAt(point);
        if (message->type == T::RightDoubleClick && alt && InGraphRect(point))
            ZoomInAt(point);
        if (message->type == T::MouseMove)
        {
            if (Options.Get(ShowMouseInfo) || Options.Get(ShowCrosshair))
                Invalidate();
            if (Options.Get(ScrollDrag))
            {
                const YVector2DT<double> f = PixelToFraction(point);
                // The point under the mouse stays under it: moving right from 0.5 to 0.6 lowers
                // the X position by 0.1. The Y zoomer counts the other way, so its sign is
                // reversed and moving up by 0.1 raises its position.
                m_zoomerX->SetPosition(m_zoomerX->position + m_selectionStart.x - f.x, false);
                m_zoomerY->SetPosition(m_zoomerY->position + f.y - m_selectionStart.y, false);
                OnZoomChanged();
                // Read again after the view has changed, because the same pixel may now stand for
                // another fraction. If a zoomer moved less than asked, the drag goes on from where
                // the view really is.
                m_selectionStart = PixelToFraction(point);
                return 1;
            }
            if (Options.Get(ZoomRectangleDrag))
            {
                m_selectionEnd = PixelToFraction(point);
                Invalidate();
                return 1;
            }
        }
    }
    uint32_t taken = 0;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        if (m_graphRect.right >= m_graphRect.left && m_graphRect.bottom >= m_graphRect.top)
        {
            // The graphs get a copy in editor coordinates; the base class below still receives the
            // original message.
            YControlMessage local = *message;
            local.x = point.x;
            local.y = point.y;
            // The first graph that returns non-zero ends the search, so the graphs behind it do
            // not see the message. Hidden and non-interactive ones are passed over.
            for (int i = 0; i < m_graphs.GetCount() && taken == 0; ++i)
            {
                YGraph* graph = m_graphs[i];
                if (graph->GraphFlags.Get(GraphInteractive) && graph->GraphFlags.Get(GraphVisible))
                    taken = graph->OnMouse(this, &local);
            }
        }
    }
    if (taken != 0)
    {
        // Keys that a graph took stop here. Other messages still go to the base class, but the
        // graph's result is returned.
        if (message->type == T::KeyDown || message->type == T::KeyUp || message->type == T::Character)
            return int32_t(taken);
        YControl::ProcessMessage(message);
        return int32_t(taken);
    }
    const bool arrow = message->key == YKeyLeft || message->key == YKeyRight || message->key == YKeyUp ||
                       message->key == YKeyDown;
    switch (message->type)
    {
    case T::MouseWheel:
    {
        // One zoom step per message, whatever the number of notches it carries; a delta of 0 zooms in.
        const int d = message->wheelDelta;
        // Only the sign matters below. A delta under 120 is kept as it is, since dividing it would
        // give 0: -30 must still zoom out.
        const int steps = std::abs(d) >= 120 ? d / 120 : d;
        if (steps < 0)
            ZoomOutAt(point);
        else
            ZoomInAt(point);
        return 1;
    }
    case T::KeyDown:
    {
        if (!arrow)
            return YControl::ProcessMessage(message);
        // One step of the zoomer's scroll bar; Up moves the Y zoomer back, towards the top.
        const bool horizontal = message->key == YKeyLeft || message->key == YKeyRight;
        (horizontal ? m_zoomerX : m_zoomerY)
            ->Step(message->key == YKeyLeft || message->key == YKeyUp ? -1 : 1, false);
        OnZoomChanged();
        return 1;
    }
    case T::KeyUp:
        // The release of an arrow key is consumed like its press, so the base class does not see
        // half of the pair.
        return arrow ? 1 : YControl::ProcessMessage(message);
    default:
        return YControl::ProcessMessage(message);
    }
}

int32_t YGraphEditor::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // A gesture in progress keeps its cursor, whatever graph the mouse passes over.
    if (Options.Get(ScrollDrag))
        return 9;
    if (Options.Get(ZoomRectangleDrag))
        return 2;
    YWindowSystem* system = YGetWindowSystem();
    const uint32_t keys = system != nullptr ? system->GetModifierKeys() : 0;
    // Same order and conditions as in ProcessMessage, so the graph that is asked first for a click
    // also has the first say on the cursor.
    for (YGraph* graph : m_graphs)
    {
        if (!graph->GraphFlags.Get(GraphInteractive) || !graph->GraphFlags.Get(GraphVisible))
            continue;
        const uint32_t cursor = graph->GetCursor(this, point, uint8_t(keys));
        if (cursor != 0xFFFFFFFF)
            return int32_t(cursor);
    }
    // Alt offers the zoom gestures: Alt with Command scrolls, Alt alone draws a zoom rectangle.
    if ((keys & YModifierAlt) != 0 && (Options.Get(ShowZoomerX) || Options.Get(ShowZoomerY)))
        return (keys & YModifierCtrl) != 0 ? 9 : 2;
    return YControl::GetCursor(point, custom);
}

// --- Help, documentation, reset and state ------------------------------------------------------------

void YGraphEditor::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The editor's own help first (its meaning), the graphs' after it.
    YControl::GenerateHelp(item);
    item.SetAttribute("controlname", YTranslate("Graph editor"));
    item.SetAttribute("control", YTranslate("Graph editor will show and edit one or more graphs."));
    if (Options.Get(ShowZoomerX) || Options.Get(ShowZoomerY))
    {
        static const char* const kItems[] = {
            "<control>Zoomers</control> below and on the right control zoom and position of the view.",
            "<control>Mouse wheel</control> zooms in or out. Alternatively you can zoom in using "
            "<control>Alt + "
            "right button double click</control> and out using <control>Alt + left button double "
            "click</control>. You can also use keyboard <control>numbers 0 to 9</control> to quickly set "
            "zoom "
            "level.",
            "<control>Drag a rectangle using the left mouse button while holding Alt</control> zooms into "
            "the "
            "selected rectangle if possible.",
            "<control>Drag using the left mouse button while holding Alt and Ctrl</control> to scroll the "
            "view. "
            "This is not possible when zoomed all the way out."};
        for (const char* text : kItems)
        {
            // The help window lists an item's text; graphs may give theirs as the "text" attribute.
            YXmlItem* sub = item.AddSubItem("controlitem");
            sub->SetAttribute("text", YTranslate(text));
            sub->SetText(YTranslate(text));
        }
    }
    YString collected;
    for (YGraph* graph : m_graphs)
    {
        if (!graph->GraphFlags.Get(GraphVisible))
            continue;
        // Each graph writes into an item of its own, because it uses the same attribute names as
        // the editor and would replace the editor's entries.
        YXmlItem help("help");
        graph->GenerateHelp(help);
        const YString name = help.GetAttribute("controlname", YString());
        // A graph that gives no name is left out, whatever else it wrote.
        if (name.IsEmpty())
            continue;
        collected += "<header1>" + name + "</header1>" + help.GetAttribute("control", YString());
        for (int i = 0; i < help.GetSubItemCount(); ++i)
        {
            YXmlItem* sub = help.GetSubItemAt(i);
            if (sub->GetName() == "controlitem")
                collected += "<li>" + sub->GetAttribute("text", sub->GetText()) + "</li>";
        }
    }
    if (!collected.IsEmpty())
        item.SetAttribute("info", item.GetAttribute("info", YString()) + collected);
}

void YGraphEditor::GenerateDoc(YDocumentationContext* context)
{
    {
        // The graphs' pop-up windows are documented one level deeper, as the editor's sub-windows.
        struct Nesting
        {
            YDocumentationContext* context;
            explicit Nesting(YDocumentationContext* c)
                : context(c)
            {
                if (context != nullptr)
                    ++context->depth;
            }
            ~Nesting()
            {
                if (context != nullptr)
                    --context->depth;
            }
        } nesting(context);
        for (YGraph* graph : m_graphs)
            graph->DocumentPopupWindows(this, context);
    }
    // Runs after the nesting has ended, so the depth is back at the editor's own level.
    YControlWithForwardGenerateDocCallback<YControl>::GenerateDoc(context);
}

void YGraphEditor::ResetToDefault()
{
    YControlWithForwardGenerateDocCallback<YControl>::ResetToDefault();
    for (YGraph* graph : m_graphs)
        graph->ResetToDefault(this);
}

bool YGraphEditor::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    bool stored = YControl::SaveState(item);
    for (int i = 0; i < m_graphs.GetCount(); ++i)
    {
        // Settings are tied to the position in the list, the first graph being "graph0". The
        // graphs have to be in the same order when LoadState runs, or they read each other's
        // settings.
        YXmlItem* sub = item.GetOrAddSubItem(YString("graph") + YString::FromInteger(i));
        // StoreSettings stands on the left of ||, so it runs for each graph even when something
        // was stored before.
        stored = m_graphs[i]->StoreSettings(*sub) || stored;
    }
    return stored;
}

void YGraphEditor::LoadState(YXmlItem& item)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YControl::LoadState(item);
        for (int i = 0; i < m_graphs.GetCount(); ++i)
            if (YXmlItem* sub = item.FindSubItem(YString("graph") + YString::FromInteger(i)))
                m_graphs[i]->LoadSettings(*sub);
    }
    // Derives ViewY, the layout and the graphs' mappings anew, so that they agree with the zoomers
    // as they stand after loading.
    OnZoomChanged();
}
