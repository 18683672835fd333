// The objects of styled text: images (inline), lines, rectangles and indicators (blocks).
#pragma once

#include "graphics/stml/YSTMLItem.h"

#include <cstdint>

// A fixed-size item placed in the rectangle it is given by its width, height and alignment.
class YSTMLObject : public YSTMLItem
{
public:
    // max(natural height, the height value scaled or the height metric; percentages are not heights).
    int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    // The natural height; `usedWidth` the natural width.
    int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    // Sizes the object (natural size, widened by a given width or height), aligns it in `rect` and
    // paints it with PaintObject, cut to `rect`.
    void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;

    // Reads "width", "height", "align" and "valign".
    void ReadObjectAttributes(const YMLParser::AttributeList& attributes);

    YSTMLSize width;
    YSTMLSize heightSpec;
    // YHorizontalObjectLayout and YVerticalObjectLayout.
    int32_t horizontalAlignment = 0;
    int32_t verticalAlignment = 1;
};

// An icon or bitmap of the style, or an image of the document's table; inline in a paragraph run.
class YSTMLImage : public YSTMLObject
{
public:
    enum : int32_t
    {
        SourceNone = -1,
        SourceDocument = 0,
        SourceIcon = 1,
        SourceBitmap = 2,
    };

    std::unique_ptr<YSTMLItem> Clone() const override;
    // The image's size; 0 x 0 without one.
    YVector2DT<int> GetObjectSize(YSTMLPaintContext& context) override;
    // An icon fitted in the style's colour 1 (its contrast colour when inverted); a bitmap or document
    // image stretched with the alpha of colour 1 as opacity.
    void PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    // Reads the object attributes and "id", "number", "icon" and "bitmap".
    void ReadAttributes(const YMLParser::AttributeList& attributes);

    int32_t sourceKind = SourceNone;
    int32_t source = 0;
};

// A horizontal rule across the width it is given.
class YSTMLLine : public YSTMLObject
{
public:
    YSTMLLine() { width = YSTMLSize::FromPercent(100); }
    std::unique_ptr<YSTMLItem> Clone() const override;
    // 2 x horizontal space + 1 by 2 x vertical space + thickness.
    YVector2DT<int> GetObjectSize(YSTMLPaintContext& context) override;
    // `thickness` rows in the middle of `rect`, horizontal space kept on both sides.
    void PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    // Reads the object attributes and "size", "color", "alpha", "hspace" and "vspace".
    void ReadAttributes(const YMLParser::AttributeList& attributes);

    int32_t thickness = 1;
    // A standard colour; -1 the context's default colour.
    int32_t colour = 1;
    uint8_t alpha = 200;
    int32_t horizontalSpace = 6;
    int32_t verticalSpace = 6;
};

// A filled rectangle with an optional frame.
class YSTMLRectangle : public YSTMLObject
{
public:
    std::unique_ptr<YSTMLItem> Clone() const override;
    YVector2DT<int> GetObjectSize(YSTMLPaintContext& context) override;
    void PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    // Reads the object attributes and "color" and "bordercolor".
    void ReadAttributes(const YMLParser::AttributeList& attributes);

    YColor colour{255, 0, 0, 255};
    YColor frameColour{255, 255, 255, 0};
};

// A horizontal bar from the middle value to the value, in a frame with a mark at the middle.
class YSTMLIndicator : public YSTMLObject
{
public:
    std::unique_ptr<YSTMLItem> Clone() const override;
    YVector2DT<int> GetObjectSize(YSTMLPaintContext& context) override;
    // The bar (value clamped to min ... max) and the frame with the middle mark. When max equals min or
    // a number is not finite, only the frame is drawn.
    void PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    // Reads the object attributes and "color", "bordercolor", "value", "min", "max" and "middle".
    void ReadAttributes(const YMLParser::AttributeList& attributes);

    YColor colour{255, 0, 0, 255};
    YColor frameColour{0, 0, 0, 255};
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
    double middle = 0.0;
};
