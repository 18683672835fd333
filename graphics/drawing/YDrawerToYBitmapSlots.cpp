// YDrawerToYBitmap: the bitmap drawer's slots, each dispatching to the primitive of its operation.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The colour that carries an image slot's opacity: white with the alpha byte.
YColor Opacity(uint8_t alpha)
{
    return YColor(255, 255, 255, alpha);
}

// A sound source for the image slots: a 32-bit bitmap with at least one pixel.
bool HasPixels(const YBitmap& bitmap)
{
    // Tested before Dispatch by the tiling and one-way stretching slots, so a source without
    // pixels neither draws nor marks the target as changed.
    return bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0;
}

// Gives a caller's point list its count back (and fits its storage) when the graph slot ends, however it
// ends.
class YRestoreCount
{
public:
    // The count is taken here, so the object must be made before the first point is added to the
    // list.
    YRestoreCount(YList<YVector2DT<double>>& list)
        : m_list(list)
        , m_count(list.GetCount())
    {
    }
    ~YRestoreCount()
    {
        // Truncate drops the points the slot added. The other branch covers a call that ended
        // before the count grew, when the storage may still have been enlarged. As a destructor,
        // this also runs when the fill throws.
        if (m_list.GetCount() > m_count)
            m_list.Truncate(m_count);
        else
            m_list.FitCapacity();
    }
    YRestoreCount(const YRestoreCount&) = delete;
    YRestoreCount& operator=(const YRestoreCount&) = delete;

private:
    YList<YVector2DT<double>>& m_list;
    int m_count;
};

// The fill of one rectangle (already cut to the clip) with operation Op at the colour's alpha, the
// per-colour factors computed once before the loops.
template <YColorOp::Value Op>
void FillRows(const YRasterTarget& t, const YRectT<int>& r, const YColor& colour)
{
    const uint32_t e = YPixelAlpha::Plain(colour.alpha);
    // Edges are inclusive, hence the + 1: columns 3 to 7 are 5 pixels. The subtraction is done in
    // ptrdiff_t, as the pointer steps below need.
    const ptrdiff_t count = ptrdiff_t(r.right) - r.left + 1;
    const ptrdiff_t rows = ptrdiff_t(r.bottom) - r.top + 1;
    const ptrdiff_t stride = ptrdiff_t(t.width);
    // From here on the loops walk raw pointers and check no bounds. `r` must hold at least one
    // pixel and lie inside the target, which FillRectangle ensures by clipping it first. `stride`
    // counts pixels, not bytes, because `row` is a YColor pointer.
    YColor* row = &t.At(r.left, r.top);
    if constexpr (Op == YColorOp::Alphablend)
    {
        // Each channel becomes (new * e + old * (255 - e)) >> 8. With e = 128, red 200 over red
        // 100 gives (25600 + 12700) >> 8 = 149. The alpha byte of the target pixel is left as it
        // was.
        const uint32_t sr = colour.red * e, sg = colour.green * e, sb = colour.blue * e;
        const uint32_t keep = 255 - e;
        for (ptrdiff_t y = 0; y < rows; ++y, row += stride)
            for (YColor *p = row, *end = row + count; p != end; ++p)
            {
                p->red = uint8_t((sr + p->red * keep) >> 8);
                p->green = uint8_t((sg + p->green * keep) >> 8);
                p->blue = uint8_t((sb + p->blue * keep) >> 8);
            }
    }
    else if constexpr (Op == YColorOp::AddAndOverflow)
    {
        // Sums wrap around in each channel: 200 + 100 = 300 is stored as 44. Neither the colour's
        // alpha nor the target's takes part.
        for (ptrdiff_t y = 0; y < rows; ++y, row += stride)
            for (YColor *p = row, *end = row + count; p != end; ++p)
            {
                p->red = uint8_t(p->red + colour.red);
                p->green = uint8_t(p->green + colour.green);
                p->blue = uint8_t(p->blue + colour.blue);
            }
    }
    else
    {
        // The remaining operations go pixel by pixel through YPixelOp, with `e` handed in so that
        // it is not worked out again for each pixel.
        for (ptrdiff_t y = 0; y < rows; ++y, row += stride)
            for (YColor *p = row, *end = row + count; p != end; ++p)
                YPixelOp<Op>(*p, colour, e);
    }
}

