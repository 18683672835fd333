// Ballistics and pixel histories of one meter reading, the peak hold, and the level helpers.
#include "effectbase/meters/YMeterChannel.h"

#include "core/simd/YLanesSSE2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// exp(-1/256): the decay every reading has before it learns its sample rate.
const double kInitialRelease = std::exp(-1.0 / 256.0);
} // namespace

double YMeterReleaseFactor(double seconds, double sampleRate)
{
    const double samples = seconds * sampleRate;
    if (!(std::fabs(samples) >= 1e-20))
    {
        return 0.0;
    }
    return std::exp(-1.0 / samples);
}

double YMeterLevelDecibels(double value)
{
    return 20.0 * std::log10(std::max(value, 1e-20));
}

YString YMeterFormatLevel(double value)
{
    if (!(std::fabs(value) >= YMeterSilenceLevel))
    {
        return "silence";
    }
    // A signed reading (the mid meter's maximum of negative sums) shows its magnitude, not "nan".
    const double decibels = 20.0 * std::log10(std::fabs(value));
    return YString::FromDouble(decibels, std::fabs(decibels) < 10.0 ? 2 : 1);
}

float YMeterPeakMagnitude(const float* x, int n)
{
    // Four lanes of |x| maxima: the largest magnitude is exact whatever the order, so the SSE2 form gives
    // the same result as a plain loop.
    using YLanesSSE2::F32x4;
    F32x4 lanes = F32x4::Zero();
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        lanes = Max(lanes, Abs(F32x4::Load(x + i)));
    }
    float values[4];
    lanes.Store(values);
    float peak = std::max(std::max(values[0], values[1]), std::max(values[2], values[3]));
    for (; i < n; ++i)
    {
        peak = std::max(peak, std::fabs(x[i]));
    }
    return peak;
}

YMeters::YChannel::YChannel()
    : ReleaseComplement(1.0 - kInitialRelease)
    , Release(kInitialRelease)
{
}

void YMeters::YChannel::Prepare(double sampleRate)
{
    Release = YMeterReleaseFactor(0.1, sampleRate);
    ReleaseComplement = 1.0 - Release;
    const double hold = std::trunc(2.0 * sampleRate);
    HoldLength = hold >= 0.0 && hold < 2147483647.0 ? static_cast<int32_t>(hold) : 0;
}

void YMeters::YChannel::Reset(float floor)
{
    MaxValue = floor;
    MeanSquare = 0.0;
    HeldValue = 0.0;
    HoldCounter = 0;
}

void YMeters::YChannel::Hold(double value, int count)
{
    // Counting stops at the hold length, so a reading left alone for hours never wraps the counter.
    HoldCounter = HoldCounter < HoldLength - count ? HoldCounter + count : HoldLength;
    if (value > HeldValue || HoldCounter >= HoldLength)
    {
        HeldValue = value;
        HoldCounter = 0;
    }
}

void YMeters::YChannel::Decay(double value, int count)
{
    MeanSquare = std::max(value * value, MeanSquare * std::pow(Release, count)) + YMeterDenormalGuard;
}

void YMeters::YChannel::ResetHistory(float floor)
{
    std::fill(History.begin(), History.end(), floor);
    HistoryPosition = 0;
}

void YMeters::YChannel::AlignHistory(int position)
{
    if (position < 0)
    {
        return;
    }
    const int length = History.GetCount();
    if (length <= position)
    {
        History.Clear(false, false);
    }
    else
    {
        const int shift = ((length - position + HistoryPosition) % length + length) % length;
        std::rotate(History.begin(), History.begin() + shift, History.end());
    }
    HistoryPosition = position;
}

void YMeters::YChannel::SetHistoryLength(int pixels, float floor, bool staticMode)
{
    pixels = std::max(pixels, 0);
    const int length = History.GetCount();
    if (pixels == length)
    {
        return;
    }
    if (staticMode)
    {
        if (HistoryPosition >= pixels)
        {
            HistoryPosition = 0;
        }
        if (pixels < length)
        {
            History.Truncate(pixels);
        }
        else
        {
            History.GrowTo(pixels);
            std::fill(History.begin() + length, History.end(), floor);
        }
        return;
    }
    // Chronological first (oldest value at 0), then the newest values stay at the end.
    if (HistoryPosition > 0 && HistoryPosition < length)
    {
        std::rotate(History.begin(), History.begin() + HistoryPosition, History.end());
    }
    HistoryPosition = 0;
    if (pixels < length)
    {
        std::memmove(History.GetItems(), History.GetItems() + (length - pixels),
                     sizeof(float) * size_t(pixels));
        History.Truncate(pixels);
    }
    else
    {
        History.GrowTo(pixels);
        float* values = History.GetItems();
        std::memmove(values + (pixels - length), values, sizeof(float) * size_t(length));
        std::fill(values, values + (pixels - length), floor);
    }
}

void YMeters::YChannel::PushHistory(float value)
{
    const int length = History.GetCount();
    if (length == 0)
    {
        return;
    }
    if (HistoryPosition < 0 || HistoryPosition >= length)
    {
        HistoryPosition = 0;
    }
    History[HistoryPosition] = value;
    HistoryPosition = HistoryPosition + 1 < length ? HistoryPosition + 1 : 0;
}

int YMeters::YChannel::GetHistory(YList<float>& out) const
{
    const int length = History.GetCount();
    out.Truncate(length);
    out.GrowTo(length);
    std::copy(History.begin(), History.end(), out.begin());
    return HistoryPosition;
}

void YMeters::YChannel::DropMovedHistory()
{
    if (HistoryPosition != 0)
    {
        History.Clear(false, false);
        HistoryPosition = 0;
    }
}

YMeters::YPeakHold::YPeakHold()
    : ReleaseComplement(1.0 - kInitialRelease)
    , Release(kInitialRelease)
{
}

void YMeters::YPeakHold::SetRelease(double seconds, double sampleRate)
{
    Release = YMeterReleaseFactor(seconds, sampleRate);
    ReleaseComplement = 1.0 - Release;
}

void YMeters::YPeakHold::Update(double peak, int count)
{
    const double p = peak * peak;
    if (p > Power)
    {
        Power = p;
        HoldCounter = 0;
        return;
    }
    // The counter stays at the hold length once there, so the release goes on block after block without
    // the count ever wrapping.
    HoldCounter = HoldCounter < HoldLength - count ? HoldCounter + count : HoldLength;
    if (HoldCounter >= HoldLength)
    {
        Power = std::max(p, Power * std::pow(Release, count)) + YMeterDenormalGuard;
    }
}
