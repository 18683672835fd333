// Shared steps of the block loudness analysers: K-weighting of new samples and the weighted block power.
#pragma once

#include "dsp/YIIRState.h"
#include "dsp/YLoudnessPrefilter.h"

#include <cstdint>

// Filters samples first .. first + count - 1 of every used buffer of the table (MaxChannels entries per
// group, null for unused ones) in place through the pre-filter, with the channel's own pair of states.
void YLoudnessFilterNewSamples(const YLoudnessPrefilter& prefilter, YAudioFilters::IIRState (*states)[2],
                               float* const* table, int32_t groups, int32_t channels, int32_t first,
                               int32_t count);

// The block's power: the sum over the used channels of their mean square (sum of squares x
// inverseLength), channels with index 3 and above in their group weighted by 1.41.
double YLoudnessBlockPower(float* const* table, int32_t groups, int32_t channels, int32_t length,
                           double inverseLength);

// Power of a block at the absolute gate of -70 LUFS (10^((-70 + 0.691) / 10)).
inline constexpr double YLoudnessAbsoluteGate = 1.1724653045822964e-7;
