// YDrawerOpenGL: rounded rectangles, circles, thick poly-lines and the horizontal graphs.
#include "core/YException.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/detail/YGL.h"

#include <algorithm>
#include <cmath>

namespace
{
// Larger radii draw as this one: 4 r + 8 vertices must stay within 32 bits.
constexpr int32_t kMaximumRadius = 65536;

// Caps from above only; both callers have already dealt with radii below 1. At the cap a rounded
// rectangle takes 4 * 65536 + 8 = 262152 vertices.
int32_t LimitRadius(int32_t radius)
{
    return radius > kMaximumRadius ? kMaximumRadius : radius;
}

// Packs a colour for the vertex colour arrays. glColorPointer reads each word as four unsigned
// bytes in memory order red, green, blue, alpha, so ToWord has to lay them out that way.
uint32_t Word(YColor colour)
{
    return colour.ToWord();
}

// Makes `count` vectors unit length: each length (floored at 1e-10) inverted and multiplied in.
void Normalise(YVector2DT<double>* vectors, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The plain magnitude: the values are pixel distances, far from overflow, so hypot's care is waste.
        double length = std::sqrt(vectors[i].x * vectors[i].x + vectors[i].y * vectors[i].y);
        // Two equal neighbouring points give a zero vector. The floor avoids the division by zero,
        // and 0 * 1e10 leaves the vector zero, so a result is not unit length in that case.
        length = length < 1e-10 ? 1e-10 : length;
        const double inverse = 1.0 / length;
        vectors[i].x *= inverse;
        vectors[i].y *= inverse;
    }
}
} // namespace

// Fills m_arcU and m_arcV with n points strictly inside a quarter turn; the end points at 0 and 90
// degrees are left out because the Put methods write them. The plain form holds offsets from the
// centre, the corner form distances from the two sides of the corner's box. The tables are shared
// members, so each shape has to compute its own arc just before it puts its vertices.
void YDrawerOpenGL::ComputeQuarterArc(int32_t n, bool cornerForm, double r)
{
    m_arcU.GrowTo(n);
    m_arcV.GrowTo(n);
    double* u = m_arcU.GetItems();
    double* v = m_arcV.GetItems();
    // Dividing by n + 1 keeps both ends out: n = 2 gives steps of 30 degrees and the angles 30 and
    // 60.
    const double step = (M_PI / 2) / (n + 1);
    for (int32_t i = 0; i < n; ++i)
    {
        const double angle = (i + 1) * step;
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        if (cornerForm)
        {
            // With r = 2 and 30 degrees, u is 2 - 1.732 = 0.268 and v is 2 - 1 = 1: the arc point
            // lies 0.268 from one side and 1 from the other.
            u[i] = r - r * c;
            v[i] = r - r * s;
        }
        else
        {
            u[i] = r * s;
            v[i] = r * c;
        }
    }
}

