// Tests of the channel-mode menu: its entries by the global surround support, the commands on closing,
// and the surround settings window with its speaker names and switches.
#include "effectbase/editors/YChannelModeMenu.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/YPluginToolbar.h"
#include "effectbase/editors/YSurroundSettingsWindow.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YStatic.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class YChannelModeMenuTest : public YConfiguredPluginTest
{
protected:
    // Returns the ids in menu order, so one comparison covers the order, the number and the
    // identity of the entries.
    static std::vector<uint64_t> Ids(YMenu& menu)
    {
        std::vector<uint64_t> ids;
        for (int32_t i = 0; i < menu.GetItemCount(); ++i)
            ids.push_back(menu.GetItem(i)->Id);
        return ids;
    }
    // Searches depth first and returns the first match, or null if there is none. The parent's own
    // id is not compared, and the parent must not be null.
    static YControl* Find(YControl* parent, const YString& id)
    {
        for (YControl* child : parent->Children)
        {
            if (child->Id == id)
                return child;
            if (YControl* inner = Find(child, id))
                return inner;
        }
        return nullptr;
    }

    YHeadlessWindows gui;
};
} // namespace

TEST_F(YChannelModeMenuTest, TheEntriesFollowTheGlobalSurroundSupport)
{
    std::vector<uint64_t> modes;
    // The twelve mode entries carry the ids 100 to 111, that is 100 plus the mode number.
    for (uint64_t id = 100; id < 112; ++id)
        modes.push_back(id);
    // The tail lists the ids after the modes. Surround support inserts id 10 between 0 and 11; the
    // mode entries themselves stay the same in both cases.
    const struct
    {
        bool surround;
        std::vector<uint64_t> tail;
        bool surroundChoosable;
    } cases[] = {{false, {0, 11}, false}, {true, {0, 10, 11}, true}};
    for (const auto& c : cases)
    {
        // The support is a global setting, so it is set before the menu of each case is built.
        YEffectBaseConfiguration::SetSurround(c.surround);
        YChannelModeMenu channelModes(Plugin());
        YMenu& menu = channelModes.BuildMenu();
        std::vector<uint64_t> expected = modes;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Ids(menu), expected) << c.surround;
        EXPECT_EQ(menu.Id, YString("ChannelModeMenu"));
        // Index 11 is the last mode, id 111. It is listed in both cases but can be chosen only
        // with surround support, whereas the first mode stays enabled.
        EXPECT_EQ((menu.GetItem(11)->Flags & YItemEnabled) != 0, c.surroundChoosable) << c.surround;
        EXPECT_NE(menu.GetItem(0)->Flags & YItemEnabled, 0);
    }
}

TEST_F(YChannelModeMenuTest, AModeIsAppliedAndShownOnTheButton)
{
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    auto editor = gui.MakeWindow({0, 0}, {300, 400});
    Plugin().editorControl = editor.get();
    toolbar.BuildRows(editor.get());
    ASSERT_EQ(toolbar.ChannelModeButton->GetContent().GetText(), YString("L+R"));
    // Id 105 stands for mode 105 - 100 = 5, which the button shows as M+S. The id is planted and
    // the closing handler called directly, so no menu has to be shown.
    toolbar.ChannelModeMenu.BuildMenu().ChosenId = 105;
    YOnNotifyParams params;
    params.sender = toolbar.ChannelModeMenu.Menu.get();
    toolbar.ChannelModeMenu.OnChannelModeMenuClose(&params);
    EXPECT_EQ(Plugin().channelModeRequested.load(), 5);
    EXPECT_EQ(toolbar.ChannelModeButton->GetContent().GetText(), YString("M+S"));
    // The plug-in is told while the editor window still exists, and its pointer is cleared before
    // the local window goes out of scope.
    Plugin().OnEditorDestroying();
    Plugin().editorControl = nullptr;
}

