// Tests of the scroll bar: range and position rules, thumb geometry, mouse through the style, wheel,
// keys, the loader and stored state.
#include "gui/widgets/YScrollBar.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The test style with the scroll bar's metrics stated: arrows 10 pixels long, thumbs at least 20.
class ScrollStyle : public YTestStyle
{
public:
    static constexpr int32_t kArrow = 10;
    static constexpr int32_t kMinimalThumb = 20;
    // The bar passes its mouse messages to the style, which calls back into it with the arrow
    // length, so ProcessMessage in these tests ends in TrackMouse. The static_cast is unchecked:
    // only a YScrollBar may be passed here.
    void ProcessScrollBarMouse(YControl* bar, YControlMessage* message) override
    {
        static_cast<YScrollBar*>(bar)->TrackMouse(kArrow, message);
    }
    int32_t GetScrollBarCursor(YControl* bar, YVector2DT<int> point) override
    {
        return static_cast<YScrollBar*>(bar)->GetCursorAt(kArrow, point);
    }
};

// One bar over 0 to 99, both ends included, at position 0 with a page of 10. Its highest position
// is therefore 99 - 10 + 1 = 90, a limit that several expectations below rest on.
struct ScrollBarFixture
{
    ScrollStyle style;
    // Members are built in the order written: the style has to exist before the scope takes its
    // address, and the window before the bar that gets it as parent.
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YScrollBar* bar = new YScrollBar(&window, YString("bar"), 1, 0, 99, 0, 10, 1);
    YChangeCounter counter;

    ScrollBarFixture()
    {
        // 100 pixels less two arrows of 10 leave a track of 80, so a pixel of dragging is worth
        // 100 / 80 = 1.25 positions.
        bar->Size = {100, 12};
        bar->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    // Notifications wait in the global queue, so it is processed before counting. The result is
    // the total since the fixture was built, not since the last call.
    int Changes()
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        return counter.changes;
    }
    void Mouse(YControlMessageType type, int32_t x)
    {
        YControlMessage message;
        message.type = type;
        message.x = x;
        // The messages go straight to the bar, so the pressed flag is set by hand for presses and
        // moves. A release leaves the flag as it was.
        if (type != YControlMessageType::LeftUp)
            bar->Flags.Set(LeftPressed);
        bar->ProcessMessage(&message);
    }
};
} // namespace

