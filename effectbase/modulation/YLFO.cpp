// YLFO: the modulator's reset: its descriptors with their names, ranges, defaults and host mappings.
#include "effectbase/modulation/YLFO.h"

#include "plugin/parameters/YParameterTextCallbacks.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Host positions map to values linearly, by the square or by the fourth power.
enum : uint32_t
{
    Linear = 0,
    Square = 1,
    Fourth = 2,
};

// Whether d already is the number descriptor these arguments make (the same borrowed literals, range and
// text), so that a reset only has to restore its values: a load resets every modulator.
bool IsSameNumber(const YPluginParameterDescriptor& d, const char* name, const char* format, double minimum,
                  double maximum, double defaultValue, YParameterTextCallback text)
{
    // Name and format match by address, not by characters: a reset passes the same literals each
    // time, so the second one hits. A miss costs no more than a rebuild through SetNumber. The
    // scale is not compared because both callers write it afterwards in any case.
    return d.kind == YPluginParameterDescriptor::Kind::Number && d.name.GetLiteral() == name &&
           d.id.IsEmpty() && d.help.IsEmpty() &&
           (format == nullptr ? d.formatText.IsEmpty() : d.formatText.GetLiteral() == format) &&
           d.valueText == text && d.number.minimum == minimum && d.number.maximum == maximum &&
           d.number.defaultValue == defaultValue;
}

// Names and formats arrive as literals, which the descriptor borrows: a reset copies no text, and one of a
// descriptor that already has them only restores the values.
template <size_t N>
void Number(YPluginParameterDescriptor& d, const char (&name)[N], double minimum, double maximum,
            double defaultValue, YParameterTextCallback text, uint32_t scale = Linear)
{
    if (IsSameNumber(d, name, nullptr, minimum, maximum, defaultValue, text))
    {
        // All three go to the default; setting value alone would leave previous and interpolation
        // at the numbers from before the reset.
        d.number.value = defaultValue;
        d.number.previous = defaultValue;
        d.number.interpolation = defaultValue;
    }
    else
    {
        d.SetNumber(name, YString(), YString(), YString(), text, minimum, maximum, defaultValue);
    }
    // SetNumber takes no scale, so it is written here on both paths.
    d.number.scale = scale;
}

template <size_t N, size_t M>
void Formatted(YPluginParameterDescriptor& d, const char (&name)[N], double minimum, double maximum,
               double defaultValue, const char (&format)[M], uint32_t scale = Linear)
{
    if (IsSameNumber(d, name, format, minimum, maximum, defaultValue, nullptr))
    {
        d.number.value = defaultValue;
        d.number.previous = defaultValue;
        d.number.interpolation = defaultValue;
    }
    else
    {
        // The format stands in for the text callback, which is null here; Number does the reverse.
        d.SetNumber(name, YString(), YString(), format, nullptr, minimum, maximum, defaultValue);
    }
    d.number.scale = scale;
}
} // namespace

Adapter::YLFO::YLFO()
    : YLFO(nullptr)
{
}

Adapter::YLFO::YLFO(YPluginParameterDescriptor& enabledStorage)
    : YLFO(&enabledStorage)
{
}

// Enabled refers either to the caller's descriptor, which must then outlive this object, or to the
// one held by OwnedEnabled. OwnedEnabled has to be declared before Enabled, because members are
// initialised in declaration order and the second reads the first.
Adapter::YLFO::YLFO(YPluginParameterDescriptor* enabledStorage)
    : OwnedEnabled(enabledStorage == nullptr ? std::make_unique<YPluginParameterDescriptor>() : nullptr)
    , Enabled(enabledStorage != nullptr ? *enabledStorage : *OwnedEnabled)
{
    // The stored records are the managers' current presets.
    PresetManager.CurrentPresetRef = &CurrentPreset;
    // These pointers lead into the object itself, so its managers would not survive a plain copy
    // or move to another address.
    TargetListPresetManager.CurrentPresetRef = &TargetListPreset;
    SignalPresetManager.CurrentPresetRef = &Signal.currentPreset;
    EnvelopePresetManager.CurrentPresetRef = &Envelope.currentPreset;
    PresetManager.SetFamily(this, "YModulator", nullptr);
    SignalPresetManager.SetFamily(&SignalPresetOwner, "YSignalGenerator", nullptr);
    EnvelopePresetManager.SetFamily(&EnvelopePresetOwner, "YADSR", nullptr);
    // Comes last, as Reset writes through Enabled and gives the descriptors their names, ranges
    // and defaults.
    Reset();
}

