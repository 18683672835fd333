// YLayoutCorner: four bands and four corner cells framing the owner's remaining rectangle.
#include "gui/layouts/YLayoutCorner.h"

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
enum Corner
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

// A band measured alone with minimal sizes; nothing for an empty band.
YLayoutSizes MeasureBand(YLayout& band, YControl* owner)
{
    YLayoutSizes sizes;
    if (!band.GetControls().empty())
        band.ComputeMinimalSize(owner, sizes);
    return sizes;
}
} // namespace

YLayoutCorner::YLayoutCorner(YControl* owner)
    : YLayout(owner)
{
}

bool YLayoutCorner::Shown(int corner) const
{
    return corners[corner] != nullptr && corners[corner]->Flags.Get(Visible);
}

void YLayoutCorner::SetCorner(int corner, YControl* control)
{
    if (corners[corner] != nullptr)
        DetachControl(corners[corner]);
    if (control != nullptr)
    {
        AppendControl(control);
        control->LayoutPlacement = 0;
    }
    corners[corner] = control;
}

void YLayoutCorner::DetachControl(YControl* control)
{
    YLayout::DetachControl(control);
    // A deleted or moved control must not stay in its cell.
    for (YControl*& corner : corners)
        if (corner == control)
            corner = nullptr;
}

void YLayoutCorner::LoadControlXml(YControl* control, YXmlItem& item)
{
    const YString target = item.GetRequiredAttribute(YString("target"));
    static const char* const kCorners[] = {"corner0", "corner1", "corner2", "corner3"};
    for (int i = 0; i < 4; ++i)
        if (YString::CompareNoCase(target, YString(kCorners[i])) == 0)
        {
            SetCorner(i, control);
            return;
        }
    const struct
    {
        const char* name;
        YLayout* band;
    } bands[] = {{"left", &leftBand}, {"top", &topBand}, {"right", &rightBand}, {"bottom", &bottomBand}};
    for (const auto& b : bands)
        if (YString::CompareNoCase(target, YString(b.name)) == 0)
        {
            if (control == nullptr)
                return;
            b.band->AddControl(control);
            b.band->LoadControlXml(control, item);
            return;
        }
    YThrow(YString("Invalid target for corner layout."), 0);
}

YLayoutCorner::BandSizes YLayoutCorner::GetBandSizes(YControl* owner)
{
    BandSizes s;
    const YLayoutSizes left = MeasureBand(leftBand, owner);
    const YLayoutSizes right = MeasureBand(rightBand, owner);
    const YLayoutSizes top = MeasureBand(topBand, owner);
    const YLayoutSizes bottom = MeasureBand(bottomBand, owner);
    s.left = left.consumedX;
    s.innerHeight = std::max(left.restY, right.restY);
    s.right = right.consumedX;
    s.top = top.consumedY;
    s.innerWidth = std::max(top.restX, bottom.restX);
    s.bottom = bottom.consumedY;
    auto raise = [this](int corner, int32_t& width, int32_t& height)
    {
        if (!Shown(corner))
            return;
        width = std::max(width, corners[corner]->MinimalSize.x);
        height = std::max(height, corners[corner]->MinimalSize.y);
    };
    raise(TopLeft, s.left, s.top);
    raise(TopRight, s.right, s.top);
    raise(BottomLeft, s.left, s.bottom);
    raise(BottomRight, s.right, s.bottom);
    return s;
}

YRectT<int> YLayoutCorner::Arrange(YControl* owner, YRectT<int> r)
{
    YStyle* global = YGetDefaultStyle();
    const int32_t c =
        (global != nullptr ? global->GetMetric(int32_t(YStdMetric::DefLayoutSpace)) : 0) + space;
    const BandSizes s = GetBandSizes(owner);
    const YRectT<int> cells[4] = {{r.left, r.top, r.left + s.left - 1, r.top + s.top - 1},
                                  {r.right + 1 - s.right, r.top, r.right, r.top + s.top - 1},
                                  {r.left, r.bottom + 1 - s.bottom, r.left + s.left - 1, r.bottom},
                                  {r.right + 1 - s.right, r.bottom + 1 - s.bottom, r.right, r.bottom}};
    for (int i = 0; i < 4; ++i)
        if (Shown(i))
            YControl::PlaceInRect(corners[i], cells[i]);

    YRectT<int> left{r.left, r.top + s.top, r.left + s.left - 1, r.bottom - s.bottom};
    YRectT<int> top{r.left + s.left, r.top, r.right - s.right, r.top + s.top - 1};
    YRectT<int> right{r.right - s.right + 1, r.top + s.top, r.right, r.bottom - s.bottom};
    YRectT<int> bottom{r.left + s.left, r.bottom - s.bottom + 1, r.right - s.right, r.bottom};
    // A shown corner keeps the two band ends beside it one spacing away.
    if (Shown(TopLeft))
        left.top += c, top.left += c;
    if (Shown(TopRight))
        right.top += c, top.right -= c;
    if (Shown(BottomLeft))
        left.bottom -= c, bottom.left += c;
    if (Shown(BottomRight))
        right.bottom -= c, bottom.right -= c;
    leftBand.Arrange(owner, left);
    topBand.Arrange(owner, top);
    rightBand.Arrange(owner, right);
    bottomBand.Arrange(owner, bottom);

    auto grown = [c](int32_t thickness) { return thickness >= 1 ? thickness + c : thickness; };
    return {r.left + grown(s.left), r.top + grown(s.top), r.right - grown(s.right),
            r.bottom - grown(s.bottom)};
}

void YLayoutCorner::ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer&)
{
    const BandSizes b = GetBandSizes(owner);
    // One spacing per shown corner along the side that holds more of them; the layout's spacing is 0
    // while it holds no corner control.
    const int32_t s = GetSpace();
    const int32_t horizontal = b.left + b.right +
                               s * std::max(int32_t(Shown(TopLeft)) + Shown(BottomLeft),
                                            int32_t(Shown(TopRight)) + Shown(BottomRight));
    const int32_t vertical = b.top + b.bottom +
                             s * std::max(int32_t(Shown(TopLeft)) + Shown(TopRight),
                                          int32_t(Shown(BottomLeft)) + Shown(BottomRight));
    sizes.consumedX += horizontal;
    sizes.consumedY += vertical;
    sizes.restX = std::max(std::max(sizes.restX - horizontal, 0), b.innerWidth);
    sizes.restY = std::max(std::max(sizes.restY - vertical, 0), b.innerHeight);
    sizes.gapLeft = sizes.gapTop = sizes.gapRight = sizes.gapBottom = 0;
}

uint8_t YLayoutCorner::GetStretchFlags()
{
    return uint8_t(leftBand.GetStretchFlags() | rightBand.GetStretchFlags() | topBand.GetStretchFlags() |
                   bottomBand.GetStretchFlags());
}
