// YAudioIntegratedLoudnessComputer: gated integrated loudness over the last hour, as a linear power.
#pragma once

#include "core/containers/YList.h"
#include "dsp/analysis/YAudioLoudnessComputer.h"

#include <cstdint>

// K-weighted 400 ms blocks every 100 ms; Result is the mean power of the blocks above the relative gate,
// which lies 8 dB below the mean of all blocks above the absolute gate of -70 LUFS (EBU R128 places it
// 10 dB below and also applies the absolute gate to the mean itself). Channels from the fourth on count
// 1.41 times. Loudness in LUFS is -0.691 + 10 log10(Result).
//
// The owner sets ChannelsPerGroup, GroupCount and SampleRate, then calls Reset (a new measurement) or
// Prepare. The one-hour block history is allocated by the constructor; Process, and Reset without a
// change of rate or layout, allocate nothing and may run on the audio thread.
class YAudioIntegratedLoudnessComputer : public YAudioLoudnessComputer
{
public:
    static constexpr int32_t HistoryLength = 36000; // one hour of 100 ms hops

    YList<double> History;       // ring of block powers; HistoryLength entries
    int32_t HistoryPosition = 0; // next slot written
    int32_t HistoryCount = 0;    // filled slots, up to HistoryLength
    double Result = 0.0;         // gated mean power; 0 until a block completes
    // (The gated sum covers the whole measurement: it is never trimmed to the history.)

    // One mono group at 30000 Hz, reset. Allocates the history. Throws what the list growth throws.
    YAudioIntegratedLoudnessComputer();
    ~YAudioIntegratedLoudnessComputer() override;

    // Block length = trunc(0.4 x rate) rounded down to a multiple of 4, overlap three quarters of it;
    // designs the pre-filter for the rate, frees the filter states, then sizes the buffers.
    void Prepare() override;
    // Prepare, then clears the result, the history and the gated sum.
    void Reset() override;

    void BlockComplete(float* const* table) override;
};