// Gives each point a normal scaled to `length`, working in place in `normals`: segment directions
// first, then their quarter turns, then the averages at corners, then the scaling. A segment
// running right, (1, 0), gets (0, 1), which is downwards on the screen. The end points use the
// normal of their only segment.
void YDrawerOpenGL::ComputePolyLineNormals(YList<YVector2DT<double>>& normals,
                                           const YList<YVector2DT<double>>& points, double length)
{
    const int n = points.GetCount();
    normals.GrowTo(n);
    // Without a segment there is no direction, and d[1] below would not exist. The callers here
    // turn away such lists before they use the normals.
    if (n < 2)
        return;
    YVector2DT<double>* d = normals.GetItems();
    const YVector2DT<double>* p = points.GetItems();
    for (int i = 1; i < n; ++i)
        d[i] = YVector2DT<double>{p[i].x - p[i - 1].x, p[i].y - p[i - 1].y};
    // Slot 0 is skipped because no segment ends at the first point; it borrows the direction of
    // the first segment just below.
    Normalise(d + 1, n - 1);
    d[0] = d[1];
    // A quarter turn: the unit normal of the segment that ends at each point.
    for (int i = 0; i < n; ++i)
        d[i] = YVector2DT<double>{-d[i].y, d[i].x};
    // Corners take the bisector of their two segment normals; the sum of point i + 1 is made from its
    // own segment normal, still unchanged when point i is done.
    for (int i = 1; i + 1 < n; ++i)
    {
        // For a right-angled corner with normals (0, 1) and (-1, 0) the sum is (-1, 1), which the
        // later Normalise turns into about (-0.707, 0.707).
        const YVector2DT<double> sum{d[i].x + d[i + 1].x, d[i].y + d[i + 1].y};
        // Where the line doubles back, the two normals nearly cancel and their sum has no usable
        // direction, so the normal of the incoming segment stays.
        if (std::fabs(sum.x) + std::fabs(sum.y) > 0.5)
            d[i] = sum;
    }
    // Only the inner points were summed; the two ends still have the length they got from the
    // first pass.
    if (n > 2)
        Normalise(d + 1, n - 2);
    // A length of 1, as PaintHorizontalPolyLine passes, needs no scaling. The tolerance is finer
    // than the spacing of doubles near 1, so this amounts to an exact comparison.
    if (std::fabs(length - 1) >= 1e-20)
        for (int i = 0; i < n; ++i)
        {
            d[i].x *= length;
            d[i].y *= length;
        }
}

// Writes 4 n + 8 vertices clockwise from the left end of the top side: two for each straight side
// and n for each corner. It needs the corner form of the arc, computed with the same n as both
// count and radius, and m_vertices already grown. The tables serve all four corners by swapping u
// and v and changing the side they are measured from, which keeps the direction of travel the same
// throughout.
void YDrawerOpenGL::PutRoundRectangle(double l, double t, double r, double b, int32_t n)
{
    const double radius = n;
    YGLVertex* out = m_vertices.GetItems();
    const double* u = m_arcU.GetItems();
    const double* v = m_arcV.GetItems();
    int k = 0;
    const auto put = [&](double x, double y) { out[k++] = YGLVertex{float(x), float(y)}; };
    put(l + radius, t);
    put(r - radius, t);
    for (int32_t i = 0; i < n; ++i)
        put(r - v[i], t + u[i]);
    put(r, t + radius);
    put(r, b - radius);
    for (int32_t i = 0; i < n; ++i)
        put(r - u[i], b - v[i]);
    put(r - radius, b);
    put(l + radius, b);
    for (int32_t i = 0; i < n; ++i)
        put(l + v[i], b - u[i]);
    put(l, b - radius);
    put(l, t + radius);
    for (int32_t i = 0; i < n; ++i)
        put(l + u[i], t + v[i]);
}

// Writes 4 n + 4 vertices clockwise from the top, one for each axis point and n for each quarter
// between them. It reads the plain form of the arc, which must have been computed or scaled for
// the same r, otherwise the axis points would stand off the curve. `first` and `step` let two
// circles interleave in one array: 0 and 2 fill the even places, 1 and 2 the odd ones.
void YDrawerOpenGL::PutCircle(double cx, double cy, double r, int32_t n, int first, int step)
{
    YGLVertex* out = m_vertices.GetItems();
    const double* u = m_arcU.GetItems();
    const double* v = m_arcV.GetItems();
    int k = first;
    const auto put = [&](double x, double y)
    {
        out[k] = YGLVertex{float(x), float(y)};
        k += step;
    };
    put(cx, cy - r);
    for (int32_t i = 0; i < n; ++i)
        put(cx + u[i], cy - v[i]);
    put(cx + r, cy);
    for (int32_t i = 0; i < n; ++i)
        put(cx + v[i], cy + u[i]);
    put(cx, cy + r);
    for (int32_t i = 0; i < n; ++i)
        put(cx - u[i], cy + v[i]);
    put(cx - r, cy);
    for (int32_t i = 0; i < n; ++i)
        put(cx - v[i], cy - u[i]);
}

