// YDrawerToYBitmap: the software drawer on a YBitmap, and the rasteriser's primitives it dispatches to.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YColor.h"
#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "graphics/drawing/YDrawer.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YFont;
class YString;
struct YPolygonEdge;
struct YTextLayout;

// The drawer that paints in software into `target`, a 32-bit YBitmap it does not own. Each drawing slot
// checks its operation once (0 and values above 16 draw nothing) and calls the primitive instance of
// that operation; Copy blits and opaque Alphablend fills take the bitmap's plain copy and fill. Every
// slot that draws sets the target's changed flag, so the OpenGL drawer uploads the bitmap again. The
// style questions (slots 4 to 13) are the base class's: a plain bitmap drawer has no parent and answers
// neutrally. Without a target the drawer answers sizes 0 and an empty clip and draws nothing. The path
// of LineTo and the one-point LineToF keeps its current points in the target (penPosition and
// floatPenPosition) and its segment counter here. Main thread, during one paint; nothing is locked.
//
// The primitives of the bitmap drawer are static members. Each family is one template over the
// drawing operation Op (1 to 16) with the pixel rule YPixelOp<Op> inlined in its loops; all members of
// a family visit the same pixels in the same order and differ only in that rule. YWithColorOpInstance
// turns an operation value into the family's member. Every primitive draws into a 32-bit target only (a
// paletted or empty target, and a paletted or empty source, draw nothing), writes nothing outside the
// target's clip rectangle, takes any 32-bit coordinates without overflow, writes the target's pixels
// (and the pen positions of the line primitives) and nothing else, does not set the changed flag, and
// reports nothing. The instances for operations 1 to 16 are compiled into the library.
class YDrawerToYBitmap : public YDrawer
{
public:
    // A drawer without a target (it draws nothing until `target` is set).
    YDrawerToYBitmap() = default;
    // A drawer on `target` (not owned; it must outlive the drawer's use).
    explicit YDrawerToYBitmap(YBitmap* bitmap)
        : target(bitmap)
    {
    }

    // --- The slots ----------------------------------------------------------------------------------

    // The second forms of the image slots and the public text output stay visible beside the overrides.
    // The public text output with its shadow is the base class's; it draws through slot 24 below.
    using YDrawer::AlignedTextOut;
    using YDrawer::AlphaMask;
    using YDrawer::BitBlt;

