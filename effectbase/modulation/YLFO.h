// YLFO: a modulator of the effect base ("LFO"): its settings, its shape, envelope, host sync and targets.
#pragma once

#include "core/YStoreContext.h"
#include "core/containers/YFirstUseArray.h"
#include "dsp/analysis/YPitchAutoTune.h"
#include "dsp/analysis/YPitchDetectorFFT.h"
#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "dsp/dynamics/YFollowerSideChain.h"
#include "dsp/envelopes/YADSR.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/parameters/YParameterToEditContainer.h"
#include "effectbase/presets/YDSPPresetOwners.h"
#include "plugin/YAudioPluginHostSync.h"
#include "plugin/midi/YMIDIProcessor.h"
#include "plugin/midi/YMIDIResetProcessor.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One modulator: every setting the user or the host changes is a descriptor (its current value is the
// setting), plus the flags and modes of its five sources (plain LFO shape, level follower, MIDI or audio
// envelope, random generator, pitch detector), its shape generator, its ADSR, its host synchroniser and its
// target list. The plug-in object creates four, sets Owner and Index right after construction and
// registers the MIDI reset base as one of its MIDI sub-processors.
//
// Threads: settings change on the main thread (editor, loading) or through host parameters; the per-block
// update (ProcessBlock), the notes (ProcessNotePerform, PerformReset) and the run state belong to the audio
// thread, which allocates, throws and waits for nothing there once PrepareProcessing sized the buffers (the
// target list is read under the owner's ModulatorTargetLock, which the main thread holds around list edits;
// the block only tries it and leaves the targets at last block's values while it is busy).
class YAudioEffectPluginToAudioPluginAdapter::YLFO : public YParameterToEditContainer<YLFOParameter>,
                                                     public YMIDIResetProcessor
{
public:
    // Reset: one disabled target, every descriptor and flag at its default. Allocates (the generator
    // renders its table). The first form keeps the "Enabled" descriptor in storage of its own; the second
    // in `enabledStorage`, which must outlive the modulator (the owner keeps its modulators' switches side
    // by side, so that a block that reads them touches none of the modulator objects).
    YLFO();
    explicit YLFO(YPluginParameterDescriptor& enabledStorage);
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

private:
    explicit YLFO(YPluginParameterDescriptor* enabledStorage);
    // The "Enabled" descriptor when no storage was handed over.
    std::unique_ptr<YPluginParameterDescriptor> OwnedEnabled;

public:
    // The "Enabled" switch's descriptor: in the owner's storage or in OwnedEnabled.
    YPluginParameterDescriptor& Enabled;
    // The modulator's switch, the on/off state its "enable" check box in the editor shows: it follows
    // "Enabled" after each load, host change and random setting, and "Enabled" follows it when the box is
    // clicked. Then the state seen at the previous block.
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
    // The generator and ADSR editors of the shown settings window (null while none is shown): the shape
    // and envelope composites follow them.
    void* WatchedSignalEditor = nullptr;
    void* WatchedADSREditor = nullptr;
    // Closes and deletes the settings window (the owner's ReleaseLFOEditor).
    void ReleaseEditor() override;

    // --- Run state (audio thread) --------------------------------------------------------------------------

    // Phase in cycles (the fraction is taken above 1), the follower's last level and the envelope's last
    // value.
    double Phase = 0.0;
    double FollowerValue = 0.0;
    double EnvelopeValue = 0.0;
    // Hz; 0 until processing is prepared.
    double SampleRate = 0.0;

    // --- Presets and random settings (YLFOPresets.cpp)
    // ------------------------------------------------------

    // The modulator's own presets (family "YModulator", named by the constructor; current preset in
    // CurrentPreset) and its target list's presets (family named by the plug-in's SetPresetDirectories;
    // current preset in TargetListPreset).
    YPresetManagerT<YLFO> PresetManager;
    YPresetManagerT<YParameterToEditContainer<YLFOParameter>> TargetListPresetManager;
    // The presets of the shape generator (family "YSignalGenerator") and of the MIDI envelope (family
    // "YADSR"), named by the constructor; the generator's and the envelope's editors show them.
    YSignalGeneratorPresetOwner SignalPresetOwner{&Signal};
    YPresetManagerT<YSignalGeneratorPresetOwner> SignalPresetManager;
    YADSRPresetOwner EnvelopePresetOwner{&Envelope};
    YPresetManagerT<YADSRPresetOwner> EnvelopePresetManager;
    // The modulator's own presets: the record without its enabled state and targets. SavePreset asks for
    // the name unless `silent` (false when cancelled); LoadPreset holds the owner's processing lock while
    // the record loads, then refreshes the modulator buttons, and answers true. Main thread.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent);
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);

    // Switches the modulator off: under the owner's processing lock and ModulatorTargetLock, an enabled
    // modulator first gives its targets their stored values back (RestoreTargetValues).
    void Disable();
    // Every target that drives its parameter and holds a stored value (0 or more) sets its parameter back
    // to that value through the owner (the host hears of it unless automation is held). Main thread,
    // under the owner's processing lock.
    void RestoreTargetValues();
    // New random settings under the owner's processing lock: stored values given back when enabled, new
    // random targets, settings drawn from the modulator's presets (RandomizeFromPresets), targets bound
    // again by their parameter IDs, and their parameters' present values stored. Throws what the preset
    // store throws (a missing module, a damaged preset).
    void Randomize();
    // Under ModulatorTargetLock: the list is cut to its first target, which gets a random parameter; a
    // byte draw b then adds 0 (b < 16), 1 (b < 81) or 2 further targets with random parameters, each
    // dropped again when its parameter is already a target. Draws from the shared generator. Nothing
    // without an owner.
    void RandomizeTargets();
    // Under ModulatorTargetLock every target stores its parameter's present value. Nothing without an
    // owner.
    void StoreTargetValues();

    // --- Clipboard (YLFOClipboard.cpp) ---------------------------------------------------------------------

    // The clipboard format of one modulator: the element "Modulator" as the record stores it, targets and
    // enabled state included.
    static constexpr const char* ClipboardFormat = "VornaxisModulator";
    // Puts the modulator on the clipboard, stored under the owner's processing lock and the target lock.
    // Main thread. Throws the clipboard's YException.
    void CopyToClipboard();
    // Loads the modulator from the clipboard: the data is read and parsed first (a clipboard without
    // modulator data, or data that is no XML, throws the clipboard's or the reader's YException and
    // changes nothing), then loaded under the owner's processing lock and the target lock, and the
    // modulator prepared for processing again. Main thread.
    void PasteFromClipboard();

    // --- Processing (YLFOProcessing.cpp) -------------------------------------------------------------------

    // Analysed channels at most (main or side-chain bus).
    static constexpr int32_t MaxAnalysedChannels = 8;

    // One sub-block of n samples: takes over the extra target settings, computes the output (-1 ... 1) of
    // the mode from the shape, the follower, the envelope, the random source or the pitch detector, moves
    // the phase and writes every enabled target through the owner (none without an owner). `inputs` and
    // `sideChain` are channel pointer arrays of at least `channels` entries (null arrays or null entries
    // are skipped; sideChain is null when no side-chain bus is connected). A modulator not prepared
    // (SampleRate 0) does nothing and answers 0. Audio thread, under the owner's processing lock; no
    // allocation.
    double ProcessBlock(const YHostTransport& transport, float* const* inputs, float* const* sideChain,
                        int32_t n, int32_t channels);
    // Takes over changed values of the extra "Value", "MaxValue", "Range" descriptors into targets 2 to 4.
    void SyncExtraTargets() { YParameterToEditContainerBase::SyncExtraTargets(); }
    // The shape table (kTableLength floats) read at phase p with linear interpolation; only the fraction of
    // p counts (a negative or large p reads inside the period) and a p that is not finite reads entry 0.
    static double ReadTable(const float* table, double p);
    // The random source's hash of an integer: 0 ... 1 in steps of 1/65535.
    static double RandomHash(uint64_t a);
    // The integer part of a random source time t: 0 for t below 0 or not finite, the largest value for t at
    // or beyond 2^64.
    static uint64_t RandomTimeIndex(double t);
    // The random source's value 0 ... 1 at time t (Smooth or Steps, by Smoothness); any other random mode
    // answers `shape`.
    double RandomValueAt(double t, double shape) const;
    // Applies an envelope action to the voice `offset` samples from now (Start single and Start start,
    // Start forced starts a fresh voice, Stop single and Stop release at once, Ignore nothing).
    void ApplyEnvelopeAction(YLFOEnvelopeAction action, double offset);
    // Notes of the MIDI envelope: a disabled modulator ignores them (its reset settings too); otherwise the
    // reset settings may restart the phase and, in "MIDI Envelope" mode with the "MIDI" trigger, note-ons
    // apply the action on trigger and note-offs the action on release, the single actions counting held
    // notes so that a chord starts and releases the envelope once.
    void ProcessNotePerform(YMIDINoteEvent& event) override;
    YLock& GetTargetLock() const override;

    // Prepares for a sample rate (Hz) and sub-blocks of up to `maxBlock` samples: work buffers, the
    // follower and its detector filter, the envelope (rendered, its voice reset), the pitch detector and
    // the auto-tune stage; the phase stays. `lock` is the owner's processing lock the envelope's rendering
    // holds (may be null). Main thread, while no block runs; allocates.
    void PrepareProcessing(double rate, int32_t maxBlock, YSynchronizer* lock);
    // Takes the stored follower and side-chain settings, the follower descriptors (attack, release, RMS
    // length, hold) and the detector band into the follower and the filter that processing runs. Main
    // thread under the processing lock, or in preparation; allocates.
    void SnapshotFollower();
    // Whether the follower settings differ from those the follower was prepared with.
    bool FollowerSettingsChanged() const;

    // What processing runs, apart from the stored settings (which keep what was loaded): the follower's
    // settings (FollowerDetector with the four follower descriptors) prepared into FollowerShapes, its
    // state, and the side-chain filter (FollowerSideChain with the band of the three band descriptors) with
    // its channel states.
    YDynamicsProcessorFollower FollowerSettings;
    YDynamicsProcessorFollower::ChannelState FollowerState;
    YFollowerSideChain FollowerFilter;
    // The filter's state of analysed channel c (0 ... MaxAnalysedChannels - 1), made or reset by the first
    // call after PrepareProcessing: the states of channels never filtered are never written, so their
    // storage costs no memory. Audio thread; no allocation.
    YFollowerSideChain::ChannelState& FollowerFilterState(int32_t c);
    // Level and filter work buffers, one per analysed channel, of LevelScratchLength samples each, made by
    // PrepareProcessing. A block writes them before it reads them, so they are not cleared (their pages
    // stay untouched until a mode that analyses the input first runs).
    std::unique_ptr<float[]> LevelScratch[MaxAnalysedChannels];
    int32_t LevelScratchLength = 0;
    YPitchDetectorFFT PitchDetector;
    YPitchAutoTune AutoTune;
    // Last pitch output (-1 ... 1; kept while nothing is detected), the random source's own clock (units
    // of half a second) and the audio trigger (gate open, smoothed power).
    double PitchValue = 0.0;
    double RandomClock = 0.0;
    bool EnvelopeGate = false;
    double EnvelopeEnergy = 0.0;
    // Set by the block that found the follower settings changed; the main thread takes them over.
    std::atomic<bool> FollowerSnapshotPending{false};

