// One channel's history for one filter section, and the block run of a section over float samples.
#pragma once

#include "dsp/filters/YFilter.h"

#include <cstdint>

namespace YAudioFilters
{
// The per-channel state of one Filter<double> section. It runs the section over single-precision
// samples with double-precision taps and history, and follows the section's changeCount: a redesign
// between blocks changes the taps at the next block and keeps the history.
//
// The biquad state is held inside the record (no heap allocation at any time), so every operation
// may run on the audio thread. Freely copied; a copy continues from the same history.
struct IIRState
{
    // The block runner's taps and history (direct form I in double precision).
    struct Biquad
    {
        bool created = false; // false until the first Prepare after construction or Free
        double b0 = 0, b1 = 0, b2 = 0, negA1 = 0, negA2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    int32_t TapsVersion = -1;                // changeCount of the section last applied; -1 none yet
    Biquad BiquadState;                      // the block runner's state
    double Delays[4] = {0.0, 0.0, 0.0, 0.0}; // history of callers' own per-sample paths

    // Drops the block runner's state (the next Prepare starts from silence) and zeroes Delays.
    // TapsVersion stays.
    void Free();

    // Makes the block runner match the section: creates it with zero history on first use, takes the
    // new taps when TapsVersion differs from section.changeCount (history kept), then records it.
    void Prepare(const Filter<double>& section);

    // Runs the prepared section over n samples: dst[i] = y[i] rounded to float. src may equal dst.
    void Run(const float* src, float* dst, int n);

    // The whole block step of a section: Prepare, Run, then the single-precision 1e-15 added to every
    // output sample. src may equal dst.
    void Process(const Filter<double>& section, const float* src, float* dst, int n);

    // Zeroes the history (the block runner's and Delays) when any of it is a NaN or an infinity, which
    // one non-finite input sample leaves there for good; the taps stay. Called after a block: the block
    // that met the sample stays non-finite, the next ones are clean. Returns whether it zeroed. A few
    // operations, no allocation: audio thread.
    bool ClearNonFiniteHistory();
    // The same over `count` states.
    static void ClearNonFiniteHistories(IIRState* states, int count);
};
} // namespace YAudioFilters