    // The target's width and height.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    // The target's clip rectangle.
    YRectT<int> GetClipRect() const override;
    // The target's clip becomes `rect` cut to the picture (left and top at least 0, right and bottom at
    // most width - 1 and height - 1); it may come out empty.
    void SetClipRect(const YRectT<int>& rect) override;
    // Nothing for an empty pattern; otherwise PatBltOp with the opacity `alpha`, tiled from dest's
    // top-left corner.
    void PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                YColorOp op) override;
    // Copy: the plain copy YBitmap::CopyPlain (alpha not used); other operations: BitBltOp with the
    // opacity `alpha`. Catches every exception.
    void BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                YColorOp op) override;
    // AlphaMaskOp (which follows the mask's runs when it has them).
    void AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                   YColorOp op) override;
    // StretchBltOp with the opacity `alpha`.
    void StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                    YColorOp op) override;
    // Nothing for an empty source; otherwise StretchBltHOp or StretchBltVOp.
    void StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override;
    void StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override;
    // AlignedTextOutOp of the operation (the text laid out in `rect` and painted glyph by glyph).
    // Catches every exception.
    void AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                        YColor colour, YColorOp op) override;
    // The first call of a path only sets the target's penPosition (floatPenPosition); the following ones
    // draw LineToOp (LineToFOp) from there. Every call counts, also one with an operation that draws
    // nothing.
    void LineTo(const YVector2DT<int>& to, const YLineStyle& style) override;
    void LineToF(const YVector2DT<double>& to, const YLineStyle& style) override;
    // LineOp and LineFOp.
    void Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style) override;
    void LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                 const YLineStyle& style) override;
    // Starts a new path (the segment counter becomes 0).
    void LineToF() override;
    // The outline: RectangleOp, Copy and AddAndOverflow written here with the same rows and columns.
    void Rectangle(YRectT<int> rect, YColor colour, YColorOp op) override;
    // The fill with the operation's pixel rule at the colour's alpha; Copy, and Alphablend at alpha 255,
    // write the colour exactly (YBitmap::FillPlain). Catches every exception.
    void FillRectangle(YRectT<int> rect, YColor colour, YColorOp op) override;
    // One FillRectangle (through the virtual table) per visible column (direction 1) or row (any other
    // direction) with the colour t/255 of the way from `first` to `second`, each channel
    // (first * (255 - t) + second * t) >> 8. Catches every exception.
    void FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                               YColorOp op) override;
    // RoundRectangleOp, FillRoundRectangleOp, CircleOp, FillCircleOp and FillTriangleOp (the last
    // catches every exception).
    void RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override;
    void FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override;
    void Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override;
    void FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override;
    void FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                      YColorOp op) override;
    // PolyLineOp and PolyLineFOp on style.op.
    void PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                  const YVector2DT<int>& pointOffset) override;
    void PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                   const YVector2DT<int>& pointOffset) override;
    // FillPolygonOp, integer or float points; both catch every exception.
    void FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override;
    void FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override;
    // This drawer's PolyLineF with the same arguments.
    void PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                 const YVector2DT<int>& pointOffset) override;
    // Fewer than 2 points: nothing. Otherwise the curve closed by (last x, baseline) and (first x,
    // baseline), filled through this drawer's float FillPolygon; the two points are taken off again and
    // the list's storage fitted, also when the fill throws. Catches every exception.
    void PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour, YColorOp op,
                              const YVector2DT<int>& pointOffset) override;
    // Fewer than 2 upper points: nothing. Otherwise the upper curve followed by the lower one reversed,
    // filled through this drawer's float FillPolygon; `upper` gets its count back (storage fitted), also
    // when the fill throws. Catches every exception.
    void PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                      const YList<YVector2DT<double>>& lower, YColor colour, YColorOp op,
                                      const YVector2DT<int>& pointOffset) override;
    // The pixel becomes the colour when it lies inside the target's clip rectangle.
    void SetPixel(const YVector2DT<int>& point, YColor colour) override;

    // LineTo and one-point LineToF calls since the path began, held at 1 once above 0 (only whether it
    // is above 0 matters, and a drawer that lives across paints must not overflow).
    int32_t GetSegmentCounter() const { return m_segmentCounter; }

    // The bitmap drawn into; not owned; null draws nothing.
    YBitmap* target = nullptr;

    // --- Pattern, blits and masks (source-pixel and mask coverage) -------------------------------------

    // Tiles `dest` with the `patternRect` tile of `pattern` (cut to the pattern; an empty tile draws
    // nothing), the tile's first pixel lying at (originX, originY). Each pixel takes its tile pixel with
    // the strength ((tile alpha + 1) * colour.alpha) >> 8; only colour.alpha is read.
    template <YColorOp::Value Op>
    static void PatBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect,
                         const YColor& colour, int32_t originX, int32_t originY);
    // Draws `source` from `sourcePos` into `dest` pixel for pixel, clipped as YBaseBitmap::ClipBlit, with
    // the strength ((source alpha + 1) * colour.alpha) >> 8. Copy is the plain copy YBitmap::CopyPlain
    // (source alpha kept, colour.alpha ignored, changed flag set).
    template <YColorOp::Value Op>
    static void BitBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& source, YVector2DT<int> sourcePos,
                         const YColor& colour);
    // Paints `colour` into `dest` through the mask bytes from `maskPos` (clipped as a blit), each with the
    // strength (byte * (colour.alpha + 1)) >> 8. With a run list only the runs' pixels are visited;
    // without, every pixel of the clipped rectangle (zero bytes included).
    template <YColorOp::Value Op>
    static void AlphaMaskOp(YBitmap& target, YRectT<int> dest, const YAlphaMask& mask,
                            YVector2DT<int> maskPos, const YColor& colour);
    // Draws the `sourceRect` of `source` (inclusive positions: dest.left shows sourceRect.left, dest.right
    // sourceRect.right) scaled over `dest` with bilinear samples in single precision; each pixel takes
    // its sample with the strength ((sample alpha + 1) * colour.alpha) >> 8. Source positions outside the
    // source sample its nearest edge pixel.
    template <YColorOp::Value Op>
    static void StretchBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& source, const YColor& colour,
                             YRectT<float> sourceRect);
    // Columns stretched like StretchBltOp, source rows sourceTop ... sourceBottom (cut to the source)
    // repeated down `dest` from its unclipped top; no source row to repeat draws nothing.
    template <YColorOp::Value Op>
    static void StretchBltHOp(YBitmap& target, YRectT<int> dest, const YBitmap& source, int32_t sourceTop,
                              int32_t sourceBottom, const YColor& colour, float sourceLeft,
                              float sourceRight);
    // Rows stretched, source columns sourceLeft ... sourceRight repeated across `dest` from its unclipped
    // left; no source column to repeat draws nothing.
    template <YColorOp::Value Op>
    static void StretchBltVOp(YBitmap& target, YRectT<int> dest, const YBitmap& source, int32_t sourceLeft,
                              int32_t sourceRight, const YColor& colour, float sourceTop, float sourceBottom);

    // --- Lines (colour with coverage) ------------------------------------------------------------------

    // The anti-aliased one-pixel line from `from` to `to`, both ends included, clipped with YClipLine:
    // along the major axis each step shares 255 between the pixel nearest the ideal line and its
    // neighbour; drawing a to b and b to a gives the same pixels.
    template <YColorOp::Value Op>
    static void LineOp(YBitmap& target, YVector2DT<int> from, YVector2DT<int> to, const YColor& colour);
    // LineOp from the target's penPosition to `to`, which becomes the pen position (also when nothing
    // was visible); nothing at all when `to` is the pen position.
    template <YColorOp::Value Op>
    static void LineToOp(YBitmap& target, YVector2DT<int> to, const YColor& colour);
    // The soft line between float points: samples one pixel length apart from the left (or, nearly
    // vertical, the upper) end, each spread over its four pixels with bilinear weights. A non-finite
    // coordinate draws nothing.
    template <YColorOp::Value Op>
    static void LineFOp(YBitmap& target, const YColor& colour, double x1, double y1, double x2, double y2);
    // LineFOp from the target's floatPenPosition to `to`, which becomes the float pen position; nothing at
    // all when both coordinates are within 1e-20 of it.
    template <YColorOp::Value Op>
    static void LineToFOp(YBitmap& target, YVector2DT<double> to, const YColor& colour);
    // The open chain through `points` + `offset`: the pen moves to the first point, then LineToOp to each
    // following one. An empty list draws nothing and leaves the pen.
    template <YColorOp::Value Op>
    static void PolyLineOp(YBitmap& target, const YList<YVector2DT<int>>& points, YVector2DT<int> offset,
                           const YColor& colour);
    // The same with float points and LineToFOp.
    template <YColorOp::Value Op>
    static void PolyLineFOp(YBitmap& target, const YList<YVector2DT<double>>& points, YVector2DT<int> offset,
                            const YColor& colour);

    // --- Rectangles, rounded shapes and circles ---------------------------------------------------------

    // The one-pixel outline of the rectangle spanned by (x1, y1) and (x2, y2): rows y1 and y2, then the
    // sides at x1 and x2 over the rows strictly between them. Plain colour.
    template <YColorOp::Value Op>
    static void RectangleOp(YBitmap& target, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            const YColor& colour);
    // Column x from row ya to row yb (either order), top to bottom. Plain colour.
    template <YColorOp::Value Op>
    static void VerticalLineOp(YBitmap& target, int32_t x, int32_t ya, int32_t yb, const YColor& colour);
    // The rectangle p1 (top-left) to p2 (bottom-right) filled, its corners rounded to `radius` (reduced
    // to half the width and height; a negative radius counts as 0) with anti-aliased arcs; corners in
    // reverse order draw nothing. Each pixel is stepped once.
    template <YColorOp::Value Op>
    static void FillRoundRectangleOp(YBitmap& target, YVector2DT<int> p1, YVector2DT<int> p2, int32_t radius,
                                     const YColor& colour);
    // The one-pixel outline of the same rectangle with anti-aliased quarter circles two pixels wide at
    // the corners (a negative radius counts as 0).
    template <YColorOp::Value Op>
    static void RoundRectangleOp(YBitmap& target, YVector2DT<int> p1, YVector2DT<int> p2, int32_t radius,
                                 const YColor& colour);
    // The anti-aliased ring of `radius` around `centre`.
    template <YColorOp::Value Op>
    static void CircleOp(YBitmap& target, YVector2DT<int> centre, int32_t radius, const YColor& colour);
    // The disc of `radius` around `centre` with an anti-aliased rim; a radius of 0 or below draws
    // nothing.
    template <YColorOp::Value Op>
    static void FillCircleOp(YBitmap& target, YVector2DT<int> centre, int32_t radius, const YColor& colour);

    // --- Scan-line fills (plain colour) -----------------------------------------------------------------

    // Fills the closed outlines described by `edges` row by row with the non-zero winding rule, each
    // covered pixel once. Sorts the list in edge order.
    template <YColorOp::Value Op>
    static void FillScanLinesOp(YBitmap& target, YList<YPolygonEdge>& edges, const YColor& colour);
    // The triangle of the three corners.
    template <YColorOp::Value Op>
    static void FillTriangleOp(YBitmap& target, const YVector2DT<int> points[3], const YColor& colour);
    // The closed polygon through `points` + `offset`.
    template <YColorOp::Value Op>
    static void FillPolygonOp(YBitmap& target, const YList<YVector2DT<int>>& points, YVector2DT<int> offset,
                              const YColor& colour);
    // The same with float points, each made whole pixels by truncating offset + point toward zero.
    template <YColorOp::Value Op>
    static void FillPolygonOp(YBitmap& target, const YList<YVector2DT<double>>& points,
                              YVector2DT<int> offset, const YColor& colour);

    // --- Text (glyph masks, graphics/text/YDrawerToYBitmapText.cpp) ---------------------------------------

    // Lays `text` out in `rect` with the layout flags (low 8 bits of `flags`, YTextLayout) and paints it
    // with TextRunOp. The first line is painted wherever the layout puts it, further lines while their
    // top is not below the rectangle's bottom; glyphs are cut only by the clip rectangle. An empty text
    // paints nothing; exceptions of the font pass on.
    template <YColorOp::Value Op>
    static void AlignedTextOutOp(YBitmap& target, YRectT<int> rect, const YString& text, YFont& font,
                                 uint32_t flags, const YColor& colour);
    // Paints the lines of a started layout from its current one, each glyph's mask with AlphaMaskOp at
    // the pen (pen moves by the advance, the letter spacing and a share of the spare pixels at each blank
    // or tab); characters below 32 other than tab are skipped. Works on its own copy of the layout; the
    // glyphs come from the source's font (rendered on first use), nothing else allocates.
    template <YColorOp::Value Op>
    static void TextRunOp(YBitmap& target, const YColor& colour, YTextLayout layout);

private:
    // Calls `draw` with the target and the operation's instance tag when there is a 32-bit target and
    // the operation is 1 to 16, after setting the changed flag; true when it was called.
    template <typename TDraw>
    bool Dispatch(YColorOp op, TDraw&& draw);

    int32_t m_segmentCounter = 0;
};
