// LFOEditor: the settings window of one modulator (caption buttons, mode pages and target list).
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/YTargetListWindow.h"
#include "effectbase/modulation/YLFO.h"
#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class YADSREditor;
class YCaptionButton;
class YCaptionButtonEnable;
class YContainerWithTabSet;
class YDynamicsProcessorAdvancedSettings;
class YEqualizerEditor;
class YSignalGeneratorEditor;
class YTabSet;

// The window of modulator `index` ("Modulator_Editor_" and index + 1): the caption buttons (Enable,
// Random with one step of undo, the modulator's presets, Copy, Paste, automation read and write), the mode
// container "LFOMode" with the pages "Normal", "Follower", "Envelope", "Random" and "Pitch" (tab index =
// mode), and the target panel "LFOParameters" with the target list and the selected target's range. The
// controls write the modulator directly; the target list changes under the plug-in's processing lock and
// the modulator target lock, held only while the list itself changes (never while rows are built or a
// selector, message box or window is open). Main thread; the plug-in object keeps the window.
class LFOEditor : public YTargetListWindow<YAudioEffectPluginToAudioPluginAdapter::YLFO,
                                           YAudioEffectPluginToAudioPluginAdapter::YLFOParameter>
{
public:
    LFOEditor(int32_t index, Adapter::YLFO& modulator, Adapter& plugin);
    ~LFOEditor() override;

    // The value controls, the audio-trigger controls (enabled only with the trigger "Audio"), the rate tab
    // (from the host synchronisation) and the switched look of the projection and auto-tune panels.
    void Actualise() override;
    // After the modulator's settings were replaced: the target section with its list rebuilt,
    // Actualise, the mode's tab (quietly) and the layout.
    void Refresh();

    // --- Handlers (public so that tests drive them as the controls do) ------------------------------------

    // Without Shift: the settings are kept for one undo, then drawn from the modulator's presets. With
    // Shift: a running modulator gives its targets their values back, the kept settings come back once
    // (both under the processing and target locks), the host hears of it, then Refresh.
    void OnRandom(YOnItemParams<YCaptionButton*>* params);
    // Copy and Paste of the whole modulator ("VornaxisModulator"); a failed paste changes nothing.
    void OnCopy(YOnItemParams<YCaptionButton*>* params);
    void OnPaste(YOnItemParams<YCaptionButton*>* params);
    void OnPresetLoaded(YOnNotifyParams* params);
    // The selected tab becomes the modulator's mode.
    void OnModeChange(YOnNotifyParams* params);
    // "Sync" (tab 1) switches the host synchronisation on, "Frequency" (tab 0) off.
    void OnRateModeChange(YOnNotifyParams* params);
    void OnSyncChange(YOnNotifyParams* params);
    // The follower's timing changed: under the editor lock and then the processing lock the follower is
    // set up again.
    void OnFollowerTimingChange(YOnNotifyParams* params);
    // A new advanced detector window (the previous one deleted), shown modeless.
    void OnAdvancedDetectorSettings(YOnClickParams* params);
    void OnEnvelopeModeChange(YOnNotifyParams* params);

    int32_t Index = 0;
    Adapter::YLFO* Modulator = nullptr;

    YCaptionButtonEnable* EnableButton = nullptr;
    YContainerWithTabSet* ModeContainer = nullptr;
    YContainerWithTabSet* RateContainer = nullptr;
    YControl* SyncPage = nullptr;
    YControl* MIDIResetPanel = nullptr;
    YSignalGeneratorEditor* SignalEditor = nullptr;
    YADSREditor* ADSREditor = nullptr;
    YControl* FollowerProjection = nullptr;
    YControl* EnvelopeProjection = nullptr;
    YControl* RandomProjection = nullptr;
    YControl* AutoTunePanel = nullptr;
    YControl* SideChainBox = nullptr;
    YControl* ThresholdOnControl = nullptr;
    YControl* ThresholdOffControl = nullptr;
    YControl* EnvelopeRMSControl = nullptr;
    // Every value control the window made, actualised together.
    std::vector<YControl*> ValueControls;
    std::unique_ptr<YDynamicsProcessorAdvancedSettings> AdvancedSettings;
    // The settings from before the last randomization, and whether they wait for an undo.
    YXmlItem UndoStore;
    bool UndoAvailable = false;

protected:
    // A target leaving its parameter gives it back its kept value: on deletion always, on another choice
    // only while the modulator was on.
    void LeaveParameter(Adapter::YLFOParameter& target, bool removed, bool wasEnabled) override;

private:
    void BuildCaptionButtons();
    void BuildTargetPanel();
    void BuildNormalPage(YControl* page);
    void BuildFollowerPage(YControl* page);
    void BuildEnvelopePage(YControl* page);
    void BuildRandomPage(YControl* page);
    void BuildPitchPage(YControl* page);
    // A page of the mode container with its tab.
    YControl* AddModePage(const char* id, const char* help);
    // A value control over `value` (owned by the control) in the window's editor mode, with its default,
    // help and, with `link`, host automation of that setting. `square`: the value is shown on a square
    // scale.
    template <typename TValue>
    YControl* AddValue(YControl* parent, TValue* value, double defaultValue, const char* label,
                       const char* id, YPluginParameterDescriptor* link, const char* help,
                       bool square = false);
    // A framed panel with a caption in a new top side layout of `parent`, after a gap of 10.
    YControl* AddFramedPanel(YControl* parent, const char* id, const char* caption, int32_t captionType,
                             const char* help);
    // The "Use side-chain" check box, only when the plug-in has a side-chain input.
    void AddSideChainCheckBox(YControl* page);
    // The collapsed panel "Project" with its Enable caption button, Phase and Interval.
    YControl* AddProjectionPanel(YControl* page, bool& project, YPluginParameterDescriptor& phase,
                                 YPluginParameterDescriptor& interval);

    int32_t m_editorMode = 0;
    int32_t m_modeTab = 0;
    int32_t m_rateTab = 0;
    char m_restoreWhenDisabled = 0;
    char m_sideChain = 0;
    // The part of the follower's advanced window that edits its side-chain equalizer.
    std::unique_ptr<YEqualizerEditor> m_equalizerPart;
    // Projection switches and the flags the caption buttons bind (bools of the modulator).
    std::vector<std::pair<YCaptionButtonEnable*, bool*>> m_switchButtons;
};
