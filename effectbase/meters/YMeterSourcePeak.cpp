// Peak power ballistics of the peak source and the oversampled peaks of the true-peak source.
#include "effectbase/meters/YMeterSourcePeak.h"

#include "dsp/YOversampler.h"

#include <algorithm>
#include <cmath>

// --- YSourcePeak -----------------------------------------------------------------------------------------

void YMeters::YSourcePeak::Prepare(int channels, double rate)
{
    YSourceSingleValueMultiChannelMaximize::Prepare(channels, rate);
    peak.SetRelease(0.005, rate);
}

void YMeters::YSourcePeak::ProcessBlock(const float* const* channels, int count, int activeChannels)
{
    peak.HoldLength = 4 * SamplesPerPixel();
    YSourceSingleValueMultiChannelMaximize::ProcessBlock(channels, count, activeChannels);
}

void YMeters::YSourcePeak::ProcessChannels(int channel, float value, int count)
{
    YSourceSingleValueMultiChannelMaximize::ProcessChannels(channel, value, count);
    reading.MaxValue = std::max<double>(reading.MaxValue.Load(), value);
}

void YMeters::YSourcePeak::UpdateValue(double value, int count)
{
    peak.Update(value, count);
}

double YMeters::YSourcePeak::GetValue() const
{
    return std::sqrt(peak.Power.Load());
}

// --- YSourceTruePeak -------------------------------------------------------------------------------------

YMeters::YSourceTruePeak::YSourceTruePeak()
{
    filter.Window.Attenuation = 170.0;
}

int YMeters::YSourceTruePeak::OversamplingFactor(double rate)
{
    const double rounded = std::floor(rate + 0.5);
    // A rate that rounds below one sample per second has no meaningful factor: no oversampling.
    if (!(rounded >= 1.0))
    {
        return 1;
    }
    const double factor = std::floor((rounded + 191999.0) / rounded);
    // Rates below any host's (under 8 kHz) would ask for buffers hundreds of blocks long.
    return std::clamp(static_cast<int>(factor), 1, MaximumOversampling);
}

void YMeters::YSourceTruePeak::Prepare(int channels, double rate)
{
    factor = OversamplingFactor(rate);
    YSourcePeak::Prepare(channels, rate);
    if (factor >= 2)
    {
        // The design takes the cutoff and the oversampled rate in single precision.
        const float cutoff = static_cast<float>(0.45351473922902497 * rate);
        const float oversampledRate = static_cast<float>(factor * rate);
        filter.Design(513, true, cutoff, oversampledRate, -1.0);
        filter.PrepareKernel();
        for (auto& state : states)
        {
            state.Reset();
        }
    }
}

void YMeters::YSourceTruePeak::ReserveBuffers()
{
    YSourcePeak::ReserveBuffers();
    oversampled.GrowTo(factor * BlockCapacity());
}

float YMeters::YSourceTruePeak::ChannelValue(int channel, const float* samples, int count)
{
    if (factor < 2 || samples == nullptr)
    {
        return YSourcePeak::ChannelValue(channel, samples, count);
    }
    // Never longer than the buffer reserved for the block capacity (ProcessBlock stays within it).
    const int n = std::min(count, oversampled.GetCount() / factor);
    if (n < 1)
    {
        return 0.0f;
    }
    float* buffer = oversampled.GetItems();
    YOversampler::ZeroStuff(samples, n, buffer, factor);
    filter.Process(states[channel], buffer, buffer, n * factor);
    return YMeterPeakMagnitude(buffer, n * factor);
}
