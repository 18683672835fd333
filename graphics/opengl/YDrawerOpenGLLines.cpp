// YDrawerOpenGL: the path, lines, rectangles, gradients, triangles, polygons and single pixels.
#include "core/YException.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/detail/YGL.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace
{
void Vertex(const YVector2DT<int>& p, const YVector2DT<int>& offset)
{
    glVertex2i(p.x + offset.x, p.y + offset.y);
}
} // namespace

void YDrawerOpenGL::AddPathPoint(double x, double y, bool integer, const YLineStyle& style)
{
    if (m_stripVertices == 0)
    {
        ApplyScissor();
        glColor4ub(style.colour.red, style.colour.green, style.colour.blue, style.colour.alpha);
        ApplyBlend(style.op);
        glLineWidth(float(style.width));
        glGetError();
        glBegin(GL_LINE_STRIP);
        // A path whose strip another slot ended goes on from its last point.
        if (m_pathPoints > 0)
        {
            glVertex2f(float(m_pathX), float(m_pathY));
            ++m_stripVertices;
        }
    }
    else
        glColor4ub(style.colour.red, style.colour.green, style.colour.blue, style.colour.alpha);
    if (integer)
        glVertex2i(int32_t(x), int32_t(y));
    else
        glVertex2f(float(x), float(y));
    ++m_stripVertices;
    ++m_pathPoints;
    m_pathX = x;
    m_pathY = y;
}

void YDrawerOpenGL::LineTo(const YVector2DT<int>& to, const YLineStyle& style)
{
    YGuard("YDrawerOpenGL::LineTo",
           [&]
           {
               m_drawRecordCount = 0;
               AddPathPoint(to.x, to.y, true, style);
           });
}

void YDrawerOpenGL::LineToF(const YVector2DT<double>& to, const YLineStyle& style)
{
    YGuard("YDrawerOpenGL::LineToF",
           [&]
           {
               m_drawRecordCount = 0;
               AddPathPoint(to.x, to.y, false, style);
           });
}

void YDrawerOpenGL::LineToF()
{
    YGuard("YDrawerOpenGL::LineToF",
           [&]
           {
               EndStrip();
               m_pathPoints = 0;
           });
}

void YDrawerOpenGL::Segment(double x1, double y1, double x2, double y2, bool integer, const YLineStyle& style)
{
    BeginSlot();
    Prologue(style.colour, style.op);
    glLineWidth(float(style.width));
    glGetError();
    glBegin(GL_LINES);
    if (integer)
    {
        glVertex2i(int32_t(x1), int32_t(y1));
        glVertex2i(int32_t(x2), int32_t(y2));
    }
    else
    {
        glVertex2f(float(x1), float(y1));
        glVertex2f(float(x2), float(y2));
    }
    glEnd();
    Record(GL_LINES, 2);
}

void YDrawerOpenGL::Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style)
{
    YGuard("YDrawerOpenGL::Line", [&] { Segment(from.x, from.y, to.x, to.y, true, style); });
}

void YDrawerOpenGL::LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                            const YLineStyle& style)
{
    YGuard("YDrawerOpenGL::LineToF", [&] { Segment(from.x, from.y, to.x, to.y, false, style); });
}

void YDrawerOpenGL::Rectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::Rectangle",
           [&]
           {
               BeginSlot();
               // The loop runs through the corners as given: swapped ones outline the same rectangle, as
               // the bitmap drawer draws it.
               Prologue(colour, op);
               glLineWidth(1.0f);
               glBegin(GL_LINE_LOOP);
               glVertex2i(rect.left, rect.top);
               glVertex2i(rect.right, rect.top);
               glVertex2i(rect.right, rect.bottom);
               glVertex2i(rect.left, rect.bottom);
               glEnd();
               Record(GL_LINE_LOOP, 4);
           });
}

void YDrawerOpenGL::FillRectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::FillRectangle",
           [&]
           {
               BeginSlot();
               if (rect.IsEmpty())
                   return;
               Prologue(colour, op);
               glBegin(GL_QUADS);
               glVertex2f(float(rect.left - 0.5), float(rect.top - 0.5));
               glVertex2f(float(rect.right + 0.5), float(rect.top - 0.5));
               glVertex2f(float(rect.right + 0.5), float(rect.bottom + 0.5));
               glVertex2f(float(rect.left - 0.5), float(rect.bottom + 0.5));
               glEnd();
               Record(GL_QUADS, 4);
           });
}

