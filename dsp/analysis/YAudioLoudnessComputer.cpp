// YAudioLoudnessComputer: K-weighting of new block samples, the weighted block power and the gated sum.
#include "dsp/analysis/YAudioLoudnessComputer.h"

#include "dsp/vector/YVector.h"

// Filters incoming samples in place in the block buffers, so that a completed block is already
// K-weighted when BlockPower squares it. Gate then turns the running mean of the loud blocks into
// a threshold for the derived computer's history. PrepareBlocks has to run before samples arrive,
// and ResetGate starts a new mean.
YAudioLoudnessComputer::YAudioLoudnessComputer()
{
    Prefilter.SectionCount = YLoudnessPrefilter::MaxSections;
}

YAudioLoudnessComputer::~YAudioLoudnessComputer() = default;

void YAudioLoudnessComputer::PrepareBlocks(int32_t length, int32_t overlap)
{
    BlockLength = length;
    InverseBlockLength = length > 0 ? 1.0 / length : 0.0;
    Overlap = overlap;
    if (SampleRate > 0.0)
    {
        Prefilter.Prepare(SampleRate);
    }
    for (auto& states : FilterStates)
    {
        Prefilter.ResetStates(states);
    }
    // The qualified call reaches the base version; a plain Prepare() would dispatch to the derived
    // override, which calls this method again.
    YAudioBlockProcessor::Prepare();
}

void YAudioLoudnessComputer::ResetGate()
{
    GatedSum = 0.0;
    GatedCount = 0;
}

void YAudioLoudnessComputer::ProcessNewSamples(float* const* table, int32_t first, int32_t count)
{
    for (int32_t g = 0; g < GroupCount; ++g)
    {
        for (int32_t c = 0; c < ChannelsPerGroup; ++c)
        {
            const int32_t index = g * MaxChannels + c;
            float* buffer = table[index];
            if (buffer != nullptr)
            {
                // Samples kept from the previous block were weighted when they arrived, so only
                // the new range is filtered; a second pass would weight them twice.
                Prefilter.Process(FilterStates[index], buffer + first, buffer + first, count);
            }
        }
    }
}

double YAudioLoudnessComputer::BlockPower(float* const* table) const
{
    double power = 0.0;
    for (int32_t g = 0; g < GroupCount; ++g)
    {
        for (int32_t c = 0; c < ChannelsPerGroup; ++c)
        {
            const float* buffer = table[g * MaxChannels + c];
            if (buffer == nullptr)
            {
                continue;
            }
            // Surround channels count 1.41 times: from the fourth channel on, whatever its role.
            const double weight = c >= 3 ? 1.41 : 1.0;
            power += weight * (YVector::DotProduct(buffer, buffer, BlockLength) * InverseBlockLength);
        }
    }
    return power;
}

double YAudioLoudnessComputer::Gate(double power, double factor)
{
    if (power > AbsoluteGate)
    {
        GatedSum += power;
        ++GatedCount;
    }
    // The sum already includes the power just given: gated powers 0.002 and 0.004 with factor 0.01
    // answer 0.00003.
    return GatedCount > 0 ? GatedSum * factor / GatedCount : 0.0;
}
