// The objects of styled text: sizing, placement and painting of images, lines, rectangles and indicators.
#include "graphics/stml/YSTMLObjects.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YPlacementNames.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/stml/YSTML.h"
#include "text/YControlVocabulary.h"

#include <algorithm>
#include <cmath>

namespace
{
// A double truncated toward zero and cut to the 32-bit range (a non-number gives 0).
int32_t TruncateSaturated(double value)
{
    // A non-number compares unequal even to itself. It has to leave here, because std::clamp would
    // hand it on unchanged and converting it to an integer is undefined.
    if (!(value == value))
        return 0;
    // The clamp to 4.0e18 comes before the cast because int64_t ends near 9.2e18 and converting a
    // larger double is undefined. Infinities pass through it as well, so a quotient of any size
    // ends at a 32-bit limit.
    return YSTMLSaturate(int64_t(std::clamp(value, -4.0e18, 4.0e18)));
}

// Reads "color" and "bordercolor" of the shapes.
void ReadColours(const YMLParser::AttributeList& attributes, YColor& colour, YColor& frameColour)
{
    // Only the two names are matched and other attributes are passed over, so a shape can scan the
    // same list again for its own values. A colour that is not given keeps what the caller had in
    // it.
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& text)
                          {
                              if (name.EqualsNoCase("color"))
                                  colour.FromText(text);
                              else if (name.EqualsNoCase("bordercolor"))
                                  frameColour.FromText(text);
                          });
}

// Starts the object's place in one axis of the rectangle: alignment 0 the start, 2 the end, else the middle.
int32_t Place(int32_t start, int32_t end, int32_t size, int32_t alignment)
{
    // Both edges belong to the rectangle, hence the + 1: from 10 to 19 there are 10 pixels. The
    // sum is done in 64 bits so that extreme coordinates do not wrap.
    const int64_t space = int64_t(end) - start + 1;
    // An object that fills or exceeds the space starts at the first edge whatever its alignment,
    // so the cut made in Paint takes away its end and not its beginning.
    if (size >= space)
        return start;
    if (alignment == 0)
        return start;
    // With edges 10 and 19 and size 4 this gives 20 - 4 = 16, so the object covers 16 to 19 and
    // ends on the last pixel.
    if (alignment == 2)
        return YSTMLSaturate(int64_t(end) + 1 - size);
    // The same numbers give (10 + 19 + 1 - 4) / 2 = 13, so the object covers 13 to 16 with three
    // pixels free on each side.
    return YSTMLSaturate((int64_t(start) + end + 1 - size) / 2);
}
} // namespace

// --- YSTMLObject -----------------------------------------------------------------------------------------

int32_t YSTMLObject::Layout(YSTMLPaintContext& context, int32_t, int32_t)
{
    // The height on offer is not used. A given height can only raise the natural one: with a
    // natural height of 13, a resolved 20 gives 20 and a resolved 8 still gives 13. A percentage
    // is left for Paint, where the rectangle it refers to is known.
    int32_t own = GetObjectSize(context).y;
    if (heightSpec.kind != YSTMLSize::Percent && heightSpec.IsGiven())
        own = std::max(own, heightSpec.Resolve(context, true));
    height = own;
    return height;
}

int32_t YSTMLObject::MeasureHeight(YSTMLPaintContext& context, int32_t, int32_t& usedWidth)
{
    // Works from the natural size alone and, unlike Layout, leaves the stored `height` untouched,
    // so measuring does not disturb an earlier layout.
    const YVector2DT<int> size = GetObjectSize(context);
    usedWidth = size.x;
    return size.y;
}

int32_t YSTMLObject::GetMinimalWidth(YSTMLPaintContext& context)
{
    return GetObjectSize(context).x;
}

int32_t YSTMLObject::GetMinimalHeight(YSTMLPaintContext& context)
{
    return GetObjectSize(context).y;
}

