// Tests of the plug-in settings window: each box writes its setting where it lives, the protection
// levels, the exchange switch and its address, and a picture of the window.
#include "effectbase/editors/YPluginSettingsWindow.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The tests build the settings window over a configured plug-in, toggle its boxes and look for the
// effect where the setting lives: in a plug-in member, in the process's editor mode or in the
// stored configuration. The window takes its initial box states from those places when it is
// constructed, so a test must set up values before making it.
class YPluginSettingsWindowTest : public YConfiguredPluginTest
{
protected:
    // Loads a fresh item at each call, so a test sees what has been saved and not a copy from
    // before the toggle.
    static YXmlItem Configuration()
    {
        YXmlItem item("Configuration");
        YAudioPluginConfiguration::LoadPluginConfiguration(item);
        return item;
    }

    YHeadlessWindows gui;
};
} // namespace

TEST_F(YPluginSettingsWindowTest, EachProtectionLevelSetsItsSubBlockLimit)
{
    // Indexed by level, from the loosest limit to the tightest: level 0 allows blocks of 2048,
    // level 2 gives 32 and level 4 goes down to 1.
    const int32_t expected[5] = {2048, 256, 32, 8, 1};
    for (int32_t level = 0; level < 5; ++level)
    {
        // The toggle of the round before changed the limit, so it is reset before the new window
        // reads it. At level 2 the box is therefore already selected, and toggling it must keep
        // both the selection and the limit of 32.
        Plugin().MaxLFOBlockSize = 32;
        YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
        const auto& boxes = window.ProtectionGroup.GetMembers();
        // Must hold before the indexing below, which reaches up to boxes[4].
        ASSERT_EQ(boxes.size(), 5u);
        EXPECT_EQ(window.ProtectionGroup.GetSelected(), boxes[2]) << "32 is the high protection";
        boxes[level]->Toggle();
        EXPECT_EQ(Plugin().MaxLFOBlockSize.load(), expected[level]) << level;
        EXPECT_EQ(window.ProtectionGroup.GetSelected(), boxes[level]) << level;
    }
}

TEST_F(YPluginSettingsWindowTest, ALimitOfNoLevelChecksNoBox)
{
    // 100 lies between the levels' 256 and 32. It must match exactly or not at all, so no nearest
    // level is chosen.
    Plugin().MaxLFOBlockSize = 100;
    YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
    EXPECT_EQ(window.ProtectionGroup.GetSelected(), nullptr);
    for (YCheckBox* box : window.ProtectionGroup.GetMembers())
        EXPECT_EQ(box->GetStateValue(), 0);
}

TEST_F(YPluginSettingsWindowTest, TheExchangeSwitchWritesTheConfigurationAndTheAddress)
{
    YXmlItem configuration = Configuration();
    configuration.SetAttribute(YString("PresetExchangeServer"), YString("http://127.0.0.1:9"));
    // Saved before the window exists, with the server set but the switch key left alone, so the
    // box has to start unchecked.
    YAudioPluginConfiguration::SavePluginConfiguration(configuration);
    YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
    EXPECT_EQ(window.OnlinePresetExchangeBox->GetStateValue(), 0) << "off while no address is set";
    window.OnlinePresetExchangeBox->Toggle();
    EXPECT_EQ(Configuration().GetAttribute(YString("OnlinePresetExchange"), YString()), YString("1"));
    // The exchange address is the stored server followed by the script's name.
    EXPECT_EQ(Plugin().PresetManager.ExchangeUrl, YString("http://127.0.0.1:9/yonlinepresetexchange.php"));
    window.OnlinePresetExchangeBox->Toggle();
    // Switching off stores an explicit "0" and empties the address in the preset manager.
    EXPECT_EQ(Configuration().GetAttribute(YString("OnlinePresetExchange"), YString()), YString("0"));
    EXPECT_TRUE(Plugin().PresetManager.ExchangeUrl.IsEmpty());
}

TEST_F(YPluginSettingsWindowTest, WithoutAServerTheExchangeAddressStaysEmpty)
{
    EXPECT_TRUE(YPresetExchangeAddress().IsEmpty());
    YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
    // With no server stored, switching on must not leave the bare script name as an address.
    window.OnlinePresetExchangeBox->Toggle();
    EXPECT_TRUE(Plugin().PresetManager.ExchangeUrl.IsEmpty());
}

TEST_F(YPluginSettingsWindowTest, TheOtherBoxesWriteTheirSettings)
{
    YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
    EXPECT_EQ(window.ShowConfirmationsBox->GetStateValue(), 1) << "on while the key is absent";
    window.ShowConfirmationsBox->Toggle();
    EXPECT_FALSE(YAudioPluginConfiguration::LoadConfirmationEnabled());

    // The toggle below inverts the value, so the expected false holds only from a true start.
    ASSERT_TRUE(Plugin().highQualityUpsampling);
    const int32_t latency = facade->GetLatency();
    window.HQUpsamplingBox->Toggle();
    EXPECT_FALSE(Plugin().highQualityUpsampling);
    EXPECT_EQ(facade->GetLatency(), latency) << "at factor 1 the filters add nothing";

    window.SampleAccurateEventsBox->Toggle();
    EXPECT_FALSE(Plugin().sampleAccurateEvents.load());

    // The editor mode is process-wide: it is remembered here and restored at the end, so later
    // tests do not inherit the toggled one.
    const uint8_t tablet = YAudioPluginConfiguration::GetProcessEditorMode();
    window.TabletModeBox->Toggle();
    EXPECT_NE(YAudioPluginConfiguration::GetProcessEditorMode(), tablet);
    EXPECT_TRUE(Configuration().HasAttribute(YString("TabletMode")));
    YAudioPluginConfiguration::SetEditorMode(tablet);
}

#ifdef Y_STYLES_FOLDER
TEST_F(YPluginSettingsWindowTest, TheWindowInTheDefaultStyle)
{
    YShotStyle shot(gui);
    {
        YVornaxisAudioEffectPlugin::SettingsWindow window(Plugin());
        window.ShowWindow();
        YShootDialog(gui, window, "plugin-settings-window");
        // A rough layout check: a window whose rows had collapsed would not be taller than six
        // buttons.
        EXPECT_GT(window.Size.y, window.ExchangeNowButton->Size.y * 6);
        // The window is told it is hidden while it still exists; the inner scope then destroys it
        // before the style object goes.
        window.HandleWindowHidden();
    }
}
#endif
