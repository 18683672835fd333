// YDrawer: the drawing interface every control paints through, and its line record YLineStyle.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YColor.h"
#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YFont;
class YString;

// The line record of the line slots: colour, drawing operation and width in pixels. The bitmap drawer
// ignores the width; the OpenGL drawer draws lines that wide.
struct YLineStyle
{
    YColor colour;
    YColorOp op;
    int32_t width = 1;
};

// The one interface through which controls, meters, graphs and styled text paint. Coordinates are
// signed 32-bit pixels of the drawer's target, x to the right and y downward; rectangles include all
// four edges. Every drawing slot takes a YColorOp: operation 0 `None` and values above 16 draw nothing
// on the bitmap drawer. The bitmap drawer (YDrawerToYBitmap) and the OpenGL drawer implement the slots;
// the interface itself is not abstract: a plain YDrawer is a sub-drawer, a window onto `parent` that
// adds `offset` to every coordinate and hands each call on to the parent's slot of the same kind. A
// sub-drawer without a parent (a drawer made only to measure) answers sizes 0, an empty clip and the
// neutral style answers, and draws nothing.
//
// A drawer owns nothing: parent, bitmaps, masks and fonts belong to the caller and must outlive the
// call. Drawers are used on the painting (main) thread during one paint call. No slot throws, except
// where an implementation says so; the slots declared here keep their order, which is the order of
// the virtual table every drawer shares.
class YDrawer
{
public:
    YDrawer() = default;
    YDrawer(const YDrawer&) = default;
    YDrawer& operator=(const YDrawer&) = default;
    // Does nothing: a drawer owns nothing.
    virtual ~YDrawer();

    // --- Size, style questions and clip (slots 2 to 15) --------------------------------------------------

    // Width and height in pixels: the own size when not 0, else the parent's less the offset (0 without
    // a parent).
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    // The style's standard icon `number` (a YStdIcon) as an alpha mask; null when there is none. The
    // base asks the parent (null without one).
    virtual YAlphaMask* GetIcon(int32_t number);
    // The style's standard bitmap `number` (a YStdBitmap); null when none.
    virtual YBitmap* GetBitmap(int32_t number);
    // The style's font `number` (a YStdFont; -1 the painting control's own font); null when none.
    virtual YFont* GetFont(int32_t number);
    // The style's colour `number` for the painting control and state; transparent black without a style.
    virtual YColor GetColor(int32_t number);
    // The colour adapted to the painting control and state; unchanged without a style.
    virtual YColor AdaptColor(YColor colour);
    // The style's metric `number` (a YStdMetric), pixels; 0 without a style.
    virtual int32_t GetMetric(int32_t number);
    // A length scaled by the style's horizontal or vertical factor (truncated toward zero); unchanged
    // without a style.
    virtual int32_t ScaleX(int32_t length);
    virtual int32_t ScaleY(int32_t length);
    // The visual state bits of the painting control (1 hovered, 2 focused, 4 pressed, 8 highlighted).
    virtual uint8_t GetPaintState() const;
    virtual void SetPaintState(uint8_t state);
    // The clip rectangle in this drawer's coordinates; (0, 0, -1, -1) when nothing can be drawn.
    virtual YRectT<int> GetClipRect() const;
    // Sets the clip rectangle (cut to the target by the implementation; it may come out empty).
    virtual void SetClipRect(const YRectT<int>& rect);

    // --- Images (slots 16 to 23) ----------------------------------------------------------------------

