// YAGCMatcher: keeps the output as loud as the input by a gain ramped across each block.
#pragma once

#include "core/containers/YList.h"
#include "dsp/YAudioFiltersDelay.h"
#include "dsp/YMovingAverage.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

// Measures the K-weighted mean square of the input (delayed by the plug-in's latency) and of the output
// over a sliding window of WindowLength seconds, and scales the output by sqrt(input / output), clamped
// to 0.01 .. 100 and to at most 1 during the first two seconds, ramping linearly from the previous gain
// across each block.
//
// The owner sets Latency (and WindowLength, PrefilterOn), calls Prepare outside the audio thread, then per
// block MeasureInput (or SetInputMeanSquare) before MeasureOutput. Both measurements allocate nothing,
// lock nothing and throw nothing; blocks longer than the prepared maximum are measured in pieces.
class YAGCMatcher
{
public:
    static constexpr int32_t MaxChannels = 8;
    static constexpr int32_t DefaultMaxBlockSize = 4096;

    YMovingAverage InputWindow;  // mean squares of the input
    YMovingAverage OutputWindow; // mean squares of the output
    YLoudnessPrefilter Prefilter;
    YAudioFilters::IIRState InputStates[MaxChannels][YLoudnessPrefilter::MaxSections];
    YAudioFilters::IIRState OutputStates[MaxChannels][YLoudnessPrefilter::MaxSections];
    YList<float> Squares; // squares accumulator, MaxBlockSize values
    YList<float> Work;    // one channel's samples, MaxBlockSize values
    YAudioFilters::Delay<float> InputDelays[MaxChannels];
    int32_t WarmUp = 0;      // samples during which the gain may only lower the output
    double SampleRate = 0.0; // Hz
    int32_t ChannelCount = 0;
    double CurrentGain = 0.0;  // the gain applied at the end of the last block
    int32_t Latency = 0;       // input delay in samples, set before Prepare
    double WindowLength = 0.4; // seconds
    bool PrefilterOn = true;
    int32_t MaxBlockSize = DefaultMaxBlockSize; // samples measured in one piece

    YAGCMatcher();

    // Prepares for a rate in Hz and a channel count (clamped to 1 .. 8): windows of trunc(WindowLength x
    // rate) samples (at least 1), cleared; the pre-filter designed and its states freed; the input delay
    // lines set to Latency and silenced; scratch buffers for maxBlockSize samples; CurrentGain 0 and a
    // warm-up of two seconds. Allocates; throws what the list growth throws.
    void Prepare(double rate, int32_t channels, int32_t maxBlockSize = DefaultMaxBlockSize);

    // Feeds n samples of `channels` input channels (null pointers read as silence) into the input window.
    void MeasureInput(const float* const* inputs, int32_t n, int32_t channels);

    // Sets the input measurement to a fixed mean square (used when the plug-in has no input).
    void SetInputMeanSquare(double meanSquare);

    // Feeds n samples of the output channels into the output window, then scales them in place by the
    // gain ramped from CurrentGain to the new target, which becomes CurrentGain.
    void MeasureOutput(float* const* outputs, int32_t n, int32_t channels);

    YAGCMatcher(const YAGCMatcher&) = delete;
    YAGCMatcher& operator=(const YAGCMatcher&) = delete;

private:
    // Mean square of the channels, filtered with the given states (delayed first when `delayed`), into
    // the window, in pieces of at most MaxBlockSize samples.
    void Measure(const float* const* signals, int32_t n, int32_t channels,
                 YAudioFilters::IIRState (*states)[YLoudnessPrefilter::MaxSections], bool delayed,
                 YMovingAverage& window);
};
