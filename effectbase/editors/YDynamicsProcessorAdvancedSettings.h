// YDynamicsProcessorAdvancedSettings: the window of a dynamics follower's less common settings.
#pragma once

#include "core/containers/YStringList.h"
#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "gui/controls/YControl.h"
#include "gui/widgets/YDialogHelpers.h"

class YCaptionButton;
class YEqualizerEditor;
class YFollowerSideChain;
class YGraphEditor;

// Edits, in place, the detector's true RMS and true hold, the side chain's psycho-acoustic prefiltering
// and spectral smoothing, the attack and release curve laws with their custom shapes (editable only
// while their law is "Custom" or "Custom (logarithmic)") and the side-chain equalizer (its editor from
// the equalizer's editor part, enabled with the "Enabled" caption button). Every change raises
// OnSettingsChanged: the owner prepares the follower again, since shapes and laws take effect at Prepare.
// The edited objects and the equalizer part outlive the window. Main thread.
class YDynamicsProcessorAdvancedSettings : public YWindow
{
public:
    YDynamicsProcessorAdvancedSettings(YDynamicsProcessorFollower::YAttackReleaseProcessor& processor,
                                       YDynamicsProcessorFollower& settings, YFollowerSideChain& sideChain,
                                       YEqualizerEditor& equalizerPart, const YString& caption,
                                       const YString& id);
    ~YDynamicsProcessorAdvancedSettings() override;

    // Enables each shape editor while its law is a custom one, the equalizer editor with its switch.
    void UpdateEnabledStates();

    YDynamicsProcessorFollower::YAttackReleaseProcessor& processor;
    YDynamicsProcessorFollower& settings;
    YFollowerSideChain& sideChain;
    YOnNotifyEvent OnSettingsChanged;
    YEnvelopeGraph attackGraph;
    YEnvelopeGraph releaseGraph;
    YGraphEditor* attackEditor = nullptr;
    YGraphEditor* releaseEditor = nullptr;
    YGraphEditor* equalizerEditor = nullptr;
    YCaptionButton* equalizerButton = nullptr;
    YDialogButtons buttons;

private:
    // A check box bound to `state` whose help is the module's documentation text `helpKey`; with an
    // explanation, the text is a bold title with the explanation below it.
    void AddCheck(YControl* panel, const char* id, const char* text, char& state, const char* helpKey,
                  const char* explanation = nullptr);
    YGraphEditor* AddShapeEditor(YControl* parent, const char* id, const char* caption, YEnvelopeGraph& graph,
                                 YEnvelope& shape);
    void OnControlChanged(YOnNotifyParams* params);
    void OnEqualizerEnabled(YOnItemParams<YCaptionButton*>* params);
    // The check box bytes into the edited flags.
    void Apply();
    void Changed();

    char m_flags[4] = {0, 0, 0, 0};
    YStringList m_modeNames;
};
