// Tests of the tab set: geometry in its three modes, selection and its clamping, scrolling, keys, the
// context menu, popups, forwarded shortcuts, tab edges as painted, XML and stored state.
#include "gui/widgets/tabs/YTabSet.h"

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/piano/YPiano.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tests/graphics/YScreenshot.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using Type = YControlMessageType;

// The palette style with tab metrics; tabs are filled blue, the selected one red.
class YTabStyle : public YPaletteStyle
{
public:
    // The expected coordinates in the tests are worked out from these three sizes and the 7 pixel
    // characters, so changing one of them shifts nearly every number below. A tab is its content
    // plus left + right, and its neighbour starts `overlap` pixels earlier.
    int32_t left = 10;
    int32_t right = 10;
    int32_t overlap = 4;
    // Answers the three tab metrics and leaves the others to the palette style, so the rest of the
    // painting and measuring stays as it is elsewhere.
    int32_t GetMetric(int32_t metric) override
    {
        if (metric == int32_t(YStdMetric::TabSetLeftSize))
            return left;
        if (metric == int32_t(YStdMetric::TabSetRightSize))
            return right;
        if (metric == int32_t(YStdMetric::TabSetOverlapSize))
            return overlap;
        return YPaletteStyle::GetMetric(metric);
    }
    void PaintTab(YControl*, YDrawer& drawer, const YRectT<int>& rect, bool selected) override
    {
        // Plain colours with the Copy operation leave exact pixel values, which the edge test can
        // then translate into letters.
        drawer.FillRectangle(rect, selected ? YColor(255, 0, 0) : YColor(0, 0, 255), YColorOp::Copy);
        drawer.Rectangle(rect, YColor(255, 255, 255), YColorOp::Copy);
    }
};

// A window with a tab set of the given tab texts, laid out at `width` x 20.
struct Fixture
{
    // Builds the tabs without a layout pass, so the constructor sets the size and visible
    // rectangle itself. With the default texts the contents are 21, 21 and 35 pixels wide. The
    // change counter is connected last and does not see the setup.
    explicit Fixture(bool fit, std::vector<const char*> texts = {"One", "Two", "Three"}, int32_t width = 301)
        : scope(&style)
    {
        // The font has to be in the style before any tab is measured, because the widths come from
        // it.
        style.font = &font;
        tabs = new YTabSet(&window, YString("t"), fit);
        for (const char* text : texts)
        {
            auto* page = new YControl(&window, YString(text));
            pages.push_back(page);
            tabs->AddTab(YContent(YString(text), 24), page);
        }
        tabs->Size = {width, 20};
        tabs->VisibleRect = {0, 0, width - 1, 19};
        // Called for its effect, not its result: it measures the tabs, and UpdateTabControls then
        // works with those widths.
        tabs->GetContentSize();
        tabs->UpdateTabControls();
        tabs->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    // Runs the event processor after the message, so handlers of posted events have been called by
    // the time the caller looks at the counter.
    int32_t Send(Type type, int32_t x = 0, int32_t y = 0, int32_t key = 0, uint8_t modifiers = 0)
    {
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.key = key;
        message.modifiers = modifiers;
        const int32_t handled = tabs->ProcessMessage(&message);
        YEventProcessor::GetGlobal().ProcessEvents();
        return handled;
    }

    YTestFont font; // 7 pixels a character
    YTabStyle style;
    // Declared after `font` and `style` and before `window`, so the default style is in place
    // while controls are made and still there while they are destroyed.
    YDefaultStyleScope scope;
    YControl window{nullptr, YString("w")};
    YTabSet* tabs = nullptr;
    std::vector<YControl*> pages;
    YChangeCounter counter;
};

// Gives the first and last pixel of a tab; both belong to it.
std::pair<int, int> Span(YTabSet& tabs, int32_t i)
{
    const YRectT<int> r = tabs.GetTabRect(i);
    return {r.left, r.right};
}
} // namespace