void YDrawerOpenGL::RoundedRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op,
                                     bool filled)
{
    // Without a radius there is no arc to compute, so the plain rectangle methods take over before
    // any set-up is done here.
    if (radius < 1)
    {
        if (filled)
            FillRectangle(rect, colour, op);
        else
            Rectangle(rect, colour, op);
        return;
    }
    BeginSlot();
    if (rect.IsEmpty())
        return;
    const int32_t r = LimitRadius(radius);
    Prologue(colour, op);
    if (!filled)
        glLineWidth(1.0f);
    ComputeQuarterArc(r, true, r);
    glGetError();
    const int32_t count = 4 * r + 8;
    m_vertices.GrowTo(count);
    // The outline runs through the border pixels' centres, the fill covers them to their outer edges.
    const double grow = filled ? 0.5 : 0.0;
    // The rectangle includes its right and bottom pixels. For left 0 and right 9 the fill spans
    // -0.5 to 9.5, ten pixels wide, while the outline runs from 0 to 9.
    PutRoundRectangle(rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow, r);
    DrawArrays(filled ? GL_POLYGON : GL_LINE_LOOP, m_vertices.GetItems(), 0, count);
}

void YDrawerOpenGL::RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::RoundRectangle", [&] { RoundedRectangle(rect, radius, colour, op, false); });
}

void YDrawerOpenGL::FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::FillRoundRectangle", [&] { RoundedRectangle(rect, radius, colour, op, true); });
}

// Common start of both circle methods. A result of 0 means that the circle was a single pixel and
// is finished, so the caller must return; otherwise the result is the limited radius, at least 1,
// with the colour and operation set up.
int32_t YDrawerOpenGL::BeginCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    if (radius < 1)
    {
        SetPixel(centre, colour);
        return 0;
    }
    BeginSlot();
    Prologue(colour, op);
    return LimitRadius(radius);
}

void YDrawerOpenGL::Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::Circle",
           [&]
           {
               const int32_t r = BeginCircle(centre, radius, colour, op);
               if (r == 0)
                   return;
               glLineWidth(1.0f);
               // The radius also serves as the number of points per quarter. A quarter of length
               // 1.57 r is cut into r + 1 pieces, so neighbouring vertices stay less than 1.6
               // pixels apart at any size.
               ComputeQuarterArc(r, false, r);
               glGetError();
               const int32_t count = 4 * r + 4;
               m_vertices.GrowTo(count);
               PutCircle(centre.x, centre.y, r, r, 0, 1);
               DrawArrays(GL_LINE_LOOP, m_vertices.GetItems(), 0, count);
           });
}

