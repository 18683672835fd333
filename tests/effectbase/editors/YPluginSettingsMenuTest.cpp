// Tests of the settings menu: its entries by the editor's state, the commands it performs on closing and
// what they write.
#include "effectbase/editors/YPluginSettingsMenu.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YStatic.h"
#include "gui/windows/YGPUSettingsPage.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The tests build the settings menu over a configured plug-in and headless windows, then drive it
// in one of two ways: through OnSettingsMenuClose with a chosen id, or directly through Perform.
// Results are read where a command leaves them: in the plug-in, in process-wide modes, in the
// stored global configuration or in the window the menu object holds. The plug-in borrows a raw
// pointer to the fixture's editor window, so it must be cleared before that window goes.
class YPluginSettingsMenuTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        YConfiguredPluginTest::SetUp();
        editor = gui.MakeWindow({10, 10}, {400, 300});
        Plugin().editorControl = editor.get();
    }
    // The members are destroyed after TearDown, so clearing the pointer here keeps the plug-in
    // from holding a window that has gone.
    void TearDown() override { Plugin().editorControl = nullptr; }

    // Collects the ids in menu order. Entries with id 0 are kept, so a comparison covers their
    // number and places too.
    static std::vector<uint64_t> Ids(YMenu& menu)
    {
        std::vector<uint64_t> ids;
        for (int32_t i = 0; i < menu.GetItemCount(); ++i)
            ids.push_back(menu.GetItem(i)->Id);
        return ids;
    }
    // Counts over the whole window list rather than through the menu object, whose single Window
    // pointer could not reveal a second window left behind.
    int32_t SettingsWindows() const
    {
        int32_t count = 0;
        for (YControl* window : YWindowsInstance->GetWindows())
            count += window->Id == YString("PluginSettings") ? 1 : 0;
        return count;
    }

    // Declared before the editor so that it is destroyed after it: members go in reverse order.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> editor;
};
} // namespace

TEST_F(YPluginSettingsMenuTest, TheEntriesFollowWhetherTheEditorStretches)
{
    const struct
    {
        bool stretches;
        // The two lists differ by one entry: 21, between 22 and 23, is present for a stretching
        // editor and absent otherwise, giving 18 entries against 17.
        std::vector<uint64_t> ids;
    } cases[] = {
        {true, {20, 0, 22, 21, 23, 0, 1, 3, 4, 0, 30, 31, 32, 0, 39, 52, 50, 51}},
        {false, {20, 0, 22, 23, 0, 1, 3, 4, 0, 30, 31, 32, 0, 39, 52, 50, 51}},
    };
    for (const auto& c : cases)
    {
        editor->Flags.Set(StretchX, c.stretches);
        // StretchY stays off in both cases, so horizontal stretching alone has to bring in the
        // extra entry.
        editor->Flags.Set(StretchY, false);
        YPluginSettingsMenu settings(Plugin());
        YMenu& menu = settings.BuildMenu();
        EXPECT_EQ(Ids(menu), c.ids) << c.stretches;
        EXPECT_EQ(menu.Id, YString("MixerModeMenu"));
    }
}

TEST_F(YPluginSettingsMenuTest, AMenuClosedWithoutAChoicePerformsNothing)
{
    YPluginSettingsMenu settings(Plugin());
    YMenu& menu = settings.BuildMenu();
    menu.ChosenId = YMenuItem::kNoId;
    const bool tabs = Plugin().TabsEnabled;
    YOnNotifyParams params;
    // The sender is the menu just built, so a mismatched sender cannot be the reason nothing
    // happens; the missing choice has to be.
    params.sender = &menu;
    settings.OnSettingsMenuClose(&params);
    EXPECT_EQ(settings.Window, nullptr);
    EXPECT_EQ(Plugin().TabsEnabled, tabs);
}

TEST_F(YPluginSettingsMenuTest, OnlyTheLastMenuBuiltPerformsItsChoice)
{
    YPluginSettingsMenu settings(Plugin());
    settings.BuildMenu();
    YMenu& second = settings.BuildMenu();
    // The choice is already waiting in the second menu when the stale notification arrives. A
    // handler that ignored the sender would open the window too early and fail the first check.
    second.ChosenId = YPluginSettingsMenu::Settings;
    YOnNotifyParams stale;
    stale.sender = &gui; // any other sender: a menu that is gone
    settings.OnSettingsMenuClose(&stale);
    EXPECT_EQ(settings.Window, nullptr);
    YOnNotifyParams current;
    current.sender = &second;
    settings.OnSettingsMenuClose(&current);
    EXPECT_NE(settings.Window, nullptr);
}

TEST_F(YPluginSettingsMenuTest, SettingsChosenTwiceLeavesOneSettingsWindow)
{
    YPluginSettingsMenu settings(Plugin());
    settings.Perform(YPluginSettingsMenu::Settings);
    // Used to prove that the first call opened a window and not followed afterwards, since the
    // second call may replace that window.
    YControl* first = settings.Window.get();
    ASSERT_NE(first, nullptr);
    settings.Perform(YPluginSettingsMenu::Settings);
    EXPECT_NE(settings.Window.get(), nullptr);
    EXPECT_EQ(SettingsWindows(), 1);
    settings.Window.reset();
    gui.Pump();
}