// The outline that Copy and AddAndOverflow draw here, on the rows and columns of RectangleOp: rows
// top and bottom across, then the side columns over the rows strictly between them.
template <YColorOp::Value Op>
void OwnOutline(const YRasterTarget& t, const YRectT<int>& rect, const YColor& colour)
{
    auto pixel = [&colour](YColor& p)
    {
        // Copy replaces the whole pixel including its alpha, while the adding branch changes red,
        // green and blue only and lets them wrap.
        if constexpr (Op == YColorOp::Copy)
        {
            p = colour;
        }
        else
        {
            p.red = uint8_t(p.red + colour.red);
            p.green = uint8_t(p.green + colour.green);
            p.blue = uint8_t(p.blue + colour.blue);
        }
    };
    // Taking the smaller and the larger edge accepts rectangles with left and right swapped. The
    // span is then cut to the bounds of `t`, so the inner loop needs no test per pixel.
    const int64_t x0 = std::max<int64_t>(std::min(rect.left, rect.right), t.left);
    const int64_t x1 = std::min<int64_t>(std::max(rect.left, rect.right), t.right);
    for (const int64_t y : {int64_t(rect.top), int64_t(rect.bottom)})
        if (y >= t.top && y <= t.bottom)
            for (int64_t x = x0; x <= x1; ++x)
                pixel(t.At(x, y));
    // The side columns start one row inside and stop one row early, since the corners already
    // belong to the top and bottom rows; AddAndOverflow would otherwise add the colour to them
    // twice. Top 10 and bottom 20 give rows 11 to 19, while top 10 and bottom 11 give 11 to 10, an
    // empty range.
    const int64_t first = int64_t(std::min(rect.top, rect.bottom)) + 1;
    const int64_t last = int64_t(std::max(rect.top, rect.bottom)) - 1;
    t.ForColumn(rect.left, first, last, pixel);
    t.ForColumn(rect.right, first, last, pixel);
}
} // namespace

// The common way from a slot to its primitive. It turns the run-time operation into a type and
// calls `draw` with the target bitmap and an object of that type, so the slot's lambda can choose
// its template instance by TOp::value. False comes back without any drawing when there is no
// target, no pixel storage or an operation that does not draw.
template <typename TDraw>
bool YDrawerToYBitmap::Dispatch(YColorOp op, TDraw&& draw)
{
    if (target == nullptr || target->GetPixels() == nullptr || !op.IsDrawing())
        return false;
    // Set before the primitive runs, so the target also counts as changed when clipping then
    // leaves nothing to draw.
    target->SetChanged(true);
    return YWithColorOpInstance(op, [&](auto o) { draw(*target, o); });
}

// Unlike the base, this drawer looks at neither `parent`, `offset` nor `size`. It ends the chain,
// and its coordinates are those of the target bitmap.
int32_t YDrawerToYBitmap::GetWidth() const
{
    return target ? target->GetWidth() : 0;
}

int32_t YDrawerToYBitmap::GetHeight() const
{
    return target ? target->GetHeight() : 0;
}

YRectT<int> YDrawerToYBitmap::GetClipRect() const
{
    return target ? target->GetClipRect() : YRectT<int>{0, 0, -1, -1};
}

void YDrawerToYBitmap::SetClipRect(const YRectT<int>& rect)
{
    if (target)
        target->SetClipRect(rect);
}

void YDrawerToYBitmap::PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect,
                              uint8_t alpha, YColorOp op)
{
    if (!HasPixels(pattern))
        return;
    // The corner of `dest` is passed a second time as the anchor of the tiles, so the pattern
    // keeps its phase even when the clip hides the left or top part of `dest`.
    Dispatch(
        op, [&]<typename TOp>(YBitmap& bitmap, TOp)
        { PatBltOp<TOp::value>(bitmap, dest, pattern, patternRect, Opacity(alpha), dest.left, dest.top); });
}

void YDrawerToYBitmap::BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                              YColorOp op)
{
    YGuard("YDrawerToYBitmap::BitBlt",
           [&]
           {
               // Copy bypasses Dispatch and hands no opacity on, so `alpha` has no effect for this
               // operation. Every other operation takes the route below, with the opacity packed
               // into a white colour.
               if (op == YColorOp::Copy)
               {
                   if (target)
                       YBitmap::CopyPlain(*target, dest, source, origin);
                   return;
               }
               Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
                        { BitBltOp<TOp::value>(bitmap, dest, source, origin, Opacity(alpha)); });
           });
}

