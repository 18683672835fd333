// Loudness measurement of input and output and the ramped matching gain.
#include "dsp/analysis/YAGCMatcher.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
// Empties a window without changing its length.
void ClearWindow(YMovingAverage& window)
{
    YVector::Zero(window.Window.GetItems(), window.Window.GetCount());
    // The mean is taken from Sum, not from the stored values, so both must be cleared together.
    window.Sum = 0.0;
    window.Position = 0;
}
} // namespace

YAGCMatcher::YAGCMatcher()
{
    Prefilter.SectionCount = YLoudnessPrefilter::MaxSections;
}

void YAGCMatcher::Prepare(double rate, int32_t channels, int32_t maxBlockSize)
{
    SampleRate = rate;
    ChannelCount = std::clamp(channels, 1, MaxChannels);
    const double length = WindowLength * rate;
    InputWindow.SetLength(length);
    OutputWindow.SetLength(length);
    ClearWindow(InputWindow);
    ClearWindow(OutputWindow);
    if (PrefilterOn && rate > 0.0)
    {
        Prefilter.Prepare(rate);
        for (int32_t c = 0; c < MaxChannels; ++c)
        {
            Prefilter.ResetStates(InputStates[c]);
            Prefilter.ResetStates(OutputStates[c]);
        }
    }
    if (Latency > 0)
    {
        for (auto& line : InputDelays)
        {
            line.SetLength(Latency);
            // A previous run's samples would leak into the first measurement.
            line.ZeroContent();
        }
    }
    MaxBlockSize = std::max(1, maxBlockSize);
    Squares.GrowTo(MaxBlockSize);
    Work.GrowTo(MaxBlockSize);
    // Starting at 0 makes the first measured block fade in from silence.
    CurrentGain = 0.0;
    const double warmUp = 2.0 * rate;
    // The bounds keep the cast defined: a NaN, non-positive or too large product gives no warm-up.
    // At 48000 Hz it is 96000 samples.
    WarmUp = warmUp > 0.0 && warmUp < 2147483647.0 ? int32_t(warmUp) : 0;
}

void YAGCMatcher::Measure(const float* const* signals, int32_t n, int32_t channels,
                          YAudioFilters::IIRState (*states)[YLoudnessPrefilter::MaxSections], bool delayed,
                          YMovingAverage& window)
{
    channels = std::min(channels, MaxChannels);
    // The real list sizes bound a piece, so lists that are still empty end the call here instead
    // of being written past.
    const int32_t capacity = std::min(Squares.GetCount(), Work.GetCount());
    if (channels < 1 || n < 1 || capacity < 1)
    {
        return;
    }
    float* squares = Squares.GetItems();
    float* work = Work.GetItems();
    const float scale = 1.0f / float(channels);
    for (int32_t done = 0; done < n;)
    {
        const int32_t count = std::min(capacity, n - done);
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* source = signals != nullptr && signals[c] != nullptr ? signals[c] + done : nullptr;
            if (source != nullptr)
            {
                YVector::Copy(source, work, count);
            }
            else
            {
                // A missing channel still runs as zeros, so its delay line and filter states
                // advance with the others, and it still counts in the average.
                YVector::Zero(work, count);
            }
            if (delayed && Latency > 0)
            {
                InputDelays[c].ProcessInPlace(work, count);
            }
            if (PrefilterOn)
            {
                Prefilter.Process(states[c], work, work, count);
            }
            // The first channel overwrites what the previous piece left in Squares; the later ones
            // add to it. Samples 0.6 and 0.2 on two channels end as (0.36 + 0.04) / 2 = 0.2.
            if (c == 0)
            {
                YVector::Sqr(work, squares, count);
            }
            else
            {
                YVector::AddProduct(work, work, squares, count);
            }
        }
        YVector::MulCI(scale, squares, count);
        window.AddBlock(squares, count);
        done += count;
    }
}

void YAGCMatcher::MeasureInput(const float* const* inputs, int32_t n, int32_t channels)
{
    Measure(inputs, n, channels, InputStates, true, InputWindow);
}

// Fills the whole window and sets Sum to match, as if this value had been measured throughout.
void YAGCMatcher::SetInputMeanSquare(double meanSquare)
{
    YVector::Set(float(meanSquare), InputWindow.Window.GetItems(), InputWindow.Window.GetCount());
    InputWindow.Sum = meanSquare * InputWindow.Window.GetCount();
    InputWindow.Position = 0;
}

// The output is measured before it is scaled, so the gain doesn't feed back into its own
// measurement. Means of 0.04 in and 0.01 out give a target of sqrt(4) = 2, or 1 during the
// warm-up.
void YAGCMatcher::MeasureOutput(float* const* outputs, int32_t n, int32_t channels)
{
    Measure(outputs, n, channels, OutputStates, false, OutputWindow);
    if (n < 1)
    {
        return;
    }

    // A negative or NaN product becomes 0, since std::max returns its first argument when the
    // comparison fails.
    const double outputMean = std::max(0.0, OutputWindow.Sum * OutputWindow.Factor);
    double target = 1.0;
    // An almost silent output gets a target of 1 instead of a huge ratio.
    if (!(outputMean < 1e-10))
    {
        target = std::sqrt(std::max(0.0, InputWindow.Sum * InputWindow.Factor) / outputMean);
    }
    // Written so that a NaN target falls to the lower bound.
    target = std::min(100.0, target);
    target = target >= 0.01 ? target : 0.01;
    // The limit holds for a whole block even if the warm-up ends inside it. WarmUp may drop below
    // zero, which counts as finished.
    if (WarmUp > 0)
    {
        target = std::min(1.0, target);
        WarmUp -= n;
    }

    const double g0 = CurrentGain;
    const float step = float((target - g0) / n);
    // Channels beyond MaxChannels are neither measured nor scaled.
    const int32_t count = std::min(std::max(channels, 0), MaxChannels);
    for (int32_t c = 0; c < count; ++c)
    {
        float* out = outputs != nullptr ? outputs[c] : nullptr;
        if (out == nullptr)
        {
            continue;
        }
        if (std::fabs(step) < 1e-20f)
        {
            if (std::fabs(g0 - 1.0) >= 1e-20)
            {
                YVector::MulCI(float(g0), out, n);
            }
        }
        else
        {
            const float start = float(g0);
            for (int32_t i = 0; i < n; ++i)
            {
                out[i] *= start + float(i) * step;
            }
        }
    }
    // The last sample was scaled one step short of the target, so the next block continues the
    // line by starting exactly on it. From 1 to 2 over four samples the factors are 1, 1.25, 1.5
    // and 1.75.
    CurrentGain = target;
}
