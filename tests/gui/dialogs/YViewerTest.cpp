// Tests of the viewer: its text's size from the screen, and the viewer window run modally.
#include "gui/dialogs/YViewer.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YScrollBar.h"

#include <gtest/gtest.h>

TEST(YViewerTest, TheTextSizeFollowsHalfTheScreenBetweenAnEighthAndAHalf)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    // The edges are inclusive, so this is a screen of 1600 x 900: half is 800 x 450 and an eighth
    // of the width is 200. It is set before the viewer is built, as the text's size is checked
    // right after construction, without a pump.
    gui.display->SetWorkArea({0, 0, 1599, 899});
    auto window = gui.MakeWindow({0, 0}, {300, 200});
    YString longText;
    // 400 sentences are enough to reach both limits, so the exact size 800 x 450 can be expected
    // below.
    for (int i = 0; i < 400; ++i)
        longText += "Every word of this text takes some room on the screen. ";
    const struct
    {
        const char* name;
        YString text;
        bool limited;
    } cases[] = {{"one word", YString("Hello"), false}, {"a very long text", longText, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YViewer viewer(window.get(), YString("viewer"), YContent::FromText(c.text), true);
        const YVector2DT<int> size = viewer.GetText()->MinimalClientSize;
        // The viewer must ask for at least its text's size, or the text would be cut even where
        // the screen has room for it.
        EXPECT_GE(viewer.MinimalClientSize.x, size.x);
        EXPECT_GE(viewer.MinimalClientSize.y, size.y);
        EXPECT_GE(size.x, 1600 / 8);
        EXPECT_LE(size.x, 800);
        EXPECT_LE(size.y, 450);
        if (c.limited)
        {
            EXPECT_EQ(size, (YVector2DT<int>{800, 450}));
        }
        // The bars do not depend on the text's length: the vertical one shows even for one word,
        // the horizontal one for neither case.
        EXPECT_TRUE(viewer.GetVerticalBar()->Flags.Get(Visible));
        EXPECT_FALSE(viewer.GetHorizontalBar()->Flags.Get(Visible));
    }
}

TEST(YViewerTest, TheViewerWindowShowsInformationUntilOkIsClicked)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    gui.display->SetWorkArea({0, 0, 1599, 899});
    YModalScript script(gui);
    YViewerWindow window(
        nullptr, YString("help"),
        YContent::FromText(YString(
            "The filter frequency follows the LFO, the level follower and the notes you play. Turn the "
            "depth knobs to choose how far each of them moves it, and the mix knob to blend the filtered "
            "sound with the dry one.")),
        YString(), 1);
    EXPECT_EQ(YTestText(window.Caption), "Information");
    EXPECT_EQ(window.ClientControl, window.GetViewer());
    EXPECT_EQ(window.GetViewer()->ControlType, int32_t(YControlType::NoBackground));
    // An assertion that stops the test, since a window without an OK button would leave the modal
    // run below without its normal way out.
    ASSERT_NE(window.GetButtons().ok, nullptr);
    EXPECT_EQ(window.GetButtons().cancel, nullptr);
    // Armed before ShowModal, because that call returns only when the window has closed; the
    // script acts from inside the modal run.
    script.Arm(
        [&](YControl& shown)
        {
            YShootDialog(gui, shown, "dialogs-viewer");
            script.Return(shown);
        });
    // 1 is the result of OK, here reached with the Return key.
    EXPECT_EQ(window.ShowModal(nullptr), 1);
    // No timeout means that the script closed the window and the run was not broken off for want
    // of input.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}
