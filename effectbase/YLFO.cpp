// YLFO: the modulator's descriptors with their names, ranges, defaults and host mappings.
#include "effectbase/YLFO.h"

#include "plugin/YParameterTextCallbacks.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Host positions map to values linearly, by the square or by the fourth power.
enum : uint32_t
{
    // These numbers go unchanged into a descriptor's number.scale, so renumbering one changes the
    // curve of each setting that names it.
    Linear = 0,
    Square = 1,
    Fourth = 2,
};

// For settings whose text comes from a callback: the format string stays empty. Without a scale
// argument the setting is linear.
void Number(YPluginParameterDescriptor& d, const char* name, double minimum, double maximum,
            double defaultValue, YParameterTextCallback text, uint32_t scale = Linear)
{
    d.SetNumber(name, YString(), YString(), YString(), text, minimum, maximum, defaultValue);
    // Written after SetNumber, so the scale given here is the one that stays.
    d.number.scale = scale;
}

// The counterpart with a format string and no callback. It leaves number.scale alone, so a setting
// that needs a curve must have it set separately.
void Formatted(YPluginParameterDescriptor& d, const char* name, double minimum, double maximum,
               double defaultValue, const char* format)
{
    d.SetNumber(name, YString(), YString(), format, nullptr, minimum, maximum, defaultValue);
}

// 20 Hz and 20 kHz as log10 of Hz: the range of the frequency settings.
constexpr double kLog20Hz = 1.30103;
// The settings hold the exponent, so a linear host position moves evenly in pitch: the middle,
// 2.80103, is about 632 Hz, and each third of the travel is one decade.
constexpr double kLog20kHz = 4.30103;
} // namespace

