// YEqualizerFilters::Response: the magnitude response of a filter set, evaluated on the unit circle.
#include "core/YException.h"
#include "dsp/equalizer/YEqualizerBase.h"

#include <cmath>
#include <complex>

namespace
{
using Complex = std::complex<double>;

// a / b by Smith's method; throws on a zero denominator.
Complex Divide(Complex a, Complex b)
{
    // Dividing by the larger part of b first keeps the ratio r within -1..1, so the squares of b,
    // which could overflow or underflow, are never formed.
    const double br = b.real(), bi = b.imag();
    if (std::fabs(br) <= std::fabs(bi))
    {
        if (bi == 0.0)
        {
            YThrow("Complex division by zero.", 0);
        }
        const double r = br / bi, d = br * r + bi;
        if (d == 0.0)
        {
            YThrow("Complex division by zero.", 0);
        }
        return {(r * a.real() + a.imag()) / d, (r * a.imag() - a.real()) / d};
    }
    if (br == 0.0)
    {
        YThrow("Complex division by zero.", 0);
    }
    const double r = bi / br, d = bi * r + br;
    if (d == 0.0)
    {
        YThrow("Complex division by zero.", 0);
    }
    return {(r * a.imag() + a.real()) / d, (a.imag() - r * a.real()) / d};
}

Complex SectionResponse(const YAudioFilters::Filter<double>& s, Complex z1, Complex z2)
{
    // The section stores its feedback terms negated, so they are subtracted here to form the
    // denominator.
    const Complex num = s.b0 + s.b1 * z1 + s.b2 * z2;
    const Complex den = 1.0 - s.negA1 * z1 - s.negA2 * z2;
    return Divide(num, den);
}
} // namespace

double YEqualizerFilters::Response(double x, double sampleRate) const
{
    // Leaving early also covers a rate of 0, for which BeginRebuild activates no stage, before w
    // divides by it.
    if (bandSectionCount <= 0 && !highCutActive && !lowCutActive)
    {
        return 0.0;
    }
    // The angle per sample: x = 3 at 48000 Hz gives about 0.131 radians. z1 and z2 are the delays
    // by one and two samples at that angle, z2 by the double-angle formulas.
    const double w = 2.0 * M_PI * std::pow(10.0, x) / sampleRate;
    const double c = std::cos(w), s = std::sin(w);
    const Complex z1 = Divide(1.0, Complex(c, s));
    const Complex z2 = Divide(1.0, Complex(c * c - s * s, 2.0 * s * c));
    double g = 1.0;
    for (int i = 0; i < bandSectionCount; ++i)
    {
        g *= std::abs(SectionResponse(bandSections[i], z1, z2));
    }
    auto cascade = [&](const YAudioFilters::FilterCascade& stage)
    {
        Complex p = 1.0;
        for (int i = 0; i < stage.sectionCount; ++i)
        {
            p *= SectionResponse(stage.sections[i], z1, z2);
        }
        g *= std::abs(p);
    };
    if (highCutActive)
    {
        cascade(highCut);
    }
    if (lowCutActive)
    {
        cascade(lowCut);
    }
    // Sections run in series, so their magnitudes multiply into g; a complete zero at x gives
    // minus infinity dB.
    return 20.0 * std::log10(g);
}