void YDrawerToYBitmap::AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin,
                                 YColor colour, YColorOp op)
{
    Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { AlphaMaskOp<TOp::value>(bitmap, dest, mask, origin, colour); });
}

void YDrawerToYBitmap::StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect,
                                  uint8_t alpha, YColorOp op)
{
    // The source edges are converted because StretchBltOp takes them as floats; whole pixel
    // numbers stay exact in a float up to 16777216.
    const YRectT<float> from{float(sourceRect.left), float(sourceRect.top), float(sourceRect.right),
                             float(sourceRect.bottom)};
    Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { StretchBltOp<TOp::value>(bitmap, dest, source, Opacity(alpha), from); });
}

void YDrawerToYBitmap::StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect,
                                   uint8_t alpha, YColorOp op)
{
    if (!HasPixels(source))
        return;
    Dispatch(op,
             [&]<typename TOp>(YBitmap& bitmap, TOp)
             {
                 // Only left and right are floats, since the image is stretched along x alone. Top
                 // and bottom stay whole rows because they mark the strip that is repeated
                 // downward.
                 StretchBltHOp<TOp::value>(bitmap, dest, source, sourceRect.top, sourceRect.bottom,
                                           Opacity(alpha), float(sourceRect.left), float(sourceRect.right));
             });
}

void YDrawerToYBitmap::StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect,
                                   uint8_t alpha, YColorOp op)
{
    if (!HasPixels(source))
        return;
    Dispatch(op,
             [&]<typename TOp>(YBitmap& bitmap, TOp)
             {
                 // The axes are swapped against StretchBltH: whole columns mark the repeated
                 // strip, and the float edges are top and bottom.
                 StretchBltVOp<TOp::value>(bitmap, dest, source, sourceRect.left, sourceRect.right,
                                           Opacity(alpha), float(sourceRect.top), float(sourceRect.bottom));
             });
}

void YDrawerToYBitmap::LineTo(const YVector2DT<int>& to, const YLineStyle& style)
{
    // A counter of 0 means that a path has just begun, so the first point is only stored. After
    // LineToF(), the calls LineTo(a), LineTo(b) and LineTo(c) draw a to b and b to c, and nothing
    // leads to a. The counter belongs to this drawer, but the current point belongs to the target
    // bitmap.
    if (m_segmentCounter > 0)
    {
        Dispatch(style.op,
                 [&]<typename TOp>(YBitmap& bitmap, TOp) { LineToOp<TOp::value>(bitmap, to, style.colour); });
    }
    else
    {
        if (target)
            target->penPosition = to;
        ++m_segmentCounter;
    }
}

void YDrawerToYBitmap::LineToF(const YVector2DT<double>& to, const YLineStyle& style)
{
    // The counter is shared with LineTo, but the float current point is a separate field. A path
    // begun with LineTo has stored no float point, so one path should keep to one of the two
    // forms.
    if (m_segmentCounter > 0)
    {
        Dispatch(style.op, [&]<typename TOp>(YBitmap& bitmap, TOp)
                 { LineToFOp<TOp::value>(bitmap, to, style.colour); });
    }
    else
    {
        if (target)
            target->floatPenPosition = to;
        ++m_segmentCounter;
    }
}

void YDrawerToYBitmap::Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style)
{
    Dispatch(style.op,
             [&]<typename TOp>(YBitmap& bitmap, TOp) { LineOp<TOp::value>(bitmap, from, to, style.colour); });
}

void YDrawerToYBitmap::LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                               const YLineStyle& style)
{
    Dispatch(style.op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { LineFOp<TOp::value>(bitmap, style.colour, from.x, from.y, to.x, to.y); });
}

void YDrawerToYBitmap::LineToF()
{
    // Only the counter goes back. The stored points stay in the bitmap until the next first call
    // of a path overwrites one of them.
    m_segmentCounter = 0;
}

void YDrawerToYBitmap::Rectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    Dispatch(op,
             [&]<typename TOp>(YBitmap& bitmap, TOp)
             {
                 // The choice is made at compile time for each operation: these two use the
                 // outline code of this file, the others RectangleOp.
                 if constexpr (TOp::value == YColorOp::Copy || TOp::value == YColorOp::AddAndOverflow)
                 {
                     // OwnOutline reaches pixels directly through `t`, so the target has to be
                     // tested before it is called.
                     const YRasterTarget t(bitmap);
                     if (t.IsDrawable())
                         OwnOutline<TOp::value>(t, rect, colour);
                 }
                 else
                 {
                     RectangleOp<TOp::value>(bitmap, rect.left, rect.top, rect.right, rect.bottom, colour);
                 }
             });
}

