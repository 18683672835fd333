// YFollowerSideChain: the follower's detector pre-filter (band limits, weighting, equalizer, smoothing).
#pragma once

#include "dsp/dynamics/YThreePhaseFilter.h"
#include "dsp/equalizer/YEqualizerProcessor.h"
#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFilterBank.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

struct YStoreContext;

// Prepares the detector signal of a follower before it is squared: optional psycho-acoustic weighting,
// a high cut and a low cut, the six-band equalizer and the three-phase smoothing network. Settings and
// designs live here; each audio channel keeps a ChannelState. Preparation, storage and processing are
// serialised by the owner.
class YFollowerSideChain
{
public:
    // One channel's filter histories. No heap memory.
    struct ChannelState
    {
        YAudioFilters::IIRState highCutState;
        YAudioFilters::IIRState lowCutState;
        YEqualizerChannelState equalizerState;
        YAudioFilters::IIRState prefilterStates[YAudioFilters::FilterBank::MaxSections];
        YThreePhaseFilter::ChannelState networkState;
    };

    bool enabled = false;                    // "EnabledSideChain"
    double lowCutFrequency = 20.0;           // Hz, "SideChainMinF"
    double highCutFrequency = 20000.0;       // Hz, "SideChainMaxF"
    double highCutQ = 0.707;                 // "SideChainResonance"
    double lowCutQ = 0.5;                    // "SideChainMaxQ"
    bool psychoAcousticPrefiltering = false; // "DynamicsPsychoAcousticPrefiltering"
    bool spectralSmoothing = false;          // "ThreePhaseFiltering"
    bool equalizerEnabled = false;           // "SideChainEqEnabled"

    double sampleRate = 0.0;
    YAudioFilters::Filter<double> highCut, lowCut;
    bool highCutActive = false, lowCutActive = false;
    YAudioFilters::FilterBank prefilter; // the four weighting stages
    YThreePhaseFilter network;
    // Sub-item "SideChainEq". Last, with its filter sets at its end: what a fresh side chain writes lies
    // together, and the sets' pages stay untouched until the equalizer is used.
    YEqualizerProcessor equalizer;

    // The psycho-acoustic weighting stages: high-pass, low shelf, peak and high shelf.
    static const YAudioFilters::BankRow PrefilterTable[YAudioFilters::FilterBank::MaxSections];

    YFollowerSideChain();
    // The defaults of the settings; the equalizer is left alone.
    void ResetSettings();
    // Stores or loads the settings; the four band values only with `withBand`. Absent attributes leave
    // their field; loaded band values are clamped (frequencies 20..20000 Hz, Q 0.05..20). Throws what
    // the equalizer's storage throws.
    void Store(YStoreContext& context, bool withBand);

    // Remembers the rate and designs the weighting stages, the network and, when it is on, the equalizer
    // for it (an equalizer switched on later is designed by the next call).
    void SetSampleRate(double rate);
    // Remembers the rate and designs the high and low cuts (inactive when disabled, at their default
    // frequencies, or above 0.499999999 x rate).
    void PrepareFilters(double rate);
    // Rebuilds the equalizer's filters from its bands.
    void UpdateEqualizer() { equalizer.UpdateFilters(); }
    // Frees every filter history of a channel.
    static void ResetChannel(ChannelState& state);
    // Nothing to do: the states need no preparation.
    static void PrepareChannel(ChannelState&) {}
    // Whether any stage would change the signal.
    bool IsActive() const;
    // Runs n samples of one channel from `in` into `out` (they may be the same buffer) through the
    // active stages, the smoothing network only with allowSmoothing. A filter history left non-finite by
    // the block is zeroed after it, so a NaN or an infinity in the input spoils that block only. Audio
    // thread; no allocation.
    void ProcessChannel(ChannelState& state, const float* in, float* out, int n, bool allowSmoothing) const;

private:
    void RunStages(ChannelState& state, const float* in, float* out, int n, bool allowSmoothing) const;
};
