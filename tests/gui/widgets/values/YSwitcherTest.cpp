// Tests of the switcher: the wheel, keys and arrows, the arrows' places, the menu and the help.
#include "gui/widgets/values/YSwitcher.h"

#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// Shows a switcher of 100 x 20 at (10, 10) on a headless display and counts its OnChange calls, so
// tests can check both the new index and how often the change was announced. The switcher is made
// with the window as its parent and is not deleted here. The window is declared after gui and so
// is destroyed before it.
struct SwitcherFixture
{
    explicit SwitcherFixture(YValue* value, bool withArrows = true)
    {
        window = gui.MakeWindow({0, 0}, {200, 100});
        switcher = new YSwitcher(window.get(), YString("s"), value, 0, withArrows);
        switcher->Position = {10, 10};
        switcher->Size = {100, 20};
        switcher->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
        window->ShowWindow();
        gui.Pump();
    }
    // Works in window coordinates, with (20, 20) inside the switcher. Modifiers are passed as 0,
    // so these tests cover plain keys and clicks only.
    int32_t Send(Type type, int32_t x = 20, int32_t y = 20, int32_t key = 0, int32_t wheel = 0)
    {
        return YSendValueMessage(*window, type, x, y, 0, key, wheel);
    }

    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YSwitcher* switcher = nullptr;
    YChangeCounter changes;
};
} // namespace

TEST(YSwitcherTest, TheWheelStepsOncePerWholeNotchAndAtLeastOnce)
{
    struct Case
    {
        int32_t delta;
        int32_t steps;
    };
    // The delta is divided by 120 and the fraction dropped, so 239 is still one step and 240 is
    // two. The result is raised to one step for a smaller movement such as 119, but 0 stays at
    // none.
    const Case cases[] = {{119, 1}, {120, 1}, {239, 1}, {240, 2}, {-120, -1}, {0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delta);
        // Starting at entry 4 of nine leaves room on both sides, so no case is cut short at an end
        // of the list.
        YNamedItems items(YNamedItems::Numbered(9), 4);
        SwitcherFixture f(items.value.get(), false);
        EXPECT_EQ(f.Send(Type::MouseWheel, 20, 20, 0, c.delta), 1);
        EXPECT_EQ(items.index, 4 + c.steps);
        // One wheel message announces at most one change, however many steps it makes: 240 moves
        // two entries but counts once.
        EXPECT_EQ(f.changes.changes, c.steps != 0 ? 1 : 0);
    }
}

TEST(YSwitcherTest, TheArrowsStandRightToLeftAndStepTheValueUntilItsEnd)
{
    YNamedItems items(YNamedItems::Numbered(3), 1);
    SwitcherFixture f(items.value.get());
    ASSERT_NE(f.switcher->GetRightArrow(), nullptr);
    ASSERT_NE(f.switcher->GetLeftArrow(), nullptr);
    for (YControl* arrow : {static_cast<YControl*>(f.switcher->GetRightArrow()),
                            static_cast<YControl*>(f.switcher->GetLeftArrow())})
        arrow->Size = arrow->MinimalClientSize = arrow->MinimalSize = {16, 20};
    // The sizes were changed after the window was shown, so the layout has to run again before the
    // positions are read.
    f.switcher->RecomputeLayout();
    const int32_t right = f.switcher->GetRightArrow()->Position.x;
    const int32_t left = f.switcher->GetLeftArrow()->Position.x;
    EXPECT_EQ(right, 84); // the rightmost column of the 100 pixels
    // The arrows are placed from the right end inwards: 100 - 16 = 84 for the right one, then 84 -
    // 16 = 68 for the left one.
    EXPECT_EQ(left, 68);
    EXPECT_TRUE(f.switcher->GetRightArrow()->Flags.Get(UseParentHelp));

    f.switcher->GetRightArrow()->Click(0, 0);
    // Events left waiting by the click are run first, so that the index and the change count are
    // read after its effect.
    YDrainEvents();
    EXPECT_EQ(items.index, 2);
    EXPECT_EQ(f.changes.changes, 1);
    f.switcher->GetRightArrow()->Click(0, 0); // at the last entry: no change, no OnChange
    YDrainEvents();
    EXPECT_EQ(items.index, 2);
    EXPECT_EQ(f.changes.changes, 1);
    f.switcher->GetLeftArrow()->Click(0, 0);
    YDrainEvents();
    EXPECT_EQ(items.index, 1);

    f.switcher->SetFocus();
    f.Send(Type::KeyDown, 0, 0, YKeyUp);
    EXPECT_EQ(items.index, 2);
    // Down from 2 must give 1. This shows that an arrow key moves a single entry, because ten
    // steps would have ended at 0.
    f.Send(Type::KeyDown, 0, 0, YKeyDown);
    EXPECT_EQ(items.index, 1);
    EXPECT_EQ(f.Send(Type::KeyUp, 0, 0, YKeyDown), 1);
}

TEST(YSwitcherTest, AClickOpensTheMenuOnlyWhenReleasedInside)
{
    YNamedItems items(YNamedItems::Numbered(4));
    SwitcherFixture f(items.value.get(), false);
    f.Send(Type::LeftDown, 20, 20);
    // The point (150, 80) is outside the switcher, so this release cancels the click that began
    // inside it.
    f.Send(Type::LeftUp, 150, 80);
    EXPECT_EQ(f.switcher->GetValueMenu(), nullptr);
    f.Send(Type::LeftDown, 20, 20);
    f.Send(Type::LeftUp, 20, 20);
    ASSERT_NE(f.switcher->GetValueMenu(), nullptr);
    // The menu has one item for each of the four entries.
    EXPECT_EQ(f.switcher->GetValueMenu()->GetItemCount(), 4);
    YCursor* custom = nullptr;
    EXPECT_EQ(f.switcher->GetCursor({0, 0}, custom), int32_t(YStdCursor::Link));

    // A real number has no menu: stepping still works.
    double number = 1.0;
    YValueDouble real(&number, 0.0, 10.0);
    f.switcher->SetValue(&real, false);
    EXPECT_FALSE(f.switcher->HasValueMenu());
    f.Send(Type::MouseWheel, 20, 20, 0, 120);
    // One notch is one small increment, which is 0.005 for the range 0 to 10.
    EXPECT_NEAR(number, 1.005, 1e-9);
}

TEST(YSwitcherTest, TheHelpNamesTheSwitcherWithTwoLines)
{
    YControl window(nullptr, YString("w"));
    auto* switcher = new YSwitcher(&window, YString("s"));
    YXmlItem help;
    switcher->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Switcher");
    ASSERT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 2);
    EXPECT_EQ(switcher->ControlType, int32_t(YControlType::Switcher));
    EXPECT_TRUE(switcher->Flags.Get(TabStop));
    // Without a value there is no menu, and the wheel is still taken.
    EXPECT_FALSE(switcher->HasValueMenu());
    // The parent here is a plain control and not a window, so the message is built by hand and
    // given straight to the switcher.
    YControlMessage wheel;
    wheel.type = YControlMessageType::MouseWheel;
    wheel.wheelDelta = 120;
    // With no value bound there is nothing to step, yet the message still counts as handled.
    EXPECT_EQ(switcher->ProcessMessage(&wheel), 1);
}
