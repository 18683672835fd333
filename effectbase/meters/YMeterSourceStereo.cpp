// Mid and side peaks, width and its smoothing for the stereo width source.
#include "effectbase/meters/YMeterSourceStereo.h"

#include "dsp/vector/YVector.h"
#include "values/YValueStorage.h"

#include <algorithm>

bool YMeters::YSourceStereo::HasSettings() const
{
    return true;
}

void YMeters::YSourceStereo::StoreSettings(YStoreContext& context)
{
    // The flag passes through a local and is written back afterwards, so a value changed by the
    // call takes effect and an unchanged one stays.
    bool on = prefiltering;
    YStoreFlag(context, "Prefiltering", on, true);
    prefiltering = on;
}

void YMeters::YSourceStereo::Prepare(int channels, double rate)
{
    YSourceSingleValue::Prepare(channels, rate);
    widthWindow.SetLength(0.4 * rate);
    // Pushing in as many zeros as the window is long (19200 at 48 kHz) starts it from silence.
    widthWindow.AddSquaredValue(0.0, widthWindow.GetLength());
    if (rate > 0.0)
    {
        prefilter.Prepare(rate);
    }
    prefilter.ResetStates(midStates);
    prefilter.ResetStates(sideStates);
}

void YMeters::YSourceStereo::ReserveBuffers()
{
    YSourceSingleValue::ReserveBuffers();
    // ProcessBlock measures no more samples than this buffer holds.
    scratch.GrowTo(BlockCapacity());
}

double YMeters::YSourceStereo::Width(double mid, double side)
{
    // Dividing by the larger peak makes the result independent of level. Mid 1 and side 0.5 give
    // 0.375, equal peaks give 0.75, mid 0.5 and side 1 give 0.875, and side alone gives 1.
    const double top = std::max(mid, side);
    if (!(top > 0.0001))
    {
        return 0.0;
    }
    const double a = mid / top;
    const double b = side / top;
    return b > a ? (b - a) * 0.25 + 0.75 : b * 0.75;
}

float YMeters::YSourceStereo::FilteredPeak(float* signal, YAudioFilters::IIRState* states, int count)
{
    if (prefiltering && prefilter.SectionCount >= 1)
    {
        prefilter.Process(states, signal, signal, count);
    }
    return YMeterPeakMagnitude(signal, count);
}

void YMeters::YSourceStereo::ProcessBlock(const float* const* channels, int count, int activeChannels)
{
    // Without two channels nothing is updated, so the last reading stays.
    if (activeChannels < 2 || channels == nullptr || channels[0] == nullptr || channels[1] == nullptr)
    {
        return;
    }
    const int n = std::min(count, scratch.GetCount());
    const float* left = channels[0];
    const float* right = channels[1];
    float* signal = scratch.GetItems();
    // The sum is not halved, and neither is the difference below, so the ratio in Width is
    // unaffected.
    YVector::Add(left, right, signal, n);
    const float mid = FilteredPeak(signal, midStates, n);
    for (int i = 0; i < n; ++i)
    {
        // This reuses the buffer, so the mid peak must already be taken.
        signal[i] = left[i] - right[i];
    }
    const float side = FilteredPeak(signal, sideStates, n);
    UpdateValue(Width(mid, side), count);
}

void YMeters::YSourceStereo::UpdateValue(double value, int count)
{
    widthWindow.AddSquaredValue(value, count);
    reading.MeanSquare = std::max(0.0, widthWindow.Sum * widthWindow.Factor);
    // The maximum and the held value follow the unsmoothed width, only the mean is windowed.
    reading.MaxValue = std::max(reading.MaxValue.Load(), value);
    reading.Hold(value, count);
}

YString YMeters::YSourceStereo::FormatValue(double value) const
{
    if (value < 0.001)
    {
        return "mono";
    }
    if (value > 0.75)
    {
        return "out";
    }
    // Scales 0.75, where side equals mid, to 1: a width of 0.375 is passed on as 0.5.
    return YGetPercentText(value * 4.0 / 3.0);
}
