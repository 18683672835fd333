// YContentPaint: placing a content's box inside a rectangle, and painting a content through a drawer.
#include "gui/controls/YContentPaint.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentSTML.h"

#include <algorithm>

namespace
{
// One axis: `atStart` keeps both edges, `atEnd` aligns to the far edge, neither centres.
void AlignAxis(bool atStart, bool atEnd, int32_t& start, int32_t& end, int32_t length)
{
    // Tested first, so it wins when both flags are set. `length` is ignored here: the box keeps
    // the full extent rather than shrinking to its size.
    if (atStart)
        return;
    if (atEnd)
    {
        // Edges are inclusive, hence the + 1: an end of 99 and a length of 30 give 70 to 99.
        start = end + 1 - length;
        return;
    }
    // From 0 to 99, a length of 30 gives 35 to 64. An odd remainder leaves the extra pixel at the
    // far side: a length of 31 gives 34 to 64.
    start = start + ((end + 1 - start) - length) / 2;
    end = start + length - 1;
}

// `alpha` scaled by a colour's own alpha: factor * (alpha + 1) / 256.
uint8_t ScaleAlpha(uint8_t factor, uint8_t alpha)
{
    // The + 1 lets a full alpha of 255 leave the factor unchanged: 200 * 256 / 256 = 200, while
    // 127 gives 100. The product is formed in 32 bits because it can reach 65280.
    return uint8_t(int32_t(factor) * (int32_t(alpha) + 1) / 256);
}

// Saves the drawer's clip and restores it when the paint ends, however it ends.
class ClipScope
{
public:
    // Must be built before the clip is changed, since it takes the rectangle in force at that
    // moment as the one to restore.
    explicit ClipScope(YDrawer& drawer)
        : m_drawer(drawer)
        , m_saved(drawer.GetClipRect())
    {
    }
    ~ClipScope() { m_drawer.SetClipRect(m_saved); }
    const YRectT<int>& Saved() const { return m_saved; }

private:
    YDrawer& m_drawer;
    YRectT<int> m_saved;
};
} // namespace

YRectT<int> YAlignBox(uint32_t flags, YRectT<int> r, YVector2DT<int> size)
{
    AlignAxis((flags & 1) != 0, (flags & 2) != 0, r.left, r.right, size.x);
    AlignAxis((flags & 4) != 0, (flags & 8) != 0, r.top, r.bottom, size.y);
    return r;
}

void YPaintContentImage(const YContentData& data, YDrawer& drawer, const YRectT<int>& rect,
                        const YContentImage& image, uint8_t flags, YColorOp op)
{
    // Inclusive edges again: an image 16 wide spans 0 to 15.
    const YRectT<int> source{0, 0, image.width - 1, image.height - 1};
    if (image.mask != nullptr)
    {
        YColor colour = drawer.GetColor(data.imageColorId);
        // The content's image alpha and the colour's own alpha multiply, so a half-transparent
        // colour stays so under a full image alpha.
        colour.alpha = ScaleAlpha(data.imageAlpha, colour.alpha);
        drawer.PaintAlphaMaskFitted(rect, const_cast<YAlphaMask&>(*image.mask), source, flags, colour, op);
    }
    else if (image.bitmap != nullptr)
    {
        // A bitmap brings its own colours, so just the alpha of the drawer's colour 1 is used to
        // scale the image alpha.
        const uint8_t alpha = ScaleAlpha(data.imageAlpha, drawer.GetColor(1).alpha);
        drawer.PaintBitmapFitted(rect, *image.bitmap, source, flags, alpha, op);
    }
}

