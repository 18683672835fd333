// YTimeLine: measuring and painting the marks.
#include "gui/widgets/YTimeLine.h"

#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YStyle.h"

#include <algorithm>

// Lays marks out in equal slots, each with a dot on a shared line below, the current one stressed.
// The marks vector is only pointed to, so measuring and painting read it anew and take a null or
// empty one as nothing to show. Both put another font into the Font field for the current mark and
// restore the control's own before they return, so every new way out between must restore it too.
YTimeLine::YTimeLine(YControl* parent, const YString& id, std::vector<YContent>* marks_)
    : YControl(parent, id)
    , marks(marks_)
{
    ControlType = int32_t(YControlType::NoBackground);
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    LayoutRatio.y = 0;
    LayoutBorder.y = 10;
}

YVector2DT<int> YTimeLine::GetContentSize()
{
    if (marks == nullptr || marks->empty())
        return YControl::GetContentSize();
    const int32_t ownFont = Font;
    if (currentFont >= 0)
        Font = currentFont;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    YVector2DT<int> largest{0, 0};
    for (const YContent& mark : *marks)
    {
        const YVector2DT<int> size = YContentGetSize(mark, drawer);
        largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    }
    Font = ownFont;
    // Each slot is as wide as the widest mark: widths 30, 50 and 40 give 150. Paint keeps the 16
    // extra pixels below the marks for the line and dots.
    return {largest.x * int32_t(marks->size()), largest.y + 16};
}

void YTimeLine::Paint(YDrawer& drawer)
{
    if (marks == nullptr || marks->empty())
        return;
    YStyle* style = GetEffectiveStyle();
    const YRectT<int> r = style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
    const int32_t n = int32_t(marks->size());
    const int32_t step = (r.right - r.left + 1) / n;
    const int32_t half = step / 2;
    const YColor colour = drawer.GetColor(int32_t(YStdColor::Shape));
    const YColorOp op = YColorOp::Alphablend;
    const int32_t lineY = r.bottom - 8;
    drawer.FillRectangle({r.left + half, lineY, r.right - half, lineY}, colour, op);
    const int32_t ownFont = Font;
    for (int32_t i = 0; i < n; ++i)
    {
        const bool current = i == currentMark;
        // Computed from the index, in 64 bits against overflow: with left 0, right 99 and three
        // marks, x is 0, 33, 66.
        const int32_t x = int32_t(int64_t(i) * (r.right - r.left) / n + r.left);
        drawer.FillCircle({x + half, lineY}, current ? 4 : 2, colour, op);
        Font = current && currentFont >= 0 ? currentFont : ownFont;
        YContent mark = (*marks)[size_t(i)];
        mark.Edit().textAlpha = mark.Edit().imageAlpha = uint8_t(current ? 255 : 150);
        YPaintContent(mark, drawer, {x, r.top, x + step, r.bottom - 16});
    }
    Font = ownFont;
}
