// Tests of the list-box template through YListBox and the string list box, on the headless display.
#include "gui/lists/YListBox.h"

#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the list's events reported: OnSelect posts, checked items, moving calls and moved posts.
class ListLog : public YEventTarget
{
public:
    // A template, because each list-box type is a class of its own. Watch has to run before the
    // action under test, since earlier reports are not recorded.
    template <typename TList>
    void Watch(TList& list)
    {
        list.OnSelect.AddHandler(this, &ListLog::Selected);
        list.OnItemCheck.AddHandler(this, &ListLog::Checked);
        list.OnItemMoving.AddHandler(this, &ListLog::Moving);
        list.OnItemMoved.AddHandler(this, &ListLog::Moved);
    }
    void Selected(YOnNotifyParams*) { ++selects; }
    void Checked(YOnItemParams<YListBoxItem*>* p) { checked.push_back(p->item); }
    // For moves, x is the index the item came from and y the index it goes to.
    void Moving(YOnItemParams<YVector2DT<int>>* p) { moving.push_back({p->item.x, p->item.y}); }
    void Moved(YOnItemParams<YVector2DT<int>>* p) { moved.push_back({p->item.x, p->item.y}); }

    int selects = 0;
    std::vector<YListBoxItem*> checked;
    std::vector<std::pair<int, int>> moving;
    std::vector<std::pair<int, int>> moved;
};

// A window of 200 x 160 with one list box at (10, 10) of `size`, its rows "Item 0" ... with rows of
// 10 pixels (the style's) unless the caller changes them before Show.
struct ListWindow
{
    explicit ListWindow(YVector2DT<int> size, int count, uint8_t flags = YItemEnabled,
                        YModule* module = nullptr)
        : gui(module)
    {
        window = gui.MakeWindow({0, 0}, {200, 160});
        // The style is set before the list is created, so the list has it from the start.
        window->SetStyle(&style);
        list = new YListBox(window.get(), YString("list"));
        list->Position = {10, 10};
        list->Size = size;
        for (int i = 0; i < count; ++i)
            list->AddItem(new YListBoxItem(
                YContent::FromText(YString::FromUTF8(("Item " + std::to_string(i)).c_str())), flags));
    }
    void Show()
    {
        // The window is shown here and not in the constructor, so that a test can first set
        // columns, flags, row heights or the bar's size and have them count in the first layout.
        window->ShowWindow();
        gui.Tick();
    }
    // Sends a message at (x, y) of the list (control coordinates); what ProcessMessage answered.
    int32_t Send(YControlMessageType type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t key = 0,
                 int32_t wheel = 0)
    {
        YControlMessage m;
        m.type = type;
        // Messages carry window coordinates, so the list's own origin is added: (5, 5) in the list
        // becomes (15, 15) in the window.
        m.x = x + list->GetWindowRect().left;
        m.y = y + list->GetWindowRect().top;
        m.modifiers = modifiers;
        m.key = key;
        m.wheelDelta = wheel;
        // The message goes straight to the list, past the window's own routing. Tests that involve
        // a second control use the mouse calls of `gui` instead.
        return list->ProcessMessage(&m);
    }
    void Click(int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        Send(YControlMessageType::LeftDown, x, y, modifiers);
        Send(YControlMessageType::LeftUp, x, y, modifiers);
    }
    std::vector<int> Selected() const
    {
        // Indices are collected in ascending order, so the result can be compared with a plain
        // list whatever the order of the clicks was.
        std::vector<int> out;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if ((list->GetItem(i)->Flags & YItemSelected) != 0)
                out.push_back(i);
        return out;
    }
    // Takes the last character of each row's text, so "Item 3" gives 3. This identifies rows only
    // while there are at most ten of them.
    std::string Order() const
    {
        std::string out;
        for (int i = 0; i < list->GetItemCount(); ++i)
            out += YTestText(list->GetItem(i)->GetText()).back();
        return out;
    }

    // The order matters: the window is declared after the display and the style and is therefore
    // destroyed before them. The list is a child of the window and is held here only as a plain
    // pointer.
    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window;
    YListBox* list = nullptr;
};

// A content that measures `height` pixels: an image of that height (the test style adds no borders).
YContent ImageContent(const YBitmap& bitmap)
{
    // The content is given the bitmap's address, so the caller keeps the bitmap alive for as long
    // as a row shows it.
    YContent content;
    content.Edit().SetBitmap(&bitmap);
    return content;
}
} // namespace

