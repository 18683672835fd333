// YLayout: the base layout, its size computers and spacing.
#include "gui/controls/YLayout.h"

#include "core/containers/YList.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
int32_t ReadInteger(YXmlItem& item, const char* name, int32_t current)
{
    // The name is passed only to HasAttribute, and GetAttribute then takes none, so the two calls
    // belong together in this order.
    if (!item.HasAttribute(YString(name)))
        return current;
    return int32_t(item.GetAttribute().ToInteger());
}
} // namespace

int32_t YLayout::CurrentSizeComputer::GetWidth(const YControl* c) const
{
    int32_t w = c->Size.x;
    // A collapsed size of 0 counts as unset and keeps the full size: Size.x 100, CollapsedSize.x 0
    // and border 4 give 108.
    if (c->Flags.Get(Plastic))
        w = c->MinimalSize.x;
    else if (c->IsCollapsed() && c->CollapsedSize.x != 0)
        w = c->CollapsedSize.x;
    return w + 2 * c->LayoutBorder.x;
}

int32_t YLayout::CurrentSizeComputer::GetHeight(const YControl* c) const
{
    int32_t h = c->Size.y;
    if (c->Flags.Get(Plastic))
        h = c->MinimalSize.y;
    else if (c->IsCollapsed() && c->CollapsedSize.y != 0)
        h = c->CollapsedSize.y;
    return h + 2 * c->LayoutBorder.y;
}

int32_t YLayout::MinimalSizeComputer::GetWidth(const YControl* c) const
{
    int32_t w = c->MinimalSize.x;
    // Only a stretching or plastic control may count as smaller than it is now: with minimum 40,
    // size 100 and border 3, ratio 0 gives 106 and ratio 1 gives 46.
    if (c->LayoutRatio.x <= 0 && !c->Flags.Get(Plastic))
        w = std::max(w, c->IsCollapsed() && c->CollapsedSize.x != 0 ? c->CollapsedSize.x : c->Size.x);
    return w + 2 * c->LayoutBorder.x;
}

int32_t YLayout::MinimalSizeComputer::GetHeight(const YControl* c) const
{
    int32_t h;
    // Unlike the width, a collapsed height is CollapsedSize.y alone, even when that is 0; the
    // ratio is not looked at.
    if (c->IsCollapsed())
        h = c->CollapsedSize.y;
    else
    {
        h = c->MinimalSize.y;
        if (c->LayoutRatio.y <= 0 && !c->Flags.Get(Plastic))
            h = std::max(h, c->Size.y);
    }
    return h + 2 * c->LayoutBorder.y;
}

YLayout::YLayout(YControl* owner)
{
    if (owner != nullptr)
        owner->Layouts.emplace_back(this);
}

YLayout::~YLayout()
{
    // Each call erases the front entry, which ends the loop. It also writes to the control, so the
    // controls must still be alive here.
    while (!m_controls.empty())
        YLayout::DetachControl(m_controls.front());
}

void YLayout::LoadXml(YXmlItem& item)
{
    space = ReadInteger(item, "layoutspace", space);
    defaultBorderX = ReadInteger(item, "deflayoutborderx", defaultBorderX);
    defaultBorderY = ReadInteger(item, "deflayoutbordery", defaultBorderY);
}

int YLayout::AppendControl(YControl* control)
{
    control->Flags.Set(InLayout);
    // A negative default leaves the control's own border alone, while 0 overwrites it with 0.
    if (defaultBorderX >= 0)
        control->LayoutBorder.x = defaultBorderX;
    if (defaultBorderY >= 0)
        control->LayoutBorder.y = defaultBorderY;
    control->Layout = this;
    m_controls.push_back(control);
    // The index holds only until an earlier control is detached, because erasing shifts the later
    // ones down.
    return int(m_controls.size()) - 1;
}

void YLayout::DetachControl(YControl* control)
{
    auto found = std::find(m_controls.begin(), m_controls.end(), control);
    // Throws before anything is changed, so a control held by another layout keeps its flag and
    // its Layout.
    if (found == m_controls.end())
        YThrowIndexOutOfRange();
    m_controls.erase(found);
    control->Flags.Clear(InLayout);
    control->Layout = nullptr;
}

int YLayout::AddControl(YControl* control)
{
    const int index = AppendControl(control);
    control->LayoutParameter = 0;
    return index;
}

void YLayout::ComputeMinimalSize(YControl* owner, YLayoutSizes& sizes)
{
    // The computer is a temporary that dies after this call, so a ComputeSize override must not
    // keep a reference to it.
    ComputeSize(owner, sizes, MinimalSizeComputer());
}

void YLayout::ComputeCurrentSize(YControl* owner, YLayoutSizes& sizes)
{
    ComputeSize(owner, sizes, CurrentSizeComputer());
}

static int32_t SpaceMetric(const std::vector<YControl*>& controls, YStdMetric metric, int32_t own)
{
    if (controls.empty())
        return 0;
    // The first control's parent picks the style for the whole layout; without a parent the
    // default style serves. A metric of 6 and an own space of 2 give 8.
    const YControl* parent = controls.front()->Parent;
    YStyle* style = parent != nullptr ? parent->GetEffectiveStyle() : YGetDefaultStyle();
    return (style != nullptr ? style->GetMetric(int32_t(metric)) : 0) + own;
}

int32_t YLayout::GetSpace() const
{
    return SpaceMetric(m_controls, YStdMetric::DefLayoutSpace, space);
}

int32_t YLayout::GetGridSpace() const
{
    return SpaceMetric(m_controls, YStdMetric::DefGridLayoutSpace, space);
}
