// YContentSTML: the styled-text document of a content and its measuring and painting helpers.
#include "gui/controls/YContentSTML.h"

#include "graphics/drawing/YDrawer.h"

#include <utility>

namespace
{
// The single-line mark is put on the document before Parse runs, so it is already in place while
// the markup is read.
std::unique_ptr<YContentDocument> MakeDocument(const YString& markup, bool singleLine)
{
    auto document = std::make_unique<YSTML>();
    document->singleLine = singleLine ? 1 : 0;
    document->Parse(markup);
    return std::make_unique<YContentSTML>(std::move(document));
}

// Installed when this file is linked in: every program that measures or paints contents does.
const bool g_installed = (YInstallContentDocuments(), true);

YSTMLPaintContext MakeContext(YSTML& document, YDrawer& drawer, uint32_t font, YColor colour)
{
    YSTMLPaintContext context;
    context.document = &document;
    context.drawer = &drawer;
    context.defaultFont = font == 0xFFFFFFFFu ? 0 : int32_t(font);
    context.defaultColor = colour;
    return context;
}
} // namespace

YContentSTML::YContentSTML(std::unique_ptr<YSTML> value)
    : document(std::move(value))
{
}

std::unique_ptr<YContentDocument> YContentSTML::CloneDocument() const
{
    // The YSTML is copied, so the clone and the original each own a document. A holder without a
    // document clones into another empty holder instead of dereferencing null.
    return std::make_unique<YContentSTML>(document ? std::make_unique<YSTML>(*document) : nullptr);
}

void YInstallContentDocuments()
{
    (void)g_installed;
    YSetContentDocumentMaker(&MakeDocument);
}

YSTML* YContentSTMLOf(const YContentData& data)
{
    // The cast gives null both for a content without a document and for a document of another
    // class. The returned pointer stays owned by the content, so callers must not delete it.
    auto* holder = dynamic_cast<YContentSTML*>(data.stml.get());
    return holder != nullptr ? holder->document.get() : nullptr;
}

void YSetContentSTMLObject(YContent& content, std::unique_ptr<YSTML> document)
{
    content.Edit().SetSTMLObject(std::make_unique<YContentSTML>(std::move(document)));
}

int32_t YMeasureSTMLHeight(YSTML& document, YDrawer& drawer, uint32_t font)
{
    YSTMLPaintContext context = MakeContext(document, drawer, font, YColor());
    int32_t height = 0;
    // No width goes into this sum, and a document without items measures 0.
    for (int i = 0; i < document.children.GetCount(); ++i)
        height += document.children[i]->GetMinimalHeight(context);
    return height;
}

int32_t YMeasureSTMLHeightForWidth(YSTML& document, YDrawer& drawer, uint32_t font, int32_t width,
                                   int32_t* usedWidth)
{
    YSTMLPaintContext context = MakeContext(document, drawer, font, YColor());
    int32_t used = 0;
    const int32_t height = document.MeasureHeight(context, width, used);
    if (usedWidth != nullptr)
        *usedWidth = used;
    return height;
}

int32_t YMeasureSTMLMinimalWidth(YSTML& document, YDrawer& drawer, uint32_t font)
{
    YSTMLPaintContext context = MakeContext(document, drawer, font, YColor());
    return document.GetMinimalWidth(context);
}

int32_t YMeasureSTMLWidthForHeight(YSTML& document, YDrawer& drawer, uint32_t font, int32_t height)
{
    int32_t lo = YMeasureSTMLMinimalWidth(document, drawer, font);
    int32_t hi = 0;
    // With a practically unlimited width no line has to wrap, so the widest line becomes the upper
    // bound of the search.
    YMeasureSTMLHeightForWidth(document, drawer, font, 0x7FFFFFFF, &hi);
    // Widths found too high move lo up and widths that fit move hi down, until the two are
    // neighbours. With lo 100, hi 103 and a text that fits from 102 on, 101 raises lo, 102 lowers
    // hi, and 102 is returned. If no tried width fits, hi stays at the unwrapped width.
    while (hi - lo >= 2)
    {
        // The sum is taken in 64 bits, since two large widths could overflow 32.
        const int32_t mid = int32_t((int64_t(lo) + hi) / 2);
        if (YMeasureSTMLHeightForWidth(document, drawer, font, mid, nullptr) > height)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

void YPaintSTML(YSTML& document, YDrawer& drawer, const YRectT<int>& rect, uint32_t font, YColor colour)
{
    if (colour.alpha == 0)
        colour = drawer.GetColor(0);
    YSTMLPaintContext context = MakeContext(document, drawer, font, colour);
    // The rectangle's edges are inclusive, hence the + 1: left 10 and right 19 make a width of 10.
    document.Layout(context, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    document.Paint(context, rect, false);
}
