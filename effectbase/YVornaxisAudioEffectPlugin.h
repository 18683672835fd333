// YVornaxisAudioEffectPlugin: the maker's plug-in class: states A to H, upsampling and channel-mode commands.
#pragma once

#include "core/YStoreContext.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>

// The plug-in object every host format creates (through YEffectPluginFacade): the effect base with four
// multiparameters, four modulators, 32 MIDI and 32 note controller records, the eight stored states A to
// H, the upsampling factor and the channel-mode commands. Threads as the base class.
class YVornaxisAudioEffectPlugin : public YAudioEffectPluginToAudioPluginAdapter
{
public:
    // The ABCD morphing window's logic (YVornaxisABCDEditor.h).
    class ABCDEditor;
    // The plug-in settings window (effectbase/editors/YPluginSettingsWindow.h).
    class SettingsWindow;
    // The surround channel switches (effectbase/editors/YSurroundSettingsWindow.h).
    class SurroundSettingsWindow;
    // The screenshot and documentation tool (effectbase/editors/YScreenshotGenerator.h).
    class YGenerateScreenshotsDocumentationTimer;

    static constexpr int StateCount = 8;
    // Channel-mode commands: 10 opens the surround settings, 11 switches the global surround support,
    // 100 + mode chooses a mode.
    static constexpr int32_t CommandSurroundSettings = 10;
    static constexpr int32_t CommandActivateSurround = 11;
    static constexpr int32_t CommandFirstMode = 100;

    // The sub-systems, one channel at least, eight meter channels, the stereo width meter, upsampling 1;
    // tabs follow "EnableTabs" of the global configuration (absent: on).
    YVornaxisAudioEffectPlugin();
    ~YVornaxisAudioEffectPlugin() override;

    // The base's Initialize, then state A holds the starting settings (and InitialState a copy), also
    // when no DSP object could be made. Never throws.
    bool Initialize(const YString& name, const YString& productName, const YString& presetFamilyName,
                    const YString& maker, YPluginEntry factory, const int32_t* editorSize) override;
    // With ProgramChangeSelectsPresets the base's preset program; otherwise state program mod 8 (a negative
    // program counts as 0).
    void SelectProgram(int32_t program) override;

    // Performs a channel-mode command and answers the message to show (empty when there is none): 11 flips
    // the global surround support (the running instance keeps its buses and mode), 100 ... 111 sets the
    // channel mode and re-initialises processing, 10 opens the surround settings. Other ids do nothing.
    // Main thread.
    YString PerformChannelModeCommand(int32_t id);
    // Switches surround channel 0 ... 7 and re-initialises processing (also outside the "Surround" mode).
    void SetSurroundChannel(int32_t channel, bool on);
    // The short text of the channel mode for the top bar's button ("L+R", ..., "7.1").
    YString GetChannelModeButtonText() const;
    // Refreshes ChannelModeButtonCaption and the toolbar's button; true when the caption changed (letter
    // case does not count).
    bool UpdateChannelModeButton();
    // Applies UpsamplingFactor (1 ... 16) to processing, shows it on the toolbar's selector, then refreshes
    // the channel-mode caption.
    void UpdateUpsamplingFactor();

    // The plug-in state: "upsampling" (1 ... 16), "hqupsampling" (applied at once when loading), "AGC",
    // "Limiter", "PresetIndex" (0 ... 7, also the requested state) and the seven other states as
    // sub-items "Preset" + index (loading empties a state whose element is missing), then the base's.
    // Main thread.
    void Store(YStoreContext& context) override;
    // "SampleAccurateEvents", then the base's settings.
    void StoreSettings(YStoreContext& context) override;

    // An AAX host turns the style wizard off first; then the base's (the editors' style is loaded with
    // DefSettings). Main thread.
    bool InitializeYWindows() override;
    const YXmlItem* GetDefaultStyleSettings() const override { return &DefSettings; }