TEST(YListBoxTest, FixedRowsScrollAndHitTestByWholeRowsOfColumns)
{
    struct Case
    {
        int count, columns, height, request, first, visible, fully;
        YVector2DT<int> point;
        int atPoint;
    };
    // With three columns of 30 pixels, a height of 14 holds one whole row and part of a second: 3
    // items fully visible, 6 visible. Request 7 is rounded down to 6, the start of its row, and x
    // 45 lies in column 1, which gives item 7.
    const Case cases[] = {
        // One row fully visible in three columns: scrolling aligns to the row's first item.
        {10, 3, 14, 7, 6, 6, 3, {45, 5}, 7},
        {10, 3, 14, 9, 9, 6, 3, {45, 5}, 9},
        // One column: the last page ends with the last item; the partly shown row is hit itself.
        {10, 1, 35, 9, 7, 4, 3, {5, 33}, 9},
        {10, 1, 35, 2, 2, 4, 3, {5, -12}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", request " << c.request);
        ListWindow w({90, c.height}, c.count);
        w.list->ColumnCount = c.columns;
        w.Show();
        w.list->SetFirstVisible(c.request);
        EXPECT_EQ(w.list->FirstVisible, c.first);
        // This counts places, not items: with first item 9 of 10 it is still 6. A point over a
        // place past the end answers the last item, as x 45 does there with 9 instead of 10.
        EXPECT_EQ(w.list->VisibleCount, c.visible);
        EXPECT_EQ(w.list->FullyVisibleCount, c.fully);
        // In one column, request 9 stops at 10 - 3 = 7. The point at y 33 is in the fourth row,
        // which would be item 10, and is limited to 9. A point above the view is not refused: y
        // -12 with first item 2 gives item 1.
        EXPECT_EQ(w.list->ItemFromPoint(c.point.x, c.point.y), c.atPoint);
        const int32_t width = 90 / c.columns;
        EXPECT_EQ(w.list->GetItemRect(c.first), (YRectT<int>{0, 0, width - 1, 9}));
        // An item scrolled out above the view has an empty rectangle, not one with negative
        // coordinates.
        EXPECT_TRUE(w.list->GetItemRect(c.first - 1).IsEmpty());
    }
}

TEST(YListBoxTest, ContentSizedRowsFillTheViewAndHitTheRowAfterAPartlyShownOne)
{
    const int heights[] = {10, 20, 10, 10, 5, 0};
    // The bitmaps are complete before any row takes the address of one, so the growing vector
    // cannot move them afterwards. The vector is also declared before the window and so outlives
    // the rows. The entry for height 0 is a one-pixel filler that keeps the indices equal; its row
    // gets an empty content.
    std::vector<YBitmap> images;
    for (int h : heights)
        images.emplace_back(YVector2DT<int>{4, std::max(h, 1)});
    ListWindow w({60, 35}, 0);
    // A row height of 0 makes each row as high as its content, in place of the style's 10 pixels.
    w.list->SetItemHeight(0);
    for (int i = 0; i < 6; ++i)
        w.list->AddItem(new YListBoxItem(heights[i] > 0 ? ImageContent(images[size_t(i)]) : YContent()));
    w.Show();

    // Rows 0-9, 10-29, then row 2 from 30 on in part.
    EXPECT_EQ(w.list->VisibleCount, 3);
    EXPECT_EQ(w.list->FullyVisibleCount, 2);
    EXPECT_EQ(w.list->GetItemRect(1), (YRectT<int>{0, 10, 59, 29}));
    // Row 2 covers y 30 to 39 and the view ends at 34, so y 32 lies on the partly shown row, and
    // the answer is the one after it. With fixed row heights the partly shown row itself would be
    // found.
    EXPECT_EQ(w.list->ItemFromPoint(5, 32), 3);
    EXPECT_EQ(w.list->ItemFromPoint(5, 12), 1);

    // Scrolling to the end fills the view backwards with the items that fit entirely; the empty last
    // row takes one pixel.
    w.list->SetFirstVisible(5);
    // From the end the heights are 1, 5, 10 and 10, together 26. Row 1 with its 20 pixels would
    // make 46, more than 35, so the view starts at row 2.
    EXPECT_EQ(w.list->FirstVisible, 2);
    EXPECT_EQ(w.list->VisibleCount, 4);
    EXPECT_EQ(w.list->FullyVisibleCount, 4);
    EXPECT_EQ(w.list->GetItemRect(5), (YRectT<int>{0, 25, 59, 25}));
}

