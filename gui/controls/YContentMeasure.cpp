// YContentMeasure: the sizes of a content in a drawer, and its image resolved through the drawer.
#include "gui/controls/YContentMeasure.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "graphics/text/YTextMeasure.h"
#include "gui/controls/YContentSTML.h"
#include "text/YControlVocabulary.h"

#include <algorithm>

namespace
{
// What every measure works from: borders, image, spacing, font and the text when present.
struct Parts
{
    // Refers to the content's own data, so a Parts must not outlive the content it was built from.
    const YContentData& data;
    int32_t bx = 0;
    int32_t by = 0;
    bool hasImage = false;
    YContentImage image;
    int32_t spacing = 0;
    YFont* font = nullptr;
    // False for an empty text even when the HasText flag is set; YContentGetSize tests the flag
    // instead, because an empty text still takes a line's height there.
    bool hasText = false;
    YString text;

    // Gathers everything up front, before the caller knows which path it takes. An image callback
    // therefore runs once for each Parts built from a content with the HasImage flag.
    Parts(const YContent& content, YDrawer& drawer)
        : data(content.GetData())
    {
        const YVector2DT<int> borders = YContentGetBorders(data, drawer);
        bx = borders.x;
        by = borders.y;
        hasImage = (data.flags & YContentData::HasImage) != 0;
        if (hasImage)
            image = YContentGetImage(content, drawer);
        spacing = YContentGetImageSpacing(data, drawer);
        font = drawer.GetFont(int32_t(data.fontId));
        if ((data.flags & YContentData::HasText) != 0)
        {
            text = content.GetText();
            hasText = !text.IsEmpty();
        }
    }
    // Positions 0 and 1 put the image right and left of the text, 2 and 3 below and above it,
    // matching the split in YPaintContent. For another value both this and Stacked are false, and
    // the measures skip their combining step.
    bool Beside() const { return data.imagePosition == 0 || data.imagePosition == 1; }
    bool Stacked() const { return data.imagePosition == 2 || data.imagePosition == 3; }
    // The flags are a parameter because YContentGetHeight measures with 0 instead of the content's
    // own text flags. Without a font the text counts as 0 high.
    int32_t TextHeightForWidth(int32_t width, int32_t* used, uint32_t flags) const
    {
        return font == nullptr ? 0 : YGetTextHeightForWidth(*font, text, width, used, flags);
    }
    int32_t TextWidthForHeight(int32_t height) const
    {
        return font == nullptr ? 0 : YGetTextWidthForHeight(*font, text, height, data.textFlags);
    }
};

bool IsCustom(const YContentData& data)
{
    return (data.flags & YContentData::Custom) != 0;
}

bool IsStyled(const YContentData& data)
{
    return (data.flags & YContentData::StyledText) != 0;
}
} // namespace

YContentImage YContentGetImage(const YContent& content, YDrawer& drawer)
{
    const YContentData& data = content.GetData();
    YContentImage result;
    // Each kind fills at most one of bitmap and mask. Standard icons arrive as masks and standard
    // bitmaps as bitmaps, which decides how YPaintContentImage colours them.
    switch (data.imageKind)
    {
    case YContentData::ImageBitmap:
        result.bitmap = static_cast<const YBitmap*>(data.image.pointer);
        break;
    case YContentData::ImageAlphaMask:
        result.mask = static_cast<const YAlphaMask*>(data.image.pointer);
        break;
    case YContentData::ImageStdIcon:
        result.mask = drawer.GetIcon(int32_t(data.image.id));
        break;
    case YContentData::ImageStdBitmap:
        result.bitmap = drawer.GetBitmap(int32_t(data.image.id));
        break;
    case YContentData::ImageCallback:
        if (data.image.callback != nullptr)
            result.bitmap = data.image.callback(content, drawer);
        break;
    default:
        break;
    }
    // The size comes from whichever pointer was resolved; with neither, it stays 0 x 0 and the
    // measures go on with an image of no size.
    if (result.bitmap != nullptr)
        result.width = result.bitmap->GetWidth(), result.height = result.bitmap->GetHeight();
    else if (result.mask != nullptr)
        result.width = result.mask->GetWidth(), result.height = result.mask->GetHeight();
    return result;
}

int32_t YContentGetImageSpacing(const YContentData& data, YDrawer& drawer)
{
    const bool stacked = data.imagePosition == 2 || data.imagePosition == 3;
    const int32_t metric =
        drawer.GetMetric(int32_t(stacked ? YStdMetric::YSpaceInYContent : YStdMetric::XSpaceInYContent));
    // The content can widen the style's spacing but not narrow it: 2 against a metric of 4 gives
    // 4, and 9 gives 9.
    return std::max(data.imageSpacing, metric);
}

