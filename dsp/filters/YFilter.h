// One recursive filter section in double precision: cookbook biquads and one-pole forms.
#pragma once

#include "dsp/filters/YFilterType.h"

#include <cmath>
#include <cstdint>

namespace YAudioFilters
{
// The single-precision 1e-15 widened to double: the denormal guard every designed coefficient carries.
inline constexpr double CoefficientOffset = double(1e-15f);

template <class T>
struct Filter;

// The five normalised coefficients of one biquad design (the names of Filter<double>).
struct BiquadCoefficients
{
    double b0, b1, b2, negA1, negA2;
};

// The cookbook biquad of a type from c = cos(w), a = alpha and the linear amplitude A, normalised by a0 and
// carrying the offset: the arithmetic of Filter<double>::ComputeBiquad, always inlined so that loops
// designing a coefficient set per sample and ComputeBiquad keep it without a call. Out is any record with the
// fields b0, b1, b2, negA1 and negA2 (BiquadCoefficients, or a Filter<double> written in place). False (out
// untouched) for the one-pole types and unknown types. Number is double, or YLanesSSE2::F64x2 for two designs
// of one type and amplitude at once (out's fields then pairs too), each lane with the bits of the double
// form.
template <class Coefficients, class Number>
[[gnu::always_inline]] inline bool DesignBiquadCoefficients(FilterType type, Number c, Number a, double A,
                                                            Coefficients& out)
{
    const double sqrtA = std::sqrt(A);
    const Number s = (sqrtA + sqrtA) * a;
    Number nb0, nb1, nb2, na0, na1, na2;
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
        return false;
    }
    // Multiplied by 1/a0 rather than divided by a0: the rounding of the stored coefficients depends on it.
    constexpr double e = CoefficientOffset;
    const Number r = 1.0 / na0;
    out.b0 = nb0 * r + e;
    out.b1 = nb1 * r + e;
    out.b2 = nb2 * r + e;
    out.negA1 = e - na1 * r;
    out.negA2 = e - na2 * r;
    return true;
}

// A plain record of coefficients and design parameters; it never holds audio history (that lives in
// an IIRState per channel), so one section serves any number of channels. Freely copied.
//
// The coefficients are normalised by a0 and describe
//     H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - negA1 z^-1 - negA2 z^-2).
// A new record passes audio unchanged (b0 = 1) until its first design.
template <>
struct Filter<double>
{
    double cosW = 1.0;       // cos(w), w = 2 pi frequency / sampleRate; biquad types only
    double alpha = 0.0;      // sin(w) / (2 q); biquad types only
    int32_t changeCount = 0; // moved by every design (NextChange); IIR states compare it
    FilterType type = Peak;  // the section's type
    double gainDb = 0.0;     // dB; written by Set for biquad types only
    double frequency = 0.0;  // Hz
    double sampleRate = 0.0; // Hz
    double q = 0.0;          // quality factor

    // Moves changeCount on. It wraps through the unsigned range, so hours of per-sample redesigns
    // never overflow; IIR states only compare it for equality.
    void NextChange() { changeCount = int32_t(uint32_t(changeCount) + 1u); }
    double b0 = 1.0;    // feed-forward coefficient of x[n]
    double b2 = 0.0;    // feed-forward coefficient of x[n-2]
    double negA2 = 0.0; // feedback coefficient of y[n-2], stored negated
    double b1 = 0.0;    // feed-forward coefficient of x[n-1]
    double negA1 = 0.0; // feedback coefficient of y[n-1], stored negated

    // Stores the design parameters and designs the section. The one-pole forms (LowPass6, HighPass6,
    // AllPass6) ignore gain and Q and leave cosW, alpha and gainDb as they were. Frequencies must lie in
    // (0, sampleRate/2) and Q at or above about 0.05; nothing is guarded. Throws nothing for a valid
    // type; a type above AllPass6 is passed to ComputeBiquad, which throws.
    void Set(FilterType type, double gainDb, double frequency, double sampleRate, double q);

    // Designs a biquad of the stored type from cosW, alpha and the linear amplitude A (Set passes
    // 10^(gainDb / 40)). Callers that fill type, frequency, sampleRate, q, cosW and alpha themselves
    // pass A = 1. Throws YException "Invalid filter type." (code 2) for LowPass6, HighPass6 and any type
    // above AllPass; the coefficients then keep their values.
    void ComputeBiquad(double A);
};
} // namespace YAudioFilters