void YDrawerToYBitmap::FillRectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    YGuard("YDrawerToYBitmap::FillRectangle",
           [&]
           {
               // An opaque blend keeps nothing of the old pixel, so it shares the plain fill with
               // Copy. Any lower alpha, even 254, takes the blending route through Dispatch.
               if (target && (op == YColorOp::Copy || (op == YColorOp::Alphablend && colour.alpha == 255)))
               {
                   YBitmap::FillPlain(*target, rect, colour);
                   return;
               }
               Dispatch(op,
                        [&]<typename TOp>(YBitmap& bitmap, TOp)
                        {
                            // ClipRectangle cuts its argument in place, so it works on a copy. A
                            // true result skips the fill, which keeps an empty rectangle away from
                            // the unchecked loops of FillRows.
                            YRectT<int> r = rect;
                            if (!YBaseBitmap::ClipRectangle(bitmap, r))
                                FillRows<TOp::value>(YRasterTarget(bitmap), r, colour);
                        });
           });
}

void YDrawerToYBitmap::FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                                             YColorOp op)
{
    YGuard("YDrawerToYBitmap::FillRectangleGradient",
           [&]
           {
               // Inclusive edges make right == left a valid rectangle one pixel wide; only truly
               // reversed edges are turned away.
               if (int64_t(rect.right) < rect.left || int64_t(rect.bottom) < rect.top)
                   return;
               // The clip bounds the loop, so only visible lines cost time: a rectangle a million
               // pixels wide behind a clip of 100 columns takes at most 100 steps. Without a
               // target the clip is (0, 0, -1, -1) and the loop does not run.
               const YRectT<int> clip = GetClipRect();
               // 64 bits: (x - left) * 255 overflows 32 bits for rectangles far outside the clip.
               const bool across = direction == 1;
               const int64_t start = across ? rect.left : rect.top;
               const int64_t end = across ? rect.right : rect.bottom;
               // At least 1, so that a gradient a single line long does not divide by zero; its
               // line then gets t = 0, the first colour.
               const int64_t n = std::max<int64_t>(end - start, 1);
               const int64_t from = std::max<int64_t>(across ? clip.left : clip.top, start);
               const int64_t to = std::min<int64_t>(across ? clip.right : clip.bottom, end);
               for (int64_t i = from; i <= to; ++i)
               {
                   // The position is measured from the rectangle's own edge and not from the clip,
                   // so the colours do not shift when part of it is hidden. For left 10 and right
                   // 110, n is 100 and column 60 gives 50 * 255 / 100 = 127; a channel running
                   // from 0 to 200 is then 200 * 127 >> 8 = 99.
                   const uint32_t t = uint32_t((i - start) * 255 / n);
                   auto mix = [t](uint8_t a, uint8_t b) { return uint8_t((a * (255 - t) + b * t) >> 8); };
                   const YColor colour(mix(first.red, second.red), mix(first.green, second.green),
                                       mix(first.blue, second.blue), mix(first.alpha, second.alpha));
                   const int32_t line = int32_t(i);
                   // Each step is a rectangle one pixel thick given to FillRectangle, which
                   // applies the operation and cuts the line's length to the clip.
                   FillRectangle(across ? YRectT<int>{line, rect.top, line, rect.bottom}
                                        : YRectT<int>{rect.left, line, rect.right, line},
                                 colour, op);
               }
           });
}

void YDrawerToYBitmap::RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    Dispatch(op,
             [&]<typename TOp>(YBitmap& bitmap, TOp) {
                 RoundRectangleOp<TOp::value>(bitmap, {rect.left, rect.top}, {rect.right, rect.bottom},
                                              radius, colour);
             });
}

void YDrawerToYBitmap::FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    Dispatch(op,
             [&]<typename TOp>(YBitmap& bitmap, TOp)
             {
                 FillRoundRectangleOp<TOp::value>(bitmap, {rect.left, rect.top}, {rect.right, rect.bottom},
                                                  radius, colour);
             });
}

void YDrawerToYBitmap::Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { CircleOp<TOp::value>(bitmap, centre, radius, colour); });
}

void YDrawerToYBitmap::FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { FillCircleOp<TOp::value>(bitmap, centre, radius, colour); });
}

