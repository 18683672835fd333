// YRecordingDrawer: a drawer that writes every slot call it receives as one line of text, for tests of
// code that paints through the drawing interface.
#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// A point list of the given points, in order.
template <typename T>
YList<T> ListOf(std::initializer_list<T> items)
{
    YList<T> list;
    for (const T& item : items)
        list.Add(item);
    return list;
}

// Records each call with its arguments, e.g. "FillRectangle (5, 5, 14, 14) (1, 2, 3, 4) op 1". Images
// are named by their size ("bitmap 30x20"). It answers the size, clip and style questions with values
// of its own that a test can recognise. Nothing is drawn.
class YRecordingDrawer : public YDrawer
{
public:
    using YDrawer::AlignedTextOut;
    using YDrawer::AlphaMask;
    using YDrawer::BitBlt;

    // One line for each recorded call, in the order of arrival. Nothing here empties the list, so
    // a drawer used for several paints collects all their calls.
    std::vector<std::string> calls;
    // GetClipRect answers this and SetClipRect replaces it, so code that saves and restores the
    // clip gets its own rectangle back. A test may assign it directly, which leaves no line in
    // calls.
    YRectT<int> clip{0, 0, 99, 49};
    uint8_t paintState = 0;

    // The const questions, which are the size, the paint state and the clip, are not recorded,
    // because Record appends to calls and so cannot run in a const method.
    int32_t GetWidth() const override { return 100; }
    int32_t GetHeight() const override { return 50; }
    // The comma operator records the call first and then yields the answer. The pointer is to a
    // member, so it is valid as long as the drawer lives and the caller must not delete it.
    YAlphaMask* GetIcon(int32_t number) override { return Record("GetIcon", number), &icon; }
    YBitmap* GetBitmap(int32_t number) override { return Record("GetBitmap", number), &bitmap; }
    // The answer is null, so code under test that uses the font without a check cannot run on this
    // drawer.
    YFont* GetFont(int32_t number) override { return Record("GetFont", number), nullptr; }
    YColor GetColor(int32_t number) override { return Record("GetColor", number), YColor(9, 8, 7, 6); }
    // The channels rise here and fall in the answer of GetColor, so a test can tell which of the
    // two a painted colour came from.
    YColor AdaptColor(YColor colour) override { return Record("AdaptColor", colour), YColor(6, 7, 8, 9); }
    int32_t GetMetric(int32_t number) override { return Record("GetMetric", number), 42; }
    // The factors differ, 2 here and 3 in ScaleY, so swapped axes show: a length of 5 becomes 10
    // or 15.
    int32_t ScaleX(int32_t length) override { return Record("ScaleX", length), length * 2; }
    int32_t ScaleY(int32_t length) override { return Record("ScaleY", length), length * 3; }
    uint8_t GetPaintState() const override { return paintState; }
    // The call is recorded even if the state stays the same.
    void SetPaintState(uint8_t state) override { Record("SetPaintState", int(state)), paintState = state; }
    YRectT<int> GetClipRect() const override { return clip; }
    // Each change is written down, the restoring one included, so a test can check that a narrowed
    // clip was put back.
    void SetClipRect(const YRectT<int>& rect) override { Record("SetClipRect", rect), clip = rect; }
    // A traced call: target (1, 2, 30, 40), a 10 by 8 pattern, its part (0, 1, 5, 6), alpha 99 and
    // YColorOp::Add give "PatBlt (1, 2, 30, 40) image 10x8 (0, 1, 5, 6) 99 op 7".
    void PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                YColorOp op) override
    {
        Record("PatBlt", dest, pattern, patternRect, int(alpha), op);
    }
    // The source is given by its origin alone, so the line has a point where the stretching slots
    // have a rectangle. An override hides the other base overloads of its name, and the using
    // declaration at the top of the class keeps them callable.
    void BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                YColorOp op) override
    {
        Record("BitBlt", dest, source, origin, int(alpha), op);
    }
    // A mask is written with the word "image" too, so the slot name tells it from a bitmap.
    void AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                   YColorOp op) override
    {
        Record("AlphaMask", dest, mask, origin, colour, op);
    }
    void StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                    YColorOp op) override
    {
        Record("StretchBlt", dest, source, sourceRect, int(alpha), op);
    }
    void StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override
    {
        Record("StretchBltH", dest, source, sourceRect, int(alpha), op);
    }
    void StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override
    {
        Record("StretchBltV", dest, source, sourceRect, int(alpha), op);
    }
    // The font is compared by its address. While knownFont is null each font is written as "other
    // font", since a reference has no null address. The text is made a std::string to pick the
    // quoting overload of Put.
    void AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                        YColor colour, YColorOp op) override
    {
        Record("AlignedTextOut", &font == knownFont ? "font" : "other font", rect,
               std::string(text.ToUTF8(true).GetData()), int(flags), colour, op);
    }
    void LineTo(const YVector2DT<int>& to, const YLineStyle& style) override { Record("LineTo", to, style); }
    void Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style) override
    {
        Record("Line", from, to, style);
    }
    void LineToF(const YVector2DT<double>& to, const YLineStyle& style) override
    {
        Record("LineToF", to, style);
    }
    void LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                 const YLineStyle& style) override
    {
        Record("LineToF", from, to, style);
    }
    // The three forms of LineToF share one slot name and are told apart by their arguments: none,
    // one point or two. This one writes just "LineToF".
    void LineToF() override { Record("LineToF"); }
    void Rectangle(YRectT<int> rect, YColor colour, YColorOp op) override
    {
        Record("Rectangle", rect, colour, op);
    }
    void FillRectangle(YRectT<int> rect, YColor colour, YColorOp op) override
    {
        Record("FillRectangle", rect, colour, op);
    }
    // The colours keep the order of the call, so a reversed gradient differs in its text only by
    // the swapped colours.
    void FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                               YColorOp op) override
    {
        Record("FillRectangleGradient", rect, first, second, direction, op);
    }
    void RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override
    {
        Record("RoundRectangle", rect, radius, colour, op);
    }
    void FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override
    {
        Record("FillRoundRectangle", rect, radius, colour, op);
    }
    void Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override
    {
        Record("Circle", centre, radius, colour, op);
    }
    void FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override
    {
        Record("FillCircle", centre, radius, colour, op);
    }
    void FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                      YColorOp op) override
    {
        Record("FillTriangle", a, b, c, colour, op);
    }
    // The offset is written after the style and is not added to the points.
    void PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                  const YVector2DT<int>& pointOffset) override
    {
        Record("PolyLine", points, style, pointOffset);
    }
    void PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                   const YVector2DT<int>& pointOffset) override
    {
        Record("PolyLineF", points, style, pointOffset);
    }
    void FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override
    {
        Record("FillPolygon", points, colour, op, pointOffset);
    }
    // Whole coordinates print without a decimal point, so this overload and the one for int points
    // can give the same line.
    void FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override
    {
        Record("FillPolygon", points, colour, op, pointOffset);
    }
    void PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                 const YVector2DT<int>& pointOffset) override
    {
        Record("PaintHorizontalPolyLine", points, style, pointOffset);
    }
    // The list may be changed by a drawer, as the reference is not const, but here it is only
    // read.
    void PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour, YColorOp op,
                              const YVector2DT<int>& pointOffset) override
    {
        Record("PaintHorizontalGraph", points, baseline, colour, op, pointOffset);
    }
    void PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                      const YList<YVector2DT<double>>& lower, YColor colour, YColorOp op,
                                      const YVector2DT<int>& pointOffset) override
    {
        Record("PaintHorizontalIntervalGraph", upper, lower, colour, op, pointOffset);
    }
    void SetPixel(const YVector2DT<int>& point, YColor colour) override { Record("SetPixel", point, colour); }

    // The answers of GetIcon and GetBitmap, and the font AlignedTextOut recognises.
    YAlphaMask icon;
    // Empty until a test assigns something to it; GetBitmap hands out its address whatever number
    // is asked for.
    YBitmap bitmap;
    // Not owned: the test sets it to the font it passes on and keeps that font alive.
    YFont* knownFont = nullptr;

