// Tests of the menu bar: overlapping entries, the idle, hot and open states, menu results and the
// corrector that forgets a menu destroyed first.
#include "gui/menus/YMenuBar.h"

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/windows/YHeadlessWindows.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MenuLog : public YEventTarget
{
public:
    void Menu(YOnMenuParams* p) { seen.push_back({p->menu, p->item}); }
    std::vector<std::pair<YMenu*, void*>> seen;
};

int32_t Send(YControl& control, YControlMessageType type, int32_t x = 0, int32_t key = 0)
{
    YControlMessage m;
    m.type = type;
    m.x = x + control.GetWindowRect().left;
    m.y = control.GetWindowRect().top + 2;
    m.key = key;
    return control.ProcessMessage(&m);
}
} // namespace

TEST(YMenuBarTest, EntriesOpenTheirMenusAndTheMenusReportBackToTheBar)
{
    YHeadlessWindows gui;
    YListTestStyle style;
    // A real face, so that the screenshot of the open menu shows its rows.
    YFont font;
    YLoadDejaVuSans(font, -9);
    style.font = &font;
    style.darkText = true;
    auto window = gui.MakeWindow({100, 100}, {200, 100});
    window->SetStyle(&style);
    YXmlItem root = YParseTestXml(R"(<control><menubar><item text="File"><item text="Open" id="1"/>
        <item text="Close" id="2"/></item><item text="Help"/></menubar></control>)");
    window->LoadChildrenXml(root, false);
    auto* bar = dynamic_cast<YMenuBar*>(window->Children.back());
    ASSERT_NE(bar, nullptr);
    bar->Position = {10, 10};
    bar->Size = {150, 16};
    window->ShowWindow();
    gui.Tick();
    MenuLog log;
    bar->OnMenu.AddHandler(&log, &MenuLog::Menu);
    ASSERT_EQ(bar->GetItemCount(), 2);
    YMenu* file = bar->Items[0]->Menu;
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->Tags.FindObject(YMenuBar::kCorrectorTag), nullptr);

    // Entries overlap by 2 pixels; the left entry wins inside the overlap.
    const YRectT<int> first = bar->GetItemRect(0);
    const YRectT<int> second = bar->GetItemRect(1);
    EXPECT_EQ(second.left, first.right + 1 - 2);
    EXPECT_EQ(bar->GetItemAtPoint({second.left, 5}), 0);
    EXPECT_EQ(bar->GetItemAtPoint({second.right, 5}), 1);

    // A press opens the entry's menu below the bar; Escape there keeps the entry active, closed.
    Send(*bar, YControlMessageType::LeftDown, first.left + 1);
    EXPECT_TRUE(bar->MenusOpen);
    EXPECT_TRUE(file->Flags.Get(Shown));
    EXPECT_EQ(file->NotifyControl, bar);
    gui.Tick();
    YShootWindow(gui, *file, "menubar-open-menu");
    EXPECT_EQ(file->Position, (YVector2DT<int>{100 + 10 + first.left, 100 + 10 + 16}));
    YControlMessage escape;
    escape.type = YControlMessageType::KeyDown;
    escape.key = YKeyEscape;
    file->ProcessMessage(&escape);
    EXPECT_FALSE(bar->MenusOpen);
    EXPECT_EQ(bar->ActiveItem, 0);
    EXPECT_FALSE(file->Flags.Get(Shown));

    // Enter opens again; a choice in the menu reaches OnMenu and leaves no entry active.
    Send(*bar, YControlMessageType::KeyDown, 0, YKeyReturn);
    EXPECT_TRUE(file->Flags.Get(Shown));
    YControlMessage enter = escape;
    enter.key = YKeyReturn;
    file->ProcessMessage(&enter);
    EXPECT_EQ(bar->ActiveItem, -1);
    EXPECT_FALSE(file->Flags.Get(Shown));

    // A press on an entry without a menu acts as a button.
    Send(*bar, YControlMessageType::LeftDown, second.right);
    EXPECT_EQ(bar->ActiveItem, -1);
    EXPECT_FALSE(bar->MenusOpen);
    YEventProcessor::GetGlobal().ProcessEvents();
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].first, file);
    EXPECT_EQ(log.seen[0].second, file->GetItem(0));
    EXPECT_EQ(log.seen[1].first, nullptr);
    EXPECT_EQ(log.seen[1].second, bar->Items[1]);

    // Right on the last entry keeps it; a menu destroyed before its entry leaves a button.
    Send(*bar, YControlMessageType::KeyDown, 0, YKeyRight);
    Send(*bar, YControlMessageType::KeyDown, 0, YKeyRight);
    EXPECT_EQ(bar->ActiveItem, 1);
    auto* loose = new YMenu(nullptr, YString());
    bar->AddItem(new YMenuBar::Item(YContent::FromText(YString("Loose")), loose, false, true));
    delete loose;
    EXPECT_EQ(bar->Items[2]->Menu, nullptr);
}
