// The meters panel's axis controls: painting the marks, the level and the stereo marks.
#include "effectbase/meters/YMeterAxis.h"

#include "core/sync/YLocker.h"
#include "gui/controls/YStyle.h"
#include "gui/widgets/YBarMeter.h"

#include <algorithm>

namespace
{
YRectT<int> ContentRect(YControl& control)
{
    YStyle* style = control.GetEffectiveStyle();
    return style != nullptr ? style->AdjustContentRect(&control, control.InnerRect) : control.InnerRect;
}

// A visible bar among the children of a meter's control.
YBarMeter* VisibleBar(const YControl* control)
{
    if (control == nullptr || !control->Flags.Get(Visible))
        return nullptr;
    for (YControl* child : control->Children)
        if (auto* bar = dynamic_cast<YBarMeter*>(child); bar != nullptr && bar->Flags.Get(Visible))
            return bar;
    return nullptr;
}
} // namespace

YMeters::YAxisBase::YAxisBase(YControl* parent, const YString& id)
    : YContainer(parent, id)
{
    // An empty container is never painted: the axis paints its marks over its parent's background.
    ControlType = int32_t(YControlType::NoBackground);
}

YBarMeter* YMeters::YAxisBase::FindServedBar(bool* before) const
{
    if (before != nullptr)
        *before = false;
    if (Parent == nullptr)
        return nullptr;
    const std::vector<YControl*>& siblings = Parent->Children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return nullptr;
    // The meters an axis serves follow it; an axis at the end serves the meters before it.
    for (auto it = self + 1; it != siblings.end(); ++it)
    {
        if (dynamic_cast<const YAxisBase*>(*it) != nullptr)
            break;
        if (YBarMeter* bar = VisibleBar(*it))
            return bar;
    }
    for (auto it = self; it != siblings.begin();)
        if (YBarMeter* bar = VisibleBar(*--it))
        {
            if (before != nullptr)
                *before = true;
            return bar;
        }
    return nullptr;
}

YRectT<int> YMeters::YAxisBase::GetScaleRect()
{
    YRectT<int> r = ContentRect(*this);
    YBarMeter* bar = FindServedBar(nullptr);
    if (bar == nullptr)
        return r;
    // The rows the bar paints position 0 and position 1 at (its segments), moved into this control.
    const YRectT<int> b = ContentRect(*bar);
    const int32_t height = b.bottom - b.top + 1;
    if (bar->SegmentSize < 2 || height < 1 || b.right - b.left + 1 > height)
        return r;
    const int32_t segments = (height - 1) / bar->SegmentSize;
    const int32_t dy = bar->WindowOrigin.y - WindowOrigin.y;
    r.bottom = std::min(r.bottom, b.bottom + dy);
    r.top = std::max(r.top, b.bottom - segments * bar->SegmentSize + dy);
    return r;
}

void YMeters::YAxisBase::Paint(YDrawer& drawer)
{
    YAxisRendererList* marks = GetRenderer();
    if (marks == nullptr)
        return;
    const YRectT<int> r = GetScaleRect();
    if (r.bottom <= r.top || r.right < r.left)
        return;
    // An axis after its meters turns its ticks towards them.
    bool before = false;
    FindServedBar(&before);
    YAxisParameters parameters = Parameters;
    parameters.flip = parameters.flip != before;
    YPaintAxis(*marks, drawer, r, 2, parameters);
}

YMeters::YAxisdBLog::YAxisdBLog(YControl* parent, const YString& id, int32_t step, double minimum,
                                double maximum, const YString& unit)
    : YAxisBase(parent, id)
    , renderer(step, unit, minimum, maximum)
{
}

YMeters::YAxisdBLog::~YAxisdBLog()
{
    renderer.RemoveAllMarks();
}

void YMeters::YAxisStereo::YMarks::Add(const YString& label, double position)
{
    YLocker locker(m_lock);
    AddMark(label, position);
}

YMeters::YAxisStereo::YAxisStereo(YControl* parent, const YString& id)
    : YAxisBase(parent, id)
{
    const struct
    {
        const char* label;
        double position;
    } marks[] = {{"mono", 0}, {"33%", 0.25}, {"66%", 0.5}, {"100%", 0.75}, {"inv", 1}};
    for (const auto& m : marks)
        renderer.Add(YString(m.label), m.position);
}

YMeters::YAxisStereo::~YAxisStereo()
{
    renderer.RemoveAllMarks();
}
