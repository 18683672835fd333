// YActivePresetsPanel: the easy screen of active presets beside the full editor, and its controls of the
// named multiparameters.
#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"

#include <cstdint>

class YAudioEffectPluginToAudioPluginAdapter;
class YCaptionButton;
class YControl;
class YSelector;

// Builds the area of the active presets in an editor: the easy screen "ActivePresets" (the "Edit"
// switch, the selector of the active presets, the hidden image background, the panel "Editors" with one
// control per named multiparameter, the meters place) and the full editor's area
// "ActivePresetsEditor", of which one is shown by the edit mode; and the caption switch "EditButton".
// Owned by the plug-in object; the controls belong to the editor's tree (ForgetControls when it goes).
// Main thread.
class YActivePresetsPanel : public YEventTarget
{
public:
    // The plug-in's panel object (made on first use, owned by the plug-in object).
    static YActivePresetsPanel& Of(YAudioEffectPluginToAudioPluginAdapter& plugin);

    // Works on `plugin` (not owned; it outlives this object).
    explicit YActivePresetsPanel(YAudioEffectPluginToAudioPluginAdapter& plugin);
    ~YActivePresetsPanel() override;

    // Builds both areas into `editorWindow` and answers the area where the full editor is built: the
    // editor window itself without the easy screen or without presets; null when the list is empty (the
    // easy screen is then switched off and the caller keeps its own area).
    YControl* Create(YControl* editorWindow);
    // Shows the full editor or the easy screen by the edit mode: on a change of view the editor's size is
    // kept for the view left and the other view's size applied; the easy screen's controls are rebuilt,
    // the meters move into the view shown, and the editor window is laid out once at the end. Nothing
    // before Create or without the easy screen.
    void Update();
    // Fills the "Editors" panel: the named multiparameters (a name not empty and not starting with '*')
    // sorted by group (ignoring case, stable), one framed panel per group, rows of up to three controls
    // ("GUISameRow"), a knob per value multiparameter and a button per "Switch" or "Trigger" one; or the
    // "NoEditor" text when there is none.
    void BuildEasyScreen();
    // The selector shows ActivePresetIndex again.
    void ActualiseSelector();
    // Forgets the controls of an editor tree that goes.
    void ForgetControls();

    void OnSelectorChange(YOnNotifyParams* params);
    void OnEditClick(YOnClickParams* params);
    void OnEditCaptionClick(YOnItemParams<YCaptionButton*>* params);
    void OnKnobChange(YOnNotifyParams* params);
    void OnSwitchClick(YOnClickParams* params);

    YControl* EasyPanel = nullptr;
    YControl* EditorPanel = nullptr;
    YControl* Editors = nullptr;
    YControl* ImageBackground = nullptr;
    // The easy screen's place of the meters (they move there while it shows).
    YControl* MetersPanel = nullptr;
    YSelector* Selector = nullptr;

private:
    // The index of a multiparameter control in `list` (MultiParameterEasyKnobs or ...Switches), -1 none.
    static int32_t IndexOf(void* control, const void* list);

    YAudioEffectPluginToAudioPluginAdapter& m_plugin;
};
