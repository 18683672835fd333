// The two-section K-weighting pre-filter that every loudness measurement runs before squaring.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

// High shelf of +4 dB at 1501.5 Hz followed by a high-pass at 38.05 Hz, the pair's level corrected by
// +0.0432 dB so that a 997 Hz tone reads 0.691 dB above its mean square. A plain record of coefficients;
// the owners keep one IIRState per section and channel and re-design on every sample-rate change.
struct YLoudnessPrefilter
{
    static constexpr int MaxSections = 2;

    YAudioFilters::Filter<double> Sections[MaxSections]; // 0 the high shelf, 1 the high-pass
    int32_t SectionCount = MaxSections;                  // sections the owner runs, in order

    // Designs both sections for a sample rate in Hz (above 2 x 38.05 Hz). Moves each section's change
    // counter, so running states take the new taps at their next block. Allocates nothing, throws nothing.
    void Prepare(double sampleRate);

    // Runs sections 0 .. SectionCount - 1 over n samples from src into dst (src may equal dst), each
    // through its own state of `states` (SectionCount entries for this channel), adding the
    // single-precision 1e-15 to every value after each section. Audio-thread safe.
    void Process(YAudioFilters::IIRState* states, const float* src, float* dst, int n) const;

    // Frees the MaxSections states of one channel, so the next block starts from silence.
    void ResetStates(YAudioFilters::IIRState* states) const;
};
