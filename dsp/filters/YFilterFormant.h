// Filter_Formant: two parallel band-pass resonances imitating a vowel ("Formant A" to "Formant U").
#pragma once

#include "dsp/filters/YFilterBase.h"

#include <cstdint>

// The frequency control moves both formants along a fixed curve (20 Hz .. 20 kHz moves the first from
// BaseFrequency to 9 x BaseFrequency for A, E, I, O), the character moves the second against the first
// (0.8 .. 1.2 x f1 x SecondRatio), the resonance sets sharpness and height of both and the gain lifts the
// first. Channel section state 0 holds the first formant, state 1 the second. Owns nothing beyond itself:
// no operation allocates, so it can live in its holder's storage and run on the audio thread.
class YGeneralizedFilter::Filter_Formant : public YGeneralizedFilter::FilterBase
{
public:
    // The vowel constants of one formant type.
    struct Vowel
    {
        double BaseFrequency; // Hz
        double Exponent;
        double SecondRatio;
    };

    // Vowels A, E, I, O, U in type order (85 .. 89).
    static const Vowel Vowels[5];

    YAudioFilters::Filter<double> FirstFormant;
    YAudioFilters::Filter<double> SecondFormant;
    double BaseFrequency;
    double Exponent;
    double SecondRatio;

    // vowel: 0 .. 4 for A, E, I, O, U (filter type - 85); other values are pinned into that range.
    explicit Filter_Formant(int32_t vowel);

    void SetParameters(const Parameters& p) override;

    // Sum of the two formants fed with the same input.
    float ProcessSample(ChannelState& state, float x) override;

    // As ProcessSample with each formant limited to -10 .. +10 (the sum is not limited, so up to 20).
    float ProcessSampleClamped(ChannelState& state, float x) override;

    // Filters length samples; src may equal dst. The second formant runs through a stack buffer in chunks,
    // so the block path allocates nothing.
    void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) override;

private:
    bool HasDesign = false; // Designed holds the controls of the current coefficients
    Parameters Designed;
};
