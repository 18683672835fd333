// Draws every primitive of the software rasteriser with every drawing operation, one row per primitive
// and one column per operation, onto a half-transparent coloured background, and writes the sheet as PNG;
// with a second file, also the page of the styles' shapes (gradients, framed rectangles, bitmap frames),
// and with a third, the page of text (every operation, and a styled help page).
//   ycontactsheet <output.png> [<shapes.png> [<text.png>]]
#include "YShapesPage.h"
#include "YTextPage.h"
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorOpInstances.h"
#include "graphics/YDrawerToYBitmap.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// Cells repeat every kCell + kGap = 52 pixels, so column 2 starts at 4 + 2 * 52 = 108. The
// coordinates in the rows of main are written for a 48-pixel cell and do not scale with this
// constant.
constexpr int kCell = 48;
constexpr int kGap = 4;
const YColor kInk(40, 150, 235, 210);

// The sources the blits draw from: a gradient with an alpha ramp and a disc-shaped mask with runs.
YBitmap MakeSource(int size)
{
    // `size` must be at least 2, because the ramps divide by size - 1 so that the last column and
    // row reach the full value. With size 24, alpha runs from 120 at x = 0 to 255 at x = 23.
    YBitmap source(YVector2DT<int>{size, size});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            source.GetPixels()[y * size + x] =
                YColor(uint8_t(255 * x / (size - 1)), uint8_t(255 * y / (size - 1)), 96,
                       uint8_t(120 + 135 * x / (size - 1)));
    return source;
}

// Resizes and refills the caller's mask. Its bytes fall with the squared distance from the centre,
// so no square root is needed.
void MakeMask(YAlphaMask& mask, int size)
{
    mask.SetSize(YVector2DT<int>{size, size});
    const int middle = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // For size 32 the limit is 16 * 16 = 256: the centre gets 255, and a pixel 8 away has
            // d = 64 and gets 255 - 63 = 192. The test against the limit has to come first: in the
            // corner d is 512, and the formula would give -255, which wraps to 1 in a byte.
            const int d = (x - middle) * (x - middle) + (y - middle) * (y - middle);
            mask.GetBytes()[y * size + x] =
                uint8_t(d >= middle * middle ? 0 : 255 - 255 * d / (middle * middle));
        }
    // The runs describe the finished bytes, so they are built last; any later change to the bytes
    // needs another call.
    mask.BuildRuns();
}

// One primitive drawn into the cell whose top-left pixel is (x, y), clipped to the cell.
using Drawer = std::function<void(YColorOp, YBitmap&, int, int)>;

// Turns a lambda templated on the operation into a Drawer that takes the operation at run time.
// YWithColorOpInstance hands back an object whose type carries the operation as a constant, and
// that constant becomes the template argument. The lambda is copied into the Drawer, but whatever
// it captured by reference must still outlive it.
template <typename TDraw>
Drawer Row(TDraw draw)
{
    return [draw](YColorOp op, YBitmap& sheet, int x, int y)
    { YWithColorOpInstance(op, [&](auto o) { draw.template operator()<decltype(o)::value>(sheet, x, y); }); };
}
} // namespace