TEST(YListBoxTest, KeysAndTheWheelMoveTheCurrentItemAsTheTableSays)
{
    struct Case
    {
        int start;
        YControlMessageType type;
        int32_t key;
        int32_t wheel;
        int expected;
    };
    using T = YControlMessageType;
    // Up and Down move by one row, which is two items; Left and Right move by one. The page keys
    // move by the 8 visible items, so 3 becomes 11. A step past either end is refused and not
    // shortened: PageDown from 15 would reach 23, so the item stays 15.
    const Case cases[] = {
        {0, T::KeyDown, YKeyUp, 0, 0},         {0, T::KeyDown, YKeyDown, 0, 2},
        {19, T::KeyDown, YKeyDown, 0, 19},     {4, T::KeyDown, YKeyRight, 0, 5},
        {5, T::KeyDown, YKeyLeft, 0, 4},       {3, T::KeyDown, YKeyPageDown, 0, 11},
        {15, T::KeyDown, YKeyPageDown, 0, 15}, {10, T::KeyDown, YKeyPageUp, 0, 2},
        {7, T::KeyDown, YKeyHome, 0, 0},       {3, T::KeyDown, YKeyEnd, 0, 19},
        {6, T::MouseWheel, 0, -120, 8},        {6, T::MouseWheel, 0, 240, 2},
        {6, T::MouseWheel, 0, 30, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", key " << c.key << ", wheel " << c.wheel);
        // Two columns, three whole rows and a part: six fully visible, eight visible.
        ListWindow w({80, 35}, 20);
        w.list->ColumnCount = 2;
        w.Show();
        w.list->SetCurrentItem(c.start, false);
        // The answer is 1 in the cases where the item cannot move as well, so the key counts as
        // handled at the ends of the list. For the wheel, 120 is one row, and 30 still moves a
        // full row, from 6 to 4.
        EXPECT_EQ(w.Send(c.type, 5, 5, 0, c.key, c.wheel), 1);
        EXPECT_EQ(w.list->GetCurrentItem(), c.expected);
        // The current item must lie among the fully visible ones; a partly shown row is not
        // enough.
        EXPECT_GE(c.expected, w.list->FirstVisible);
        EXPECT_LT(c.expected, w.list->FirstVisible + w.list->FullyVisibleCount);
    }
}

TEST(YListBoxTest, AnItemBelowTheOnlyRowOfColumnsIsScrolledIntoViewEvenWhenRoundingKeepsTheTop)
{
    // Three columns, one whole row: the first scroll asks for item 2, which rounds back to the top row;
    // the list then steps a whole row further, so the item does come into view.
    ListWindow w({90, 14}, 10);
    w.list->ColumnCount = 3;
    w.Show();
    w.list->SetCurrentItem(1, false);
    // The case needs a view of exactly one whole row; with more rows the rounding would not bring
    // the scroll back to the top.
    ASSERT_EQ(w.list->FullyVisibleCount, 3);
    w.Send(YControlMessageType::KeyDown, 5, 5, 0, YKeyDown);
    // Down adds the three columns, 1 + 3 = 4. To make item 4 the last of three visible ones the
    // list asks for 4 - 3 + 1 = 2, which rounds to 0. One row further is 3, the start of the row
    // that holds item 4.
    EXPECT_EQ(w.list->GetCurrentItem(), 4);
    EXPECT_EQ(w.list->FirstVisible, 3);
}

