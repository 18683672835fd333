// Tests of the list with tree: categories from paths, the lists of the current category, the layout,
// selection by id, and the modal window on the headless display.
#include "gui/lists/YStringListBoxWithTree.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/lists/YListTestSupport.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

namespace
{
// A throwaway window with one chooser in it, plus helpers that turn the chooser's state into short
// strings the tests can compare. Add feeds it paths, Tree and Shape write out the categories those
// paths produced, and Rows makes one category current and lists what the list then holds. Members
// are built in the order written and destroyed in reverse, so the style exists before the scope
// that points at it and outlives the window, and the window exists before the chooser that takes
// it as parent.
struct Chooser
{
    YListTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YStringListBoxWithTree* chooser = new YStringListBoxWithTree(&window, YString("c"), YString("Global"));

    // Ids count up from 1 in the order of `texts`, so the third text gets id 3.
    void Add(const std::vector<const char*>& texts)
    {
        uint64_t id = 1;
        for (const char* text : texts)
            chooser->AddItem(YString(text), YString(" - "), id++);
    }
    // The category tree as text: "caption(child,child)".
    static std::string Shape(const YTreeControlItem* item)
    {
        // A leaf is its bare caption, without parentheses. A leaf with an empty caption therefore
        // adds nothing, and a parent "A" holding just that leaf reads "A()", which still differs
        // from a childless "A".
        std::string text = YTestText(item->Content.GetText());
        if (item->Children.IsEmpty())
            return text;
        text += "(";
        for (int i = 0; i < item->Children.GetCount(); ++i)
            text += (i > 0 ? "," : "") + Shape(item->Children[i]);
        return text + ")";
    }
    std::string Tree() const { return Shape(chooser->Tree->GetRoot()); }
    // The rows of the list while `category` is current.
    std::string Rows(YTreeControlItem* category)
    {
        // The order matters: select the category, let Actualise run, then read the rows. A null
        // category is allowed and leaves no current one.
        chooser->Tree->SetSelectedItem(category, false);
        chooser->Actualise();
        std::string rows;
        for (int i = 0; i < chooser->List->GetItemCount(); ++i)
            rows += (i > 0 ? "," : "") + YTestText(chooser->List->GetItem(i)->GetText());
        return rows;
    }
    YTreeControlItem* Root() const { return chooser->Tree->GetRoot(); }
};
} // namespace

TEST(YStringListBoxWithTreeTest, PathsBecomeCategoriesAndTheListShowsTheCurrentOnesItems)
{
    Chooser c;
    // The last part of a path is the item's name and the parts before it are categories: "A - B -
    // C" puts row "C" into B below A, while "E" has no category and lands in the root.
    c.Add({"A - B - C", "A - D", "E"});
    EXPECT_EQ(c.Tree(), "Global(A(B))");
    YTreeControlItem* a = c.Root()->Children[0];
    EXPECT_EQ(c.Rows(a), "D");
    EXPECT_EQ(c.Rows(a->Children[0]), "C");
    EXPECT_EQ(c.Rows(c.Root()), "E");
    EXPECT_EQ(c.Rows(nullptr), "");
    // Two entries, for "A" and for "B" below it; the root is not counted.
    EXPECT_EQ(c.chooser->CategoryIndex.GetCount(), 2);

    c.chooser->Initialize();
    EXPECT_TRUE(c.chooser->Splitter->Flags.Get(Visible));
    EXPECT_FALSE(c.chooser->SingleList->Flags.Get(Visible));
    EXPECT_EQ(c.chooser->ClientControl, c.chooser->Splitter);
}

TEST(YStringListBoxWithTreeTest, CategoriesAreKeyedByTheirWholePathIgnoringCase)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> texts;
        const char* tree;
    };
    const Case cases[] = {
        {"same name at two levels", {"A - X - Z", "X - Y"}, "Global(A(X),X)"},
        {"case folds onto the first caption", {"Lfo - Rate", "LFO - Depth"}, "Global(Lfo)"},
        {"an empty level is a node", {"A -  - B"}, "Global(A())"},
        {"order of first use", {"B - 1", "A - 2", "B - 3"}, "Global(B,A)"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Chooser c;
        c.Add(k.texts);
        EXPECT_EQ(c.Tree(), k.tree);
    }
    Chooser lfo;
    lfo.Add({"Lfo - Rate", "LFO - Depth"});
    // Both spellings fill one category, and its rows keep the order in which they were added.
    EXPECT_EQ(lfo.Rows(lfo.Root()->Children[0]), "Rate,Depth");
    Chooser empty;
    empty.Add({"A -  - B"});
    EXPECT_EQ(empty.Rows(empty.Root()->Children[0]->Children[0]), "B");
}

TEST(YStringListBoxWithTreeTest, ItemsWithoutCategoriesUseTheSingleWideList)
{
    Chooser c;
    c.Add({"One", "Two"});
    c.chooser->Initialize();
    EXPECT_FALSE(c.chooser->Splitter->Flags.Get(Visible));
    EXPECT_TRUE(c.chooser->SingleList->Flags.Get(Visible));
    EXPECT_EQ(c.chooser->ClientControl, c.chooser->SingleList);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(c.chooser->SingleList->MinimalClientSize, (YVector2DT<int>{300, 200}));
}