// Returns 0 on success, 1 when a YException ends the drawing or saving, and 2 for a wrong number
// of arguments.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4)
    {
        std::fprintf(stderr, "usage: ycontactsheet <output.png> [<shapes.png> [<text.png>]]\n");
        return 2;
    }
    const YBitmap source = MakeSource(24);
    YAlphaMask mask;
    MakeMask(mask, 32);
    YBitmap pattern(YVector2DT<int>{6, 6});
    // i / 6 is the row and i % 6 the column: i = 1 gives an odd sum and the opaque colour, i = 7
    // gives 1 + 1 and the translucent one. The pattern thus tests both kinds of source alpha.
    for (int i = 0; i < 36; ++i)
        pattern.GetPixels()[i] = (i / 6 + i % 6) % 2 ? YColor(250, 220, 40, 255) : YColor(30, 30, 120, 140);

    // The order here is the order of the rows on the sheet, and the sheet's height follows from
    // the count. The lambdas refer to source, mask and pattern above, which must stay alive while
    // the rows are used.
    const std::vector<Drawer> rows = {
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                // The target is 40 pixels wide and the pattern 6, so six whole tiles fit and a
                // seventh is cut after 4 pixels.
                YDrawerToYBitmap::PatBltOp<Op>(b, {x + 4, y + 4, x + 43, y + 43}, pattern, {0, 0, 5, 5}, kInk,
                                               x + 4, y + 4);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                // Deliberately too large: the target ends at x + 60, past the cell's last pixel x
                // + 47 and past the 24 pixels the source can supply, so the blit depends on
                // clipping.
                YDrawerToYBitmap::BitBltOp<Op>(b, {x + 12, y + 12, x + 60, y + 60}, source, {0, 0}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                // 8 to 39 is 32 pixels, the mask's own size, so the disc is drawn whole and
                // unscaled.
                YDrawerToYBitmap::AlphaMaskOp<Op>(b, {x + 8, y + 8, x + 39, y + 39}, mask, {0, 0}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                YDrawerToYBitmap::StretchBltOp<Op>(b, {x + 2, y + 2, x + 45, y + 45}, source, kInk,
                                                   {0, 0, 23, 23});
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                YDrawerToYBitmap::StretchBltHOp<Op>(b, {x + 2, y + 2, x + 45, y + 45}, source, 4, 9, kInk, 0,
                                                    23);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                YDrawerToYBitmap::StretchBltVOp<Op>(b, {x + 2, y + 2, x + 45, y + 45}, source, 4, 9, kInk, 0,
                                                    23);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                // The slope turns over the five lines: i = 0 falls from (2, 2) to (45, 45), i = 4
                // rises from (2, 38) to (45, 9).
                for (int i = 0; i < 5; ++i)
                    YDrawerToYBitmap::LineOp<Op>(b, {x + 2, y + 2 + 9 * i}, {x + 45, y + 45 - 9 * i}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                for (int i = 0; i < 5; ++i)
                    YDrawerToYBitmap::LineFOp<Op>(b, kInk, x + 2.3, y + 2.6 + 9.1 * i, x + 45.2,
                                                  y + 44.8 - 9.3 * i);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                YList<YVector2DT<int>> points;
                for (const YVector2DT<int> p : {YVector2DT<int>{3, 40}, {14, 6}, {24, 36}, {34, 8}, {45, 42}})
                    points.Add(p);
                YDrawerToYBitmap::PolyLineOp<Op>(b, points, {x, y}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                YList<YVector2DT<double>> points;
                // i % 4 gives the heights 6, 18, 30 and 42 in turn and then jumps back to 6, a
                // saw-tooth with sharp corners.
                for (int i = 0; i <= 20; ++i)
                    points.Add(YVector2DT<double>{2.0 + 2.15 * i, 24.0 + 18.0 * ((i % 4) - 1.5) / 1.5});
                YDrawerToYBitmap::PolyLineFOp<Op>(b, points, {x, y}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                for (int i = 0; i < 4; ++i)
                    YDrawerToYBitmap::RectangleOp<Op>(b, x + 3 + 5 * i, y + 3 + 5 * i, x + 44 - 5 * i,
                                                      y + 44 - 5 * i, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                // The lines shorten from both ends yet never turn over: the last, i = 11, still
                // runs from y + 24 down to y + 34.
                for (int i = 0; i < 12; ++i)
                    YDrawerToYBitmap::VerticalLineOp<Op>(b, x + 2 + 4 * i, y + 2 + 2 * i, y + 45 - i, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y) {
                YDrawerToYBitmap::FillRoundRectangleOp<Op>(b, {x + 3, y + 6}, {x + 44, y + 41}, 11, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                YDrawerToYBitmap::RoundRectangleOp<Op>(b, {x + 3, y + 3}, {x + 44, y + 44}, 12, kInk);
                YDrawerToYBitmap::RoundRectangleOp<Op>(b, {x + 10, y + 12}, {x + 37, y + 35}, 5, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                for (int r = 4; r <= 22; r += 6)
                    YDrawerToYBitmap::CircleOp<Op>(b, {x + 24, y + 24}, r, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                // The centres are about 21 pixels apart and the radii add up to 28, so the discs
                // overlap and the operation also meets its own result.
                YDrawerToYBitmap::FillCircleOp<Op>(b, {x + 17, y + 17}, 14, kInk);
                YDrawerToYBitmap::FillCircleOp<Op>(b, {x + 32, y + 32}, 14, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                const YVector2DT<int> corners[3] = {{x + 24, y + 2}, {x + 46, y + 44}, {x + 2, y + 36}};
                YDrawerToYBitmap::FillTriangleOp<Op>(b, corners, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                // A self-crossing star: its centre is wound twice and still filled once.
                YList<YVector2DT<int>> star;
                for (const YVector2DT<int> p :
                     {YVector2DT<int>{24, 2}, {37, 44}, {3, 17}, {45, 17}, {11, 44}})
                    star.Add(p);
                YDrawerToYBitmap::FillPolygonOp<Op>(b, star, {x, y}, kInk);
            }),
        Row(
            [&]<YColorOp::Value Op>(YBitmap& b, int x, int y)
            {
                YList<YVector2DT<double>> points;
                for (const YVector2DT<double> p :
                     {YVector2DT<double>{2.5, 24.2}, {24.7, 2.9}, {45.9, 24.1}, {24.3, 45.8}})
                    points.Add(p);
                YDrawerToYBitmap::FillPolygonOp<Op>(b, points, {x, y}, kInk);
            }),
    };

    // One column for each operation value 1 to 16; the loop below passes column + 1.
    const int columns = 16;
    const int width = kGap + columns * (kCell + kGap);
    // The extra kGap closes the last row: 19 rows give 4 + 19 * 52 = 992 pixels, beside a width of
    // 836.
    const int height = kGap + int(rows.size()) * (kCell + kGap);
    try
    {
        YBitmap sheet(YVector2DT<int>{width, height});
        // A half-transparent background whose hue runs across the columns and down the rows.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sheet.GetPixels()[y * width + x] =
                    YColor(uint8_t(60 + 150 * x / width), uint8_t(200 - 120 * y / height),
                           uint8_t(110 + 60 * ((x + y) / 24 % 2)), 128);
        for (size_t row = 0; row < rows.size(); ++row)
            for (int column = 0; column < columns; ++column)
            {
                const int x = kGap + column * (kCell + kGap);
                const int y = kGap + int(row) * (kCell + kGap);
                // The right and bottom edges are inclusive, hence the - 1. Without this clip the
                // oversized blit would run into the next cell, which starts at x + 52.
                sheet.SetClipRect(YRectT<int>{x, y, x + kCell - 1, y + kCell - 1});
                rows[row](YColorOp(int32_t(column + 1)), sheet, x, y);
            }
        // The clip still covers just the last cell drawn, so it is opened again before the sheet
        // is saved.
        sheet.ResetClipRect();
        sheet.SaveToPNGFile(YString(argv[1]));
        if (argc >= 3)
        {
            YPaintShapesPage(YString(argv[2]));
            std::printf("shapes page: %s\n", argv[2]);
        }
        if (argc >= 4)
        {
            YPaintTextPage(YString(argv[3]));
            std::printf("text page: %s\n", argv[3]);
        }
    }
    catch (const YException& e)
    {
        // The buffer needs a name of its own so that the text GetData points to is still alive
        // when fprintf reads it.
        const YCHARBuffer message = e.message.ToUTF8(true);
        std::fprintf(stderr, "ycontactsheet: %s\n", message.GetData());
        return 1;
    }
    std::printf("contact sheet: %s (%d x %d)\n", argv[1], width, height);
    return 0;
}