void YDrawerOpenGL::FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                                          YColorOp op)
{
    YGuard("YDrawerOpenGL::FillRectangleGradient",
           [&]
           {
               BeginSlot();
               if (rect.IsEmpty())
                   return;
               ApplyScissor();
               ApplyBlend(op);
               const float l = float(rect.left - 0.5);
               const float t = float(rect.top - 0.5);
               const float r = float(rect.right + 0.5);
               const float b = float(rect.bottom + 0.5);
               const auto colour = [](YColor c) { glColor4ub(c.red, c.green, c.blue, c.alpha); };
               const bool across = direction == 1;
               glBegin(GL_QUADS);
               colour(first);
               glVertex2f(l, t);
               colour(across ? second : first);
               glVertex2f(r, t);
               colour(second);
               glVertex2f(r, b);
               colour(across ? first : second);
               glVertex2f(l, b);
               glEnd();
               Record(GL_QUADS, 4);
           });
}

void YDrawerOpenGL::FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                                 YColorOp op)
{
    YGuard(
        "YDrawerOpenGL::FillTriangle",
        [&]
        {
            BeginSlot();
            Prologue(colour, op);
            // Unit edge directions; an edge of length 0 keeps (0, 0).
            const auto unit = [](YVector2DT<int> from, YVector2DT<int> to)
            {
                const double dx = double(to.x) - from.x;
                const double dy = double(to.y) - from.y;
                const double length = std::sqrt(dx * dx + dy * dy);
                return length > 0 ? YVector2DT<double>{dx / length, dy / length} : YVector2DT<double>{0, 0};
            };
            const YVector2DT<double> e0 = unit(a, b);
            const YVector2DT<double> e1 = unit(b, c);
            const YVector2DT<double> e2 = unit(c, a);
            // Each corner moves half a pixel outward along its two edges.
            glBegin(GL_TRIANGLES);
            glVertex2f(float(a.x + 0.5 * (e2.x - e0.x)), float(a.y + 0.5 * (e2.y - e0.y)));
            glVertex2f(float(b.x + 0.5 * (e0.x - e1.x)), float(b.y + 0.5 * (e0.y - e1.y)));
            glVertex2f(float(c.x + 0.5 * (e1.x - e2.x)), float(c.y + 0.5 * (e1.y - e2.y)));
            glEnd();
            Record(GL_TRIANGLES, 3);
        });
}

void YDrawerOpenGL::PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                             const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::PolyLine",
           [&]
           {
               BeginSlot();
               const int count = points.GetCount();
               if (count < 2)
                   return;
               Prologue(style.colour, style.op);
               glLineWidth(float(style.width));
               glGetError();
               glBegin(GL_LINE_STRIP);
               for (const YVector2DT<int>& p : points)
                   Vertex(p, pointOffset);
               glEnd();
               Record(GL_LINE_STRIP, count);
           });
}

