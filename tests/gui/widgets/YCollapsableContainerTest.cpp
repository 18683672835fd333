// Tests of the collapsible container: the window's size, the splitter cell, weights, bound flags, reset.
#include "gui/widgets/YCollapsableContainer.h"

#include "gui/lists/YListTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

namespace
{
// A headless window sized by its contents (minimal size detected, grown to it) holding, as its client,
// a container folding vertically with its button on top and a 100 x 200 control inside.
struct FoldingWindow
{
    FoldingWindow()
    {
        window = gui.MakeWindow({0, 0}, {50, 50});
        window->Flags.Set(AutoDetectMinimalSize);
        window->Flags.Set(AutoSize);
        container = new YCollapsableContainer(window.get(), YString("fold"), 2, 2);
        window->SetClientControl(container);
        auto* inside = new YControl(container->GetContentControl(), YString("inside"));
        inside->Size = inside->MinimalSize = {100, 200};
        inside->ControlType = int32_t(YControlType::Static);
        container->GetCaptionControl()->MinimalClientSize = {16, 16};
        container->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
        window->ShowWindow();
        gui.Pump();
    }
    void Toggle()
    {
        container->ToggleCollapsed();
        gui.Pump();
    }

    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YCollapsableContainer* container = nullptr;
    YChangeCounter changes;
};
} // namespace

TEST(YCollapsableContainerTest, FoldingShrinksTheWindowAndUnfoldingGivesTheSpaceBack)
{
    FoldingWindow w;
    const YVector2DT<int> open = w.window->Size;
    w.gui.Tick();
    YShootWindow(w.gui, *w.window, "widgets-collapsable-open");
    EXPECT_GE(open.y, 216);
    EXPECT_TRUE(w.container->GetContentControl()->Flags.Get(Visible));
    EXPECT_EQ(w.container->ClientControl, w.container->GetContentControl());

    // The first fold shrinks by the drop of the window's minimal size: the content's 200 pixels.
    w.Toggle();
    EXPECT_TRUE(w.container->IsFolded());
    EXPECT_FALSE(w.container->GetContentControl()->Flags.Get(Visible));
    EXPECT_EQ(w.container->ClientControl, w.container->GetCaptionControl());
    const YVector2DT<int> folded = w.window->Size;
    EXPECT_EQ(folded.y, open.y - 200);
    w.gui.Tick();
    YShootWindow(w.gui, *w.window, "widgets-collapsable-folded");
    EXPECT_EQ(w.changes.changes, 1);

    // Unfold and fold again: back to where each was.
    w.Toggle();
    EXPECT_FALSE(w.container->IsFolded());
    EXPECT_EQ(w.window->Size, open);
    w.Toggle();
    EXPECT_EQ(w.window->Size, folded);
    EXPECT_EQ(w.changes.changes, 3);

    // Reset unfolds.
    w.container->ResetToDefault();
    EXPECT_FALSE(w.container->IsFolded());
    EXPECT_TRUE(w.container->GetContentControl()->Flags.Get(Visible));
}

TEST(YCollapsableContainerTest, AFoldedContainerStopsGrowingAlongItsFoldingDirection)
{
    struct Case
    {
        int32_t direction;
        YVector2DT<int> foldedRatio;
    };
    for (const Case& c : {Case{0, {0, 100}}, Case{1, {0, 100}}, Case{2, {100, 0}}, Case{3, {100, 0}}})
    {
        SCOPED_TRACE(c.direction);
        YHeadlessWindows gui;
        auto window = gui.MakeWindow({0, 0}, {200, 200});
        auto* container = new YCollapsableContainer(window.get(), YString("fold"), 0, c.direction);
        window->ShowWindow();
        gui.Pump();
        EXPECT_EQ(container->LayoutRatio, (YVector2DT<int>{100, 100}));
        container->ToggleCollapsed();
        EXPECT_EQ(container->LayoutRatio, c.foldedRatio);
        container->ToggleCollapsed();
        EXPECT_EQ(container->LayoutRatio, (YVector2DT<int>{100, 100}));
    }
}

TEST(YCollapsableContainerTest, InASplitterCellFoldingClosesTheCellAndUnfoldingSizesItToTheContainer)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 305});
    window->Flags.Set(AutoDetectMinimalSize);
    auto* splitter = new YSplitter(window.get(), YString("split"));
    window->SetClientControl(splitter);
    splitter->SetGridSize({1, 2});
    auto* container = new YCollapsableContainer(splitter, YString("fold"), 2, 2);
    container->SetResizeWindow(false);
    container->SetSplitterCell(splitter, {0, 0});
    auto* inside = new YControl(container->GetContentControl(), YString("inside"));
    inside->Size = inside->MinimalSize = {50, 80};
    auto* other = new YControl(splitter, YString("other"));
    splitter->SetControl({0, 1}, other);
    window->ShowWindow();
    gui.Pump();
    EXPECT_EQ(splitter->GetControl({0, 0}), container);
    EXPECT_TRUE(splitter->GetRows()[0].stretchable);

    container->ToggleCollapsed();
    gui.Pump();
    EXPECT_FALSE(splitter->GetRows()[0].stretchable);
    // The closed row keeps its minimum (the folded container plus one); the other takes the rest.
    const double closed = splitter->GetRows()[0].size;
    EXPECT_EQ(closed, splitter->GetRows()[0].minimum);
    EXPECT_EQ(splitter->GetRows()[1].size, 305 - splitter->GetRowBarThickness() - closed);

    container->ToggleCollapsed();
    gui.Pump();
    EXPECT_TRUE(splitter->GetRows()[0].stretchable);
    EXPECT_GE(splitter->GetRows()[0].size, 80);
    // The repair of a minimum moves whole pixels, so the sum may keep a fraction.
    EXPECT_NEAR(splitter->GetRows()[0].size + splitter->GetRows()[1].size,
                305 - splitter->GetRowBarThickness(), 1);
}

TEST(YCollapsableContainerTest, AnOutsideFlagDecidesOnceBoundAndIsFollowedByActualise)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {200, 200});
    auto* container = new YCollapsableContainer(window.get(), YString("fold"), 2, 2);
    window->ShowWindow();
    gui.Pump();
    bool folded = true;
    container->SetCollapsedValue(YValueRef<bool>(&folded));
    EXPECT_TRUE(container->IsFolded());
    EXPECT_FALSE(container->GetContentControl()->Flags.Get(Visible));
    folded = false;
    container->Actualise();
    EXPECT_TRUE(container->GetContentControl()->Flags.Get(Visible));
    container->ToggleCollapsed();
    EXPECT_TRUE(folded);
    // A plain value goes into the bound flag; no value returns to the container's own (unfolded) flag.
    container->SetCollapsedValue(YValueRef<bool>(false));
    EXPECT_FALSE(folded);
    folded = true;
    container->SetCollapsedValue(YValueRef<bool>());
    EXPECT_FALSE(container->IsFolded());
    EXPECT_TRUE(folded);
}
