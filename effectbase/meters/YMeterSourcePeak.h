// YMeters::YSourcePeak and YMeters::YSourceTruePeak: sample peaks per channel and peaks between samples.
#pragma once

#include "dsp/filters/YFIRLowPass.h"
#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeterSourceMultiChannel.h"
#include "effectbase/meters/YMeters.h"

#include <cstdint>

// The largest |sample| per channel with the maximising channel ballistics; the combined bar is the largest
// channel peak held for four history pixels and then released with 5 ms; the readout is the maximum since
// reset. Reset clears the channel readings and the maximum but not the peak power.
class YMeters::YSourcePeak : public YSourceSingleValueMultiChannelMaximize
{
public:
    // The multi-channel preparation, then the peak release d = exp(-1/(0.005 x rate)).
    void Prepare(int channels, double sampleRate) override;
    // Peak hold = 4 pixels, then the maximising combination.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // The channel ballistics, then the combined maximum since reset.
    void ProcessChannels(int channel, float value, int count) override;
    // The peak power's hold and release.
    void UpdateValue(double value, int count) override;
    // Root of the peak power.
    double GetValue() const override;

    const YPeakHold& GetPeak() const { return peak; }

protected:
    YPeakHold peak;
};

// Peaks between samples: each channel is oversampled to at least 192 kHz (zero stuffing with gain, then a
// 513-tap Kaiser-windowed sinc low-pass run by FFT convolution) and the largest |value| taken. The
// oversampled peaks lag the input by 512 oversampled values plus the filter's 256-tap group delay.
class YMeters::YSourceTruePeak : public YSourcePeak
{
public:
    // The factor at 8 kHz, the lowest rate a host offers; lower rates stop here.
    static constexpr int MaximumOversampling = 24;

    YSourceTruePeak();

    // Oversampling factor for a rate: the smallest whole factor with round(rate) x factor >= 192000 (17 ...
    // 24 between 12 and 8 kHz), at most 24; 1 when the rate rounds below 1 (or is not a number).
    static int OversamplingFactor(double sampleRate);

    // The peak preparation, the factor, the low-pass (cutoff rate x 20000/44100 at factor x rate) and
    // every channel's convolution state emptied. Allocates.
    void Prepare(int channels, double sampleRate) override;
    // Factor 1: the largest |sample|. Otherwise the largest |value| of the oversampled block (the channel's
    // filter state runs on). The floor for null samples.
    float ChannelValue(int channel, const float* samples, int count) override;
    void ReserveBuffers() override;

    int GetOversamplingFactor() const { return factor; }
    const YFIRLowPass<513>& GetFilter() const { return filter; }

private:
    int32_t factor = 1;
    YFIRLowPass<513> filter;
    YFIRLowPass<513>::ChannelState states[MaxChannels];
    YList<float> oversampled;
};
