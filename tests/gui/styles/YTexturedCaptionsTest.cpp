// Tests of the textured style's captions: the caption panel, its buttons, their removal and the caption
// text colour, on a headless window in both packages (build/screenshots/captions-<name>.png).
#include "gui/styles/YTexturedCaptions.h"

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Instance = YTexturedStyle::ControlCaptionInstance;

// A package style the test can reach the alphas of.
class CaptionStyle : public YTexturedStyle
{
public:
    // The folder is set first because the settings hold just the package's name, which has to be
    // looked up there. Initialize comes last, when the package is known.
    explicit CaptionStyle(const char* name)
    {
        SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", name);
        LoadSettings(settings);
        Initialize(nullptr);
    }
    // Entry 0 belongs to state 0, a control that is not enabled. With 0.5 an opaque text gets the
    // alpha 127.
    void SetDisabledAlpha(float alpha) { m_alphas[0] = alpha; }
};

// A target for a caption button's OnClick. It ignores which button was clicked and counts the
// calls, so a lost or doubled click shows in the number.
class Clicks : public YEventTarget
{
public:
    void OnItem(YOnItemParams<YCaptionButton*>*) { ++count; }
    int count = 0;
};

// The style keeps its caption data among the control's tags. The result is null when there is no
// such tag, and the tests use that as the sign that the style has released the control.
Instance* InstanceOf(YControl& control)
{
    return dynamic_cast<Instance*>(control.Tags.FindObject(YTexturedStyle::kCaptionInstanceTag));
}

// The parameter is the name of the package. The windows of a test are locals of its body, so they
// are gone before TearDown stops the font library they draw with.
class YTexturedCaptionsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { YStartFontLibrary(); }
    void TearDown() override { YStopFontLibrary(); }

    // Makes the parameter's package the style of gui's windows (the windows own it).
    CaptionStyle* UseStyle(YHeadlessWindows& gui)
    {
        auto* style = new CaptionStyle(GetParam());
        gui.windows->CreateStyle(style, nullptr);
        gui.style = nullptr;
        return style;
    }
};
} // namespace

// Checks the order from the right edge inwards: close, help, then the window's own button. The
// window also holds a collapsable panel, to compare the buttons a panel gets with those of a
// window.
TEST_P(YTexturedCaptionsTest, AWindowShowsCloseAtTheRightThenHelpThenItsOwnButtonsAfterAGap)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);

    auto window = gui.MakeWindow({0, 0}, {360, 180});
    window->SetCaption(YString("Captions"), 2);
    // Bit 1 asks for the close button and bit 8 for the help button. No other bit is set, so
    // minimizeButton has to stay null below.
    window->SetCaptionButtons(1 | 8);
    window->SetHelp(YString("A window with a caption."));
    Clicks clicks;
    auto* own = new YCaptionButton(YString("Presets"), YContent(), false);
    own->content.Edit().SetIcon(118);
    // StyleOption is the flag that asks for the gap between this button and its neighbour on the
    // right.
    own->flags.Set(YCaptionButton::StyleOption);
    own->OnClick.AddHandler(&clicks, &Clicks::OnItem);
    window->AddCaptionButton(own);
    auto* panel = new YPanel(window.get(), YString("group"), true);
    panel->SetCaption(YString("Group"), 1);
    panel->Flags.Set(Collapsable);
    panel->Size = {200, 80};
    // The caption data and the rectangles are read after the window was shown and ticked, since
    // the layout has to be done by then.
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();
    YShootWindow(gui, *window, std::string("captions-") + GetParam());

    Instance* instance = InstanceOf(*window);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->panel, nullptr);
    EXPECT_TRUE(instance->panel->Flags.Get(Visible));
    EXPECT_EQ(instance->panel->Id, "CaptionPanel");
    ASSERT_NE(instance->closeButton, nullptr);
    ASSERT_NE(instance->helpButton, nullptr);
    EXPECT_EQ(instance->minimizeButton, nullptr) << "the window has no minimize flag";
    // Close, help and the window's own button; one that is not shown must not be counted.
    EXPECT_EQ(instance->placedButtons, 3);
    YControl* shown = style->GetCaptionButtonControl(window.get(), own);
    ASSERT_NE(shown, nullptr);
    // The link goes both ways: the style finds the control for the button, and the button knows
    // its control.
    EXPECT_EQ(own->shownButton, shown);

    const YRectT<int> panelRect = instance->panel->GetWindowRect();
    const YRectT<int> close = instance->closeButton->GetWindowRect();
    const YRectT<int> help = instance->helpButton->GetWindowRect();
    const YRectT<int> mine = shown->GetWindowRect();
    EXPECT_LE(panelRect.right - close.right, 2);
    EXPECT_LT(help.right, close.left);
    // Rectangles include their right column, hence the - 1. With mine.right = 99 and help.left =
    // 108 the columns 100 to 107 lie between them, which is exactly 8.
    EXPECT_GE(help.left - mine.right - 1, 8) << "the gap flag leaves 8 pixels before the button";
    // Rules out a rectangle without width, for which the comparisons of order could hold as well.
    EXPECT_GT(close.right, close.left);

    // The panel's caption is small; its collapse button collapses it.
    Instance* group = InstanceOf(*panel);
    ASSERT_NE(group, nullptr);
    // The panel gets this button from its Collapsable flag; no caption button bits were set on it.
    ASSERT_NE(group->collapseButton, nullptr);
    EXPECT_EQ(group->closeButton, nullptr) << "only a window closes";

    // A click on the shown button reaches the caption button's handlers.
    gui.Press(*window, (mine.left + mine.right) / 2, (mine.top + mine.bottom) / 2);
    gui.Release(*window, (mine.left + mine.right) / 2, (mine.top + mine.bottom) / 2);
    gui.Pump();
    gui.Pump();
    EXPECT_EQ(clicks.count, 1);
}

