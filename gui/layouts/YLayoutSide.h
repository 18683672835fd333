// YLayoutSide: a column or row of controls along one edge of the owner's remaining rectangle.
#pragma once

#include "gui/controls/YLayout.h"

// Column and row helpers shared by side and client layouts: they skip invisible controls.
class YLayoutSideBase : public YLayout
{
public:
    using YLayout::YLayout;

    // Sums of one measure pass of a column or a row.
    struct Measure
    {
        int32_t ratioSum = 0;
        int32_t fixed = 0;
        int32_t plasticWithRatio = 0;
        int32_t plasticWithoutRatio = 0;
    };

    int GetMaxWidth(int32_t& width, const SizeComputer& computer) const;
    int GetMaxHeight(int32_t& height, const SizeComputer& computer) const;
    // The sums of the visible controls of a column of that width, or a row of that height; their count.
    int MeasureColumn(Measure& measure, int32_t columnWidth, const SizeComputer& computer)
    {
        return MeasureAlong(1, measure, columnWidth, computer);
    }
    int MeasureRow(Measure& measure, int32_t rowHeight, const SizeComputer& computer)
    {
        return MeasureAlong(0, measure, rowHeight, computer);
    }
    // Places the visible controls in a column or a row: ratio controls share what the fixed part leaves.
    void ArrangeColumn(const YRectT<int>& rect, int32_t fixed, int32_t ratioSum)
    {
        ArrangeAlong(1, rect, fixed, ratioSum);
    }
    void ArrangeRow(const YRectT<int>& rect, int32_t fixed, int32_t ratioSum)
    {
        ArrangeAlong(0, rect, fixed, ratioSum);
    }
    int32_t GetMinimalColumnHeight(int32_t fixed, int32_t ratioSum, const SizeComputer& computer) const;
    int32_t GetMinimalRowWidth(int32_t fixed, int32_t ratioSum, const SizeComputer& computer) const;
    // Reads the child's "space" into its placement word.
    void LoadControlXml(YControl* control, YXmlItem& item) override;

private:
    int MeasureAlong(int axis, Measure& measure, int32_t across, const SizeComputer& computer);
    void ArrangeAlong(int axis, const YRectT<int>& rect, int32_t fixed, int32_t ratioSum);
};

// Direction 0 left, 1 right, 2 top, 3 bottom; any other throws "Invalid side-layout direction." once
// the layout holds a control.
class YLayoutSide : public YLayoutSideBase
{
public:
    YLayoutSide(YControl* owner, uint32_t direction);

    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;
    void ComputeMinimalSize(YControl* owner, YLayoutSizes& sizes) override;
    uint8_t GetStretchFlags() override;

    uint32_t direction;
};

class YLayoutLeft : public YLayoutSide
{
public:
    explicit YLayoutLeft(YControl* owner)
        : YLayoutSide(owner, 0)
    {
    }
};

class YLayoutRight : public YLayoutSide
{
public:
    explicit YLayoutRight(YControl* owner)
        : YLayoutSide(owner, 1)
    {
    }
};

class YLayoutTop : public YLayoutSide
{
public:
    explicit YLayoutTop(YControl* owner)
        : YLayoutSide(owner, 2)
    {
    }
};

class YLayoutBottom : public YLayoutSide
{
public:
    explicit YLayoutBottom(YControl* owner)
        : YLayoutSide(owner, 3)
    {
    }
};

// One column (vertical, any direction but 0) or one row (horizontal, 0) over the whole remaining
// rectangle; passes nothing on.
class YLayoutClient : public YLayoutSideBase
{
public:
    YLayoutClient(YControl* owner, int32_t direction);

    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;
    uint8_t GetStretchFlags() override;

    int32_t direction;
};

class YLayoutVertical : public YLayoutClient
{
public:
    explicit YLayoutVertical(YControl* owner)
        : YLayoutClient(owner, 1)
    {
    }
};

class YLayoutHorizontal : public YLayoutClient
{
public:
    explicit YLayoutHorizontal(YControl* owner)
        : YLayoutClient(owner, 0)
    {
    }
};
