// Tests of the value-control helpers of YControl: the three kinds, the knob's span, the default kind
// from the editor mode, and the unlabelled creation.
#include "graphics/YScreenshot.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueUnits.h"

#include <gtest/gtest.h>

#include <cstring>

// Kinds 0, 1 and 2 build a tracker, a knob and a value button. A tracker or button is accompanied
// by a separate label control, so the panel gets two children. The knob carries the text itself
// and is the only child.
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
        // The panel had no layout before the call, so the grid found here was made by
        // AddValueControl itself.
        ASSERT_EQ(panel.Layouts.size(), 1u);
        ASSERT_NE(dynamic_cast<YLayoutGrid*>(panel.Layouts[0].get()), nullptr);
        EXPECT_EQ(panel.Children.size(), c.labelled ? 2u : 1u);
        // The label's id is the control's own id with "Label" added, so "gain" gives "gainLabel".
        if (c.labelled)
            EXPECT_EQ(YTestText(control->Label->Id), "gainLabel");
        else
        {
            // The knob covers two columns, since it has no label control to stand beside it in the
            // grid.
            EXPECT_EQ(control->GetHSpan(), 2);
            EXPECT_EQ(YTestText(static_cast<YKnob*>(control)->GetLabel().GetText()), "Gain");
        }
        EXPECT_EQ(static_cast<YControlValue*>(control)->GetValue(), &value);
    }
    YControl panel(nullptr, YString("p"));
    // An unknown kind returns null before anything is added: the panel keeps neither a child nor
    // an empty grid.
    EXPECT_EQ(panel.AddValueControl(3, YContent(), YString("x"), nullptr, 0), nullptr);
    EXPECT_TRUE(panel.Children.empty());
    EXPECT_TRUE(panel.Layouts.empty());
}

TEST(YValueControlHelpersTest, TheDefaultKindFollowsTheEditorModeAndSlidersOrButtonsNeverMakeKnobs)
{
    YControl panel(nullptr, YString("p"));
    int number = 1;
    YValueInt value(&number, 0, 9);
    // The expectation on the next line relies on this starting mode, so the test stops here if the
    // mode is a different one.
    ASSERT_EQ(YEditorMode, 2); // the process starts with value buttons
    EXPECT_EQ(panel.AddDefaultValueControl(YContent(), YString("a"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    // YEditorMode is shared by the whole process. It is put back below so that later tests find
    // the mode they expect. The check in between is an EXPECT, which does not leave the function,
    // so the restoring line is still reached.
    const int32_t kept = YEditorMode;
    YEditorMode = 1;
    EXPECT_EQ(panel.AddDefaultValueControl(YContent(), YString("b"), &value, 0)->ControlType,
              int32_t(YControlType::Knob));
    YEditorMode = kept;

    // Kind 1 would be a knob in AddValueControl, but here it yields a value button.
    EXPECT_EQ(panel.AddSliderOrValueButton(1, YContent(), YString("c"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    EXPECT_EQ(panel.AddSliderOrValueButton(5, YContent(), YString("d"), &value, 0), nullptr);

    // The Create function attaches the new control to its parent but, unlike the Add functions,
    // makes neither a label nor a grid.
    YControl bare(nullptr, YString("bare"));
    YControl* slider = bare.CreateSliderOrValueButton(0, YString("s"), &value, 0);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->ControlType, int32_t(YControlType::Tracker));
    EXPECT_EQ(slider->Parent, &bare);
    EXPECT_EQ(slider->Label, nullptr);
    EXPECT_TRUE(bare.Layouts.empty());
    EXPECT_EQ(bare.CreateSliderOrValueButton(2, YString("v"), &value, 0)->ControlType,
              int32_t(YControlType::Edit));
    // Kinds below the range are refused in the same way as those above it, with null.
    EXPECT_EQ(bare.CreateSliderOrValueButton(-1, YString("n"), &value, 0), nullptr);
}

TEST(YValueControlHelpersTest, APanelInEachEditorModePaintsInTheDefaultStyle)
{
    YTemporaryFolder home;
    // Sends the user data to the temporary folder. It is declared after the folder, so the
    // environment is restored before the folder object is destroyed.
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    // One style serves all three passes, so it is loaded once and has to outlive each pass's
    // window.
    YTexturedStyle textured;
    textured.SetStylesFolder(Y_STYLES_FOLDER);
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("Style", "Default");
    textured.LoadSettings(settings);
    textured.Initialize(nullptr);

    // The names are indexed by kind, so their order must match the kinds: 0 tracker, 1 knob, 2
    // value button.
    const char* const names[] = {"sliders", "knobs", "buttons"};
    for (int32_t kind = 0; kind < 3; ++kind)
    {
        SCOPED_TRACE(kind);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {340, 210});
        window->SetStyle(&textured);
        double volume = 0.7;
        YValueVolume level(&volume, 0.0, 1.0);
        double percents = 0.25;
        YValuePercents mix(&percents, 0.0, 1.0);
        YNamedItems shapes({"Sine", "Triangle", "Saw", "Square"}, 2);
        window->AddValueControl(kind, YContent::FromText(YString("Volume")), YString("volume"), &level, 0);
        window->AddValueControl(kind, YContent::FromText(YString("Mix")), YString("mix"), &mix, 0);
        // The switcher is added in each pass, whatever the kind, so each picture also shows a
        // control with arrows. Its value starts at entry 2, "Saw".
        window->AddLabeledControl(YContent::FromText(YString("Shape")),
                                  new YSwitcher(window.get(), YString("shape"), shapes.value.get()));
        window->ShowWindow();
        gui.Tick();
        // Reads the window as the headless display holds it. The size comes from the native
        // request, so the limits below follow the actual window and not the 340 x 210 asked for.
        const YHeadlessDisplay::Window* native =
            gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
        ASSERT_NE(native, nullptr);
        const int w = native->request.width;
        const int h = native->request.height;
        YBitmap shot({w, h});
        // Copies all rows in one go at 4 bytes a pixel, which needs both buffers to have the same
        // width and no gaps between rows.
        std::memcpy(shot.GetPixels(), native->pixels.data(), size_t(w) * size_t(h) * 4);
        YSaveScreenshot(shot, std::string("value-controls-") + names[kind]);
        // Every control got a place inside the window.
        for (YControl* child : window->Children)
        {
            EXPECT_GT(child->Size.x, 0) << YTestText(child->Id);
            EXPECT_LE(child->Position.x + child->Size.x, w) << YTestText(child->Id);
        }
        // The switcher's arrows take their icons' width at the right end.
        YSwitcher* shape = nullptr;
        // Finds the switcher by its type, because the number of children before it differs: a knob
        // adds no label control.
        for (YControl* child : window->Children)
            if (auto* found = dynamic_cast<YSwitcher*>(child))
                shape = found;
        ASSERT_NE(shape, nullptr);
        EXPECT_GT(shape->GetRightArrow()->Size.x, 0);
        EXPECT_GT(shape->GetRightArrow()->Position.x, shape->GetLeftArrow()->Position.x);
        // Detaches the shared style before the window is destroyed at the end of this pass.
        window->SetStyle(nullptr);
    }
}