TEST_P(YTexturedCaptionsTest, AWindowMadeToItsContentsIsWideEnoughForItsTitleAndMovesByIt)
{
    YHeadlessWindows gui;
    UseStyle(gui);
    // Starting at 1 x 1 makes sure that the final width comes from the minimal sizes and not from
    // the size given here.
    auto window = gui.MakeWindow({100, 100}, {1, 1});
    window->Flags.Set(AutoDetectMinimalSize);
    window->Flags.Set(AutoSize);
    window->SetCaption(YString("A window title wider than its contents"), 3);
    window->SetCaptionButtons(1 | 8);
    auto* content = new YControl(window.get(), YString("small"));
    // Much narrower than the title, so it is the caption that has to decide the width of the
    // window.
    content->Size = {40, 30};
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();
    YShootWindow(gui, *window, std::string("captions-title-") + GetParam());

    // The caption panel asks for the title, its buttons and its insets; the window grows to give it that.
    Instance* instance = InstanceOf(*window);
    ASSERT_NE(instance, nullptr);
    YControl* panel = instance->panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->MinimalSize.x, 200);
    // The panel's minimal width has to be passed up to the window's minimal size, and from there
    // to its real size in the next check.
    EXPECT_GE(window->MinimalSize.x, panel->MinimalSize.x);
    EXPECT_GE(window->Size.x, panel->MinimalSize.x) << "the title fits beside the buttons";
    EXPECT_FALSE(panel->Flags.Get(AutoSize)) << "the caption's layout places the panel";

    // The title bar, beside its buttons, moves the window.
    const YRectT<int> bar = panel->GetWindowRect();
    // 20 pixels from the left end and half way down, away from the buttons, which sit at the right
    // end.
    const YVector2DT<int> grab{bar.left + 20, (bar.top + bar.bottom) / 2};
    gui.Press(*window, grab.x, grab.y);
    gui.Pump();
    // The press alone begins the move, before the pointer has gone anywhere.
    EXPECT_TRUE(window->Flags.Get(MoveInProgress));
    gui.Move(*window, grab.x + 30, grab.y + 20);
    gui.Pump();
    // The grab point travels with the window, so the pointer is over it again. The release must
    // not add to the move: the window stays at 100 + 30 and 100 + 20.
    gui.Release(*window, grab.x, grab.y);
    gui.Pump();
    EXPECT_EQ(window->Position, (YVector2DT<int>{130, 120}));
}

