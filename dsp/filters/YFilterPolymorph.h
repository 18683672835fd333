// Polymorph filters: structures drawn by a small random generator seeded from the character control.
#pragma once

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterComb.h"

#include <cstdint>

// "Polymorph 1" (114): at every coefficient update a generator seeded from Character decides how many
// sections the cascade has (0 .. 10), of which kind, where and how loud; the same Character always gives the
// same structure. Frequency, SampleRate, Resonance and Gain scale whatever was drawn. Processing is that of
// Filter_Multi. Allocates nothing; audio thread.
class YGeneralizedFilter::Filter_Polymorph : public YGeneralizedFilter::Filter_Multi
{
public:
    // The generator: x = x * 214013 + 2531011 (mod 2^32), a draw being (x >> 16) & 32767.
    struct Generator
    {
        uint32_t State;

        int32_t Draw()
        {
            State = State * 214013u + 2531011u;
            return static_cast<int32_t>((State >> 16) & 32767u);
        }
    };

    // Seed from a control value times a scale: truncated toward zero to 32 bits and taken as unsigned
    // (NaN gives 0, values beyond the 32-bit range are pinned to it).
    static uint32_t Seed(double value);

    // Derived values of one draw h: up-factor 1 .. 4, signed unit -0.99994 .. 1, unit 0 .. 1.
    static double UpFactor(int32_t h) { return (h * 3.051850947599719e-05) * 3.0 + 1.0; }
    static double SignedUnit(int32_t h) { return (h - 16383) * 6.103515625e-05; }
    static double Unit(int32_t h) { return h * 3.051850947599719e-05; }

    Filter_Polymorph() = default;

    // Rebuilds the whole structure from the seed of p.Character.
    void SetParameters(const Parameters& p) override;

protected:
    // Draws the cascade from the seed of p.Character (what SetParameters does for new controls).
    void BuildStructure(const Parameters& p);

private:
    void AddSection(YAudioFilters::FilterType type, double gainDb, double frequency, double sampleRate,
                    double q);
};

// "Polymorph 2" to "Polymorph 4" (N = 1, 2, 4): a random N-tap comb (its taps, spread, frequency and
// feedback drawn from Character) followed by the random cascade of Filter_Polymorph. Sample by sample in
// every operation; allocates nothing (the comb's ring is the channel's delay line). Not copyable: the comb
// points at this object's own tap arrays.
template <int N>
class YGeneralizedFilter::Filter_PolymorphComb : public YGeneralizedFilter::Filter_Polymorph
{
public:
    Filter_Comb<N, 3> Comb;
    double TapRatios[N] = {}; // each tap's delay as a multiple of the comb's period
    double TapGains[N] = {};  // each tap's gain

    Filter_PolymorphComb();

    // The cascade, then the comb's taps and parameters.
    void SetParameters(const Parameters& p) override;

    // Sizes the channel's delay line for the comb.
    void PrepareChannel(ChannelState& state) override;

    // The comb (its output holds the dry input plus the comb signal), then the cascade.
    float ProcessSample(ChannelState& state, float x) override;

    // The clamped comb, then the clamped cascade.
    float ProcessSampleClamped(ChannelState& state, float x) override;

    // Per-sample loop over ProcessSampleClamped (no block path for the cascade).
    void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) override;
};

extern template class YGeneralizedFilter::Filter_PolymorphComb<1>;
extern template class YGeneralizedFilter::Filter_PolymorphComb<2>;
extern template class YGeneralizedFilter::Filter_PolymorphComb<4>;
