// Tests of menus: columns from the screen height, keys, submenu chains, notify controls, modal results
// and the XML description, on the headless display.
#include "gui/menus/YMenu.h"

#include "core/events/YEventProcessor.h"
#include "graphics/YBitmap.h"
#include "gui/windows/YHeadlessWindows.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <vector>

namespace
{
// Counts the OnClick posts of rows.
class ClickLog : public YEventTarget
{
public:
    void Watch(YMenuItem* row) { row->OnClick.AddHandler(this, &ClickLog::Clicked); }
    void Clicked(YOnNotifyParams* p) { rows.push_back(static_cast<YMenuItem*>(p->sender)); }
    std::vector<YMenuItem*> rows;
};

struct MenuScreen
{
    MenuScreen()
    {
        owner = gui.MakeWindow({0, 0}, {300, 200});
        owner->SetStyle(&style);
        owner->ShowWindow();
        gui.Tick();
    }
    void SetScreen(int32_t width, int32_t height) { gui.display->SetWorkArea({0, 0, width - 1, height - 1}); }

    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> owner;
};

int32_t Key(YControl& menu, int32_t key)
{
    YControlMessage m;
    m.type = YControlMessageType::KeyDown;
    m.key = key;
    return menu.ProcessMessage(&m);
}

// "Open" 1, a separator, "Recent" with "A" 10 and "B" 11 (with "Deep" 20), disabled "Gone" 3.
struct SampleMenu
{
    explicit SampleMenu(YControl* owner)
        : menu(owner, YString("m"))
    {
        menu.AddItem(open = new YMenuItem(YString("Open"), 0, 1));
        menu.AddSeparator();
        menu.AddItem(recent = new YMenuItem(YString("Recent"), YString("The last files"), -1, 2));
        auto* gone = new YMenuItem(YString("Gone <old>"), -1, 3);
        gone->Flags &= uint8_t(~YItemEnabled);
        menu.AddItem(gone);
        sub = new YMenu(nullptr, YString());
        sub->AddItem(new YMenuItem(YString("A"), -1, 10));
        sub->AddItem(b = new YMenuItem(YString("B"), -1, 11));
        deep = new YMenu(nullptr, YString());
        deep->AddItem(deepRow = new YMenuItem(YString("Deep"), -1, 20));
        b->Submenu = deep;
        b->OwnsSubmenu = true;
        recent->Submenu = sub;
        recent->OwnsSubmenu = true;
    }
    YMenu menu;
    YMenu* sub = nullptr;
    YMenu* deep = nullptr;
    YMenuItem* open = nullptr;
    YMenuItem* recent = nullptr;
    YMenuItem* b = nullptr;
    YMenuItem* deepRow = nullptr;
};

} // namespace

