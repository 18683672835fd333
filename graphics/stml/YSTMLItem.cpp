// YSTMLItem and YSTMLContainer: sizes, backgrounds and the vertical stack of styled-text items.
#include "graphics/stml/YSTMLItem.h"

#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YPaintGradient.h"
#include "text/YControlVocabulary.h"

#include <algorithm>

// --- YSTMLSize -------------------------------------------------------------------------------------------

YSTMLSize YSTMLSize::FromText(const YString& text)
{
    YSTMLSize size;
    if (text.IsEmpty())
        return size;
    // A sign is not a digit, so "-5" is looked up as a metric name and not read as a number.
    if (text[0] < u'0' || text[0] > u'9')
    {
        size.kind = Metric;
        size.metric = YParseStdMetric(text);
        return size;
    }
    size.value = YSTMLSaturate(text.ToInteger());
    size.kind = text.Find(u'%') >= 0 ? Percent : Pixels;
    return size;
}

int32_t YSTMLSize::Resolve(YSTMLPaintContext& context, bool vertical) const
{
    if (kind == Metric)
        return context.drawer->GetMetric(metric);
    // A percentage has no space to refer to here, so its number would be scaled like pixels.
    // ResolveWithin and Fit deal with percentages before they call this.
    return vertical ? context.drawer->ScaleY(value) : context.drawer->ScaleX(value);
}

int32_t YSTMLSize::ResolveWithin(YSTMLPaintContext& context, int32_t space, bool vertical) const
{
    // The product is formed in 64 bits and not limited to the space: 50 of 300 gives 150, but 150
    // gives 450. Pixels and metrics are cut to the space.
    if (kind == Percent)
        return YSTMLSaturate(int64_t(space) * value / 100);
    return std::min(Resolve(context, vertical), space);
}

int32_t YSTMLSize::Fit(YSTMLPaintContext& context, int32_t natural, int32_t space, bool vertical) const
{
    // The natural size is the lower bound in both cases: with natural 80 and space 300, 20 percent
    // gives 60 and the result is 80. It may exceed the space, as natural 400 stays 400.
    if (kind == Percent)
        return std::max(natural, YSTMLSaturate(int64_t(space) * value / 100));
    return std::max(natural, std::min(Resolve(context, vertical), space));
}

// --- YSTMLItem -------------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLItem::Clone() const
{
    // The container's copy constructor leaves out a child that answers null, so an item type
    // without its own Clone vanishes from copies.
    return nullptr;
}

int32_t YSTMLItem::Layout(YSTMLPaintContext&, int32_t, int32_t)
{
    return 0;
}

int32_t YSTMLItem::MeasureHeight(YSTMLPaintContext&, int32_t, int32_t&)
{
    // The used width is not touched, so callers must set it beforehand, as
    // YSTMLContainer::MeasureHeight does.
    return 0;
}

int32_t YSTMLItem::GetMinimalWidth(YSTMLPaintContext&)
{
    return 0;
}

int32_t YSTMLItem::GetMinimalHeight(YSTMLPaintContext&)
{
    return 0;
}

void YSTMLItem::Paint(YSTMLPaintContext&, YRectT<int>, bool)
{
}

bool YSTMLItem::WrapsText() const
{
    return false;
}

YVector2DT<int> YSTMLItem::GetObjectSize(YSTMLPaintContext&)
{
    return YVector2DT<int>{0, 0};
}

void YSTMLItem::PaintObject(YSTMLPaintContext&, YRectT<int>, bool)
{
}

void YSTMLFillBackground(YDrawer& drawer, YRectT<int> rect, YColor colour)
{
    // The second colour: the largest channel 16 steps toward the middle grey, the others in proportion.
    const int k = std::max({int(colour.red), int(colour.green), int(colour.blue)});
    // Dark colours get lighter and bright ones darker. For (200, 100, 50), k is 200 and k2 is 184,
    // which gives (184, 92, 46), so the hue is kept.
    const int k2 = k < 128 ? std::min(k + 16, 255) : std::max(k - 16, 0);
    YColor second = colour;
    // Black has no proportions to keep and would divide by zero; it becomes the grey (16, 16, 16).
    if (k == 0)
    {
        second.red = second.green = second.blue = uint8_t(k2);
    }
    else
    {
        second.red = uint8_t(colour.red * k2 / k);
        second.green = uint8_t(colour.green * k2 / k);
        second.blue = uint8_t(colour.blue * k2 / k);
    }
    // Top to bottom: from the colour to the second one at the middle row and back.
    YPaintDoubleGradient(drawer, rect, colour, second, 2, YColorOp::Alphablend);
}

