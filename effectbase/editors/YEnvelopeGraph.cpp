// YEnvelopeGraph: data, ranges, change notification, state, help and painting from a snapshot.
#include "effectbase/editors/YEnvelopeGraph.h"

#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/graphs/YEnvelopeGraphMenu.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "presets/YPresetBase.h"
#include "text/YContent.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Tells whether a segment of this type gets a curvature dot in Paint; the two smooth types get
// none.
bool HasHandle(int32_t type)
{
    return type != YEnvelope::Smooth1 && type != YEnvelope::Smooth2;
}
} // namespace

YEnvelopeGraph::YEnvelopeGraph()
{
    // The int casts give the list one element type, since it mixes named flags with plain bit
    // numbers. EnvelopeNotifyAtOnce is among them, so a new graph reports changes immediately.
    for (int bit : {int(GraphInteractive), int(GraphVisible), 4, int(EnvelopeFilled), 7, 9, 10,
                    int(EnvelopeNotifyAtOnce)})
        GraphFlags.Set(bit);
    // The envelope must be attached before the computer is built, because Build gets the
    // dereferenced result of GetEnvelope.
    CreateOwnEnvelope();
    m_computer.Build(*GetEnvelope());
}

// The editor keeps no pointer into this graph: its own lock and its unit axes.
YEnvelopeGraph::~YEnvelopeGraph()
{
    if (Editor == nullptr)
        return;
    // Each slot is cleared only while it still points into this graph. A lock or axis renderer
    // that someone else put into the editor stays in place.
    if (Editor->DataLock == &m_ownLock)
        Editor->DataLock = nullptr;
    if (Editor->OverrideRendererX == &m_unitAxisX)
        Editor->OverrideRendererX = nullptr;
    if (Editor->OverrideRendererY == &m_unitAxisY)
        Editor->OverrideRendererY = nullptr;
}

void YEnvelopeGraph::CreateOwnEnvelope()
{
    AttachData(new YEnvelope(), true);
}

// Calls the OnChange listeners first and the OnDataChange listeners second, each with this graph
// in the parameters.
void YEnvelopeGraph::NotifyChanged()
{
    OnChange.Call(YOnNotifyParams{nullptr, this});
    OnDataChange.Call(YOnNotifyParams{nullptr, this});
}

// With EnvelopeNotifyAtOnce set, the listeners are called whatever `changed` says, so
// NotifyChange(false) reports too. Without it, nobody is called: the value only goes into
// EnvelopeChangePending, where a later false withdraws an earlier true.
void YEnvelopeGraph::NotifyChange(bool changed)
{
    if (GraphFlags.Get(EnvelopeNotifyAtOnce))
        NotifyChanged();
    else
        GraphFlags.Set(EnvelopeChangePending, changed);
}

void YEnvelopeGraph::GetRange(double& xMin, double& xMax, double& yMin, double& yMax)
{
    const YEnvelope* envelope = GetEnvelope();
    // Without an envelope the base class decides the range, so the four outputs do not depend on
    // one being attached.
    if (envelope == nullptr)
        return YGraph::GetRange(xMin, xMax, yMin, yMax);
    xMin = envelope->minX;
    xMax = envelope->maxX;
    yMin = envelope->minY;
    yMax = envelope->maxY;
}

// Rounds to the nearest integer with halves going up, also below zero: 2.5 gives 3 and -2.5 gives
// -2. A cast to int alone would cut towards zero and shift pixels left of or above the origin.
int YEnvelopeGraph::Round(double v)
{
    const double f = std::floor(v);
    return int(v - f >= 0.5 ? f + 1 : f);
}

// Gives the position of the curvature dot for the segment from point `index` to the next, in
// envelope units. The caller must make sure that both points exist, and m_computer must have been
// built from the same envelope, because the last case reads the curve from it.
YVector2DT<double> YEnvelopeGraph::HandleOf(const YEnvelope& envelope, int index)
{
    const YEnvelope::Point& p = envelope[index];
    const YEnvelope::Point& n = envelope[index + 1];
    // A free handle lies anywhere in the box between the two points: cx and c run from -1 at the
    // first point to 1 at the second, with 0 in the middle. With p.x = 0, n.x = 10 and cx = 0.5
    // the result is (1.5 * 10 + 0.5 * 0) / 2 = 7.5.
    if (IsFreeHandle(p.type))
        return {((p.cx + 1) * n.x + (1 - p.cx) * p.x) / 2, ((p.c + 1) * n.y + (1 - p.c) * p.y) / 2};
    // A vertical segment has no single curve value at its x, so the dot sits halfway between the
    // two heights.
    if (std::fabs(p.x - n.x) < 1e-5)
        return {p.x, (p.y + n.y) / 2};
    // Otherwise the dot sits on the curve itself at the middle x. The computer is positioned there
    // before its value is read.
    const double x = (p.x + n.x) / 2;
    m_computer.SetPosition(x);
    return {x, m_computer.GetValue(x)};
}