private:
    static void Put(std::ostream& out, int value) { out << value; }
    // The stream's default precision is six significant digits, so doubles that differ only beyond
    // that look equal in the text.
    static void Put(std::ostream& out, double value) { out << value; }
    static void Put(std::ostream& out, const char* value) { out << value; }
    // The quotes set text apart from the unquoted words for fonts, and they show leading or
    // trailing spaces. Quotes within the text are not escaped.
    static void Put(std::ostream& out, const std::string& value) { out << '"' << value << '"'; }
    // The enumerator's number is written, so expected texts change if the order of YColorOp
    // changes: Alphablend is 1, Copy 3 and Add 7.
    static void Put(std::ostream& out, YColorOp op) { out << "op " << int(op); }
    // The casts matter because a stream writes a uint8_t as a character and not as a number.
    static void Put(std::ostream& out, const YColor& c)
    {
        out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha)
            << ")";
    }
    // The four edges as they are stored, not a width and height: a rectangle of 10 by 10 pixels at
    // (5, 5) is "(5, 5, 14, 14)".
    template <typename T>
    static void Put(std::ostream& out, const YRectT<T>& r)
    {
        out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    }
    template <typename T>
    static void Put(std::ostream& out, const YVector2DT<T>& p)
    {
        out << "(" << p.x << ", " << p.y << ")";
    }
    // Colour, operation and width are the parts that reach the text; a difference in any other
    // part of a style would not be seen.
    static void Put(std::ostream& out, const YLineStyle& s)
    {
        out << "style ";
        Put(out, s.colour);
        out << " op " << int(s.op) << " width " << s.width;
    }
    // Bitmaps and masks both arrive here through their common base. Only the size is written, so
    // two images of equal size look the same.
    static void Put(std::ostream& out, const YBaseBitmap& b)
    {
        out << "image " << b.GetWidth() << "x" << b.GetHeight();
    }
    // Elements are written by their own Put overload, with a space between them and no comma:
    // "[(1, 2) (3, 4)]". An empty list gives "[]".
    template <typename T>
    static void Put(std::ostream& out, const YList<T>& list)
    {
        out << "[";
        for (int i = 0; i < list.GetCount(); ++i)
        {
            if (i)
                out << " ";
            Put(out, list[i]);
        }
        out << "]";
    }

    // The fold over the comma operator runs from left to right and puts a space before each
    // argument, so the text follows the order of the call. The overload of Put is chosen by type
    // at compile time, and an argument type without a fitting one does not compile. With no
    // arguments just the slot name remains.
    template <typename... TArgs>
    void Record(const char* slot, const TArgs&... args)
    {
        std::ostringstream out;
        out << slot;
        ((out << " ", Put(out, args)), ...);
        calls.push_back(out.str());
    }
};
