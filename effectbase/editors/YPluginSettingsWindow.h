// YVornaxisAudioEffectPlugin::SettingsWindow: the plug-in settings window of quality, protection and
// per-user switches, and the preset exchange service's address.
#pragma once

#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "gui/controls/YControl.h"
#include "gui/widgets/YCheckBox.h"

#include <cstdint>

class YButton;

// The module documentation text of a help key; empty without a module. Main thread.
YString YModuleHelp(const YString& key);

// The preset exchange service's address: "PresetExchangeServer" of the plug-in configuration ("host",
// "host:port" or "http://host:port", empty by default) followed by "/yonlinepresetexchange.php"; empty
// while no server is set. Never throws.
YString YPresetExchangeAddress();

// A non-modal window whose boxes write their settings at once: the online exchange switch and
// "Exchange now!", confirmations, high-quality upsampling, sample-accurate events, tablet mode and the
// five automation and modulator protection levels. The caller owns and shows it. Main thread.
class YVornaxisAudioEffectPlugin::SettingsWindow : public YWindow
{
public:
    // MaxLFOBlockSize of the five protection levels, minimal to extreme.
    static constexpr int32_t ProtectionLevels[5] = {2048, 256, 32, 8, 1};

    // Builds the window over `plugin` (not owned; it outlives the window).
    explicit SettingsWindow(YVornaxisAudioEffectPlugin& plugin);
    // Forgets the protection group's members, then the control tree goes.
    ~SettingsWindow() override;

    void OnOnlinePresetExchangeChange(YOnNotifyParams* params);
    // Runs the exchange with the service address (also with the switch off) and tells the count; a
    // YException shows its message in an error box over the window.
    void OnExchangeNow(YOnClickParams* params);
    void OnShowConfirmationsChange(YOnNotifyParams* params);
    void OnHQUpsamplingChange(YOnNotifyParams* params);
    void OnSampleAccurateEventsChange(YOnNotifyParams* params);
    void OnTabletModeChange(YOnNotifyParams* params);
    void OnProtectionChange(YOnNotifyParams* params);

    YVornaxisAudioEffectPlugin* Plugin;
    YCheckBox* ShowConfirmationsBox = nullptr;
    YCheckBox* OnlinePresetExchangeBox = nullptr;
    YCheckBox* HQUpsamplingBox = nullptr;
    YCheckBox* SampleAccurateEventsBox = nullptr;
    YCheckBox* TabletModeBox = nullptr;
    YButton* ExchangeNowButton = nullptr;
    YRadioGroup ProtectionGroup;
};