private:
    // The output of a non-"Normal" mode's value v (0 ... 1): projected onto the shape or 2v - 1.
    double MapModeValue(const float* table, double v, bool project, const YPluginParameterDescriptor& phase,
                        const YPluginParameterDescriptor& interval) const;
    // The mapped follower level (0 ... 1) of k analysed channels.
    double FollowerLevel(const float* const* channels, int32_t k, int32_t n);
    // The audio trigger's gate over k channels; a change applies the action on trigger or on release.
    void RunAudioTrigger(const float* const* channels, int32_t k, int32_t n);
    // The pitch output (-1 ... 1) of one channel; the previous output while nothing is detected.
    double PitchOutput(const float* channel, int32_t n);
    // Hands the pitch settings to the detector, each only when it changed.
    void ConfigurePitchDetector();
    // Every enabled target follows the output, under the target lock when it is free at once (otherwise
    // the targets keep last block's values).
    void WriteTargets(double out);

    // Settings last converted: the detector band (log10 Hz and Hz) and the level range (dB and gains).
    double m_bandMin = -1.0;
    double m_bandMax = -1.0;
    double m_bandLow = 0.0;
    double m_bandHigh = 0.0;
    double m_levelMin = 1.0;
    double m_levelMax = 1.0;
    double m_gainLow = 0.0;
    double m_gainHigh = 0.0;
    // What the detectors were last configured with (compared before reconfiguring them).
    double m_pitchAccuracy = -1.0;
    double m_autoTuneSpeed = -1.0;
    double m_autoTuneDepth = -1.0;
    double m_envelopeTempo = -2.0;
    // The host blocks counted while the modulator has no owner (each ProcessBlock is one).
    uint32_t m_ownHostBlocks = 0;

    // The stored side-chain settings FollowerFilter last took over. Taking them over goes through the
    // settings' text form (which rounds them), so identical settings give an identical filter and are not
    // taken over again.
    struct TakenSideChain
    {
        bool valid = false; // false: none taken yet, or settings that are always taken over
        bool flags[4] = {};
        double band[4] = {};
        YEqualizerBandPoint bands[YEqualizerBase::BandCount];
        bool autoListen = false;

        // Whether `source` has exactly (bit for bit) the settings last taken.
        bool Matches(const YFollowerSideChain& source) const;
        // Remembers the settings of `source` just taken over; an equalizer with frequency areas or
        // attached cut frequencies is always taken over again.
        void Take(const YFollowerSideChain& source);
    };
    TakenSideChain m_takenSideChain;

    // The filter's channel states (FollowerFilterState), made at first use and reset after each preparation.
    YFirstUseArray<YFollowerSideChain::ChannelState, MaxAnalysedChannels> m_filterStates;
};
