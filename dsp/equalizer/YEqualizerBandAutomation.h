// YEqualizerBandAutomation: the mapping between the equalizer's bands and its 42 host parameters.
#pragma once

#include "dsp/equalizer/YEqualizerBase.h"

#include <cstdint>

class YString;

// Parameter i addresses band i / 7 and kind i mod 7 (enable, frequency, gain, Q, type, harmonics depth,
// harmonics semitones), values normalised to 0..1. The host adapter of the plug-in layer forwards to
// these functions; they touch only the band record and never allocate except for names.
struct YEqualizerBandAutomation
{
    static constexpr int KindCount = 7;
    static constexpr int ParameterCount = KindCount * YEqualizerBase::BandCount;

    // "Enable ", "Frequency ", "Gain ", "Q ", "Type ", "Harmonics ", "Harmonics semitones ".
    static const char* const KindLabels[KindCount];

    // The kind's label followed by the band number 1..6 ("Gain 3" for index 16).
    static YString GetLabel(int32_t index);
    // The normalised value of a parameter (an all-pass type set elsewhere reports above 1).
    static double GetValue(const YEqualizerBase& eq, int32_t index);
    // The band field GetValue reads (size: its bytes; index clamped as there).
    static const void* GetField(const YEqualizerBase& eq, int32_t index, int32_t& size);
    // Sets the band field from a normalised value (clamped to 0..1 first; NaN counts as 0).
    static void SetValue(YEqualizerBase& eq, int32_t index, double value);
    // The normalised value of a number typed for the kind, clamped to 0..1 (NaN gives the value's
    // lower end); the enable kind takes the integer as a signed 8-bit number, the type kind gives 0.
    static double ParseNumber(int32_t kind, double number);
    // Interpolated: frequency, gain, Q, harmonics depth and semitones.
    static bool IsInterpolated(int32_t kind) { return kind >= 1 && kind <= 6 && kind != 4; }
    // Randomizable: frequency, gain and Q.
    static bool IsRandomizable(int32_t kind) { return kind >= 1 && kind <= 3; }
};