YVector2DT<int> YContentGetBorders(const YContentData& data, YDrawer& drawer)
{
    // The flag decides, not the number, so a border explicitly set to 0 replaces the style's
    // metric.
    const int32_t bx = (data.flags & YContentData::BorderXSet) != 0
                           ? data.borderX
                           : drawer.GetMetric(int32_t(YStdMetric::XBorderInYContent));
    const int32_t by = (data.flags & YContentData::BorderYSet) != 0
                           ? data.borderY
                           : drawer.GetMetric(int32_t(YStdMetric::YBorderInYContent));
    return {bx, by};
}

YVector2DT<int> YContentGetSize(const YContent& content, YDrawer& drawer)
{
    const Parts p(content, drawer);
    int32_t w = 0;
    int32_t h = 0;
    if (IsCustom(p.data))
    {
        if (p.data.paintCallback == nullptr && p.data.object != nullptr)
            p.data.object->GetSize(content, drawer, w, h);
    }
    else if (IsStyled(p.data))
    {
        if (YSTML* document = YContentSTMLOf(p.data))
        {
            // Height comes first because the width is then the one needed to fit exactly that
            // height.
            h = YMeasureSTMLHeight(*document, drawer, p.data.fontId);
            w = YMeasureSTMLWidthForHeight(*document, drawer, p.data.fontId, h);
        }
    }
    else if ((p.data.flags & YContentData::HasText) != 0)
    {
        YVector2DT<int> t{0, 0};
        // An empty text has no width but keeps one line's height, so a control does not collapse
        // when its text is cleared.
        if (p.font != nullptr)
            t = p.text.IsEmpty() ? YVector2DT<int>{0, p.font->GetLineHeight()} : p.font->GetTextSize(p.text);
        // Along the shared axis the sizes and the spacing add up, across it the larger one counts.
        // With text 50 x 14, image 16 x 16 and spacing 4, beside gives 70 x 16 and stacked gives
        // 50 x 34.
        if (!p.hasImage)
            w = t.x, h = t.y;
        else if (p.Beside())
            w = p.image.width + t.x + p.spacing, h = std::max(t.y, p.image.height);
        else if (p.Stacked())
            w = std::max(t.x, p.image.width), h = p.image.height + t.y + p.spacing;
    }
    else if (p.hasImage)
        w = p.image.width, h = p.image.height;
    // Side borders are added just when there is some width, while the height gets its borders
    // regardless. With borders 3 and 2, the 70 x 16 above becomes 76 x 20, and an empty text stays
    // 0 wide.
    if (w > 0)
        w += 2 * p.bx;
    h += 2 * p.by;
    return {w, h};
}

int32_t YContentGetHeightForWidth(const YContent& content, YDrawer& drawer, int32_t width, int32_t* usedWidth)
{
    const Parts p(content, drawer);
    // `width` is the outer width. The borders come off here and go back on at the end, both for
    // the result and for the used width; 100 with borders of 3 leaves 94 for the content.
    const int32_t inner = width - 2 * p.bx;
    int32_t h = 0;
    if (IsCustom(p.data))
    {
        // This early return leaves `usedWidth` untouched.
        if (p.data.paintCallback != nullptr || p.data.object == nullptr)
            return 0;
        h = p.data.object->GetHeightForWidth(content, drawer, inner, usedWidth);
    }
    else if (IsStyled(p.data))
    {
        if (YSTML* document = YContentSTMLOf(p.data))
            h = YMeasureSTMLHeightForWidth(*document, drawer, p.data.fontId, inner, usedWidth);
    }
    else
    {
        // Starts from the caller's number, which comes back with just the borders added when there
        // is neither image nor text. That is why callers preset it to 0.
        int32_t used = usedWidth != nullptr ? *usedWidth : 0;
        if (p.hasImage)
            h = p.image.height, used = p.image.width;
        if (p.hasText)
        {
            int32_t tw = 0;
            if (!p.hasImage)
            {
                h = p.TextHeightForWidth(inner, &tw, p.data.textFlags);
                used = tw;
            }
            else if (p.Beside())
            {
                // The text wraps in what the image and spacing leave. With 94 inside, spacing 4
                // and an image 16 x 16, it gets 74; if it then needs 60 x 28, the height is 28 and
                // the used width 16 + 4 + 60 = 80.
                const int32_t th =
                    p.TextHeightForWidth(inner - p.spacing - p.image.width, &tw, p.data.textFlags);
                h = std::max(th, p.image.height);
                used += p.spacing + tw;
            }
            else if (p.Stacked())
            {
                const int32_t th = p.TextHeightForWidth(inner, &tw, p.data.textFlags);
                // Stacked text has the full inner width to itself, so the image and spacing cost
                // height instead.
                h = p.image.height + th + p.spacing;
                used = std::max(p.image.width, tw);
            }
        }
        if (usedWidth != nullptr)
            *usedWidth = used;
    }
    // The custom object and the styled text were given the inner width and report through the same
    // pointer, so the borders are added here once for all paths.
    if (usedWidth != nullptr)
        *usedWidth += 2 * p.bx;
    return h + 2 * p.by;
}

