// YLFO: the stored record of a modulator.
#include "core/YStoreContext.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/state/YStateValues.h"
#include "plugin/YPhaseSyncGroups.h"
#include "text/xml/YXmlItem.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A context of the same direction on the named sub-item (added when missing, also when loading).
YStoreContext SubItem(YStoreContext& context, const char* name)
{
    // Because a missing sub-item is added on loading too, its fields are then looked up in an
    // empty item. A caller that needs to know whether it was there must ask before calling this.
    return YStoreContext{context.direction, context.item->GetOrAddSubItem(name)};
}
} // namespace

// The same statements save and load; the direction in the context decides which. Without
// withTargets, the enabled state and the target list are left out both ways, so loading such a
// record keeps the ones the modulator has. The names are the keys of the record: changing one
// makes values saved under it unreachable.
void Adapter::YLFO::Store(YStoreContext& context, bool withTargets)
{
    if (withTargets)
        YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    // Refreshed in each case, also when Enabled itself was not part of the record.
    EnabledCopy = IsEnabled() ? 1 : 0;

    YStoreDescriptor(context, "Frequency", Frequency, 0.1);
    YStoreFlag(context, "HiSpeed", HiSpeed, false);
    YStoreFlag(context, "RestoreWhenDisabled", RestoreWhenDisabled, false);
    // Limited to 0 ... SlotCount, where 0 means no group. ProcessBlock subtracts 1 to get the
    // slot, so the upper limit is the last slot.
    YStoreInteger(context, "PhaseSyncGroup", PhaseSyncGroup, 0, 0, YPhaseSyncGroups::SlotCount);
    YStoreName(context, "Mode", Mode, YLFOMode::Normal);
    // With fewer than two input buses the entry is neither written nor read, and the switch keeps
    // its present value.
    if (Owner != nullptr && Owner->GetInputBusCount() >= 2)
        YStoreDescriptor(context, "SideChain", SideChain, 0.0);
    YStoreFlag(context, "AutomationR", AutomationR, false);
    YStoreFlag(context, "AutomationW", AutomationW, false);
    YStoreCurrentPreset(CurrentPreset, context);

    if (withTargets)
    {
        YStoreContext listPreset = SubItem(context, "ParameterListPreset");
        YStoreCurrentPreset(TargetListPreset, listPreset);
        StoreTargets(context);
    }

    YStoreContext reset = SubItem(context, "MIDIReset");
    YMIDIResetProcessor::Store(reset);

    YStoreContext follower = SubItem(context, "Envelope");
    // An "Enabled" attribute on this item overrides the mode read above, so this step must come
    // after it: a record with Mode set to Random and Enabled off ends up in Normal. Storing does
    // not write the attribute here.
    if (context.IsLoading() && follower.item->HasAttribute("Enabled"))
    {
        bool enabled = false;
        YStoreFlag(follower, "Enabled", enabled, false);
        Mode = enabled ? YLFOMode::Envelope : YLFOMode::Normal;
    }
    // The units are those FollowerLevel expects: levels in dB, and band limits as base-10
    // logarithms of the frequency.
    YStoreDescriptors(follower, {{"LFOModulation", &FollowerLFOModulation, 0.0},
                                 {"Attack", &FollowerAttack, 0.01},
                                 {"Release", &FollowerRelease, 0.1},
                                 {"Hold", &FollowerHold, 0.0},
                                 {"RMSLength", &FollowerRMSLength, 0.01},
                                 {"PhaseShift", &FollowerPhase, 0.75},
                                 {"IntervalSize", &FollowerIntervalSize, 0.5},
                                 {"LevelMin", &FollowerLevelMin, -50.0},
                                 {"LevelMax", &FollowerLevelMax, 0.0},
                                 {"Threshold", &FollowerThreshold, 0.025},
                                 {"BandPassMin", &FollowerBandpassMin, Log20Hz},
                                 {"BandPassMax", &FollowerBandpassMax, Log20kHz},
                                 {"BandPassQ", &FollowerBandpassQ, 0.7071067811865476}});
    YStoreFlag(follower, "Project", FollowerProject, true);
    YStoreFlag(follower, "Maximize", FollowerMaximize, false);
    YStoreName(follower, "FollowerMode", FollowerMode, YLFOFollowerMode::Linear);
    // Tested before SubItem is called for "Advanced", since that call would add the item and the
    // test would then always succeed. Without the item the detector goes back to its reset state.
    if (context.IsLoading() && !follower.item->HasSubItem("Advanced"))
    {
        ResetFollowerDetector();
    }
    else
    {
        // Detector, shapes and side chain share this one item, so their keys must not collide.
        YStoreContext advanced = SubItem(follower, "Advanced");
        FollowerDetector.Store(advanced);
        FollowerShapes.StoreShapes(advanced);
        FollowerSideChain.Store(advanced, true);
    }
    // Loaded side-chain settings take effect in its filters only once these are computed, which
    // needs a known sample rate.
    if (context.IsLoading() && FollowerDetector.SampleRate > 0.0)
        FollowerSideChain.PrepareFilters(FollowerDetector.SampleRate);

    YStoreContext envelope = SubItem(context, "MIDIEnvelope");
    Envelope.Store(envelope);
    YStoreName(envelope, "ActionOn", ActionOnTrigger, YLFOEnvelopeAction::StartSingle);
    YStoreName(envelope, "ActionOff", ActionOnRelease, YLFOEnvelopeAction::StopSingle);

    YStoreContext audio = SubItem(context, "AudioEnvelope");
    // The two thresholds take their defaults from their own descriptors, so these are defined in
    // one place.
    YStoreDescriptors(audio,
                      {{"LFOModulation", &EnvelopeLFOModulation, 0.0},
                       {"ThresholdOn", &EnvelopeThresholdOn, EnvelopeThresholdOn.number.defaultValue},
                       {"ThresholdOff", &EnvelopeThresholdOff, EnvelopeThresholdOff.number.defaultValue},
                       {"RMSLength", &EnvelopeRMSLength, 0.01},
                       {"PhaseShift", &EnvelopePhase, 0.75},
                       {"IntervalSize", &EnvelopeIntervalSize, 0.5}});
    // The key "Threshold" holds the choice between audio and MIDI as the trigger, not a level; the
    // levels are ThresholdOn and ThresholdOff.
    YStoreName(audio, "Threshold", EnvelopeTrigger, YLFOEnvelopeMode::Audio);
    YStoreFlag(audio, "Project", EnvelopeProject, true);

    YStoreContext random = SubItem(context, "Random");
    YStoreDescriptors(random, {{"LFOModulation", &RandomizerLFOModulation, 0.0},
                               {"Speed", &RandomizerSpeed, 0.0},
                               {"Smoothness", &RandomizerSmoothness, 1.0},
                               {"PhaseShift", &RandomizerPhase, 0.75},
                               {"IntervalSize", &RandomizerIntervalSize, 0.5}});
    YStoreName(random, "Mode", RandomMode, YLFORandomMode::Smooth);
    YStoreFlag(random, "SyncToLFO", SyncToLFO, false);
    YStoreFlag(random, "Project", RandomProject, true);

    YStoreContext pitch = SubItem(context, "Pitch");
    // Two ranges lie side by side: MinFrequency and MaxFrequency map the pitch to the output in
    // PitchOutput, while the pair ending in Rec limits what the detector searches for. All four
    // are base-10 logarithms.
    YStoreDescriptors(pitch, {{"LFOModulation", &PitchLFOModulation, 0.0},
                              {"ShiftOctaves", &PitchShiftOctaves, 0.0},
                              {"ShiftSemitones", &PitchShiftSemitones, 0.0},
                              {"ShiftCents", &PitchShiftCents, 0.0},
                              {"MinFrequency", &PitchMinFrequency, Log20Hz},
                              {"MaxFrequency", &PitchMaxFrequency, Log20kHz},
                              {"MinFrequencyRec", &PitchMinRecognizedFrequency, Log50Hz},
                              {"MaxFrequencyRec", &PitchMaxRecognizedFrequency, Log20kHz},
                              {"Stabilization", &PitchStabilization, 0.0},
                              {"Speed", &PitchSpeed, 1.0},
                              {"Threshold", &PitchThreshold, 0.0},
                              {"Accuracy", &PitchDetectionAccuracy, 0.8},
                              {"AutoTuneSpeed", &PitchAutoTuneSpeed, 0.5},
                              {"AutoTuneDepth", &PitchAutoTuneDepth, 0.5}});
    YStoreFlag(pitch, "AutoTuneEnable", AutoTuneEnable, false);

    YStoreContext signal = SubItem(context, "Signal");
    Signal.Store(signal);
    YStoreContext sync = SubItem(context, "Sync");
    HostSync.Store(sync);

    // What follows changes the running state, so saving must leave before it.
    if (context.IsStoring())
        return;
    Recording = false;
    if (Owner != nullptr)
        Owner->interpolationReset = true;
}
