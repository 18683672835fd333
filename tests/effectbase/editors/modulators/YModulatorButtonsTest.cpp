// Tests of the modulator buttons: rows, captions ("Mod " and the slot, "REC"), a click on a learning
// modulator, the enable check boxes and the modulators menu with its presets window.
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/presets/YLFOsPresetBase.h"
#include "gui/controls/YLayout.h"
#include "gui/menus/YMenu.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindows.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"
#include "support/YTestText.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// These tests build the modulator buttons into a container, then use their check boxes, click
// handlers and menu commands and compare the result with the plugin's modulators. The fixture
// makes a fresh plugin and an empty panel for each test, and CreateModulatorButtons has to run
// before the helpers can read a button. State passes both ways: a box switches its modulator,
// while randomizing or disabling the modulators has to show in the boxes. The last two tests look
// for the opened menu and preset window in the list of windows.
class YModulatorButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin<YTestEffectPlugin>();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
        panel = new YContainer(&window, YString("LFOs"));
    }
    YTestEffectPlugin& Plugin() { return static_cast<YTestEffectPlugin&>(facade->GetPlugin()); }
    // Relies on the order of the panel's children: the four modulator buttons come first, by slot,
    // and the menu button follows them.
    YButton* Button(int32_t i) { return static_cast<YButton*>(panel->Children[size_t(i)]); }
    std::string Caption(int32_t i) { return YTestText(Button(i)->GetContent().GetText()); }
    int32_t CaptionColour(int32_t i) { return Button(i)->GetContent().GetData().colorId; }

    // Declared first and so destroyed last: the folders outlast the plugin and the windows.
    YPresetDataFolders folders;
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
    YControl window{nullptr, YString("w")};
    YContainer* panel = nullptr;
};
} // namespace

TEST_F(YModulatorButtonsTest, RowsFollowTheButtonsPerRowWithAtLeastOne)
{
    struct Case
    {
        int32_t perRow;
        size_t rows;
    };
    // The rows, and the side layout of the menu button.
    for (const Case& c : {Case{2, 3}, Case{3, 3}, Case{0, 5}, Case{4, 2}})
    {
        YControl root(nullptr, YString("root"));
        auto* lfos = new YContainer(&root, YString("LFOs"));
        Plugin().CreateModulatorButtons(lfos, true, c.perRow);
        EXPECT_EQ(lfos->Layouts.size(), c.rows) << c.perRow;
        // The count of children does not depend on the rows: four modulator buttons and the menu
        // button.
        EXPECT_EQ(lfos->Children.size(), 5u) << c.perRow;
    }
}

TEST_F(YModulatorButtonsTest, CaptionsShowTheSlotOrTheRecording)
{
    ASSERT_EQ(Plugin().LFOs.GetCount(), 4);
    // Set before the buttons exist, so the caption must be right from their creation, without a
    // later update.
    Plugin().LFOs[2]->Recording = true;
    Plugin().CreateModulatorButtons(panel, true, 2);
    const char* captions[] = {"Mod 1", "Mod 2", "REC", "Mod 4"};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(YTestText(Button(i)->Id), "lfo" + std::to_string(i));
        EXPECT_EQ(Caption(i), captions[i]) << i;
        // "REC" is drawn highlighted, in the style's colour 1; the others in the text colour.
        EXPECT_EQ(CaptionColour(i), i == 2 ? int32_t(YStdColor::Shape) : int32_t(YStdColor::Text)) << i;
    }

    // A click on the learning modulator ends its learning: "REC" goes and nothing opens.
    YOnClickParams click;
    click.sender = Button(2);
    Plugin().OnModulatorButtonClicked(&click);
    EXPECT_FALSE(Plugin().LFOs[2]->Recording);
    EXPECT_EQ(Caption(2), "Mod 3");
    EXPECT_EQ(CaptionColour(2), int32_t(YStdColor::Text));
    // The panel is the window's only child, so one child means that the click added nothing to it.
    EXPECT_EQ(window.Children.size(), 1u);
}

