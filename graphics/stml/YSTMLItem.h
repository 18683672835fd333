// YSTMLItem and YSTMLContainer: the items of a styled-text document, their paint context, sizes and
// background.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "graphics/YColor.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "text/xml/YMLParser.h"

#include <cstdint>
#include <memory>

class YDrawer;
class YFont;
class YSTML;

// What a measuring or painting pass of a styled-text document works with, built by the caller for the
// pass: the document (for its image table), the drawer whose style answers fonts, colours, icons,
// bitmaps, metrics and scaling, and the defaults of runs whose font or colour is -1.
struct YSTMLPaintContext
{
    const YSTML* document = nullptr;
    YDrawer* drawer = nullptr;
    int32_t defaultFont = 0;
    YColor defaultColor;
};

// A width or height of the markup: pixels scaled by the style, a percentage of the space given, or a
// standard metric of the style.
struct YSTMLSize
{
    enum : int32_t
    {
        Pixels = 0,
        Percent = 1,
        Metric = 2,
    };

    int32_t kind = Pixels;
    int32_t value = 0;
    int32_t metric = 0;

    // The empty text gives 0 pixels; a text not starting with a digit is a metric name (YParseStdMetric);
    // otherwise its number, a percentage when the text holds '%' anywhere.
    static YSTMLSize FromText(const YString& text);
    static YSTMLSize FromPercent(int32_t percent) { return YSTMLSize{Percent, percent, 0}; }

    // True for a metric or a non-zero value.
    bool IsGiven() const { return kind == Metric || value != 0; }
    // Metric: the style's metric; otherwise the value scaled (ScaleY when vertical, else ScaleX).
    int32_t Resolve(YSTMLPaintContext& context, bool vertical) const;
    // Percent: space * value / 100 (64-bit, truncated); otherwise min(Resolve, space).
    int32_t ResolveWithin(YSTMLPaintContext& context, int32_t space, bool vertical) const;
    // Percent: max(natural, space * value / 100); otherwise max(natural, min(Resolve, space)).
    int32_t Fit(YSTMLPaintContext& context, int32_t natural, int32_t space, bool vertical) const;
};

// An item of a styled-text document: its height (set by Layout, read by its parent when painting) and
// the background shared by paragraphs, cells and rows. Items own their children. Rectangles are
// inclusive. Main thread; measuring and painting only read the document, except the heights that
// Layout stores and the cell widths that rows compute.
class YSTMLItem : public YObject
{
public:
    // A new deep copy (YSTML copies as a plain container); the base has none.
    virtual std::unique_ptr<YSTMLItem> Clone() const;
    // Lays the item out at `width` with `height` available; stores the height and returns it.
    virtual int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height);
    // The height needed at `width`; `usedWidth` receives the widest width used.
    virtual int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth);
    // The narrowest width the item can be laid out in.
    virtual int32_t GetMinimalWidth(YSTMLPaintContext& context);
    // The height when it wraps nothing (one line per paragraph).
    virtual int32_t GetMinimalHeight(YSTMLPaintContext& context);
    // Paints the item into `rect`; `inverted` says the item lies on a background filled with the text
    // colour, so that text takes contrasting colours.
    virtual void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted);
    // True when the item's height depends on its width.
    virtual bool WrapsText() const;
    // Objects: the natural width and height.
    virtual YVector2DT<int> GetObjectSize(YSTMLPaintContext& context);
    // Objects: paints the object into exactly `rect`.
    virtual void PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted);

    // The background of `rect` with a frame of `borderWidth` one-pixel outlines at `borderAlpha`, then
    // the fill of the "fill"/"fillalpha" or "invert" attributes; answers whether the content on it is
    // inverted.
    bool PaintBackground(YSTMLPaintContext& context, YRectT<int> rect, bool inverted, int32_t borderWidth,
                         uint8_t borderAlpha) const;
    // Reads "invert", "fillalpha" and "fill".
    void ReadBackgroundAttributes(const YMLParser::AttributeList& attributes);

    int32_t height = 0;
    uint8_t invert = 0;
    uint8_t fillAlpha = 0;
    YColor fillColor{255, 255, 255, 0};
};

// A vertical stack of items, painted top to bottom.
class YSTMLContainer : public YSTMLItem
{
public:
    YSTMLContainer() = default;
    // Copies the item fields and clones every child.
    YSTMLContainer(const YSTMLContainer& other);
    YSTMLContainer& operator=(const YSTMLContainer&) = delete;

    std::unique_ptr<YSTMLItem> Clone() const override;
    // The children laid out one below the other, each with the height still left; stores and returns
    // min(height, their sum).
    int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    bool WrapsText() const override;

    // Each child in the rectangle's columns from the running y for its stored height.
    void PaintChildren(YSTMLPaintContext& context, YRectT<int> rect, bool inverted);

    YList<YSTMLItem, YItemType::Owned> children;
};

// Walks the attribute pairs of a tag once per name, the pair given last in the markup first (the parser
// puts a repeated name's later pair in front), so a later duplicate wins.
template <typename TVisit>
void YForEachSTMLAttribute(const YMLParser::AttributeList& attributes, TVisit&& visit)
{
    for (int i = 0; i < attributes.GetCount(); ++i)
        if (i == 0 || YString::CompareNoCase(attributes[i - 1]->name, attributes[i]->name) != 0)
            visit(attributes[i]->name, attributes[i]->value);
}

// Number helpers of the attribute readers and the layout: a 64-bit value cut to 32 bits.
inline int32_t YSTMLSaturate(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

// A colour's red, green and blue inverted bitwise.
inline YColor YSTMLInvertRGB(YColor colour)
{
    colour.red = uint8_t(~colour.red);
    colour.green = uint8_t(~colour.green);
    colour.blue = uint8_t(~colour.blue);
    return colour;
}

// Fills `rect` with a vertical double gradient from `colour` to a slightly lighter or darker form of it
// and back (the background fill of items and indicators).
void YSTMLFillBackground(YDrawer& drawer, YRectT<int> rect, YColor colour);