// Three buttons with the same kind of content: one in a large caption, one in a small caption, and
// one in a small caption that names its own font. Only the second may have its font exchanged.
TEST_P(YTexturedCaptionsTest, AButtonsTextTooTallForASmallCaptionIsWrittenInTheCaptionsFont)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);

    auto window = gui.MakeWindow({0, 0}, {360, 180});
    window->SetCaption(YString("Captions"), 3);
    auto* large = new YCaptionButton(YString("Large"), YContent(YString("Enable"), 24), false);
    window->AddCaptionButton(large);
    auto* panel = new YPanel(window.get(), YString("group"), true);
    panel->SetCaption(YString("Group"), 1);
    auto* small = new YCaptionButton(YString("Small"), YContent(YString("Enable"), 24), false);
    panel->AddCaptionButton(small);
    auto* own = new YCaptionButton(YString("Own"), YContent(YString("Bold"), 24), false);
    // Choosing a font here marks it as the button's own, which the style has to respect even in a
    // small caption.
    own->content.Edit().fontId = uint32_t(YStdFont::Bold);
    panel->AddCaptionButton(own);
    panel->Size = {300, 80};
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();

    // Reads the font from the control the style made, not from the caption button, because the
    // exchange is made for the shown content. The button must already be shown, or there is no
    // control to ask.
    const auto fontOf = [&](YControl& control, YCaptionButton* button) {
        return dynamic_cast<YButton*>(style->GetCaptionButtonControl(&control, button))
            ->GetContent()
            .GetFont();
    };
    // 0xFFFFFFFF stands for no particular font, which means the standard one.
    EXPECT_EQ(fontOf(*window, large), 0xFFFFFFFFu) << "a large caption has room for the standard font";
    EXPECT_EQ(fontOf(*panel, small), uint32_t(YStdFont::Small));
    EXPECT_EQ(fontOf(*panel, own), uint32_t(YStdFont::Bold)) << "a font of the button's own stays";
    YControl* shown = style->GetCaptionButtonControl(panel, small);
    // The reason for the exchange: one line of the small font has to fit into the height of the
    // shown button.
    EXPECT_LE(style->GetFont(int32_t(YStdFont::Small), nullptr, 1)->GetLineHeight(), shown->Size.y);
}

namespace
{
// The first and last rows of a control's rectangle in the shot that hold pixels far from the control's
// usual colour: its text or icon.
std::pair<int, int> InkRows(const YBitmap& shot, const YRectT<int>& r)
{
    // The mean of the three channels. The first is widened to int, so the sum is not cut to a
    // byte; pixels lie row after row.
    const auto grey = [&](int x, int y)
    {
        const YColor c = shot.GetPixels()[y * shot.GetWidth() + x];
        return (int(c.red) + c.green + c.blue) / 3;
    };
    // Holds the whole rectangle, with its last row and column. The rectangle must contain at least
    // one pixel and lie inside the shot, or there is no middle element to take.
    std::vector<int> all;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            all.push_back(grey(x, y));
    // Puts the median in the middle without sorting the rest. Text and icons cover less than half
    // of a button, so the median is its background, while a mean would be drawn towards the ink.
    std::nth_element(all.begin(), all.begin() + long(all.size() / 2), all.end());
    const int usual = all[all.size() / 2];
    // -1 stands for no ink found; the caller checks for it before using the rows.
    std::pair<int, int> rows{-1, -1};
    // Leaves out one row at the top and bottom and three columns at either side, so that an
    // outline of the button is not taken for ink.
    for (int y = r.top + 1; y < r.bottom; ++y)
        for (int x = r.left + 3; x < r.right - 2; ++x)
            if (std::abs(grey(x, y) - usual) > 70)
            {
                // The first row is kept once set, and the second follows the latest row with ink:
                // ink in rows 12 and 15 gives 12 and 15. One pixel is enough for a row. With a
                // usual grey of 100, values below 30 or above 170 count.
                rows = {rows.first < 0 ? y : rows.first, y};
                break;
            }
    return rows;
}
} // namespace

