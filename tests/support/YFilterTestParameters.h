// Test support: the design parameters of a generalized filter type, filled in one call.
#pragma once

#include "dsp/filters/YGeneralizedFilter.h"

// Parameters with the given frequency (Hz), sample rate (Hz), resonance, gain and character; the
// other fields keep their defaults.
inline YGeneralizedFilter::Parameters YTestFilterParameters(double frequency, double rate, double resonance,
                                                            double gain, double character)
{
    YGeneralizedFilter::Parameters p;
    p.Frequency = frequency;
    p.SampleRate = rate;
    p.Resonance = resonance;
    p.Gain = gain;
    p.Character = character;
    return p;
}
