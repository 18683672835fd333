// Test helper: the magnitude response of filter sections, evaluated from their coefficients.
#pragma once

#include "dsp/filters/YFilter.h"

#include <cmath>
#include <complex>

// |H(e^jw)| of one section at a frequency in Hz.
inline double YSectionMagnitude(const YAudioFilters::Filter<double>& s, double frequency, double sampleRate)
{
    const double w = 2.0 * M_PI * frequency / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 - s.negA1 * z1 - s.negA2 * z2));
}

// The same in dB.
inline double YSectionGainDb(const YAudioFilters::Filter<double>& s, double frequency, double sampleRate)
{
    return 20.0 * std::log10(YSectionMagnitude(s, frequency, sampleRate));
}