TEST(YTabSetTest, FittedTabsShareTheWidthEquallyOrByTheirNaturalWidths)
{
    Fixture f(true);
    // G = L + R - O = 16, A = 301 - 1 - 20 - 32 = 248.
    EXPECT_EQ(Span(*f.tabs, 0), std::make_pair(0, 102));
    // Each share is 248 / 3 = 82.67 and each step is 16 more, 98.67. Tab 1 therefore starts at 98
    // and ends at 98.67 + 82.67 + 20 = 201.33, hence 201. The fraction is dropped only at the end,
    // which is why the last tab still reaches 300.
    EXPECT_EQ(Span(*f.tabs, 1), std::make_pair(98, 201));
    EXPECT_EQ(Span(*f.tabs, 2), std::make_pair(197, 300));

    // Natural widths 21, 21, 35: the room beside them is A - 77 = 171, shares of 57; the last tab ends
    // at the right edge too.
    f.tabs->Flags.Clear(TabSetEqualWidths);
    EXPECT_EQ(Span(*f.tabs, 0), std::make_pair(0, 98));
    // Tab 0 is 21 + 57 + 20 = 98 wide, so tab 1 starts 4 pixels before that, at 94, and ends at
    // 192. Tab 2 starts at 188 and takes 35 + 57 + 20 = 112, which reaches 300.
    EXPECT_EQ(Span(*f.tabs, 1), std::make_pair(94, 192));
    EXPECT_EQ(Span(*f.tabs, 2), std::make_pair(188, 300));
}

TEST(YTabSetTest, TheContentSizeFollowsTheMode)
{
    Fixture f(true);
    // Widths 21, 21, 35; L + R = 20, O = 4.
    EXPECT_EQ(f.tabs->GetContentSize(), (YVector2DT<int>{(20 + 35) * 3 - 8, 12}));
    f.tabs->Flags.Clear(TabSetEqualWidths);
    // Without equal widths each tab counts with its own content, 21 + 21 + 35 = 77, instead of
    // three times the widest.
    EXPECT_EQ(f.tabs->GetContentSize().x, 20 * 3 - 8 + 77);
    f.tabs->SetFitAllButtons(false);
    // A scrolling set asks only for its widest single tab, 20 + 35, since the others can be
    // scrolled to.
    EXPECT_EQ(f.tabs->GetContentSize().x, 20 + 35);
    EXPECT_EQ(f.tabs->GetStretchFlags(), 3);
}

TEST(YTabSetTest, ScrollingBringsTheSelectedTabIntoViewAndTheButtonsFollowTheEnds)
{
    Fixture f(false, {"Alpha", "Beta", "Gamma", "Delta"}, 100);
    // Tabs 55, 48, 55, 55 wide, each 16 more than its content: the row is 207 pixels.
    EXPECT_EQ(f.tabs->scrollOffset, 0);
    // Both buttons are shown as soon as the row does not fit; the end that has been reached only
    // disables its button.
    EXPECT_TRUE(f.tabs->leftButton->Flags.Get(Visible));
    EXPECT_FALSE(f.tabs->leftButton->Flags.Get(Enabled));
    EXPECT_TRUE(f.tabs->rightButton->Flags.Get(Enabled));

    f.tabs->SetSelectedValue(YValueRef<int32_t>(3), false);
    // The visible area ends at pixel 99, so the row is scrolled just until the last tab touches
    // that edge.
    EXPECT_EQ(f.tabs->GetTabRect(3).right, 99);
    EXPECT_TRUE(f.tabs->leftButton->Flags.Get(Enabled));
    EXPECT_FALSE(f.tabs->rightButton->Flags.Get(Enabled));
    EXPECT_FALSE(f.pages[0]->Flags.Get(Visible));
    EXPECT_TRUE(f.pages[3]->Flags.Get(Visible));

    f.tabs->SetSelectedValue(YValueRef<int32_t>(0), false);
    EXPECT_EQ(f.tabs->scrollOffset, 0);

    f.tabs->SetFitAllButtons(true);
    // The buttons are brought up to date here, after the mode has changed; fitted tabs have
    // nothing to scroll, so both are hidden.
    f.tabs->UpdateTabControls();
    EXPECT_FALSE(f.tabs->leftButton->Flags.Get(Visible));
    EXPECT_FALSE(f.tabs->rightButton->Flags.Get(Visible));
}

