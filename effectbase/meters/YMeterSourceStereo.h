// YMeters::YSourceStereo: stereo width from the side and mid peaks of the first two channels.
#pragma once

#include "core/YMeterAtomic.h"
#include "dsp/YMovingAverage.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"

// Width on a 0 .. 1 scale: 0 mono, 0.75 side as strong as mid (100 %), above 0.75 the side dominates (out
// of phase), 1 pure side. Per block the side peak (L - R) is compared with the mid peak (L + R), optionally
// K-weighted; the bar shows the RMS of the width over 0.4 s and the readout the largest width since reset.
class YMeters::YSourceStereo : public YSourceSingleValue
{
public:
    bool HasSettings() const override;
    // "Prefiltering": stored as 0 when off; absent means on.
    void StoreSettings(YStoreContext& context) override;
    // The single reading's preparation, a 0.4 s width window (cleared), the pre-filter and fresh filter
    // states.
    void Prepare(int channels, double sampleRate) override;
    // Needs the first two channels: with fewer, or without their buffers, the width stays as it was.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // The width window takes v^2 for count samples; mean square = its mean; maximum and 2 s held value.
    void UpdateValue(double value, int count) override;
    // "mono" below 0.001, "out" above 0.75, else the percentage of value x 4/3.
    YString FormatValue(double value) const override;
    void ReserveBuffers() override;

    // Width of peaks: 0 when both are at or below 0.0001; 0.75 x side/mid below mid, 0.75 + 0.25 x
    // (1 - mid/side) above.
    static double Width(double mid, double side);

    bool IsPrefiltering() const { return prefiltering; }
    void SetPrefiltering(bool on) { prefiltering = on; }

private:
    // Peak of one derived signal after the optional pre-filter with its own states.
    float FilteredPeak(float* signal, YAudioFilters::IIRState* states, int count);

    YLoudnessPrefilter prefilter;
    YAudioFilters::IIRState midStates[YLoudnessPrefilter::MaxSections];
    YAudioFilters::IIRState sideStates[YLoudnessPrefilter::MaxSections];
    YList<float> scratch;
    YMovingAverage widthWindow;
    YMeterAtomic<bool> prefiltering{false};
};
