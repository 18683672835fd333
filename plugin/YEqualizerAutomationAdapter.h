// YEqualizerAutomationAdapter: the six-band equalizer's 42 host parameters and their automation sync.
#pragma once

#include "dsp/equalizer/YEqualizerBandAutomation.h"
#include "plugin/parameters/ParameterMainBase.h"

#include <cstdint>

// Publishes the bands of one equalizer as 42 host parameters, seven per band: local index i addresses
// band i / 7 and kind i mod 7 (enable, frequency, gain, Q, type, harmonics depth, harmonics semitones).
// Values and setters are those of YEqualizerBandAutomation; this class adds the names, the value texts,
// the per-kind flags and the cache of values last sent, so that a band edit sends only what moved.
//
// The adapter borrows its equalizer, which must outlive it; it is not owned by the plug-in's registry
// (`owned` is false) since it lives beside its equalizer. Texts allocate (not for the audio thread);
// GetValue and SetValue only touch the band record. A composite parameter, so a DSP object can publish it
// as a ready parameter object of its sub-objects.
class YEqualizerAutomationAdapter : public ParameterSpecialMainBase
{
public:
    static constexpr int32_t ParameterCount = YEqualizerBandAutomation::ParameterCount;
    static constexpr int32_t KindCount = YEqualizerBandAutomation::KindCount;

    // Count 42, every cached value -1 (so the first sync sends every parameter it checks).
    explicit YEqualizerAutomationAdapter(YEqualizerBase& equalizer);

    // Sets the band field from a normalised value; unless noNotify, queues an editor refresh with the
    // plug-in. The filters follow at the equalizer's next UpdateFilters. Indexes outside 0..41 do nothing.
    void SetValue(int32_t local, bool noNotify, double value) override;
    // The normalised value of the band field (an all-pass type set elsewhere gives 1.125 or 1.25).
    double GetValue(int32_t local) override;
    const void* GetValueSource(int32_t local, int32_t& size) override;
    // The kind's label and the band number: "Enable 1" .. "Harmonics semitones 6".
    YString GetName(int32_t local) override;
    // "Equalizer band " and the band number, the middle part of the parameter's identifier.
    YString GetGroupName(int32_t local) override;
    // GetValueNameFrom01 of the current value.
    YString GetValueName(int32_t local) override;
    // "On"/"Off"; the frequency text; "{+0.2} dB" of the gain; the Q with six decimals; the type's
    // display text with its one-stage slope; the percent text of the depth; "{0.02}" of the semitones.
    // Empty outside 0..41.
    YString GetValueNameFrom01(int32_t local, double value) override;
    // The leading number of the text mapped to a normalised value (see YEqualizerBandAutomation::
    // ParseNumber): the enable kind reads a decimal integer, the type kind gives 0.
    double ParseValueName(int32_t local, const YString& text) override;
    // The enable kind is a switch (1 step), the type kind a list of the nine band types (8 named steps);
    // the other kinds are continuous.
    int32_t GetStepCount(int32_t local) override;
    bool HasNamedSteps(int32_t local) override;
    // Frequency, gain, Q, harmonics depth and semitones are interpolated.
    bool IsInterpolated(int32_t local) override;
    // Frequency, gain and Q take part in random settings.
    bool CanRandomizeParameter(int32_t local) override;

    // The Q of a bandwidth position with two decimals ("{0;.2}"), as band controls show it.
    static YString GetQText(double position);

    // Reads every parameter's current normalised value into the cache (done when the equalizer is
    // prepared, so that later syncs send only changes).
    void FillParameterCache();
    // For the kinds first..last of band `band`: each parameter whose normalised value differs from the
    // cached one by 1e-20 or more is cached and sent to the plug-in (SendAutomation with the host index),
    // which holds it back while its hold counter is above 0. Nothing without a plug-in or when
    // first > last or the band lies outside 0..5; the kinds are kept in 0..6. GUI thread.
    void SendChangedParameters(int32_t band, int32_t firstKind, int32_t lastKind);
    // After a control of a band changed: sends the changed parameters of kind `kind` of band `band`
    // (all seven kinds when `kind` is below 0; nothing when `band` is below 0), then has the equalizer
    // rebuild its filters. GUI thread.
    void SyncBandAutomation(int32_t band, int32_t kind);

    // How the adapter's editor refresh reaches an editor this layer cannot see: the function is called
    // with the context on the main thread's editor timer after host changes (NeedUpdateEditor). Null
    // removes it; the editor removes its refresher before it goes.
    using EditorRefresher = void (*)(void* context);
    void SetEditorRefresher(EditorRefresher refresher, void* context)
    {
        m_refresher = refresher;
        m_refresherContext = context;
    }
    // Runs the editor refresher when one is set. Main thread.
    void UpdateEditor() override;

    // The cached normalised value of a parameter (-1 until filled or sent).
    double GetCachedValue(int32_t local) const { return m_cache[local]; }
    YEqualizerBase& GetEqualizer() const { return m_equalizer; }

private:
    YEqualizerBase& m_equalizer;
    double m_cache[ParameterCount];
    EditorRefresher m_refresher = nullptr;
    void* m_refresherContext = nullptr;
};