TEST(YTabSetTest, SelectionsOutsideTheTabsAreClampedAlsoWhenAnOwnersIntHoldsThem)
{
    Fixture f(true);
    struct Case
    {
        int32_t asked;
        int32_t selected;
    } cases[] = {{7, 2}, {-3, 0}, {1, 1}};
    for (const Case& c : cases)
    {
        f.tabs->SetSelectedValue(YValueRef<int32_t>(c.asked), true);
        EXPECT_EQ(f.tabs->GetSelectedIndex(), c.selected) << c.asked;
    }
    YEventProcessor::GetGlobal().ProcessEvents();
    // Starting from 0, the selections 2, 0 and 1 are three real changes. They are posted, so they
    // are counted only after ProcessEvents.
    EXPECT_EQ(f.counter.changes, 3);

    int32_t owners = 1;
    f.tabs->SetSelectedValue(YValueRef<int32_t>(&owners), false);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 1);
    owners = 40; // the owner writes past the tabs: read as the last
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 2);
    // The owner changed its int directly, which tells the tab set nothing, so Actualise is called
    // before the page is expected to show.
    f.tabs->Actualise();
    EXPECT_TRUE(f.pages[2]->Flags.Get(Visible));
    owners = -9;
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 0);
    // Back to the internal index, which kept 1.
    f.tabs->SetSelectedValue(YValueRef<int32_t>(), false);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 1);
}

TEST(YTabSetTest, ClicksAndArrowKeysSelectAndTheEndsPostNothing)
{
    Fixture f(true);
    // Tab 1 covers 98 to 201, so x = 150 hits it away from both overlaps. The press also makes it
    // the hot tab.
    EXPECT_EQ(f.Send(Type::LeftDown, 150, 5), 1);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 1);
    EXPECT_EQ(f.tabs->hotTab, 1);
    f.Send(Type::KeyDown, 0, 0, YKeyRight);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 2);
    EXPECT_EQ(f.counter.changes, 2);
    EXPECT_EQ(f.Send(Type::KeyDown, 0, 0, YKeyRight), 1);
    EXPECT_EQ(f.counter.changes, 2);
    // Goes back to the first tab without notification, so the count stays at 2 and the left arrow
    // below can be tested at that end.
    f.tabs->SetSelectedValue(YValueRef<int32_t>(0), false);
    f.Send(Type::KeyDown, 0, 0, YKeyLeft);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 0);
    EXPECT_EQ(f.counter.changes, 2);
    // x = 250 lies in tab 2. Moving changes only the hot tab, not the selection.
    f.Send(Type::MouseMove, 250, 5);
    EXPECT_EQ(f.tabs->hotTab, 2);
}

TEST(YTabSetTest, TheContextMenuListsEveryTabAndItsChoiceSelectsWithOneChange)
{
    Fixture f(false, {"Alpha", "Beta", "Gamma"}, 100);
    f.Send(Type::RightDown, 10, 5);
    f.Send(Type::RightUp, 10, 5);
    ASSERT_NE(f.tabs->contextMenu, nullptr);
    YMenu& menu = *f.tabs->contextMenu;
    // The three tabs need 55 + 48 + 55 - 8 = 150 pixels and only 100 are visible; the menu offers
    // the hidden ones as well.
    ASSERT_EQ(menu.GetItemCount(), 3);
    EXPECT_EQ(menu.GetItem(2)->GetText(), YString("Gamma"));
    // Stands in for a user's choice: the item's id is the tab index, and the tab set reads
    // ChosenId when the menu reports that it closed.
    menu.ChosenId = 2;
    menu.OnClose.Call(YOnNotifyParams{nullptr, &menu});
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 2);
    EXPECT_EQ(f.counter.changes, 1);
}