TEST_F(YModulatorButtonsTest, TheEnableBoxSwitchesItsModulatorOnly)
{
    Plugin().CreateModulatorButtons(panel, true, 2);
    // The check box is the first child of its modulator button.
    auto* box = static_cast<YCheckBox*>(Button(1)->Children[0]);
    EXPECT_EQ(YTestText(box->Id), "enable1");
    box->Toggle();
    // All four slots are checked, so a box wired to the wrong modulator fails as well.
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Plugin().LFOs[i]->IsEnabled(), i == 1) << i;
        EXPECT_EQ(Plugin().LFOs[i]->EnabledCopy, i == 1 ? 1 : 0) << i;
    }
    box->Toggle();
    EXPECT_FALSE(Plugin().LFOs[1]->IsEnabled());
    EXPECT_EQ(Plugin().LFOs[1]->EnabledCopy, 0);
}

TEST_F(YModulatorButtonsTest, TheEnableBoxesShowTheSwitchesRandomSettingsLeaveAndGiveTheTargetsBack)
{
    Plugin().CreateModulatorButtons(panel, true, 2);
    auto box = [&](int32_t i) { return static_cast<YCheckBox*>(Button(i)->Children[0]); };
    struct Case
    {
        const char* name;
        uint32_t draw; // the pick among the four modulators: how many of the first go on
    } cases[] = {{"one on", 1}, {"three on", 3}, {"all off", 0}};
    for (const Case& c : cases)
    {
        // Fixes the next random draw, which the randomizing uses as the number of modulators to
        // switch on: a draw of 3 leaves slots 0, 1 and 2 on and slot 3 off.
        YNextDrawIs(c.draw);
        Plugin().RandomizeModulators();
        for (int32_t i = 0; i < 4; ++i)
        {
            const bool on = i < int32_t(c.draw);
            EXPECT_EQ(Plugin().LFOs[i]->IsEnabled(), on) << c.name << " " << i;
            EXPECT_EQ(box(i)->GetStateValue() != 0, on) << c.name << " " << i;
        }
        // With everything off no modulator holds a target, so there is nothing to give back.
        if (c.draw == 0)
            continue;
        // The modulator moves its first target; switching it off in its box gives the target the value
        // it had when the modulator went on.
        Adapter::YLFO& first = *Plugin().LFOs[0];
        // This is a reference into the modulator, which the toggle below may change, so the backup
        // is copied into stored first.
        const auto& target = first.GetFirstTarget();
        ASSERT_TRUE(target.ParameterEnabled) << c.name;
        const double stored = target.ValueBackup;
        ASSERT_GE(stored, 0.0) << c.name;
        // The value is moved at least 0.375 away from the stored one: 0.6 goes to 0.125 and 0.5 to
        // 0.875. A target that is not given back therefore cannot match by chance.
        Plugin().SetParameter(target.ParameterIndex, false, stored > 0.5 ? 0.125 : 0.875);
        box(0)->Toggle();
        EXPECT_FALSE(first.IsEnabled()) << c.name;
        EXPECT_DOUBLE_EQ(stored, Plugin().GetParameter(target.ParameterIndex)) << c.name;
    }
    // Switched off all together, the boxes show it as well.
    box(1)->Toggle();
    // The last case left all modulators off, so one must be on again for the disabling below to
    // have an effect.
    ASSERT_TRUE(Plugin().LFOs[1]->IsEnabled());
    Plugin().DisableModulators();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(box(i)->GetStateValue(), 0) << i;
}

TEST_F(YModulatorButtonsTest, TheMenuButtonTakesTheRightEdgeAtTheSideElseFollowsTheLastRow)
{
    for (bool atSide : {true, false})
    {
        YControl root(nullptr, YString("root"));
        auto* lfos = new YContainer(&root, YString("LFOs"));
        Plugin().CreateModulatorButtons(lfos, atSide, 2);
        ASSERT_EQ(lfos->Children.size(), 5u);
        YControl* menu = lfos->Children.back();
        EXPECT_EQ(YTestText(menu->Id), "LFOMenu");
        // Four buttons at two per row make two rows. At the side the menu button gets a layout of
        // its own, placed before the rows; otherwise it joins the last row and adds none.
        EXPECT_EQ(lfos->Layouts.size(), atSide ? 3u : 2u);
        const YLayout& holder = atSide ? *lfos->Layouts.front() : *lfos->Layouts.back();
        const std::vector<YControl*>& held = holder.GetControls();
        EXPECT_NE(std::find(held.begin(), held.end(), menu), held.end()) << atSide;
    }
}