TEST(YListBoxTest, TheScrollBarFollowsTheRowsAndMovingItScrollsTheList)
{
    // One column of 10-pixel rows, three whole rows in 35 pixels; the bar 10 pixels wide at the right.
    ListWindow w({90, 35}, 20);
    // The bar's width is set before the first layout, which takes it from the row area: the bar
    // gets x 80 to 89 and the rows end at 79.
    w.list->ScrollBar->Size = {10, 35};
    w.Show();
    YScrollBar* bar = w.list->ScrollBar;
    EXPECT_EQ(bar->Id, YString("VScrollBar"));
    EXPECT_EQ(bar->GetRectInParent(), (YRectT<int>{80, 0, 89, 34}));
    EXPECT_EQ(w.list->GetContentRectangle().right, 79);
    // The maximum is the index of the last item, 20 - 1, and the page is the number of whole rows,
    // 35 / 10 = 3.
    EXPECT_EQ(bar->maximum, 19);
    EXPECT_EQ(bar->pageSize, 3);
    EXPECT_TRUE(bar->Flags.Get(Enabled));
    w.list->SetFirstVisible(6);
    EXPECT_EQ(bar->position, 6);

    // The user moves the bar: the list follows once the change is delivered.
    bar->SetPosition(12, true);
    // The bar's change is only queued by SetPosition, so the list would still show its old first
    // item without this call.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(w.list->FirstVisible, 12);
    // The wheel goes to the shown bar and scrolls; the current item stays.
    w.list->SetCurrentItem(12, false);
    EXPECT_EQ(w.Send(YControlMessageType::MouseWheel, 5, 5, 0, 0, -120), 1);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(w.list->FirstVisible, 13);
    // With the bar in use the wheel moves the view by one row and leaves the current item alone,
    // which differs from the key and wheel table above.
    EXPECT_EQ(w.list->GetCurrentItem(), 12);

    // Without items the bar is disabled over an empty range.
    w.list->ClearItems();
    EXPECT_FALSE(bar->Flags.Get(Enabled));
    EXPECT_EQ(bar->maximum, 0);
}