YVector2DT<double> YEnvelopeGraph::GetCurvatureHandle(int index)
{
    YLocker locker(DataLock);
    const YEnvelope* envelope = GetEnvelope();
    // The last point starts no segment: with 3 points, only indices 0 and 1 are valid. Other
    // indices give {0, 0}, which a caller cannot tell from a real handle at the origin.
    if (envelope == nullptr || index < 0 || index + 1 >= envelope->GetCount())
        return {0.0, 0.0};
    return HandleOf(*envelope, index);
}

void YEnvelopeGraph::OnResize(YGraphEditor* editor)
{
    UpdateMapping(editor);
    // A lock the editor already has is kept. Otherwise it gets the graph's DataLock or, without
    // one, the graph's own lock, which the destructor takes back.
    if (editor->DataLock == nullptr)
        editor->DataLock = DataLock != nullptr ? DataLock : &m_ownLock;
    YLocker locker(editor->DataLock);
    const YEnvelope* e = GetEnvelope();
    // An axis of 3 to 100 integer units replaces the editor's own marks.
    auto units = [&](int32_t count, YAxisRendererIntegers& axis, YAxisRenderer*& slot)
    {
        if (count >= 3 && count <= 100)
        {
            axis.SetIntegerMarks(1, count, 1);
            slot = &axis;
        }
        else
            slot = nullptr;
    };
    // The slot is written in both cases, so a count that has left the range also removes the axis
    // set by an earlier resize: 12 units install the axis, while 2 or 101 reset the slot to null.
    // No envelope counts as 0 units.
    units(e != nullptr ? e->overrideUnitsX : 0, m_unitAxisX, editor->OverrideRendererX);
    units(e != nullptr ? e->overrideUnitsY : 0, m_unitAxisY, editor->OverrideRendererY);
}

bool YEnvelopeGraph::StoreSettings(YXmlItem& item)
{
    YLocker locker(DataLock);
    if (GetEnvelope() == nullptr)
        return false;
    // The same Store method writes and reads: a context starting with 1 saves into the item, one
    // starting with 0 loads from it.
    YStoreContext context{1, &item};
    GetEnvelope()->Store(context);
    return true;
}

void YEnvelopeGraph::LoadSettings(YXmlItem& item)
{
    YLocker locker(DataLock);
    if (GetEnvelope() == nullptr)
        return;
    // An untrusted item: load into a copy and keep the envelope unless the whole load succeeds.
    YEnvelope loaded(*GetEnvelope());
    // If Store throws, the assignment below is not reached and only the local copy is lost. Unlike
    // LoadPreset, this method does not call NotifyChanged itself.
    YStoreContext context{0, &item};
    loaded.Store(context);
    *GetEnvelope() = loaded;
}

bool YEnvelopeGraph::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // The name is settled before the lock is taken, so the lock is not held while
    // YEnterNewPresetName runs. If that returns false, nothing of the envelope is written.
    if (GetEnvelope() == nullptr || !YEnterNewPresetName(preset, index, parent, silent))
        return false;
    YLocker locker(DataLock);
    YEnvelope& e = *GetEnvelope();
    // The ranges go in as attributes of their own with 15 digits, next to what Store writes for
    // the envelope.
    preset.SetAttribute("minx", YString::FromDouble(e.minX, 15));
    preset.SetAttribute("maxx", YString::FromDouble(e.maxX, 15));
    preset.SetAttribute("miny", YString::FromDouble(e.minY, 15));
    preset.SetAttribute("maxy", YString::FromDouble(e.maxY, 15));
    YStoreContext context{1, &preset};
    e.Store(context);
    return true;
}

bool YEnvelopeGraph::LoadPreset(YXmlItem& preset, YControl* /*control*/)
{
    if (GetEnvelope() == nullptr)
        return false;
    {
        // The block ends before NotifyChanged, so listeners run without the lock taken here. As in
        // LoadSettings, the envelope changes only after the whole load has succeeded.
        YLocker locker(DataLock);
        YEnvelope loaded(*GetEnvelope());
        YStoreContext context{0, &preset};
        loaded.Store(context);
        *GetEnvelope() = loaded;
    }
    NotifyChanged();
    return true;
}

