// Tests of the scroller: the bars' ranges, the container's place, sizing along hidden bars and the wheel.
#include "gui/dialogs/YScroller.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YScrollBar.h"

#include <gtest/gtest.h>

namespace
{
// A window of 200 x 100 whose client is a scroller holding a content of `content` pixels.
struct ScrollerScreen
{
    // The content's minimal size is set before ShowWindow and Pump, so once the constructor
    // returns the layout has run and a test can read sizes and bar ranges at once.
    ScrollerScreen(int32_t barFlags, YVector2DT<int> content, bool sizeToContent = false)
    {
        window = gui.MakeWindow({0, 0}, {200, 100});
        if (sizeToContent)
        {
            // Both flags let the window grow past its 200 x 100 to hold the content; without them
            // the scroller has to fit the given window.
            window->Flags.Set(AutoDetectMinimalSize);
            window->Flags.Set(AutoSize);
        }
        // The screen keeps plain pointers to the controls it creates and deletes none of them
        // itself.
        scroller = new YScroller(window.get(), YString("scroller"), barFlags, int32_t(YControlType::Panel));
        // A margin, so the client area does not start at the scroller's corner.
        new YLayoutOccupyBorder(scroller, 5, 5, 5, 5);
        window->SetClientControl(scroller);
        inside = new YControl(scroller->GetContainer(), YString("content"));
        inside->MinimalClientSize = content;
        scroller->GetContainer()->SetClientControl(inside);
        window->ShowWindow();
        gui.Pump();
    }

    // Hands the message straight to the scroller, so neither the mouse position nor the focus
    // matters. The pump afterwards lets queued work finish before the caller reads positions. A
    // result other than 0 means the scroller took the message.
    int32_t Wheel(int32_t delta)
    {
        YControlMessage message;
        message.type = YControlMessageType::MouseWheel;
        message.wheelDelta = delta;
        const int32_t handled = scroller->ProcessMessage(&message);
        gui.Pump();
        return handled;
    }

    // Declared before the window, and so destroyed after it: the window still has its windowing
    // system while it is torn down.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YScroller* scroller = nullptr;
    YControl* inside = nullptr;
};
} // namespace

TEST(YScrollerTest, AContentLargerThanTheViewScrollsWithBothBarsAndTheWheel)
{
    ScrollerScreen s(3, {500, 400});
    YScrollBar* h = s.scroller->GetHorizontalBar();
    YScrollBar* v = s.scroller->GetVerticalBar();
    const YRectT<int> client = s.scroller->ClientRect;
    // The rectangle's edges are inclusive, so a width is right - left + 1; edges 5 and 194 would
    // give 190.
    const int32_t cw = client.right - client.left + 1;
    const int32_t ch = client.bottom - client.top + 1;
    // A bar's maximum is the full content size and its page is the visible part, not the
    // difference of the two.
    EXPECT_EQ(h->maximum, 500);
    EXPECT_EQ(h->pageSize, cw);
    EXPECT_EQ(v->maximum, 400);
    EXPECT_EQ(v->pageSize, ch);
    EXPECT_TRUE(v->Flags.Get(Enabled));
    EXPECT_EQ(s.scroller->GetContainer()->Size, (YVector2DT<int>{500, 400}));

    // Two notches towards the user scroll down 32 pixels; the container moves up by as much.
    EXPECT_NE(s.Wheel(-240), 0);
    // A delta of -240 gives two steps and -120 gives one; a negative delta raises the bar's
    // position.
    EXPECT_EQ(v->position, 2 * YScroller::kWheelStep);
    EXPECT_EQ(s.scroller->GetContainer()->Position.y, -2 * YScroller::kWheelStep);
    // Position counts from the client area's corner, GetYInParent from the scroller's own corner,
    // so the second includes the top margin: -32 against client.top - 32.
    EXPECT_EQ(s.scroller->GetContainer()->GetYInParent(), client.top - 2 * YScroller::kWheelStep);
    EXPECT_EQ(h->position, 0) << "the wheel scrolls vertically only";
    // A new layout pass keeps the positions.
    s.window->RecomputeLayout();
    EXPECT_EQ(v->position, 2 * YScroller::kWheelStep);
}

TEST(YScrollerTest, AContentSmallerThanTheViewDisablesTheBarsAndFillsTheClientArea)
{
    ScrollerScreen s(3, {20, 10});
    for (YScrollBar* bar : {s.scroller->GetHorizontalBar(), s.scroller->GetVerticalBar()})
    {
        // With nothing to scroll, a bar gets a fixed range of 0 to 100 and a page of 100, which
        // covers it whole, instead of the content's 20 or 10 pixels.
        EXPECT_FALSE(bar->Flags.Get(Enabled));
        EXPECT_EQ(bar->minimum, 0);
        EXPECT_EQ(bar->maximum, 100);
        EXPECT_EQ(bar->pageSize, 100);
    }
    const YRectT<int> client = s.scroller->ClientRect;
    // The container is stretched to the client area and does not shrink to the content's 20 x 10.
    EXPECT_EQ(s.scroller->GetContainer()->Size,
              (YVector2DT<int>{client.right - client.left + 1, client.bottom - client.top + 1}));
}

TEST(YScrollerTest, WithoutBarsTheScrollerTakesItsContentsSizeAndTheWheelStillReachesTheHiddenBar)
{
    // With bar flags 0 both bar objects still exist but are hidden, so the getters below can be
    // used without a null check.
    ScrollerScreen s(0, {300, 250}, true);
    EXPECT_FALSE(s.scroller->GetVerticalBar()->Flags.Get(Visible));
    EXPECT_FALSE(s.scroller->GetHorizontalBar()->Flags.Get(Visible));
    EXPECT_EQ(s.scroller->GetContentSize(), (YVector2DT<int>{300, 250}));
    // The content plus the margin of 5 on either side: 300 + 10 and 250 + 10. Hidden bars add
    // nothing.
    EXPECT_EQ(s.scroller->MinimalSize, (YVector2DT<int>{310, 260}));
    // Only a lower bound, because the window may need room of its own around the scroller.
    EXPECT_GE(s.window->Size.x, 310);
    EXPECT_GE(s.window->Size.y, 260);
    EXPECT_NE(s.Wheel(-120), 0);
    EXPECT_EQ(s.scroller->GetVerticalBar()->position, YScroller::kWheelStep);
}

TEST(YScrollerTest, TheDescriptionShowsAndHidesTheBars)
{
    YControl parent(nullptr, YString("p"));
    YScroller scroller(&parent, YString("s"), 3, int32_t(YControlType::Panel));
    YXmlItem item = YParseTestXml("<scroller hscrollbar=\"256\" vscrollbar=\"1\"/>");
    scroller.LoadXml(item);
    // 256 is 0x100, whose low 8 bits are 0, so the bar is hidden although the attribute is not
    // zero.
    EXPECT_FALSE(scroller.GetHorizontalBar()->Flags.Get(Visible)) << "only the low 8 bits count";
    EXPECT_TRUE(scroller.GetVerticalBar()->Flags.Get(Visible));
    YXmlItem none = YParseTestXml("<scroller/>");
    scroller.LoadXml(none);
    // A description without the attribute leaves the vertical bar as the previous one set it.
    EXPECT_TRUE(scroller.GetVerticalBar()->Flags.Get(Visible));
}