TEST(YTabSetTest, APoppedOutPageMovesItsChildrenAndComesBackWhenClosed)
{
    Fixture f(true);
    // Without this flag the test could not expect Ctrl and click to open a popup.
    f.tabs->Flags.Set(TabSetPopupsAllowed);
    auto* child = new YControl(f.pages[1], YString("child"));
    f.Send(Type::LeftDown, 150, 5, 0, YModifierCtrl);
    YTabSet::Button* tab = f.tabs->GetTab(1);
    ASSERT_NE(tab->popupWindow, nullptr);
    // The id is built from "TabPopup", the tab set's id "t" and the tab index 1.
    EXPECT_EQ(tab->popupWindow->Id, YString("TabPopupt1"));
    // The page itself stays where it is; only its children move into the popup's container, so
    // code that walks up through Parent finds another control while the popup is open.
    EXPECT_EQ(child->Parent, tab->popupContainer);
    // Selecting a popped-out tab leaves the selection where it is.
    f.tabs->SetSelectedValue(YValueRef<int32_t>(1), true);
    EXPECT_EQ(f.tabs->GetSelectedIndex(), 0);

    // The same gesture closes the popup. The children must be back in the page afterwards, because
    // the popup window they were in is gone.
    f.Send(Type::LeftDown, 150, 5, 0, YModifierCtrl);
    EXPECT_EQ(tab->popupWindow, nullptr);
    EXPECT_EQ(child->Parent, f.pages[1]);
}

