// The interface of every generalized filter algorithm and the section arithmetic they share.
#pragma once

#include "dsp/filters/YGeneralizedFilter.h"

#include <bit>
#include <cstdint>

// A filter algorithm of the generalized filter engine. It holds coefficients only; everything that
// changes from sample to sample lives in the caller's ChannelState, so one object serves all channels
// of its chain. Objects are built in a FilterHolder's storage by CreateFilter and destroyed there;
// they own nothing that needs the audio thread to free it. Every operation runs on the audio thread
// and allocates nothing unless its class says otherwise.
class YGeneralizedFilter::FilterBase
{
public:
    FilterBase() = default;
    virtual ~FilterBase();
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;

    // Recomputes the coefficients from p (called at every coefficient update).
    virtual void SetParameters(const Parameters& p) = 0;
    // Called after every SetParameters once per channel of the call; nothing by default.
    virtual void PrepareChannel(ChannelState& state);
    // Filters one sample of one channel.
    virtual float ProcessSample(ChannelState& state, float x) = 0;
    // The same with every section output limited to -10..+10 before it feeds the state (a NaN passes).
    virtual float ProcessSampleClamped(ChannelState& state, float x) = 0;
    // Filters length samples from src into dst through the block-path histories.
    virtual void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) = 0;

    // The offset every section output carries: single-precision 1e-15 widened to double.
    static constexpr double Epsilon = YAudioFilters::CoefficientOffset;

    // One section in transposed direct form II, history in the state's delays (z1 third, z2 first):
    // y = (b0 x + z1) + eps; z1 = -a1 y + (b1 x + z2); z2 = -a2 y + b2 x. Returns y.
    // st is a section history or any record with the four Delays.
    template <class THistory>
    static double RunSection(const YAudioFilters::Filter<double>& s, THistory& st, double x)
    {
        double& z1 = st.Delays[2];
        double& z2 = st.Delays[0];
        const double y = (s.b0 * x + z1) + Epsilon;
        z1 = s.negA1 * y + (s.b1 * x + z2);
        z2 = s.negA2 * y + s.b2 * x;
        return y;
    }

    // As RunSection with y limited to -10..+10 before the state update; a NaN passes unchanged. The
    // limit is tested by a branch so that it stays off the recursion's dependency chain.
    template <class THistory>
    static double RunSectionClamped(const YAudioFilters::Filter<double>& s, THistory& st, double x)
    {
        return StepClamped(s, st.Delays[2], st.Delays[0], x);
    }

    // The clamped section step on a history held anywhere (z1, z2), so that sample loops may keep it
    // in registers; s is a section or any record with its five coefficients.
    template <class TCoefficients>
    static double StepClamped(const TCoefficients& s, double& z1, double& z2, double x)
    {
        double y = (s.b0 * x + z1) + Epsilon;
        if (__builtin_expect(!(y <= 10.0 && y >= -10.0), 0))
            y = Clamp10(y);
        z1 = s.negA1 * y + (s.b1 * x + z2);
        z2 = s.negA2 * y + s.b2 * x;
        return y;
    }

    // True when two parameter records hold the same bits: a design from them gives the same
    // coefficients, so a filter may keep the ones it has (identical inputs, identical results).
    static bool SameParameters(const Parameters& a, const Parameters& b)
    {
        return std::bit_cast<uint64_t>(a.Frequency) == std::bit_cast<uint64_t>(b.Frequency) &&
               std::bit_cast<uint64_t>(a.SampleRate) == std::bit_cast<uint64_t>(b.SampleRate) &&
               std::bit_cast<uint64_t>(a.Resonance) == std::bit_cast<uint64_t>(b.Resonance) &&
               std::bit_cast<uint64_t>(a.Gain) == std::bit_cast<uint64_t>(b.Gain) &&
               std::bit_cast<uint64_t>(a.Character) == std::bit_cast<uint64_t>(b.Character);
    }

    // One section over a block through its block-path state: the history there follows the section's
    // coefficients through its change counter; 1e-15 (single precision) is added to every output.
    static void RunSectionBlock(const YAudioFilters::Filter<double>& s, YAudioFilters::IIRState& st,
                                const float* src, float* dst, int32_t n);

private:
    static double Clamp10(double y)
    {
        y = 10.0 < y ? 10.0 : y;
        return -10.0 > y ? -10.0 : y;
    }
};
