// The EBU loudness sources: momentary, short-term and integrated loudness, and the loudness range.
#pragma once

#include "core/YMeterAtomic.h"
#include "dsp/YMovingAverage.h"
#include "dsp/analysis/YAudioIntegratedLoudnessComputer.h"
#include "dsp/analysis/YAudioLoudnessRangeComputer.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterSourceInterval.h"
#include "effectbase/meters/YMeters.h"
#include "text/strings/YString.h"

#include <cmath>
#include <cstdint>

// The display range of the loudness sources in LU relative to -23 LUFS (LU = 10 log10(power) + 22.309),
// mapped onto 0 .. 1 (not clamped above 1).
template <class TBase>
class YMeters::YSourceLoudnessEBUBaseT : public TBase
{
public:
    double RangeMinimum = -36.0; // LU at display value 0
    double RangeMaximum = 18.0;  // LU at display value 1

    // 10 log10(max(power, 1e-20)) + 22.309.
    static double LoudnessUnits(double power)
    {
        return 10.0 * std::log10(power > 1e-20 ? power : 1e-20) + 22.309;
    }
    // (lu - minimum) / (maximum - minimum), raised to 0 when negative.
    double DisplayValue(double lu) const
    {
        const double value = (lu - RangeMinimum) / (RangeMaximum - RangeMinimum);
        return value > 0.0 ? value : 0.0;
    }
    // The display value of an LU value, clamped to 0 .. 1: where a bar's colour boundary at that LU lies.
    double BoundaryOf(double lu) const
    {
        const double value = (lu - RangeMinimum) / (RangeMaximum - RangeMinimum);
        return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    }
};

// Programme loudness in one of three modes (momentary 0.4 s window, short-term 3 s window, integrated with
// gating since the last reset), optionally K-weighted in the two window modes (the integrated measurement
// always is), optionally showing the maximum since reset. Channels from the fourth on count 1.41 times.
//
// The mode, prefiltering and detect-maximum switches are written by the main thread and taken up by the
// audio thread at its next block; switching the mode prepares and resets nothing.
class YMeters::YSourceLoudnessEBU : public YSourceLoudnessEBUBaseT<YSourceSingleValue>
{
public:
    YSourceLoudnessEBU();
    ~YSourceLoudnessEBU() override;

    // "Momentary", "ShortTerm", "Integrated"; parsing ignores case, and an empty or unknown name is
    // Momentary.
    static const char* ModeName(YLoudnessMode mode);
    static YLoudnessMode ParseMode(const YString& name);

    bool HasSettings() const override;
    // "Mode" (only with selectable modes; absent keeps the mode), "Prefiltering" (0 when off, absent means
    // on), "DetectMaximum" (1 when on, absent means off).
    void StoreSettings(YStoreContext& context) override;
    // The single reading's preparation, then with selectable modes every mode's state (cleared windows of
    // 0.4 s and 3 s, fresh filter states, the integrated computer), otherwise only the configured mode's;
    // the pre-filter is designed for the rate. Allocates.
    void Prepare(int channels, double sampleRate) override;
    // The reading, both windows and the filter states of every prepared channel, and the integrated
    // computer (prepared again and reset).
    void Reset() override;
    // The display value of the block's loudness in the current mode (silence for null channels).
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // Mean square = v^2, the 2 s held value, and the maximum: max(maximum, v) when detecting it, else v.
    void UpdateValue(double value, int count) override;
    // "silence" at or below 1e-20, else the LU value with one decimal.
    YString FormatValue(double value) const override;
    void ReserveBuffers() override;

    YLoudnessMode GetMode() const { return static_cast<YLoudnessMode>(mode.Load()); }
    void SetMode(YLoudnessMode newMode) { mode = static_cast<int32_t>(newMode); }
    bool AreModesSelectable() const { return modesSelectable; }
    // Set-up only: false prepares just the configured mode and keeps the mode out of the settings.
    void SetModesSelectable(bool selectable) { modesSelectable = selectable; }
    bool IsPrefiltering() const { return prefiltering; }
    void SetPrefiltering(bool on) { prefiltering = on; }
    bool IsDetectingMaximum() const { return detectMaximum; }
    void SetDetectMaximum(bool on) { detectMaximum = on; }

    const YAudioIntegratedLoudnessComputer& GetIntegratedComputer() const { return integrated; }

private:
    void PrepareWindows(bool momentaryWindows, bool shortTermWindows);
    void PrepareIntegrated();

    YLoudnessPrefilter prefilter;
    YAudioFilters::IIRState filterStates[MaxChannels][YLoudnessPrefilter::MaxSections];
    YList<float> scratch;
    YMovingAverage momentary[MaxChannels];
    YMovingAverage shortTerm[MaxChannels];
    YAudioIntegratedLoudnessComputer integrated;
    YMeterAtomic<int32_t> mode{0};
    bool modesSelectable = true;
    YMeterAtomic<bool> prefiltering{true};
    YMeterAtomic<bool> detectMaximum{false};
};

// The loudness range since the last reset: the lower value is the 10th and the upper the 95th percentile of
// the gated 3 s loudness (display values), and the readout is their distance in LU.
class YMeters::YSourceLoudnessRangeEBU : public YSourceLoudnessEBUBaseT<YSourceSingleValueInterval>
{
public:
    YSourceLoudnessRangeEBU();
    ~YSourceLoudnessRangeEBU() override;

    // Both readings' preparation, then the range computer for the channels and the rate. Allocates.
    void Prepare(int channels, double sampleRate) override;
    // Both readings, then the range computer (its distribution emptied).
    void Reset() override;
    // Feeds the range computer (silence for null channels) and takes its percentiles.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // "silence" at or below 1e-20, else the value with one decimal.
    YString FormatValue(double value) const override;

    const YAudioLoudnessRangeComputer& GetRangeComputer() const { return computer; }

private:
    YAudioLoudnessRangeComputer computer;
};