TEST(YMenuTest, RowsSpreadOverColumnsWhenTheScreenHeightAsksForThem)
{
    MenuScreen s;
    // Without check boxes the list's own width (two margins) stays below a column's.
    s.style.checkBoxSize = 0;
    auto tenRows = [&]
    {
        auto menu = std::make_unique<YMenu>(s.owner.get(), YString("m"));
        for (int i = 0; i < 10; ++i)
            menu->AddItem(new YMenuItem(YString("Row"), -1, uint64_t(i)));
        return menu;
    };
    // On a tall screen one column: the row height R and the column width C.
    s.SetScreen(2000, 2000);
    auto first = tenRows();
    const YVector2DT<int> tall = first->GetContentSize();
    EXPECT_EQ(first->ColumnCount, 1);
    EXPECT_TRUE(first->Flags.Get(AbsoluteItemHeight));
    const int32_t row = first->ItemHeight;
    const int32_t column = tall.x;
    ASSERT_GT(row, 1);
    EXPECT_EQ(tall.y, 10 * row);

    struct Case
    {
        const char* name;
        int32_t screenWidth, columns, rows;
    };
    const Case cases[] = {
        {"wide", 2000, 3, 4},
        {"two columns wide", 2 * column + column / 2, 2, 5},
        {"narrower than a column", column / 2, 1, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A screen that holds four rows.
        s.SetScreen(c.screenWidth, 4 * row + row / 2);
        auto menu = tenRows();
        const YVector2DT<int> size = menu->GetContentSize();
        EXPECT_EQ(menu->ColumnCount, c.columns);
        EXPECT_EQ(size.y, c.rows * row);
        EXPECT_EQ(size.x, c.columns * column);
    }
}

TEST(YMenuTest, KeysWalkTheSubmenuChainAndAChoiceClosesItOnTheRoot)
{
    MenuScreen s;
    SampleMenu m(s.owner.get());
    ClickLog clicks;
    clicks.Watch(m.deepRow);
    m.menu.ShowModeless(s.owner.get());
    s.gui.Pump();

    EXPECT_EQ(Key(m.menu, YKeyDown), 1);
    EXPECT_EQ(m.menu.GetCurrentItem(), 1) << "keys may land on a separator";
    Key(m.menu, YKeyReturn);
    EXPECT_EQ(m.menu.ChosenId, YMenuItem::kNoId) << "Enter on a separator does nothing";
    Key(m.menu, YKeyDown);
    Key(m.menu, YKeyReturn);
    ASSERT_EQ(m.menu.OpenSubmenu, m.sub) << "Enter on a row with a submenu opens it";
    EXPECT_EQ(m.sub->ParentMenu, &m.menu);
    s.gui.Tick();
    const YBitmap shot = YShootWindow(s.gui, m.menu, "menu-rows");
    EXPECT_EQ(shot.GetPixels()[5 * m.menu.Size.x + m.menu.Size.x / 2], YListTestStyle::kRow);

    Key(*m.sub, YKeyDown);
    Key(*m.sub, YKeyRight);
    ASSERT_EQ(m.sub->OpenSubmenu, m.deep);
    EXPECT_EQ(Key(*m.deep, YKeyLeft), 1);
    EXPECT_EQ(m.sub->OpenSubmenu, nullptr) << "Left closes only the submenu it is pressed in";
    EXPECT_EQ(m.menu.OpenSubmenu, m.sub);

    Key(*m.sub, YKeyRight);
    ASSERT_EQ(m.sub->OpenSubmenu, m.deep);
    Key(*m.deep, YKeyReturn);
    EXPECT_EQ(m.menu.ChosenId, 20u);
    EXPECT_EQ(m.menu.ChosenItem, m.deepRow);
    EXPECT_EQ(m.sub->ChosenItem, nullptr) << "only the root records the choice";
    EXPECT_EQ(m.menu.OpenSubmenu, nullptr);
    EXPECT_EQ(m.menu.ModalResult, 1);
    EXPECT_FALSE(m.menu.IsNativeWindowVisible());
    EXPECT_FALSE(m.deep->IsNativeWindowVisible());
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(clicks.rows, (std::vector<YMenuItem*>{m.deepRow}));
}

TEST(YMenuTest, AMenuWithANotifyControlReportsItsEndInsteadOfClosing)
{
    MenuScreen s;
    SampleMenu m(s.owner.get());
    auto* probe = new YProbeControl(s.owner.get(), YString("bar"));
    m.menu.ShowModeless(s.owner.get());
    m.menu.NotifyControl = probe;
    Key(m.menu, YKeyEscape);
    ASSERT_FALSE(probe->seen.empty());
    EXPECT_EQ(probe->seen.back().type, YControlMessageType::PopupResult);
    EXPECT_TRUE(m.menu.Flags.Get(Shown)) << "the notify control hides the menu itself";

    // Deactivation leaves such a menu alone; without the control it closes the chain with 2.
    YControlMessage lost;
    lost.type = YControlMessageType::Activation;
    lost.active = 0;
    m.menu.ProcessMessage(&lost);
    EXPECT_TRUE(m.menu.Flags.Get(Shown));
    m.menu.NotifyControl = nullptr;
    m.menu.ProcessMessage(&lost);
    EXPECT_EQ(m.menu.ModalResult, 2);
}

TEST(YMenuTest, ShowModalAnswersOkOnlyWhenARowWasChosen)
{
    struct Case
    {
        const char* name;
        int action;
        int32_t expected;
    };
    const Case cases[] = {{"release on the current row", 0, 1}, {"Escape", 1, 2}, {"nothing", 2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuScreen s;
        s.gui.system->SetModalIdleLimit(20);
        SampleMenu m(s.owner.get());
        // The native window exists, at the mouse, once the menu was shown there.
        s.gui.display->SetPointer(50, 60);
        m.menu.PrepareShow(s.owner.get());
        m.menu.ShowWindow();
        m.menu.HideWindow();
        s.gui.Pump();
        if (c.action == 0)
        {
            s.gui.Press(m.menu, 5, 3);
            s.gui.Release(m.menu, 5, 3);
        }
        if (c.action == 1)
            s.gui.Key(m.menu, XK_Escape, "\x1b");
        EXPECT_EQ(m.menu.ShowModal(s.owner.get()), c.expected);
        EXPECT_EQ(m.menu.ChosenId, c.expected == 1 ? 1u : YMenuItem::kNoId);
        EXPECT_EQ(m.menu.Position, (YVector2DT<int>{50, 60})) << "opened at the mouse";
    }
}

TEST(YMenuTest, APressInTheWindowAModalMenuBlocksClosesItWithCancel)
{
    // Windows of this process do not close on deactivation by default here; a menu does all the same.
    MenuScreen s;
    s.gui.system->SetModalIdleLimit(20);
    SampleMenu m(s.owner.get());
    m.menu.PrepareShow(s.owner.get());
    m.menu.ShowWindow();
    m.menu.HideWindow();
    s.gui.Pump();
    s.gui.Press(*s.owner, 150, 150);
    EXPECT_EQ(m.menu.ShowModal(s.owner.get()), 2);
    EXPECT_EQ(m.menu.ModalResult, 2);
    EXPECT_EQ(s.gui.system->GetModalTimeouts(), 0) << "the press ended the run, not the idle limit";
    EXPECT_FALSE(m.menu.IsNativeWindowVisible());
}

TEST(YMenuTest, ADescriptionBuildsRowsAndOwnedSubmenus)
{
    MenuScreen s;
    YMenu menu(s.owner.get(), YString("m"));
    menu.AddSeparator();
    EXPECT_EQ(menu.GetItemCount(), 0) << "a separator needs a row before it";
    YXmlItem root = YParseTestXml(R"(<menu columncount="0"><item text="Cut" icon="ok" id="7"/>
        <item text="More"><item text="Inner" id="9"><item text="Deepest" id="12"/></item></item></menu>)");
    menu.LoadXml(root);
    ASSERT_EQ(menu.GetItemCount(), 2);
    EXPECT_EQ(menu.GetItem(0)->Id, 7u);
    EXPECT_EQ(menu.GetItem(0)->Flags, YItemEnabled | YItemHasCheckBox);
    EXPECT_EQ(menu.GetItem(1)->Id, 0u);
    ASSERT_NE(menu.GetItem(1)->Submenu, nullptr);
    EXPECT_TRUE(menu.GetItem(1)->OwnsSubmenu);
    YMenu* inner = menu.GetItem(1)->Submenu;
    ASSERT_EQ(inner->GetItemCount(), 1);
    EXPECT_EQ(inner->GetItem(0)->Id, 9u);
    ASSERT_NE(inner->GetItem(0)->Submenu, nullptr);
    EXPECT_EQ(inner->GetItem(0)->Submenu->GetItem(0)->Id, 12u);
    menu.AddSeparator();
    EXPECT_EQ(menu.GetItem(2)->Flags, YItemHasCheckBox);
}

TEST(YMenuTest, RowsOfTheirOwnHeightsStackInOneColumnAndAreHitWhereTheyLie)
{
    MenuScreen s;
    YBitmap small({20, 10});
    YBitmap tall({20, 40});
    YMenu menu(s.owner.get(), YString("m"));
    menu.VariableRowHeights = true;
    for (const YBitmap* image : {&small, &tall, &small})
    {
        // Rows showing a bitmap alone, so that their natural heights are the bitmaps'.
        auto* row = new YMenuItem(YString(), -1, 0);
        row->Content = YContent();
        row->Content.Edit().SetBitmap(image);
        menu.AddItem(row);
    }
    menu.ShowModeless(s.owner.get());
    s.gui.Tick();
    EXPECT_EQ(menu.ItemHeight, 0);
    EXPECT_EQ(menu.ColumnCount, 1);
    const YRectT<int> rows[] = {menu.GetItemRect(0), menu.GetItemRect(1), menu.GetItemRect(2)};
    EXPECT_EQ(rows[1].top, rows[0].bottom + 1);
    EXPECT_EQ(rows[2].top, rows[1].bottom + 1);
    EXPECT_EQ(rows[0].bottom - rows[0].top + 1, 10);
    EXPECT_EQ(rows[1].bottom - rows[1].top + 1, 40);
    EXPECT_EQ(menu.ItemFromPoint(5, 30), 1);
    EXPECT_EQ(menu.ItemFromPoint(5, 50), 2);
    EXPECT_GE(menu.Size.y, 60);
    menu.Close();
}
