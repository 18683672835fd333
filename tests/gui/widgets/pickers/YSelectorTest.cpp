// Tests of the selector: binding and clamping the index, the cell geometry, mouse and keys, and state.
#include "gui/widgets/pickers/YSelector.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueNumber.h"

#include <gtest/gtest.h>

namespace
{
// Drives a selector without a window system: the fixture sets its rectangles by hand and sends
// messages straight to ProcessMessage. An index reaches the selector through a bound or plain int,
// a click or key, stored state, or an attached value, and the tests check that it ends inside the
// choices unless clamping is switched off. Changes made by mouse and keys are reported through
// OnChange, which Send delivers by running the global event processor before it returns. The
// remaining tests cover the cell geometry and the painted selection.
struct Fixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YSelector* selector = new YSelector(&window, YString("sel"));
    YChangeCounter counter;

    // Does the work of a layout pass. Rectangles include their last pixel, so a size of 31 gives
    // right = 30. The items are named by their index.
    explicit Fixture(int count = 3, YVector2DT<int> size = {31, 10})
    {
        for (int i = 0; i < count; ++i)
            selector->AddItem(YContent::FromText(YString::FromInteger(i)));
        selector->Size = size;
        selector->InnerRect = selector->ClientRect = {0, 0, size.x - 1, size.y - 1};
        selector->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    // Returns what ProcessMessage answered, 1 where the selector took the message. Posted events
    // are processed first, so a caller can read counter.changes straight afterwards.
    int32_t Send(YControlMessageType type, int32_t x, int32_t y, int32_t key = 0)
    {
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.key = key;
        const int32_t result = selector->ProcessMessage(&message);
        YEventProcessor::GetGlobal().ProcessEvents();
        return result;
    }
};
} // namespace

TEST(YSelectorTest, BindingAnOutsideIntClampsItToTheChoices)
{
    Fixture f;
    int32_t outside = 7;
    // A reference made from a pointer binds the caller's int, and clamping writes through it: with
    // three choices the 7 becomes 2 in `outside` itself.
    f.selector->SetSelectedValue(YValueRef<int32_t>(&outside), false);
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 2);

    int32_t inRange = 1;
    f.selector->SetSelectedValue(YValueRef<int32_t>(&inRange), false);
    EXPECT_EQ(inRange, 1);

    // The flag has to be set before the binding, since binding is the moment at which the int is
    // clamped.
    f.selector->SetValueFlag(SelectorNoClamp, true);
    int32_t unclamped = 9;
    f.selector->SetSelectedValue(YValueRef<int32_t>(&unclamped), false);
    EXPECT_EQ(unclamped, 9);

    // Back to the own int, which kept its 0.
    f.selector->SetSelectedValue(YValueRef<int32_t>(), false);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 0);
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YSelectorTest, CellsTileTheContentAndBordersBelongToTheirCell)
{
    // 31 pixels do not divide by three: the cells are 10, 10 and 11 wide, and the last one takes
    // the spare pixel so that no gap is left at the right edge.
    Fixture f(3, {31, 10});
    EXPECT_EQ(f.selector->GetItemRect(0), (YRectT<int>{0, 0, 9, 9}));
    EXPECT_EQ(f.selector->GetItemRect(1), (YRectT<int>{10, 0, 19, 9}));
    EXPECT_EQ(f.selector->GetItemRect(2), (YRectT<int>{20, 0, 30, 9}));
    // An index past the items gives an empty rectangle. With inclusive edges, empty means right =
    // left - 1, not right = left.
    EXPECT_EQ(f.selector->GetItemRect(3), (YRectT<int>{0, 0, -1, -1}));
    EXPECT_EQ(f.selector->GetItemAtPoint(9, 5), 0);
    EXPECT_EQ(f.selector->GetItemAtPoint(10, 5), 1);
    // The content's last pixel is 30, so 31 is the first point outside and gives -1.
    EXPECT_EQ(f.selector->GetItemAtPoint(31, 5), -1);

    // Five items in two columns need three rows, so each cell is 20 / 2 by 30 / 3 pixels. Item 3
    // is in row 1, column 1, and item 4 stands alone in row 2.
    Fixture grid(5, {20, 30});
    grid.selector->SetValueFlag(SelectorGridLayout, true);
    grid.selector->ColumnCount = 2;
    EXPECT_EQ(grid.selector->GetItemRect(3), (YRectT<int>{10, 10, 19, 19}));
    EXPECT_EQ(grid.selector->GetItemRect(4), (YRectT<int>{0, 20, 9, 29}));
    EXPECT_EQ(grid.selector->GetStretchFlags(), 3);
}

TEST(YSelectorTest, ClicksAndArrowsSelectAndReportButStopAtTheEnds)
{
    Fixture f;
    EXPECT_EQ(f.Send(YControlMessageType::LeftDown, 25, 3), 1);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 2);
    EXPECT_EQ(f.selector->HoverItem, 2);
    EXPECT_EQ(f.counter.changes, 1);

    // At the last item the key is still consumed, but neither the index nor the change count
    // moves.
    EXPECT_EQ(f.Send(YControlMessageType::KeyDown, 0, 0, YKeyRight), 1);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 2);
    EXPECT_EQ(f.counter.changes, 1);
    EXPECT_EQ(f.Send(YControlMessageType::KeyDown, 0, 0, YKeyLeft), 1);
    EXPECT_EQ(f.Send(YControlMessageType::KeyDown, 0, 0, YKeyLeft), 1);
    EXPECT_EQ(f.Send(YControlMessageType::KeyDown, 0, 0, YKeyLeft), 1);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 0);
    // One change from the click and two from the keys: 2 to 1, 1 to 0, and the third press finds
    // the selection at the end already.
    EXPECT_EQ(f.counter.changes, 3);
    EXPECT_EQ(f.Send(YControlMessageType::KeyUp, 0, 0, YKeyLeft), 1);

    f.Send(YControlMessageType::MouseMove, 12, 3);
    EXPECT_EQ(f.selector->HoverItem, 1);
    // Losing the capture clears the hover without another mouse move, and hovering never counts as
    // a change.
    f.Send(YControlMessageType::CaptureLost, 0, 0);
    EXPECT_EQ(f.selector->HoverItem, -1);
    EXPECT_EQ(f.counter.changes, 3);
}