void YDrawerOpenGL::FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::FillCircle",
           [&]
           {
               const int32_t r = BeginCircle(centre, radius, colour, op);
               if (r == 0)
                   return;
               // The edge fades over one pixel centred on the radius. As r is at least 1 here, the
               // inner radius is at least 0.5 and the division for `scale` is sound.
               const double inner = r - 0.5;
               const double outer = r + 0.5;
               ComputeQuarterArc(r, false, inner);
               glGetError();
               const int32_t ring = 4 * r + 4;
               // Each ring vertex has an inner and an outer copy, and one more pair closes the
               // strip. For r = 1 that is a ring of 8 and 18 vertices in all.
               const int32_t count = 2 * ring + 2;
               m_vertices.GrowTo(count);
               m_vertexColours.GrowTo(count);
               PutCircle(centre.x, centre.y, inner, r, 0, 2);
               // Stretching the finished table saves a second round of sines and cosines. For r =
               // 10 the factor is 10.5 / 9.5, about 1.105. The inner circle must already be
               // written, since its offsets are overwritten here.
               const double scale = outer / inner;
               for (int32_t i = 0; i < r; ++i)
               {
                   m_arcU[i] *= scale;
                   m_arcV[i] *= scale;
               }
               PutCircle(centre.x, centre.y, outer, r, 1, 2);
               // A triangle strip does not close by itself; without the repeated first pair a gap
               // would remain just left of the top.
               m_vertices[count - 2] = m_vertices[0];
               m_vertices[count - 1] = m_vertices[1];
               // Same red, green and blue with alpha 0, so that interpolation across the ring
               // changes the alpha alone and the edge does not shift towards black.
               const YColor clear(colour.red, colour.green, colour.blue, 0);
               uint32_t* colours = m_vertexColours.GetItems();
               for (int32_t i = 0; i < count; i += 2)
               {
                   colours[i] = Word(colour);
                   colours[i + 1] = Word(clear);
               }
               // The solid disc out to r - 0.5 through every second vertex, then the fading ring.
               DrawArrays(GL_POLYGON, m_vertices.GetItems(), 16, ring);
               // Enabled only after the disc, which takes the single current colour. Left enabled,
               // the array would also be read by later draws that supply no colours.
               glEnableClientState(GL_COLOR_ARRAY);
               glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
               DrawArrays(GL_TRIANGLE_STRIP, m_vertices.GetItems(), 0, count);
               glDisableClientState(GL_COLOR_ARRAY);
               glGetError();
           });
}

void YDrawerOpenGL::PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                              const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::PolyLineF",
           [&]
           {
               BeginSlot();
               const int n = points.GetCount();
               if (n < 2)
                   return;
               // Done before the branch, because ThickPolyLine sets the blending but no scissor of
               // its own.
               ApplyScissor();
               if (style.width >= 2)
               {
                   ThickPolyLine(points, style, pointOffset);
                   return;
               }
               glColor4ub(style.colour.red, style.colour.green, style.colour.blue, style.colour.alpha);
               ApplyBlend(style.op);
               glLineWidth(float(style.width));
               glGetError();
               m_vertices.GrowTo(n);
               YGLVertex* out = m_vertices.GetItems();
               for (int i = 0; i < n; ++i)
                   out[i] = YGLVertex{float(points[i].x + pointOffset.x), float(points[i].y + pointOffset.y)};
               DrawArrays(GL_LINE_STRIP, out, 0, n);
           });
}

