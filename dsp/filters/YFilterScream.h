// Scream and harmonics filters: section cascades topped by series of resonant peaks.
#pragma once

#include "dsp/filters/YBiquadFilters.h"

#include <cstdint>

// "Harmonics" (57) and "Harmonics (swap)" (58): ten peaks at octave steps from the frequency, gains in dB
// G, G*k, G*k^2 ... with k = sqrt(|Character|), the swap variant alternating their signs.
class YGeneralizedFilter::Filter_Harmonics : public YGeneralizedFilter::Filter_Multi
{
public:
    // variant: the filter type, 57 or 58. Allocates nothing.
    explicit Filter_Harmonics(int32_t variant);
    void SetParameters(const Parameters& p) override;
};

// "Harmonics linear" (59) and "Harmonics linear (swap)" (60): ten peaks at 1, 2, 3 ... times the frequency.
class YGeneralizedFilter::Filter_HarmonicsLinear : public YGeneralizedFilter::Filter_Multi
{
public:
    // variant: the filter type, 59 or 60. Allocates nothing.
    explicit Filter_HarmonicsLinear(int32_t variant);
    void SetParameters(const Parameters& p) override;
};

// "Sub-X" (low-pass) and "Over-X" (high-pass) types: an order-section cascade at the frequency, then octave
// peaks from between half (Character 0) and a quarter (Character 1) of it, falling by 1 - 0.3 * Character
// per octave.
class YGeneralizedFilter::Filter_Scream : public YGeneralizedFilter::Filter_Multi
{
public:
    // sectionType: YAudioFilters LowPass or HighPass; order 1 .. 4. Allocates nothing.
    Filter_Scream(int32_t sectionType, int32_t order);
    void SetParameters(const Parameters& p) override;
};

// "Sub-X linear" types: as Filter_Scream, with the peaks at whole multiples of their first frequency.
class YGeneralizedFilter::Filter_ScreamLinear : public YGeneralizedFilter::Filter_Multi
{
public:
    // sectionType: YAudioFilters LowPass; order 1 .. 4. Allocates nothing.
    Filter_ScreamLinear(int32_t sectionType, int32_t order);
    void SetParameters(const Parameters& p) override;
};

// "Band-X" types: a low-pass cascade at the frequency, one high-pass section an octave lower, then octave
// peaks as Filter_Scream.
class YGeneralizedFilter::Filter_BandScream : public YGeneralizedFilter::Filter_Multi
{
public:
    // order 1 .. 4. Allocates nothing.
    explicit Filter_BandScream(int32_t order);
    void SetParameters(const Parameters& p) override;
};