TEST(YStringListBoxWithTreeTest, SelectingAnIdTakesItsFirstEntryAndTheFirstRowOfItsName)
{
    Chooser c;
    c.chooser->AddItem(YString("A - Gain"), YString(" - "), 10);
    c.chooser->AddItem(YString("A - Pan"), YString(" - "), 11);
    c.chooser->AddItem(YString("A - Gain"), YString(" - "), 12);
    c.chooser->AddItem(YString("B - Pan"), YString(" - "), 11);
    // Id 12 belongs to the second "Gain" of category A, whose rows are Gain, Pan, Gain. The row is
    // found by name, so row 0 becomes current and the id read back is 10, not 12.
    c.chooser->SetSelectedItem(12);
    EXPECT_EQ(c.chooser->Tree->GetSelectedItem(), c.Root()->Children[0]);
    EXPECT_EQ(c.chooser->List->GetCurrentItem(), 0);
    EXPECT_EQ(c.chooser->GetSelectedItem(), 10u);
    // Id 11 was added under both A and B; the entry added first decides, so A stays the current
    // category.
    c.chooser->SetSelectedItem(11);
    EXPECT_EQ(c.chooser->Tree->GetSelectedItem(), c.Root()->Children[0]);
    EXPECT_EQ(c.chooser->GetSelectedItem(), 11u);

    // An unknown id throws and leaves the category and row as they were: still A, row 1 ("Pan").
    EXPECT_THROW(c.chooser->SetSelectedItem(99), YException);
    EXPECT_EQ(c.chooser->Tree->GetSelectedItem(), c.Root()->Children[0]);
    EXPECT_EQ(c.chooser->List->GetCurrentItem(), 1);
}

TEST(YStringListBoxWithTreeTest, TheWindowConfirmsADoubleClickedRowAndReturnsItsId)
{
    YHeadlessWindows gui;
    gui.system->SetModalIdleLimit(50);
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    auto owner = gui.MakeWindow({0, 0}, {600, 400});
    owner->SetStyle(&style);
    owner->ShowWindow();
    YStringListBoxWithTreeWindow window(YString("ParameterSelector"), YString("Select parameter"),
                                        YString("Global"));
    window.SetStyle(&style);
    // Ids start at 0 here, so 0 is a real entry ("Filter 1 - Cutoff") and not a sign of no
    // selection.
    uint64_t id = 0;
    for (const char* text : {"Filter 1 - Cutoff", "Filter 1 - Resonance", "Filter 2 - Cutoff", "LFO - Rate",
                             "LFO - Shape - Curve", "Mix"})
        window.AddItem(YString(text), YString(" - "), id++);
    // Makes "Filter 1" the current category with its second row selected, so the later
    // double-click on the first row has to change the result from 1 to 0.
    window.SetSelectedItem(1);
    window.ShowWindow();
    gui.Tick();
    YShootWindow(gui, window, "list-with-tree");
    EXPECT_EQ(window.GetSelectedItem(), 1u);

    // A double-click on the list's first row confirms it.
    const YRectT<int> list = window.List->GetWindowRect();
    for (int i = 0; i < 2; ++i)
    {
        gui.Press(window, list.left + 20, list.top + 4);
        gui.Release(window, list.left + 20, list.top + 4);
    }
    // The clicks were sent before this call, with no Pump or Tick in between; the result 1 stands
    // for the confirmed row.
    EXPECT_EQ(window.ShowModal(owner.get()), 1);
    EXPECT_EQ(window.GetSelectedItem(), 0u);
}

TEST(YStringListBoxWithTreeTest, TheBarBetweenTreeAndListMovesSpaceBetweenThemWhenDragged)
{
    YHeadlessWindows gui;
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    YStringListBoxWithTreeWindow window(YString("ParameterSelector"), YString("Select parameter"),
                                        YString("Global"));
    window.SetStyle(&style);
    uint64_t id = 0;
    for (const char* text : {"Filter 1 - Cutoff", "Filter 2 - Cutoff", "LFO - Rate", "Mix"})
        window.AddItem(YString(text), YString(" - "), id++);
    window.ShowWindow();
    gui.Tick();
    // Wider than its minimal size, so that both columns have room above their minimums.
    window.Size = {700, 300};
    // The new size has to reach the columns before their rectangles are read below.
    window.RecomputeLayout();
    gui.Tick();
    // These are copies taken before the drag, so they keep the old widths for the comparison at
    // the end.
    const YRectT<int> tree = window.Tree->GetWindowRect();
    const YRectT<int> list = window.List->GetWindowRect();
    // Without a gap between the columns the midpoint below would not lie on the bar, so the test
    // stops here.
    ASSERT_LT(tree.right, list.left);
    // The bar lies between the tree's right and the list's left edge; dragging it 40 pixels to the right
    // gives the tree 40 pixels of the list's width.
    const int32_t bar = (tree.right + list.left) / 2;
    const int32_t y = (tree.top + tree.bottom) / 2;
    gui.Press(window, bar, y);
    gui.Pump();
    gui.Move(window, bar + 40, y);
    gui.Pump();
    gui.Release(window, bar + 40, y);
    gui.Tick();
    const YRectT<int> wider = window.Tree->GetWindowRect();
    const YRectT<int> narrower = window.List->GetWindowRect();
    EXPECT_EQ(wider.right - wider.left, tree.right - tree.left + 40);
    // The tracks share fractional pixels: the list's width may round to the other side.
    EXPECT_NEAR(narrower.right - narrower.left, list.right - list.left - 40, 1);
    YShootWindow(gui, window, "list-with-tree-dragged");
}
