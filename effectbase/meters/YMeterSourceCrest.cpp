// RMS windows, peak holds and settings of the crest factor source.
#include "effectbase/meters/YMeterSourceCrest.h"

#include "core/sync/YLocker.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <cmath>

YMeters::YSourceCrest::YSourceCrest()
{
    // The crest factor cannot fall below 1, so resets and empty histories use 1 and not the
    // default 0.
    floorValue = 1.0f;
}

bool YMeters::YSourceCrest::HasSettings() const
{
    return true;
}

void YMeters::YSourceCrest::StoreSettings(YStoreContext& context)
{
    // The member is atomic, so the flag passes through a plain local that the store function can
    // write to.
    bool on = prefiltering;
    YStoreFlag(context, "Prefiltering", on, true);
    prefiltering = on;
    double length = rmsLength;
    YStoreNumber(context, "RMSLength", length, DefaultRMSLength, MinimumRMSLength, MaximumRMSLength);
    // A loaded length takes effect at once: the windows are prepared for it.
    if (context.IsLoading() && length != rmsLength)
    {
        ApplyRMSLength(length);
    }
}

void YMeters::YSourceCrest::Prepare(int channels, double rate)
{
    YSourceSingleValueMultiChannelMinimize::Prepare(channels, rate);
    // Loading settings can lead here before a rate is known, with sampleRate still 0; the filter
    // is left unprepared then.
    if (rate > 0.0)
    {
        prefilter.Prepare(rate);
    }
    // In samples: 0.1 s at 48000 Hz gives 4800.
    const double length = rmsLength * rate;
    for (int c = 0; c < channelCount; ++c)
    {
        windows[c].SetLength(length);
        // SetLength keeps a window of unchanged length; a new preparation starts every window empty.
        windows[c].AddSquaredValue(0.0, windows[c].GetLength());
        peakHolds[c].SetRelease(0.1, rate);
        prefilter.ResetStates(filterStates[c]);
    }
}

void YMeters::YSourceCrest::ReserveBuffers()
{
    YSourceSingleValueMultiChannelMinimize::ReserveBuffers();
    scratch.GrowTo(BlockCapacity());
}

float YMeters::YSourceCrest::ChannelValue(int channel, const float* samples, int count)
{
    if (samples == nullptr)
    {
        return 1.0f;
    }
    const int n = std::min(count, scratch.GetCount());
    const float* measured = samples;
    if (prefiltering && prefilter.SectionCount >= 1)
    {
        prefilter.Process(filterStates[channel], samples, scratch.GetItems(), n);
        measured = scratch.GetItems();
    }
    YMovingAverage& window = windows[channel];
    window.AddSquares(measured, n);
    // The max keeps a sum that rounding has pushed slightly below 0 from turning the root into
    // NaN.
    const double rms = std::sqrt(std::max(0.0, window.Sum * window.Factor));
    YPeakHold& hold = peakHolds[channel];
    // The peak is taken from the unfiltered samples even when the RMS was measured on the filtered
    // ones.
    hold.Update(YMeterPeakMagnitude(samples, n), n);
    const double held = std::sqrt(hold.Power.Load());
    if (held > rms && held > 1e-5)
    {
        // An RMS of 0.25 under a held peak of 0.5 gives 0.5, which UpdateValue turns into a crest
        // factor of 2. The smallest channel ratio therefore means the largest crest factor.
        return static_cast<float>(rms / held);
    }
    return 1.0f;
}

void YMeters::YSourceCrest::UpdateValue(double value, int count)
{
    const double factor = Reciprocal(value);
    reading.MeanSquare = factor * factor;
    reading.MaxValue = std::max(reading.MaxValue.Load(), factor);
    reading.Hold(factor, count);
}

double YMeters::YSourceCrest::GetMaxValue() const
{
    return GetHeldValue();
}

void YMeters::YSourceCrest::ApplyRMSLength(double seconds)
{
    // std::clamp would let NaN through, so it is rejected before it can reach the window length.
    if (std::isnan(seconds))
    {
        return;
    }
    // Held until the end of the method, so the new length and the preparation that resizes the
    // windows belong to one locked step.
    YLocker locker(owner != nullptr ? owner->GetHistoryLock() : nullptr);
    rmsLength = std::clamp(seconds, MinimumRMSLength, MaximumRMSLength);
    Prepare(channelCount, sampleRate);
}
