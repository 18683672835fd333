// Test support: the plain test style with list metrics and flat fills for rows and check boxes.
#pragma once

#include "graphics/drawing/YDrawer.h"
#include "tests/gui/YTestStyle.h"

#include <algorithm>

// Rows paint white, selected rows blue, the current row of a multi-selection grey; check boxes paint
// dark grey (off), green (on) or orange (grayed); tree lines black, expand marks purple (open) or teal.
// Row heights are metrics 8 and 10, check-box sizes 9 and 11; menu bar entries have sides of 3 and
// overlap by 2.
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
        if (metric == int32_t(YStdMetric::ListBoxItemCheckBoxSize) ||
            metric == int32_t(YStdMetric::TreeItemCheckBoxSize))
            return checkBoxSize;
        if (metric == int32_t(YStdMetric::MenuBarLeftSize) || metric == int32_t(YStdMetric::MenuBarRightSize))
            return 3;
        if (metric == int32_t(YStdMetric::MenuBarOverlapSize))
            return 2;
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

    // Connector lines are axis-aligned: filled as thin rectangles.
    void PaintTreeLine(YControl*, YDrawer& drawer, YVector2DT<int> from, YVector2DT<int> to) override
    {
        drawer.FillRectangle(
            {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)},
            kLine, YColorOp::Copy);
    }
    void PaintTreeExpander(YControl*, YDrawer& drawer, const YRectT<int>& rect, int32_t, int32_t,
                           bool expanded) override
    {
        drawer.FillRectangle(rect, expanded ? kOpenMark : kClosedMark, YColorOp::Copy);
    }

    static constexpr YColor kLine{0, 0, 0, 255};
    static constexpr YColor kOpenMark{120, 0, 120, 255};
    static constexpr YColor kClosedMark{0, 120, 120, 255};
    // Colour 0 (text) is black when `darkText` is set, else the plain test style's white.
    YColor GetColor(int32_t id, YControl* control, uint8_t state) override
    {
        return darkText && id == 0 ? YColor(0, 0, 0, 255) : YTestStyle::GetColor(id, control, state);
    }
    bool darkText = false;

    static constexpr YColor kRow{255, 255, 255, 255};
    static constexpr YColor kSelected{60, 100, 200, 255};
    static constexpr YColor kCurrent{160, 160, 160, 255};
    static constexpr YColor kOff{50, 50, 50, 255};
    static constexpr YColor kOn{0, 180, 0, 255};
    static constexpr YColor kGrayed{230, 140, 0, 255};
};