// Only the descriptors are filled in here; flags, modes and run values already have their member
// initialisers when the body runs.
Adapter::YLFO::YLFO()
{
    Enabled.SetBool("Enabled", YString(), YString(), false);
    Number(Frequency, "Frequency", 0.001, 1.0, 0.1, &YFrequencyTextCallback);
    SideChain.SetBool("Side-chain", YString(), YString(), false);
    // The output is published as (value + 1) / 2, so the default 0.5 stands for an output of 0.
    Number(AutomatedValue, "Automated value", 0.0, 1.0, 0.5, &YPercentTextCallback);

    Number(FollowerLFOModulation, "Follower - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    // The square gives short times more of the host's travel: the default 0.01 sits at position
    // 0.1, not 0.01.
    Number(FollowerAttack, "Follower - Attack", 0.0, 1.0, 0.01, &YTimeTextCallback, Square);
    Number(FollowerRelease, "Follower - Release", 0.0, 1.0, 0.1, &YTimeTextCallback, Square);
    Number(FollowerHold, "Follower - Hold", 0.0, 1.0, 0.0, &YTimeTextCallback, Square);
    Number(FollowerRMSLength, "Follower - RMS length", 0.0, 0.1, 0.01, &YTimeTextCallback, Square);
    Number(FollowerPhase, "Follower - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(FollowerIntervalSize, "Follower - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);
    Formatted(FollowerLevelMin, "Follower - Level min", -120.0, 0.0, -50.0, "{+0.2} dB");
    Formatted(FollowerLevelMax, "Follower - Level max", -120.0, 0.0, 0.0, "{+0.2} dB");
    Number(FollowerThreshold, "Follower - Threshold", 0.0, 1.0, 0.025, &YGainTextCallback);
    // The two band limits default to opposite ends of one range, so the band starts fully open.
    Number(FollowerBandpassMin, "Follower - Bandpass min", kLog20Hz, kLog20kHz, kLog20Hz,
           &YFrequencyLogTextCallback);
    Number(FollowerBandpassMax, "Follower - Bandpass max", kLog20Hz, kLog20kHz, kLog20kHz,
           &YFrequencyLogTextCallback);
    // Needs both a format string and a curve, which neither helper offers together. With the
    // fourth power the default sits near the middle: (0.7071 - 0.05) / 9.95 = 0.066, whose fourth
    // root is about 0.507.
    FollowerBandpassQ.SetNumber("Follower - Bandpass Q", YString(), YString(), "{0.2}", nullptr, 0.05, 10.0,
                                0.7071067811865476);
    FollowerBandpassQ.number.scale = Fourth;

    Number(EnvelopeLFOModulation, "Envelope - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    // The default for on lies above the one for off, so a level between 0.056 and 0.178 crosses
    // neither.
    Number(EnvelopeThresholdOn, "Envelope - Threshold on", 0.0, 1.0, 0.1778279410038923, &YGainTextCallback,
           Square);
    Number(EnvelopeThresholdOff, "Envelope - Threshold off", 0.0, 1.0, 0.05623413251903491,
           &YGainTextCallback, Square);
    Number(EnvelopeRMSLength, "Envelope - RMS length", 0.0, 0.1, 0.01, &YTimeTextCallback, Square);
    Number(EnvelopePhase, "Envelope - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(EnvelopeIntervalSize, "Envelope - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);

    Number(RandomizerLFOModulation, "Randomizer - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    // Signed range: no speed is host position 0.5, and 5 is position 0.75.
    Number(RandomizerSpeed, "Randomizer - Speed", -10.0, 10.0, 0.0, &YPercentTextCallback);
    Number(RandomizerSmoothness, "Randomizer - Smoothness", 0.0, 1.0, 1.0, &YPercentTextCallback);
    Number(RandomizerPhase, "Randomizer - Phase", 0.0, 1.0, 0.75, &YPhaseTextCallback);
    Number(RandomizerIntervalSize, "Randomizer - Interval size", 0.0, 2.0, 0.5, &YPhaseTextCallback);

    Number(PitchLFOModulation, "Pitch - LFO modulation", 0.0, 1.0, 0.0, &YPercentTextCallback);
    Number(PitchMinFrequency, "Pitch - Min frequency", kLog20Hz, kLog20kHz, kLog20Hz,
           &YFrequencyLogTextCallback);
    Number(PitchMaxFrequency, "Pitch - Max frequency", kLog20Hz, kLog20kHz, kLog20kHz,
           &YFrequencyLogTextCallback);
    // Defaults are log10 of 50 Hz and 2 kHz, narrower than the min and max frequency above, which
    // default to the full range.
    Number(PitchMinRecognizedFrequency, "Pitch - Min recognized frequency", kLog20Hz, kLog20kHz,
           1.6989700043360187, &YFrequencyLogTextCallback);
    Number(PitchMaxRecognizedFrequency, "Pitch - Max recognized frequency", kLog20Hz, kLog20kHz,
           3.3010299956639813, &YFrequencyLogTextCallback);
    // Linear, unlike the follower's times, so the default 0.01 is also host position 0.01.
    Number(PitchStabilization, "Pitch - Stabilization", 0.0, 1.0, 0.01, &YTimeTextCallback);
    Number(PitchSpeed, "Pitch - Speed", 0.0, 1.0, 0.75, &YPercentTextCallback);
    Number(PitchThreshold, "Pitch - Threshold", 0.0, 1.0, 0.1, &YGainTextCallback);
    Number(PitchDetectionAccuracy, "Pitch - Detection accuracy", 0.0, 1.0, 0.8, &YPercentTextCallback);
    Number(PitchAutoTuneSpeed, "Pitch - Auto-tune speed", 0.0, 1.0, 0.5, &YPercentTextCallback);
    Number(PitchAutoTuneDepth, "Pitch - Auto-tune depth", 0.0, 1.0, 0.5, &YPercentTextCallback);
    PitchShiftOctaves.SetInteger("Pitch - Shift octaves", YString(), YString(), -10, 10, 0, "{+0}", nullptr);
    PitchShiftSemitones.SetInteger("Pitch - Shift semitones", YString(), YString(), -24, 24, 0, "{+0}",
                                   nullptr);
    // A number rather than an integer like the octaves and semitones, so fractions of a cent can
    // be set; the text shows one decimal.
    Formatted(PitchShiftCents, "Pitch - Shift cents", -100.0, 100.0, 0.0, "{+0.1}");
}

// AutomatedValueParameter is a plain pointer that is not owned, so it is not deleted here.
Adapter::YLFO::~YLFO() = default;

// The note itself is not read: whichever event arrives, the restart is the same.
void Adapter::YLFO::PerformReset(const YMIDINoteEvent&)
{
    // A disabled modulator keeps its Phase. When enabled, only Phase is set; the follower and
    // envelope values carry on.
    if (IsEnabled())
        Phase = settings.phase;
}
