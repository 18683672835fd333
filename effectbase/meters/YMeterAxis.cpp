// The meters panel's axis controls: painting the marks, the level and the stereo marks.
#include "effectbase/meters/YMeterAxis.h"

#include "core/sync/YLocker.h"
#include "gui/styles/YStyle.h"

YMeters::YAxisBase::YAxisBase(YControl* parent, const YString& id)
    : YContainer(parent, id)
{
}

void YMeters::YAxisBase::Paint(YDrawer& drawer)
{
    YAxisRendererList* marks = GetRenderer();
    if (marks == nullptr)
        return;
    YStyle* style = GetEffectiveStyle();
    const YRectT<int> r = style != nullptr ? style->GetContentRect(this, InnerRect) : InnerRect;
    YPaintAxis(*marks, drawer, r, 2, Parameters);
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