TEST(YTabSetTest, KeysGoToTheSelectedPagesShortcutsFirst)
{
    Fixture f(true);
    struct Shortcut : public YEventTarget
    {
        int hits = 0;
        void Hit(YOnKeyboardShortcutParams*) { ++hits; }
    } shortcut;
    // Registered on page 0, the selected one, since PreviewMessage passes keys to the shortcuts of
    // the selected page.
    f.pages[0]->OnKeyboardShortcut.AddHandler(&shortcut, &Shortcut::Hit,
                                              YKeyboardShortcut{'S', YModifierCtrl});
    YControlMessage press;
    press.type = Type::KeyDown;
    press.key = 'S';
    press.modifiers = YModifierCtrl;
    EXPECT_EQ(f.tabs->PreviewMessage(nullptr, &press), 1);
    press.type = Type::KeyUp;
    // The release is consumed too, so it does not reach another control without its press, but it
    // does not trigger the shortcut again: the count at the end is 1.
    EXPECT_EQ(f.tabs->PreviewMessage(nullptr, &press), 1);
    press.type = Type::KeyDown;
    press.modifiers = 0;
    // S without Ctrl is not the shortcut. The answer 0 leaves the key to the normal handling.
    EXPECT_EQ(f.tabs->PreviewMessage(nullptr, &press), 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(shortcut.hits, 1);
}

TEST(YTabSetTest, TheSelectedTabIsPaintedLastOverItsNeighboursEdges)
{
    Fixture f(true, {"One", "Two", "Three"}, 120);
    f.tabs->SetSelectedValue(YValueRef<int32_t>(1), false);
    // One letter for each colour the style can paint, so that a row of pixels can be compared as a
    // string.
    const std::map<char, YColor> key{{'B', YColor(0, 0, 255)},
                                     {'R', YColor(255, 0, 0)},
                                     {'W', YColor(255, 255, 255)},
                                     {'.', YColor(0, 0, 0)}};
    const std::vector<std::string> rows =
        YPictureGrid(YPaintControl(*f.tabs, f.style, {120, 20}, "tabset-edges"), key);
    // A = 120 - 1 - 20 - 32 = 67: tabs 0..41, 38..80, 76..119; the middle one covers both overlaps.
    EXPECT_EQ(rows[10].substr(0, 1), "W");
    // Row 10 is halfway down, clear of the top and bottom borders. Columns 36 and 37 are the blue
    // of tab 0, and 38 is the left border of tab 1.
    EXPECT_EQ(rows[10].substr(36, 3), "BBW");
    // Tab 0 ends at 41 with a white border; red in 39 to 41 shows that the selected tab was
    // painted over it.
    EXPECT_EQ(rows[10].substr(39, 3), "RRR");
    // Red at 79, the selected tab's own border at 80, then blue. The left border of tab 2 at 76 is
    // hidden beneath the selected tab.
    EXPECT_EQ(rows[10].substr(79, 3), "RWB");
    EXPECT_EQ(rows[10].substr(119, 1), "W");
}

TEST(YTabSetTest, AContainerShowsOnePageAndKeepsTheSizeOfTheLargest)
{
    YTabStyle style;
    YTestFont font;
    style.font = &font;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* container = new YContainerWithTabSet(&window, YString("c"), false, true);
    // No page is the largest in both directions, so the expected 90 x 70 has to take its width
    // from the second page and its height from the third.
    const YVector2DT<int> sizes[] = {{40, 30}, {90, 20}, {50, 70}};
    for (const auto& size : sizes)
    {
        auto* page = new YControl(container->pageArea, YString());
        page->MinimalClientSize = size;
        container->AddTab(YContent(YString("Page"), 24), page);
    }
    // The tab set takes over the container's id, and the page area gets the same id with "Panel"
    // added.
    EXPECT_EQ(container->tabSet->Id, YString("c"));
    EXPECT_EQ(container->pageArea->Id, YString("cPanel"));
    for (int32_t i = 0; i < 3; ++i)
    {
        container->tabSet->SetSelectedValue(YValueRef<int32_t>(i), false);
        // Recomputed after each selection: hidden pages have to count too, otherwise the container
        // would change size whenever another tab is chosen.
        container->ComputeMinimalSizes();
        EXPECT_EQ(container->pageArea->MinimalSize, (YVector2DT<int>{90, 70}));
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(container->pageArea->Children[size_t(k)]->Flags.Get(Visible), k == i);
    }
}

TEST(YTabSetTest, TheDocumentationWalkDocumentsEveryPageInTurnAndLeavesTheLastSelected)
{
    YTabStyle style;
    YTestFont font;
    style.font = &font;
    YDefaultStyleScope scope(&style);
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {300, 200});
    window->SetStyle(&style);
    auto* container = new YContainerWithTabSet(window.get(), YString("c"), false, true);
    window->SetClientControl(container);
    for (const char* name : {"Alpha", "Beta", "Gamma"})
    {
        auto* page = new YControl(container->pageArea, YString(name));
        page->MinimalClientSize = {60, 40};
        // The name tag comes out as a span in the written document, which is why the searches
        // below look for the closing span before " page.".
        page->Help = YString("<name>") + YString(name) + YString("</name> page.");
        container->AddTab(YContent(YString(name), 24), page);
    }
    window->ShowWindow();
    // The walk starts away from the first tab, so that each of its three selections is a change.
    container->tabSet->SetSelectedValue(YValueRef<int32_t>(2), false);
    gui.Tick();
    // Connected after the first selection and a Tick, so only the selections made by the walk are
    // counted.
    YChangeCounter counter;
    container->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    YMemoryStream stream;
    YDocumentationContext context(&stream);
    // Inside a running walk, as the window's own documentation calls it.
    context.depth = 1;
    container->pageArea->GenerateDoc(&context);
    YEventProcessor::GetGlobal().ProcessEvents();
    // Built with an explicit length, so it does not rely on a terminating zero in the stream's
    // data.
    const std::string text(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    // Each page is written as a sub-window of its own, in tab order.
    const size_t alpha = text.find(">Alpha</span> page.");
    // find returns npos, the largest size_t, when there is no match, so all three positions are
    // asserted before their order is compared.
    const size_t beta = text.find(">Beta</span> page.");
    const size_t gamma = text.find(">Gamma</span> page.");
    ASSERT_NE(alpha, std::string::npos) << text;
    ASSERT_NE(beta, std::string::npos) << text;
    ASSERT_NE(gamma, std::string::npos) << text;
    EXPECT_LT(alpha, beta);
    EXPECT_LT(beta, gamma);
    // Every tab was selected with notification; the last stays selected.
    EXPECT_EQ(container->tabSet->GetSelectedIndex(), 2);
    // From tab 2 the walk goes to 0, 1 and 2. Had it started at 0, the first selection would
    // change nothing and the count would be 2.
    EXPECT_EQ(counter.changes, 3);
}

TEST(YTabSetTest, TheLoaderReadsItemsAndStoredSelectionsAreClamped)
{
    YTabStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    YXmlItem description = YParseXml("<w><tabset id=\"t\" fitallbuttons=\"0\"><items><item text=\"A\"/>"
                                     "<item text=\"B\"/><other/></items></tabset></w>");
    window.LoadChildrenXml(description, false);
    auto* tabs = dynamic_cast<YTabSet*>(window.Children.back());
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->IsFitAllButtons());
    // The items element also holds an element that is not an item; it is skipped and makes no tab.
    ASSERT_EQ(tabs->GetTabCount(), 2);
    EXPECT_EQ(tabs->GetTab(1)->content.GetText(), YString("B"));

    YXmlItem state("t");
    tabs->SetSelectedValue(YValueRef<int32_t>(1), false);
    tabs->SaveState(state);
    EXPECT_EQ(state.GetAttribute(YString("selected"), YString()), YString("1"));
    for (const char* stored : {"99", "-4"})
    {
        state.SetAttribute(YString("selected"), YString(stored));
        tabs->LoadState(state);
        // With two tabs 99 is clamped to 1 and -4 to 0, so the sign alone tells which end to
        // expect.
        EXPECT_EQ(tabs->GetSelectedIndex(), stored[0] == '-' ? 0 : 1) << stored;
    }
}

