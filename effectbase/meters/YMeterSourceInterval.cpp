// The two readings of the interval sources and the waveform envelope.
#include "effectbase/meters/YMeterSourceInterval.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

double YMeters::YSourceSingleValueInterval::GetHeldValue() const
{
    // For interval sources the held value is the upper bound of the interval, with no hold time
    // involved.
    return std::sqrt(upper.MeanSquare.Load());
}

void YMeters::YSourceSingleValueInterval::UpdateValue(double value, int)
{
    // Unlike the base version this leaves MaxValue alone; it changes only through SetMaxValue and
    // the resets.
    reading.MeanSquare = value * value;
}

void YMeters::YSourceSingleValueInterval::UpdateUpperValue(double value, int)
{
    upper.MeanSquare = value * value;
}

void YMeters::YSourceSingleValueInterval::SetMaxValue(double value)
{
    reading.MaxValue = value;
}

int YMeters::YSourceSingleValueInterval::GetHistoryOf(int which, YList<float>& out)
{
    if (which == 0)
    {
        return GetHistory(out);
    }
    const int position = upper.GetHistory(out);
    if (owner != nullptr && owner->IsStaticMode())
    {
        owner->SetStaticWritePosition(position);
        return 0;
    }
    return position;
}

void YMeters::YSourceSingleValueInterval::PushHistory()
{
    // Both histories get one entry per pixel, so their write positions advance together and one
    // position describes both.
    reading.PushHistory(static_cast<float>(TransformByMeter(GetValue())));
    upper.PushHistory(static_cast<float>(TransformByMeter(GetHeldValue())));
}

YMeters::YSourceWaveform::YSourceWaveform()
{
    readingCount = 0;
}

void YMeters::YSourceWaveform::ProcessBlock(const float* const* channels, int count, int activeChannels)
{
    // The first channel with data sets the bounds directly. Without this flag the initial 0 would
    // join the comparison, and a signal between 0.2 and 0.6 would report 0.2 as 0.
    bool found = false;
    float lowest = 0.0f;
    float highest = 0.0f;
    if (channels != nullptr)
    {
        for (int c = 0; c < activeChannels; ++c)
        {
            if (channels[c] == nullptr)
            {
                continue;
            }
            float low = 0.0f;
            float high = 0.0f;
            if (count >= 1)
            {
                low = high = channels[c][0];
                YVector::MinMax(channels[c], count, low, high);
            }
            lowest = found ? std::min(lowest, low) : low;
            highest = found ? std::max(highest, high) : high;
            found = true;
        }
    }
    // Samples from -0.5 to 0.6 become 0.25 and 0.8. With no channel data both bounds are 0 and
    // land on 0.5.
    UpdateValue((lowest + 1.0) / 2.0, count);
    UpdateUpperValue((highest + 1.0) / 2.0, count);
}