    // Tiles `dest` with the `patternRect` part of `pattern`, starting at dest's top-left corner, with the
    // opacity `alpha` (255 opaque).
    virtual void PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                        YColorOp op);
    // Draws `source` from `origin` into `dest` pixel for pixel with the opacity `alpha`.
    virtual void BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                        YColorOp op);
    // Paints `colour` into `dest` through the mask bytes from `origin`.
    virtual void AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                           YColorOp op);
    // Draws the `sourceRect` part of `source` scaled over `dest` with the opacity `alpha`.
    virtual void StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                            YColorOp op);
    // The second forms of BitBlt and AlphaMask (source given by pointer; it must not be null): every
    // drawer keeps these, which call this drawer's first form through the virtual table.
    virtual void BitBlt(const YRectT<int>& dest, const YBitmap* source, const YVector2DT<int>& origin,
                        uint8_t alpha, YColorOp op);
    virtual void AlphaMask(const YRectT<int>& dest, const YAlphaMask* mask, const YVector2DT<int>& origin,
                           YColor colour, YColorOp op);
    // `sourceRect` stretched across `dest` and repeated downward at its own height.
    virtual void StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                             YColorOp op);
    // `sourceRect` repeated across `dest` at its own width and stretched downward.
    virtual void StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                             YColorOp op);

    // --- Text (slot 24) -------------------------------------------------------------------------------

    // The text output every implementation draws: `text` in `font`, laid out in `rect` by the layout
    // flags, in `colour`. Implementations override this slot; controls call the public form below,
    // which takes the font by pointer and adds the offset and the text shadow. The base hands the call
    // to the parent unchanged (no offset).
    virtual void AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                                YColor colour, YColorOp op);
    // The public text output with the text shadow (see textShadowStrength): positions the rectangle by
    // this drawer's offset and draws through slot 24 of this drawer. A null font draws nothing. Catches
    // every exception. (Defined with the fonts.)
    void AlignedTextOut(YFont* font, YRectT<int> rect, const YString& text, uint8_t flags, YColor colour,
                        YColorOp op);

    // --- Lines and shapes (slots 25 to 45) ------------------------------------------------------------

    // Draws from the current point of the path to `to`, which becomes the current point; the first call
    // after LineToF() only sets the current point.
    virtual void LineTo(const YVector2DT<int>& to, const YLineStyle& style);
    // The line from `from` to `to`, both ends included.
    virtual void Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style);
    // LineTo with float points and the float current point.
    virtual void LineToF(const YVector2DT<double>& to, const YLineStyle& style);
    // The line between two float points.
    virtual void LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                         const YLineStyle& style);
    // Starts a new path: the next LineTo or one-point LineToF only sets the current point.
    virtual void LineToF();
    // The one-pixel outline of `rect`.
    virtual void Rectangle(YRectT<int> rect, YColor colour, YColorOp op);
    // `rect` filled.
    virtual void FillRectangle(YRectT<int> rect, YColor colour, YColorOp op);
    // `rect` filled from `first` to `second`: left to right for direction 1, top to bottom otherwise.
    virtual void FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                                       YColorOp op);
    // The outline and the filled form of `rect` with corners rounded to `radius`.
    virtual void RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op);
    virtual void FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op);
    // The ring and the disc of `radius` around `centre`.
    virtual void Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op);
    virtual void FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op);
    // The triangle of the three corners, filled.
    virtual void FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                              YColorOp op);
    // The open chain through every point plus `pointOffset` (the list is not changed).
    virtual void PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                          const YVector2DT<int>& pointOffset);
    virtual void PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                           const YVector2DT<int>& pointOffset);
    // The closed polygon through every point plus `pointOffset`, filled.
    virtual void FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                             const YVector2DT<int>& pointOffset);
    virtual void FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                             const YVector2DT<int>& pointOffset);
    // The curve of a horizontal graph (points in x order) plus `pointOffset`.
    virtual void PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                         const YVector2DT<int>& pointOffset);
    // The area between the curve (points in x order) plus `pointOffset` and the row `baseline` (a row of the
    // target, not moved by either offset). The list may grow during the call; it has its count and its
    // capacity rule's storage again afterwards, also when the fill fails.
    virtual void PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour,
                                      YColorOp op, const YVector2DT<int>& pointOffset);
    // The band between the `upper` and the `lower` curve plus `pointOffset`. `upper` may grow during the call
    // and has its count again afterwards; `lower` is not changed.
    virtual void PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                              const YList<YVector2DT<double>>& lower, YColor colour,
                                              YColorOp op, const YVector2DT<int>& pointOffset);
    // The pixel at `point` becomes `colour` (all four channels, no operation) when it lies inside the
    // clip rectangle.
    virtual void SetPixel(const YVector2DT<int>& point, YColor colour);

    // --- Helpers on the slots -------------------------------------------------------------------------

    // Paints `mask`'s `source` part in `colour` into `target`, shrunk to fit with its aspect kept when it
    // is larger, and placed by the alignment flags (1 left, 2 right, 4 stretch across, 8 top, 16 bottom,
    // 32 stretch down; none: centred): the unscaled mask through AlphaMask when it fits, else the mask's
    // coloured bitmap through StretchBlt. A source or target narrower or lower than 2 pixels draws
    // nothing.
    void PaintAlphaMaskFitted(const YRectT<int>& target, YAlphaMask& mask, const YRectT<int>& source,
                              uint32_t flags, YColor colour, YColorOp op);
    // Paints `bitmap`'s `source` part into `target` with the opacity `alpha`, fitted and placed like
    // PaintAlphaMaskFitted: through BitBlt when it fits unscaled, else through StretchBlt.
    void PaintBitmapFitted(const YRectT<int>& target, const YBitmap& bitmap, const YRectT<int>& source,
                           uint32_t flags, uint8_t alpha, YColorOp op);

    // --- Fields: the sub-drawer's window onto its parent ----------------------------------------------

    // The drawer this sub-drawer draws through; not owned; null for the bitmap and OpenGL drawers.
    YDrawer* parent = nullptr;
    // Added to every coordinate on the way to the parent.
    YVector2DT<int> offset;
    // Width and height; 0 means the parent's (less the offset).
    YVector2DT<int> size;
    // The text shadow of AlignedTextOut, 0 (none) to 255.
    uint8_t textShadowStrength = 0;
};