void YSTMLObject::Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    // Paint works in three steps: the natural size from the subclass, then the given width and
    // height fitted to the rectangle, then placement. The size is settled first because Place
    // needs it to find the start in each axis.
    YVector2DT<int> size = GetObjectSize(context);
    const int32_t rectWidth = YSTMLSaturate(int64_t(rect.right) - rect.left + 1);
    const int32_t rectHeight = YSTMLSaturate(int64_t(rect.bottom) - rect.top + 1);
    if (width.IsGiven())
        size.x = width.Fit(context, size.x, rectWidth, false);
    if (heightSpec.IsGiven())
        size.y = heightSpec.Fit(context, size.y, rectHeight, true);
    const int32_t x = Place(rect.left, rect.right, size.x, horizontalAlignment);
    const int32_t y = Place(rect.top, rect.bottom, size.y, verticalAlignment);
    // The subclass gets the part of the object that lies inside `rect`, with inclusive edges, and
    // draws to that alone. An object 150 wide in columns 0 to 99 starts at 0 and its right edge is
    // cut from 149 to 99. The right and bottom edges are added up in 64 bits before the cut, so a
    // very large size cannot wrap to a negative edge.
    PaintObject(context,
                YRectT<int>{std::max(x, rect.left), std::max(y, rect.top),
                            YSTMLSaturate(std::min<int64_t>(rect.right, int64_t(x) + size.x - 1)),
                            YSTMLSaturate(std::min<int64_t>(rect.bottom, int64_t(y) + size.y - 1))},
                inverted);
}

void YSTMLObject::ReadObjectAttributes(const YMLParser::AttributeList& attributes)
{
    // Attributes that are absent leave the members as they were, which is how a line keeps the 100
    // percent width set by its constructor. The alignments are stored as plain integers because
    // Place tests them against 0 and 2.
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& text)
                          {
                              if (name.EqualsNoCase("width"))
                                  width = YSTMLSize::FromText(text);
                              else if (name.EqualsNoCase("height"))
                                  heightSpec = YSTMLSize::FromText(text);
                              else if (name.EqualsNoCase("align"))
                                  horizontalAlignment = int32_t(YEnumFromName<YHorizontalObjectLayout>(text));
                              else if (name.EqualsNoCase("valign"))
                                  verticalAlignment = int32_t(YEnumFromName<YVerticalObjectLayout>(text));
                          });
}

// --- YSTMLImage ------------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLImage::Clone() const
{
    // Copies the whole object, including the size and alignment members of the base, as its own
    // class. The copy constructor of YSTMLRun depends on this when it casts the clone back to a
    // YSTMLObject.
    return std::make_unique<YSTMLImage>(*this);
}

YVector2DT<int> YSTMLImage::GetObjectSize(YSTMLPaintContext& context)
{
    // The lookup here mirrors the one in PaintObject. The two have to choose the same picture, or
    // the space reserved would belong to another one than is painted.
    if (sourceKind == SourceIcon)
    {
        if (const YAlphaMask* icon = context.drawer->GetIcon(source))
            return YVector2DT<int>{icon->GetWidth(), icon->GetHeight()};
    }
    else if (sourceKind == SourceBitmap || sourceKind == SourceDocument)
    {
        // The image table belongs to the document, so without a document in the context there is
        // no image and the size falls through to 0 x 0.
        const YBitmap* image = sourceKind == SourceBitmap
                                   ? context.drawer->GetBitmap(source)
                                   : (context.document ? context.document->FindImage(source) : nullptr);
        if (image != nullptr)
            return YVector2DT<int>{image->GetWidth(), image->GetHeight()};
    }
    return YVector2DT<int>{0, 0};
}

void YSTMLImage::PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    if (sourceKind == SourceIcon)
    {
        if (YAlphaMask* icon = drawer.GetIcon(source))
        {
            // The icon is an alpha mask and brings no colour of its own, so the style's colour 1
            // is used. YGetContrastColor changes the local copy in place.
            YColor colour = drawer.GetColor(1);
            if (inverted)
                YGetContrastColor(colour);
            drawer.PaintAlphaMaskFitted(rect, *icon,
                                        YRectT<int>{0, 0, icon->GetWidth() - 1, icon->GetHeight() - 1}, 0,
                                        colour, YColorOp::Alphablend);
        }
        return;
    }
    // SourceNone ends here, so an image whose source was never set paints nothing.
    if (sourceKind != SourceBitmap && sourceKind != SourceDocument)
        return;
    const YBitmap* image = sourceKind == SourceBitmap
                               ? drawer.GetBitmap(source)
                               : (context.document ? context.document->FindImage(source) : nullptr);
    // The source rectangle below has inclusive edges, so an image of width 0 would give one from 0
    // to -1.
    if (image == nullptr || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    // Only the alpha of colour 1 matters here, as opacity. `inverted` has no effect on bitmaps and
    // document images, which keep their own colours.
    drawer.StretchBlt(rect, *image, YRectT<int>{0, 0, image->GetWidth() - 1, image->GetHeight() - 1},
                      drawer.GetColor(1).alpha, YColorOp::Alphablend);
}

