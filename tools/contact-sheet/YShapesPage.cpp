// The contact sheet's page of the styles' shapes: gradients, framed rectangles, bitmap fills and frames.
#include "YShapesPage.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YFramedRectangle.h"
#include "graphics/drawing/YPaintBitmap.h"
#include "graphics/drawing/YPaintGradient.h"
#include "text/strings/YString.h"

#include <functional>
#include <vector>

namespace
{
// The margins below are derived from kCell, so shapes grow with it. Cells repeat every 70 pixels.
constexpr int kCell = 64;
constexpr int kGap = 6;
// An upper limit for each row in ShapeRows, as the page width is computed from it: 8 gradients, 4
// forms times 2 fills, and 5 fills plus 3 frames all come to 8.
constexpr int kColumns = 8;

const YColor kFirst(30, 60, 160, 255);
const YColor kSecond(240, 200, 60, 255);

// One cell's painting, in the cell's own coordinates (0, 0)-(kCell - 1, kCell - 1).
using YCell = std::function<void(YDrawer&)>;

// A 24 x 24 source for the fills and frames: a frame of 6 pixels around a checked centre.
YBitmap MakeFrameSource()
{
    const int size = 24;
    YBitmap source(YVector2DT<int>{size, size});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // The frame takes pixels 0 to 5 and 18 to 23 on each axis, leaving a 12 x 12 centre.
            // The width 6 must match the {6, 6} given to YPaintBitmapBorder.
            const bool frame = x < 6 || y < 6 || x >= size - 6 || y >= size - 6;
            const bool corner = (x < 6 || x >= size - 6) && (y < 6 || y >= size - 6);
            // The corner is tested first because every corner pixel also counts as frame.
            YColor c = corner ? YColor(200, 40, 40, 255)
                       : frame
                           ? YColor(uint8_t(60 + 8 * x), uint8_t(60 + 8 * y), 200, 255)
                           : ((x / 3 + y / 3) % 2 ? YColor(250, 250, 250, 220) : YColor(40, 140, 60, 220));
            source.GetPixels()[y * size + x] = c;
        }
    return source;
}

YFramedRectangle Shape(YCornerType corner, int32_t width, int32_t cornerSize, YGradientType gradient)
{
    YFramedRectangle f;
    f.rect = {4, 4, kCell - 5, kCell - 5};
    f.borderOp = YColorOp::Alphablend;
    f.fillOp = YColorOp::Alphablend;
    f.borderColour = YColor(20, 20, 30, 230);
    f.lineWidth = width;
    f.cornerSize = cornerSize;
    f.fillColour = kFirst;
    f.gradientColour = kSecond;
    f.gradientType = gradient;
    f.cornerType = corner;
    return f;
}

