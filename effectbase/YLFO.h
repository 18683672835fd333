// YLFO: a modulator of the effect base ("LFO"): its settings, its shape, envelope, host sync and targets.
#pragma once

#include "core/YStoreContext.h"
#include "dsp/YADSR.h"
#include "dsp/YDynamicsProcessorFollower.h"
#include "dsp/YFollowerSideChain.h"
#include "dsp/YSignalGenerator.h"
#include "effectbase/YParameterToEditContainer.h"
#include "effectbase/YPresetBase.h"
#include "plugin/YAudioPluginHostSync.h"
#include "plugin/YMIDIResetProcessor.h"

#include <cstdint>

// One modulator: every setting the user or the host changes is a descriptor (its current value is the
// setting), plus the flags and modes of its five sources (plain LFO shape, level follower, MIDI or audio
// envelope, random generator, pitch detector), its shape generator, its ADSR, its host synchroniser and its
// target list. The plug-in object creates four, sets Owner and Index right after construction and
// registers the MIDI reset base as one of its MIDI sub-processors.
//
// This object holds the settings and run state only; the per-block output is computed by the effect base's
// modulation update. Threads: settings change on the main thread (editor, loading) or through host
// parameters; PerformReset and the run state belong to the audio thread.
class YAudioEffectPluginToAudioPluginAdapter::YLFO : public YParameterToEditContainer<YLFOParameter>,
                                                     public YMIDIResetProcessor
{
public:
    // Reset: one disabled target, every descriptor and flag at its default. Allocates (the generator
    // renders its table).
    YLFO();
    ~YLFO() override;

    // A note passed the reset settings: an enabled modulator restarts at the reset phase. Audio thread.
    void PerformReset(const YMIDINoteEvent& event) override;
    // The "Enabled" switch.
    bool IsEnabled() const { return Enabled.boolean.value; }

    // --- Stored record -------------------------------------------------------------------------------------

    // The modulator not in use: one target that drives nothing, off, every descriptor described anew
    // (name, range, default, text, curve), mode "Normal", follower "Logarithmic", every "Project" off,
    // the follower's detector, shapes and side-chain filter at their defaults, run values 0. The shape
    // generator, the ADSR, the MIDI reset settings and the host synchronisation keep their settings.
    // Main thread (the targets under ModulatorTargetLock).
    void Reset();
    // Stores the record into the context's item or loads it (the main keys, the current preset, and the
    // sub-items "MIDIReset", "Envelope" with "Advanced", "MIDIEnvelope", "AudioEnvelope", "Random",
    // "Pitch", "Signal", "Sync"); `withTargets` adds "Enabled", "ParameterListPreset" and the targets
    // (a single modulator's presets leave them out). Loaded numbers are brought into their descriptors'
    // ranges. Loading stops automation recording and makes the owner restart its interpolation. Main
    // thread, under the owner's locks when it loads the plug-in state. Throws what the items throw.
    void Store(YStoreContext& context, bool withTargets);

    // The follower's detector, its shapes and its side-chain filter at their defaults (the detector keeps
    // its sample rate).
    void ResetFollowerDetector();

    // 20 Hz, 50 Hz, 2 kHz and 20 kHz as log10 of Hz: the range and defaults of the frequency settings.
    static constexpr double Log20Hz = 1.3010299956639813;
    static constexpr double Log50Hz = 1.6989700043360187;
    static constexpr double Log2kHz = 3.3010299956639813;
    static constexpr double Log20kHz = 4.301029995663981;

    // The current presets of the modulator's own presets and of its target-list presets.
    YCurrentPreset CurrentPreset;
    YCurrentPreset TargetListPreset;
    // The follower's detector settings, the processor that keeps its custom attack and release shapes,
    // and its side-chain band filter (stored under "Envelope"/"Advanced").
    YDynamicsProcessorFollower FollowerDetector;
    YDynamicsProcessorFollower::YAttackReleaseProcessor FollowerShapes;
    YFollowerSideChain FollowerSideChain;

    // --- Settings ------------------------------------------------------------------------------------------

    YPluginParameterDescriptor Enabled;
    // Copy of the enabled state after each load, and the state seen at the previous block.
    uint8_t EnabledCopy = 0;
    uint8_t WasEnabled = 0;
    // The shape: one period of 8192 samples.
    YSignalGenerator Signal;
    YPluginParameterDescriptor Frequency;
    bool HiSpeed = false;
    YPluginParameterDescriptor SideChain;
    YLFOMode Mode = YLFOMode::Normal;

    // Follower ("Envelope" mode).
    YPluginParameterDescriptor FollowerLFOModulation;
    YPluginParameterDescriptor FollowerAttack;
    YPluginParameterDescriptor FollowerRelease;
    YPluginParameterDescriptor FollowerHold;
    YPluginParameterDescriptor FollowerRMSLength;
    bool FollowerProject = false;
    YPluginParameterDescriptor FollowerPhase;
    YPluginParameterDescriptor FollowerIntervalSize;
    bool FollowerMaximize = false;
    YLFOFollowerMode FollowerMode = YLFOFollowerMode::Logarithmic;
    YPluginParameterDescriptor FollowerLevelMin;
    YPluginParameterDescriptor FollowerLevelMax;
    YPluginParameterDescriptor FollowerThreshold;
    YPluginParameterDescriptor FollowerBandpassMin;
    YPluginParameterDescriptor FollowerBandpassMax;
    YPluginParameterDescriptor FollowerBandpassQ;
    // The detector band-pass settings (Hz, Q, factor) and whether it must be recomputed.
    struct BandPassSettings
    {
        double lowFrequency = 20.0;
        double highFrequency = 20000.0;
        double q = 0.7071;
        double factor = 0.5;
        uint16_t flags[2] = {0, 0};
    } BandPass;
    bool BandPassDirty = true;

    // Envelope ("MIDI Envelope" mode).
    YPluginParameterDescriptor EnvelopeLFOModulation;
    YADSR Envelope;
    YADSR::VoiceState EnvelopeVoice;
    // Notes counted by the single-trigger actions.
    int32_t SingleTriggerCount = 0;
    bool EnvelopeProject = false;
    YPluginParameterDescriptor EnvelopePhase;
    YPluginParameterDescriptor EnvelopeIntervalSize;
    YLFOEnvelopeMode EnvelopeTrigger = YLFOEnvelopeMode::Audio;
    YLFOEnvelopeAction ActionOnTrigger = YLFOEnvelopeAction::StartSingle;
    YLFOEnvelopeAction ActionOnRelease = YLFOEnvelopeAction::StopSingle;
    YPluginParameterDescriptor EnvelopeThresholdOn;
    YPluginParameterDescriptor EnvelopeThresholdOff;
    YPluginParameterDescriptor EnvelopeRMSLength;

    // Random generator ("Random" mode).
    YPluginParameterDescriptor RandomizerLFOModulation;
    YPluginParameterDescriptor RandomizerSpeed;
    YPluginParameterDescriptor RandomizerSmoothness;
    YLFORandomMode RandomMode = YLFORandomMode::Smooth;
    bool SyncToLFO = false;
    bool RandomProject = false;
    YPluginParameterDescriptor RandomizerPhase;
    YPluginParameterDescriptor RandomizerIntervalSize;

    // Pitch detector ("Pitch" mode).
    YPluginParameterDescriptor PitchLFOModulation;
    YPluginParameterDescriptor PitchMinFrequency;
    YPluginParameterDescriptor PitchMaxFrequency;
    YPluginParameterDescriptor PitchMinRecognizedFrequency;
    YPluginParameterDescriptor PitchMaxRecognizedFrequency;
    YPluginParameterDescriptor PitchStabilization;
    YPluginParameterDescriptor PitchSpeed;
    YPluginParameterDescriptor PitchThreshold;
    YPluginParameterDescriptor PitchDetectionAccuracy;
    bool AutoTuneEnable = false;
    YPluginParameterDescriptor PitchAutoTuneSpeed;
    YPluginParameterDescriptor PitchAutoTuneDepth;
    YPluginParameterDescriptor PitchShiftOctaves;
    YPluginParameterDescriptor PitchShiftSemitones;
    YPluginParameterDescriptor PitchShiftCents;

    bool RestoreWhenDisabled = false;
    // 0: free running; 1 ... 4: shares rate and phase with the other modulators of the group.
    int32_t PhaseSyncGroup = 0;
    YAudioPluginHostSync HostSync;
    // The recorded or played-back output ((value + 1) / 2) and the host parameter publishing it (not
    // owned; set by the plug-in's registration).
    YPluginParameterDescriptor AutomatedValue;
    AutomationAdapter* AutomatedValueParameter = nullptr;
    bool AutomationR = false;
    bool AutomationW = false;
    // Position in the plug-in's list, 0 ... 3.
    int32_t Index = 0;

    // --- Run state (audio thread) --------------------------------------------------------------------------

    // Phase in cycles (the fraction is taken above 1), the follower's last level and the envelope's last
    // value.
    double Phase = 0.0;
    double FollowerValue = 0.0;
    double EnvelopeValue = 0.0;
    // Hz; 0 until processing is prepared.
    double SampleRate = 0.0;
};
