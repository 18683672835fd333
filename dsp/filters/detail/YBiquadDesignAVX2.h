// Biquad designs of four frequencies at a time, built for AVX2.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFourLaneSection.h"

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

// The designs of DesignBiquadsAVX2 and a run of two channels through them in one loop: sample i of in0
// and in1 (to out0 and out1, which may be the inputs) through the design of curve[i] (Hz in single
// precision, widened and held below sampleRate x 0.4999 as YGeneralizedFilter::HoldBelowNyquist holds it),
// with the clamped step of the generalized filter's sections (ClampedPairStep), channel k's histories in
// z1[k] and z2[k]: the bits of those designs followed by RunClampedSectionPairSets. Answers how many
// leading samples it did, as DesignBiquadsAVX2 counts them; last, sine, cosine and frequency (Hz) get
// those of the last design made (untouched when none). Where `following` is not null, each sample then goes
// through its two sections (section 0 in lanes 0-1, section 1 in lanes 2-3, channel a in the even lanes;
// the histories updated) with the 1e-15 guard after each and once more: the bits of
// FilterCascade::ProcessChannels with the extra guard over the run's outputs, in the same loop. nanLanes,
// when not null, gets the channels (bit 0 for in0, bit 1 for in1) whose section output held a NaN, the only
// section outputs that are not finite. Only where the processor has AVX2; allocates nothing.
int32_t DesignAndRunBiquadPairAVX2(FilterType type, double A, double twoQ, double sampleRate,
                                   const float* curve, int32_t count, double* z1, double* z2,
                                   const float* in0, const float* in1, float* out0, float* out1,
                                   BiquadCoefficients& last, double& sine, double& cosine, double& frequency,
                                   FourLaneSection* following = nullptr, int* nanLanes = nullptr);
} // namespace YAudioFilters::Detail
