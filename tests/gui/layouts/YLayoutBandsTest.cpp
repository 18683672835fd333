// Tests of the occupy-border and switch layouts.
#include "gui/layouts/YLayoutBands.h"

#include "core/YException.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"

#include <gtest/gtest.h>

TEST(YLayoutBandsTest, OccupyBorderCutsTheMarginsAndNeverInverts)
{
    // The border keeps 10 pixels free at the left and right and 5 at the top and bottom.
    // Rectangles include their last pixel, so {0, 0, 99, 49} becomes 10, 5, 99 - 10 = 89 and 49 -
    // 5 = 44.
    YLayoutOccupyBorder border(nullptr, 10, 5, 10, 5);
    EXPECT_EQ(border.Arrange(nullptr, {0, 0, 99, 49}), (YRectT<int>{10, 5, 89, 44}));
    // Here the right edge would be 9 - 10 = -1 and the bottom 9 - 5 = 4. Both are raised to the
    // left and top edge, which leaves one pixel.
    EXPECT_EQ(border.Arrange(nullptr, {0, 0, 9, 9}), (YRectT<int>{10, 5, 10, 5}));
    YControl c(nullptr, YString("c"));
    EXPECT_THROW(border.AddControl(&c), YException);
}

TEST(YLayoutBandsTest, ASwitchShowsOnePageAndMeasuresAllWhenAsked)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl owner(nullptr, YString("o"));
    YLayoutSwitch pages(nullptr);
    YControl* small = new YControl(&owner, YString("s"));
    small->Size = {10, 10};
    YControl* large = new YControl(&owner, YString("l"));
    large->Size = {80, 60};
    pages.AddControl(small);
    pages.AddControl(large);
    pages.SwitchTo(small, false);
    EXPECT_TRUE(small->Flags.Get(Visible));
    EXPECT_FALSE(large->Flags.Get(Visible));
    YLayoutSizes visibleOnly;
    pages.ComputeCurrentSize(&owner, visibleOnly);
    EXPECT_EQ(visibleOnly.restX, 10);
    pages.measureAll = true;
    YLayoutSizes all;
    pages.ComputeCurrentSize(&owner, all);
    // The pages lie over each other, so the result is the larger width, 80, and not the sum, 90.
    EXPECT_EQ(all.restX, 80);
    EXPECT_EQ(all.restY, 60);
    // The shown page takes the whole area, and the empty rectangle tells the caller that nothing
    // is left.
    EXPECT_EQ(pages.Arrange(&owner, {0, 0, 99, 99}), (YRectT<int>{0, 0, -1, -1}));
    EXPECT_EQ(small->Size, (YVector2DT<int>{100, 100}));
}