TEST_F(YPluginSettingsMenuTest, EnableTabsFlipsTheSwitchAndWritesTheGlobalConfiguration)
{
    YPluginSettingsMenu settings(Plugin());
    // Two rounds cover both directions and leave the switch as it was: starting from on, the first
    // writes "0" and the second writes "1".
    for (int32_t round = 0; round < 2; ++round)
    {
        const bool before = Plugin().TabsEnabled;
        settings.Perform(YPluginSettingsMenu::EnableTabs);
        EXPECT_EQ(Plugin().TabsEnabled, !before);
        YXmlItem configuration("Configuration");
        ASSERT_TRUE(YAudioPluginConfiguration::LoadGlobalConfiguration(configuration));
        // The empty default makes a missing key fail the comparison, so the command must really
        // have written the value.
        EXPECT_EQ(configuration.GetAttribute(YString("EnableTabs"), YString()), YString(before ? "0" : "1"));
    }
}

TEST_F(YPluginSettingsMenuTest, AnEditorModeEntrySetsTheProcessMode)
{
    // The mode belongs to the process, not to this plug-in, so it is put back at the end for the
    // tests that follow.
    const int32_t saved = YEditorMode;
    YPluginSettingsMenu settings(Plugin());
    for (int32_t mode = 0; mode < 3; ++mode)
    {
        // Relies on the three mode entries having consecutive ids that start at Sliders, in the
        // order of modes 0 to 2.
        settings.Perform(YPluginSettingsMenu::Sliders + mode);
        EXPECT_EQ(YEditorMode, mode);
    }
    YEditorMode = saved;
}

TEST_F(YPluginSettingsMenuTest, AnUnknownIdDoesNothing)
{
    YPluginSettingsMenu settings(Plugin());
    const bool tabs = Plugin().TabsEnabled;
    const int32_t mode = YEditorMode;
    // 0 does occur among the menu's entries and must still perform nothing; 2, 24 and 33 lie
    // directly beside listed ids, which would catch a range check that is one too wide.
    for (int32_t id : {-1, 0, 2, 24, 33, 1000})
        settings.Perform(id);
    EXPECT_EQ(Plugin().TabsEnabled, tabs);
    EXPECT_EQ(YEditorMode, mode);
    EXPECT_EQ(settings.Window, nullptr);
}

TEST_F(YPluginSettingsMenuTest, TheGPUEntryOpensTheGPUPageOverTheEditor)
{
    const int32_t saved = YGPUMode;
    YModalScript script(gui);
    YControl* shown = nullptr;
    script.Arm(
        [&](YControl& window)
        {
            // The cast gives null for any other window type. The pointer is later compared with
            // null and not followed, as the page has been closed by then.
            shown = dynamic_cast<YGPUSettingsPage*>(&window);
            window.CloseWindow(2);
        });
    YPluginSettingsMenu settings(Plugin());
    settings.Perform(YPluginSettingsMenu::GPUSettings);
    EXPECT_NE(shown, nullptr);
    // Closing the page with result 2 must leave the GPU mode as it was.
    EXPECT_EQ(YGPUMode, saved);
}

TEST_F(YPluginSettingsMenuTest, TheBenchmarkShowsItsFiguresAsStyledTextUnderItsOwnTitle)
{
    // The box over an editor window in the build's style, so the picture shows what a user sees.
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> shown = gui.MakeWindow({10, 10}, {400, 300});
    shown->ShowWindow();
    Plugin().editorControl = shown.get();
    YModalScript script(gui);
    std::string caption;
    std::string plainText;
    bool styled = false;
    int32_t width = 0;
    script.Arm(
        [&](YControl& window)
        {
            auto* box = dynamic_cast<YMessageDialogWindow*>(&window);
            // A failed ASSERT leaves this callback but not the test, so the checks after Perform
            // still run.
            ASSERT_NE(box, nullptr);
            // The texts, the styled flag and the width are copied out here because the box is open
            // during the callback and the checks come after Perform has returned.
            caption = YTestText(box->Caption);
            auto* info = dynamic_cast<YStatic*>(box->GetInfoLabel());
            ASSERT_NE(info, nullptr);
            styled = info->GetContentRef().GetData().stml != nullptr;
            plainText = YTestText(info->GetContentRef().GetText());
            YShootDialog(gui, window, "plugin-settings-benchmark-results");
            width = window.Size.x;
            script.Return(window);
        });
    YPluginSettingsMenu settings(Plugin());
    settings.Perform(YPluginSettingsMenu::CPUBenchmark);
    EXPECT_TRUE(script.ran);
    EXPECT_GT(Plugin().benchmarkTime.load(), 0.0);
    EXPECT_EQ(caption, "Benchmark results");
    EXPECT_TRUE(styled);
    // A literal tag in the plain text would mean the markup had been shown as letters instead of
    // being parsed.
    EXPECT_EQ(plainText.find("<l1>"), std::string::npos) << plainText;
    EXPECT_LT(width, 800) << "the note under the figures wraps";
    // Shows that the script's answer closed the box, not the time limit on modal windows.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}
