// Tests of the tracker: positions from the style's track, drags, Escape, the interval, fine drags, keys,
// typed entry and the help.
#include "gui/widgets/values/YTracker.h"

#include "gui/dialogs/YEditTextDialog.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// A tracker at (0, 10), 120 x 20, over the test style's track from x 10 (0) to x 110 (1).
struct TrackerFixture
{
    // The track is 100 pixels long, so for a value from 0 to 1 a pointer at x gives (x - 10) /
    // 100: x 35 is 0.25 and x 60 is 0.5. The tracker's left edge is at 0, so window and tracker
    // agree on x. Passing a maximum makes it an interval tracker.
    TrackerFixture(YValue* value, uint32_t flags = 0, YValue* maximum = nullptr)
    {
        gui.style->trackStart = 10;
        gui.style->trackEnd = 110;
        window = gui.MakeWindow({0, 0}, {200, 100});
        tracker = new YTracker(window.get(), YString("t"), value, flags, maximum, false);
        tracker->Position = {0, 10};
        tracker->Size = {120, 20};
        tracker->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
        window->ShowWindow();
        gui.Pump();
    }
    // The default point (60, 20) is the middle of the track and lies within the tracker's rows, 10
    // to 29.
    int32_t Send(Type type, int32_t x = 60, int32_t y = 20, uint8_t modifiers = 0, int32_t key = 0,
                 int32_t wheel = 0)
    {
        return YSendValueMessage(*window, type, x, y, modifiers, key, wheel);
    }

    // The window must be destroyed before the headless display, which this order of declaration
    // ensures.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YTracker* tracker = nullptr;
    YChangeCounter changes;
};
} // namespace

TEST(YTrackerTest, APressAndADragPutTheValueAtThePointerAndEscapeRestoresItOnce)
{
    double number = 0.9;
    YValueDouble value(&number, 0.0, 1.0);
    TrackerFixture f(&value);
    f.Send(Type::LeftDown, 35, 20);
    EXPECT_DOUBLE_EQ(number, 0.25);
    // The pointer is now at y 50, below the tracker. A drag that has begun goes on outside it, and
    // only x counts.
    f.Send(Type::MouseMove, 60, 50, YModifierLeft);
    EXPECT_DOUBLE_EQ(number, 0.5);
    f.Send(Type::MouseMove, 500, 50, YModifierLeft);
    EXPECT_DOUBLE_EQ(number, 1.0); // clamped
    // Remembers the count so far, so that the check below sees only what Escape adds: one
    // announcement, not several.
    const int before = f.changes.changes;
    f.Send(Type::KeyDown, 0, 0, 0, YKeyEscape);
    // The value restored is 0.9, from before the press, and not the 0.25 that the press itself
    // set.
    EXPECT_DOUBLE_EQ(number, 0.9);
    EXPECT_EQ(f.changes.changes, before + 1);
    f.Send(Type::MouseMove, 60, 50, YModifierLeft); // the drag goes on until the release
    EXPECT_DOUBLE_EQ(number, 0.5);
    f.Send(Type::LeftUp, 60, 20);
    // After the release a move over the track is no longer a drag, so x 35 does not bring the
    // value to 0.25.
    f.Send(Type::MouseMove, 35, 20);
    EXPECT_DOUBLE_EQ(number, 0.5);
}

TEST(YTrackerTest, AFineDragStepsOnePerPixelAndHoldsThePointer)
{
    double number = 50.0;
    YValueDouble value(&number, 0.0, 100.0); // 0.05 a step
    TrackerFixture f(&value);
    f.Send(Type::MiddleDown, 60, 20);
    // Five pixels up are five steps of 0.05. The pointer is then put back to where it was pressed,
    // as the next check shows.
    f.Send(Type::MouseMove, 60, 15, YModifierMiddle);
    EXPECT_NEAR(number, 50.25, 1e-9);
    EXPECT_EQ(f.window->GetMousePosition(), (YVector2DT<int>{60, 20}));
    f.Send(Type::MiddleUp, 60, 20);
    f.Send(Type::LeftDown, 60, 20, YModifierCtrl); // Ctrl with the left button: fine, no jump
    // An ordinary press at x 60 would set 50.0. The value staying at 50.25 proves that a fine drag
    // starts without a jump.
    EXPECT_NEAR(number, 50.25, 1e-9);
    // Two pixels down from the held position take off 2 * 0.05.
    f.Send(Type::MouseMove, 60, 22, YModifierCtrl | YModifierLeft);
    EXPECT_NEAR(number, 50.15, 1e-9);
}

