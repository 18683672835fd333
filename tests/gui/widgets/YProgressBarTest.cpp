// Tests of the progress bar: positions, the repaint of a changed percentage or of the strip only, the
// percentage text, the loader and the help.
#include "gui/widgets/YProgressBar.h"

#include "gui/controls/YXmlLoader.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cmath>

// The fill edge is at value * 100 / 1000, as the bar's 101 pixels give 100 steps. From 300 to 304
// it stays at x 30 and the percentage stays 30, so one column is repainted. From 14 to 15 the
// rounded percentage goes from 1 to 2, and the changed text needs the whole bar.
TEST(YProgressBarTest, AChangeWithinOnePercentRepaintsOnlyTheStripBetweenTheFillEdges)
{
    struct Case
    {
        double from, to;
        YRectT<int> expected; // window rectangle, right and bottom exclusive
    };
    // 0..1000 on a bar 101 pixels wide at (0, 0): one pixel per ten units.
    const Case cases[] = {
        {10, 11, {1, 0, 2, 10}},   // 1% and 1%: the strip from x 1 to 1
        {14, 15, {0, 0, 101, 10}}, // 1% to 2%: the whole bar
        {300, 304, {30, 0, 31, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.to);
        YHeadlessWindows gui;
        auto window = gui.MakeWindow({0, 0}, {120, 20});
        auto* bar = new YProgressBar(window.get(), YString("p"), 0, 1000);
        bar->Size = {101, 10};
        bar->SetValue(c.from);
        window->ShowWindow();
        gui.Pump();
        // Showing the window leaves a repaint request of its own; it is cleared so that only the
        // one made by SetValue is measured.
        window->PaintingInfo.HasWindowRect = 0;
        bar->SetValue(c.to);
        EXPECT_EQ(window->PaintingInfo.HasWindowRect, 1);
        EXPECT_EQ(window->PaintingInfo.WindowRect, c.expected);
        window->PaintingInfo.HasWindowRect = 0;
        // Setting the same value again must not ask for a repaint.
        bar->SetValue(c.to);
        EXPECT_EQ(window->PaintingInfo.HasWindowRect, 0);
    }
}

TEST(YProgressBarTest, ANewRangeThatChangesThePercentageRepaintsTheWholeBar)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {120, 20});
    auto* bar = new YProgressBar(window.get(), YString("p"), 0, 100);
    bar->Size = {101, 10};
    bar->SetValue(50);
    window->ShowWindow();
    gui.Pump();
    window->PaintingInfo.HasWindowRect = 0;
    // 50 of 200: 25%, the same value in a new range.
    bar->SetProgress(0, 200, 50);
    EXPECT_EQ(bar->GetPercent(), 25);
    EXPECT_EQ(window->PaintingInfo.HasWindowRect, 1);
    EXPECT_EQ(window->PaintingInfo.WindowRect, (YRectT<int>{0, 0, 101, 10}));
    window->PaintingInfo.HasWindowRect = 0;
    // The same range and value once more leave nothing to repaint.
    bar->SetProgress(0, 200, 50);
    EXPECT_EQ(window->PaintingInfo.HasWindowRect, 0);
}

TEST(YProgressBarTest, ValuesOutsideTheRangeShowAsTheyAreAndEqualEndsShowAHundredPercent)
{
    struct Case
    {
        // GetValue returns the position within the range, not the value that was set: (value -
        // minimum) / (maximum - minimum), without clamping, so 150 of 0 to 100 gives 1.5.
        double minimum, maximum, value, position;
        int32_t percent;
    };
    // Equal ends would divide by zero and count as full instead: position 1, 100 percent. In the
    // last row 1 of 200 is 0.5 percent, which rounds up to 1.
    const Case cases[] = {
        {0, 100, 150, 1.5, 150}, {0, 100, 45, 0.45, 45}, {5, 5, 0, 1, 100}, {0, 200, 1, 0.005, 1}};
    YControl window(nullptr, YString("w"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        auto* bar = new YProgressBar(&window, YString("p"), c.minimum, c.maximum);
        bar->SetValue(c.value);
        EXPECT_DOUBLE_EQ(bar->GetValue(), c.position);
        EXPECT_EQ(bar->GetPercent(), c.percent);
    }
}

TEST(YProgressBarTest, TheLoaderReadsTheEndsAndTheValueAndTheHelpNamesTheBar)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    YXmlItem xml = YParseXml(R"(<w><progressbar min="10" max="20" value="15"/></w>)");
    // Only the children of the outer element become controls; that element stands for the window
    // itself.
    window.LoadChildrenXml(xml, false);
    auto* bar = dynamic_cast<YProgressBar*>(window.Children.back());
    ASSERT_NE(bar, nullptr);
    // The value 15 lies halfway between 10 and 20. With the default of another range or an unread
    // value the position would differ, so this one check covers the three attributes.
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.5);
    EXPECT_EQ(bar->GetStretchFlags(), 1);
    YXmlItem help("help");
    bar->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetRequiredAttribute(YString("controlname"))), "Progress-bar");
    EXPECT_TRUE(help.HasAttribute(YString("control")));
}
