// YAudioLoudnessRangeComputer: the 10th and 95th percentile powers of gated 3 s blocks (loudness range).
#pragma once

#include "core/containers/YList.h"
#include "dsp/analysis/YAudioLoudnessComputer.h"

#include <cstdint>

// K-weighted 3 s blocks every 375 ms, kept sorted by power. Of the blocks above the relative gate (20 dB
// below the mean of the blocks above the absolute gate of -70 LUFS), LowResult is the power at the 10th
// and HighResult the power at the 95th percentile, taken as entries i + k/10 and i + 95k/100 of the k
// gated entries from index i (EBU R128 interpolates instead). The loudness range in LU is
// 10 log10(HighResult / LowResult). Channels from the fourth on count 1.41 times.
//
// The history holds the last HistoryCapacity blocks (four hours); its storage is allocated by the
// constructor, and when it is full the oldest block makes room for the newest. The gated sum covers the
// whole measurement. Process, and Reset without a change of rate or layout, allocate nothing and may run
// on the audio thread. The owner sets ChannelsPerGroup, GroupCount and SampleRate, then calls Reset.
class YAudioLoudnessRangeComputer : public YAudioLoudnessComputer
{
public:
    static constexpr int32_t HistoryCapacity = 38400; // four hours of 375 ms hops

    YList<double> History;       // block powers sorted ascending; the first HistoryCount entries are used
    int32_t HistoryCount = 0;    // blocks in the history
    YList<double> Arrivals;      // the same powers in arrival order, a ring of HistoryCapacity entries
    int32_t ArrivalPosition = 0; // next slot of Arrivals
    double LowResult = 0.0;      // power at the 10th percentile of the gated blocks
    double HighResult = 0.0;     // power at the 95th percentile

    // One mono group at 30000 Hz, reset. Allocates the history. Throws what the list growth throws.
    YAudioLoudnessRangeComputer();
    ~YAudioLoudnessRangeComputer() override;

    // Block length = trunc(3 x rate), overlap seven eighths of it; designs the pre-filter for the rate,
    // frees the filter states, then sizes the buffers.
    void Prepare() override;
    // Prepare, then empties the history (keeping its storage) and clears the gated sum and the results.
    void Reset() override;

    void BlockComplete(float* const* table) override;

private:
    // Inserts a power into the sorted history before the first entry not smaller than power - 1e-20,
    // dropping the oldest block first when the history is full.
    void AddToHistory(double power);
};
