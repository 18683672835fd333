// YEqualizerShapeFunction: the response of the snapshot from squared section magnitudes.
#include "effectbase/editors/equalizer/YEqualizerShapeGraph.h"

#include <cmath>
#include <limits>

namespace
{
// |N|^2 / |D|^2 of one section at the unit-circle point whose angle has cosines c1, c2 and sines s1, s2
// of w and 2w; the denominator's squared magnitude is written to `den`.
inline double SquaredGain(const YAudioFilters::Filter<double>& f, double c1, double s1, double c2, double s2,
                          double& den)
{
    const double nr = f.b0 + f.b1 * c1 + f.b2 * c2;
    const double ni = f.b1 * s1 + f.b2 * s2;
    const double dr = 1.0 - f.negA1 * c1 - f.negA2 * c2;
    const double di = f.negA1 * s1 + f.negA2 * s2;
    den = dr * dr + di * di;
    return nr * nr + ni * ni;
}
} // namespace

double YEqualizerShapeFunction::Evaluate(double x) const
{
    const YEqualizerFilters& s = m_snapshot;
    if (m_sampleRate <= 0.0 || (s.bandSectionCount <= 0 && !s.highCutActive && !s.lowCutActive))
        return 0.0;
    const double w = 2.0 * M_PI * std::pow(10.0, x) / m_sampleRate;
    const double c1 = std::cos(w), s1 = std::sin(w);
    const double c2 = c1 * c1 - s1 * s1, s2 = 2.0 * s1 * c1;
    double numerator = 1.0, denominator = 1.0;
    auto add = [&](const YAudioFilters::Filter<double>& f)
    {
        double den = 0.0;
        numerator *= SquaredGain(f, c1, s1, c2, s2, den);
        denominator *= den;
    };
    for (int i = 0; i < s.bandSectionCount; ++i)
        add(s.bandSections[i]);
    if (s.highCutActive)
        for (int i = 0; i < s.highCut.sectionCount; ++i)
            add(s.highCut.sections[i]);
    if (s.lowCutActive)
        for (int i = 0; i < s.lowCut.sectionCount; ++i)
            add(s.lowCut.sections[i]);
    if (denominator == 0.0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(numerator / denominator);
}
