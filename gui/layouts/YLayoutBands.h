// YLayoutOccupyBorder and YLayoutSwitch: a free margin around the rest, and a stack of pages.
#pragma once

#include "gui/controls/YLayout.h"

// Holds no controls; keeps margins free on the four sides of the remaining rectangle. XML "x1", "y1",
// "x2" and "y2" are the left, top, right and bottom margins.
class YLayoutOccupyBorder : public YLayout
{
public:
    YLayoutOccupyBorder(YControl* owner, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    void LoadXml(YXmlItem& item) override;
    // Always throws "Service \"add control to occupy-space layout\" is not implemented.".
    int AddControl(YControl* control) override;
    // The rectangle less the margins, never of negative width or height.
    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;

    int32_t left, top, right, bottom;
};

// Gives the whole remaining rectangle to its first visible control and passes nothing on.
class YLayoutSwitch : public YLayout
{
public:
    explicit YLayoutSwitch(YControl* owner)
        : YLayout(owner)
    {
    }

    // Shows `control` and hides the layout's other controls without laying the window out for each
    // change; with `relayout` the owner is laid out afterwards. Null hides them all.
    void SwitchTo(YControl* control, bool relayout);

    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;
    uint8_t GetStretchFlags() override;

    // The size counts hidden pages too, so it does not change when another page is shown.
    bool measureAll = false;
};
