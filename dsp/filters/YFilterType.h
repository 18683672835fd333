// The biquad section types of the DSP building blocks, with their names, slopes and properties.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

namespace YAudioFilters
{
// Type of one filter section (stored as 32-bit unsigned). Values 0..9 are biquads; LowPass6 and
// HighPass6 are one-pole sections and AllPass6 a first-order all-pass.
enum FilterType : uint32_t
{
    Peak = 0,
    LowShelf = 1,
    HighShelf = 2,
    LowPass = 3,
    HighPass = 4,
    LowPass6 = 5,
    HighPass6 = 6,
    BandPass = 7,
    Notch = 8,
    AllPass = 9,
    AllPass6 = 10,
};

// The stored name of a type ("Peak", "LowShelf", ..., "AllPass" for both all-passes); empty for a value
// above 10.
YString GetFilterTypeName(FilterType type);
// The type of a stored name compared without regard to case; only the names of values 0 to 8 are
// known, so empty or unknown text (the all-pass names included) gives Peak.
FilterType ParseFilterTypeName(const YString& text);

// Per-type properties that decide which band controls are offered; false for a value above 10.
bool FilterTypeHasGain(FilterType type);
bool FilterTypeHasOrder(FilterType type);
bool FilterTypeHasQ(FilterType type);
bool FilterTypeQInPercent(FilterType type);
// The type's button starts a row of two in the type selector.
bool FilterTypeStartsSelectorRow(FilterType type);
// The slope in dB per octave per order: 12 for the biquad low-, high- and all-pass, 6 for the
// first-order types, 0 for the rest.
int FilterTypeDecibelsPerOctave(FilterType type);

// The display name ("Low-pass", "High-shelf", ...); for a type with a slope the text "{0}{2}({1} dB/oct)"
// with {0} the display name, {1} stages x the slope per order and {2} the caller's separator.
YString GetFilterTypeDisplayText(FilterType type, int stages, const YString& separator);

// Names of the slope choices "LP 6", "LP 12", "LP 24" .. "LP 120" and "HP 6" .. "HP 120" (index 0 is
// 6 dB/oct, index k >= 1 is 12 k dB/oct); empty outside 0..10.
YString GetLowPassSlopeName(int index);
YString GetHighPassSlopeName(int index);
// The index of a slope name among the eleven, without regard to case; empty or unknown text gives 0.
int ParseLowPassSlopeName(const YString& text);
int ParseHighPassSlopeName(const YString& text);
} // namespace YAudioFilters