// Runs from the constructor and can be called again later, so it assigns settings outright and
// does not count on a fresh object. When Enabled belongs to the caller, that descriptor is
// switched off too.
void Adapter::YLFO::Reset()
{
    KeepOnlyFirstTarget();

    Enabled.SetBool("Enabled", YString(), YString(), false);
    // The two trackers are cleared together with Enabled; left at 1 they would disagree with the
    // descriptor just set to false.
    EnabledCopy = 0;
    WasEnabled = 0;
    RestoreWhenDisabled = false;
    PhaseSyncGroup = 0;
    Number(Frequency, "Frequency", 0.001, 1.0, 0.1, &YFrequencyTextCallback);
    HiSpeed = false;
    Recording = false;
    Phase = 0.0;
    FollowerValue = 0.0;
    EnvelopeValue = 0.0;
    SideChain.SetBool("Side-chain", YString(), YString(), false);
    AutomationR = false;
    AutomationW = false;
    Number(AutomatedValue, "Automated value", 0.0, 1.0, 0.5, &YPercentTextCallback);
    Mode = YLFOMode::Normal;

    Number(FollowerLFOModulation, "Follower - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    FollowerMaximize = false;
    FollowerMode = YLFOFollowerMode::Logarithmic;
    Formatted(FollowerLevelMin, "Follower - Level min", -120.0, 0.0, -50.0, "{+0.2} dB");
    Formatted(FollowerLevelMax, "Follower - Level max", -120.0, 0.0, 0.0, "{+0.2} dB");
    // With the square mapping, half the host's travel reaches a quarter of the range, here 0.25,
    // which leaves more of it to short times.
    Number(FollowerAttack, "Follower - Attack", 0.0, 1.0, 0.01, &YTimeTextCallback, Square);
    Number(FollowerRelease, "Follower - Release", 0.0, 1.0, 0.1, &YTimeTextCallback, Square);
    Number(FollowerHold, "Follower - Hold", 0.0, 1.0, 0.0, &YTimeTextCallback, Square);
    Number(FollowerRMSLength, "Follower - RMS length", 0.0, 0.1, 0.01, &YTimeTextCallback, Square);
    FollowerProject = false;
    Number(FollowerPhase, "Follower - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(FollowerIntervalSize, "Follower - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);
    Number(FollowerThreshold, "Follower - Threshold", 0.0, 1.0, 0.025, &YGainTextCallback);
    // Both band limits are held as the Log constants, not as plain hertz, and so use another text
    // callback than Frequency. The defaults sit at the two ends, so the band starts fully open.
    Number(FollowerBandpassMin, "Follower - Bandpass min", Log20Hz, Log20kHz, Log20Hz,
           &YFrequencyLogTextCallback);
    Number(FollowerBandpassMax, "Follower - Bandpass max", Log20Hz, Log20kHz, Log20kHz,
           &YFrequencyLogTextCallback);
    // The default is 1 / sqrt(2). The fourth-power mapping gives still more travel to low values
    // than the square.
    Formatted(FollowerBandpassQ, "Follower - Bandpass Q", 0.05, 10.0, 0.7071067811865476, "{0.2}", Fourth);
    ResetFollowerDetector();

    Number(EnvelopeLFOModulation, "Envelope - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    EnvelopeTrigger = YLFOEnvelopeMode::Audio;
    ActionOnTrigger = YLFOEnvelopeAction::StartSingle;
    ActionOnRelease = YLFOEnvelopeAction::StopSingle;
    // As gains, 0.1778 is -15 dB and the 0.0562 of the next descriptor is -25 dB, so the on
    // threshold starts 10 dB above the off threshold.
    Number(EnvelopeThresholdOn, "Envelope - Threshold on", 0.0, 1.0, 0.1778279410038923, &YGainTextCallback,
           Square);
    Number(EnvelopeThresholdOff, "Envelope - Threshold off", 0.0, 1.0, 0.05623413251903491,
           &YGainTextCallback, Square);
    Number(EnvelopeRMSLength, "Envelope - RMS length", 0.0, 0.1, 0.01, &YTimeTextCallback, Square);
    EnvelopeProject = false;
    Number(EnvelopePhase, "Envelope - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(EnvelopeIntervalSize, "Envelope - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);

    Number(RandomizerLFOModulation, "Randomizer - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    Number(RandomizerSpeed, "Randomizer - Speed", -10.0, 10.0, 0.0, &YPercentTextCallback);
    Number(RandomizerSmoothness, "Randomizer - Smoothness", 0.0, 1.0, 1.0, &YPercentTextCallback);
    RandomProject = false;
    RandomMode = YLFORandomMode::Smooth;
    SyncToLFO = false;
    Number(RandomizerPhase, "Randomizer - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(RandomizerIntervalSize, "Randomizer - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);

    Number(PitchLFOModulation, "Pitch - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    // Integer and bool descriptors are set up anew at each reset; the shortcut for unchanged
    // descriptors covers Number and Formatted.
    PitchShiftOctaves.SetInteger("Pitch - Shift octaves", YString(), YString(), -10, 10, 0, "{+0}", nullptr);
    PitchShiftSemitones.SetInteger("Pitch - Shift semitones", YString(), YString(), -24, 24, 0, "{+0}",
                                   nullptr);
    Formatted(PitchShiftCents, "Pitch - Shift cents", -100.0, 100.0, 0.0, "{+0.1}");
    Number(PitchMinFrequency, "Pitch - Min frequency", Log20Hz, Log20kHz, Log20Hz,
           &YFrequencyLogTextCallback);
    Number(PitchMaxFrequency, "Pitch - Max frequency", Log20Hz, Log20kHz, Log20kHz,
           &YFrequencyLogTextCallback);
    // The recognised range starts narrower than the allowed one, at Log50Hz ... Log2kHz, while the
    // two limits above start at its ends.
    Number(PitchMinRecognizedFrequency, "Pitch - Min recognized frequency", Log20Hz, Log20kHz, Log50Hz,
           &YFrequencyLogTextCallback);
    Number(PitchMaxRecognizedFrequency, "Pitch - Max recognized frequency", Log20Hz, Log20kHz, Log2kHz,
           &YFrequencyLogTextCallback);
    Number(PitchStabilization, "Pitch - Stabilization", 0.0, 1.0, 0.01, &YTimeTextCallback);
    Number(PitchSpeed, "Pitch - Speed", 0.0, 1.0, 0.75, &YPercentTextCallback);
    Number(PitchThreshold, "Pitch - Threshold", 0.0, 1.0, 0.1, &YGainTextCallback);
    Number(PitchDetectionAccuracy, "Pitch - Detection accuracy", 0.0, 1.0, 0.8, &YPercentTextCallback);
    AutoTuneEnable = false;
    Number(PitchAutoTuneSpeed, "Pitch - Auto-tune speed", 0.0, 1.0, 0.5, &YPercentTextCallback);
    Number(PitchAutoTuneDepth, "Pitch - Auto-tune depth", 0.0, 1.0, 0.5, &YPercentTextCallback);
}

void Adapter::YLFO::ResetFollowerDetector()
{
    // A fresh detector brings its own default rate, so the one in use is saved first and put back;
    // nothing else in Reset would set it again.
    const double sampleRate = FollowerDetector.SampleRate;
    FollowerDetector = YDynamicsProcessorFollower();
    FollowerDetector.SampleRate = sampleRate;
    FollowerShapes.ResetShapes();
    FollowerSideChain.ResetSettings();
}

Adapter::YLFO::~YLFO() = default;

void Adapter::YLFO::PerformReset(const YMIDINoteEvent&)
{
    // Phase returns to the start phase of the active settings, not to 0 as in Reset, and a
    // disabled modulator is left alone. The event itself is not looked at.
    if (IsEnabled())
        Phase = GetActiveSettings().phase;
}
