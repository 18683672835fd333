// YAudioLoudnessComputer: what the block loudness computers share: K-weighting, block power and gating.
#pragma once

#include "dsp/analysis/YAudioBlockProcessor.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

// The common part of the gated loudness computers (integrated loudness, loudness range): the K-weighting
// pre-filter with one pair of states per channel, the weighted power of a completed block and the sum of
// the block powers above the absolute gate of -70 LUFS. The derived computer chooses the block length and
// overlap and keeps its own history. Everything here that runs per block allocates nothing.
class YAudioLoudnessComputer : public YAudioBlockProcessor
{
public:
    // Power of a block at the absolute gate of -70 LUFS (10^((-70 + 0.691) / 10)).
    static constexpr double AbsoluteGate = 1.1724653045822964e-7;

    YLoudnessPrefilter Prefilter;
    YAudioFilters::IIRState FilterStates[MaxBuffers][YLoudnessPrefilter::MaxSections];
    double InverseBlockLength = 0.0;
    double GatedSum = 0.0;       // sum of the block powers above the absolute gate
    int32_t GatedCount = 0;      // their number
    double SampleRate = 30000.0; // Hz, set by the owner

    // Both pre-filter sections in use; nothing prepared.
    YAudioLoudnessComputer();
    ~YAudioLoudnessComputer() override;

    // K-weights the new samples of every used channel in place, each through its own pair of states.
    void ProcessNewSamples(float* const* table, int32_t first, int32_t count) override;

protected:
    // Takes the block length (its inverse too) and the overlap, designs the pre-filter for SampleRate
    // (when positive), frees the filter states, then sizes the buffers (YAudioBlockProcessor::Prepare,
    // which allocates when they grow).
    void PrepareBlocks(int32_t length, int32_t overlap);
    // Clears the gated sum and count.
    void ResetGate();
    // The completed block's power: the sum over the used channels of their mean square, channels with
    // index 3 and above in their group weighted by 1.41.
    double BlockPower(float* const* table) const;
    // Adds a power above the absolute gate to the gated sum, then answers the relative gate: `factor`
    // times the mean of the gated powers, 0 while there is none.
    double Gate(double power, double factor);
};
