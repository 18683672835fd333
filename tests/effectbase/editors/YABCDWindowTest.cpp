// Tests of the ABCD morphing window: the marker starts on the current state, a drag on the pad blends the
// states at once, the cursor follows the marker, and a picture of the window.
#include "effectbase/editors/YABCDWindow.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "gui/YPictureChecks.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "tests/gui/YFindControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
class YABCDWindowTest : public YConfiguredPluginTest
{
protected:
    // States A to D with the cutoff at 0.1, 0.3, 0.5 and 0.7 (normalised); the plug-in on `current`.
    void PrepareStates(int32_t current)
    {
        const double values[4] = {0.1, 0.3, 0.5, 0.7};
        for (int32_t state = 0; state < 4; ++state)
        {
            facade->SetParameter(cutoff, values[state]);
            Plugin().StoreSettingsInto(Plugin().States[state]);
        }
        facade->SetParameter(cutoff, 0.9);
        Plugin().CurrentState = current;
    }
    YVector2DT<int> PadPoint(YABCDWindow& window, int32_t x, int32_t y)
    {
        return {window.PadControl->WindowOrigin.x + x, window.PadControl->WindowOrigin.y + y};
    }

    YHeadlessWindows gui;
};
} // namespace

TEST_F(YABCDWindowTest, OpenedOnStateCTheMarkerSitsBottomLeftAndADragBlends)
{
    PrepareStates(2);
    YVornaxisAudioEffectPlugin::ABCDEditor editor(nullptr, Plugin());
    EXPECT_EQ(editor.MorphX, 0.0);
    EXPECT_EQ(editor.MorphY, 1.0);
    EXPECT_NEAR(facade->GetParameter(cutoff), 0.9, 1e-9) << "opening leaves the settings in use";
    YABCDWindow window(nullptr, editor);
    window.ShowWindow();
    gui.Tick();
    ASSERT_GE(window.PadControl->Size.x, YVornaxisAudioEffectPlugin::ABCDEditor::ClientSize);
    const int32_t side = window.PadControl->Size.x;
    // Grab the marker at the bottom left and drag it to the middle.
    const YVector2DT<int> start = PadPoint(window, 8, window.PadControl->Size.y - 8);
    gui.Press(window, start.x, start.y);
    gui.Pump();
    EXPECT_TRUE(editor.Dragging);
    const YVector2DT<int> middle = PadPoint(window, side / 2, window.PadControl->Size.y / 2);
    gui.Move(window, middle.x, middle.y);
    gui.Release(window, middle.x, middle.y);
    gui.Pump();
    EXPECT_FALSE(editor.Dragging);
    EXPECT_NEAR(editor.MorphX, 0.5, 0.01);
    EXPECT_NEAR(editor.MorphY, 0.5, 0.01);
    EXPECT_NEAR(facade->GetParameter(cutoff), 0.4, 0.01) << "the mean of the four corners";
    window.HandleWindowHidden();
}

// A blend set by the pad shows in the open editor's controls at the editor's next tick.
TEST_F(YABCDWindowTest, TheOpenEditorShowsTheBlendedValues)
{
    YShotStyle style(gui);
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    gui.Tick();
    auto* control = dynamic_cast<YControlContent*>(YFindControlById(Plugin().editorControl, "Cutoff"));
    ASSERT_NE(control, nullptr);
    PrepareStates(2);
    Plugin().OnEditorTimer();
    const std::string before = YTestText(control->GetContent().GetText());
    YVornaxisAudioEffectPlugin::ABCDEditor editor(nullptr, Plugin());
    editor.MorphX = 0.5;
    editor.MorphY = 0.5;
    editor.Morph();
    ASSERT_NEAR(facade->GetParameter(cutoff), 0.4, 1e-9);
    Plugin().OnEditorTimer();
    // The cutoff runs from 20 Hz to 20 kHz: 0.9 shows 18002, the blend 0.4 shows 8012.
    EXPECT_EQ("18002.0000", before);
    EXPECT_EQ("8012.0000", YTestText(control->GetContent().GetText()));
    YShootDialog(gui, *Plugin().editorControl->Window, "effectbase-editor-after-morph");
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
}

TEST_F(YABCDWindowTest, ThePadShowsTheMarkerCursorOnlyOverTheMarker)
{
    PrepareStates(0);
    YVornaxisAudioEffectPlugin::ABCDEditor editor(nullptr, Plugin());
    YABCDWindow window(nullptr, editor);
    window.ShowWindow();
    gui.Tick();
    YCursor* custom = nullptr;
    EXPECT_EQ(window.PadControl->GetCursor({8, 8}, custom),
              YVornaxisAudioEffectPlugin::ABCDEditor::CursorOverMarker);
    EXPECT_NE(window.PadControl->GetCursor({150, 150}, custom),
              YVornaxisAudioEffectPlugin::ABCDEditor::CursorOverMarker);
    window.HandleWindowHidden();
}

#ifdef Y_STYLES_FOLDER
TEST_F(YABCDWindowTest, TheWindowInTheDefaultStyle)
{
    YShotStyle shot(gui);
    {
        PrepareStates(1);
        YVornaxisAudioEffectPlugin::ABCDEditor editor(nullptr, Plugin());
        YABCDWindow window(nullptr, editor);
        window.ShowWindow();
        const YBitmap picture = YShootDialog(gui, window, "abcd-morphing-window");
        // The pad above the Ok and Cancel buttons, each painted at its place.
        const YControl& pad = *window.PadControl;
        ASSERT_NE(window.Buttons.ok, nullptr);
        ASSERT_NE(window.Buttons.cancel, nullptr);
        EXPECT_GE(pad.Size.x, YVornaxisAudioEffectPlugin::ABCDEditor::ClientSize);
        EXPECT_GT(window.Buttons.ok->WindowOrigin.y, pad.WindowOrigin.y + pad.Size.y - 1);
        EXPECT_LT(window.Buttons.ok->WindowOrigin.x, window.Buttons.cancel->WindowOrigin.x);
        for (const YControl* control :
             {static_cast<const YControl*>(&pad), static_cast<const YControl*>(window.Buttons.ok),
              static_cast<const YControl*>(window.Buttons.cancel)})
            EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*control)), 2u) << YTestText(control->Id);
        // Opened on state B, the marker's dot, in the shape colour, sits in the top right corner and
        // nowhere near the other corners.
        const auto marker = editor.GetMarkerRect();
        const YVector2DT<int> dot{(marker.left + marker.right) / 2, (marker.top + marker.bottom) / 2};
        EXPECT_GT(dot.x, pad.Size.x * 3 / 4);
        EXPECT_LT(dot.y, pad.Size.y / 4);
        const YColor shape = window.GetEffectiveStyle()->GetColor(1, window.PadControl, 1);
        const YColor seen = YPixelOf(picture, pad, dot);
        EXPECT_LE(std::abs(seen.red - shape.red) + std::abs(seen.green - shape.green) +
                      std::abs(seen.blue - shape.blue),
                  6);
        const YColor mirrored = YPixelOf(picture, pad, {pad.Size.x - 1 - dot.x, dot.y});
        EXPECT_NE(mirrored, seen);
        window.HandleWindowHidden();
    }
}
#endif
