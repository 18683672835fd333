// The two-pass high-pass kernel built for AVX2: four lanes of one biquad section's state.
#pragma once

namespace YAudioFilters::Detail
{
// One biquad section for four lanes: lanes 0 and 1 are channels a and b of the first pass, lanes 2 and 3
// the same channels of the second pass. Coefficients and history, as IIRState::Biquad holds them.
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

// Runs channels a (da) and b (db) in place through `count` sections (1 or 2) and the 1e-15 guard after
// each section and once more, then through the second pass's sections the same way; the second pass works
// one sample behind the first, so both share one vector. Each lane does the scalar operations in their
// order, so the bits are those of the two passes one after the other. Only where the processor has AVX2.
void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n);
} // namespace YAudioFilters::Detail