    // Default style settings ("ColorScheme" 1, "SetDefaultColors" 1).
    YXmlItem DefSettings{"DefSettings"};
    int32_t CurrentState = 0;
    int32_t RequestedState = 0;
    int32_t PreviousState = -1;
    // The top bar's A to H selector (not owned; null without editor).
    void* StateSelector = nullptr;
    YXmlItem States[StateCount];
    // State A after Initialize; loaded into a state entered while it is still empty.
    YXmlItem InitialState;
    // The upsampling selector's value, 1 ... 16.
    int32_t UpsamplingFactor = 1;
    YXmlItem RandomUndoSettings;
    bool RandomUndoAvailable = false;
    // The channel-mode button's caption.
    YString ChannelModeButtonCaption;

    // The base's editor, then the toolbar column, the caption and its buttons (the seam's BuildToolbar);
    // the platform-report consent waits for the editor's first tick. A failure of the toolbar ends it
    // quietly and keeps what was built.
    void CreateEditor(YControl* editorControl) override;
    // --- Documentation mode (main thread) ------------------------------------------------------------------

    // The toolbar's last step: while "Doc" and "GenerateScreenshots" or "GenerateDocumentation" are on, the
    // plug-in's screenshot tool (made on first use) begins; it begins once per plug-in object. A YException
    // of its start shows its message over the editor.
    void StartScreenshotsDocumentation();
    // In documentation mode a settings window made for the purpose is shown, documented and closed; then
    // the base's sub-editors.
    void GenerateSubWindowsDoc(YDocumentationContext* context) override;
    // The screenshot and documentation tool; null until the first start. The editor side owns it with the
    // seam (it goes first when the plug-in object goes).
    YGenerateScreenshotsDocumentationTimer* ScreenshotTimer = nullptr;

    // The base's step, then the toolbar forgets the controls of the tree that goes.
    void OnEditorDestroying() override;
    // The base's tick, then the toolbar's (the consent question after an editor build).
    void OnEditorTimer() override;

    // --- States A to H and their morphing (main thread; program changes arrive there too) ----------------

    // Switches from CurrentState to RequestedState: the settings in use go into the state left, the state
    // entered is loaded (InitialState when it was never stored) and the host hears every parameter;
    // PreviousState becomes the state left. Nothing when they are equal; a request outside 0 ... 7 is
    // ignored (RequestedState goes back to CurrentState).
    virtual void PerformChangeAHPreset();
    // The "Morph" button: stores the settings in use into the current state and runs the ABCD window.
    // Confirmed, the morphed settings stay (on A to D the user may move to state E instead); cancelled or
    // closed, the settings from before the window are loaded back.
    void OnPresetMorph();
    // The item loaded when entering `state` (0 ... 7): its stored settings, InitialState when it was
    // never stored (no attributes and no sub-items).
    YXmlItem& GetStateToLoad(int32_t state);
    // StoreSettings of the settings in use into an emptied item, or of an item into the plug-in.
    void StoreSettingsInto(YXmlItem& item);
    void LoadSettingsFrom(YXmlItem& item);

protected:
    // The seam of this class: the base's, with the toolbar, the ABCD window and the screenshot tool
    // (defined with the editors).
    std::unique_ptr<YEffectEditorSeam> CreateEditorSeam() override;
    // Seams of the window system: the ABCD window run modally (1: confirmed; 0 without a window system,
    // as if closed), a Yes/No question over the editor (No without a window system) and the A to H
    // selector shown again (nothing without a toolbar).
    virtual int32_t RunABCDEditor(ABCDEditor& editor);
    virtual bool AskYesNo(const YString& text);
    virtual void ActualiseStateSelector();
    // Selects state `state` on the top bar's selector as a user choice (nothing without a toolbar).
    virtual void SelectStateOnSelector(int32_t state);
    // Opens the surround settings window modally over the editor (nothing without a window system).
    virtual void ShowSurroundSettings();
};