// Draws the line as three strips along the point normals: two feathers and a core. It relies on
// PolyLineF for the slot, the scissor, at least two points and a width of 2 or more; a width of 1
// would make h zero and the division for k meaningless.
void YDrawerOpenGL::ThickPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                  const YVector2DT<int>& offset)
{
    const int n = points.GetCount();
    ApplyBlend(style.op);
    // Half the width less half a pixel: the core is width - 1 wide, and each feather, fading over
    // one pixel, adds about half a pixel of coverage.
    const double h = style.width * 0.5 - 0.5;
    m_vertices.GrowTo(2 * n);
    m_vertexColours.GrowTo(2 * n);
    ComputePolyLineNormals(m_normals, points, h);
    glEnableClientState(GL_COLOR_ARRAY);
    glGetError();
    // The normals have length h, so k times a normal reaches h + 1, the outer edge of the feather.
    // For width 5, h is 2 and k is 1.5, giving 3.
    const double k = (h + 1) / h;
    YGLVertex* out = m_vertices.GetItems();
    uint32_t* colours = m_vertexColours.GetItems();
    const uint32_t full = Word(style.colour);
    const uint32_t clear = Word(YColor(style.colour.red, style.colour.green, style.colour.blue, 0));
    const YVector2DT<double>* normal = m_normals.GetItems();
    for (int i = 0; i < n; ++i)
    {
        // Even vertices are the outer, transparent edge and odd ones the inner, opaque edge. Both
        // sides keep this order, so one colour array serves both draws.
        colours[2 * i] = clear;
        colours[2 * i + 1] = full;
    }
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    // The feathers on both sides, each fading over one pixel, then the solid core.
    for (const double side : {1.0, -1.0})
    {
        for (int i = 0; i < n; ++i)
        {
            const double x = points[i].x + offset.x;
            const double y = points[i].y + offset.y;
            out[2 * i] = YGLVertex{float(x + side * k * normal[i].x), float(y + side * k * normal[i].y)};
            out[2 * i + 1] = YGLVertex{float(x + side * normal[i].x), float(y + side * normal[i].y)};
        }
        DrawArrays(GL_TRIANGLE_STRIP, out, 0, 2 * n);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glGetError();
    for (int i = 0; i < n; ++i)
    {
        const double x = points[i].x + offset.x;
        const double y = points[i].y + offset.y;
        out[2 * i] = YGLVertex{float(x + normal[i].x), float(y + normal[i].y)};
        out[2 * i + 1] = YGLVertex{float(x - normal[i].x), float(y - normal[i].y)};
    }
    // Drawing with a colour array leaves OpenGL's current colour undefined, so it has to be set
    // again before the core.
    glColor4ub(style.colour.red, style.colour.green, style.colour.blue, style.colour.alpha);
    DrawArrays(GL_TRIANGLE_STRIP, out, 0, 2 * n);
}

// Draws a thick line for a graph that runs from left to right. Each point becomes a vertical span,
// the spans widen to cover their neighbours' heights so that steep parts keep their thickness, and
// feathers are laid above and below before the solid strip. m_vertices holds the spans to the end,
// so the feathers are built in m_secondVertices.
void YDrawerOpenGL::PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                            const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::PaintHorizontalPolyLine",
           [&]
           {
               const int n = points.GetCount();
               if (n < 2)
               {
                   BeginSlot();
                   return;
               }
               if (style.width < 2)
               {
                   // PolyLineF begins the slot itself, which is why this branch comes before the
                   // BeginSlot below.
                   PolyLineF(points, style, pointOffset);
                   return;
               }
               BeginSlot();
               Prologue(style.colour, style.op);
               m_vertices.GrowTo(2 * n);
               m_secondVertices.GrowTo(2 * n);
               m_vertexColours.GrowTo(2 * n);
               YGLVertex* span = m_vertices.GetItems();
               const double h = style.width * 0.5 - 0.5;
               for (int i = 0; i < n; ++i)
               {
                   const double x = points[i].x + pointOffset.x;
                   const double y = points[i].y + pointOffset.y;
                   // The even vertex is the top of the span, with the smaller y, and the odd one
                   // the bottom; `unite` and the feathers depend on this order.
                   span[2 * i] = YGLVertex{float(x), float(y - h)};
                   span[2 * i + 1] = YGLVertex{float(x), float(y + h)};
               }
               // Widening: each pass lets every span take in its neighbour's, alternately from the right
               // (even passes) and from the left (odd ones). After 2 n passes nothing changes any more.
               const int64_t last = std::min<int64_t>(style.width, int64_t(2) * n + 1);
               const auto unite = [&](int into, int from)
               {
                   span[2 * into].y = std::min(span[2 * into].y, span[2 * from].y);
                   span[2 * into + 1].y = std::max(span[2 * into + 1].y, span[2 * from + 1].y);
               };
               // There are width - 1 passes, so a span ends up covering as many points as the line
               // is wide. For width 4 the passes 2, 3 and 4 make span i the union of spans i - 2
               // to i + 1, as far as these exist.
               for (int64_t p = 2; p <= last; ++p)
               {
                   // Each loop runs against the direction in which the heights travel, so a span
                   // takes in its neighbour as it was before the pass. The other direction would
                   // carry one height across the whole line in a single pass.
                   if (p % 2 != 0)
                       for (int j = 1; j < n; ++j)
                           unite(j - 1, j);
                   else
                       for (int k = n - 2; k >= 0; --k)
                           unite(k + 1, k);
               }
               // Taken from the original points, not the widened spans; length 1 makes the
               // feathers one pixel wide.
               ComputePolyLineNormals(m_normals, points, 1.0);
               const YVector2DT<double>* normal = m_normals.GetItems();
               YGLVertex* edge = m_secondVertices.GetItems();
               uint32_t* colours = m_vertexColours.GetItems();
               const uint32_t full = Word(style.colour);
               const uint32_t clear =
                   Word(YColor(style.colour.red, style.colour.green, style.colour.blue, 0));
               for (int i = 0; i < n; ++i)
               {
                   colours[2 * i] = full;
                   colours[2 * i + 1] = clear;
               }
               glEnableClientState(GL_COLOR_ARRAY);
               glGetError();
               glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
               // The upper feather above the spans' tops, the lower below their bottoms.
               for (const int side : {0, 1})
               {
                   // For points running left to right the normals point down the screen, so the
                   // upper feather subtracts them and the lower one adds them.
                   const double sign = side == 0 ? -1.0 : 1.0;
                   for (int i = 0; i < n; ++i)
                   {
                       const YGLVertex at = span[2 * i + side];
                       edge[2 * i] = at;
                       edge[2 * i + 1] =
                           YGLVertex{float(at.x + sign * normal[i].x), float(at.y + sign * normal[i].y)};
                   }
                   DrawArrays(GL_TRIANGLE_STRIP, edge, 0, 2 * n);
               }
               glDisableClientState(GL_COLOR_ARRAY);
               glGetError();
               // The feathers' colour array has left the current colour undefined, and the core
               // needs it.
               glColor4ub(style.colour.red, style.colour.green, style.colour.blue, style.colour.alpha);
               glGetError();
               DrawArrays(GL_TRIANGLE_STRIP, span, 0, 2 * n);
           });
}