// Puts a text, an icon and the style's own help button into one small caption and compares the
// middles of what is really painted, since the rectangles of the buttons would not show a badly
// placed content.
TEST_P(YTexturedCaptionsTest, InASmallCaptionTextAndIconsOfAllButtonsAreCentredAlike)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);
    auto window = gui.MakeWindow({0, 0}, {360, 180});
    auto* panel = new YPanel(window.get(), YString("group"), true);
    panel->SetCaption(YString("Group"), 1);
    panel->SetCaptionButtons(8);
    panel->SetHelp(YString("A group."));
    auto* text = new YCaptionButton(YString("Text"), YContent(YString("Enable"), 24), false);
    panel->AddCaptionButton(text);
    auto* icon = new YCaptionButton(YString("Icon"), YContent(), false);
    icon->content.Edit().SetIcon(118);
    panel->AddCaptionButton(icon);
    panel->Size = {300, 80};
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();
    const YBitmap shot = YShootWindow(gui, *window, std::string("captions-small-") + GetParam());

    Instance* group = InstanceOf(*panel);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->helpButton, nullptr);
    // In this order: text, icon, help. The icon in the middle is the measure for the other two.
    const std::pair<int, int> rows[] = {
        InkRows(shot, style->GetCaptionButtonControl(panel, text)->GetWindowRect()),
        InkRows(shot, style->GetCaptionButtonControl(panel, icon)->GetWindowRect()),
        InkRows(shot, group->helpButton->GetWindowRect())};
    // Without ink both rows would be -1, and two such buttons would look perfectly aligned.
    for (const auto& r : rows)
        ASSERT_GE(r.first, 0);
    // Middles in half pixels: the text's line sits where the icons do, not pushed to the bottom.
    const int iconMiddle = rows[1].first + rows[1].second;
    // The sum of first and last row is twice the middle, so 2 allows one pixel. Rows 6 to 15 give
    // 21 and rows 7 to 16 give 23, which still passes.
    EXPECT_LE(std::abs(rows[0].first + rows[0].second - iconMiddle), 2)
        << rows[0].first << "-" << rows[0].second;
    EXPECT_LE(std::abs(rows[2].first + rows[2].second - iconMiddle), 2)
        << rows[2].first << "-" << rows[2].second;
}

TEST_P(YTexturedCaptionsTest, DoubleClickingAPanelsCaptionCollapsesAndExpandsIt)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);
    auto window = gui.MakeWindow({0, 0}, {300, 200});
    auto* panel = new YPanel(window.get(), YString("group"), true);
    panel->SetCaption(YString("Group"), 2);
    panel->Flags.Set(Collapsable);
    panel->Size = {200, 120};
    window->ShowWindow();
    gui.Tick();
    Instance* instance = InstanceOf(*panel);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->panel, nullptr);
    // The event is called directly with the caption panel as its control, so the test does not
    // depend on the timing of two mouse clicks.
    YOnClickParams params;
    params.control = instance->panel;
    instance->panel->OnDoubleClick.Call(params);
    EXPECT_TRUE(panel->IsCollapsed());
    // The expected height is asked of the style, because it comes from the package in use.
    EXPECT_EQ(panel->GetEffectiveSize().y, style->GetCollapsedSize(panel).y);
    // The same event works as a toggle, so the second call has to undo the first.
    instance->panel->OnDoubleClick.Call(params);
    EXPECT_FALSE(panel->IsCollapsed());
}

