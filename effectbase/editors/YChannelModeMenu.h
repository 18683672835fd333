// YChannelModeMenu: the channel-mode button's menu of the modes, the surround settings and the global
// surround switch.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"

#include <cstdint>
#include <memory>

class YControl;
class YMenu;

// Builds the menu "ChannelModeMenu" on every click (the previous one goes) and performs the choice when
// it closes: a mode (re-initialising processing), "Surround settings" (the modal surround window) or
// "Activate surround" (the stored setting flips and a message tells the user to restart the host; the
// running instance keeps its mode and buses). Main thread.
class YChannelModeMenu : public YEventTarget
{
public:
    // Works on `plugin` (not owned; it outlives this object).
    explicit YChannelModeMenu(YVornaxisAudioEffectPlugin& plugin);
    ~YChannelModeMenu() override;

    // Builds a new menu: the twelve modes (ids 100 ...), "Surround" not choosable while the global
    // support is off; with it on a separator and "Surround settings" (10); then "Activate surround" (11).
    YMenu& BuildMenu();
    // BuildMenu and the menu shown at the mouse over `owner`.
    void Show(YControl* owner);
    // The menu's OnClose: performs the chosen id of the menu kept now.
    void OnChannelModeMenuClose(YOnNotifyParams* params);
    // Performs a command id (the plug-in's channel-mode command) and shows its message, when it has one.
    void Perform(int32_t id);
    // The surround settings window, modal over `owner` (may be null).
    void ShowSurroundSettings(YControl* owner);

    std::unique_ptr<YMenu> Menu;

private:
    YVornaxisAudioEffectPlugin& m_plugin;
};