TEST(YTrackerTest, TheWheelTakesNotchesAndTheArrowKeysTenOrOneSteps)
{
    double number = 50.0;
    YValueDouble value(&number, 0.0, 100.0);
    TrackerFixture f(&value);
    f.tracker->SetFocus();
    // Two notches of 120 give two steps of 0.05, so 50 becomes 50.1.
    f.Send(Type::MouseWheel, 60, 20, 0, 0, 240);
    EXPECT_NEAR(number, 50.1, 1e-9);
    // Up alone adds ten steps, 0.5, while the same key with Ctrl below adds just one, 0.05.
    f.Send(Type::KeyDown, 0, 0, 0, YKeyUp);
    EXPECT_NEAR(number, 50.6, 1e-9);
    f.Send(Type::KeyDown, 0, 0, YModifierCtrl, YKeyUp);
    EXPECT_NEAR(number, 50.65, 1e-9);
    f.Send(Type::KeyDown, 0, 0, 0, YKeyHome);
    EXPECT_EQ(number, 0.0);
    // Escape while idle restores nothing: it belongs to the base.
    f.Send(Type::KeyDown, 0, 0, 0, YKeyEscape);
    EXPECT_EQ(number, 0.0);
}

TEST(YTrackerTest, AnIntervalTrackerMovesTheMaximumWithTheRightButtonOrWithAlt)
{
    double low = 0.2;
    double high = 0.8;
    YValueDouble value(&low, 0.0, 1.0);
    YValueDouble maximum(&high, 0.0, 1.0);
    TrackerFixture f(&value, 0, &maximum);
    // The right button moves the upper end: (85 - 10) / 100 = 0.75. The lower end keeps its 0.2
    // during the whole drag.
    f.Send(Type::RightDown, 85, 20);
    EXPECT_DOUBLE_EQ(high, 0.75);
    f.Send(Type::MouseMove, 95, 20, YModifierRight);
    EXPECT_DOUBLE_EQ(high, 0.85);
    EXPECT_DOUBLE_EQ(low, 0.2);
    f.Send(Type::RightUp, 95, 20);
    f.tracker->SetFocus();
    // Alt sends a key to the maximum. The next key comes without Alt and moves the lower value
    // instead.
    f.Send(Type::KeyDown, 0, 0, YModifierAlt, YKeyEnd);
    EXPECT_DOUBLE_EQ(high, 1.0);
    f.Send(Type::KeyDown, 0, 0, 0, YKeyHome);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_EQ(YTestText(f.tracker->GetContent().GetText()).find(" .. ") != std::string::npos, true);
    YXmlItem help;
    f.tracker->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Interval tracker");
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 7);
}

TEST(YTrackerTest, APlainTrackerResetsOnARightClickAndOpensEntryFromItsTextPart)
{
    double number = 0.5;
    YValueDouble value(&number, 0.0, 1.0);
    TrackerFixture f(&value);
    // The value object was built at 0.5 and keeps that as its default. Writing the variable
    // directly changes only the current number, which the right click then resets.
    number = 0.1;
    f.Send(Type::RightDown, 60, 20);
    EXPECT_DOUBLE_EQ(number, 0.5);
    f.Send(Type::RightUp, 60, 20);
    // A right double click is meant for typing the maximum, so a tracker without one opens
    // nothing.
    f.Send(Type::RightDoubleClick, 60, 20);
    EXPECT_EQ(f.tracker->GetTextEntryDialog(), nullptr); // no maximum value

    // The rectangle is in the tracker's own coordinates. The click at window (105, 20) falls on
    // (105, 10) there, inside the text part.
    f.gui.style->trackerText = {100, 0, 119, 19};
    f.Send(Type::LeftDown, 105, 20);
    // On the track, x 105 would have meant 0.95. A press on the text leaves the value alone, and
    // the dialog is expected after the release.
    EXPECT_DOUBLE_EQ(number, 0.5);
    f.Send(Type::LeftUp, 105, 20);
    ASSERT_NE(f.tracker->GetTextEntryDialog(), nullptr);

    // Without entry Shift-click sets the value like a plain click.
    f.tracker->SetValueFlag(TextEntryAllowed, false);
    f.Send(Type::LeftDown, 35, 20, YModifierShift);
    EXPECT_DOUBLE_EQ(number, 0.25);
    f.Send(Type::LeftUp, 35, 20);
    YXmlItem help;
    f.tracker->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Tracker");
    // Five lines remain with typed entry switched off and no maximum to describe.
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 5);
}

// A drag belongs to the control on which it was pressed. The move passes x 35 with the left button
// held, which would set 0.25 if the tracker took it over, so both the value and the change count
// must stay as they were.
TEST(YTrackerTest, PressingOutsideAndReleasingOverTheTrackerChangesNothing)
{
    double number = 0.5;
    YValueDouble value(&number, 0.0, 1.0);
    TrackerFixture f(&value);
    f.Send(Type::LeftDown, 150, 80);
    f.Send(Type::MouseMove, 35, 20, YModifierLeft);
    f.Send(Type::LeftUp, 35, 20);
    EXPECT_DOUBLE_EQ(number, 0.5);
    EXPECT_EQ(f.changes.changes, 0);
}
