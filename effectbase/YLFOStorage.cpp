// YLFO: the stored record of a modulator.
#include "core/YStoreContext.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/YLFO.h"
#include "effectbase/YStateValues.h"
#include "plugin/YPhaseSyncGroups.h"
#include "text/YXmlItem.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A context of the same direction on the named sub-item (added when missing, also when loading).
YStoreContext SubItem(YStoreContext& context, const char* name)
{
    return YStoreContext{context.direction, context.item->GetOrAddSubItem(name)};
}
} // namespace

// One routine both saves and loads: the context's direction decides whether a YStore call writes
// the member or fills it, so a setting added here is covered both ways by one line. Without
// targets, the "Enabled" parameter, the preset of the target list and the targets themselves are
// left out and keep their present values on a load.
void Adapter::YLFO::Store(YStoreContext& context, bool withTargets)
{
    if (withTargets)
        YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    // Taken after "Enabled" may have been loaded, so the copy matches the new value; placed
    // earlier, it would keep the state from before the load. It is refreshed in both directions
    // and also without targets.
    EnabledCopy = IsEnabled() ? 1 : 0;

    YStoreDescriptor(context, "Frequency", Frequency, 0.1);
    YStoreFlag(context, "HiSpeed", HiSpeed, false);
    YStoreFlag(context, "RestoreWhenDisabled", RestoreWhenDisabled, false);
    YStoreInteger(context, "PhaseSyncGroup", PhaseSyncGroup, 0, 0, YPhaseSyncGroups::SlotCount);
    YStoreName(context, "Mode", Mode, YLFOMode::Normal);
    // The side chain setting takes part only when the owner has a second input bus. With one bus,
    // or without an owner, a load leaves SideChain as it was instead of resetting it to 0.
    if (Owner != nullptr && Owner->GetInputBusCount() >= 2)
        YStoreDescriptor(context, "SideChain", SideChain, 0.0);
    YStoreFlag(context, "AutomationR", AutomationR, false);
    YStoreFlag(context, "AutomationW", AutomationW, false);
    YStoreCurrentPreset(CurrentPreset, context);

    if (withTargets)
    {
        // The target list's preset gets an item of its own, because YStoreCurrentPreset has
        // already been called on the modulator's item for CurrentPreset and both would otherwise
        // share one place.
        YStoreContext listPreset = SubItem(context, "ParameterListPreset");
        YStoreCurrentPreset(TargetListPreset, listPreset);
        StoreTargets(context);
    }

    YStoreContext reset = SubItem(context, "MIDIReset");
    YMIDIResetProcessor::Store(reset);

    YStoreContext follower = SubItem(context, "Envelope");
    // An "Enabled" attribute on the "Envelope" item overrules the mode read above, so this step
    // has to stay behind the "Mode" line. A value of 1 gives Envelope and 0 gives Normal, whatever
    // "Mode" named. This routine does not write the attribute when storing.
    if (context.IsLoading() && follower.item->HasAttribute("Enabled"))
    {
        bool enabled = false;
        YStoreFlag(follower, "Enabled", enabled, false);
        Mode = enabled ? YLFOMode::Envelope : YLFOMode::Normal;
    }
    YStoreDescriptor(follower, "LFOModulation", FollowerLFOModulation, 0.0);
    YStoreDescriptor(follower, "Attack", FollowerAttack, 0.01);
    YStoreDescriptor(follower, "Release", FollowerRelease, 0.1);
    YStoreDescriptor(follower, "Hold", FollowerHold, 0.0);
    YStoreDescriptor(follower, "RMSLength", FollowerRMSLength, 0.01);
    YStoreFlag(follower, "Project", FollowerProject, true);
    YStoreDescriptor(follower, "PhaseShift", FollowerPhase, 0.75);
    YStoreDescriptor(follower, "IntervalSize", FollowerIntervalSize, 0.5);
    YStoreFlag(follower, "Maximize", FollowerMaximize, false);
    YStoreName(follower, "FollowerMode", FollowerMode, YLFOFollowerMode::Linear);
    YStoreDescriptor(follower, "LevelMin", FollowerLevelMin, -50.0);
    YStoreDescriptor(follower, "LevelMax", FollowerLevelMax, 0.0);
    YStoreDescriptor(follower, "Threshold", FollowerThreshold, 0.025);
    YStoreDescriptor(follower, "BandPassMin", FollowerBandpassMin, Log20Hz);
    YStoreDescriptor(follower, "BandPassMax", FollowerBandpassMax, Log20kHz);
    YStoreDescriptor(follower, "BandPassQ", FollowerBandpassQ, 0.7071067811865476);
    // Whether "Advanced" exists must be asked before SubItem is called, since SubItem adds a
    // missing item and the question would then always be answered with yes. A record without it
    // resets the detector instead of loading it.
    if (context.IsLoading() && !follower.item->HasSubItem("Advanced"))
    {
        ResetFollowerDetector();
    }
    else
    {
        YStoreContext advanced = SubItem(follower, "Advanced");
        FollowerDetector.Store(advanced);
        FollowerShapes.StoreShapes(advanced);
        FollowerSideChain.Store(advanced, true);
    }
    // The side chain's filters depend on settings that may just have been loaded, so they are
    // prepared again afterwards. A detector whose sample rate is still 0 has nothing to prepare
    // them for, and the step is skipped.
    if (context.IsLoading() && FollowerDetector.SampleRate > 0.0)
        FollowerSideChain.PrepareFilters(FollowerDetector.SampleRate);

    // Envelope.Store and the two action names share this item, so "ActionOn" and "ActionOff" must
    // not be used as keys inside Envelope.Store.
    YStoreContext envelope = SubItem(context, "MIDIEnvelope");
    Envelope.Store(envelope);
    YStoreName(envelope, "ActionOn", ActionOnTrigger, YLFOEnvelopeAction::StartSingle);
    YStoreName(envelope, "ActionOff", ActionOnRelease, YLFOEnvelopeAction::StopSingle);

    YStoreContext audio = SubItem(context, "AudioEnvelope");
    YStoreDescriptor(audio, "LFOModulation", EnvelopeLFOModulation, 0.0);
    YStoreName(audio, "Threshold", EnvelopeTrigger, YLFOEnvelopeMode::Audio);
    // Both thresholds take their default from the parameter itself rather than from a number
    // written here, so changing the parameter's default changes what a missing attribute loads as.
    YStoreDescriptor(audio, "ThresholdOn", EnvelopeThresholdOn, EnvelopeThresholdOn.number.defaultValue);
    YStoreDescriptor(audio, "ThresholdOff", EnvelopeThresholdOff, EnvelopeThresholdOff.number.defaultValue);
    YStoreDescriptor(audio, "RMSLength", EnvelopeRMSLength, 0.01);
    YStoreFlag(audio, "Project", EnvelopeProject, true);
    YStoreDescriptor(audio, "PhaseShift", EnvelopePhase, 0.75);
    YStoreDescriptor(audio, "IntervalSize", EnvelopeIntervalSize, 0.5);

    // Keys such as "LFOModulation", "PhaseShift" and "IntervalSize" occur in several groups; only
    // the separate sub-items keep their values apart.
    YStoreContext random = SubItem(context, "Random");
    YStoreDescriptor(random, "LFOModulation", RandomizerLFOModulation, 0.0);
    YStoreDescriptor(random, "Speed", RandomizerSpeed, 0.0);
    YStoreDescriptor(random, "Smoothness", RandomizerSmoothness, 1.0);
    YStoreName(random, "Mode", RandomMode, YLFORandomMode::Smooth);
    YStoreFlag(random, "SyncToLFO", SyncToLFO, false);
    YStoreFlag(random, "Project", RandomProject, true);
    YStoreDescriptor(random, "PhaseShift", RandomizerPhase, 0.75);
    YStoreDescriptor(random, "IntervalSize", RandomizerIntervalSize, 0.5);

    YStoreContext pitch = SubItem(context, "Pitch");
    YStoreDescriptor(pitch, "LFOModulation", PitchLFOModulation, 0.0);
    YStoreDescriptor(pitch, "ShiftOctaves", PitchShiftOctaves, 0.0);
    YStoreDescriptor(pitch, "ShiftSemitones", PitchShiftSemitones, 0.0);
    YStoreDescriptor(pitch, "ShiftCents", PitchShiftCents, 0.0);
    YStoreDescriptor(pitch, "MinFrequency", PitchMinFrequency, Log20Hz);
    YStoreDescriptor(pitch, "MaxFrequency", PitchMaxFrequency, Log20kHz);
    // The "Rec" pair is a second range beside the one above, and its lower default is Log50Hz
    // instead of Log20Hz.
    YStoreDescriptor(pitch, "MinFrequencyRec", PitchMinRecognizedFrequency, Log50Hz);
    YStoreDescriptor(pitch, "MaxFrequencyRec", PitchMaxRecognizedFrequency, Log20kHz);
    YStoreDescriptor(pitch, "Stabilization", PitchStabilization, 0.0);
    YStoreDescriptor(pitch, "Speed", PitchSpeed, 1.0);
    YStoreDescriptor(pitch, "Threshold", PitchThreshold, 0.0);
    YStoreDescriptor(pitch, "Accuracy", PitchDetectionAccuracy, 0.8);
    YStoreFlag(pitch, "AutoTuneEnable", AutoTuneEnable, false);
    YStoreDescriptor(pitch, "AutoTuneSpeed", PitchAutoTuneSpeed, 0.5);
    YStoreDescriptor(pitch, "AutoTuneDepth", PitchAutoTuneDepth, 0.5);

    YStoreContext signal = SubItem(context, "Signal");
    Signal.Store(signal);
    YStoreContext sync = SubItem(context, "Sync");
    HostSync.Store(sync);

    // Storing ends here. Only a load goes on to clear the recording flag and to raise the owner's
    // interpolationReset, and as with the side chain, the owner may be null.
    if (context.IsStoring())
        return;
    Recording = false;
    if (Owner != nullptr)
        Owner->interpolationReset = true;
}