template <typename TPoint>
void YDrawerOpenGL::Polygon(const YList<TPoint>& points, YColor colour, YColorOp op,
                            const YVector2DT<int>& offset)
{
    BeginSlot();
    const int count = points.GetCount();
    if (count < 3)
        return;
    // The corners as the bitmap drawer takes them: whole pixels (double points truncated toward zero), the
    // outline running through their centres. Repeated corners are dropped.
    m_normals.GrowTo(count);
    YVector2DT<double>* corners = m_normals.GetItems();
    int n = 0;
    for (const TPoint& p : points)
    {
        const YVector2DT<double> corner{std::trunc(double(p.x) + offset.x),
                                        std::trunc(double(p.y) + offset.y)};
        if (n == 0 || corner.x != corners[n - 1].x || corner.y != corners[n - 1].y)
            corners[n++] = corner;
    }
    while (n > 1 && corners[n - 1].x == corners[0].x && corners[n - 1].y == corners[0].y)
        --n;
    if (n < 3)
        return;
    // The bitmap drawer fills, on every row from an edge's upper to its lower end, the pixels whose
    // centres lie between the edges or on them. OpenGL covers the centres strictly inside (one edge of a
    // shared pair takes the centres on it), so every edge moves outward by half the finest step at which
    // the pixel centres of its rows lie across from it: an edge that is not horizontal moves across by half
    // of 1 / q, q being its height over the greatest common divisor of its width and height (half a pixel
    // for upright and 45-degree edges, which then lie on pixel borders as FillRectangle's do), a horizontal
    // edge half a pixel up or down. The pixels covered are the bitmap drawer's, and the pieces of a shape
    // that share an edge both cover its pixels, as they do there: no seams.
    double area = 0;
    for (int i = 0; i < n; ++i)
    {
        const YVector2DT<double>& a = corners[i];
        const YVector2DT<double>& b = corners[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0)
        return;
    const double outward = area > 0 ? 1.0 : -1.0;
    // The shift of the edge from a to b; its outward normal is outward times (dy, -dx).
    const auto shiftOf = [outward](const YVector2DT<double>& a, const YVector2DT<double>& b)
    {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        if (dy == 0)
            return YVector2DT<double>{0, outward * -dx > 0 ? 0.5 : -0.5};
        const double q = std::abs(dy) / double(std::gcd(int64_t(std::abs(dx)), int64_t(std::abs(dy))));
        const double across = 0.5 / q;
        return YVector2DT<double>{outward * dy > 0 ? across : -across, 0};
    };
    m_vertices.GrowTo(n);
    YGLVertex* out = m_vertices.GetItems();
    for (int i = 0; i < n; ++i)
    {
        const YVector2DT<double>& corner = corners[i];
        const YVector2DT<double>& previous = corners[(i + n - 1) % n];
        const YVector2DT<double>& next = corners[(i + 1) % n];
        const YVector2DT<double> s1 = shiftOf(previous, corner);
        const YVector2DT<double> s2 = shiftOf(corner, next);
        // Where the two moved edges cross; the two shifts added where they run on in one line or turn back.
        const double d1x = corner.x - previous.x;
        const double d1y = corner.y - previous.y;
        const double d2x = next.x - corner.x;
        const double d2y = next.y - corner.y;
        const double cross = d1x * d2y - d1y * d2x;
        double vx = corner.x + s1.x + s2.x;
        double vy = corner.y + s1.y + s2.y;
        if (std::abs(cross) > 1e-9 * (std::abs(d1x) + std::abs(d1y)) * (std::abs(d2x) + std::abs(d2y)))
        {
            const double px = s2.x - s1.x;
            const double py = s2.y - s1.y;
            const double t = (px * d2y - py * d2x) / cross;
            double mx = s1.x + t * d1x;
            double my = s1.y + t * d1y;
            // Very sharp corners would reach far out; they keep within two pixels.
            const double length = std::sqrt(mx * mx + my * my);
            if (length > 2.0)
            {
                mx *= 2.0 / length;
                my *= 2.0 / length;
            }
            vx = corner.x + mx;
            vy = corner.y + my;
        }
        out[i] = YGLVertex{float(vx), float(vy)};
    }
    Prologue(colour, op);
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i)
        glVertex2f(out[i].x, out[i].y);
    glEnd();
    Record(GL_POLYGON, n);
}

void YDrawerOpenGL::FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                                const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::FillPolygon", [&] { Polygon(points, colour, op, pointOffset); });
}

void YDrawerOpenGL::FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                                const YVector2DT<int>& pointOffset)
{
    YGuard("YDrawerOpenGL::FillPolygon", [&] { Polygon(points, colour, op, pointOffset); });
}

void YDrawerOpenGL::SetPixel(const YVector2DT<int>& point, YColor colour)
{
    YGuard("YDrawerOpenGL::SetPixel",
           [&]
           {
               BeginSlot();
               ApplyScissor();
               glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
               ApplyBlend(YColorOp::Alphablend);
               glBegin(GL_POINTS);
               glVertex2i(point.x, point.y);
               glEnd();
               Record(GL_POINTS, 1);
           });
}