TEST(YTabSetTest, AnEnableSwitchInATabFollowsTheOwnersBoolAndReportsItsTab)
{
    Fixture f(true);
    bool on = true;
    // The tab keeps a pointer to the owner's bool, which therefore has to outlive its use here.
    // The button is made by UpdateTabControls, not by this assignment.
    f.tabs->GetTab(1)->enableValue = &on;
    f.tabs->UpdateTabControls();
    YTabSet::Button* tab = f.tabs->GetTab(1);
    ASSERT_NE(tab->enableButton, nullptr);
    EXPECT_EQ(tab->enableButton->Id, YString("Enable"));
    EXPECT_EQ(tab->tabContainer->Id, YString("Container"));
    EXPECT_TRUE(tab->tabContainer->Flags.Get(OverlayControl));
    EXPECT_TRUE(tab->enableButton->IsSwitched());
    // The container stands at the right end of the tab's content area, full height.
    const YRectT<int> content = f.tabs->GetTabContentRect(f.tabs->GetTabRect(1));
    // Position plus size is one past the last pixel, while content.right is the last pixel itself,
    // hence the - 1.
    EXPECT_EQ(tab->tabContainer->Position.x + tab->tabContainer->Size.x - 1, content.right);
    EXPECT_EQ(tab->tabContainer->Size.y, 20);

    struct Recorder : public YEventTarget
    {
        std::vector<int32_t> tabs;
        void Clicked(YOnItemParams<int32_t>* params) { tabs.push_back(params->item); }
    } recorder;
    f.tabs->OnTabEnableClick.AddHandler(&recorder, &Recorder::Clicked);
    // One click does two things: it writes false through the pointer into `on`, and it posts
    // OnTabEnableClick with the index of the tab.
    tab->enableButton->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_FALSE(on);
    EXPECT_EQ(recorder.tabs, std::vector<int32_t>{1});

    f.tabs->GetTab(1)->enableValue = nullptr;
    f.tabs->UpdateTabControls();
    // Without a bool the button is only hidden, not deleted, so the pointer in the tab can still
    // be read.
    EXPECT_FALSE(tab->enableButton->Flags.Get(Visible));
    YCursor* custom = nullptr;
    // With the switch hidden, a point over tab 1 gives the link cursor.
    EXPECT_EQ(f.tabs->GetCursor({150, 5}, custom), int32_t(YStdCursor::Link));
}