void YPaintContent(const YContent& content, YDrawer& drawer, const YRectT<int>& rect)
{
    const YContentData& data = content.GetData();
    const YVector2DT<int> borders = YContentGetBorders(data, drawer);
    // An id of -1 means the content carries its colour itself; another id is looked up in the
    // drawer.
    YColor colour = data.colorId == -1 ? YColor::FromWord(data.color) : drawer.GetColor(data.colorId);
    colour.alpha = ScaleAlpha(data.textAlpha, colour.alpha);
    YFont* font = drawer.GetFont(int32_t(data.fontId));

    YRectT<int> box = rect;
    // 5 is 1 + 4, so both axes would keep their edges and the measured size would be ignored;
    // skipping the two measures saves their cost.
    if (data.alignment != 5)
    {
        const int32_t width = rect.right - rect.left + 1;
        // Height is found for the full width first, then the width needed at that height, so
        // wrapped text gets a tight box. Both are capped to `rect`, so the aligned box does not
        // stick out of it.
        const int32_t h = YContentGetHeightForWidth(content, drawer, width, nullptr);
        const int32_t w = YContentGetWidthForHeight(content, drawer, h);
        box = YAlignBox(data.alignment, rect, {std::min(w, width), std::min(h, rect.bottom - rect.top + 1)});
    }
    const YRectT<int> inner{box.left + borders.x, box.top + borders.y, box.right - borders.x,
                            box.bottom - borders.y};

    // Stands ahead of the returns below, so each of them puts the drawer's clip back.
    ClipScope clip(drawer);
    const YRectT<int>& saved = clip.Saved();
    const YRectT<int> clipped{std::max(saved.left, rect.left), std::max(saved.top, rect.top),
                              std::min(saved.right, rect.right), std::min(saved.bottom, rect.bottom)};
    // With inclusive edges, equal left and right still mean one pixel to paint; the area is empty
    // once right is less than left.
    if (clipped.right < clipped.left || clipped.bottom < clipped.top)
        return;
    drawer.SetClipRect(clipped);

    if ((data.flags & YContentData::Custom) != 0)
    {
        // The callback takes precedence over the object, the same order the measures follow.
        if (data.paintCallback != nullptr)
            data.paintCallback(content, drawer, inner);
        else if (data.object != nullptr)
            data.object->Paint(content, drawer, inner);
        return;
    }
    if ((data.flags & YContentData::StyledText) != 0)
    {
        if (YSTML* document = YContentSTMLOf(data))
            YPaintSTML(*document, drawer, inner, data.fontId,
                       data.colorId == -1 ? colour : YColor(0, 0, 0, 0));
        return;
    }
    const bool hasText = (data.flags & YContentData::HasText) != 0;
    const bool hasImage = (data.flags & YContentData::HasImage) != 0;
    if (hasText && hasImage)
    {
        const YContentImage image = YContentGetImage(content, drawer);
        const YString text = content.GetText();
        const int32_t s = YContentGetImageSpacing(data, drawer);
        YRectT<int> textRect = inner;
        YRectT<int> imageRect = inner;
        // The image takes its size at one edge and the text gets the rest less the spacing. With
        // an inner box from 0 to 99, an image 16 wide and spacing 4, position 0 puts text at 0 to
        // 79 and the image at 84 to 99; position 1 puts the image at 0 to 15 and text from 20.
        switch (data.imagePosition)
        {
        case 0:
            textRect.right = inner.right - (s + image.width);
            imageRect.left = inner.right + 1 - image.width;
            break;
        case 1:
            textRect.left = inner.left + s + image.width;
            imageRect.right = inner.left + image.width - 1;
            break;
        case 2:
            textRect.bottom = inner.bottom - (s + image.height);
            imageRect.top = inner.bottom + 1 - image.height;
            break;
        case 3:
            textRect.top = inner.top + s + image.height;
            imageRect.bottom = inner.top + image.height - 1;
            break;
        default:
            // Another position paints neither text nor image.
            return;
        }
        drawer.AlignedTextOut(font, textRect, text, data.textFlags, colour, YColorOp::Alphablend);
        YPaintContentImage(data, drawer, imageRect, image, data.imageFlags, YColorOp::Alphablend);
    }
    else if (hasText)
        drawer.AlignedTextOut(font, inner, content.GetText(), data.textFlags, colour, YColorOp::Alphablend);
    else if (hasImage)
        YPaintContentImage(data, drawer, inner, YContentGetImage(content, drawer), data.imageFlags,
                           YColorOp::Alphablend);
}