void YSTMLImage::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    // The shared attributes are read in a pass of their own, then the same list is scanned for the
    // source. Each source attribute sets the kind and the number together, so when several are
    // given the one visited last replaces the others completely.
    ReadObjectAttributes(attributes);
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& text)
                          {
                              if (name.EqualsNoCase("id"))
                              {
                                  sourceKind = SourceDocument;
                                  source = YSTMLImageToId(text);
                              }
                              else if (name.EqualsNoCase("number"))
                              {
                                  sourceKind = SourceDocument;
                                  source = YSTMLSaturate(text.ToInteger());
                              }
                              else if (name.EqualsNoCase("icon"))
                              {
                                  sourceKind = SourceIcon;
                                  source = YParseStdIcon(text);
                              }
                              else if (name.EqualsNoCase("bitmap"))
                              {
                                  sourceKind = SourceBitmap;
                                  source = YParseStdBitmap(text);
                              }
                          });
}

// --- YSTMLLine -------------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLLine::Clone() const
{
    return std::make_unique<YSTMLLine>(*this);
}

YVector2DT<int> YSTMLLine::GetObjectSize(YSTMLPaintContext&)
{
    // With the default spaces of 6 and thickness 1 this is 13 x 13. The + 1 leaves one column for
    // the rule itself between the two horizontal spaces.
    return YVector2DT<int>{YSTMLSaturate(2 * int64_t(horizontalSpace) + 1),
                           YSTMLSaturate(2 * int64_t(verticalSpace) + thickness)};
}

void YSTMLLine::PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    YColor ink = colour == -1 ? context.defaultColor : drawer.GetColor(colour);
    // Combines the line's alpha with that of the colour. The + 1 lets an opaque colour keep the
    // line's alpha exactly: 200 * 256 >> 8 = 200, while a colour alpha of 127 gives 200 * 128 >> 8
    // = 100.
    ink.alpha = uint8_t((alpha * (ink.alpha + 1)) >> 8);
    if (ink.alpha == 0)
        return;
    if (inverted)
        ink = YSTMLInvertRGB(ink);
    // Centres the rule vertically. In rows 10 to 22 with thickness 1 it gives (10 + 22 + 1 - 1) /
    // 2 = 16, which leaves six rows above and six below.
    const int64_t top = (int64_t(rect.top) + rect.bottom + 1 - thickness) / 2;
    drawer.FillRectangle(YRectT<int>{YSTMLSaturate(int64_t(rect.left) + horizontalSpace), YSTMLSaturate(top),
                                     YSTMLSaturate(int64_t(rect.right) - horizontalSpace),
                                     YSTMLSaturate(top + thickness - 1)},
                         ink, YColorOp::Alphablend);
}

void YSTMLLine::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    ReadObjectAttributes(attributes);
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& text)
                          {
                              if (name.EqualsNoCase("size"))
                                  thickness = YSTMLSaturate(text.ToInteger());
                              else if (name.EqualsNoCase("color"))
                                  colour = YParseStdColor(text);
                              else if (name.EqualsNoCase("alpha"))
                                  alpha = uint8_t(text.ToInteger());
                              else if (name.EqualsNoCase("hspace"))
                                  horizontalSpace = YSTMLSaturate(text.ToInteger());
                              else if (name.EqualsNoCase("vspace"))
                                  verticalSpace = YSTMLSaturate(text.ToInteger());
                          });
}

// --- YSTMLRectangle --------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLRectangle::Clone() const
{
    return std::make_unique<YSTMLRectangle>(*this);
}

YVector2DT<int> YSTMLRectangle::GetObjectSize(YSTMLPaintContext&)
{
    // The smallest visible size, because a rectangle has no content to measure. Its real extent
    // comes from the given width and height.
    return YVector2DT<int>{1, 1};
}