#ifdef Y_STYLES_FOLDER
TEST(YTabSetTest, AWindowInTheDefaultStyleShowsItsTabsOverThePageOfTheSelectedOne)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {460, 200});
        window->SetStyle(&style);
        auto* container = new YContainerWithTabSet(window.get(), YString("Sections"), false, true);
        window->SetClientControl(container);
        YPiano* piano = nullptr;
        for (const char* name : {"Keys", "Filters", "Modulation"})
        {
            YControl* page = nullptr;
            // Only the first page is a piano. It gives the selected tab visible content for the
            // screenshot and a height that can be checked at the end.
            if (piano == nullptr)
                page = piano = new YPiano(container->pageArea, YString("Piano"), true);
            else
                page = new YPanel(container->pageArea, YString(name), false);
            container->AddTab(YContent(YString(name), 25), page);
        }
        piano->SetSelectedNote(YValueRef<int32_t>(60));
        // A scrolling tab set above, narrower than its tabs.
        auto* scrolling = new YTabSet(window.get(), YString("Scrolling"), false);
        for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"})
            scrolling->AddTab(YContent(YString(name), 25), nullptr);
        // Selected before the tabs have been measured, so the scroll position can be right only if
        // the layout pass brings the tab into view later.
        scrolling->SetSelectedValue(YValueRef<int32_t>(5), false);
        (new YLayoutTop(window.get()))->AddControl(scrolling);
        window->Flags.Set(AutoDetectMinimalSize);
        window->ShowWindow();
        gui.Tick();
        const YHeadlessDisplay::Window* native =
            gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
        ASSERT_NE(native, nullptr);
        YBitmap shot({native->request.width, native->request.height});
        std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
        YSaveScreenshot(shot, "tabset-default-style");
        EXPECT_GT(container->tabSet->Size.y, 10);
        // The tabs were measured in the layout pass; the selected one is in view.
        EXPECT_GT(scrolling->GetTab(6)->width, 40);
        // Both edges are checked, so the tab has to be visible in full, not merely in part.
        EXPECT_GE(scrolling->GetTabRect(5).left, scrolling->VisibleRect.left);
        EXPECT_LE(scrolling->GetTabRect(5).right, scrolling->VisibleRect.right);
        EXPECT_GT(piano->Size.y, 40);
        // The window goes first, while the headless windows and its style still exist; the font
        // library stops after the block.
        window.reset();
    }
    YStopFontLibrary();
}

TEST(YTabSetTest, ATabSetMadeInAWindowThatIsLaidOutAlreadyIsMadeWhole)
{
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {300, 100});
        window->SetStyle(&style);
        window->ShowWindow();
        gui.Tick();
        // A precondition of the test: without a finished layout the tab set would be built in the
        // ordinary way and the case would not be reached.
        ASSERT_TRUE(window->Flags.Get(LayoutDone));
        // Its scroll buttons are laid out while the constructor makes them (an editor rebuilt in place).
        auto* tabs = new YTabSet(window.get(), YString("Late"), false);
        // Both buttons must have been stored by the time the constructor returns, even though
        // laying out the first can happen before the second exists.
        ASSERT_NE(tabs->leftButton, nullptr);
        ASSERT_NE(tabs->rightButton, nullptr);
        tabs->AddTab(YContent(YString("One"), 25), nullptr);
        (new YLayoutTop(window.get()))->AddControl(tabs);
        // The window was laid out before the tab set was added, so the layout is requested again
        // before the height is checked.
        window->RecomputeLayout();
        gui.Tick();
        EXPECT_GT(tabs->Size.y, 10);
        window.reset();
    }
    YStopFontLibrary();
}
#endif
