// Biquad designs of four frequencies at a time, built for AVX2.
#pragma once

#include "dsp/filters/YFilter.h"

#include <cstdint>

namespace YAudioFilters::Detail
{
// Designs out[i] for the leading frequencies hz[i] (Hz) of one biquad type (not a one-pole form), Q
// (twoQ = Q + Q) and linear amplitude A, four at a time: each lane has the bits of the one-by-one design
// with YSineCosine's sine and cosine of hz[i] x 2 pi / sampleRate. Answers how many it designed, a
// multiple of four: it stops before the first four with an angle outside 0 ... 3.2 (or a NaN) and
// before a rest of fewer than four. sine and cosine get those of the last design made (untouched when
// none). Only where the processor has AVX2; allocates nothing.
int32_t DesignBiquadsAVX2(FilterType type, double A, double twoQ, double sampleRate, const double* hz,
                          int32_t count, BiquadCoefficients* out, double& sine, double& cosine);
} // namespace YAudioFilters::Detail