void YDrawerToYBitmap::FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                                    YColorOp op)
{
    YGuard("YDrawerToYBitmap::FillTriangle",
           [&]
           {
               const YVector2DT<int> corners[3] = {a, b, c};
               Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
                        { FillTriangleOp<TOp::value>(bitmap, corners, colour); });
           });
}

// The primitive receives `pointOffset` beside the list and the points stay as they are, so the
// caller can draw the same list again at another place.
void YDrawerToYBitmap::PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                                const YVector2DT<int>& pointOffset)
{
    Dispatch(style.op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { PolyLineOp<TOp::value>(bitmap, points, pointOffset, style.colour); });
}

void YDrawerToYBitmap::PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                 const YVector2DT<int>& pointOffset)
{
    Dispatch(style.op, [&]<typename TOp>(YBitmap& bitmap, TOp)
             { PolyLineFOp<TOp::value>(bitmap, points, pointOffset, style.colour); });
}

void YDrawerToYBitmap::FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                                   const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerToYBitmap::FillPolygon",
           [&]
           {
               Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
                        { FillPolygonOp<TOp::value>(bitmap, points, pointOffset, colour); });
           });
}

void YDrawerToYBitmap::FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                                   const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerToYBitmap::FillPolygon",
           [&]
           {
               Dispatch(op, [&]<typename TOp>(YBitmap& bitmap, TOp)
                        { FillPolygonOp<TOp::value>(bitmap, points, pointOffset, colour); });
           });
}

void YDrawerToYBitmap::PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points,
                                               const YLineStyle& style, const YVector2DT<int>& pointOffset)
{
    // The curve needs nothing beyond the general float chain; the x order of the points is not
    // relied on here.
    PolyLineF(points, style, pointOffset);
}

void YDrawerToYBitmap::PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline,
                                            YColor colour, YColorOp op, const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerToYBitmap::PaintHorizontalGraph",
           [&]
           {
               const int count = points.GetCount();
               // A single point spans no area, so the list is left untouched.
               if (count < 2)
                   return;
               // Has to exist before the first Add, since the count it remembers must be the
               // caller's own.
               const YRestoreCount restore(points);
               // Both x values are copied out before the list grows, because growing may move its
               // storage.
               const double lastX = points[count - 1].x;
               const double firstX = points[0].x;
               // Two corners turn the open curve into an area: the outline drops from the last
               // point to the baseline and runs back below the first. The points (0, 5) and (10,
               // 8) with baseline 20 are followed by (10, 20) and (0, 20).
               points.Add(YVector2DT<double>{lastX, double(baseline)});
               points.Add(YVector2DT<double>{firstX, double(baseline)});
               FillPolygon(points, colour, op, pointOffset);
           });
}

void YDrawerToYBitmap::PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                                    const YList<YVector2DT<double>>& lower, YColor colour,
                                                    YColorOp op, const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerToYBitmap::PaintHorizontalIntervalGraph",
           [&]
           {
               if (upper.GetCount() < 2)
                   return;
               const YRestoreCount restore(upper);
               // `lower` may be `upper` itself: read its points before the list grows.
               const int lowerCount = lower.GetCount();
               // The lower curve is added from its end to its start, so the outline runs out along
               // the upper curve and back along the lower one; in forward order it would cross
               // itself. An upper curve (0, 1), (10, 2) and a lower one (0, 6), (10, 7) give (0,
               // 1), (10, 2), (10, 7), (0, 6).
               for (int i = lowerCount - 1; i >= 0; --i)
               {
                   // A copy rather than a reference: when both names mean the same list, Add may
                   // move the storage that a reference would point into.
                   const YVector2DT<double> point = lower[i];
                   upper.Add(point);
               }
               FillPolygon(upper, colour, op, pointOffset);
           });
}

void YDrawerToYBitmap::SetPixel(const YVector2DT<int>& point, YColor colour)
{
    // There is no operation to dispatch on, so the checks for a target and its pixels are repeated
    // here.
    if (target == nullptr || target->GetPixels() == nullptr)
        return;
    const YRasterTarget t(*target);
    if (!t.Contains(point.x, point.y))
        return;
    t.At(point.x, point.y) = colour;
    // Reached only after a pixel was written, so a point outside the clip leaves the changed mark
    // alone, unlike the slots that go through Dispatch.
    target->SetChanged(true);
}
