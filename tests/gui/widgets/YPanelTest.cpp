// Tests of the panels: plain panels and containers, the gradient panel's edges and shades, and which
// controls keep their help caption button.
#include "gui/widgets/YPanel.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/values/YSwitcher.h"

#include <gtest/gtest.h>

// The help flag follows the frame: a framed panel answers for its own help, while the unframed
// container passes it on to its parent and cannot be reached with Tab.
TEST(YPanelTest, AnUnframedPanelIsEmptyAndUsesItsParentsHelpAndAContainerPostsItsCollapse)
{
    YControl window(nullptr, YString("w"));
    auto* framed = new YPanel(&window, YString("f"), true);
    auto* container = new YContainer(&window, YString("c"));
    EXPECT_EQ(framed->ControlType, int32_t(YControlType::Panel));
    EXPECT_FALSE(framed->Flags.Get(UseParentHelp));
    EXPECT_EQ(container->ControlType, int32_t(YControlType::Empty));
    EXPECT_TRUE(container->Flags.Get(UseParentHelp));
    EXPECT_FALSE(container->Flags.Get(TabStop));
    YChangeCounter counter;
    container->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    container->OnCollapsedChanged();
    // Nothing has arrived yet because the change is posted, not called. Code that relies on the
    // handler must let the global event processor run first.
    EXPECT_EQ(counter.changes, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(counter.changes, 1);
}

TEST(YPanelTest, ControlsWithHelpOfTheirOwnKeepTheirHelpCaptionButton)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    struct Case
    {
        const char* what;
        std::unique_ptr<YControl> control;
        bool kept;
    };
    // The controls have no parent, so the cases own them. They are built after the style scope and
    // destroyed before it ends.
    Case cases[] = {{"plain control", std::make_unique<YControl>(nullptr, YString("c")), false},
                    {"framed panel", std::make_unique<YPanel>(nullptr, YString("p"), true), false},
                    {"splitter", std::make_unique<YSplitter>(nullptr, YString("s"), true), true},
                    {"switcher", std::make_unique<YSwitcher>(nullptr, YString("w")), true}};
    for (Case& c : cases)
    {
        // Set before Initialize, after which the button flags are read; each case gets the same
        // small caption, so only the type of control makes the difference.
        c.control->CaptionType = int32_t(YCaptionType::Small);
        c.control->Initialize();
        // Bit 8 is the help button: the splitter and the switcher keep it, a plain control and
        // even a framed panel do not.
        EXPECT_EQ((c.control->CaptionButtonFlags & 8) != 0, c.kept) << c.what;
    }
}

TEST(YPanelTest, TheGradientFillsInsideTheEdgesItHasAndCoversTheFrameWithoutThem)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* panel = new YPanelGradient(&window, YString("g"));
    // Explicit ends: white at the top row, black at the bottom row.
    panel->topColor = YColor(255, 255, 255, 255);
    panel->bottomColor = YColor(0, 0, 0, 255);
    panel->leftEdgeId = 2;
    panel->topEdgeId = 3;
    panel->rightEdgeId = 4;
    panel->bottomEdgeId = 5;
    // Half of 255 is 127.5, cut to 127, which is the 'y' of the key.
    panel->bottomEdgeFactor = 0.5f; // yellow at half brightness
    const std::map<char, YColor> key{{'R', YColor(255, 0, 0)},     {'G', YColor(0, 255, 0)},
                                     {'B', YColor(0, 0, 255)},     {'y', YColor(127, 127, 0)},
                                     {'W', YColor(255, 255, 255)}, {'.', YColor(0, 0, 0)}};
    const YBitmap edged = YPaintControl(*panel, style, {5, 5}, "gradient-edges");
    // The corners show who owns them: the left edge runs the full height, the top edge takes the
    // upper right corner and the right edge the lower right one, so the bottom edge gets only the
    // three pixels between. The gradient fills the inner 3 x 3 and reaches black in its last row.
    EXPECT_EQ(YPictureGrid(edged, key),
              (std::vector<std::string>{"RGGGG", "R???B", "R???B", "R...B", "RyyyB"}));
    // Shades from light at the top row inside the edges to black at the bottom row inside them.
    EXPECT_GT(edged.GetPixels()[5 + 1].red, edged.GetPixels()[10 + 1].red);
    EXPECT_GT(edged.GetPixels()[10 + 1].red, 0);

    // An id of -1 means no edge. The gradient then spreads over the full 3 x 3 pixels and ends in
    // black on the bottom row, with no rim left out.
    panel->leftEdgeId = panel->topEdgeId = panel->rightEdgeId = panel->bottomEdgeId = -1;
    const std::vector<std::string> plain =
        YPictureGrid(YPaintControl(*panel, style, {3, 3}, "gradient"), key);
    EXPECT_EQ(plain, (std::vector<std::string>{"???", "???", "..."}));
}

TEST(YPanelTest, AClickablePanelShowsTheLinkCursorAndPostsOnChangeOnAPress)
{
    YControl window(nullptr, YString("w"));
    // The window's own resize border would answer for (0, 0) through the transparent panel.
    window.ResizeBorder = 0;
    auto* panel = new YPanelGradientRed(&window, YString("g"), YContent(YString("Title"), 24));
    // The panel adjusts the content it is given: the colour id becomes -1 and the text gets a side
    // border of 5.
    EXPECT_EQ(panel->GetContent().GetData().colorId, -1);
    EXPECT_EQ(panel->GetContent().GetData().borderX, 5);
    YCursor* custom = nullptr;
    // Checked before SetClickable as well, so the link cursor below is known to come from that
    // call.
    EXPECT_EQ(panel->GetCursor({0, 0}, custom), int32_t(YStdCursor::Arrow));
    panel->SetClickable();
    EXPECT_EQ(panel->GetCursor({0, 0}, custom), int32_t(YStdCursor::Link));
    YChangeCounter counter;
    panel->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    YControlMessage press;
    press.type = YControlMessageType::LeftDown;
    // The press itself returns 0 and only posts OnChange; the handler runs when the events are
    // processed on the next line.
    EXPECT_EQ(panel->ProcessMessage(&press), 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(counter.changes, 1);
}
