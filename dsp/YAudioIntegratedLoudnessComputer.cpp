// Gated integrated loudness over a ring of 400 ms block powers.
#include "dsp/YAudioIntegratedLoudnessComputer.h"

#include "dsp/detail/YLoudnessBlocks.h"

// Filters new samples, reduces a finished block to one power and stores it in a ring, from which
// the gated mean is rebuilt. Prepare derives the block sizes and clears the filter states but
// leaves the measurement alone; Reset runs Prepare and then empties the ring and the gate totals.
// Result is a plain mean power.
YAudioIntegratedLoudnessComputer::YAudioIntegratedLoudnessComputer()
{
    Prefilter.SectionCount = YLoudnessPrefilter::MaxSections;
    History.GrowTo(HistoryLength);
    YAudioIntegratedLoudnessComputer::Reset();
}

YAudioIntegratedLoudnessComputer::~YAudioIntegratedLoudnessComputer() = default;

void YAudioIntegratedLoudnessComputer::Prepare()
{
    const double samples = 0.4 * SampleRate;
    // Cutting the length to a multiple of 4 makes the three-quarter overlap exact: at 11025 Hz,
    // 4410 becomes 4408 and the overlap 3306. A rate that is too low, too high or NaN gives 0, and
    // the inverse then becomes 0 without a division.
    const int32_t length = samples >= 4.0 && samples < 2147483647.0 ? int32_t(samples) & ~3 : 0;
    BlockLength = length;
    InverseBlockLength = length > 0 ? 1.0 / length : 0.0;
    Overlap = 3 * length / 4;
    if (SampleRate > 0.0)
    {
        Prefilter.Prepare(SampleRate);
    }
    for (auto& states : FilterStates)
    {
        Prefilter.ResetStates(states);
    }
    YAudioBlockProcessor::Prepare();
}

void YAudioIntegratedLoudnessComputer::Reset()
{
    Prepare();
    Result = 0.0;
    HistoryPosition = 0;
    HistoryCount = 0;
    GatedSum = 0.0;
    GatedCount = 0;
}

void YAudioIntegratedLoudnessComputer::ProcessNewSamples(float* const* table, int32_t first, int32_t count)
{
    YLoudnessFilterNewSamples(Prefilter, FilterStates, table, GroupCount, ChannelsPerGroup, first, count);
}

void YAudioIntegratedLoudnessComputer::BlockComplete(float* const* table)
{
    const double z =
        YLoudnessBlockPower(table, GroupCount, ChannelsPerGroup, BlockLength, InverseBlockLength);
    double* history = History.GetItems();
    history[HistoryPosition] = z;
    HistoryPosition = HistoryPosition + 1 < HistoryLength ? HistoryPosition + 1 : 0;
    if (HistoryCount < HistoryLength)
    {
        ++HistoryCount;
    }
    if (z > YLoudnessAbsoluteGate)
    {
        GatedSum += z;
        ++GatedCount;
    }
    // The relative gate sits 8 dB (10^-0.8) below the mean of all blocks that passed the absolute gate.
    const double threshold = GatedCount > 0 ? GatedSum * 0.15848931924611134 / GatedCount : 0.0;
    double sum = 0.0;
    int32_t count = 0;
    // Until the ring is full, its blocks lie in slots 0 to HistoryCount - 1, so unwritten slots
    // are not read.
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
