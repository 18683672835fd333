// YLayoutSide and YLayoutClient: band layouts of columns and rows.
#include "gui/layouts/YLayoutSide.h"

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// The component of a vector along an axis (0 x, 1 y).
int32_t& Along(YVector2DT<int>& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
int32_t Along(const YVector2DT<int>& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
// Ratios below 0 read as 0.
int32_t RatioX(const YControl* c)
{
    return std::max(0, c->LayoutRatio.x);
}
int32_t RatioY(const YControl* c)
{
    return std::max(0, c->LayoutRatio.y);
}
[[noreturn]] void ThrowDirection()
{
    YThrow(YString("Invalid side-layout direction."));
}
} // namespace

int YLayoutSideBase::GetMaxWidth(int32_t& width, const SizeComputer& computer) const
{
    int count = 0;
    width = 0;
    for (YControl* c : m_controls)
        if (c->Flags.Get(Visible))
            ++count, width = std::max(width, computer.GetWidth(c));
    return count;
}

int YLayoutSideBase::GetMaxHeight(int32_t& height, const SizeComputer& computer) const
{
    int count = 0;
    height = 0;
    for (YControl* c : m_controls)
        if (c->Flags.Get(Visible))
            ++count, height = std::max(height, computer.GetHeight(c));
    return count;
}

// Stacking along `axis` (1: a column, 0: a row): a collapsed control shares only in a column.
int YLayoutSideBase::MeasureAlong(int axis, Measure& m, int32_t across, const SizeComputer& computer)
{
    m = Measure();
    const int32_t s = GetSpace();
    int count = 0;
    for (YControl* c : m_controls)
    {
        if (!c->Flags.Get(Visible))
            continue;
        ++count;
        const int32_t ratio = std::max(0, Along(c->LayoutRatio, axis));
        if (c->Flags.Get(Plastic))
        {
            const int32_t extent =
                YControl::GetPlasticSize(c, 1 - axis, across - 2 * Along(c->LayoutBorder, 1 - axis));
            Along(c->Size, axis) = extent;
            (ratio != 0 ? m.plasticWithRatio : m.plasticWithoutRatio) += extent;
            m.ratioSum += ratio;
        }
        else if (ratio != 0 && !(axis == 1 && c->IsCollapsed()))
            m.ratioSum += ratio;
        else
            m.fixed += axis == 1 ? computer.GetHeight(c) : computer.GetWidth(c);
        m.fixed += c->LayoutParameter + s;
    }
    return count;
}

void YLayoutSideBase::ArrangeAlong(int axis, const YRectT<int>& rect, int32_t fixed, int32_t ratioSum)
{
    const int32_t s = GetSpace();
    const int32_t start = axis == 1 ? rect.top : rect.left;
    const int32_t end = axis == 1 ? rect.bottom : rect.right;
    int32_t available = std::max(0, (end - start + 1) + s - fixed);
    int32_t at = start;
    for (YControl* c : m_controls)
    {
        if (!c->Flags.Get(Visible))
            continue;
        int32_t slot;
        const int32_t r = std::max(0, Along(c->LayoutRatio, axis));
        if (r != 0 && !(axis == 1 && c->IsCollapsed()) && ratioSum > 0)
        {
            slot = int32_t(int64_t(r) * available / ratioSum);
            available -= slot;
            ratioSum -= r;
        }
        else
            slot = Along(c->GetEffectiveSize(), axis) + 2 * Along(c->LayoutBorder, axis);
        if (axis == 1)
            YControl::PlaceInRect(c, {rect.left, at, rect.right, at + slot - 1});
        else
            YControl::PlaceInRect(c, {at, rect.top, at + slot - 1, rect.bottom});
        at += slot + s + c->LayoutParameter;
    }
}

int32_t YLayoutSideBase::GetMinimalColumnHeight(int32_t fixed, int32_t ratioSum,
                                                const SizeComputer& computer) const
{
    int64_t q = 0;
    if (ratioSum > 0)
        for (YControl* c : m_controls)
            if (c->Flags.Get(Visible) && RatioY(c) != 0 && !c->Flags.Get(Plastic) && !c->IsCollapsed())
                q = std::max(q, int64_t(computer.GetHeight(c)) * ratioSum / RatioY(c));
    return std::max<int32_t>(0, int32_t(q + fixed - GetSpace()));
}

int32_t YLayoutSideBase::GetMinimalRowWidth(int32_t fixed, int32_t ratioSum,
                                            const SizeComputer& computer) const
{
    int64_t q = 0;
    if (ratioSum > 0)
        for (YControl* c : m_controls)
            if (c->Flags.Get(Visible) && RatioX(c) != 0 && !c->Flags.Get(Plastic))
                q = std::max(q, int64_t(computer.GetWidth(c)) * ratioSum / RatioX(c));
    return std::max<int32_t>(0, int32_t(q + fixed - GetSpace()));
}

void YLayoutSideBase::LoadControlXml(YControl* control, YXmlItem& item)
{
    if (item.HasAttribute(YString("space")))
        control->LayoutParameter = int32_t(item.GetAttribute().ToInteger());
}

// --- Side ----------------------------------------------------------------------------------------------

YLayoutSide::YLayoutSide(YControl* owner, uint32_t direction_)
    : YLayoutSideBase(owner)
    , direction(direction_)
{
}

YRectT<int> YLayoutSide::Arrange(YControl*, YRectT<int> r)
{
    if (m_controls.empty())
        return r;
    if (direction > 3)
        ThrowDirection();
    const CurrentSizeComputer computer;
    const int32_t s = GetSpace();
    if (m_controls.size() == 1 && m_controls[0]->Flags.Get(Plastic) && m_controls[0]->Flags.Get(Visible))
    {
        YControl* c = m_controls[0];
        if (direction >= 2)
            c->MinimalSize.y = YControl::GetPlasticSize(c, 0, r.right - r.left + 1);
        else
            c->MinimalSize.x = YControl::GetPlasticSize(c, 1, r.bottom - r.top + 1);
    }
    Measure m;
    if (direction <= 1)
    {
        int32_t w = 0;
        if (GetMaxWidth(w, computer) == 0)
            return r;
        MeasureColumn(m, w, computer);
        const int32_t fixed = m.fixed + m.plasticWithoutRatio;
        if (direction == 0)
        {
            ArrangeColumn({r.left, r.top, r.left + w - 1, r.bottom}, fixed, m.ratioSum);
            return {r.left + w + s, r.top, r.right, r.bottom};
        }
        ArrangeColumn({r.right + 1 - w, r.top, r.right, r.bottom}, fixed, m.ratioSum);
        return {r.left, r.top, r.right - w - s, r.bottom};
    }
    int32_t h = 0;
    if (GetMaxHeight(h, computer) == 0)
        return r;
    MeasureRow(m, h, computer);
    const int32_t fixed = m.fixed + m.plasticWithoutRatio;
    if (direction == 2)
    {
        ArrangeRow({r.left, r.top, r.right, r.top + h - 1}, fixed, m.ratioSum);
        return {r.left, r.top + h + s, r.right, r.bottom};
    }
    ArrangeRow({r.left, r.bottom + 1 - h, r.right, r.bottom}, fixed, m.ratioSum);
    return {r.left, r.top, r.right, r.bottom - h - s};
}

void YLayoutSide::ComputeSize(YControl*, YLayoutSizes& z, const SizeComputer& computer)
{
    if (m_controls.empty())
        return;
    if (direction > 3)
        ThrowDirection();
    const int32_t s = GetSpace();
    Measure m;
    if (direction <= 1)
    {
        int32_t w = 0;
        if (GetMaxWidth(w, computer) == 0)
            return;
        MeasureColumn(m, w, computer);
        const int32_t q = GetMinimalColumnHeight(m.fixed + m.plasticWithoutRatio, m.ratioSum, computer);
        z.consumedX += w + s;
        z.restX -= w + s;
        (direction == 0 ? z.gapLeft : z.gapRight) = std::min(std::max(-z.restX, 0), s);
        z.gapTop = z.gapBottom = 0;
        z.restX = std::max(z.restX, 0);
        z.restY = std::max(z.restY, q);
        return;
    }
    int32_t h = 0;
    if (GetMaxHeight(h, computer) == 0)
        return;
    MeasureRow(m, h, computer);
    const int32_t q = GetMinimalRowWidth(m.fixed + m.plasticWithoutRatio, m.ratioSum, computer);
    z.consumedY += h + s;
    z.restY -= h + s;
    (direction == 2 ? z.gapTop : z.gapBottom) = std::min(std::max(-z.restY, 0), s);
    z.gapLeft = z.gapRight = 0;
    z.restY = std::max(z.restY, 0);
    z.restX = std::max(z.restX, q);
}

void YLayoutSide::ComputeMinimalSize(YControl* owner, YLayoutSizes& sizes)
{
    if (m_controls.size() == 1 && m_controls[0]->Flags.Get(Plastic) && m_controls[0]->Flags.Get(Visible))
    {
        YControl* c = m_controls[0];
        YStyle* style = owner->GetEffectiveStyle();
        if (direction <= 1)
        {
            const int32_t y =
                style != nullptr ? style->ScaleY(owner->MinimalClientSize.y) : owner->MinimalClientSize.y;
            c->MinimalSize.x = YControl::GetPlasticSize(c, 1, y);
        }
        else
        {
            const int32_t x =
                style != nullptr ? style->ScaleX(owner->MinimalClientSize.x) : owner->MinimalClientSize.x;
            c->MinimalSize.y = YControl::GetPlasticSize(c, 0, x);
        }
    }
    ComputeSize(owner, sizes, MinimalSizeComputer());
}

uint8_t YLayoutSide::GetStretchFlags()
{
    for (YControl* c : m_controls)
    {
        if (!c->Flags.Get(Visible))
            continue;
        if ((direction == 2 || direction == 3) && c->LayoutRatio.x >= 1 && (c->GetStretchFlags() & 1) != 0)
            return 1;
        if (direction <= 1 && c->LayoutRatio.y >= 1 && (c->GetStretchFlags() & 2) != 0)
            return 2;
    }
    return 0;
}

// --- Client --------------------------------------------------------------------------------------------

YLayoutClient::YLayoutClient(YControl* owner, int32_t direction_)
    : YLayoutSideBase(owner)
    , direction(direction_)
{
}

YRectT<int> YLayoutClient::Arrange(YControl*, YRectT<int> r)
{
    const CurrentSizeComputer computer;
    Measure m;
    if (direction != 0)
    {
        if (MeasureColumn(m, r.right - r.left + 1, computer) > 0)
            ArrangeColumn(r, m.fixed + m.plasticWithoutRatio, m.ratioSum);
    }
    else if (MeasureRow(m, r.bottom - r.top + 1, computer) > 0)
        ArrangeRow(r, m.fixed + m.plasticWithoutRatio, m.ratioSum);
    return {0, 0, -1, -1};
}

void YLayoutClient::ComputeSize(YControl*, YLayoutSizes& z, const SizeComputer& computer)
{
    if (m_controls.empty())
        return;
    const int32_t s = GetSpace();
    Measure m;
    if (direction != 0)
    {
        int32_t w = 0;
        if (GetMaxWidth(w, computer) > 0)
        {
            MeasureColumn(m, w, computer);
            const int32_t q = GetMinimalColumnHeight(m.fixed + m.plasticWithRatio + m.plasticWithoutRatio,
                                                     m.ratioSum, computer);
            z.consumedX += w + s;
            z.restX = std::max(z.restX - (w + s), 0);
            z.restY = std::max(z.restY, q);
        }
    }
    else
    {
        int32_t h = 0;
        if (GetMaxHeight(h, computer) > 0)
        {
            MeasureRow(m, h, computer);
            const int32_t q = GetMinimalRowWidth(m.fixed + m.plasticWithRatio + m.plasticWithoutRatio,
                                                 m.ratioSum, computer);
            z.consumedY += h + s;
            z.restY = std::max(z.restY - (h + s), 0);
            z.restX = std::max(z.restX, q);
        }
    }
    z.gapLeft = z.gapTop = z.gapRight = z.gapBottom = 0;
}

uint8_t YLayoutClient::GetStretchFlags()
{
    uint8_t flags = 0;
    for (YControl* c : m_controls)
        if (c->Flags.Get(Visible))
        {
            const int32_t own = c->GetStretchFlags();
            if (c->LayoutRatio.x > 0)
                flags |= uint8_t(own & 1);
            if (c->LayoutRatio.y > 0)
                flags |= uint8_t(own & 2);
        }
    return flags;
}