TEST(YListBoxTest, ClicksSelectFromTheAnchorAndCheckEverySelectedItem)
{
    ListWindow w({80, 120}, 10, YItemEnabled | YItemHasCheckBox);
    w.list->Flags.Set(MultiSelect);
    w.list->Flags.Set(ItemChecks);
    // Item 6 is disabled so that the range and check steps below can tell selected from enabled.
    w.list->GetItem(6)->Flags &= uint8_t(~YItemEnabled);
    ListLog log;
    log.Watch(*w.list);
    w.Show();
    EXPECT_EQ(w.Selected(), (std::vector<int>{0})); // Actualise selects the current item, silently

    w.Click(40, 25);
    EXPECT_EQ(w.Selected(), (std::vector<int>{2}));
    // Ctrl adds item 5 and also makes it the anchor, from which the next Shift click measures its
    // range.
    w.Click(40, 55, YModifierCtrl);
    EXPECT_EQ(w.Selected(), (std::vector<int>{2, 5}));
    w.Click(40, 75, YModifierShift);
    // Shift replaces the selection with the range from anchor 5 to item 7, so item 2 drops out.
    // The disabled item 6 is included.
    EXPECT_EQ(w.Selected(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(w.list->AnchorItem, 5);
    EXPECT_EQ(w.list->GetCurrentItem(), 7);
    w.Click(40, 75);
    EXPECT_EQ(w.Selected(), (std::vector<int>{5, 6, 7})) << "the current item again keeps the others";

    // The check box of a selected item checks every selected and enabled one.
    const YRectT<int> box = w.list->GetCheckBoxRect(5);
    // Row 5 covers y 50 to 59, and the box of 8 x 8 pixels leaves one free above and below.
    EXPECT_EQ(box, (YRectT<int>{4, 51, 11, 58}));
    w.Click(box.left + 1, box.top + 1);
    EXPECT_EQ(w.list->GetItem(5)->Flags & YItemCheckMask, 1);
    // Item 6 is selected but disabled, so the click on the box of item 5 leaves its state alone.
    EXPECT_EQ(w.list->GetItem(6)->Flags & YItemCheckMask, 0);
    EXPECT_EQ(w.list->GetItem(7)->Flags & YItemCheckMask, 1);
    YEventProcessor::GetGlobal().ProcessEvents();
    // Five clicks were sent by now, one of them on the check box, and they lead to four selection
    // posts.
    EXPECT_EQ(log.selects, 4);
    EXPECT_EQ(log.checked, (std::vector<YListBoxItem*>{w.list->GetItem(5), w.list->GetItem(7)}));

    // Return toggles the current item's selection; the cursor over a disabled item's box says no.
    EXPECT_EQ(w.Send(YControlMessageType::KeyDown, 0, 0, 0, YKeyReturn), 1);
    // The current item is still 7. It was selected, so Return takes it out and leaves 5 and 6.
    EXPECT_EQ(w.Selected(), (std::vector<int>{5, 6}));
    YCursor* custom = nullptr;
    // x 5 is inside the box, which covers 4 to 11. y 65 is in the disabled row 6 and y 55 in the
    // enabled row 5.
    EXPECT_EQ(w.list->GetCursor({5, 65}, custom), int32_t(YStdCursor::No));
    EXPECT_EQ(w.list->GetCursor({5, 55}, custom), int32_t(YStdCursor::Link));

    // The help names the multi-selection list and adds its two modifier lines (not the drag line).
    YXmlItem help(YString("doc"));
    w.list->GenerateHelp(help);
    EXPECT_EQ(help.GetAttribute(YString("controlname"), YString()), YString("Multi-selection listbox"));
    EXPECT_EQ(help.GetSubItemCount(), 7);
}

TEST(YListBoxTest, DraggingMovesTheSelectedItemsTogetherAndReportsOneMove)
{
    ListWindow w({80, 100}, 6);
    w.list->Flags.Set(MultiSelect);
    w.list->Flags.Set(ItemMovable);
    ListLog log;
    log.Watch(*w.list);
    w.Show();
    w.Click(40, 15);
    w.Click(40, 25, YModifierShift);
    ASSERT_EQ(w.Selected(), (std::vector<int>{1, 2}));

    // A plain press on the current item keeps the other selected rows, so the drag starts with
    // items 1 and 2 together.
    w.Send(YControlMessageType::LeftDown, 40, 25);
    w.Send(YControlMessageType::MouseMove, 40, 35);
    w.Send(YControlMessageType::MouseMove, 40, 45);
    // Each step of 10 pixels moves the pair one place: 012345, then 031245, then 034125. The
    // grabbed item 2 ends at index 4 and stays current.
    EXPECT_EQ(w.Order(), "034125");
    EXPECT_EQ(w.list->GetCurrentItem(), 4);
    // Both calls name index 2 as the origin, the place where the drag began and not the one the
    // previous step reached.
    EXPECT_EQ(log.moving, (std::vector<std::pair<int, int>>{{2, 3}, {2, 4}})) << "called at once";
    EXPECT_TRUE(log.moved.empty());
    w.Send(YControlMessageType::LeftUp, 40, 45);
    YEventProcessor::GetGlobal().ProcessEvents();
    // The release turns the two steps into a single report from the first index to the last.
    EXPECT_EQ(log.moved, (std::vector<std::pair<int, int>>{{2, 4}}));

    // A drag that ends in a drop another control accepted reports no move.
    w.Send(YControlMessageType::LeftDown, 40, 45);
    w.Send(YControlMessageType::MouseMove, 40, 55);
    w.list->DragDropFinished(nullptr, {0, 0}, true);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(log.moved.size(), 1u);
    // Finishing the drop also ends the press, although the list never receives a button-up message
    // here.
    EXPECT_FALSE(w.list->Pressed);
}

TEST(YListBoxTest, DraggingAnItemWithDragItemsStartsADragThatAnotherControlTakes)
{
    // Takes every drop and notes its source.
    struct Target : YControl
    {
        using YControl::YControl;
        // Accepting the position here tells the drag that this control is a possible target.
        bool DragOver(YControl*, YVector2DT<int>) override { return true; }
        bool Drop(YControl* from, YVector2DT<int>) override
        {
            source = from;
            return true;
        }
        YControl* source = nullptr;
    };
    ListWindow w({80, 100}, 6);
    w.list->Flags.Set(DragItems);
    auto* target = new Target(w.window.get(), YString("target"));
    target->Position = {120, 10};
    target->Size = {40, 40};
    w.Show();
    // These are window coordinates: y 25 is 15 in the list, which starts at 10, and so falls in
    // the second row.
    w.gui.Press(*w.window, 15, 25); // item 1
    // A small move inside the same row comes first, while the button is held. The next point,
    // (130, 20), lies in the target, which covers x 120 to 159 and y 10 to 49.
    w.gui.Move(*w.window, 16, 26);
    w.gui.Move(*w.window, 130, 20);
    w.gui.Release(*w.window, 130, 20);
    w.gui.Pump();
    EXPECT_EQ(target->source, w.list);
    EXPECT_EQ(w.list->GetCurrentItem(), 1);
    EXPECT_EQ(w.Order(), "012345") << "no ItemMovable: the items stay";
}

TEST(YListBoxTest, StateRoundTripsThroughTheWindowStateFileByItemText)
{
    YTemporaryFolder folder;
    // The variable redirects the user data folder into the temporary one. It is declared before
    // the windows, so it still holds when they store or read their state.
    YScopedEnvironment data("YQ_USER_DATA_HOME", folder.Path());
    YModule module;
    module.Name = "YQuandel";
    // Both windows come from the same function and so have the same ids, rows and module name.
    // That is what lets the second one find the state of the first.
    auto make = [&module]
    {
        auto w = std::make_unique<ListWindow>(YVector2DT<int>{80, 100}, 6, YItemEnabled | YItemHasCheckBox,
                                              &module);
        w->list->Flags.Set(MultiSelect);
        w->list->Flags.Set(ItemChecks);
        return w;
    };
    {
        auto w = make();
        w->Show();
        // SelectItem makes 3 the current item, and the next call adds 4 to the selection without
        // changing the current one. The false arguments keep these changes from being reported.
        w->list->SelectItem(3, false);
        w->list->SetItemSelected(4, true, false);
        w->list->SetItemCheckState(1, 2, false);
        // Hiding the window and pumping the events comes before the search for the file; the first
        // window is gone at the end of the block.
        w->window->HideWindow();
        w->gui.Pump();
    }
    std::string path;
    // The folder is searched by file name, so the test does not depend on the directories between
    // the data folder and the file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.path().filename() == "Window_w.winstate")
            path = entry.path().string();
    ASSERT_FALSE(path.empty());
    YXmlItem read;
    read.LoadFromFile(YString::FromUTF8(path.c_str()));
    YXmlItem* stored = read.FindSubItem(YString("list"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetAttribute(YString("selected"), YString()), YString("Item 3"));
    int items = 0;
    for (int i = 0; i < stored->GetSubItemCount(); ++i)
        items += stored->GetSubItemAt(i)->GetName() == YString("item") ? 1 : 0;
    // Three of the six rows have something to store: 3 and 4 are selected, and 1 has a check
    // state.
    EXPECT_EQ(items, 3);

    // A new window of the same id reads the file in its first layout.
    auto w = make();
    ListLog log;
    // The log is attached before Show, because the state is restored during it and the check
    // report would otherwise be missed.
    log.Watch(*w->list);
    w->Show();
    EXPECT_EQ(w->list->GetCurrentItem(), 3);
    EXPECT_EQ(w->Selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(w->list->GetItem(1)->Flags & YItemCheckMask, 2);
    YEventProcessor::GetGlobal().ProcessEvents();
    // Only item 1 has a stored check state, so restoring reports one check.
    EXPECT_EQ(log.checked.size(), 1u);
}

TEST(YListBoxTest, StringRowsAreFoundIgnoringCaseAndStoredChecksAreCapped)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->SetStyle(&style);
    auto* list = new YStringListBox(window.get(), YString("strings"));
    list->Size = {80, 60};
    list->Flags.Set(ItemChecks);
    for (const char* text : {"Volume", "Gain", "Pan"})
        list->AddItem(new YStringListBoxItem(YString(text), YItemEnabled | YItemHasCheckBox));
    window->ShowWindow();
    gui.Tick();

    YXmlItem state =
        YParseTestXml(R"(<s selected="GAIN"><item id="pan" check="7"/><item id="none" check="1"/></s>)");
    list->LoadState(state);
    EXPECT_EQ(list->GetCurrentItem(), 1);
    // The stored 7 is limited to the highest state, 2; keeping its low two bits would give 3. The
    // entry "none" matches no row and is skipped.
    EXPECT_EQ(list->GetItem(2)->Flags & YItemCheckMask, 2);
    EXPECT_EQ(list->GetItem(0)->Flags & YItemCheckMask, 0);
}

TEST(YListBoxTest, AStringRowShowsItsTextOnOneLineHoweverNarrowTheList)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    YFont font;
    // A real font is loaded because the comparison needs texts with a measurable width and height.
    YLoadDejaVuSans(font, -11);
    style.font = &font;
    auto window = gui.MakeWindow({0, 0}, {200, 160});
    window->SetStyle(&style);
    auto* list = new YStringListBox(window.get(), YString("strings"));
    // Rows as high as their text: a text that wrapped would make its row taller.
    list->ItemHeight = 0;
    for (const char* text : {"Short", "A row whose text is far wider than the list"})
        list->AddItem(new YStringListBoxItem(YString(text), YItemEnabled));
    list->Position = {10, 10};
    list->Size = {70, 120};
    window->ShowWindow();
    gui.Tick();
    // Without this check two heights of 0 would also pass as equal below.
    EXPECT_GT(list->GetItemContentHeight(0), 0);
    EXPECT_EQ(list->GetItemContentHeight(1), list->GetItemContentHeight(0));
    // The font is declared after the style and destroyed before it, so the style must not keep the
    // pointer.
    style.font = nullptr;
}

TEST(YListBoxTest, SelectingByTextFindsTheFirstEqualRowAndAnEmptyTextFindsAnEmptyRow)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->SetStyle(&style);
    auto* list = new YStringListBox(window.get(), YString("strings"));
    // "Gain" and "gain" differ only in case, so the result shows that the first of two equal rows
    // wins. The window is never shown, as the searches need no layout.
    for (const char* text : {"Volume", "", "Gain", "gain"})
        list->AddItem(new YStringListBoxItem(YString(text), YItemEnabled));
    struct Case
    {
        const char* text;
        int32_t found;
        int32_t byText;
    };
    const Case cases[] = {{"GAIN", 2, 2}, {"volume", 0, 0}, {"", 1, -1}, {"Pan", -1, -1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(
            YStringListBox::FindTextInList(list->Items.get(), YString(c.text, int(std::strlen(c.text)))),
            c.found)
            << c.text;
        // The two searches differ for the empty text: the static one finds the empty row 1, while
        // this one answers -1.
        EXPECT_EQ(list->FindItemByText(YString(c.text, int(std::strlen(c.text)))), c.byText) << c.text;
    }
    EXPECT_EQ(YStringListBox::FindTextInList(nullptr, YString("Gain")), -1);
    list->SetCurrentItem(3, false);
    EXPECT_FALSE(list->SelectItemByText(YString("Pan"), false));
    // A failed search returns false and leaves the current item as it was.
    EXPECT_EQ(list->GetCurrentItem(), 3);
    EXPECT_TRUE(list->SelectItemByText(YString("gAiN"), false));
    // The current row 3 matches "gAiN" as well, but the search starts from the top and moves the
    // selection to row 2.
    EXPECT_EQ(list->GetCurrentItem(), 2);
}

TEST(YListBoxTest, ADescriptionBuildsRowsAndRaisesCountsAndWidthsToOne)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    // The parent stands alone without a window, so the style comes from this scope.
    YDefaultStyleScope scope(&style);
    YXmlItem root = YParseTestXml(
        R"(<control><listbox id="l" columncount="0" columnwidth="-5" checkboxes="1" selected="1">
        <item text="One" check="6"/><item text="Two" hascheckbox="0" enabled="0"/><item text="Three" selected="1"/>
        </listbox></control>)");
    YControl parent(nullptr, YString("p"));
    parent.LoadChildrenXml(root, false);
    ASSERT_EQ(parent.Children.size(), 1u);
    auto* list = dynamic_cast<YListBox*>(parent.Children[0]);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ColumnCount, 1);
    EXPECT_EQ(list->ColumnWidth, 1);
    EXPECT_TRUE(list->Flags.Get(ItemChecks));
    ASSERT_EQ(list->GetItemCount(), 3);
    // Check 6 is binary 110, and its low two bits give state 2. The check box comes from the
    // list's own attribute, as the row does not name one.
    EXPECT_EQ(list->GetItem(0)->Flags, YItemEnabled | YItemHasCheckBox | 2);
    EXPECT_EQ(list->GetItem(1)->Flags, 0);
    EXPECT_EQ(list->GetItem(2)->Flags, YItemEnabled | YItemHasCheckBox | YItemSelected);
    EXPECT_EQ(list->GetItem(1)->GetText(), YString("Two"));
    // The list's "selected" is the index of the current item and is separate from the flag of a
    // row: row 1 is current with no flags, and row 2 has the selected flag without being current.
    EXPECT_EQ(list->GetCurrentItem(), 1);
}

