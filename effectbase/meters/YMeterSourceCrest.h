// YMeters::YSourceCrest: how far the held sample peak stands above the RMS level, per channel.
#pragma once

#include "core/YMeterAtomic.h"
#include "dsp/YMovingAverage.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"
#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeterSourceMultiChannel.h"
#include "effectbase/meters/YMeters.h"

// Each channel delivers RMS / held peak (at most 1) over an RMS window of 1 ms to 1 s, optionally measured
// on the K-weighted signal; the reciprocal ballistics keep the crest factor (at least 1), and the readout is
// the crest factor held for 2 s. Floor 1 (no crest). Reset leaves the peak holds, RMS windows and filter
// states alone.
class YMeters::YSourceCrest : public YSourceSingleValueMultiChannelMinimize
{
public:
    static constexpr double DefaultRMSLength = 0.1;   // seconds
    static constexpr double MinimumRMSLength = 0.001; // seconds
    static constexpr double MaximumRMSLength = 1.0;   // seconds

    YSourceCrest();

    bool HasSettings() const override;
    // "Prefiltering" (stored as 0 when off, absent means on) and "RMSLength" (absent when 0.1 s; loaded
    // clamped to 0.001 .. 1 s, NaN 0.1 s; it takes effect at the next Prepare).
    void StoreSettings(YStoreContext& context) override;
    // The multi-channel preparation, the pre-filter, and for every prepared channel an RMS window of
    // trunc(RMS length x rate) samples (cleared), the peak-hold release of 100 ms and fresh filter states.
    void Prepare(int channels, double sampleRate) override;
    // RMS / held peak of the block (1.0 for null samples, a held peak at or below 1e-5 or not above the RMS).
    float ChannelValue(int channel, const float* samples, int count) override;
    // The reciprocal ballistics of the combined reading with its 2 s held value.
    void UpdateValue(double value, int count) override;
    // The held crest factor as a gain (GetHeldValue).
    double GetMaxValue() const override;
    void ReserveBuffers() override;

    // K-weighting of the RMS (audio thread reads it at its next block).
    bool IsPrefiltering() const { return prefiltering; }
    void SetPrefiltering(bool on) { prefiltering = on; }
    double GetRMSLength() const { return rmsLength; }
    // Sets the RMS length (clamped to 0.001 .. 1 s; NaN keeps the old one) and prepares the source again
    // with its channels and rate, under the owner's history lock. Main thread.
    void ApplyRMSLength(double seconds);

    const YMovingAverage& GetWindow(int channel) const { return windows[channel]; }
    const YPeakHold& GetPeakHold(int channel) const { return peakHolds[channel]; }

private:
    YLoudnessPrefilter prefilter;
    YAudioFilters::IIRState filterStates[MaxChannels][YLoudnessPrefilter::MaxSections];
    YList<float> scratch;
    YMovingAverage windows[MaxChannels];
    YPeakHold peakHolds[MaxChannels];
    YMeterAtomic<bool> prefiltering{false};
    double rmsLength = DefaultRMSLength;
};
