// Test support: the plain test style with list metrics and flat fills for rows and check boxes.
#pragma once

#include "graphics/drawing/YDrawer.h"
#include "tests/gui/YTestStyle.h"

// Rows paint white, selected rows blue, the current row of a multi-selection grey; check boxes paint
// dark grey (off), green (on) or orange (grayed). Row height and check-box size are metrics 8 and 9.
class YListTestStyle : public YTestStyle
{
public:
    int32_t itemHeight = 10;
    int32_t checkBoxSize = 8;

    int32_t GetMetric(int32_t metric) override
    {
        if (metric == int32_t(YStdMetric::DefaultListBoxItemHeight) ||
            metric == int32_t(YStdMetric::DefaultTreeItemHeight))
            return itemHeight;
        if (metric == int32_t(YStdMetric::ListBoxItemCheckBoxSize))
            return checkBoxSize;
        return YTestStyle::GetMetric(metric);
    }
    void PaintItemBackground(YControl*, YDrawer& drawer, const YRectT<int>& target, uint32_t flags,
                             bool current) override
    {
        const YColor colour = (flags & 8) != 0 ? kSelected : current ? kCurrent : kRow;
        drawer.FillRectangle(target, colour, YColorOp::Copy);
    }
    void PaintItemCheck(YControl*, YDrawer& drawer, int32_t value, const YRectT<int>& target) override
    {
        drawer.FillRectangle(target, value == 0 ? kOff : value == 2 ? kGrayed : kOn, YColorOp::Copy);
    }

    static constexpr YColor kRow{255, 255, 255, 255};
    static constexpr YColor kSelected{60, 100, 200, 255};
    static constexpr YColor kCurrent{160, 160, 160, 255};
    static constexpr YColor kOff{50, 50, 50, 255};
    static constexpr YColor kOn{0, 180, 0, 255};
    static constexpr YColor kGrayed{230, 140, 0, 255};
};
