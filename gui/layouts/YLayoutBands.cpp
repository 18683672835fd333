// YLayoutOccupyBorder and YLayoutSwitch.
#include "gui/layouts/YLayoutBands.h"

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

YLayoutOccupyBorder::YLayoutOccupyBorder(YControl* owner, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    : YLayout(owner)
    , left(x1)
    , top(y1)
    , right(x2)
    , bottom(y2)
{
}

void YLayoutOccupyBorder::LoadXml(YXmlItem& item)
{
    YLayout::LoadXml(item);
    int32_t* fields[] = {&left, &top, &right, &bottom};
    const char* names[] = {"x1", "y1", "x2", "y2"};
    for (int i = 0; i < 4; ++i)
        if (item.HasAttribute(YString(names[i])))
            *fields[i] = int32_t(item.GetAttribute().ToInteger());
}

int YLayoutOccupyBorder::AddControl(YControl*)
{
    YThrowNotImplemented(YString("add control to occupy-space layout"));
}

YRectT<int> YLayoutOccupyBorder::Arrange(YControl*, YRectT<int> r)
{
    return {r.left + left, r.top + top, std::max(r.left + left, r.right - right),
            std::max(r.top + top, r.bottom - bottom)};
}

void YLayoutOccupyBorder::ComputeSize(YControl*, YLayoutSizes& z, const SizeComputer&)
{
    const int32_t s = GetSpace();
    z.consumedY += top + s + bottom;
    z.restY = std::max(z.restY - (top + s + bottom), 0);
    z.restX = std::max(z.restX, left + right);
    z.consumedX += left + s + right;
    z.restX = std::max(z.restX - (left + s + right), 0);
    z.restY = std::max(z.restY, top + bottom);
    z.gapLeft = z.gapTop = z.gapRight = z.gapBottom = 0;
}

void YLayoutSwitch::SwitchTo(YControl* control, bool relayout)
{
    if (m_controls.empty())
        return;
    YControl* owner = (control != nullptr ? control : m_controls.front())->Parent;
    YControl* window = owner != nullptr ? owner->Window : nullptr;
    const bool laidOut = window != nullptr && window->Flags.Get(LayoutDone);
    if (window != nullptr)
        window->Flags.Clear(LayoutDone);
    try
    {
        for (YControl* c : m_controls)
            c->SetVisible(c == control);
    }
    catch (...)
    {
        if (window != nullptr)
            window->Flags.Set(LayoutDone, laidOut);
        throw;
    }
    if (window != nullptr)
        window->Flags.Set(LayoutDone, laidOut);
    if (relayout && owner != nullptr)
        owner->RecomputeLayout();
}

YRectT<int> YLayoutSwitch::Arrange(YControl*, YRectT<int> r)
{
    for (YControl* c : m_controls)
        if (c->Flags.Get(Visible))
        {
            YControl::PlaceInRect(c, r);
            return {0, 0, -1, -1};
        }
    return r;
}

void YLayoutSwitch::ComputeSize(YControl*, YLayoutSizes& z, const SizeComputer& computer)
{
    z.gapLeft = z.gapTop = z.gapRight = z.gapBottom = 0;
    if (m_controls.empty())
    {
        z.restX = std::max(z.restX, 0);
        z.restY = std::max(z.restY, 0);
        return;
    }
    int32_t w = 0, h = 0;
    for (YControl* c : m_controls)
        if (measureAll || c->Flags.Get(Visible))
            h = std::max(h, computer.GetHeight(c));
    for (YControl* c : m_controls)
        if (measureAll || c->Flags.Get(Visible))
            w = std::max(w, c->Flags.Get(Plastic) ? YControl::GetPlasticSize(c, 1, h) : computer.GetWidth(c));
    z.restX = std::max(z.restX, w);
    z.restY = std::max(z.restY, h);
}

uint8_t YLayoutSwitch::GetStretchFlags()
{
    uint8_t flags = 0;
    for (YControl* c : m_controls)
        flags |= uint8_t(c->GetStretchFlags());
    return flags;
}
