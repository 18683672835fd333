// YMeters::YSourceSingleValueInterval and YMeters::YSourceWaveform: sources with a lower and an upper value.
#pragma once

#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"

// A source with two readings: the base reading carries the lower value, a second one the upper value; both
// keep a history, resized, aligned and reset together. GetValue is the lower value and GetMaxValue the
// lower reading's maximum (set by SetMaxValue).
class YMeters::YSourceSingleValueInterval : public YSourceSingleValue
{
public:
    // The upper value (root of the upper mean square).
    double GetHeldValue() const override;
    // Lower mean square = v^2 (no hold, no maximum).
    void UpdateValue(double value, int count) override;
    // Upper mean square = v^2.
    void UpdateUpperValue(double value, int count);
    // Lower maximum = v.
    void SetMaxValue(double value);
    // Copies one history (0 the lower, else the upper) into out and returns its write position (0 in static
    // mode, the position then going to the owner).
    int GetHistoryOf(int which, YList<float>& out);
    // Pushes TransformByMeter of the lower and of the upper value into their histories.
    void PushHistory() override;

    const YChannel& GetUpperReading() const { return upper; }

protected:
    YChannel* GetSecondReading() override { return &upper; }

    YChannel upper;
};

// The envelope of the signal per pixel: the smallest and the largest sample over all channels, as display
// values (s + 1) / 2 (0.5 the zero line). No bars (reading count 0); 0.5 for both without channel data.
class YMeters::YSourceWaveform : public YSourceSingleValueInterval
{
public:
    YSourceWaveform();
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
};
