// Tests of vertical dragging: pixels per step, drags with the pointer held in place, fine drags, the
// wheel, keys, Escape, right clicks, the click action, the cursor and the help.
#include "gui/widgets/values/YControlValueVerticalDragging.h"

#include "gui/dialogs/YEditTextDialog.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// A window with one dragging control at (10, 10), 60 x 20, shown on the headless display.
struct DragFixture
{
    // The control is created with the window as its parent, and the fixture keeps only a plain
    // pointer that it never deletes. Position and size are set before ShowWindow and Pump, so the
    // tests start with the control already in place.
    explicit DragFixture(YValue* value, uint32_t flags = 0)
    {
        window = gui.MakeWindow({0, 0}, {200, 200});
        control = new YControlValueVerticalDragging(window.get(), YString("d"), value, flags);
        control->Position = {10, 10};
        control->Size = {60, 20};
        window->ShowWindow();
        gui.Pump();
    }
    // The default point (20, 20) lies inside the control, which covers x 10 to 69 and y 10 to 29.
    // The window stands at (0, 0). The result is the message's return value, which tests compare
    // with 1 where the control takes the message.
    int32_t Send(Type type, int32_t x = 20, int32_t y = 20, uint8_t modifiers = 0, int32_t key = 0,
                 int32_t wheel = 0)
    {
        return YSendValueMessage(*window, type, x, y, modifiers, key, wheel);
    }

    // Members are destroyed in reverse order, so the window goes before the headless display it
    // was made from. Keep gui declared first.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YControlValueVerticalDragging* control = nullptr;
};
} // namespace

TEST(YControlValueVerticalDraggingTest, PixelsPerStepFollowTheItemCount)
{
    struct Case
    {
        int items;
        int pixels;
    };
    // The pixels needed for a step shrink as the list grows, from 10 for a single item down to 1
    // from 98 items on. The pairs 20/21 and 97/98 pin places where the result changes. The last
    // case, 0, is no item count: it selects a continuous value, which also gets 1 pixel.
    const Case cases[] = {{1, 10}, {2, 9},  {5, 9},  {20, 9}, {21, 8},  {52, 7},
                          {92, 3}, {97, 2}, {98, 1}, {99, 1}, {100, 1}, {0, 1}};
    YControl window(nullptr, YString("w"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.items);
        std::unique_ptr<YValue> value;
        std::unique_ptr<YNamedItems> items;
        double number = 0;
        if (c.items == 0)
            value = std::make_unique<YValueDouble>(&number, 0.0, 1.0);
        else
            items = std::make_unique<YNamedItems>(YNamedItems::Numbered(c.items));
        // Just one of the two owners is filled in a pass, and bound points at the value inside
        // that one.
        YValue* bound = c.items == 0 ? value.get() : items->value.get();
        auto* control = new YControlValueVerticalDragging(&window, YString("d"), bound);
        EXPECT_EQ(control->GetPixelsPerStep(), c.pixels);
    }
}

// With 9 pixels a step, 20 pixels up give two steps (18 pixels) and leave a remainder of 2. The
// next 4 pixels down turn that remainder into 2 - 4 = -2, which is less than a whole step, so the
// index stays at 2.
TEST(YControlValueVerticalDraggingTest, FiveStepsMoveTwoStepsFor20PixelsUpAndNoneFor4Down)
{
    YNamedItems items(YNamedItems::Numbered(5));
    DragFixture f(items.value.get());
    ASSERT_EQ(f.control->GetPixelsPerStep(), 9);
    f.Send(Type::LeftDown, 20, 25);
    f.Send(Type::MouseMove, 20, 5, YModifierLeft);
    EXPECT_EQ(items.index, 2);
    EXPECT_EQ(f.control->GetRemainder(), 2);
    // The pointer went back to where the drag began.
    EXPECT_EQ(f.window->GetMousePosition(), (YVector2DT<int>{20, 25}));
    // This move is measured from y 25, where the pointer was put back, and not from y 5 of the
    // previous message. That makes it 4 pixels down.
    f.Send(Type::MouseMove, 20, 29, YModifierLeft);
    EXPECT_EQ(items.index, 2);
    EXPECT_EQ(f.control->GetRemainder(), -2);
    f.Send(Type::LeftUp, 20, 25);
    EXPECT_FALSE(f.control->HasValueFlag(Dragging));
}

