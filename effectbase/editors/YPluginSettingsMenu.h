// YPluginSettingsMenu: the "settings" caption button's menu of the plug-in's global commands.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "gui/controls/YControlEvents.h"

#include <cstdint>
#include <memory>

class YCaptionButton;
class YMenu;

// Builds the settings menu on every click of the "settings" caption button (the previous one goes) and
// performs the chosen command when the menu closes: the settings window (one at a time), default
// settings and size, styles, editor modes, tabs, keyboard input and the CPU benchmark. A YException of
// a command shows its message over the editor window. Main thread.
class YPluginSettingsMenu : public YEventTarget
{
public:
    // Command ids of the menu's entries.
    enum Command : int32_t
    {
        Style = 1,
        StyleWizard = 3,
        RandomStyle = 4,
        Settings = 20,
        SetDefaultEditorSize = 21,
        SetDefaultSettings = 22,
        ResetEditorSizeAndStyle = 23,
        Sliders = 30,
        Knobs = 31,
        Buttons = 32,
        EnableTabs = 39,
        GPUSettings = 50,
        CPUBenchmark = 51,
        EnableKeyboardInput = 52,
    };

    // Works on `plugin` (not owned; it outlives this object).
    explicit YPluginSettingsMenu(YVornaxisAudioEffectPlugin& plugin);
    ~YPluginSettingsMenu() override;

    // Builds a new menu (deleting the previous one) with the entries the current state asks for; not
    // shown. Throws what building throws.
    YMenu& BuildMenu();
    // The caption button's handler: BuildMenu, then the menu shown at the mouse over the editor window;
    // its closing performs the choice. A YException shows an error box and no menu.
    void OnSettingsClick(YOnItemParams<YCaptionButton*>* params);
    // The menu's OnClose: performs the chosen id (nothing for none).
    void OnSettingsMenuClose(YOnNotifyParams* params);
    // Performs command `id`; other ids do nothing. A YException shows its message over the editor window.
    void Perform(int32_t id);
    // Writes a random style ("Style" drawn from the style names, "ColorScheme" 0 ... 7, "SetDefaultColors"
    // 1 and the editor mode after the current one) to the product's style settings file and reloads.
    void SetRandomStyle();

    // The editor's window, null without editor.
    YControl* GetEditorWindow() const;

    // The last menu built and the settings window (both owned; null while none).
    std::unique_ptr<YMenu> Menu;
    std::unique_ptr<YVornaxisAudioEffectPlugin::SettingsWindow> Window;

private:
    void OnSettingsWindowClose(YOnNotifyParams* params);
    void PerformOrThrow(int32_t id);
    void RebuildEditor();

    YVornaxisAudioEffectPlugin& m_plugin;
};
