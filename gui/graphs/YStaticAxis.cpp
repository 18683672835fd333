// YStaticAxis: the axis control's set-up and painting.
#include "gui/graphs/YStaticAxis.h"

#include "text/YControlVocabulary.h"

YStaticAxis::YStaticAxis(YControl* parent, const YString& id, YAxisRenderer* renderer)
    : YControl(parent, id)
    , Renderer(renderer)
{
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    ControlType = int32_t(YControlType::Static);
    MinimalClientSize = {12, 12};
    Font = int32_t(YStdFont::Small);
    SetStandardSize();
}

void YStaticAxis::Paint(YDrawer& drawer)
{
    if (Renderer == nullptr)
        return;
    const YRectT<int>& r = ClientRect;
    // The comparison is strict, so a square rectangle counts as vertical. Both differences are one
    // short of the real size because the corners are inclusive, which does not affect the result.
    const int32_t orientation = r.right - r.left > r.bottom - r.top ? 1 : 2;
    YPaintAxis(*Renderer, drawer, r, orientation, AxisSettings);
}
