// YFramedRectangle: square, round, chamfered and exterior frames through the drawer's slots.
#include "graphics/drawing/YFramedRectangle.h"

#include "core/containers/YList.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "graphics/drawing/YPaintGradient.h"

#include <algorithm>
#include <initializer_list>

namespace
{
using YPoints = YList<YVector2DT<int>>;

YPoints Points(std::initializer_list<YVector2DT<int>> points)
{
    YPoints list;
    for (const YVector2DT<int>& p : points)
        list.Add(p);
    return list;
}

// Alpha alone decides whether a colour takes part, so even alpha 1 counts as visible and the other
// channels are never looked at.
bool Visible(const YColor& colour)
{
    return colour.alpha != 0;
}

// The part of `r` inside the shape's rectangle: a line wider than half the shape keeps its bars, corner
// squares and chamfer rows inside it.
YRectT<int> Inside(YRectT<int> r, const YRectT<int>& shape)
{
    // When `r` and the shape don't overlap, the result is inverted, not normalised: columns 12 to
    // 15 cut to a shape of 0 to 9 give left 12, right 9. Callers must be able to pass such a
    // rectangle on.
    return {std::max(r.left, shape.left), std::max(r.top, shape.top), std::min(r.right, shape.right),
            std::min(r.bottom, shape.bottom)};
}

// The fill of the square and exterior forms: the rectangle, inside the border when there is one, plain
// or as the gradient.
void FillInside(YDrawer& drawer, const YFramedRectangle& f)
{
    if (!Visible(f.fillColour))
        return;
    YRectT<int> r = f.rect;
    // Keeping the fill out of the border's band matters for translucent borders, which would
    // otherwise blend with the fill instead of the background. With edges 0 to 9 and a line of 2,
    // the fill covers 2 to 7.
    if (Visible(f.borderColour))
        r = {r.left + f.lineWidth, r.top + f.lineWidth, r.right - f.lineWidth, r.bottom - f.lineWidth};
    // Equal colours need no gradient. The gradient is drawn only here; PaintRound and the polygons
    // of PaintTriangle use `fillColour` alone.
    if (f.fillColour == f.gradientColour)
        drawer.FillRectangle(r, f.gradientColour, f.fillOp);
    else
        YPaintGradient(drawer, r, f.fillColour, f.gradientColour, f.gradientType, f.fillOp);
}

void PaintSquare(YDrawer& drawer, const YFramedRectangle& f)
{
    FillInside(drawer, f);
    if (!Visible(f.borderColour))
        return;
    if (f.lineWidth <= 1)
    {
        drawer.Rectangle(f.rect, f.borderColour, f.borderOp);
        return;
    }
    // The sides take the full height and the top and bottom bars start `lineWidth` further in, so
    // each corner is painted by the sides alone and doesn't blend twice. With columns 0 to 9 and a
    // line of 3, the sides cover 0 to 2 and 7 to 9, the other bars 3 to 6.
    YPaintFrameSides(drawer, f, 0);
    YPaintFrameTopBottom(drawer, f, f.lineWidth);
}

// Fill and outline share the same rectangle and corner size, and the outline comes second so that
// it lies on top. `lineWidth` isn't read here.
void PaintRound(YDrawer& drawer, const YFramedRectangle& f)
{
    if (Visible(f.fillColour))
        drawer.FillRoundRectangle(f.rect, f.cornerSize, f.fillColour, f.fillOp);
    if (Visible(f.borderColour))
        drawer.RoundRectangle(f.rect, f.cornerSize, f.borderColour, f.borderOp);
}

// Corner type 1: each corner a quarter disc of radius w, clipped to its w x w square.
void PaintRoundExteriorCorners(YDrawer& drawer, const YFramedRectangle& f)
{
    const int32_t w = f.lineWidth;
    const int32_t L = f.rect.left, T = f.rect.top, R = f.rect.right, B = f.rect.bottom;
    // Each centre lies one pixel past the inner corner of its square, so the square holds just the
    // quarter of the disc that faces the outer corner. With L = T = 0 and w = 4, the square is 0
    // to 3 and the centre is (4, 4).
    const struct
    {
        YRectT<int> square;
        YVector2DT<int> centre;
    } corners[] = {
        {{L, T, L + w - 1, T + w - 1}, {L + w, T + w}},
        {{L, B + 1 - w, L + w - 1, B}, {L + w, B - w}},
        {{R + 1 - w, B + 1 - w, R, B}, {R - w, B - w}},
        {{R + 1 - w, T, R, T + w - 1}, {R - w, T + w}},
    };
    YDrawerClipper clipper(drawer);
    for (const auto& corner : corners)
    {
        clipper.SetClip(Inside(corner.square, f.rect), true);
        if (!clipper.IsEmpty())
            drawer.FillCircle(corner.centre, w, f.borderColour, f.borderOp);
    }
    // The sides are drawn under the clip in force before the corners.
    clipper.Restore();
}

// Corner types 3 (and 2 with a line at least as wide as the corner): the rows of the chamfer, each a bar
// from the diagonal to the opposite side; rows and columns stay inside the rectangle.
void PaintSteppedCorners(YDrawer& drawer, const YFramedRectangle& f)
{
    // 64-bit arithmetic keeps the sums below from overflowing for edges or widths near the 32-bit
    // limits; values are narrowed only after clamping or the row check.
    const int64_t w = f.lineWidth;
    const int64_t L = f.rect.left, T = f.rect.top, R = f.rect.right, B = f.rect.bottom;
    for (int64_t i = 0; i < w; ++i)
    {
        const int64_t a = L + (w - 1 - i);
        const int64_t b = R - w + i;
        // A line wide for the shape makes the two ends cross, so they are sorted first: L = 0, R =
        // 5, w = 4, i = 0 gives a = 3, b = 1 and a bar from 1 to 3. The max(L, R) bound keeps
        // std::clamp's limits in order even for an inverted rectangle.
        const int32_t x0 = int32_t(std::clamp(std::min(a, b), L, std::max(L, R)));
        const int32_t x1 = int32_t(std::clamp(std::max(a, b), L, std::max(L, R)));
        // One pass draws the top and bottom rows together. The bars run across the width, so they
        // form the top and bottom border as well as the chamfers.
        for (const int64_t row : {T + i, B - i})
            if (row >= T && row <= B)
                drawer.FillRectangle({x0, int32_t(row), x1, int32_t(row)}, f.borderColour, f.borderOp);
    }
}

void PaintExterior(YDrawer& drawer, const YFramedRectangle& f)
{
    FillInside(drawer, f);
    if (!Visible(f.borderColour))
        return;
    if (f.cornerType == YCornerType::RoundExterior)
    {
        PaintRoundExteriorCorners(drawer, f);
        YPaintFrameSides(drawer, f, f.lineWidth);
        YPaintFrameTopBottom(drawer, f, f.lineWidth);
        return;
    }
    PaintSteppedCorners(drawer, f);
    // Only the sides remain, between the w stepped rows at the top and the w at the bottom.
    YPaintFrameSides(drawer, f, f.lineWidth);
}

void PaintTriangle(YDrawer& drawer, const YFramedRectangle& f)
{
    const int32_t w = f.lineWidth;
    const int32_t c = f.cornerSize;
    // From this width on, the inner chamfer has no length left or would turn inside out, since its
    // ends are (L + w, T + c) and (L + c, T + w). As `cornerType` is still Triangle, PaintExterior
    // takes its stepped branch.
    if (w >= c)
    {
        PaintExterior(drawer, f);
        return;
    }
    const int32_t L = f.rect.left, T = f.rect.top, R = f.rect.right, B = f.rect.bottom;
    if (w <= 1)
    {
        YPoints octagon = Points(
            {{L, T + c}, {L, B - c}, {L + c, B}, {R - c, B}, {R, B - c}, {R, T + c}, {R - c, T}, {L + c, T}});
        if (Visible(f.fillColour))
            drawer.FillPolygon(octagon, f.fillColour, f.fillOp, YVector2DT<int>{0, 0});
        if (Visible(f.borderColour))
        {
            // Repeating the first point brings the line back along the last chamfer, from (L + c,
            // T) to (L, T + c). It is added after the fill, which gets the eight corners only.
            octagon.Add(octagon[0]);
            drawer.PolyLine(octagon, YLineStyle{f.borderColour, f.borderOp, 1}, YVector2DT<int>{0, 0});
        }
        return;
    }
    // The inner octagon moves the straight edges in by w but keeps the chamfer ends at c. With L =
    // T = 0, w = 2 and c = 5, its top-left chamfer runs from (2, 5) to (5, 2).
    if (Visible(f.fillColour))
        drawer.FillPolygon(Points({{L + w, T + c},
                                   {L + w, B - c},
                                   {L + c, B - w},
                                   {R - c, B - w},
                                   {R - w, B - c},
                                   {R - w, T + c},
                                   {R - c, T + w},
                                   {L + c, T + w}}),
                           f.fillColour, f.fillOp, YVector2DT<int>{0, 0});
    if (!Visible(f.borderColour))
        return;
    // Each quadrilateral spans the band between the outer and the inner chamfer; in the same
    // example its points are (0, 5), (2, 5), (5, 2) and (5, 0).
    for (const YPoints& quad : {Points({{L, T + c}, {L + w, T + c}, {L + c, T + w}, {L + c, T}}),
                                Points({{L, B - c}, {L + w, B - c}, {L + c, B - w}, {L + c, B}}),
                                Points({{R, B - c}, {R - w, B - c}, {R - c, B - w}, {R - c, B}}),
                                Points({{R, T + c}, {R - w, T + c}, {R - c, T + w}, {R - c, T}})})
        drawer.FillPolygon(quad, f.borderColour, f.borderOp, YVector2DT<int>{0, 0});
    // The quadrilaterals have corners on row and column c, so the bars begin one pixel later, at c
    // + 1.
    YPaintFrameSides(drawer, f, c + 1);
    YPaintFrameTopBottom(drawer, f, c + 1);
}
} // namespace