void YSTMLRectangle::PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool)
{
    YDrawer& drawer = *context.drawer;
    // The frame is drawn first and the area then shrinks by one pixel on each side, so a
    // translucent fill does not blend over the frame. A rectangle from 0 to 9 is filled from 1 to
    // 8, or from 0 to 9 when the frame colour has alpha 0.
    if (frameColour.alpha > 0)
    {
        drawer.Rectangle(rect, drawer.AdaptColor(frameColour), YColorOp::Alphablend);
        rect = YRectT<int>{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    if (colour.alpha > 0)
        drawer.FillRectangle(rect, colour, YColorOp::Alphablend);
}

void YSTMLRectangle::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    ReadObjectAttributes(attributes);
    ReadColours(attributes, colour, frameColour);
}

// --- YSTMLIndicator --------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLIndicator::Clone() const
{
    return std::make_unique<YSTMLIndicator>(*this);
}

YVector2DT<int> YSTMLIndicator::GetObjectSize(YSTMLPaintContext&)
{
    return YVector2DT<int>{1, 1};
}

void YSTMLIndicator::PaintObject(YSTMLPaintContext& context, YRectT<int> rect, bool)
{
    YDrawer& drawer = *context.drawer;
    // Negative when the maximum lies below the minimum, which mirrors the scale: with 10 as
    // minimum and 0 as maximum, the value 10 sits at the left edge and 0 at the right. Two finite
    // limits can still overflow to an infinite difference, so the span is tested for being finite
    // as well.
    const double span = maximum - minimum;
    // Without a range, or with a number that is not finite, there is no bar and no mark to place.
    const bool placeable = std::isfinite(value) && std::isfinite(minimum) && std::isfinite(maximum) &&
                           std::isfinite(middle) && span != 0.0 && std::isfinite(span);
    // The distance between the first and last column, not the number of columns, so that the
    // minimum falls on rect.left and the maximum on rect.right.
    const double d = double(rect.right) - rect.left;
    // In columns 0 to 100 with a range of -50 to 50, a middle of 0 gives (0 + 50) * 100 / 100 =
    // 50. The fallback is only a placeholder, since the bar and the mark are both skipped then.
    const int32_t xm =
        placeable ? YSTMLSaturate(int64_t(rect.left) + TruncateSaturated((middle - minimum) * d / span))
                  : rect.left;
    if (placeable && colour.alpha > 0)
    {
        // std::clamp needs its lower bound first, so the limits are sorted to serve a mirrored
        // scale too.
        const double v = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
        const int32_t xv = YSTMLSaturate(int64_t(rect.left) + TruncateSaturated((v - minimum) * d / span));
        const int32_t top = rect.top + 1;
        const int32_t bottom = rect.bottom - 1;
        // The corners are sorted because the value may lie on either side of the middle: with the
        // middle at column 50, a value at 75 fills 50 to 75 and a value at 25 fills 25 to 50. The
        // rows are sorted for rectangles too low to be inset.
        YSTMLFillBackground(
            drawer,
            YRectT<int>{std::min(xm, xv), std::min(top, bottom), std::max(xm, xv), std::max(top, bottom)},
            drawer.AdaptColor(colour));
    }
    // Drawn after the bar, so the frame and the middle mark lie on top of it.
    if (frameColour.alpha > 0)
    {
        const YColor frame = drawer.AdaptColor(frameColour);
        drawer.Rectangle(YRectT<int>{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, frame,
                         YColorOp::Alphablend);
        // Three columns wide around the middle position. The rows start at rect.top + 2 and end at
        // rect.bottom - 2, inside the frame lines, so a translucent frame colour is not blended
        // twice where they would meet.
        if (placeable)
            drawer.FillRectangle(YRectT<int>{xm - 1, rect.top + 2, xm + 1, rect.bottom - 2}, frame,
                                 YColorOp::Alphablend);
    }
}

void YSTMLIndicator::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    // Three passes over one list, each picking out its own names: size and alignment, the two
    // colours, then the numbers. Numbers that are not finite may be stored here, since PaintObject
    // checks them before use.
    ReadObjectAttributes(attributes);
    ReadColours(attributes, colour, frameColour);
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& text)
                          {
                              if (name.EqualsNoCase("value"))
                                  value = text.ToDouble();
                              else if (name.EqualsNoCase("min"))
                                  minimum = text.ToDouble();
                              else if (name.EqualsNoCase("max"))
                                  maximum = text.ToDouble();
                              else if (name.EqualsNoCase("middle"))
                                  middle = text.ToDouble();
                          });
}
