// Tests of the dialog rows: the OK/Cancel rows and the labelled rows of a two-column grid.
#include "gui/widgets/YDialogHelpers.h"

#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

TEST(YDialogHelpersTest, StandardButtonsTakeTheFirstBandAndCloseTheWindowWithTheirModalValue)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {200, 100});
    // Added before the buttons on purpose: the button band must still end up at index 0, ahead of
    // this grid, so that it takes its strip before the grid divides the rest.
    new YLayoutGrid(window.get(), 2, 0);
    window->AddStandardButtons(0);
    ASSERT_EQ(window->Layouts.size(), 2u);
    EXPECT_NE(dynamic_cast<YLayoutBottom*>(window->Layouts[0].get()), nullptr);
    EXPECT_EQ(window->DefaultControls.size(), 2u);
    // Cancel is the control added last, hence the back of the children.
    auto* cancel = dynamic_cast<YButton*>(window->Children.back());
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(YTestText(cancel->Id), "buttoncancel");
    EXPECT_EQ(cancel->GetModalValue(), 2);
    EXPECT_FALSE(cancel->GetContent().HasText());
    // The window must be shown before the click, or finding it not shown afterwards would prove
    // nothing.
    window->ShowWindow();
    gui.Pump();
    EXPECT_TRUE(window->Flags.Get(Shown));
    // The click alone closes the window; no events are pumped between it and the check.
    cancel->Click(0, 0);
    EXPECT_FALSE(window->Flags.Get(Shown));

    YControl plain(nullptr, YString("p"));
    plain.AddStandardButtons(1);
    EXPECT_TRUE(plain.DefaultControls.empty());
}

// Create fills the structure it is given and adds the buttons to the window as children. Callers
// have to expect a null cancel pointer when they did not ask for that button.
TEST(YDialogHelpersTest, DialogButtonsMakeOkTheDefaultAndCancelOnlyWhenAskedFor)
{
    for (bool withCancel : {false, true})
    {
        SCOPED_TRACE(withCancel);
        YControl window(nullptr, YString("w"));
        YDialogButtons buttons;
        YDialogButtons::Create(buttons, &window, withCancel);
        ASSERT_NE(buttons.ok, nullptr);
        EXPECT_EQ(YTestText(buttons.ok->GetContent().GetText()), "Ok");
        EXPECT_TRUE(buttons.ok->Flags.Get(ButtonDefault));
        EXPECT_EQ(buttons.cancel != nullptr, withCancel);
        // The row's layout belongs to the window's list; the structure only points to it.
        EXPECT_EQ(window.Layouts.back().get(), buttons.layout);
        EXPECT_EQ(window.Children.size(), withCancel ? 2u : 1u);
    }
}

TEST(YDialogHelpersTest, ALabelledControlFillsTheRightCellBesideItsLabel)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* control = new YControl(&window, YString("gain"));
    // Starts at 0 so that the 100 found later can only come from AddLabeledControl.
    control->LayoutRatio.x = 0;
    // The window has no layout yet, so the call has to create the two-column grid itself.
    YControl* label = window.AddLabeledControl(YContent(YString("Gain"), 24), control);
    ASSERT_EQ(window.Layouts.size(), 1u);
    auto* grid = dynamic_cast<YLayoutGrid*>(window.Layouts[0].get());
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(dynamic_cast<YLabel*>(label), nullptr);
    // The label's id is the control's id with "Label" appended, so "gain" becomes "gainLabel".
    EXPECT_EQ(YTestText(label->Id), "gainLabel");
    EXPECT_EQ(control->Label, label);
    EXPECT_EQ(control->LayoutRatio.x, 100);
    // With a ratio of 0 in both directions the label does not grow; the spare width goes to the
    // control, whose ratio is 100.
    EXPECT_EQ(label->LayoutRatio, (YVector2DT<int>{0, 0}));
    EXPECT_EQ(label->LayoutPlacement, uint8_t(YAlignment::LeftCenter));
    // Hiding the control hides its label too, so a caller switches the whole row through the
    // control.
    control->SetVisible(false);
    EXPECT_FALSE(label->Flags.Get(Visible));
}
