// The two-pass high-pass kernel built for AVX2: four lanes of one biquad section's state.
#pragma once

#include "dsp/filters/YFourLaneSection.h"
#include "dsp/filters/detail/YClampedPairStep.h"

namespace YAudioFilters::Detail
{
// Runs channels a (da) and b (db) in place through `count` sections (1 or 2) and the 1e-15 guard after
// each section and once more, then through the second pass's sections the same way. Each lane does the
// scalar operations in their order, so the bits are those of the two passes one after the other. Only
// where the processor has AVX2.
void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n);

// A clamped section on both channels ahead of the passes: its coefficients and channel k's histories in
// z1[k] and z2[k]. A plain record.
struct ClampedPairSection
{
    ClampedPairTaps taps;
    double z1[2], z2[2];
};

// Channels a (da) and b (db) in place through the clamped section (ClampedPairStep), its histories
// updated in `pair`, then RunTwoPassesAVX2: the same bits as the two runs one after the other. Returns
// the channels (bit 0 a, bit 1 b) whose section output held a NaN. Only where the processor has AVX2.
int RunClampedPairThenTwoPassesAVX2(ClampedPairSection& pair, FourLaneSection* sections, int count, float* da,
                                    float* db, int n);
} // namespace YAudioFilters::Detail
