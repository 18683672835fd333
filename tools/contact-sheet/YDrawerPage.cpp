// The contact sheet's page of the drawing interface: every drawer slot with every drawing operation.
#include "YDrawerPage.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YFramedRectangle.h"
#include "graphics/drawing/YPaintGradient.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "text/strings/YString.h"

#include <cassert>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int kCell = 48;
constexpr int kGap = 4;
// Serves two purposes: the operations 1 to 16 in the slot rows, and eight gradients plus eight
// framed rectangles in the style row. Changing it affects both.
constexpr int kColumns = 16;
const YColor kInk(40, 150, 235, 210);
// The number of rows Rows makes.
constexpr int kSlotRows = 25;

// One slot drawn in a cell's own coordinates (0, 0)-(kCell - 1, kCell - 1) with an operation.
using YSlotRow = std::function<void(YDrawer&, YColorOp)>;

// Owns the images, mask and font that the first seven slot rows draw from. Those rows keep
// references to it, so it must outlive the vector that Rows returns.
struct Sources
{
    // The sizes are set here, before the constructor body runs, so its loops can write to the
    // pixels straight away; their bounds 24 and 36 must match.
    YBitmap image{YVector2DT<int>{24, 24}};
    YBitmap pattern{YVector2DT<int>{6, 6}};
    YAlphaMask mask;
    YFont font;

    Sources()
    {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                image.GetPixels()[y * 24 + x] =
                    YColor(uint8_t(255 * x / 23), uint8_t(255 * y / 23), 96, uint8_t(120 + 135 * x / 23));
        for (int i = 0; i < 36; ++i)
            pattern.GetPixels()[i] =
                (i / 6 + i % 6) % 2 ? YColor(250, 220, 40, 255) : YColor(30, 30, 120, 140);
        mask.SetSize(YVector2DT<int>{32, 32});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                // With a radius of 16 the squared distance inside the disc is at most 255, so 255
                // - d fits a byte without scaling: 255 at the centre, 191 at a distance of 8. From
                // 256 on it would go negative, so those pixels are set to 0.
                const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                mask.GetBytes()[y * 32 + x] = uint8_t(d >= 256 ? 0 : 255 - d);
            }
        mask.BuildRuns();
        // The library is started before the font is loaded, and the size is set once the file is
        // in. If loading throws, nothing has been painted yet, since YPaintDrawerPage builds
        // Sources first.
        YStartFontLibrary();
        YFontDescriptor descriptor;
        descriptor.file = YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font.LoadFromFile(descriptor);
        font.SetSize(-11, 0);
    }
};

// Lets a list be written in place as nested braces. The point type must be named at the call,
// because the compiler cannot deduce it from inner braces such as {3, 40}.
template <typename TPoint>
YList<TPoint> Points(std::initializer_list<TPoint> points)
{
    YList<TPoint> list;
    for (const TPoint& p : points)
        list.Add(p);
    return list;
}