void YPaintFrameSides(YDrawer& drawer, const YFramedRectangle& f, int32_t inset)
{
    const int32_t w = f.lineWidth;
    const YRectT<int>& r = f.rect;
    drawer.FillRectangle({r.left, r.top + inset, r.left + w - 1, r.bottom - inset}, f.borderColour,
                         f.borderOp);
    drawer.FillRectangle({r.right + 1 - w, r.top + inset, r.right, r.bottom - inset}, f.borderColour,
                         f.borderOp);
}

void YPaintFrameTopBottom(YDrawer& drawer, const YFramedRectangle& f, int32_t inset)
{
    const int32_t w = f.lineWidth;
    const YRectT<int>& r = f.rect;
    // The cut matters when the line is higher than the shape: a line of 3 on rows 0 to 1 gives
    // rows 0 to 1 for both bars.
    drawer.FillRectangle(Inside({r.left + inset, r.top, r.right - inset, r.top + w - 1}, r), f.borderColour,
                         f.borderOp);
    drawer.FillRectangle(Inside({r.left + inset, r.bottom + 1 - w, r.right - inset, r.bottom}, r),
                         f.borderColour, f.borderOp);
}

void YPaintFramedRectangle(YDrawer& drawer, const YFramedRectangle& f)
{
    if (!Visible(f.borderColour) && !Visible(f.fillColour))
        return;
    const bool exterior =
        f.cornerType == YCornerType::RoundExterior || f.cornerType == YCornerType::TriangleExterior;
    // `k` only chooses between the square frame and the corner forms. An exterior shape with a
    // line of 1 gives 0 and becomes a square frame, whatever its `cornerSize`. Past this test, the
    // exterior painters can rely on a line of at least 2, and PaintRound and PaintTriangle on a
    // corner size of at least 1.
    const int32_t k = exterior ? f.lineWidth - 1 : f.cornerSize;
    if (k <= 0)
    {
        PaintSquare(drawer, f);
        return;
    }
    switch (f.cornerType)
    {
    case YCornerType::Round:
        PaintRound(drawer, f);
        return;
    case YCornerType::Triangle:
        PaintTriangle(drawer, f);
        return;
    case YCornerType::RoundExterior:
    case YCornerType::TriangleExterior:
        PaintExterior(drawer, f);
        return;
    }
}
