// The biquad section types of the DSP building blocks.
#pragma once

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
} // namespace YAudioFilters