TEST_F(YModulatorButtonsTest, RandomizingOnlyEnabledModulatorsLeavesTheDisabledOnesUntouched)
{
    Plugin().CreateModulatorButtons(panel, true, 2);
    // Only slot 1 is switched on, which makes the other three the disabled ones.
    static_cast<YCheckBox*>(Button(1)->Children[0])->Toggle();
    const int32_t targetsBefore = Plugin().LFOs[0]->GetTargetCount();
    // Command 3 randomizes the enabled modulators only, so the set of enabled ones must come out
    // unchanged.
    Plugin().OnModulatorsMenuItem(3);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Plugin().LFOs[i]->IsEnabled(), i == 1) << i;
    // An enabled first target shows that slot 1 was really randomized; slot 0 must have neither
    // gained a target nor had one enabled.
    EXPECT_TRUE(Plugin().LFOs[1]->GetFirstTarget().ParameterEnabled);
    EXPECT_FALSE(Plugin().LFOs[0]->GetFirstTarget().ParameterEnabled);
    EXPECT_EQ(Plugin().LFOs[0]->GetTargetCount(), targetsBefore);

    // "Enable modulators" switches the whole modulation both ways.
    const bool before = Plugin().LFOsEnabled;
    Plugin().OnModulatorsMenuItem(5);
    EXPECT_NE(Plugin().LFOsEnabled, before);
    Plugin().OnModulatorsMenuItem(5);
    EXPECT_EQ(Plugin().LFOsEnabled, before);
}

TEST_F(YModulatorButtonsTest, TheModulatorsMenuOffersEnableRandomizeAndPresets)
{
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    Plugin().ShowModulatorsMenu();
    YMenu* menu = nullptr;
    // The menu is not returned by the call that shows it, so it is picked out of the open windows
    // by its type.
    for (YControl* window : YWindowsInstance->GetWindows())
        if (auto* shown = dynamic_cast<YMenu*>(window))
            menu = shown;
    ASSERT_NE(menu, nullptr);
    std::vector<uint64_t> ids;
    for (int32_t i = 0; i < menu->GetItemCount(); ++i)
        ids.push_back(menu->GetItem(i)->Id);
    // The order counts too: 5 switches the modulation, 2 and 3 randomize, and 0 opens the presets.
    EXPECT_EQ(ids, (std::vector<uint64_t>{5, 2, 3, 0}));
    menu->SetStyle(&style);
    gui.Tick();
    YShootWindow(gui, *menu, "modulators-menu");
    // The menu was given the local style, so it is closed, and the close processed by a tick,
    // before the style goes out of scope.
    menu->CloseWindow(0);
    gui.Tick();
}

TEST_F(YModulatorButtonsTest, PresetsOpensTheWindowOfAllModulatorsPresetsAndANewOneReplacesTheLast)
{
    using Window = YPresetManagerT<YAudioEffectPluginToAudioPluginAdapter::YLFOsPresetBase>::PresetWindow;
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    // The buttons give the modulators' presets their family.
    Plugin().CreateModulatorButtons(panel, true, 2);
    Plugin().LFOsPresetManager.AddPreset("Wobble");
    // Collects visible windows only, so a replaced window that is merely hidden does not count.
    auto shownWindows = [&]
    {
        std::vector<Window*> shown;
        for (YControl* window : YWindowsInstance->GetWindows())
            if (auto* presets = dynamic_cast<Window*>(window);
                presets != nullptr && gui.system->IsVisible(presets))
                shown.push_back(presets);
        return shown;
    };
    // The second round repeats the command with the first window still open; a count of one then
    // proves that the old window was replaced and not joined by another.
    for (int round = 0; round < 2; ++round)
    {
        Plugin().OnModulatorsMenuItem(0);
        gui.Tick();
        const std::vector<Window*> shown = shownWindows();
        ASSERT_EQ(shown.size(), 1u) << round;
        // The visible window must be the one the preset manager holds, not a leftover of the round
        // before.
        EXPECT_EQ(shown[0], Plugin().LFOsPresetManager.Window.get());
        ASSERT_EQ(shown[0]->PresetList->GetItemCount(), 1);
        EXPECT_EQ(YTestText(shown[0]->PresetList->GetItem(0)->GetText()), "Wobble");
    }
}