// The position in this list is the row on the page. Adding or removing an entry means changing
// kSlotRows as well, since the page size is worked out from that constant and not from this
// vector.
std::vector<YSlotRow> Rows(Sources& s)
{
    return {
        [&](YDrawer& d, YColorOp op) {
            // The image slots take an opacity in place of a colour; 210 equals the alpha of kInk,
            // so images and shapes are drawn at the same strength.
            d.PatBlt({4, 4, 43, 43}, s.pattern, {0, 0, 5, 5}, 210, op);
        },
        [&](YDrawer& d, YColorOp op) {
            d.BitBlt({12, 12, 60, 60}, s.image, {0, 0}, 210, op);
        },
        [&](YDrawer& d, YColorOp op) {
            d.AlphaMask({8, 8, 39, 39}, s.mask, {0, 0}, kInk, op);
        },
        [&](YDrawer& d, YColorOp op) {
            d.StretchBlt({2, 2, 45, 45}, s.image, {0, 0, 23, 23}, 210, op);
        },
        [&](YDrawer& d, YColorOp op) {
            // Stretches a part 6 columns wide (4 to 9) and the full 24 rows high; the next row
            // swaps the axes with {0, 4, 23, 9}.
            d.StretchBltH({2, 2, 45, 45}, s.image, {4, 0, 9, 23}, 210, op);
        },
        [&](YDrawer& d, YColorOp op) {
            d.StretchBltV({2, 2, 45, 45}, s.image, {0, 4, 23, 9}, 210, op);
        },
        [&](YDrawer& d, YColorOp op) {
            d.AlignedTextOut(&s.font, YRectT<int>{1, 1, 46, 46}, YString("Text on both drawers"), 3, kInk,
                             op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            const YLineStyle style{kInk, op, 1};
            // LineTo gets one point per call, so the joined path relies on state kept between
            // calls. The calls of LineToF without arguments before and after keep this path apart
            // from other drawing.
            d.LineToF();
            for (const YVector2DT<int> p : {YVector2DT<int>{3, 40}, {14, 6}, {24, 36}, {34, 8}, {45, 42}})
                d.LineTo(p, style);
            d.LineToF();
        },
        [=](YDrawer& d, YColorOp op)
        {
            for (int i = 0; i < 5; ++i)
                d.Line({2, 2 + 9 * i}, {45, 45 - 9 * i}, YLineStyle{kInk, op, 1});
        },
        [=](YDrawer& d, YColorOp op)
        {
            for (int i = 0; i < 5; ++i)
                d.LineToF({2.3, 2.6 + 9.1 * i}, {45.2, 44.8 - 9.3 * i}, YLineStyle{kInk, op, 1});
        },
        [=](YDrawer& d, YColorOp op)
        {
            for (int i = 0; i < 4; ++i)
                d.Rectangle({3 + 5 * i, 3 + 5 * i, 44 - 5 * i, 44 - 5 * i}, kInk, op);
        },
        [=](YDrawer& d, YColorOp op) {
            d.FillRectangle({6, 6, 41, 41}, kInk, op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            // The cell is split into two bands of 20 rows, 3 to 22 and 25 to 44, so both gradient
            // modes show side by side for each operation.
            d.FillRectangleGradient({3, 3, 44, 22}, kInk, YColor(250, 80, 20, 120), 1, op);
            d.FillRectangleGradient({3, 25, 44, 44}, kInk, YColor(250, 80, 20, 120), 2, op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            d.RoundRectangle({3, 3, 44, 44}, 12, kInk, op);
            d.RoundRectangle({10, 12, 37, 35}, 5, kInk, op);
        },
        [=](YDrawer& d, YColorOp op) {
            d.FillRoundRectangle({3, 6, 44, 41}, 11, kInk, op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            for (int r = 4; r <= 22; r += 6)
                d.Circle({24, 24}, r, kInk, op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            d.FillCircle({17, 17}, 14, kInk, op);
            d.FillCircle({32, 32}, 14, kInk, op);
        },
        [=](YDrawer& d, YColorOp op) {
            d.FillTriangle({24, 2}, {46, 44}, {2, 36}, kInk, op);
        },
        [=](YDrawer& d, YColorOp op)
        {
            const YList<YVector2DT<int>> points =
                Points<YVector2DT<int>>({{3, 40}, {14, 6}, {24, 36}, {34, 8}, {45, 42}});
            d.PolyLine(points, YLineStyle{kInk, op, 1}, {0, 0});
        },
        [=](YDrawer& d, YColorOp op)
        {
            YList<YVector2DT<double>> points;
            for (int i = 0; i <= 20; ++i)
                points.Add(YVector2DT<double>{2.0 + 2.15 * i, 24.0 + 18.0 * ((i % 4) - 1.5) / 1.5});
            d.PolyLineF(points, YLineStyle{kInk, op, 4}, {0, 0});
        },
        [=](YDrawer& d, YColorOp op)
        {
            const YList<YVector2DT<double>> points =
                Points<YVector2DT<double>>({{2.5, 24.2}, {24.7, 2.9}, {45.9, 24.1}, {24.3, 45.8}});
            d.FillPolygon(points, kInk, op, {0, 0});
        },
        [=](YDrawer& d, YColorOp op)
        {
            YList<YVector2DT<double>> points;
            // One point per pixel column, x from 2 to 46 and always rising; y stays between 8 and
            // 40, inside the cell.
            for (int i = 0; i <= 44; ++i)
                points.Add(YVector2DT<double>{2.0 + i, 24 + 16 * std::sin(i * 0.25)});
            d.PaintHorizontalPolyLine(points, YLineStyle{kInk, op, 3}, {0, 0});
        },
        [=](YDrawer& d, YColorOp op)
        {
            YList<YVector2DT<double>> points;
            for (int i = 0; i <= 44; ++i)
                points.Add(YVector2DT<double>{2.0 + i, 20 + 14 * std::sin(i * 0.25)});
            // The curve swings 14 around 20, from 6 to 34, so it stays above the level 44 passed
            // with it.
            d.PaintHorizontalGraph(points, 44, kInk, op, {0, 0});
        },
        [=](YDrawer& d, YColorOp op)
        {
            YList<YVector2DT<double>> upper;
            YList<YVector2DT<double>> lower;
            // Both curves share the same x at each index. The upper one lies within 6 to 26 and
            // the lower within 26 to 42, so they do not cross and the interval between them never
            // turns over.
            for (int i = 0; i <= 44; ++i)
            {
                upper.Add(YVector2DT<double>{2.0 + i, 16 + 10 * std::sin(i * 0.2)});
                lower.Add(YVector2DT<double>{2.0 + i, 34 + 8 * std::cos(i * 0.3)});
            }
            d.PaintHorizontalIntervalGraph(upper, lower, kInk, op, {0, 0});
        },
        [=](YDrawer& d, YColorOp)
        {
            // This slot has no operation to pass on, so the parameter is left unnamed and all 16
            // columns look alike. The steps give 11 by 11 separate pixels, and x * 5 reaches 210
            // at most, within a byte.
            for (int y = 2; y < 46; y += 4)
                for (int x = 2; x < 46; x += 4)
                    d.SetPixel({x, y}, YColor(uint8_t(x * 5), uint8_t(y * 5), 200, 255));
        },
    };
}

// The last row: the eight gradient types, then a framed rectangle of each corner type, plain and with a
// gradient.
void PaintStyleRow(YDrawer& d, int column)
{
    // The column number is itself the gradient type here, 0 to 7; columns 8 to 15 go on to the
    // framed rectangles.
    if (column < 8)
    {
        YPaintGradient(d, {2, 2, kCell - 3, kCell - 3}, YColor(30, 60, 160), YColor(240, 200, 60),
                       YGradientType(column), YColorOp::Copy);
        return;
    }
    YFramedRectangle f;
    f.rect = {3, 3, kCell - 4, kCell - 4};
    f.borderColour = YColor(20, 20, 30, 230);
    f.lineWidth = 3;
    f.cornerSize = 10;
    f.fillColour = YColor(30, 60, 160);
    // Even columns use the fill colour at both ends, which makes the gradient look plain; odd
    // columns show a real one.
    f.gradientColour = column % 2 ? YColor(240, 200, 60) : f.fillColour;
    f.gradientType = YGradientType::Vertical;
    // Two neighbouring columns share a corner type: 8 and 9 give 0, 14 and 15 give 3.
    f.cornerType = YCornerType((column - 8) / 2);
    YPaintFramedRectangle(d, f);
}

} // namespace

// Gives 836 x 1356 pixels: 16 columns and 26 rows of 52, plus the closing gap. It needs no
// Sources, so a caller can size its target without loading the font.
YVector2DT<int> YDrawerPageSize()
{
    // The rows of the slots (Rows) and the style row.
    constexpr int rows = kSlotRows + 1;
    return {kGap + kColumns * (kCell + kGap), kGap + rows * (kCell + kGap)};
}

void YPaintDrawerPage(YDrawer& drawer)
{
    Sources sources;
    const std::vector<YSlotRow> rows = Rows(sources);
    // Ties the constant to the real list. If the two differed, the style row would be lost or
    // repeated, and the page size would not fit the content.
    assert(int(rows.size()) == kSlotRows);
    const YVector2DT<int> size = YDrawerPageSize();
    // A half-transparent background whose hue runs across the columns and down the rows, blitted whole.
    YBitmap background(size);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            background.GetPixels()[y * size.x + x] =
                YColor(uint8_t(60 + 150 * x / size.x), uint8_t(200 - 120 * y / size.y),
                       uint8_t(110 + 60 * ((x + y) / 24 % 2)), 128);
    drawer.SetClipRect({0, 0, size.x - 1, size.y - 1});
    // The last pixel is size - 1 in both directions, because the rectangle's edges are inclusive.
    drawer.BitBlt(YRectT<int>{0, 0, size.x - 1, size.y - 1}, background, {0, 0}, 255, YColorOp::Copy);
    // Runs one step past the slot rows on purpose: row 25 is the style row.
    for (int row = 0; row <= kSlotRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            // A drawer of its own for each cell, so the rows can draw from (0, 0) wherever the
            // cell lies. Row 1, column 2 gets the offset (108, 56). It points to the page's drawer
            // and lives for this one step only.
            YDrawer cell;
            cell.parent = &drawer;
            cell.offset = {kGap + column * (kCell + kGap), kGap + row * (kCell + kGap)};
            cell.size = {kCell, kCell};
            cell.SetClipRect({0, 0, kCell - 1, kCell - 1});
            if (row < int(rows.size()))
                rows[size_t(row)](cell, YColorOp(int32_t(column + 1)));
            else
                PaintStyleRow(cell, column);
        }
    // Leaves the caller's drawer clipped to the page; a clip it had before the call is not
    // restored.
    drawer.SetClipRect({0, 0, size.x - 1, size.y - 1});
}
