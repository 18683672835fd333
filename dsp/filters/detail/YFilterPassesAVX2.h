// The two-pass high-pass kernel built for AVX2: four lanes of one biquad section's state.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFourLaneSection.h"

namespace YAudioFilters::Detail
{
// Runs channels a (da) and b (db) in place through `count` sections (1 or 2) and the 1e-15 guard after
// each section and once more, then through the second pass's sections the same way. Each lane does the
// scalar operations in their order, so the bits are those of the two passes one after the other. With
// clear, every lane's history that holds a NaN or an infinity is zeroed after the run, as
// IIRState::ClearNonFiniteHistory does where the Delays are zero. Only where the processor has AVX2.
void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n, bool clear);

// Channels a (da) and b (db) in place through one pass of two sections held in one record: section 0 in
// lanes 0-1, section 1 in lanes 2-3, the second a sample behind the first; the 1e-15 guard after each
// section and, with addGuard, once more after the second: the bits of the two sections one after the other
// (FilterCascade::ProcessChannels). Only where the processor has AVX2.
void RunPassOfTwoSectionsAVX2(FourLaneSection* section, float* da, float* db, int n, bool addGuard);

// Channels a (da) and b (db) in place through a clamped section (ClampedPairStep: the section's coefficients
// and CoefficientOffset, channel k's histories in z1[k] and z2[k], updated), then RunTwoPassesAVX2 with
// clear: the same bits as the two runs one after the other. Returns the channels (bit 0 a, bit 1 b) whose
// section output held a NaN. Only where the processor has AVX2.
int RunClampedPairThenTwoPassesAVX2(const BiquadCoefficients& section, double* z1, double* z2,
                                    FourLaneSection* sections, int count, float* da, float* db, int n);

// The most coefficient sets a moving clamped section takes in one run (at least as many as a block the
// generalized filter leaves waiting holds).
constexpr int kMaxClampedPairSets = 1025;

// The same with the section's coefficients moving: sample r through sets[(r + phase) >> shift], phase below
// 1 << shift and ((n - 1 + phase) >> shift) < kMaxClampedPairSets (RunClampedSectionPairSchedule's run).
int RunMovingClampedPairThenTwoPassesAVX2(const BiquadCoefficients* sets, int phase, int shift, double* z1,
                                          double* z2, FourLaneSection* sections, int count, float* da,
                                          float* db, int n);
} // namespace YAudioFilters::Detail
