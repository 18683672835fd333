// YShapeSource: reading the shape source and rasterising its primitives.
#include "tools/stylepack/YShapeSource.h"

#include "core/YException.h"
#include "core/containers/YList.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// Parses a shape source into named shapes and turns their primitives into blocks of 8-bit
// coverage. Load fills m_shapes, which lookups and rendering only read, so it has to run before
// them. Render passes a zeroed block to RenderPrimitives, which has Outline build a polygon for a
// primitive and AddPolygon rasterise it, then merges the result in source order. AddPolygon and
// RoundedRectangle are static and need no loaded source, so other code can rasterise its own
// outlines with them.
constexpr double kPi = 3.14159265358979323846;

std::string ToStd(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(static_cast<const char*>(bytes.GetBytes()), size_t(bytes.GetSize()));
}

std::string Trim(const std::string& text)
{
    // The carriage return is in the set so that lines ending in CR LF read like those ending in
    // LF.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

using Points = YList<YVector2DT<double>>;

void AddArc(Points& points, double cx, double cy, double r, double a0, double a1, bool forward)
{
    // A step spans at most 6 degrees: a full circle takes 60 steps and 61 points, the last on top
    // of the first, and a quarter takes 15 steps. Very short arcs still get 4.
    const int steps = std::max(4, int(std::ceil(std::fabs(a1 - a0) / 6.0)));
    for (int i = 0; i <= steps; ++i)
    {
        const double t = forward ? double(i) / steps : double(steps - i) / steps;
        const double a = (a0 + (a1 - a0) * t) * kPi / 180.0;
        points.Add({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

// The polygon of one primitive in pixels (scale = pixels per grid unit).
Points Outline(char op, const std::vector<double>& v, double scale)
{
    Points points;
    // Has to run before a case indexes v, because the numbers come from the text unchecked.
    const auto need = [&](size_t count)
    {
        if (v.size() < count)
            YThrowFormatted("Shape primitive {0} lacks numbers.", YException::CodeGeneral,
                            YString(std::string(1, op).c_str()));
    };
    switch (op)
    {
    case 'P':
        // Three points are the minimum; an odd number left at the end is ignored.
        need(6);
        for (size_t i = 0; i + 1 < v.size(); i += 2)
            points.Add({v[i] * scale, v[i + 1] * scale});
        break;
    case 'R':
        need(4);
        points.Add({v[0] * scale, v[1] * scale});
        points.Add({v[2] * scale, v[1] * scale});
        points.Add({v[2] * scale, v[3] * scale});
        points.Add({v[0] * scale, v[3] * scale});
        break;
    case 'L':
    {
        // A stroke from (v0, v1) to (v2, v3), v4 wide, becomes a rectangle by moving both ends
        // half the width to each side. "L 2 8 14 8 2" gives nx = 0 and ny = 1, so the corners lie
        // at y 9 and y 7.
        need(5);
        const double dx = v[2] - v[0];
        const double dy = v[3] - v[1];
        // The lower limit keeps a stroke of no length from dividing by zero.
        const double length = std::max(1e-9, std::hypot(dx, dy));
        const double nx = -dy / length * v[4] / 2;
        const double ny = dx / length * v[4] / 2;
        points.Add({(v[0] + nx) * scale, (v[1] + ny) * scale});
        points.Add({(v[2] + nx) * scale, (v[3] + ny) * scale});
        points.Add({(v[2] - nx) * scale, (v[3] - ny) * scale});
        points.Add({(v[0] - nx) * scale, (v[1] - ny) * scale});
        break;
    }
    case 'C':
        need(3);
        AddArc(points, v[0] * scale, v[1] * scale, v[2] * scale, 0, 360, true);
        break;
    case 'O':
        // v2 is the radius of the ring's middle line and v3 its width: 6 and 2 give edges at 7 and
        // 5. The inner circle runs backwards, so both edges form one closed outline whose two
        // joining lines coincide.
        need(4);
        AddArc(points, v[0] * scale, v[1] * scale, (v[2] + v[3] / 2) * scale, 0, 360, true);
        AddArc(points, v[0] * scale, v[1] * scale, (v[2] - v[3] / 2) * scale, 0, 360, false);
        break;
    case 'A':
        // The numbers are centre, middle radius, start and end angle in degrees, and width. Angles
        // are not scaled.
        need(6);
        AddArc(points, v[0] * scale, v[1] * scale, (v[2] + v[5] / 2) * scale, v[3], v[4], true);
        AddArc(points, v[0] * scale, v[1] * scale, (v[2] - v[5] / 2) * scale, v[3], v[4], false);
        break;
    default:
        YThrowFormatted("Unknown shape primitive {0}.", YException::CodeGeneral,
                        YString(std::string(1, op).c_str()));
    }
    return points;
}
} // namespace

// Appends to m_shapes, which may move the stored shapes, so references and pointers from Find and
// OfKind hold only until the next Load.
void YShapeSource::Load(const YString& path)
{
    std::ifstream file(ToStd(path));
    if (!file)
        YThrowFormatted("Cannot open the shape source {0}.", YException::CodeGeneral, path);
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            YThrowFormatted("Shape source line {0} has no colon.", YException::CodeGeneral,
                            YString::FromInteger(number));
        // "icon play: P 4 3 12 8 4 13" gives kind "icon", name "play" and one primitive. Hot spot
        // numbers missing from a cursor stay 0.
        std::istringstream head(line.substr(0, colon));
        Shape shape;
        head >> shape.kind >> shape.name;
        if (shape.kind == "cursor")
            head >> shape.hotX >> shape.hotY;
        if (shape.name.empty())
            YThrowFormatted("Shape source line {0} has no name.", YException::CodeGeneral,
                            YString::FromInteger(number));
        std::istringstream body(line.substr(colon + 1));
        std::string primitive;
        while (std::getline(body, primitive, ';'))
            if (!Trim(primitive).empty())
                shape.primitives.push_back(Trim(primitive));
        m_shapes.push_back(std::move(shape));
    }
}

// An empty kind matches every kind. Among equal names the first in source order wins.
const YShapeSource::Shape& YShapeSource::Find(const std::string& kind, const std::string& name) const
{
    for (const Shape& shape : m_shapes)
        if (shape.name == name && (kind.empty() || shape.kind == kind))
            return shape;
    YThrowFormatted("The shape {0} is not in the source.", YException::CodeGeneral, YString(name.c_str()));
}

std::vector<const YShapeSource::Shape*> YShapeSource::OfKind(const std::string& kind) const
{
    std::vector<const Shape*> list;
    for (const Shape& shape : m_shapes)
        if (shape.kind == kind)
            list.push_back(&shape);
    return list;
}

void YShapeSource::RenderPrimitives(const Shape& shape, int size, std::vector<uint8_t>& coverage,
                                    int depth) const
{
    // Render starts at depth 0, so eight nested uses are allowed and the ninth throws. This stops
    // shapes that refer to each other in a circle.
    if (depth > 8)
        YThrowFormatted("The shape {0} uses itself.", YException::CodeGeneral, YString(shape.name.c_str()));
    const double scale = size / 16.0;
    for (const std::string& text : shape.primitives)
    {
        std::istringstream in(text);
        std::string op;
        in >> op;
        const bool erase = !op.empty() && op[0] == '-';
        if (erase)
            op = op.substr(1);
        if (op == "U")
        {
            std::string name;
            in >> name;
            // The used shape draws into the same block, so its erasing primitives also cut what
            // was drawn before it.
            RenderPrimitives(Find("", name), size, coverage, depth + 1);
            continue;
        }
        std::vector<double> values;
        for (double value = 0; in >> value;)
            values.push_back(value);
        // Each primitive gets its own empty block, because erasing needs its coverage apart from
        // what is already there.
        std::vector<uint8_t> part(coverage.size(), 0);
        AddPolygon(Outline(op.empty() ? '?' : op[0], values, scale), size, size, part);
        // Erasing scales by what the primitive leaves free: 200 under a part of 128 becomes 200 *
        // 127 / 255 = 99. Adding takes the maximum, so overlaps cannot overflow a byte.
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] =
                erase ? uint8_t(coverage[i] * (255 - part[i]) / 255) : std::max(coverage[i], part[i]);
    }
}

void YShapeSource::Render(const Shape& shape, int size, YAlphaMask& mask) const
{
    std::vector<uint8_t> coverage(size_t(size) * size, 0);
    RenderPrimitives(shape, size, coverage, 0);
    mask.SetSize({size, size});
    std::copy(coverage.begin(), coverage.end(), mask.GetBytes());
    mask.DropRuns();
}

// The block must hold at least width * height bytes, row by row. Callers that reuse one for a new
// outline have to clear it first, since old values survive the maximum.
void YShapeSource::AddPolygon(const YList<YVector2DT<double>>& points, int width, int height,
                              std::vector<uint8_t>& coverage)
{
    // White on opaque black through the framework's anti-aliasing rasteriser: red is the coverage.
    YBitmap canvas({width, height});
    canvas.Fill(YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&canvas);
    drawer.FillPolygon(points, YColor(255, 255, 255, 255), YColorOp::Alphablend, {0, 0});
    const YColor* pixels = canvas.GetPixels();
    for (int i = 0; i < width * height; ++i)
        coverage[size_t(i)] = std::max(coverage[size_t(i)], pixels[i].red);
}

YList<YVector2DT<double>> YShapeSource::RoundedRectangle(double left, double top, double right, double bottom,
                                                         double radius)
{
    Points points;
    // Limited to half the shorter side, so an oversized radius on a square gives a circle; a
    // negative one becomes 0 and gives plain corners.
    radius = std::max(0.0, std::min({radius, (right - left) / 2, (bottom - top) / 2}));
    AddArc(points, right - radius, top + radius, radius, 270, 360, true);
    AddArc(points, right - radius, bottom - radius, radius, 0, 90, true);
    AddArc(points, left + radius, bottom - radius, radius, 90, 180, true);
    AddArc(points, left + radius, top + radius, radius, 180, 270, true);
    return points;
}