TEST(YControlValueVerticalDraggingTest, AContinuousValueMovesFourStepsAPixelAndOneWhenFine)
{
    struct Case
    {
        const char* name;
        Type press;
        uint8_t modifiers;
        double expected;
    };
    // A small increment of 0.05: 40 steps are 2.0, 10 steps 0.5.
    const Case cases[] = {{"left", Type::LeftDown, 0, 52.0},
                          {"ctrl", Type::LeftDown, YModifierCtrl, 50.5},
                          {"middle", Type::MiddleDown, 0, 50.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double number = 50.0;
        YValueDouble value(&number, 0.0, 100.0);
        DragFixture f(&value);
        // The press alone settles whether the drag is coarse or fine: the left button moves four
        // steps a pixel, while Ctrl or the middle button moves one.
        f.Send(c.press, 20, 25, c.modifiers);
        // Ten pixels up. The left and middle cases send no modifiers here, not even the held
        // button's flag, so the drag must rest on the state kept since the press.
        f.Send(Type::MouseMove, 20, 15, c.modifiers);
        EXPECT_DOUBLE_EQ(number, c.expected);
    }
}

// The drag starts at index 1, and 18 pixels up at 9 a step lead to index 3. Escape puts back 1
// without ending the drag, so 9 more pixels, again counted from y 25, lead to 2.
TEST(YControlValueVerticalDraggingTest, EscapeRestoresTheDragsStartAndTheDragGoesOn)
{
    YNamedItems items(YNamedItems::Numbered(5), 1);
    DragFixture f(items.value.get());
    f.Send(Type::LeftDown, 20, 25);
    f.Send(Type::MouseMove, 20, 7, YModifierLeft);
    EXPECT_EQ(items.index, 3);
    EXPECT_EQ(f.Send(Type::KeyDown, 0, 0, 0, YKeyEscape), 1);
    EXPECT_EQ(items.index, 1);
    EXPECT_TRUE(f.control->HasValueFlag(Dragging));
    f.Send(Type::MouseMove, 20, 16, YModifierLeft);
    EXPECT_EQ(items.index, 2);
    f.Send(Type::LeftUp, 20, 25);

    // A middle drag restores what the last left drag recorded.
    f.Send(Type::MiddleDown, 20, 25);
    f.Send(Type::MouseMove, 20, 7, YModifierMiddle);
    EXPECT_EQ(items.index, 4);
    // Backspace acts as Escape does. It brings back 1, the start of the earlier left drag, and not
    // 2, where this middle drag began.
    f.Send(Type::KeyDown, 0, 0, 0, YKeyBackspace);
    EXPECT_EQ(items.index, 1);
}

// A notch is 120 units: 240 gives two steps and -360 gives three down. A delta of 60 is only half
// a notch but still counts as one step, while 0 moves nothing.
TEST(YControlValueVerticalDraggingTest, TheWheelStepsByNotchesAndAtLeastOne)
{
    struct Case
    {
        int32_t delta;
        int steps;
    };
    // A small increment of 0.05 a step.
    for (const Case& c : {Case{60, 1}, Case{240, 2}, Case{-360, -3}, Case{0, 0}})
    {
        SCOPED_TRACE(c.delta);
        double number = 50;
        YValueDouble value(&number, 0, 100);
        DragFixture f(&value);
        // The wheel message is answered with 1 in each case, even for a delta of 0 that leaves the
        // value alone.
        EXPECT_EQ(f.Send(Type::MouseWheel, 20, 20, 0, 0, c.delta), 1);
        EXPECT_NEAR(number, 50 + 0.05 * c.steps, 1e-9);
    }
}

TEST(YControlValueVerticalDraggingTest, KeysStepByTenOrOneAndJumpToTheEnds)
{
    double number = 50;
    YValueDouble value(&number, 0, 100);
    DragFixture f(&value);
    // The keys below are sent with the point (0, 0), which is outside the control, so they depend
    // on the focus and not on the pointer.
    f.control->SetFocus();
    // A plain arrow key moves ten steps of 0.05, so 50 becomes 50.5. With Ctrl it moves one step,
    // so Left then gives 50.45.
    f.Send(Type::KeyDown, 0, 0, 0, YKeyUp);
    EXPECT_NEAR(number, 50.5, 1e-9);
    f.Send(Type::KeyDown, 0, 0, YModifierCtrl, YKeyLeft);
    EXPECT_NEAR(number, 50.45, 1e-9);
    f.Send(Type::KeyDown, 0, 0, 0, YKeyEnd);
    EXPECT_EQ(number, 100);
    f.Send(Type::KeyDown, 0, 0, 0, YKeyHome);
    EXPECT_EQ(number, 0);
    // The release of a key is reported as handled too, although only the press changes the value.
    EXPECT_EQ(f.Send(Type::KeyUp, 0, 0, 0, YKeyHome), 1);
}

TEST(YControlValueVerticalDraggingTest, ARightClickResetsOrWithClickStepsStepsBackCyclically)
{
    YNamedItems items(YNamedItems::Numbered(4), 2);
    DragFixture f(items.value.get());
    f.Send(Type::RightDown);
    EXPECT_EQ(items.index, 2); // the default is where the value began
    // Moves the value off its default of 2, so that the second right click has something visible
    // to restore.
    items.value->SetItem(0);
    f.Send(Type::RightUp);
    f.Send(Type::RightDown);
    EXPECT_EQ(items.index, 2);
    f.Send(Type::RightUp);

    // With ClickSteps set, the right button steps back instead of resetting, and a left click
    // without movement steps forward. Both wrap around the four entries: 0 goes back to 3, and 3
    // goes on to 0.
    f.control->SetValueFlag(ClickSteps, true);
    items.value->SetItem(0);
    f.Send(Type::RightDown);
    EXPECT_EQ(items.index, 3); // from the first to the last
    f.Send(Type::RightUp);
    f.Send(Type::LeftDown);
    f.Send(Type::LeftUp);
    EXPECT_EQ(items.index, 0);
    YCursor* custom = nullptr;
    EXPECT_EQ(f.control->GetCursor({0, 0}, custom), int32_t(YStdCursor::Link));
}

TEST(YControlValueVerticalDraggingTest, ShiftClickOpensTheMenuForFewItemsAndTypedEntryOtherwise)
{
    {
        YNamedItems items(YNamedItems::Numbered(10));
        DragFixture f(items.value.get());
        f.Send(Type::LeftDown, 20, 20, YModifierShift);
        // A press with Shift does not begin a drag. The click opens the menu here because ten
        // entries are few enough for one.
        EXPECT_FALSE(f.control->HasValueFlag(Dragging));
        f.Send(Type::LeftUp, 20, 20, YModifierShift);
        EXPECT_NE(f.control->GetValueMenu(), nullptr);
        EXPECT_EQ(f.control->GetTextEntryDialog(), nullptr);
    }
    // Both a continuous value (0) and a list of 98 entries get the typed entry instead of a menu.
    for (int count : {0, 98})
    {
        SCOPED_TRACE(count);
        double number = 1.5;
        YValueDouble continuous(&number, 0.0, 10.0);
        // At least one entry is built even in the continuous case, where the list exists but is
        // not bound to the control.
        YNamedItems items(YNamedItems::Numbered(std::max(count, 1)));
        DragFixture f(count == 0 ? static_cast<YValue*>(&continuous) : items.value.get());
        f.Send(Type::LeftDoubleClick, 20, 20);
        EXPECT_EQ(f.control->GetValueMenu(), nullptr);
        YEditTextDialog* dialog = f.control->GetTextEntryDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(YTestText(dialog->Editor->GetCaption()), "Enter new value");
        EXPECT_EQ(YTestText(dialog->Editor->GetText()), count == 0 ? "1.5000" : "Item0");
        // Compares addresses: the editor has to use the filter object of the bound value itself,
        // so typing is limited by the rules of that value.
        EXPECT_EQ(dialog->Editor->GetCharFilter(), &f.control->GetValue()->GetCharacterFilter());
    }
}

TEST(YControlValueVerticalDraggingTest, TheHelpListsTheDraggingLinesAndTheEntryLineOnlyWithEntry)
{
    int number = 0;
    YValueInt value(&number, 0, 10);
    YControl window(nullptr, YString("w"));
    auto* control = new YControlValueVerticalDragging(&window, YString("d"), &value);
    YXmlItem help;
    control->GenerateHelp(help);
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 6);
    // Counting back six from the end finds the first of the control's own lines, whatever number
    // of sub-items stands before them.
    EXPECT_EQ(YTestText(help.GetSubItemAt(help.GetSubItemCount() - 6)->GetText()),
              "<control>Click/drag using left mouse button</control> to change the value.");
    // Switching typed entry off removes its one line from the help, which leaves five of the six.
    control->SetValueFlag(TextEntryAllowed, false);
    YXmlItem shorter;
    control->GenerateHelp(shorter);
    EXPECT_EQ(shorter.CountSubItemsRecursive(YString("controlitem")), 5);
    YCursor* custom = nullptr;
    EXPECT_EQ(control->GetCursor({0, 0}, custom), int32_t(YStdCursor::ArrowUD));
}