// Fills `content` with the preset's name and a small picture of its curve. The result is true even
// without an envelope; the content then has the name but no picture.
bool YEnvelopeGraph::GetPresetContent(YXmlItem& preset, YContent& content, YControl* control)
{
    YReadPresetName(preset, content);
    // A separate envelope receives the preset, so the graph's own one is only read. As it is
    // local, the painting below needs no lock.
    YEnvelope shape;
    {
        YLocker locker(DataLock);
        const YEnvelope* current = GetEnvelope();
        if (current == nullptr)
            return true;
        // The preset's points in the current ranges (a preset carries ranges only for an envelope that
        // stores them).
        shape.minX = current->minX;
        shape.maxX = current->maxX;
        shape.minY = current->minY;
        shape.maxY = current->maxY;
        YStoreContext context{0, &preset};
        shape.Store(context);
    }
    YStyle* style = control != nullptr ? control->GetEffectiveStyle() : YGetDefaultStyle();
    // The picture is 48 units scaled by the style and limited to 1 to 1024 pixels, so that no
    // scale gives an empty or huge bitmap.
    const int32_t w = std::clamp(style != nullptr ? style->ScaleX(48) : 48, 1, 1024);
    const int32_t h = std::clamp(style != nullptr ? style->ScaleY(48) : 48, 1, 1024);
    auto image = std::make_unique<YBitmap>(YVector2DT<int>{w, h});
    YColor clear = style != nullptr ? style->GetColor(4, control, 0) : YColor();
    YColor frame = clear;
    // `frame` was copied before this line, so it still has the style's alpha, which the next line
    // cuts to about an eighth: 255 gives (256 * 32) >> 8 = 32. The background becomes fully
    // transparent.
    clear.alpha = 0;
    frame.alpha = uint8_t(((frame.alpha + 1) * 32) >> 8);
    image->Fill(clear);
    YBitmap::FillPlain(*image, {0, 0, w - 1, 0}, frame);
    YBitmap::FillPlain(*image, {0, h - 1, w - 1, h - 1}, frame);
    // The side lines cover rows 1 to h - 2, as the corner pixels already belong to the top and
    // bottom lines.
    YDrawerToYBitmap::VerticalLineOp<YColorOp::Copy>(*image, 0, 1, h - 2, frame);
    YDrawerToYBitmap::VerticalLineOp<YColorOp::Copy>(*image, w - 1, 1, h - 2, frame);
    {
        // The drawer lives only in this block, so it is gone before the bitmap it targets is
        // handed to the content.
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, style);
        drawer.target = image.get();
        PaintPreview(shape, drawer, YColorOp::Overlay);
    }
    YContentData& data = content.Edit();
    // The raw pointer must be set first, because the move below empties `image`. The bitmap itself
    // stays at its address and from then on belongs to the content.
    data.SetBitmap(image.get());
    data.SetAttachedOwned(std::move(image));
    return true;
}

void YEnvelopeGraph::PaintPreview(const YEnvelope& envelope, YDrawer& drawer, YColorOp op)
{
    const int w = drawer.GetWidth() - 2;
    const int h = drawer.GetHeight() - 2;
    // Besides an empty area, a flat value range is refused, since the height is divided by maxY -
    // minY below.
    if (w <= 0 || h <= 0 || envelope.maxY == envelope.minY)
        return;
    const YLineStyle pen{drawer.GetColor(1), op, 1};
    std::vector<double> values(size_t(w), 0.0);
    YEnvelopeComputer computer(envelope);
    // Takes one value per pixel column inside a margin of one pixel. In a 48 pixel drawer w is 46:
    // column 0 shows minX at pixel 1, and column 45 shows 45/46 of the range at pixel 46. Heights
    // are flipped, so minY lands at h and maxY at 0.
    computer.FillBlock(values.data(), w, envelope.minX, (envelope.maxX - envelope.minX) / w);
    drawer.LineToF();
    for (int k = 0; k < w; ++k)
        drawer.LineToF(YVector2DT<double>{double(k + 1), h - (values[size_t(k)] - envelope.minY) * h /
                                                                 (envelope.maxY - envelope.minY)},
                       pen);
    drawer.LineToF();
}