bool YSTMLItem::PaintBackground(YSTMLPaintContext& context, YRectT<int> rect, bool inverted,
                                int32_t borderWidth, uint8_t borderAlpha) const
{
    YDrawer& drawer = *context.drawer;
    auto textColour = [&]
    {
        // The text colour is the drawer's colour 0, or its inverse when the surroundings are
        // already filled with the text colour.
        const YColor colour = drawer.GetColor(0);
        return inverted ? YSTMLInvertRGB(colour) : colour;
    };
    // This case returns at once, so "invert" overrides the frame and both fills. Filling with the
    // text colour flips the state for the content on top.
    if (invert)
    {
        YColor colour = textColour();
        colour.alpha = uint8_t(((colour.alpha + 1) * 255) >> 8);
        YSTMLFillBackground(drawer, rect, colour);
        return !inverted;
    }
    if (borderWidth > 0)
    {
        YColor colour = textColour();
        // Adding 1 lets full opacity pass unchanged: alpha 255 with borderAlpha 128 gives 256 *
        // 128 >> 8 = 128.
        colour.alpha = uint8_t(((colour.alpha + 1) * borderAlpha) >> 8);
        // Each round draws one outline and shrinks the rectangle by a pixel on every side, so the
        // fill below covers only the inside of the frame. A frame thicker than the rectangle stops
        // when nothing is left.
        for (int32_t i = 0; i < borderWidth && !rect.IsEmpty(); ++i)
        {
            drawer.Rectangle(rect, colour, YColorOp::Alphablend);
            rect = YRectT<int>{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        }
    }
    // A translucent tint of the text colour, taking precedence over "fill". The content keeps the
    // state it came with.
    if (fillAlpha > 0)
    {
        YColor colour = textColour();
        colour.alpha = uint8_t(((colour.alpha + 1) * fillAlpha) >> 8);
        YSTMLFillBackground(drawer, rect, colour);
        return inverted;
    }
    // Alpha 0, the default of fillColor, means that no fill was given.
    if (fillColor.alpha > 0)
    {
        YColor colour = fillColor;
        if (inverted)
            YGetContrastColor(colour);
        YSTMLFillBackground(drawer, rect, colour);
        // The explicit colour replaces the surrounding background, so the content is painted as
        // not inverted.
        return false;
    }
    return inverted;
}

void YSTMLItem::ReadBackgroundAttributes(const YMLParser::AttributeList& attributes)
{
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& value)
                          {
                              // "fillalpha" is hexadecimal, unlike the other numbers read here:
                              // "80" means 128, about half.
                              if (name.EqualsNoCase("invert"))
                                  invert = value.ToInteger() != 0;
                              else if (name.EqualsNoCase("fillalpha"))
                                  fillAlpha = uint8_t(value.ToInteger(16));
                              else if (name.EqualsNoCase("fill"))
                                  fillColor.FromText(value);
                          });
}

// --- YSTMLContainer --------------------------------------------------------------------------------------

YSTMLContainer::YSTMLContainer(const YSTMLContainer& other)
    : YSTMLItem(other)
{
    for (const YSTMLItem* child : other.children)
        if (std::unique_ptr<YSTMLItem> copy = child->Clone())
            children.Add(copy.release());
}

std::unique_ptr<YSTMLItem> YSTMLContainer::Clone() const
{
    return std::make_unique<YSTMLContainer>(*this);
}

int32_t YSTMLContainer::Layout(YSTMLPaintContext& context, int32_t width, int32_t available)
{
    int64_t sum = 0;
    // Each child is offered what the ones before it left: with 100 available and a first child of
    // 60, the second gets 40. Children may use more than they are offered, so the offer can turn
    // negative.
    for (YSTMLItem* child : children)
        sum += child->Layout(context, width, YSTMLSaturate(int64_t(available) - sum));
    // Only the container's own height is cut; the children keep the heights they stored.
    height = YSTMLSaturate(std::min<int64_t>(available, sum));
    return height;
}

int32_t YSTMLContainer::MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    int64_t sum = 0;
    usedWidth = 0;
    for (YSTMLItem* child : children)
    {
        // Reset for every child, because an item that does not override MeasureHeight leaves it as
        // it is.
        int32_t used = 0;
        sum += child->MeasureHeight(context, width, used);
        usedWidth = std::max(usedWidth, used);
    }
    return YSTMLSaturate(sum);
}

int32_t YSTMLContainer::GetMinimalWidth(YSTMLPaintContext& context)
{
    int32_t widest = 0;
    for (YSTMLItem* child : children)
        widest = std::max(widest, child->GetMinimalWidth(context));
    return widest;
}

int32_t YSTMLContainer::GetMinimalHeight(YSTMLPaintContext& context)
{
    int64_t sum = 0;
    for (YSTMLItem* child : children)
        sum += child->GetMinimalHeight(context);
    return YSTMLSaturate(sum);
}

void YSTMLContainer::Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    // The background is painted first, under the children, and its answer tells them whether they
    // now lie on an inverted one.
    PaintChildren(context, rect, PaintBackground(context, rect, inverted, 0, 255));
}

bool YSTMLContainer::WrapsText() const
{
    for (const YSTMLItem* child : children)
        if (child->WrapsText())
            return true;
    return false;
}

void YSTMLContainer::PaintChildren(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    // Needs the heights from an earlier Layout. The running position is 64-bit, so a tall stack
    // cannot overflow it.
    int64_t y = rect.top;
    for (YSTMLItem* child : children)
    {
        // Rectangles are inclusive: a child of height 10 at 20 covers rows 20 to 29 and the next
        // starts at 30. The bottom of the given rectangle is not consulted, so children can reach
        // below it.
        const int64_t bottom = y + child->height - 1;
        child->Paint(context, YRectT<int>{rect.left, YSTMLSaturate(y), rect.right, YSTMLSaturate(bottom)},
                     inverted);
        y += child->height;
    }
}