// Fills the area between the curve and a horizontal baseline with one strip, pairing each point
// with the baseline point at the same x.
void YDrawerOpenGL::PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour,
                                         YColorOp op, const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::PaintHorizontalGraph",
           [&]
           {
               BeginSlot();
               const int n = points.GetCount();
               if (n < 2)
                   return;
               Prologue(colour, op);
               m_vertices.GrowTo(2 * n);
               glGetError();
               YGLVertex* out = m_vertices.GetItems();
               // Added as doubles, since the sum of two 32-bit integers could overflow.
               const float base = float(double(baseline) + pointOffset.y);
               for (int i = 0; i < n; ++i)
               {
                   const float x = float(points[i].x + pointOffset.x);
                   out[2 * i] = YGLVertex{x, float(points[i].y + pointOffset.y)};
                   out[2 * i + 1] = YGLVertex{x, base};
               }
               DrawArrays(GL_TRIANGLE_STRIP, out, 0, 2 * n);
           });
}

void YDrawerOpenGL::PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                                 const YList<YVector2DT<double>>& lower, YColor colour,
                                                 YColorOp op, const YVector2DT<int>& pointOffset)
{
    YGuard(
        "YDrawerOpenGL::PaintHorizontalIntervalGraph",
        [&]
        {
            BeginSlot();
            // Only the points both curves hold: a shorter lower list is never read past its end.
            const int n = std::min(upper.GetCount(), lower.GetCount());
            if (n < 2)
                return;
            Prologue(colour, op);
            m_vertices.GrowTo(2 * n);
            glGetError();
            YGLVertex* out = m_vertices.GetItems();
            for (int i = 0; i < n; ++i)
            {
                // Points are paired by index, not by x, so both curves should hold the same x at
                // the same place for the strip's edges to stand upright.
                out[2 * i] = YGLVertex{float(upper[i].x + pointOffset.x), float(upper[i].y + pointOffset.y)};
                out[2 * i + 1] =
                    YGLVertex{float(lower[i].x + pointOffset.x), float(lower[i].y + pointOffset.y)};
            }
            DrawArrays(GL_TRIANGLE_STRIP, out, 0, 2 * n);
        });
}