TEST_F(YChannelModeMenuTest, AMenuClosedWithoutAChoiceChangesNothing)
{
    YChannelModeMenu channelModes(Plugin());
    channelModes.BuildMenu().ChosenId = YMenuItem::kNoId;
    const int32_t mode = Plugin().channelModeRequested.load();
    const int32_t surround = YAudioPluginConfiguration::LoadSurroundSetting();
    // Null parameters are accepted on this path. Both the requested mode and the stored surround
    // setting are compared with the values read before the call.
    channelModes.OnChannelModeMenuClose(nullptr);
    EXPECT_EQ(Plugin().channelModeRequested.load(), mode);
    EXPECT_EQ(YAudioPluginConfiguration::LoadSurroundSetting(), surround);
}

TEST_F(YChannelModeMenuTest, SurroundWindowNamesTheSpeakersOfEachLayout)
{
    YVornaxisAudioEffectPlugin::SurroundSettingsWindow window(Plugin());
    // The ids combine a layout and a channel: layout 51 has no cells for channels 7 and 8, 61 has
    // one for 7 but not for 8, and 71 has both.
    const struct
    {
        const char* id;
        const char* text; // null: no cell
    } cases[] = {{"511", "L"},        {"514", "LFe"},       {"517", nullptr}, {"617", "C surround"},
                 {"717", "L center"}, {"518", nullptr},     {"618", nullptr}, {"718", "R center"},
                 {"index8", "8"},     {"Number", "Channel"}};
    for (const auto& c : cases)
    {
        YControl* cell = Find(&window, YString(c.id));
        // An expected absence is checked and the loop moves on, because the text check below would
        // dereference the null cell.
        if (c.text == nullptr)
        {
            EXPECT_EQ(cell, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.id;
        EXPECT_EQ(static_cast<YStatic*>(cell)->GetContent().GetText(), YString(c.text)) << c.id;
    }
}

TEST_F(YChannelModeMenuTest, ASurroundSwitchAppliesAtOnceOutsideTheSurroundModeToo)
{
    YVornaxisAudioEffectPlugin::SurroundSettingsWindow window(Plugin());
    // Mode 0 is the precondition here: the switches must act although the surround mode is not the
    // one requested.
    ASSERT_EQ(Plugin().channelModeRequested.load(), 0);
    for (int32_t channel = 0; channel < 8; ++channel)
        EXPECT_EQ(window.Boxes[channel]->GetStateValue(), 1) << channel;
    // Toggling box 2 must clear entry 2 and leave its neighbour, entry 1, set. The second toggle
    // has to bring entry 2 back, so the switch works in both directions.
    window.Boxes[2]->Toggle();
    EXPECT_FALSE(Plugin().surroundRequested[2].load());
    EXPECT_TRUE(Plugin().surroundRequested[1].load());
    window.Boxes[2]->Toggle();
    EXPECT_TRUE(Plugin().surroundRequested[2].load());
}

#ifdef Y_STYLES_FOLDER
TEST_F(YChannelModeMenuTest, TheMenuAndTheSurroundWindowInTheDefaultStyle)
{
    // The style is declared outside the inner blocks, so it outlives both the menu and the window
    // that are drawn with it.
    YShotStyle shot(gui);
    {
        {
            YEffectBaseConfiguration::SetSurround(true);
            YChannelModeMenu channelModes(Plugin());
            YMenu& menu = channelModes.BuildMenu();
            menu.ShowModeless(nullptr);
            YShootDialog(gui, menu, "channel-mode-menu");
            EXPECT_GT(menu.Size.y, 200);
            // Each shown window is told that it is hidden before its block ends and destroys it.
            menu.HandleWindowHidden();
        }
        {
            YVornaxisAudioEffectPlugin::SurroundSettingsWindow window(Plugin());
            window.ShowWindow();
            YShootDialog(gui, window, "surround-settings-window");
            window.HandleWindowHidden();
        }
    }
}
#endif
