// Channel ballistics and combinations of the multi-channel sources, excess and gain reduction.
#include "effectbase/meters/YMeterSourceMultiChannel.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

// --- YSourceSingleValueMultiChannel ----------------------------------------------------------------------

YMeters::YSourceSingleValueMultiChannel::YSourceSingleValueMultiChannel()
{
    readingCount = MaxChannels;
}

// The base preparation comes first because the loop below runs to the member channelCount and not
// to the argument. Channels past that count get no ballistics here, although Reset covers all
// MaxChannels of them.
void YMeters::YSourceSingleValueMultiChannel::Prepare(int channels, double rate)
{
    YSourceSingleValue::Prepare(channels, rate);
    for (int c = 0; c < channelCount; ++c)
    {
        channelReadings[c].Prepare(rate);
    }
}

void YMeters::YSourceSingleValueMultiChannel::Reset()
{
    YSourceSingleValue::Reset();
    for (YChannel& channel : channelReadings)
    {
        channel.Reset(floorValue);
    }
}

double YMeters::YSourceSingleValueMultiChannel::GetChannelValue(int index) const
{
    return index >= 0 && index < MaxChannels ? std::sqrt(channelReadings[index].MeanSquare.Load()) : -1.0;
}

double YMeters::YSourceSingleValueMultiChannel::GetChannelHeldValue(int index) const
{
    return index >= 0 && index < MaxChannels ? channelReadings[index].HeldValue.Load() : -1.0;
}

double YMeters::YSourceSingleValueMultiChannel::GetChannelMaxValue(int index) const
{
    return index >= 0 && index < MaxChannels ? channelReadings[index].MaxValue.Load() : -1.0;
}

// The floor for a null channel is the neutral value of the concrete source: the subclasses that
// work on gains set it to 1, so an absent channel counts there as no reduction.
float YMeters::YSourceSingleValueMultiChannel::ChannelValue(int, const float* samples, int count)
{
    if (samples == nullptr)
    {
        return floorValue;
    }
    return YMeterPeakMagnitude(samples, count);
}

// Overwrites the channel's mean square with each block, without any release, and raises the
// maximum of the shared combined reading instead of the channel's own. The index is not checked,
// so callers must keep it below MaxChannels.
void YMeters::YSourceSingleValueMultiChannel::ProcessChannels(int channel, float value, int)
{
    channelReadings[channel].MeanSquare = double(value) * value;
    reading.MaxValue = std::max<double>(reading.MaxValue.Load(), value);
}

double YMeters::YSourceSingleValueMultiChannel::CombineChannels(const float* const* channels, int count,
                                                                int activeChannels, bool minimise)
{
    // The first channel is always measured (silence when absent), so an empty block still reports.
    const float* first = channels != nullptr && activeChannels > 0 ? channels[0] : nullptr;
    // Channel 0 seeds the combination, so neither min nor max needs an artificial start value.
    // Both calls are virtual: the subclass decides how a block is measured and which ballistics
    // store it.
    double combined = ChannelValue(0, first, count);
    ProcessChannels(0, float(combined), count);
    for (int c = 1; c < activeChannels; ++c)
    {
        const float value = ChannelValue(c, channels != nullptr ? channels[c] : nullptr, count);
        // With channel values 0.2 and 0.7 the result is 0.2 when minimising and 0.7 when
        // maximising.
        combined = minimise ? std::min<double>(combined, value) : std::max<double>(combined, value);
        ProcessChannels(c, value, count);
    }
    return combined;
}

void YMeters::YSourceSingleValueMultiChannel::ProcessBlock(const float* const* channels, int count,
                                                           int activeChannels)
{
    // The combined reading is updated only after every channel has been measured and stored.
    UpdateValue(CombineChannels(channels, count, activeChannels, false), count);
}

// --- Maximising channels ---------------------------------------------------------------------------------

void YMeters::YSourceSingleValueMultiChannelMaximize::ProcessChannels(int channel, float value, int count)
{
    YChannel& target = channelReadings[channel];
    target.MaxValue = std::max<double>(target.MaxValue.Load(), value);
    target.Decay(value, count);
    target.Hold(value, count);
}

// --- Minimising channels ---------------------------------------------------------------------------------