void YEnvelopeGraph::GenerateHelp(YXmlItem& help)
{
    // A graph that cannot be edited adds no help, as all the texts below describe editing with
    // mouse and keyboard.
    if (!GraphFlags.Get(GraphInteractive))
        return;
    help.SetAttribute("controlname", YTranslate("Envelope graph"));
    help.SetAttribute(
        "control",
        YTranslate("The envelope is a curve through its points. Each segment has a curve type; its "
                   "curvature dot bends it. The pull rod of a point rounds the corner there. "
                   "The context menu switches to the drawing mode."));
    static const char* const kItems[] = {
        "<control>Left mouse button</control> selects, drags points, curvature circles, lines and smoothing "
        "controllers; hold <control>Shift</control> for accuracy and <control>Ctrl</control> to draw.",
        "<control>Left button double click</control> creates or removes a point, or resets tension or "
        "smoothing.",
        "<control>Right mouse button</control> opens the context menu; with <control>Ctrl</control> it "
        "removes points.",
        "<control>Middle mouse button</control> draws.",
        "<control>Mouse wheel</control> changes the smoothing of the point or of the selection.",
        "<control>Ctrl+A</control> selects all points, <control>Delete</control> removes the selected ones."};
    for (const char* text : kItems)
        help.AddSubItem("controlitem")->SetAttribute("text", YTranslate(text));
}

void YEnvelopeGraph::DocumentPopupWindows(YGraphEditor* editor, YDocumentationContext* context)
{
    if (GetEnvelope() == nullptr)
        return;
    // These pointers refer to the envelope's own points, so the envelope must not lose or move its
    // points while the menu below exists.
    std::vector<YEnvelope::Point*> points;
    CollectSelectedPoints(points);
    YEnvelopeGraphMenu menu(editor, this, {0, 0}, std::move(points), true);
    menu.ShowAndDocumentWindow(context, YString(), 1);
}

// --- Painting ----------------------------------------------------------------------------------------

YString YEnvelopeGraph::PointInfo(YGraphEditor* editor, const YEnvelope::Point& point)
{
    // A PointText callback replaces the standard text completely.
    if (PointText != nullptr)
        return PointText(this, point);
    // The text describes the pixel the point is drawn at, not its stored value: the position is
    // rounded to a pixel, turned into a fraction and scaled to the editor's range. In a range of 0
    // to 10, the fraction 0.25 reads 2.5.
    const YVector2DT<int> pixel{Round(XToPixel(point.x)), Round(YToPixel(point.y))};
    const YVector2DT<double> f = editor->PixelToFraction(pixel);
    return editor->InfoTextFunction(
        editor, {editor->RangeX.minimum + (editor->RangeX.maximum - editor->RangeX.minimum) * f.x,
                 editor->RangeY.minimum + (editor->RangeY.maximum - editor->RangeY.minimum) * f.y});
}

void YEnvelopeGraph::PaintDragInfo(YGraphEditor* editor, YDrawer& drawer, const YEnvelope& copy)
{
    YString text;
    // The index is tested against the snapshot, because the texts below are read from that copy
    // and not from the live envelope.
    const bool hasCurrent = CurrentPoint >= 0 && CurrentPoint < copy.GetCount();
    switch (Mode)
    {
    case DragSelect:
    {
        // RubberBand holds x and y of one corner, then x and y of the opposite one, in envelope
        // units. Both the rectangle and the two lines of text come from the pixels computed here.
        const YVector2DT<int> a{int(XToPixel(RubberBand[0])), int(YToPixel(RubberBand[1]))};
        const YVector2DT<int> b{int(XToPixel(RubberBand[2])), int(YToPixel(RubberBand[3]))};
        YGraphEditor::PaintSelectionRectangle(drawer, a, b, 3);
        auto value = [editor](YVector2DT<int> p)
        {
            const YVector2DT<double> f = editor->PixelToFraction(p);
            return YVector2DT<double>{
                editor->RangeX.minimum + (editor->RangeX.maximum - editor->RangeX.minimum) * f.x,
                editor->RangeY.minimum + (editor->RangeY.maximum - editor->RangeY.minimum) * f.y};
        };
        const YVector2DT<double> va = value(a);
        const YVector2DT<double> vb = value(b);
        text = editor->TextX(editor, va.x) + ", " + editor->TextY(editor, va.y) + "\n" +
               editor->TextX(editor, vb.x) + ", " + editor->TextY(editor, vb.y);
        break;
    }
    case DragPoint:
    case DragSelection:
        if (hasCurrent)
            text = PointInfo(editor, copy[CurrentPoint]);
        break;
    case DragCurvature:
        if (hasCurrent)
            text = YEnvelope::GetCurvatureText(copy[CurrentPoint]);
        break;
    case DragSegment:
        // A segment needs its end point too, hence the test of SegmentStart + 1.
        if (SegmentStart >= 0 && SegmentStart + 1 < copy.GetCount())
            text = "A = " + PointInfo(editor, copy[SegmentStart]) +
                   "\nB = " + PointInfo(editor, copy[SegmentStart + 1]);
        break;
    case DragSmoothingLeft:
        if (hasCurrent)
            text = YGetPercentText(copy[CurrentPoint].smoothLeft);
        break;
    case DragSmoothingRight:
        if (hasCurrent)
            text = YGetPercentText(copy[CurrentPoint].smoothRight);
        break;
    default:
        break;
    }
    // Modes without a text, and indices outside the copy, leave the editor's info text as it is.
    if (!text.IsEmpty())
        editor->SetInfoText(text, YColor(0, 0, 0, 0));
}