TEST(YListBoxTest, ADescribedRowTakesTheLowTwoBitsOfItsCheckAndShowsItsTextOnOneLine)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    YFont font;
    YLoadDejaVuSans(font, -11);
    style.font = &font;
    auto window = gui.MakeWindow({0, 0}, {200, 160});
    window->SetStyle(&style);
    auto* list = new YListBox(window.get(), YString("l"));
    YXmlItem xml = YParseTestXml(R"(<listbox itemheight="0"><item text="Four" check="4"/>
        <item text="Five" check="5"/><item text="Six" check="6"/>
        <item text="A row whose text is far wider than the list"/><item text="Short"/></listbox>)");
    list->LoadXml(xml);
    list->Position = {10, 10};
    list->Size = {70, 120};
    window->ShowWindow();
    gui.Tick();
    ASSERT_EQ(list->GetItemCount(), 5);
    // The checks 4, 5 and 6 are binary 100, 101 and 110, so the low two bits are 0, 1 and 2. A
    // stored state is limited to 2 instead, which would turn the 4 into 2.
    for (const auto& [row, state] : {std::pair{0, 0}, {1, 1}, {2, 2}})
        EXPECT_EQ(list->GetItem(row)->Flags & YItemCheckMask, state) << row;
    for (int row = 0; row < list->GetItemCount(); ++row)
    {
        const YContent content = list->GetItem(row)->GetContent();
        EXPECT_NE(content.GetTextFlags() & 16, 0) << row;
        EXPECT_EQ(content.GetAlignment(), uint8_t(YAlignment::LeftCenter)) << row;
    }
    // The long text does not wrap: its row is as high as a short one.
    EXPECT_GT(list->GetItemContentHeight(4), 0);
    // Row 3 holds the long text and row 4 the short one, in a list only 70 pixels wide. A wrapped
    // text would make row 3 higher.
    EXPECT_EQ(list->GetItemContentHeight(3), list->GetItemContentHeight(4));
    style.font = nullptr;
}