TEST(YSelectorTest, AnEmptySelectorMeasuresTwoHighAndHoldsIndexZero)
{
    Fixture f(0);
    EXPECT_EQ(f.selector->GetContentSize(), (YVector2DT<int>{0, 2}));
    f.selector->SetSelectedValue(YValueRef<int32_t>(5), false);
    // With no items the last index would be -1; the selector holds 0 instead, so an index of 0
    // does not prove that an item exists.
    EXPECT_EQ(f.selector->GetSelectedIndex(), 0);
}

TEST(YSelectorTest, StoredSelectionsAreClampedToTheChoices)
{
    // The first entry names std::pair so that the element type can be deduced; the others can then
    // be plain braces.
    for (auto [stored, expected] : {std::pair{"-3", 0}, {"99", 3}, {"2", 2}})
    {
        SCOPED_TRACE(stored);
        Fixture f(4);
        YXmlItem item(YString("sel"));
        item.SetAttribute(YString("selected"), YString(stored));
        f.selector->LoadState(item);
        EXPECT_EQ(f.selector->GetSelectedIndex(), expected);
        YXmlItem saved(YString("sel"));
        EXPECT_TRUE(f.selector->SaveState(saved));
        // The clamped index is what gets saved, so a bad stored number such as 99 is replaced by 3
        // at the next save.
        EXPECT_EQ(saved.GetAttribute(YString("selected"), YString()), YString::FromInteger(expected));
    }
}

TEST(YSelectorTest, AValueGivesTheChoicesAndFollowsTheSelection)
{
    Fixture f(0);
    int level = 2;
    // Allocated with new because SetValue is told to own it.
    auto* value = new YValueInt(YValueRef<int>(&level), 0, 3);
    f.selector->SetValue(value, true);
    // The range 0 to 3 includes both ends, which makes four choices, and the index counts from the
    // minimum.
    EXPECT_EQ(f.selector->GetItemCount(), 4);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 2);
    EXPECT_EQ(level, 2);
    f.Send(YControlMessageType::LeftDown, 1, 1);
    EXPECT_EQ(level, 0);
    // The selector is a value control: the value and its ownership are the base's; the button look is
    // one of its own switches in the same flag byte.
    YControlValue& control = *f.selector;
    EXPECT_EQ(control.GetValue(), value);
    EXPECT_TRUE(control.HasValueFlag(OwnsValue));
    EXPECT_TRUE(control.HasValueFlag(SelectorButtonLook));
    int other = 1;
    YValueInt second(YValueRef<int>(&other), 0, 1);
    // Replaces the owned value, so `value` must not be used after this call. OwnsValue has to go
    // as well, because `second` is a local variable.
    f.selector->SetValue(&second, false);
    EXPECT_EQ(f.selector->GetItemCount(), 2);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 1);
    EXPECT_FALSE(control.HasValueFlag(OwnsValue));
    // `second` is destroyed before the fixture, so the selector has to let go of it here or it
    // would keep a dangling pointer.
    f.selector->SetValue(nullptr, false);
}

TEST(YSelectorTest, AStateWithoutAnIndexLetsTheValueRestoreItselfAndTheSelectionFollows)
{
    Fixture f(0);
    int level = 3;
    auto* value = new YValueInt(YValueRef<int>(&level), 0, 3);
    f.selector->SetValue(value, true);
    YXmlItem state(YString("sel"));
    // Only the value writes into this state, so it has no "selected" attribute, and LoadState must
    // take the index from the restored value.
    value->Store(state);
    f.Send(YControlMessageType::LeftDown, 1, 1);
    ASSERT_EQ(level, 0);
    ASSERT_EQ(f.selector->GetSelectedIndex(), 0);
    // Connected after the click, so that only LoadState can raise the count.
    YChangeCounter applied;
    f.selector->OnApply.AddHandler(&applied, &YChangeCounter::Changed);

    f.selector->LoadState(state);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(f.selector->GetSelectedIndex(), 3) << "the selection follows the restored value";
    EXPECT_EQ(f.selector->GetContentRef().GetText(), value->GetText()) << "the value control's refresh ran";
    EXPECT_EQ(applied.changes, 1);
}

TEST(YSelectorTest, TheSelectedCellIsPaintedAsAShadedButton)
{
    Fixture f(2, {20, 10});
    // Cell 1 covers x 10 to 19. Pixels are indexed as y * 20 + x, so the checks below compare its
    // top right and bottom right corners with the top left corner of the unselected cell.
    f.selector->SetSelectedValue(YValueRef<int32_t>(1), false);
    const YBitmap picture = YPaintControl(*f.selector, f.style, {20, 10}, "selector");
    // Unselected cells show only the background behind their content; the selected one is shaded.
    const YColor background = picture.GetPixels()[0];
    EXPECT_NE(picture.GetPixels()[19], background);
    EXPECT_NE(picture.GetPixels()[9 * 20 + 19], background);
}
