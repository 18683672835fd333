// Design of the double-precision filter section: the audio equaliser cookbook biquads and one-pole forms.
#include "dsp/filters/YFilter.h"

#include "core/YException.h"

#include <cmath>

namespace YAudioFilters
{
namespace
{
constexpr double TwoPi = 6.283185307179586;
constexpr double e = CoefficientOffset;
} // namespace

void Filter<double>::Set(FilterType newType, double newGainDb, double newFrequency, double newSampleRate,
                         double newQ)
{
    type = newType;
    frequency = newFrequency;
    sampleRate = newSampleRate;
    q = newQ;
    const double w = newFrequency * TwoPi / newSampleRate;
    switch (newType)
    {
    case AllPass6:
    {
        NextChange();
        const double p = std::exp(-w);
        b0 = p + e;
        // Not -1: keeps the section's zero just inside the unit circle.
        b1 = -0.999999999999999;
        b2 = 0.0;
        negA2 = 0.0;
        negA1 = p + e;
        return;
    }
    case LowPass6:
    {
        NextChange();
        const double p = std::exp(-w);
        b0 = (1.0 - p) + e;
        b1 = 0.0;
        b2 = 0.0;
        negA2 = 0.0;
        negA1 = p + e;
        return;
    }
    case HighPass6:
    {
        NextChange();
        const double p = std::exp(-w);
        const double h = (1.0 + p) * 0.5;
        b0 = h + e;
        b1 = e - h;
        b2 = 0.0;
        negA2 = 0.0;
        negA1 = p + e;
        return;
    }
    default:
        cosW = std::cos(w);
        alpha = std::sin(w) / (newQ + newQ);
        gainDb = newGainDb;
        ComputeBiquad(std::pow(10.0, newGainDb * 0.5 * 0.05));
        return;
    }
}

void Filter<double>::ComputeBiquad(double A)
{
    NextChange();
    // Written in place: the design reads cosW and alpha by value before it stores anything.
    if (!DesignBiquadCoefficients(type, cosW, alpha, A, *this))
        YThrow("Invalid filter type.", YException::CodeBadEnumeration);
}
} // namespace YAudioFilters
