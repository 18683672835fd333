// Loudness range: sorted history of 3 s block powers and its gated percentiles.
#include "dsp/analysis/YAudioLoudnessRangeComputer.h"

#include <algorithm>
#include <cstring>

YAudioLoudnessRangeComputer::YAudioLoudnessRangeComputer()
{
    History.GrowTo(HistoryCapacity);
    Arrivals.GrowTo(HistoryCapacity);
    YAudioLoudnessRangeComputer::Reset();
}

YAudioLoudnessRangeComputer::~YAudioLoudnessRangeComputer() = default;

void YAudioLoudnessRangeComputer::Prepare()
{
    const double samples = 3.0 * SampleRate;
    const int32_t length = samples >= 1.0 && samples < 2147483647.0 ? int32_t(samples) : 0;
    PrepareBlocks(length, int32_t((int64_t(7) * length) / 8));
}

void YAudioLoudnessRangeComputer::Reset()
{
    Prepare();
    ResetGate();
    HistoryCount = 0;
    ArrivalPosition = 0;
    LowResult = 0.0;
    HighResult = 0.0;
}

void YAudioLoudnessRangeComputer::AddToHistory(double power)
{
    double* sorted = History.GetItems();
    double* arrivals = Arrivals.GetItems();
    if (HistoryCount == HistoryCapacity)
    {
        // The oldest power is in the sorted history bit for bit (NaN never enters); take out one copy.
        const double oldest = arrivals[ArrivalPosition];
        double* found = std::lower_bound(sorted, sorted + HistoryCount, oldest);
        if (found == sorted + HistoryCount)
        {
            --found;
        }
        std::memmove(found, found + 1, sizeof(double) * size_t(sorted + HistoryCount - found - 1));
        --HistoryCount;
    }
    arrivals[ArrivalPosition] = power;
    ArrivalPosition = ArrivalPosition + 1 < HistoryCapacity ? ArrivalPosition + 1 : 0;

    // The first entry not smaller than power - 1e-20, found by bisection in the sorted history.
    double* at = std::lower_bound(sorted, sorted + HistoryCount, power - 1e-20);
    std::memmove(at + 1, at, sizeof(double) * size_t(sorted + HistoryCount - at));
    *at = power;
    ++HistoryCount;
}

void YAudioLoudnessRangeComputer::BlockComplete(float* const* table)
{
    const double z = BlockPower(table);
    if (z != z)
    {
        return; // a block that is not a number would break the order of the history
    }
    AddToHistory(z);
    // The relative gate sits 20 dB below the mean of all blocks that passed the absolute gate.
    const double threshold = Gate(z, 0.01);
    const double* sorted = History.GetItems();
    const int32_t first = int32_t(std::upper_bound(sorted, sorted + HistoryCount, threshold) - sorted);
    const int32_t k = HistoryCount - first;
    if (k > 0)
    {
        LowResult = sorted[first + k / 10];
        HighResult = sorted[first + (95 * k) / 100];
    }
    else
    {
        LowResult = 0.0;
        HighResult = 0.0;
    }
}
