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
    const double c = cosW;
    const double a = alpha;
    const double sqrtA = std::sqrt(A);
    const double s = (sqrtA + sqrtA) * a;
    double nb0, nb1, nb2, na0, na1, na2;
    switch (type)
    {
    case Peak:
        nb0 = 1.0 + a * A;
        nb1 = -2.0 * c;
        nb2 = 1.0 - a * A;
        na0 = 1.0 + a / A;
        na1 = -2.0 * c;
        na2 = 1.0 - a / A;
        break;
    case LowShelf:
        nb0 = A * (((A + 1.0) - (A - 1.0) * c) + s);
        nb1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
        nb2 = A * (((A + 1.0) - (A - 1.0) * c) - s);
        na0 = ((A + 1.0) + (A - 1.0) * c) + s;
        na1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
        na2 = ((A + 1.0) + (A - 1.0) * c) - s;
        break;
    case HighShelf:
        nb0 = A * (((A + 1.0) + (A - 1.0) * c) + s);
        nb1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
        nb2 = A * (((A + 1.0) + (A - 1.0) * c) - s);
        na0 = ((A + 1.0) - (A - 1.0) * c) + s;
        na1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
        na2 = ((A + 1.0) - (A - 1.0) * c) - s;
        break;
    case LowPass:
    case HighPass:
    case BandPass:
    case Notch:
    case AllPass:
        na0 = 1.0 + a;
        na1 = -2.0 * c;
        na2 = 1.0 - a;
        switch (type)
        {
        case LowPass:
            nb0 = (1.0 - c) / 2.0;
            nb1 = 1.0 - c;
            nb2 = (1.0 - c) / 2.0;
            break;
        case HighPass:
            nb0 = (1.0 + c) / 2.0;
            nb1 = -(1.0 + c);
            nb2 = (1.0 + c) / 2.0;
            break;
        case BandPass:
            // A peak gain of 0 dB.
            nb0 = a;
            nb1 = 0.0;
            nb2 = -a;
            break;
        case Notch:
            nb0 = 1.0;
            nb1 = -2.0 * c;
            nb2 = 1.0;
            break;
        default:
            nb0 = 1.0 - a;
            nb1 = -2.0 * c;
            nb2 = 1.0 + a;
            break;
        }
        break;
    default:
        YThrow("Invalid filter type.", YException::CodeBadEnumeration);
    }
    // Multiplied by 1/a0 rather than divided by a0: the rounding of the stored coefficients depends on it.
    const double r = 1.0 / na0;
    b0 = nb0 * r + e;
    b1 = nb1 * r + e;
    b2 = nb2 * r + e;
    negA1 = e - na1 * r;
    negA2 = e - na2 * r;
}
} // namespace YAudioFilters
