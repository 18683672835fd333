// YSpacer: an empty control that only holds a size in a layout.
#pragma once

#include "gui/controls/YControl.h"

// Paints nothing (control type "empty") and keeps a least client size (scaled by the style) with
// layout ratios 0, so a layout gives it exactly that room.
class YSpacer : public YControl
{
public:
    YSpacer(YControl* parent, const YString& id, int32_t width, int32_t height)
        : YControl(parent, id)
    {
        ControlType = int32_t(YControlType::Empty);
        MinimalClientSize = {width, height};
        LayoutRatio = {0, 0};
    }
};
