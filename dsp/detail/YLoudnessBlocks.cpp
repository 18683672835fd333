// K-weighting of new block samples and the weighted block power.
#include "dsp/detail/YLoudnessBlocks.h"

#include "dsp/YAudioBlockProcessor.h"
#include "dsp/YVector.h"

// Both functions walk one pointer table with a fixed stride per group and skip its null entries.
// Filtering overwrites the samples in place, so a range passed twice is weighted twice; the power
// is a plain read of whatever the buffers then hold.
void YLoudnessFilterNewSamples(const YLoudnessPrefilter& prefilter, YAudioFilters::IIRState (*states)[2],
                               float* const* table, int32_t groups, int32_t channels, int32_t first,
                               int32_t count)
{
    for (int32_t g = 0; g < groups; ++g)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            // The stride stays MaxChannels even when fewer channels are used, so states and table
            // share one index.
            const int32_t index = g * YAudioBlockProcessor::MaxChannels + c;
            float* buffer = table[index];
            if (buffer != nullptr)
            {
                prefilter.Process(states[index], buffer + first, buffer + first, count);
            }
        }
    }
}

double YLoudnessBlockPower(float* const* table, int32_t groups, int32_t channels, int32_t length,
                           double inverseLength)
{
    double power = 0.0;
    for (int32_t g = 0; g < groups; ++g)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* buffer = table[g * YAudioBlockProcessor::MaxChannels + c];
            if (buffer == nullptr)
            {
                continue;
            }
            // Surround channels count 1.41 times: from the fourth channel on, whatever its role.
            const double weight = c >= 3 ? 1.41 : 1.0;
            // Four samples of 0.5 in channel 3 with inverseLength 0.25 add 1.41 * (1.0 * 0.25) =
            // 0.3525.
            power += weight * (YVector::DotProduct(buffer, buffer, length) * inverseLength);
        }
    }
    return power;
}
