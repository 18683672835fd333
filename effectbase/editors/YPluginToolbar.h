// YPluginToolbar: the plug-in editor's toolbar column and caption buttons, and the handlers behind them.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YAudioPluginContactMenu.h"
#include "effectbase/editors/YChannelModeMenu.h"
#include "effectbase/editors/YPluginSettingsMenu.h"
#include "gui/controls/YControlEvents.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>
#include <string>

class YButton;
class YCaptionButton;
class YContainer;
class YSelector;
class YTransientWindow;
class YValue;
class YValueButton;

// The global controls of every editor of the plug-in class: the toolbar rows (upsampling, channel mode,
// AGC with "Set", limiter, states A to H, A/B, morphing, copy and paste, MIDI) and the caption buttons
// "settings" and "random". One object per plug-in object, owned by it, so its handlers outlive every
// editor rebuild they start; the controls belong to the editor's tree. Main thread.
class YPluginToolbar : public YEventTarget
{
public:
    // The plug-in's toolbar object (made on first use, owned by the plug-in object).
    static YPluginToolbar& Of(YVornaxisAudioEffectPlugin& plugin);

    explicit YPluginToolbar(YVornaxisAudioEffectPlugin& plugin);
    ~YPluginToolbar() override;

    // The plug-in class's part of the editor build, on the editor control the base built: the online
    // exchange switch of the plug-in configuration ("OnlinePresetExchange", written as 0 when missing),
    // the caption (product and version) and help, then Attach; the consent question waits for the first
    // editor tick (OnEditorTick). Last, the plug-in's StartScreenshotsDocumentation.
    void Build(YControl* editorControl);
    // The editor timer's tick: the first one after Build asks the platform-report consent, once a first
    // start's style wizard has ended (and again while another instance's question is open, or while the
    // host shows no editor to ask over). With the
    // environment variable YQ_EDITOR_GEOMETRY naming a file, every tick first writes the geometry there
    // (WriteGeometry).
    void OnEditorTick();
    // Writes "id left top width height" lines (window pixels) of the toolbar's rows, the controls inside
    // them and the shown caption buttons to `path` (through a temporary name), so that a test host aims its
    // clicks as a person aims by eye. Nothing without an open editor.
    void WriteGeometry(const std::string& path) const;
    // "PlatformReportEnabled" of the plug-in configuration; at 1 the platform report starts. When it is
    // missing, an AAX host stores 1 without a question; otherwise, while the host shows the editor, the
    // question is shown over the editor window as a transient window (YTransientWindow), which returns at
    // once: its answer (Yes 1, No or closed 0) is stored when given, and the report starts at 1. The
    // question's end by its editor going away stores nothing, and the next editor tick of an open editor
    // asks again. Answers the consent, -1 while the question is open, waits for another instance's or for
    // an editor the host shows.
    int32_t AskConsent();
    // The consent question while it is shown; null otherwise.
    YControl* GetConsentQuestion() const;

    // Builds the toolbar container "container" (unframed, with a vertical layout and the rows 1 to 9) as
    // a child of `parent`, stores the upsampling button, the channel-mode button and the state selector,
    // and sets the channel-mode button's text. The caller places the container in a layout of `parent`.
    YContainer* BuildRows(YControl* parent);
    // The whole toolbar on an editor control: the container in a right-hand layout laid out before the
    // editor's other layouts, then the caption buttons.
    void Attach(YControl* editorControl);
    // The caption buttons: "settings" appended, the contact menu's "settingsinfo" after it and, while
    // random settings are available, "random" first.
    void AddCaptionButtons(YControl* editorControl);

    // The handlers of the controls.
    void OnUpsamplingChange(YOnNotifyParams* params);
    void OnChannelModeClick(YOnClickParams* params);
    void OnAGCChange(YOnClickParams* params);
    void OnSetAGCClick(YOnClickParams* params);
    void OnLimiterChange(YOnClickParams* params);
    void OnStatesChange(YOnNotifyParams* params);
    // To the previous state, or B before any switch, through the selector as a user choice.
    void OnABClick(YOnClickParams* params);
    void OnMorphClick(YOnClickParams* params);
    // Copy and paste of the settings through the clipboard format "YAudioPluginSettings"; a failure ends
    // them quietly, a clipboard without such settings changes nothing.
    void OnCopyClick(YOnClickParams* params);
    void OnPasteClick(YOnClickParams* params);
    void OnMIDIClick(YOnClickParams* params);
    // Without Shift: the settings in use become the undo state, then random settings by the modifier
    // keys. With Shift: the undo state comes back once.
    void OnRandomClick(YOnItemParams<YCaptionButton*>* params);
    // The same with the modifier keys given (YModifierKey bits).
    void Randomize(uint32_t modifiers);

    // Forgets the controls of an editor tree that goes (the plug-in's OnEditorDestroying).
    void ForgetControls();
    // Shows `state` on the selector as a user choice (the selector's change switches the state).
    void SelectState(int32_t state);
    // Shows the selected state again.
    void ActualiseSelector();
    // Refreshes the channel-mode caption from the channel mode (the plug-in's UpdateChannelModeButton).
    void UpdateChannelModeButton();
    // Shows the plug-in's channel-mode caption on the button when it differs (letter case aside); lays
    // the editor out again when it changed while the editor is open.
    void ShowChannelModeCaption();

    YValueButton* UpsamplingButton = nullptr;
    YButton* ChannelModeButton = nullptr;
    YSelector* StateSelector = nullptr;
    YPluginSettingsMenu SettingsMenu;
    YChannelModeMenu ChannelModeMenu;
    YAudioPluginContactMenu ContactMenu;

private:
    YControl* EditorWindow() const;
    // The consent question ended: its modal result, 0 when its editor went.
    void OnConsentAnswered(int32_t result);

    // The toolbar's container of the open editor.
    YContainer* m_container = nullptr;
    // The consent question waits for the first editor tick after a build.
    bool m_consentPending = false;
    // The consent question while it is shown.
    std::unique_ptr<YTransientWindow> m_question;

    YVornaxisAudioEffectPlugin& m_plugin;
    // The upsampling factor's value (the button does not own it).
    std::unique_ptr<YValue> m_upsamplingValue;
    // The settings' items of the last copy and the last paste, kept while the editor is open.
    YXmlItem m_copiedSettings;
    YXmlItem m_pastedSettings;
};