TEST(YListBoxTest, RowsPaintTheirBackgroundCheckBoxAndCurrentRow)
{
    ListWindow w({100, 45}, 8, YItemEnabled | YItemHasCheckBox);
    w.list->Flags.Set(ItemChecks);
    // The check state is in the low bits of the flags, so it can be set directly: 1 for row 2 and
    // 2 for row 3.
    w.list->GetItem(2)->Flags |= 1;
    w.list->GetItem(3)->Flags |= 2;
    w.Show();
    w.list->SetCurrentItem(1, false);
    w.gui.Tick();

    const YBitmap shot = YShootWindow(w.gui, *w.window, "listbox-rows");
    // Takes list coordinates: 10 is added on both axes for the list's place in the window, and a
    // pixel line is 200 wide. (50, 5) is therefore index 15 * 200 + 60.
    auto pixel = [&](int x, int y) { return shot.GetPixels()[(y + 10) * 200 + x + 10]; };
    EXPECT_EQ(pixel(50, 5), YListTestStyle::kRow);
    EXPECT_EQ(pixel(50, 15), YListTestStyle::kSelected) << "the current row of a single selection";
    // x 6 is inside the check box. The three heights 5, 25 and 35 fall in row 0, which is
    // unchecked, and in rows 2 and 3.
    EXPECT_EQ(pixel(6, 5), YListTestStyle::kOff);
    EXPECT_EQ(pixel(6, 25), YListTestStyle::kOn);
    EXPECT_EQ(pixel(6, 35), YListTestStyle::kGrayed);
    // Row 4 would reach from y 40 to 49, but the list ends at 44, so y 46 must not have the row
    // colour.
    EXPECT_NE(pixel(50, 46), YListTestStyle::kRow) << "the partly shown row is clipped to the list";

    // For a person to look at: the same rows with their texts in a real face.
    YFont font;
    YLoadDejaVuSans(font, -9);
    w.style.font = &font;
    w.style.darkText = true;
    // The rows were already painted, so the visible area is marked again and the next Tick draws
    // them with the new font. Nothing is compared in this second picture.
    w.window->InvalidateRect(w.window->VisibleRect);
    w.gui.Tick();
    YShootWindow(w.gui, *w.window, "listbox-rows-text");
    // The font is destroyed before the window fixture, which was declared earlier. Clearing the
    // pointer keeps the style from referring to it while the window is torn down.
    w.style.font = nullptr;
}

TEST(YListBoxTest, RowsKeepTheirCaseWhenTheStyleWritesLabelsInCapitals)
{
    ListWindow w({100, 60}, 1);
    // Every control starts with the upper-case flag; a list box gives it up, as trees do.
    EXPECT_TRUE(w.window->Flags.Get(UpperCaseText));
    // The flag is already off after construction, without a layout or a Show, so row texts keep
    // the case they were given.
    EXPECT_FALSE(w.list->Flags.Get(UpperCaseText));
}
