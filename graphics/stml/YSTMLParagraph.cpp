// YSTMLParagraph: runs, measuring, layout and painting of styled paragraphs.
#include "graphics/stml/YSTMLParagraph.h"

#include "graphics/YAlphaMask.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "graphics/stml/YSTMLObjects.h"
#include "graphics/stml/YSTMLTextLayout.h"

#include <algorithm>

// Breaks runs of text and inline objects into lines, then measures or paints those lines. Layout,
// MeasureHeight and Paint each build a new run iterator and text layout, so no line positions are
// kept between calls and only Layout stores a height. Paint takes the elements from the layout one
// by one and reads the style of each from the iterator they share. Layout and MeasureHeight read
// the first run when there are no lines, so the run list must not be empty.
YSTMLRun::YSTMLRun(const YSTMLRun& other)
    : text(other.text)
    , font(other.font)
    , colour(other.colour)
    , alpha(other.alpha)
    , inverted(other.inverted)
{
    // Clone returns a base item pointer, so ownership is released and taken over under the object
    // type. The cast holds because the clone has the same class as the source object.
    if (other.object)
        object.reset(static_cast<YSTMLObject*>(other.object->Clone().release()));
}

// Defined here because the header only declares YSTMLObject, and deleting the owned object needs
// the complete type.
YSTMLRun::~YSTMLRun() = default;

YSTMLParagraph::YSTMLParagraph()
{
    // A new paragraph starts with one empty run in the default style, which keeps runs[0] valid.
    runs.Add(new YSTMLRun());
}

YSTMLParagraph::YSTMLParagraph(const YSTMLParagraph& other)
    : YSTMLItem(other)
    , runs(other.runs)
    , flags(other.flags)
{
}

std::unique_ptr<YSTMLItem> YSTMLParagraph::Clone() const
{
    return std::make_unique<YSTMLParagraph>(*this);
}

int32_t YSTMLParagraph::FontLineHeight(YSTMLPaintContext& context, int32_t font)
{
    const YFont* found = context.drawer->GetFont(font);
    return found ? found->GetLineStep() : 0;
}

int32_t YSTMLParagraph::Layout(YSTMLPaintContext& context, int32_t width, int32_t available)
{
    YSTMLRunIterator runIterator(context, *this);
    YSTMLTextLayout layout(runIterator);
    // Edges are inclusive, so a width of 100 ends at column 99.
    layout.Start(YRectT<int>{0, 0, YSTMLSaturate(int64_t(width) - 1), YSTMLSaturate(int64_t(available) - 1)},
                 flags);
    height = layout.lineCount > 0 ? layout.totalHeight : FontLineHeight(context, runs[0]->font);
    return height;
}

int32_t YSTMLParagraph::MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    YSTMLRunIterator runIterator(context, *this);
    YSTMLTextLayout layout(runIterator);
    // The bottom edge stands for unlimited height. It is one below the 32-bit maximum, so the row
    // count, bottom + 1, still fits.
    layout.Start(YRectT<int>{0, 0, YSTMLSaturate(int64_t(width) - 1), 2147483646}, flags);
    if (layout.lineCount == 0)
    {
        usedWidth = 0;
        return FontLineHeight(context, runs[0]->font);
    }
    usedWidth = layout.widest;
    return layout.totalHeight;
}

int32_t YSTMLParagraph::GetMinimalWidth(YSTMLPaintContext& context)
{
    YSTMLRunIterator runIterator(context, *this);
    return YSTMLTextLayout::MinimalWidth(runIterator, flags);
}

int32_t YSTMLParagraph::GetMinimalHeight(YSTMLPaintContext& context)
{
    int32_t tallest = 0;
    for (const YSTMLRun* run : runs)
        tallest = std::max(tallest, FontLineHeight(context, run->font));
    return tallest;
}

void YSTMLParagraph::Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    YSTMLRunIterator runIterator(context, *this);
    YSTMLTextLayout layout(runIterator);
    layout.Start(rect, flags);
    YColor background = drawer.GetColor(0);
    if (inverted)
        background = YSTMLInvertRGB(background);
    // Has to come before the elements, which it would otherwise cover. Its result tells whether
    // the content stands on an inverted ground, and that decides the glyph colours and is passed
    // on to the objects.
    const bool contentInverted = PaintBackground(context, rect, inverted, 0, 255);
    YSTMLElement element;
    while (layout.NextElement(element))
    {
        // An inverted run stands on a fill of the text colour, so its glyphs take the contrast colour
        // unless the content around is inverted already.
        const bool runInverted = runIterator.inverted != 0;
        if (runInverted)
            drawer.FillRectangle(element.cell, background, YColorOp::Alphablend);
        if (element.mask != nullptr)
        {
            YColor colour = runIterator.colour;
            // The contrast colour is taken when exactly one of the two is inverted. When both are,
            // the inversions cancel out and the run keeps its own colour.
            if (runInverted != contentInverted)
                YGetContrastColor(colour);
            drawer.AlphaMask(YRectT<int>{element.x, element.y, element.x + element.mask->GetWidth() - 1,
                                         element.y + element.mask->GetHeight() - 1},
                             *element.mask, YVector2DT<int>{0, 0}, colour, YColorOp::Alphablend);
        }
        if (element.object != nullptr)
            element.object->Paint(context, element.cell, contentInverted);
    }
}

void YSTMLParagraph::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& value)
                          {
                              if (!name.EqualsNoCase("singleline"))
                                  return;
                              // Only this one bit changes, so the alignment in bits 0-1 survives.
                              if (value.ToInteger() != 0)
                                  flags |= SingleLine;
                              else
                                  flags &= uint8_t(~SingleLine);
                          });
    ReadBackgroundAttributes(attributes);
}
