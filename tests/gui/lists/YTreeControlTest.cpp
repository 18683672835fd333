// Tests of the tree template through YTreeControl: display order, keys, closing and removing, XML and
// saved state, painting, on the headless display.
#include "gui/lists/YTreeControl.h"

#include "core/events/YEventProcessor.h"
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// "Root" with "A" ("A1", "A2"), "B" ("B1") and "C", all open; rows of 10 pixels, five rows shown.
constexpr const char* kTree = R"(<treecontrol itemchecks="1"><item text="Root">
    <item text="A"><item text="A1"/><item text="A2" check="6"/></item>
    <item text="B"><item text="B1"/></item><item text="C" check="2"/></item></treecontrol>)";

struct TreeWindow
{
    explicit TreeWindow(const char* description = kTree)
    {
        window = gui.MakeWindow({0, 0}, {200, 160});
        window->SetStyle(&style);
        tree = new YTreeControl(window.get(), YString("tree"));
        YXmlItem xml = YParseTestXml(description);
        tree->LoadXml(xml);
        tree->Position = {10, 10};
        tree->Size = {120, 50};
        window->ShowWindow();
        gui.Tick();
    }
    // The item whose text is `text`, searched in display order with every item open.
    YTreeControlItem* Find(const char* text)
    {
        for (YTreeControlItem* x = tree->GetRoot(); x != nullptr; x = Walk(x))
            if (YTestText(x->GetIdentifier()) == text)
                return x;
        return nullptr;
    }
    static YTreeControlItem* Walk(YTreeControlItem* x)
    {
        if (!x->Children.IsEmpty())
            return x->Children[0];
        for (; x != nullptr; x = x->Parent)
            if (x->Next != nullptr)
                return x->Next;
        return nullptr;
    }
    std::string Name(YTreeControlItem* item)
    {
        return item != nullptr ? YTestText(item->GetIdentifier()) : "null";
    }
    int32_t Key(int32_t key)
    {
        YControlMessage m;
        m.type = YControlMessageType::KeyDown;
        m.key = key;
        return tree->ProcessMessage(&m);
    }

    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window;
    YTreeControl* tree = nullptr;
};
} // namespace

