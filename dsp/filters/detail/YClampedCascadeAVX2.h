// A cascade of clamped sections on one or two channels, the sections pipelined in the lanes of AVX2
// registers.
#pragma once

#include "dsp/filters/YFilter.h"

#include <cstdint>

namespace YAudioFilters::Detail
{
// The most sections a cascade run takes.
constexpr int kMaxCascadeSections = 12;

// Samples 0 .. n - 1 of `channels` (1 or 2) channels through `count` (1 .. kMaxCascadeSections) clamped
// sections in series: x in double, then per section the clamped step of the generalized filter's sections
// (y = (b0 x + z1) + the offset, limited to -10 .. +10 when outside with a NaN passing; z1 = -a1 y + (b1 x +
// z2); z2 = -a2 y + b2 x), and the last section's y in single precision out. Channel c's history of section
// k is z1[c * kMaxCascadeSections + k] and z2[...], updated. Section k works on sample r - k while section
// 0 takes sample r, so the sections' chains of operations overlap; each lane does the scalar step's
// operations in their order, so the bits are those of the sample loop. An output may be its own channel's
// input. Only where the processor has AVX2; audio thread, allocates nothing.
void RunClampedCascadeAVX2(const BiquadCoefficients* sections, int count, int channels, double* z1,
                           double* z2, const float* in0, const float* in1, float* out0, float* out1, int n);

// The updates of a moving cascade run: at each, the run asks its owner for the sections' coefficients.
struct CascadeUpdates
{
    // Designs the update of sample `at` (in the run's count) into `sections` (the cascade's count of them)
    // and answers the sample of the next update, n or more when the run has none.
    int (*design)(void* owner, int at, BiquadCoefficients* sections);
    void* owner;
    int first;    // the sample of the run's first update, n or more when it has none
    int interval; // the samples between updates from the first on, 0 when there are none
};

// As RunClampedCascadeAVX2 on two channels with the sections' coefficients moving: the samples before the
// first update through `held`, then each update's through the designs `updates` hands out, asked for as the
// update's sample enters the pipeline. An update off the interval's grid (the count's wrap) is taken as it
// comes. Only where the processor has AVX2; audio thread, allocates nothing.
void RunMovingClampedCascadeAVX2(const BiquadCoefficients* held, int count, const CascadeUpdates& updates,
                                 double* z1, double* z2, const float* in0, const float* in1, float* out0,
                                 float* out1, int n);
} // namespace YAudioFilters::Detail