// Follows the caption data through its whole life: made, released, made again, emptied of its own
// buttons, deleted with the children and made once more.
TEST_P(YTexturedCaptionsTest, ReleasingTheControlRemovesThePanelAndTheShownButtons)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);
    auto window = gui.MakeWindow({0, 0}, {300, 150});
    window->SetCaption(YString("Window"), 2);
    window->SetCaptionButtons(1);
    auto* own = new YCaptionButton(YString("Own"), YContent(), true);
    window->AddCaptionButton(own);
    window->ShowWindow();
    gui.Tick();
    ASSERT_NE(style->GetCaptionButtonControl(window.get(), own), nullptr);
    // Taken while the caption panel is still among the children, to compare with after the
    // release.
    const size_t children = window->Children.size();

    style->DeinitializeControl(window.get());
    EXPECT_EQ(InstanceOf(*window), nullptr);
    // One child less and not more: the shown buttons are children of the caption panel and go with
    // it.
    EXPECT_EQ(window->Children.size(), children - 1) << "the caption panel went";
    EXPECT_EQ(style->GetCaptionButtonControl(window.get(), own), nullptr);
    // The caption button itself stays with the window, so its link to the deleted control has to
    // be cleared.
    EXPECT_EQ(own->shownButton, nullptr);

    // Preparing it again brings them back; clearing the caption buttons deletes the shown one.
    style->InitializeControl(window.get());
    ASSERT_NE(own->shownButton, nullptr);
    window->ClearCaptionButtons();
    ASSERT_NE(InstanceOf(*window), nullptr);
    EXPECT_TRUE(window->CaptionButtons.empty());
    // Counts visible children, so a button that the panel keeps hidden makes no difference.
    size_t visible = 0;
    for (YControl* child : InstanceOf(*window)->panel->Children)
        visible += child->Flags.Get(Visible) ? 1 : 0;
    EXPECT_EQ(visible, 1u) << "only the close button stays";
    // Deleting all the window's children releases its style data first; preparing makes a new panel.
    window->DeleteChildren(0);
    // The tag must be gone as well; if it stayed, it would lead to a panel that has been deleted.
    EXPECT_EQ(InstanceOf(*window), nullptr);
    style->InitializeControl(window.get());
    ASSERT_NE(InstanceOf(*window), nullptr);
    EXPECT_NE(InstanceOf(*window)->panel, nullptr);
}

// Paints the same window twice, fixed and resizable, and takes the pixels that differ as the grip.
// That way the test needs no knowledge of the package's colours.
TEST_P(YTexturedCaptionsTest, OnlyAWindowThatCanBeResizedPaintsTheGripInItsCorner)
{
    YHeadlessWindows gui;
    CaptionStyle* style = UseStyle(gui);
    YColor corner[2];
    YColor inside[2];
    YBitmap shots[2];
    for (int resizable = 0; resizable < 2; ++resizable)
    {
        auto window = gui.MakeWindow({0, 0}, {120, 80});
        // Passing the condition clears the flags in the first round, whatever the window starts
        // with.
        window->Flags.Set(StretchX, resizable != 0);
        window->Flags.Set(StretchY, resizable != 0);
        window->ShowWindow();
        gui.Tick();
        window->UpdateNow();
        const YBitmap shot = YShootWindow(
            gui, *window, std::string("captions-grip-") + GetParam() + (resizable ? "-on" : "-off"));
        // Pixel (117, 77) of the 120 x 80 window, the third from the right and from the bottom.
        // The next one is (100, 77), on the same row but left of the grip.
        corner[resizable] = shot.GetPixels()[(80 - 3) * 120 + 120 - 3];
        inside[resizable] = shot.GetPixels()[(80 - 3) * 120 + 120 - 20];
        // Kept beyond the round, since the comparison needs both pictures after their windows are
        // gone.
        shots[resizable] = shot;
    }
    EXPECT_EQ(inside[0].ToWord(), inside[1].ToWord());
    EXPECT_NE(corner[0].ToWord(), corner[1].ToWord());

    // The grip is the triangle (W - a, H - b), (W - b, H - b), (W - b, H - a) of the last pixel (W, H):
    // b from the body's line width, a from the window's borders.
    const int32_t b = std::max(2, style->window.body.images[0].lineWidth + 1);
    const YVector2DT<int> border = style->GetBorder(int32_t(YControlType::Window), 0);
    // The limit b + 4 keeps the triangle visible where borders are thin: with b = 2 and a border
    // of 3 x 5 the smaller side is 3, and a becomes 6.
    const int32_t a = std::max(std::min(border.x, border.y), b + 4);
    // Starts inside out, so the first differing pixel sets all four sides. If nothing differs it
    // stays so, and the checks below fail.
    YRectT<int> painted{120, 80, -1, -1};
    for (int y = 40; y < 80; ++y)
        for (int x = 80; x < 120; ++x)
            if (shots[0].GetPixels()[y * 120 + x].ToWord() != shots[1].GetPixels()[y * 120 + x].ToWord())
                painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x),
                           std::max(painted.bottom, y)};
    // The last pixel is (119, 79). With a = 6 and b = 2 the differing pixels span 113 to 117
    // across and 73 to 77 down.
    EXPECT_EQ(painted.left, 119 - a);
    EXPECT_EQ(painted.top, 79 - a);
    EXPECT_EQ(painted.right, 119 - b);
    EXPECT_EQ(painted.bottom, 79 - b);
}

