// The four-lane record of one biquad section that the two-pass high-pass runs on.
#pragma once

namespace YAudioFilters::Detail
{
// One biquad section for four lanes: lanes 0 and 1 are channels a and b of the first pass, lanes 2 and 3
// the same channels of the second pass. Coefficients and history, as IIRState::Biquad holds them. A plain
// record with nothing inline, so that the kernel built for AVX2 may include it.
struct FourLaneSection
{
    alignas(32) double b0[4];
    alignas(32) double b1[4];
    alignas(32) double b2[4];
    alignas(32) double m1[4];
    alignas(32) double m2[4];
    alignas(32) double x1[4];
    alignas(32) double x2[4];
    alignas(32) double y1[4];
    alignas(32) double y2[4];
};
} // namespace YAudioFilters::Detail
