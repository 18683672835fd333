// Gated integrated loudness over a ring of 400 ms block powers.
#include "dsp/analysis/YAudioIntegratedLoudnessComputer.h"

// Stores the power of each completed block in a ring, then averages the stored powers that exceed
// the relative gate; BlockPower and Gate of the base class supply both figures.
YAudioIntegratedLoudnessComputer::YAudioIntegratedLoudnessComputer()
{
    History.GrowTo(HistoryLength);
    YAudioIntegratedLoudnessComputer::Reset();
}

YAudioIntegratedLoudnessComputer::~YAudioIntegratedLoudnessComputer() = default;

void YAudioIntegratedLoudnessComputer::Prepare()
{
    const double samples = 0.4 * SampleRate;
    // At 30000 Hz this gives 12000 samples with an overlap of 9000, so a hop of 3000; a multiple
    // of 4 keeps the three quarters exact.
    const int32_t length = samples >= 4.0 && samples < 2147483647.0 ? int32_t(samples) & ~3 : 0;
    PrepareBlocks(length, 3 * length / 4);
}

void YAudioIntegratedLoudnessComputer::Reset()
{
    Prepare();
    Result = 0.0;
    HistoryPosition = 0;
    HistoryCount = 0;
    ResetGate();
}

void YAudioIntegratedLoudnessComputer::BlockComplete(float* const* table)
{
    const double z = BlockPower(table);
    double* history = History.GetItems();
    history[HistoryPosition] = z;
    HistoryPosition = HistoryPosition + 1 < HistoryLength ? HistoryPosition + 1 : 0;
    if (HistoryCount < HistoryLength)
    {
        ++HistoryCount;
    }
    // The relative gate sits 8 dB (10^-0.8) below the mean of all blocks that passed the absolute gate.
    const double threshold = Gate(z, 0.15848931924611134);
    double sum = 0.0;
    int32_t count = 0;
    // All stored powers are tested again because a new block can move the threshold: 1e-3 and 1e-5
    // give a gate near 8.0e-5, so Result is 1e-3.
    for (int32_t i = 0; i < HistoryCount; ++i)
    {
        const double value = history[i];
        if (value > threshold)
        {
            sum += value;
            ++count;
        }
    }
    Result = count > 0 ? sum / count : 0.0;
}
