// YShapeSource: the vector source of the style packages' icons, cursors and glyphs, and its rasteriser.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YVector2DT.h"
#include "text/strings/YString.h"

#include <string>
#include <vector>

// The shapes of "shapes.ysrc": named lists of primitives on a 16 x 16 grid (polygons, rectangles,
// strokes, discs, rings and arcs, each adding or erasing coverage), rendered at any size into an alpha
// mask through the framework's rasteriser. The same source and size always give the same bytes.
class YShapeSource
{
public:
    struct Shape
    {
        std::string kind;
        std::string name;
        int hotX = 0;
        int hotY = 0;
        std::vector<std::string> primitives;
    };

    // Reads the source; a line it cannot read throws YException naming the line.
    void Load(const YString& path);
    // The shape of that kind and name; throws YException when there is none.
    const Shape& Find(const std::string& kind, const std::string& name) const;
    // Every shape of a kind, in source order.
    std::vector<const Shape*> OfKind(const std::string& kind) const;
    // The coverage of a shape at size x size pixels.
    void Render(const Shape& shape, int size, YAlphaMask& mask) const;

    // Adds the coverage of a polygon (pixels) to a width x height coverage block (the larger value wins).
    static void AddPolygon(const YList<YVector2DT<double>>& points, int width, int height,
                           std::vector<uint8_t>& coverage);
    // The polygon of a rectangle with corners rounded by `radius`, in pixels.
    static YList<YVector2DT<double>> RoundedRectangle(double left, double top, double right, double bottom,
                                                      double radius);

private:
    void RenderPrimitives(const Shape& shape, int size, std::vector<uint8_t>& coverage, int depth) const;

    std::vector<Shape> m_shapes;
};