int32_t YContentGetWidthForHeight(const YContent& content, YDrawer& drawer, int32_t height)
{
    const Parts p(content, drawer);
    // As with the width above, `height` is the outer height, and its borders are removed before
    // anything is fitted into it.
    const int32_t inner = height - 2 * p.by;
    int32_t w = 0;
    if (IsCustom(p.data))
    {
        if (p.data.paintCallback != nullptr || p.data.object == nullptr)
            return 0;
        w = p.data.object->GetWidthForHeight(content, drawer, inner);
    }
    else if (IsStyled(p.data))
    {
        if (YSTML* document = YContentSTMLOf(p.data))
            w = YMeasureSTMLWidthForHeight(*document, drawer, p.data.fontId, inner);
    }
    else
    {
        if (p.hasImage)
            w = p.image.width;
        if (p.hasText)
        {
            // Text beside an image may use the whole inner height. Stacked text loses the image
            // and spacing first: 50 inside with spacing 4 and an image 16 high leaves 30 for the
            // text, which may then need more width.
            if (!p.hasImage)
                w = p.TextWidthForHeight(inner);
            else if (p.Beside())
                w = p.spacing + p.image.width + p.TextWidthForHeight(inner);
            else if (p.Stacked())
                w = std::max(p.image.width, p.TextWidthForHeight(inner - p.spacing - p.image.height));
        }
    }
    return w + 2 * p.bx;
}

int32_t YContentGetMinimalWidth(const YContent& content, YDrawer& drawer)
{
    const Parts p(content, drawer);
    int32_t w = 0;
    if (IsCustom(p.data))
    {
        if (p.data.paintCallback != nullptr || p.data.object == nullptr)
            return 0;
        // The object gets no inner size here, as there is no limit to pass on; the side borders
        // are still added below.
        w = p.data.object->GetMinimalWidth(content, drawer);
    }
    else if (IsStyled(p.data))
    {
        if (YSTML* document = YContentSTMLOf(p.data))
            w = YMeasureSTMLMinimalWidth(*document, drawer, p.data.fontId);
    }
    else
    {
        if (p.hasImage)
            w = p.image.width;
        if (p.hasText)
        {
            const int32_t tm =
                p.font == nullptr ? 0 : YGetTextMinimumWidth(*p.font, p.text, p.data.textFlags);
            // Beside an image the text's minimum adds to the image and spacing, as neither can
            // move under the other. Stacked, the wider one decides: minimum 30 and image 16 give
            // 30, against 50 beside with spacing 4.
            if (!p.hasImage || p.Beside())
                w = tm + (p.hasImage ? p.image.width + p.spacing : 0);
            else if (p.Stacked())
                w = std::max(tm, p.image.width);
        }
    }
    return w + 2 * p.bx;
}

int32_t YContentGetHeight(const YContent& content, YDrawer& drawer)
{
    const Parts p(content, drawer);
    int32_t h = 0;
    if (IsCustom(p.data))
    {
        if (p.data.paintCallback != nullptr || p.data.object == nullptr)
            return 0;
        h = p.data.object->GetHeight(content, drawer);
    }
    else if (IsStyled(p.data))
    {
        if (YSTML* document = YContentSTMLOf(p.data))
            h = YMeasureSTMLHeight(*document, drawer, p.data.fontId);
    }
    else
    {
        // Serves as the result for an image alone and as the lower bound for text beside it.
        if (p.hasImage)
            h = p.image.height;
        if (p.hasText)
        {
            // Only explicit line breaks start lines: unlimited width, layout flags 0.
            const int32_t th = p.TextHeightForWidth(0x7FFFFFFF, nullptr, 0);
            // The image position may say stacked although there is no image; then the spacing must
            // not be counted, and the text height stands alone.
            if (p.Stacked())
                h = p.hasImage ? th + p.image.height + p.spacing : th;
            else
                h = std::max(th, h);
        }
    }
    return h + 2 * p.by;
}

bool YContentIsMultiLine(const YContent& content)
{
    const YContentData& data = content.GetData();
    // With a paint callback there is no one to ask, so the answer is false, in line with the other
    // measures, which ignore the object in that case.
    if (IsCustom(data))
        return data.paintCallback == nullptr && data.object != nullptr && data.object->IsMultiLine(content);
    if (IsStyled(data))
    {
        YSTML* document = YContentSTMLOf(data);
        return document != nullptr && document->WrapsText();
    }
    // Bit 16 of the text flags makes the text single-line. The text itself is not looked at, so an
    // empty or short one also answers true without that bit.
    if ((data.flags & YContentData::HasText) != 0)
        return (data.textFlags & 16) == 0;
    return false;
}
