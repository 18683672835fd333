// The three-phase all-pass network of the dynamics side chain: two chains of four all-pass sections.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

// Two parallel chains of four all-pass biquads whose outputs stay close to 90 degrees apart over the
// audio band; the side chain mixes the two outputs into its level signal. Sections are stored pair after
// pair: chain A uses sections 0, 2, 4, 6, chain B sections 1, 3, 5, 7. The design is made for 44100 Hz
// whatever rate the owner runs at. A plain record of coefficients; the per-channel history lives in a
// ChannelState.
struct YThreePhaseFilter
{
    static constexpr int SectionCount = 8;

    // One channel's history: state i belongs to section i. Holds no heap memory.
    struct ChannelState
    {
        YAudioFilters::IIRState States[SectionCount];
    };

    // One row of the design table: the all-pass corner in Hz and its Q.
    struct AllPassRow
    {
        double Frequency;
        double Q;
    };

    // Entry e designs pair e mod 4, member e div 4 (entries 0..3 chain A, 4..7 chain B).
    static const AllPassRow AllPassTable[SectionCount];

    YAudioFilters::Filter<double> Pairs[SectionCount];

    // Designs the eight sections from AllPassTable at 44100 Hz. Allocates nothing, throws nothing.
    void Design();

    // Frees the eight states of one channel, in order; the next block starts from silence.
    static void ResetState(ChannelState& state);

    // Runs chain B over count samples of input into outputB, then chain A over input into outputA, each
    // section through its own state, adding the single-precision 1e-15 to every value after every
    // section. Chain B runs first, so outputA may be the input buffer itself; outputB must be a buffer
    // of its own. Audio-thread safe.
    void Process(ChannelState& state, const float* input, float* outputA, float* outputB,
                 int32_t count) const;
};
