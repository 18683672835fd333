// Tests of the ABCD morphing window: the marker starts on the current state, a drag on the pad blends the
// states at once, the cursor follows the marker, and a picture of the window.
#include "effectbase/editors/YABCDWindow.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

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
        YShootDialog(gui, window, "abcd-morphing-window");
        window.HandleWindowHidden();
    }
}
#endif
