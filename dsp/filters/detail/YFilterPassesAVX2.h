// The two-pass high-pass kernel built for AVX2: four lanes of one biquad section's state.
#pragma once

#include "dsp/filters/YFourLaneSection.h"

namespace YAudioFilters::Detail
{
// Runs channels a (da) and b (db) in place through `count` sections (1 or 2) and the 1e-15 guard after
// each section and once more, then through the second pass's sections the same way; the second pass works
// one sample behind the first, so both share one vector. Each lane does the scalar operations in their
// order, so the bits are those of the two passes one after the other. Only where the processor has AVX2.
void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n);
} // namespace YAudioFilters::Detail