TEST_P(YTexturedCaptionsTest, APressOnTheCaptionPanelMovesTheWindowAndThePanelBoundsItsWidth)
{
    YHeadlessWindows gui;
    auto* style = UseStyle(gui);
    auto window = gui.MakeWindow({200, 150}, {300, 160});
    window->SetCaption(YString("A window whose caption is rather long"), 2);
    window->SetCaptionButtons(1 | 8);
    window->ShowWindow();
    gui.Tick();
    window->UpdateNow();
    Instance* instance = InstanceOf(*window);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->panel, nullptr);
    YShootWindow(gui, *window, std::string("captions-move-") + GetParam());

    // The panel covers the caption band: a press on its free part starts the window's move.
    const YRectT<int> band = instance->panel->GetWindowRect();
    // 4 pixels from the left end of the band, where no button lies.
    const YVector2DT<int> at{band.left + 4, (band.top + band.bottom) / 2};
    // Both conditions are needed for the move: the point hits the caption panel and not the window
    // itself, and the window still counts it as part of its caption bar.
    ASSERT_EQ(window->FindControlAt(at), instance->panel);
    ASSERT_TRUE(window->IsInCaptionBar(at));
    gui.Press(*window, at.x, at.y);
    gui.Pump();
    gui.Move(*window, at.x + 30, at.y + 20);
    gui.Pump();
    gui.Release(*window, at.x + 30, at.y + 20);
    gui.Pump();
    // 200 + 30 and 150 + 20: the window follows the pointer by exactly the distance of the move.
    EXPECT_EQ(window->Position, (YVector2DT<int>{230, 170}));

    // The caption's text and buttons set the least width of the window.
    window->Flags.Set(AutoDetectMinimalSize);
    // The flag was set after the window had been shown, so the sizes are computed by an explicit
    // call.
    window->ComputeMinimalSizes();
    EXPECT_GE(window->MinimalSize.x, instance->panel->MinimalSize.x);
    // Strictly more than the text in the caption's own font, because the buttons need room beside
    // it.
    EXPECT_GT(instance->panel->MinimalSize.x,
              style->GetFont(instance->panel->caption->font, nullptr, 1)->GetTextWidth(window->GetCaption()));
}

TEST_P(YTexturedCaptionsTest, TheCaptionTextIsBlackOrWhiteByLuminanceAndFadesWhenDisabled)
{
    // A local object, as no windows are made that would own it; the text colour depends on the
    // style and the description alone.
    CaptionStyle style(GetParam());
    style.SetDisabledAlpha(0.5f);
    YTexturedStyle::CaptionDescription bw;
    bw.textBlackOrWhite = true;
    YTexturedStyle::CaptionDescription plain;
    plain.textBlackOrWhite = false;
    struct Case
    {
        const YTexturedStyle::CaptionDescription* caption;
        YColor in;
        uint8_t state;
        YColor out;
    };
    // Grey 0x81 gives white and 0x80 black, so the limit lies between them. Black or white drops
    // the given alpha: state 0 turns a full 255 into 255 * 0.5 = 127.5, cut to 127, and not the 10
    // into 5. The plain caption keeps its colour and fades just the alpha.
    const Case cases[] = {
        {&bw, YColor(0x81, 0x81, 0x81, 255), 1, YColor(255, 255, 255, 255)},
        {&bw, YColor(0x80, 0x80, 0x80, 255), 1, YColor(0, 0, 0, 255)},
        {&bw, YColor(0x80, 0x80, 0x80, 10), 0, YColor(0, 0, 0, 127)},
        {&plain, YColor(10, 20, 30, 255), 0, YColor(10, 20, 30, 127)},
    };
    for (const Case& c : cases)
    {
        const YColor out = style.CaptionTextColour(*c.caption, c.in, c.state);
        EXPECT_EQ(out.ToWord(), c.out.ToWord()) << int(c.in.red) << " state " << int(c.state);
    }
}

// The name is also part of the picture files, so the two packages do not overwrite each other's
// shots.
INSTANTIATE_TEST_SUITE_P(Packages, YTexturedCaptionsTest, ::testing::Values("Default", "Minimalistic"));