double YMeters::YSourceSingleValueMultiChannelMinimize::Reciprocal(double value)
{
    // A gain of 0.5 becomes 2. A gain of 0 divides to infinity and ends at the upper limit, which
    // keeps the stored factors and their squares finite.
    const double factor = 1.0 / value;
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here,
    // together with negative values and gains above 1.
    if (!(factor >= 1.0))
    {
        return 1.0;
    }
    return factor > 100000.0 ? 100000.0 : factor;
}

double YMeters::YSourceSingleValueMultiChannelMinimize::Gain(double factor)
{
    // A factor of 4 gives 0.25. A factor of 0, as a cleared reading holds, divides to infinity and
    // is cut to 1, so it shows no reduction.
    const double gain = 1.0 / factor;
    if (!(gain >= 0.0))
    {
        return 0.0;
    }
    return gain > 1.0 ? 1.0 : gain;
}

void YMeters::YSourceSingleValueMultiChannelMinimize::ProcessBlock(const float* const* channels, int count,
                                                                   int activeChannels)
{
    UpdateValue(CombineChannels(channels, count, activeChannels, true), count);
}

void YMeters::YSourceSingleValueMultiChannelMinimize::ProcessChannels(int channel, float value, int count)
{
    YChannel& target = channelReadings[channel];
    // A gain falling from 1 to 0.25 is a factor rising from 1 to 4, so the ballistics made for
    // rising peaks serve unchanged. The combined maximum is left to UpdateValue.
    const double factor = Reciprocal(value);
    target.Decay(factor, count);
    target.Hold(factor, count);
    target.MaxValue = std::max(target.MaxValue.Load(), factor);
}

// Takes a gain, not a factor, and stores it without release: 0.5 becomes factor 2 and mean square
// 4, from which GetValue returns 0.5 again.
void YMeters::YSourceSingleValueMultiChannelMinimize::UpdateValue(double value, int)
{
    const double factor = Reciprocal(value);
    reading.MeanSquare = factor * factor;
    reading.MaxValue = std::max(reading.MaxValue.Load(), factor);
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetValue() const
{
    return Gain(std::sqrt(reading.MeanSquare.Load()));
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetHeldValue() const
{
    return Gain(reading.HeldValue);
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetMaxValue() const
{
    return Gain(reading.MaxValue);
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetChannelValue(int index) const
{
    // The -1.0 has to bypass Gain, which would turn it into 0 and make it look like a real
    // reading.
    return index >= 0 && index < MaxChannels ? Gain(std::sqrt(channelReadings[index].MeanSquare.Load()))
                                             : -1.0;
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetChannelHeldValue(int index) const
{
    return index >= 0 && index < MaxChannels ? Gain(channelReadings[index].HeldValue) : -1.0;
}

double YMeters::YSourceSingleValueMultiChannelMinimize::GetChannelMaxValue(int index) const
{
    return index >= 0 && index < MaxChannels ? Gain(channelReadings[index].MaxValue) : -1.0;
}

// --- Excess and gain reduction ---------------------------------------------------------------------------

YMeters::YSourceExcessOver1::YSourceExcessOver1()
{
    // Reset writes the floor into each channel's maximum, which holds a reciprocal factor here,
    // while ChannelValue returns it as a gain. The value 1 means no reduction in both forms.
    floorValue = 1.0f;
}

float YMeters::YSourceExcessOver1::ChannelValue(int, const float* samples, int count)
{
    if (samples == nullptr)
    {
        return floorValue;
    }
    const float peak = YMeterPeakMagnitude(samples, count);
    // A peak of 2 gives the gain 0.5. Both branches meet at 1 for a peak of exactly 1, so the
    // reading does not jump there.
    return peak < 1.0f ? 1.0f : 1.0f / peak;
}

YMeters::YSourceGainReduction::YSourceGainReduction()
{
    floorValue = 1.0f;
}

float YMeters::YSourceGainReduction::ChannelValue(int, const float* samples, int count)
{
    if (samples == nullptr)
    {
        return floorValue;
    }
    if (count < 1)
    {
        return 0.0f;
    }
    // The samples are gain factors and not audio, so no magnitude is taken: 1, 0.8 and 0.5 report
    // 0.5. Reading the first one relies on the count check above.
    float smallest = samples[0];
    float largest = samples[0];
    YVector::MinMax(samples, count, smallest, largest);
    return smallest;
}
