// Oversampling of host-rate blocks by factors 2 to 16: zero stuffing and low-pass filtering each way.
#pragma once

#include "dsp/filters/YFIRLowPass.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>
#include <vector>

// Turns a host-rate block into an oversampled one (zero stuffing and a low-pass) and the processor's
// oversampled output back (low-pass and keeping every factor-th sample). High quality uses linear-phase
// windowed-sinc FIRs run by FFT convolution (513 taps, or 2049 above an oversampled rate of 200 kHz),
// delaying the round trip by 1536 or 6144 oversampled samples; otherwise a 20th-order Butterworth IIR
// low-pass without reported latency.
//
// Configure, DesignFilters and PrepareChannel run when processing is prepared; Upsample,
// PrepareNoInput and Downsample run on the audio thread and allocate nothing for blocks up to the
// maximum block size given to PrepareChannel.
class YOversampler
{
public:
    // One channel's filter histories and buffers.
    struct ChannelState
    {
        YFIRLowPass<513>::ChannelState Short513Up, Short513Down;
        YFIRLowPass<2049>::ChannelState Long2049Up, Long2049Down;
        YAudioFilters::IIRState IIRUp[YAudioFilters::FilterCascade::MaxSections];
        YAudioFilters::IIRState IIRDown[YAudioFilters::FilterCascade::MaxSections];
        std::vector<float> UpsampledInput;    // factor x n values after Upsample: the processor's input
        std::vector<float> OversampledOutput; // factor x n values the processor writes or adds into
    };

    // Rate 30000 Hz, factor 1 (off), high quality, Kaiser attenuation 170 dB, ten IIR sections.
    YOversampler();

    // Stores the factor (1 or less is off), the quality and the host rate and designs the filters when
    // any of them changed (the rate by 1e-20 or more); answers whether it did.
    bool Configure(int factor, bool highQuality, double rate);
    // Designs the filters for the stored settings; nothing when the factor is below 2.
    void DesignFilters();
    // Resets a channel state for the current design and sizes its buffers for blocks of up to
    // maximumBlockSize host samples; nothing when the factor is below 2.
    void PrepareChannel(ChannelState& state, int maximumBlockSize = 0) const;

    // out[0 .. n x factor - 1] = 1e-15, then out[i x factor] = in[i] x factor. Audio-thread safe.
    static void ZeroStuff(const float* in, int n, float* out, int factor);

    // Zero-stuffs n host samples into the state's UpsampledInput (factor x n values), filters them in
    // place and zeroes OversampledOutput (factor x n values).
    void Upsample(ChannelState& state, const float* in, int n);
    // Sizes OversampledOutput to factor x n zeros, for a channel without input.
    void PrepareNoInput(ChannelState& state, int n) const;
    // Filters OversampledOutput in place and writes (add false) or adds (add true) every factor-th value,
    // starting with the first, to out[0 .. n-1].
    void Downsample(ChannelState& state, float* out, int n, bool add);

    // The round trip's delay in host samples: 1536 / factor or 6144 / factor (integer division) in high
    // quality, 0 otherwise or when off.
    int GetLatency() const;

    double GetRate() const { return rate; }
    int GetFactor() const { return factor; }
    bool IsHighQuality() const { return highQuality; }
    bool UsesLongFilter() const { return longFilter; }
    const YAudioFilters::FilterCascade& GetIIRLowPass() const { return iirLowPass; }
    const YFIRLowPass<513>& GetShortFilter() const { return shortFilter; }
    const YFIRLowPass<2049>& GetLongFilter() const { return longFilterDesign; }

private:
    void FilterInPlace(YFIRLowPass<513>::ChannelState& shortState, YFIRLowPass<2049>::ChannelState& longState,
                       YAudioFilters::IIRState* iirStates, float* buffer, int count);

    double rate = 30000.0;
    int factor = 1;
    YFIRLowPass<513> shortFilter;
    YFIRLowPass<2049> longFilterDesign;
    bool longFilter = false;
    YAudioFilters::FilterCascade iirLowPass;
    bool highQuality = true;
};