void YEnvelopeGraph::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    // Snapshot: the lock is held only for the copy and the computer's rebuild.
    {
        YLocker locker(DataLock);
        const YEnvelope* envelope = GetEnvelope();
        if (envelope == nullptr || envelope->GetCount() == 0)
            return;
        m_snapshot = *envelope;
        // The computer is built from the snapshot, so the samples, the segment ends and the
        // HandleOf calls below describe the same state, even if the envelope changes during
        // painting.
        m_computer.Build(m_snapshot);
    }
    const YEnvelope& copy = m_snapshot;
    YDrawerClipper frameClip(drawer);
    frameClip.SetClip(editor->GetFrameRect(), true);
    if (frameClip.IsEmpty())
        return;
    const YColor colour = GetColor(editor, drawer);
    YColor line = colour;
    // Scales the graph colour's alpha: an opaque 255 becomes 200 for lines and, below, 100 for the
    // filled area.
    line.alpha = uint8_t(((colour.alpha + 1) * 200) >> 8);
    YColor fill = colour;
    fill.alpha = uint8_t(((colour.alpha + 1) * 100) >> 8);
    const YRectT<int>& g = editor->GetGraphRect();
    const YRectT<int> clip = drawer.GetClipRect();
    // Only the columns and rows that are both in the graph and in the drawer's clip are handled.
    // The bounds are inclusive, so left 10 and right 19 make n = 10 samples.
    const int left = std::max(g.left, clip.left);
    const int right = std::min(g.right, clip.right);
    const int top = std::max(g.top, clip.top);
    const int bottom = std::min(g.bottom, clip.bottom);
    if (right < left)
        return;
    const int n = right - left + 1;
    // Sample k belongs to pixel column left + k. The filled area and the segment lines both rely
    // on this index.
    m_samples.resize(size_t(n));
    const double x0 = PixelToX(editor, left, false);
    m_computer.FillBlock(m_samples.data(), n, x0, (PixelToX(editor, right, false) - x0) / n);
    const bool interactive = GraphFlags.Get(GraphInteractive);

    if (GraphFlags.Get(EnvelopeFilled) && bottom >= top)
    {
        YDrawerClipper fillClip(drawer);
        fillClip.SetClip({left, top, right, bottom}, true);
        if (!fillClip.IsEmpty())
        {
            m_fill.GrowTo(n);
            m_fill.Truncate(n, true);
            // Values outside the envelope's range are held at its limits, so that the filled area
            // does not run past them.
            for (int k = 0; k < n; ++k)
                m_fill[k] = {double(left + k),
                             YToPixel(std::clamp(m_samples[size_t(k)], copy.minY, copy.maxY))};
            drawer.PaintHorizontalGraph(m_fill, Round(YToPixel(FillBaseline)), fill, YColorOp::Alphablend,
                                        {0, 0});
        }
    }

    const YLineStyle pen{line, YColorOp::Alphablend, interactive ? 1 : 3};
    for (int i = 0; i + 1 < copy.GetCount(); ++i)
    {
        const int a = Round(XToPixel(copy[i].x));
        const int b = Round(XToPixel(copy[i + 1].x));
        if (b < 0 || a >= g.right)
            continue;
        // Clamping keeps a2 - left and b2 - left inside the sample array. With left 10 and right
        // 19, a segment from 4 to 30 is drawn from index 0 to index 9.
        const int a2 = std::clamp(a, left, right);
        const int b2 = std::clamp(b, left, right);
        drawer.LineToF();
        // An editable graph starts the line at the exact point when that is in view, so that it
        // meets the point's dot; otherwise the sample of the first visible column is used. The end
        // is handled alike below.
        if (interactive && a2 == a)
            drawer.LineToF(YVector2DT<double>{double(a), YToPixel(copy[i].y)}, pen);
        else
            drawer.LineToF(YVector2DT<double>{double(a2), YToPixel(m_samples[size_t(a2 - left)])}, pen);
        for (int c = a2 + 1; c <= b2; ++c)
            drawer.LineToF(YVector2DT<double>{double(c), YToPixel(m_samples[size_t(c - left)])}, pen);
        if (interactive)
            drawer.LineToF(YVector2DT<double>{XToPixel(copy[i + 1].x), YToPixel(copy[i + 1].y)}, pen);
        drawer.LineToF();
    }

    // The rest belongs to editing: pull rods, point dots, curvature dots and drag texts. A plain
    // display or a nonzero drawing mode ends here.
    if (!interactive || copy.drawingMode != 0)
        return;
    // Starts as an inverted box, its minimum 1 above its maximum 0, so that it encloses no point
    // unless a selection is being dragged.
    double band[4] = {1.0, 1.0, 0.0, 0.0};
    if (GraphFlags.Get(GraphDragging) && Mode == DragSelect)
    {
        // The drag may run in any direction, so the corners are sorted: from (0.8, 0.2) to (0.3,
        // 0.6) the band is 0.3, 0.2, 0.8, 0.6.
        band[0] = std::min(RubberBand[0], RubberBand[2]);
        band[1] = std::min(RubberBand[1], RubberBand[3]);
        band[2] = std::max(RubberBand[0], RubberBand[2]);
        band[3] = std::max(RubberBand[1], RubberBand[3]);
    }
    {
        YDrawerClipper overlayClip(drawer);
        overlayClip.SetClip(editor->GetOverlayRect(), true);
        for (int i = 0; i < copy.GetCount() && !overlayClip.IsEmpty(); ++i)
        {
            const YEnvelope::Point& p = copy[i];
            const int px = Round(XToPixel(p.x));
            const int py = Round(YToPixel(p.y));
            if (copy.GetCount() >= 2)
            {
                double sl = 0.0;
                double sr = 0.0;
                copy.GetSmoothedPointValues(i, sl, sr);
                // Each rod reaches at least 8 pixels from its point, so it stays visible without
                // smoothing. For a point at pixel 100, a left end at 97 is moved to 92, while one
                // at 80 stays.
                const int xl = std::min(Round(XToPixel(sl)), px - 8);
                const int xr = std::max(Round(XToPixel(sr)), px + 8);
                drawer.FillRectangle({xl, py - 1, xr, py + 1}, line, YColorOp::Alphablend);
                drawer.FillRectangle({xl - 1, py - 5, xl + 1, py + 5}, line, YColorOp::Alphablend);
                drawer.FillRectangle({xr - 1, py - 5, xr + 1, py + 5}, line, YColorOp::Alphablend);
            }
            const double at[2] = {p.x, p.y};
            YColor dot = line;
            // Points inside the rubber band already look selected during the drag, though their
            // flag is not changed here. Being selected takes precedence over being locked.
            if ((p.flags & YEnvelope::Point::Selected) != 0 || ContainsPoint(band, at))
                dot = YColor(0, 255, 0, 255);
            else if ((p.flags & YEnvelope::Point::Locked) != 0)
                dot = YColor(255, 0, 0, 255);
            drawer.FillCircle({px, py}, 2, dot, YColorOp::Alphablend);
        }
    }
    YColor handleFill = line;
    YGetContrastColor(handleFill);
    // Runs over segments, not points, so it stops one short of the last point, as HandleOf
    // requires.
    for (int i = 0; i + 1 < copy.GetCount(); ++i)
    {
        if (!HasHandle(copy[i].type))
            continue;
        const YVector2DT<double> h = HandleOf(copy, i);
        const YVector2DT<int> c{int(XToPixel(h.x)), int(YToPixel(h.y))};
        drawer.FillCircle(c, 3, handleFill, YColorOp::Alphablend);
        drawer.Circle(c, 3, line, YColorOp::Alphablend);
    }
    // Painted last, so that the selection rectangle lies over the curve, points and handles.
    if (GraphFlags.Get(GraphDragging))
        PaintDragInfo(editor, drawer, copy);
}
