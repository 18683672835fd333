// The multi-channel sources: one reading per channel plus a combined one; excess and gain reduction.
#pragma once

#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"

// Eight channel readings (their ballistics only; their histories stay empty) and a combined reading that
// drives the time graph and the readout. A meter draws one bar per channel (reading count 8).
class YMeters::YSourceSingleValueMultiChannel : public YSourceSingleValue
{
public:
    YSourceSingleValueMultiChannel();

    // The single reading's preparation, then every prepared channel's (100 ms release, 2 s hold).
    void Prepare(int channels, double sampleRate) override;
    // The single reading's reset, then every channel's: maximum = floor, the rest 0.
    void Reset() override;
    // Root of the channel's mean square, its held value and its maximum since reset (0 .. 7; -1 outside).
    double GetChannelValue(int reading) const override;
    double GetChannelHeldValue(int reading) const override;
    double GetChannelMaxValue(int reading) const override;
    // The largest |sample|; 0 for count < 1; the floor for null samples.
    float ChannelValue(int channel, const float* samples, int count) override;
    // Maximising combination: each channel's value to ProcessChannels, the largest to UpdateValue.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // The channel's mean square = value^2; the combined maximum = max(maximum, value).
    virtual void ProcessChannels(int channel, float value, int count);

    const YChannel& GetChannel(int index) const { return channelReadings[index]; }

protected:
    // ChannelValue and ProcessChannels for every channel, combined by max or min; returns the combination.
    double CombineChannels(const float* const* channels, int count, int channelCount, bool minimise);

    YChannel channelReadings[MaxChannels];
};

// Channel readings that jump up at once and fall with the 100 ms release; the held marker keeps the largest
// value for 2 s.
class YMeters::YSourceSingleValueMultiChannelMaximize : public YSourceSingleValueMultiChannel
{
public:
    // The channel's maximum, decaying mean square and held value.
    void ProcessChannels(int channel, float value, int count) override;
};

// Gains per channel (at most 1), kept as reciprocal factors f = 1/gain limited to 1 .. 100000 so that the
// deepest reduction jumps in at once and recovers with the release; the readers hand out gains again.
// Used with the 40 dB scale (YSourceTransformLog2).
class YMeters::YSourceSingleValueMultiChannelMinimize : public YSourceSingleValueMultiChannel
{
public:
    // 1/value limited to 1 .. 100000 (1 for NaN or negative values).
    static double Reciprocal(double value);
    // 1/factor limited to 0 .. 1.
    static double Gain(double factor);

    // Minimising combination.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // The maximising channel ballistics on the reciprocal, then the channel maximum.
    void ProcessChannels(int channel, float value, int count) override;
    // f = Reciprocal(value): mean square = f^2, maximum = max(maximum, f); the held value stays.
    void UpdateValue(double value, int count) override;
    // The gains of the combined and channel readings: Gain of the root mean square, held value, maximum.
    double GetValue() const override;
    double GetHeldValue() const override;
    double GetMaxValue() const override;
    double GetChannelValue(int reading) const override;
    double GetChannelHeldValue(int reading) const override;
    double GetChannelMaxValue(int reading) const override;
};

// How far the peaks exceed full scale, as the gain that would bring them back: 1 below full scale, 1/peak
// above. Floor 1 (no excess).
class YMeters::YSourceExcessOver1 : public YSourceSingleValueMultiChannelMinimize
{
public:
    YSourceExcessOver1();
    float ChannelValue(int channel, const float* samples, int count) override;
};

// Gain factors per channel; a channel's value is the smallest factor of the block. Floor 1 (no reduction).
class YMeters::YSourceGainReduction : public YSourceSingleValueMultiChannelMinimize
{
public:
    YSourceGainReduction();
    float ChannelValue(int channel, const float* samples, int count) override;
};