TEST(YTreeControlTest, KeysWalkTheDisplayOrderAsTheTableSays)
{
    struct Case
    {
        const char* from;
        int32_t key;
        const char* selected;
        const char* top;
    };
    const Case cases[] = {
        // The order is Root, A, A1, A2, B, B1, C; End fills the rows backwards from "C".
        {"Root", YKeyUp, "Root", "Root"}, {"A2", YKeyDown, "B", "Root"},     {"A", YKeyEnd, "C", "A1"},
        {"C", YKeyHome, "Root", "Root"},  {"Root", YKeyPageDown, "B1", "A"}, {"C", YKeyDown, "C", "A1"},
        {"B1", YKeyUp, "B", "Root"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        TreeWindow w;
        ASSERT_EQ(w.tree->ItemCount, 7);
        ASSERT_EQ(w.tree->RowCount, 5);
        w.tree->SetSelectedItem(w.Find(c.from), false);
        if (std::string(c.from) == "C")
            w.tree->EnsureVisible(w.Find("C"));
        EXPECT_EQ(w.Key(c.key), 1);
        EXPECT_EQ(w.Name(w.tree->GetSelectedItem()), c.selected);
        EXPECT_EQ(w.Name(w.tree->GetFirstVisibleItem()), c.top);
    }
}

TEST(YTreeControlTest, ClosingOrRemovingNeverKeepsTheSelectionOrTopRowBelowIt)
{
    TreeWindow w;
    YTreeControlItem* a = w.Find("A");
    YTreeControlItem* a1 = w.Find("A1");
    // Closing by toggling: the selection moves to the closed item, without OnSelect.
    w.tree->SetSelectedItem(a1, false);
    w.tree->ToggleOpen(a);
    EXPECT_EQ(w.tree->GetSelectedItem(), a);
    EXPECT_EQ(w.tree->ItemCount, 5);

    // Every other way of closing follows the same rule, the top row included.
    w.tree->ToggleOpen(a);
    w.tree->SetSelectedItem(a1, false);
    w.tree->SetFirstVisibleItem(a1);
    ASSERT_EQ(w.tree->FirstVisible, a1);
    w.tree->SetAllOpen(a, false, true);
    EXPECT_EQ(w.tree->GetSelectedItem(), w.tree->GetRoot()) << "the root closed too";
    EXPECT_EQ(w.tree->GetFirstVisibleItem(), w.tree->GetRoot());

    // Removing "B" (children, and "A" before it) selects what comes before it on screen: "A2".
    w.tree->OpenItemPath(w.tree->GetRoot(), true, false);
    w.tree->SetAllOpen(nullptr, true, true);
    w.tree->SetSelectedItem(w.Find("B1"), false);
    w.tree->RemoveItem(w.Find("B"), true);
    EXPECT_EQ(w.Name(w.tree->GetSelectedItem()), "A2");
    // Removing "C" (no children) selects its previous sibling; removing a first child selects its parent.
    w.tree->SetSelectedItem(w.Find("C"), false);
    w.tree->RemoveItem(w.Find("C"), true);
    EXPECT_EQ(w.Name(w.tree->GetSelectedItem()), "A");
    w.tree->SetSelectedItem(a1, false);
    w.tree->RemoveItem(a1, true);
    EXPECT_EQ(w.Name(w.tree->GetSelectedItem()), "A");
    EXPECT_EQ(w.tree->ItemCount, 3);
}

TEST(YTreeControlTest, AGrayedCheckFromXmlTogglesOffAndIsSavedAsOn)
{
    TreeWindow w;
    YTreeControlItem* c = w.Find("C");
    EXPECT_EQ(c->Flags & YItemCheckMask, 2);
    // Only the low two bits of "check" count.
    TreeWindow checks(R"(<treecontrol><item text="R"><item text="4" check="4"/><item text="5" check="5"/>
        <item text="6" check="6"/></item></treecontrol>)");
    for (const auto& [text, state] : {std::pair{"4", 0}, {"5", 1}, {"6", 2}})
        EXPECT_EQ(checks.Find(text)->Flags & YItemCheckMask, state) << text;
    YXmlItem state(YString("tree"));
    w.tree->SetSelectedItem(w.Find("B1"), false);
    w.tree->ToggleOpen(w.Find("A"));
    EXPECT_TRUE(w.tree->SaveState(state));
    YXmlItem* saved = state.FindSubItemByAttribute(YString("item"), YString("id"), YString("C"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetAttribute(YString("check"), YString()), YString("1"));
    w.tree->ToggleCheck(c);
    EXPECT_EQ(c->Flags & YItemCheckMask, 0);

    // The state restores into a fresh tree: selection by path, closed "A", checks.
    TreeWindow other;
    other.tree->LoadState(state);
    EXPECT_EQ(other.Name(other.tree->GetSelectedItem()), "B1");
    EXPECT_FALSE(other.Find("A")->IsOpen());
    EXPECT_TRUE(other.Find("B")->IsOpen());
    EXPECT_EQ(other.Find("C")->Flags & YItemCheckMask, 1);
    EXPECT_EQ(other.Find("A1")->Flags & YItemCheckMask, 0);

    // Without a "selected" path the root is selected, and an empty path is added.
    YXmlItem empty(YString("tree"));
    other.tree->LoadState(empty);
    EXPECT_EQ(other.tree->GetSelectedItem(), other.tree->GetRoot());
    EXPECT_NE(empty.FindSubItem(YString("selected")), nullptr);

    YXmlItem help(YString("doc"));
    other.tree->GenerateHelp(help);
    EXPECT_EQ(help.GetAttribute(YString("controlname"), YString()), YString("Tree-control"));
    EXPECT_EQ(help.GetSubItemCount(), 5);
}

TEST(YTreeControlTest, AStoredCheckStateKeepsItsLowTwoBits)
{
    TreeWindow w;
    YXmlItem state = YParseTestXml(R"(<tree open="1"><item id="A" open="1" check="5"><item id="A1" check="6"/>
        <item id="A2" check="7"/></item><item id="B" open="1" check="4"/><item id="C" check="1"/></tree>)");
    w.tree->LoadState(state);
    for (const auto& [text, check] : {std::pair{"A", 1}, {"A1", 2}, {"A2", 2}, {"B", 0}, {"C", 1}})
        EXPECT_EQ(w.Find(text)->Flags & YItemCheckMask, check) << text;
}

TEST(YTreeControlTest, RowsPaintLinesMarksChecksAndTheSelection)
{
    TreeWindow w;
    w.tree->SetSelectedItem(w.Find("A"), false);
    w.gui.Tick();
    const YBitmap shot = YShootWindow(w.gui, *w.window, "tree-rows");
    auto pixel = [&](int x, int y) { return shot.GetPixels()[(y + 10) * 200 + x + 10]; };
    // Row 1 is "A" (two indents in with the root shown): selected background, its open mark centred
    // on x = 2 + 1 * 14 + 5.
    EXPECT_EQ(pixel(100, 15), YListTestStyle::kSelected);
    EXPECT_EQ(pixel(21, 15), YListTestStyle::kOpenMark);
    // Row 3 is "A2": grayed check box at the content x 2 + 3 * 14.
    EXPECT_EQ(pixel(46, 35), YListTestStyle::kGrayed);
    // The line of "A" runs on through "A1"'s row, since "B" follows "A"; none for "Root" (no sibling).
    EXPECT_EQ(pixel(21, 25), YListTestStyle::kLine);
    EXPECT_NE(pixel(7, 25), YListTestStyle::kLine);
}

namespace
{
// An item type that reads its children when first asked and discards them on closing, as a folder
// tree does: every item below depth 3 has three children.
struct LazyItem
{
    using ChildList = YList<LazyItem, YItemType::Owned>;
    explicit LazyItem(int* reads)
        : reads(reads)
    {
    }
    YContent GetContent() const { return YContent::FromText(GetIdentifier()); }
    YString GetIdentifier() const { return YString::FromUTF8(std::to_string(Level * 10 + index).c_str()); }
    void ReadChildren()
    {
        if (read || Level >= 3)
            return;
        read = true;
        ++*reads;
        for (int i = 0; i < 3; ++i)
            AppendChild(new LazyItem(reads))->index = i;
    }
    bool IsEmpty() const { return Level >= 3; }
    bool IsOpen() const { return (Flags & YItemOpen) != 0; }
    void SetOpen(bool open)
    {
        Flags = open ? uint8_t(Flags | YItemOpen) : uint8_t(Flags & ~YItemOpen);
        if (!open)
        {
            Children.Clear();
            read = false;
        }
    }
    void ResetChildren() { SetOpen(false); }
    LazyItem* AppendChild(LazyItem* child)
    {
        child->Parent = this;
        child->Level = Level + 1;
        child->Previous = Children.IsEmpty() ? nullptr : Children[Children.GetCount() - 1];
        if (child->Previous != nullptr)
            child->Previous->Next = child;
        Children.Add(child);
        return child;
    }
    void RemoveChild(LazyItem* child)
    {
        const int at = Children.IndexOf(child);
        if (at < 0)
            return;
        if (child->Previous != nullptr)
            child->Previous->Next = child->Next;
        if (child->Next != nullptr)
            child->Next->Previous = child->Previous;
        Children.RemoveAt(at);
    }

    LazyItem* Parent = nullptr;
    LazyItem* Next = nullptr;
    LazyItem* Previous = nullptr;
    int32_t Level = 0;
    ChildList Children;
    uint8_t Flags = YItemEnabled;
    int* reads;
    int index = 0;
    bool read = false;
};
} // namespace

TEST(YTreeControlTest, ALazyTreeReadsChildrenWhenShownAndKeepsNoPointerIntoDiscardedOnes)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    auto window = gui.MakeWindow({0, 0}, {200, 160});
    window->SetStyle(&style);
    auto* tree = new YTreeControlT<LazyItem>(window.get(), YString("lazy"));
    tree->Size = {120, 50};
    int reads = 0;
    auto* root = new LazyItem(&reads);
    root->Flags |= YItemOpen;
    tree->SetRoot(root);
    window->ShowWindow();
    gui.Tick();
    EXPECT_EQ(reads, 1) << "only the open root's children are read";
    EXPECT_EQ(tree->ItemCount, 4);

    LazyItem* second = root->Children[1];
    tree->ToggleOpen(second);
    EXPECT_EQ(reads, 2);
    LazyItem* inner = second->Children[2];
    tree->SetSelectedItem(inner, false);
    tree->SetFirstVisibleItem(inner);
    // A state that keeps nothing open closes the root, which discards every child: the selection and
    // the top row leave them first.
    YXmlItem state(YString("s"));
    tree->LoadItemState(root, state);
    EXPECT_TRUE(root->Children.IsEmpty());
    EXPECT_EQ(tree->GetSelectedItem(), root);
    EXPECT_EQ(tree->FirstVisible, nullptr);
    tree->Actualise();
    EXPECT_EQ(tree->ItemCount, 1);
}
