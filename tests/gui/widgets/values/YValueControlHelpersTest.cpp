// Tests of the value-control helpers of YControl: the three kinds, the knob's span, the default kind
// from the editor mode, and the unlabelled creation.
#include "gui/layouts/YLayoutGrid.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

TEST(YValueControlHelpersTest, EachKindBuildsItsControlAndOnlyTheKnobGoesWithoutALabel)
{
    struct Case
    {
        int32_t kind;
        YControlType type;
        bool labelled;
    };
    const Case cases[] = {
        {0, YControlType::Tracker, true}, {1, YControlType::Knob, false}, {2, YControlType::Edit, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        YControl panel(nullptr, YString("p"));
        int number = 1;
        YValueInt value(&number, 0, 9);
        YControl* control =
            panel.AddValueControl(c.kind, YContent::FromText(YString("Gain")), YString("gain"), &value, 0);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ControlType, int32_t(c.type));
        ASSERT_EQ(panel.Layouts.size(), 1u);
        ASSERT_NE(dynamic_cast<YLayoutGrid*>(panel.Layouts[0].get()), nullptr);
        EXPECT_EQ(panel.Children.size(), c.labelled ? 2u : 1u);
        if (c.labelled)
            EXPECT_EQ(YTestText(control->Label->Id), "gainLabel");
        else
        {
            EXPECT_EQ(control->GetHSpan(), 2);
            EXPECT_EQ(YTestText(static_cast<YKnob*>(control)->GetLabel().GetText()), "Gain");
        }
        EXPECT_EQ(static_cast<YControlValue*>(control)->GetValue(), &value);
    }
    YControl panel(nullptr, YString("p"));
    EXPECT_EQ(panel.AddValueControl(3, YContent(), YString("x"), nullptr, 0), nullptr);
    EXPECT_TRUE(panel.Children.empty());
    EXPECT_TRUE(panel.Layouts.empty());
}

TEST(YValueControlHelpersTest, TheDefaultKindFollowsTheEditorModeAndSlidersOrButtonsNeverMakeKnobs)
{
    YControl panel(nullptr, YString("p"));
    int number = 1;
    YValueInt value(&number, 0, 9);
    ASSERT_EQ(YEditorMode, 2); // the process starts with value buttons
    EXPECT_EQ(panel.AddDefaultValueControl(YContent(), YString("a"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    const int32_t kept = YEditorMode;
    YEditorMode = 1;
    EXPECT_EQ(panel.AddDefaultValueControl(YContent(), YString("b"), &value, 0)->ControlType,
              int32_t(YControlType::Knob));
    YEditorMode = kept;

    EXPECT_EQ(panel.AddSliderOrValueButton(1, YContent(), YString("c"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    EXPECT_EQ(panel.AddSliderOrValueButton(5, YContent(), YString("d"), &value, 0), nullptr);

    YControl bare(nullptr, YString("bare"));
    YControl* slider = bare.CreateSliderOrValueButton(0, YString("s"), &value, 0);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->ControlType, int32_t(YControlType::Tracker));
    EXPECT_EQ(slider->Parent, &bare);
    EXPECT_EQ(slider->Label, nullptr);
    EXPECT_TRUE(bare.Layouts.empty());
    EXPECT_EQ(bare.CreateSliderOrValueButton(2, YString("v"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    EXPECT_EQ(bare.CreateSliderOrValueButton(-1, YString("n"), &value, 0), nullptr);
}
