// Tests of the side and client layouts: columns, rows, shares, sizes and failures.
#include "gui/layouts/YLayoutSide.h"

#include "core/YException.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"

#include <gtest/gtest.h>

namespace
{
struct SideFixture
{
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl owner{nullptr, YString("owner")};

    // The ratio decides along each axis whether a control may stretch: 0 keeps its size, and a
    // positive value gives it a share of the spare space.
    YControl* Add(YLayout& layout, YVector2DT<int> size, YVector2DT<int> ratio)
    {
        YControl* c = new YControl(&owner, YString());
        c->Size = size;
        c->LayoutRatio = ratio;
        layout.AddControl(c);
        return c;
    }
};

bool Same(const YRectT<int>& r, int l, int t, int rr, int b)
{
    return r == YRectT<int>{l, t, rr, b};
}
} // namespace

TEST(YLayoutSideTest, ARightColumnIsAsWideAsItsWidestControl)
{
    SideFixture f;
    f.style.layoutSpace = 3;
    auto* right = new YLayoutRight(&f.owner);
    YControl* a = f.Add(*right, {20, 10}, {100, 0});
    YControl* b = f.Add(*right, {36, 10}, {0, 0});
    const YRectT<int> rest = right->Arrange(&f.owner, {0, 0, 99, 59});
    // The widest control is 36, so the column covers x 64 to 99. A spacing of 3 takes 61 to 63,
    // and the rest ends at 60.
    EXPECT_TRUE(Same(rest, 0, 0, 60, 59));
    EXPECT_EQ(a->Position.x, 64);
    // The horizontal ratio lets this control grow from 20 to the column width of 36.
    EXPECT_EQ(a->Size.x, 36);
    EXPECT_EQ(b->Position.x + b->Size.x - 1, 99);
    EXPECT_EQ(a->Position.y, 0);
    // The first control is 10 high and the spacing 3, so the second starts at 13.
    EXPECT_EQ(b->Position.y, 13);
}

TEST(YLayoutSideTest, ALeftColumnPassesOnTheRestLessOneSpacing)
{
    SideFixture f;
    f.style.layoutSpace = 4;
    auto* left = new YLayoutLeft(&f.owner);
    f.Add(*left, {30, 10}, {0, 0});
    f.Add(*left, {50, 10}, {0, 0});
    // The rest begins at 50 + 4 = 54, the wider control plus one spacing.
    EXPECT_TRUE(Same(left->Arrange(&f.owner, {0, 0, 199, 99}), 54, 0, 199, 99));
}

TEST(YLayoutSideTest, ATopRowSharesTheSpareWidthByRatio)
{
    SideFixture f;
    f.style.layoutSpace = 2;
    auto* top = new YLayoutTop(&f.owner);
    f.Add(*top, {40, 10}, {0, 0});
    YControl* middle = f.Add(*top, {40, 10}, {100, 0});
    YControl* last = f.Add(*top, {40, 10}, {0, 0});
    top->Arrange(&f.owner, {0, 0, 299, 99});
    // The fixed controls take 80 and the two spacings 4, which leaves 300 - 84 = 216 for the only
    // control with a ratio. The last one then starts at 40 + 2 + 216 + 2 = 260.
    EXPECT_EQ(middle->Size.x, 216);
    EXPECT_EQ(last->Position.x, 260);
}

TEST(YLayoutSideTest, ColumnRatiosShareTheHeightAndTheLastTakesTheRest)
{
    SideFixture f;
    YLayoutVertical column(nullptr);
    YControl* a = f.Add(column, {10, 10}, {0, 1});
    YControl* b = f.Add(column, {10, 10}, {0, 2});
    EXPECT_TRUE(Same(column.Arrange(&f.owner, {0, 0, 9, 99}), 0, 0, -1, -1));
    // The own heights of 10 play no part once a ratio is set. One third of 100 is rounded down to
    // 33, and the last control takes 67 so that no pixel is lost to rounding.
    EXPECT_EQ(a->Size.y, 33);
    EXPECT_EQ(b->Size.y, 67);
}

TEST(YLayoutSideTest, NegativeRatiosReadAsZero)
{
    SideFixture f;
    YLayoutVertical column(nullptr);
    YControl* a = f.Add(column, {10, 10}, {0, -5});
    YControl* b = f.Add(column, {10, 10}, {0, 1});
    column.Arrange(&f.owner, {0, 0, 9, 99});
    // With its ratio read as 0 the control keeps its height of 10, and the other gets the
    // remaining 90.
    EXPECT_EQ(a->Size.y, 10);
    EXPECT_EQ(b->Size.y, 90);
}

TEST(YLayoutSideTest, ABadDirectionThrowsOnceTheLayoutHoldsAControl)
{
    SideFixture f;
    YLayoutSide side(nullptr, 7);
    // An empty layout returns the area unchanged before the direction matters, so the bad value 7
    // shows only after a control is added.
    EXPECT_TRUE(Same(side.Arrange(&f.owner, {0, 0, 9, 9}), 0, 0, 9, 9));
    f.Add(side, {5, 5}, {0, 0});
    EXPECT_THROW(side.Arrange(&f.owner, {0, 0, 9, 9}), YException);
}

TEST(YLayoutSideTest, DetachingTwiceThrowsAndDefaultBordersApplyOnAppend)
{
    SideFixture f;
    YLayoutLeft left(nullptr);
    left.defaultBorderX = 5;
    YControl* c = new YControl(&f.owner, YString());
    c->LayoutBorder = {1, 2};
    left.AppendControl(c);
    // Only the horizontal default was set, so it replaces the 1 while the control's own vertical
    // border of 2 stays.
    EXPECT_EQ(c->LayoutBorder, (YVector2DT<int>{5, 2}));
    EXPECT_TRUE(c->Flags.Get(InLayout));
    left.DetachControl(c);
    EXPECT_FALSE(c->Flags.Get(InLayout));
    EXPECT_EQ(c->Layout, nullptr);
    EXPECT_THROW(left.DetachControl(c), YException);
}

TEST(YLayoutSideTest, TheSizeComputersTreatCollapsedAndPlasticControlsApart)
{
    SideFixture f;
    // The control is a local declared after the fixture, so it is destroyed before its parent.
    YControl c(&f.owner, YString());
    c.Size = {40, 30};
    c.MinimalSize = {20, 10};
    c.LayoutBorder = {1, 2};
    c.LayoutRatio = {0, 0};
    c.Flags.Set(Collapsed);
    c.CollapsedSize = {0, 0};
    // Collapsed, the minimal height is the collapsed 0 plus the border of 2 on both sides, 4. The
    // current-size computer ignores the flag and gives 30 + 4 = 34.
    EXPECT_EQ(YLayout::MinimalSizeComputer().GetHeight(&c), 4);
    EXPECT_EQ(YLayout::CurrentSizeComputer().GetHeight(&c), 34);
    c.Flags.Clear(Collapsed);
    c.Flags.Set(Plastic);
    EXPECT_EQ(YLayout::MinimalSizeComputer().GetWidth(&c), 22);
    // For a plastic control the current-size computer also starts from the minimal width: 20 + 2 =
    // 22, not 40 + 2.
    EXPECT_EQ(YLayout::CurrentSizeComputer().GetWidth(&c), 22);
}
