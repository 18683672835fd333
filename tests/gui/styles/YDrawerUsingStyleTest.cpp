// Tests of YDrawerUsingStyle: style questions go to the style for the painting control.
#include "gui/styles/YDrawerUsingStyle.h"

#include "gui/YTestStyle.h"

#include <gtest/gtest.h>

// Puts a recording test style behind the drawer and checks what it is asked: -1 becomes the
// control's font, 3 here, or 0 without a control, while 5 passes unchanged.
TEST(YDrawerUsingStyleTest, FontMinusOneAsksForTheControlsOwnFont)
{
    YTestStyle style;
    YControl control(nullptr, YString("c"));
    control.SetFont(3);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&control, &style);
    drawer.GetFont(-1);
    drawer.GetFont(5);
    YDrawerUsingStyle<YDrawer> orphan(nullptr, &style);
    orphan.GetFont(-1);
    EXPECT_EQ(style.fontsAsked, (std::vector<int32_t>{3, 5, 0}));
}

TEST(YDrawerUsingStyleTest, MetricsAndPaintStateComeFromTheStyleAndTheControl)
{
    YTestStyle style;
    style.layoutSpace = 7;
    YControl control(nullptr, YString("c"));
    control.Flags.Set(LeftPressed);
    YDrawerUsingStyle<YDrawer> drawer(&control, &style);
    EXPECT_EQ(drawer.GetMetric(int32_t(YStdMetric::DefLayoutSpace)), 7);
    EXPECT_EQ(drawer.GetPaintState(), 1 | 8); // enabled, left button down
    // A state set by hand replaces the one derived from the control: 8 is gone although
    // LeftPressed is still set.
    drawer.SetPaintState(1);
    EXPECT_EQ(drawer.GetPaintState(), 1);
}
