// YControlContainer: the plain container control ("control" in descriptions).
#pragma once

#include "gui/controls/YControl.h"

// A control that only holds children and layouts; it takes the style's standard size on construction.
class YControlContainer : public YControl
{
public:
    YControlContainer(YControl* parent, const YString& id)
        : YControl(parent, id)
    {
        SetStandardSize();
    }
};