// The page's cells, row by row; `source` must outlive them.
std::vector<std::vector<YCell>> ShapeRows(const YBitmap& source)
{
    // The cells run after this function has returned, so they copy what they need from its locals;
    // just the bitmap is held by reference.
    std::vector<std::vector<YCell>> rows;

    // The eight gradient types.
    std::vector<YCell> gradients;
    for (int type = 0; type < 8; ++type)
        gradients.push_back(
            [type](YDrawer& d) {
                YPaintGradient(d, {2, 2, kCell - 3, kCell - 3}, kFirst, kSecond, YGradientType(type),
                               YColorOp::Copy);
            });
    rows.push_back(gradients);

    // Every corner type at line widths 1, 3 and 8 (corner size 10) and at corner size 3 with width 5, the
    // plain fill and a gradient.
    const struct
    {
        int32_t width;
        int32_t cornerSize;
    } forms[] = {{1, 10}, {3, 10}, {8, 10}, {5, 3}};
    for (int corner = 0; corner < 4; ++corner)
    {
        // [=] copies the element that `form` refers to, not the reference, so the cells do not
        // depend on the local array. Plain and gradient versions alternate along the row.
        std::vector<YCell> shapes;
        for (const auto& form : forms)
            for (const bool gradient : {false, true})
                shapes.push_back(
                    [=](YDrawer& d)
                    {
                        // Gives each corner row another gradient type: corners 0 to 3 use types 0,
                        // 2, 4 and 6.
                        YFramedRectangle f = Shape(YCornerType(corner), form.width, form.cornerSize,
                                                   YGradientType(corner * 2 % 8));
                        // Equal colours at both ends make the plain fill, so both versions take
                        // the same path through the painter.
                        if (!gradient)
                            f.gradientColour = f.fillColour;
                        YPaintFramedRectangle(d, f);
                    });
        rows.push_back(shapes);
    }

    // The five fill modes of one bitmap part, then nine-part frames with different fills.
    std::vector<YCell> fills;
    for (uint8_t fill = 0; fill < 5; ++fill)
        fills.push_back(
            [&source, fill](YDrawer& d)
            {
                // The part is 12 pixels square and straddles frame and centre, so its orientation
                // can be seen. The target of 60 pixels holds it exactly five times.
                YPaintBitmapFill(d, {2, 2, kCell - 3, kCell - 3}, source, {3, 3, 14, 14}, fill, 255,
                                 YColorOp::Alphablend);
            });
    for (const uint8_t fill : {0, 3, 4})
        fills.push_back(
            [&source, fill](YDrawer& d)
            {
                // Fills 0 and 3 are passed for all three fill arguments; with 4 the three differ
                // (4, 1, 2), so mixing them up would show.
                YPaintBitmapBorder(d, {2, 2, kCell - 3, kCell - 3}, source, {0, 0, 23, 23}, {6, 6}, fill,
                                   fill == 4 ? 1 : fill, fill == 4 ? 2 : fill, 255, YColorOp::Alphablend);
            });
    rows.push_back(fills);

    return rows;
}
} // namespace

YVector2DT<int> YShapesPageSize()
{
    const YBitmap source = MakeFrameSource();
    // The rows are built just to be counted: 6 rows give a height of 6 + 6 * 70 = 426. The cells
    // are never called here, so it does no harm that they refer to this short-lived bitmap.
    const int rows = int(ShapeRows(source).size());
    return {kGap + kColumns * (kCell + kGap), kGap + rows * (kCell + kGap)};
}

void YPaintShapesPage(YDrawer& drawer)
{
    // Declared before the rows because their cells refer to it; it is then destroyed after them.
    const YBitmap source = MakeFrameSource();
    const std::vector<std::vector<YCell>> rows = ShapeRows(source);
    const YVector2DT<int> size = YShapesPageSize();
    const int width = size.x;
    const int height = size.y;
    // A checked background shows what the shapes leave transparent.
    YBitmap background(size);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            background.GetPixels()[y * width + x] =
                (x / 8 + y / 8) % 2 ? YColor(200, 200, 200, 255) : YColor(150, 150, 150, 255);
    drawer.SetClipRect({0, 0, width - 1, height - 1});
    drawer.BitBlt(YRectT<int>{0, 0, width - 1, height - 1}, background, {0, 0}, 255, YColorOp::Copy);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
        {
            // Offset, size and clip are in place before the cell paints, so its drawing starts at
            // (0, 0) and is confined to 64 x 64 pixels.
            YDrawer cell;
            cell.parent = &drawer;
            cell.offset = {kGap + int(column) * (kCell + kGap), kGap + int(row) * (kCell + kGap)};
            cell.size = {kCell, kCell};
            cell.SetClipRect({0, 0, kCell - 1, kCell - 1});
            rows[row][column](cell);
        }
    drawer.SetClipRect({0, 0, width - 1, height - 1});
}

// Runs the same painting through the bitmap drawer, which draws into `page`, and then saves it.
// The clip is reset in between.
void YPaintShapesPage(const YString& path)
{
    YBitmap page(YShapesPageSize());
    YDrawerToYBitmap drawer(&page);
    YPaintShapesPage(drawer);
    page.ResetClipRect();
    page.SaveToPNGFile(path);
}