TEST(YScrollBarTest, SetRangeClampsThePageAndThePositionAndEnablesOnlyAScrollableBar)
{
    struct Case
    {
        int32_t minimum, maximum, position, page;
        int32_t expectedPosition, expectedPage;
        bool enabled;
    };
    // Position 95 with a page of 10 drops to 90, the last start that still shows a full page. A
    // page of 100 fills the range and a maximum below the minimum leaves none, so both disable the
    // bar and put it at the minimum. A negative page becomes 0.
    const Case cases[] = {
        {0, 99, 95, 10, 90, 10, true}, {0, 99, 50, 100, 0, 100, false}, {0, 99, 5, -3, 5, 0, true},
        {10, 5, 7, 4, 10, 0, false},   {0, 99, -20, 10, 0, 10, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        ScrollBarFixture f;
        f.bar->SetRange(c.minimum, c.maximum, c.position, c.page, true);
        EXPECT_EQ(f.bar->position, c.expectedPosition);
        EXPECT_EQ(f.bar->pageSize, c.expectedPage);
        EXPECT_EQ(f.bar->Flags.Get(Enabled), c.enabled);
        EXPECT_EQ(f.Changes(), 1); // notified, changed or not
    }
    ScrollBarFixture f;
    // The reset page is as long as the whole range, which leaves nothing to scroll and disables
    // the bar. Passing false keeps the counter at 0.
    f.bar->ResetRange(false);
    EXPECT_EQ(f.bar->pageSize, 100);
    EXPECT_FALSE(f.bar->Flags.Get(Enabled));
    EXPECT_EQ(f.Changes(), 0);
}

TEST(YScrollBarTest, TheThumbSpansThePageAndIsPushedBackIntoTheTrackWhenWidened)
{
    struct Case
    {
        int32_t position, minimalThumb, start, end;
    };
    // At position 45 the thumb starts at 10 + 45 * 80 / 100 = 46 and ends 8 pixels on, at 54. At
    // 90 it would span 82 to 90; widening it to 20 pixels would overrun the track, so the end
    // stays at 90 and the start moves back to 71.
    const Case cases[] = {{0, 0, 10, 18}, {0, 20, 10, 29}, {90, 20, 71, 90}, {45, 0, 46, 54}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        ScrollBarFixture f;
        f.bar->SetPosition(c.position, false);
        f.bar->ComputeThumb(ScrollStyle::kArrow, c.minimalThumb);
        EXPECT_EQ(f.bar->thumbStart, c.start);
        EXPECT_EQ(f.bar->thumbEnd, c.end);
    }
}

TEST(YScrollBarTest, ArrowsStepPagesJumpAndOnlyMovesOfADragOnTheThumbMoveIt)
{
    ScrollBarFixture f;
    f.bar->ComputeThumb(ScrollStyle::kArrow, 0); // thumb 10..18
    f.Mouse(YControlMessageType::LeftDown, 95);  // end arrow
    f.Mouse(YControlMessageType::LeftUp, 95);    // and again on the release
    EXPECT_EQ(f.bar->position, 2);
    f.Mouse(YControlMessageType::LeftDown, 60); // page area after the thumb
    EXPECT_EQ(f.bar->position, 12);
    EXPECT_EQ(f.Changes(), 3);

    // The thumb is stored, not derived on each press, so it is computed again for position 0
    // before the next press is aimed at it.
    f.bar->SetPosition(0, false);
    f.bar->ComputeThumb(ScrollStyle::kArrow, 0);
    f.Mouse(YControlMessageType::LeftDown, 12); // on the thumb: grab 2 pixels in
    EXPECT_EQ(f.bar->position, 0);
    EXPECT_TRUE(f.bar->dragging);
    YCursor* custom = nullptr;
    // Pixel 50 is off the thumb: during a drag the cursor depends on the drag, not on what lies
    // under the mouse.
    EXPECT_EQ(f.bar->GetCursor({50, 5}, custom), int32_t(YStdCursor::Move));
    f.Mouse(YControlMessageType::MouseMove, 52); // 40 pixels of an 80-pixel track: half the range
    EXPECT_EQ(f.bar->position, 50);
    f.Mouse(YControlMessageType::LeftUp, 52);
    EXPECT_FALSE(f.bar->dragging);
    EXPECT_EQ(f.bar->GetCursor({5, 5}, custom), int32_t(YStdCursor::Link));

    // A bar without a track keeps its position while dragged.
    f.bar->Size = {20, 12};
    // Two arrows of 10 use up all 20 pixels. The track length is 0, so no position can be worked
    // out from a pixel.
    f.bar->ComputeThumb(ScrollStyle::kArrow, 0);
    f.bar->dragging = true;
    f.bar->grabOffset = 0;
    f.Mouse(YControlMessageType::MouseMove, 10);
    EXPECT_EQ(f.bar->position, 50);
}

TEST(YScrollBarTest, TheWheelAndTheKeysMoveByStepsAndPages)
{
    // One wheel notch is 120. A half notch still moves by the full increase of 3, and one and a
    // half notches give 3 * 180 / 120 = 4.5, which comes out as 5. Orientation 1 moves forwards on
    // a positive delta, orientation 0 backwards.
    struct Case
    {
        int32_t orientation, increase, wheel, expected;
    };
    // From position 50.
    const Case cases[] = {{1, 3, 60, 53}, {1, 3, 180, 55}, {1, 3, 0, 50}, {0, 3, 120, 47}, {0, 1, -240, 52}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wheel);
        ScrollBarFixture f;
        f.bar->SetOrientation(c.orientation);
        f.bar->increase = c.increase;
        f.bar->SetPosition(50, false);
        YControlMessage wheel;
        wheel.type = YControlMessageType::MouseWheel;
        wheel.wheelDelta = c.wheel;
        EXPECT_EQ(f.bar->ProcessMessage(&wheel), 1);
        EXPECT_EQ(f.bar->position, c.expected);
        // A delta of 0 counts as handled but moves nothing, so it must not notify either.
        EXPECT_EQ(f.Changes(), c.expected != 50 ? 1 : 0);
    }
    ScrollBarFixture f;
    f.bar->SetPosition(50, false);
    std::vector<int32_t> seen;
    for (int32_t key : {YKeyRight, YKeyLeft, YKeyPageDown, YKeyPageUp, YKeyEnd, YKeyHome})
    {
        YControlMessage message;
        message.type = YControlMessageType::KeyDown;
        message.key = key;
        f.bar->ProcessMessage(&message);
        // The release is answered with 1 as well. The position is recorded after it, so a second
        // step on the release would show up in the list.
        message.type = YControlMessageType::KeyUp;
        EXPECT_EQ(f.bar->ProcessMessage(&message), 1);
        seen.push_back(f.bar->position);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{49, 50, 60, 50, 90, 0}));
}

TEST(YScrollBarTest, TheLoaderReadsValuesAsTheyAreAndTheStateRestoresThroughSetRange)
{
    ScrollBarFixture f;
    YXmlItem xml =
        YParseXml(R"(<w><scrollbar vertical="0" mmin="5" mmax="50" pagesize="4" position="7"/></w>)");
    f.window.LoadChildrenXml(xml, false);
    // The fixture's own bar is already a child of the window, so the loaded one is the last child.
    auto* loaded = dynamic_cast<YScrollBar*>(f.window.Children.back());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsHorizontal());
    EXPECT_EQ(loaded->minimum, 5);
    EXPECT_EQ(loaded->maximum, 50);
    EXPECT_EQ(loaded->pageSize, 4);
    EXPECT_EQ(loaded->position, 7);

    f.bar->SetRange(0, 200, 120, 20, false);
    YXmlItem state("bar");
    f.bar->SaveState(state);
    f.bar->SetRange(0, 99, 0, 10, false);
    // Only the position is present, so the current range and page stay in force and 95 is clamped
    // to 90. The full state then brings its own range, in which 120 is valid.
    YXmlItem partial("bar");
    partial.SetAttributeInt(YString("pos"), 95);
    f.bar->LoadState(partial);
    EXPECT_EQ(f.bar->position, 90);
    f.bar->LoadState(state);
    EXPECT_EQ(f.bar->maximum, 200);
    EXPECT_EQ(f.bar->position, 120);
    EXPECT_EQ(f.Changes(), 0);
}
