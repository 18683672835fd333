// Scream and harmonics filters, and the two peak-series builders of the multi-section filter.
#include "dsp/filters/YFilterScream.h"

#include "dsp/vector/YSineCosine.h"

#include <algorithm>
#include <cmath>

namespace
{

// The series stop climbing here; every section from there on is a flat peak at this frequency.
constexpr double PeakLimitFactor = 0.499;

// Character of the scream types moved into the first peak's frequency divisor and the octave gain factor.
double ScreamPeakFrequency(const YGeneralizedFilter::Parameters& p)
{
    return p.Frequency / ((p.Character + p.Character) + 2.0);
}

double ScreamGainFactor(const YGeneralizedFilter::Parameters& p)
{
    return p.Character * -0.3 + 1.0;
}

double HarmonicsGainFactor(const YGeneralizedFilter::Parameters& p, bool swap)
{
    const double k = std::sqrt(std::fabs(p.Character));
    return swap ? -k : k;
}

} // namespace

void YGeneralizedFilter::Filter_Multi::SetPeak(int32_t index, int32_t start, double f, double rate, double q,
                                               double g, const double* sineCosine)
{
    YAudioFilters::Filter<double>& section = Sections[index];
    if (index > start)
    {
        // The flat tail at the limit: the same inputs give the same bits, so the design is copied.
        const YAudioFilters::Filter<double>& previous = Sections[index - 1];
        if (previous.frequency == f && previous.q == q && previous.gainDb == g && previous.sampleRate == rate)
        {
            // The counter moves as a design would move it (wrapping, without signed overflow).
            const int32_t counter = static_cast<int32_t>(static_cast<uint32_t>(section.changeCount) + 1u);
            section = previous;
            section.changeCount = counter;
            return;
        }
    }
    // The expressions of Filter<double>::Set for a peak, in its order.
    if (!(g == PeakGains[index]))
    {
        PeakGains[index] = g;
        PeakAmplitudes[index] = std::pow(10.0, g * 0.5 * 0.05);
        PeakInverseAmplitudes[index] = 1.0 / PeakAmplitudes[index];
    }
    const double A = PeakAmplitudes[index];
    section.type = YAudioFilters::Peak;
    section.frequency = f;
    section.sampleRate = rate;
    section.q = q;
    section.gainDb = g;
    section.NextChange();
    const double w = f * 6.283185307179586 / rate;
    if (!QuickTrigonometry)
    {
        section.cosW = std::cos(w);
        section.alpha = std::sin(w) / (q + q);
        YAudioFilters::DesignBiquadCoefficients(YAudioFilters::Peak, section.cosW, section.alpha, A, section);
        return;
    }
    if (!(q == PeakQs[index]))
    {
        PeakQs[index] = q;
        PeakInverseTwoQs[index] = 1.0 / (q + q);
    }
    double sinW;
    double cosW;
    if (sineCosine != nullptr)
    {
        sinW = sineCosine[0];
        cosW = sineCosine[1];
    }
    else
        YSineCosine::OfHalfTurn(w, sinW, cosW);
    // The cookbook peak with one division: a per-sample design is bound by the divider.
    const double a = sinW * PeakInverseTwoQs[index];
    const double aA = a * A;
    const double aOverA = a * PeakInverseAmplitudes[index];
    const double r = 1.0 / (1.0 + aOverA);
    constexpr double e = YAudioFilters::CoefficientOffset;
    section.cosW = cosW;
    section.alpha = a;
    section.b0 = (1.0 + aA) * r + e;
    section.b1 = (-2.0 * cosW) * r + e;
    section.b2 = (1.0 - aA) * r + e;
    section.negA1 = e - (-2.0 * cosW) * r;
    section.negA2 = e - (1.0 - aOverA) * r;
}

void YGeneralizedFilter::Filter_Multi::AddOctavePeaks(int32_t start, double frequency, double sampleRate,
                                                      double q, double gainDb, double gainFactor)
{
    if (start > 9)
    {
        SectionCount = start;
        return;
    }
    const double limit = PeakLimitFactor * sampleRate;
    double f = frequency;
    double g = gainDb;
    for (int32_t i = start; i <= 9; ++i)
    {
        SetPeak(i, start, f, sampleRate, q, g);
        const double doubled = f + f;
        if (doubled >= limit)
        {
            f = limit;
            g = 0.0;
        }
        else
        {
            f = doubled;
            q = std::max(q, 2.0);
            g = g * gainFactor;
        }
    }
    SectionCount = 10;
}

void YGeneralizedFilter::Filter_Multi::AddHarmonicPeaks(int32_t start, double frequency, double sampleRate,
                                                        double q, double gainDb, double gainFactor)
{
    if (start > 9)
    {
        SectionCount = start;
        return;
    }
    const double limit = PeakLimitFactor * sampleRate;
    double x = frequency;
    double g = gainDb;
    // While the frequency follows its curve, the sine and cosine of a multiple one above the last come from
    // the last by a turn through the series' angle (a few units in the last place more per step).
    double turn[2] = {0.0, 1.0};
    double sineCosine[2] = {0.0, 1.0};
    if (QuickTrigonometry)
        YSineCosine::OfHalfTurn(frequency * 6.283185307179586 / sampleRate, turn[0], turn[1]);
    int32_t multiplier = 1; // of x; 0 once x is held at the limit
    int32_t last = 0;       // the multiplier of sineCosine
    for (int32_t i = start; i <= 9; ++i)
    {
        const double* given = nullptr;
        if (QuickTrigonometry && multiplier > 0)
        {
            if (multiplier == 1)
            {
                sineCosine[0] = turn[0];
                sineCosine[1] = turn[1];
            }
            else if (multiplier == last + 1)
            {
                const double s = sineCosine[0];
                const double c = sineCosine[1];
                sineCosine[0] = s * turn[1] + c * turn[0];
                sineCosine[1] = c * turn[1] - s * turn[0];
            }
            else
                YSineCosine::OfHalfTurn(x * 6.283185307179586 / sampleRate, sineCosine[0], sineCosine[1]);
            last = multiplier;
            given = sineCosine;
        }
        SetPeak(i, start, x, sampleRate, q, g, given);
        // The multiplier follows the section index, not the number of peaks placed so far.
        x = static_cast<double>(i + 2) * frequency;
        multiplier = i + 2;
        if (x >= limit)
        {
            x = limit;
            g = 0.0;
            multiplier = 0;
        }
        else
        {
            q = std::max((20.0 - q) * 0.1 + q, 2.0);
            g = g * gainFactor;
        }
    }
    SectionCount = 10;
}

YGeneralizedFilter::Filter_Harmonics::Filter_Harmonics(int32_t variant)
{
    Variant = variant;
}

void YGeneralizedFilter::Filter_Harmonics::SetParameters(const Parameters& p)
{
    // Unchanged controls keep the last design (and its change counters) instead of recomputing it.
    if (KeepsDesign(p))
    {
        return;
    }
    AddOctavePeaks(0, p.Frequency, p.SampleRate, p.Resonance, p.Gain, HarmonicsGainFactor(p, Variant != 57));
}

YGeneralizedFilter::Filter_HarmonicsLinear::Filter_HarmonicsLinear(int32_t variant)
{
    Variant = variant;
}

void YGeneralizedFilter::Filter_HarmonicsLinear::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
    {
        return;
    }
    AddHarmonicPeaks(0, p.Frequency, p.SampleRate, p.Resonance, p.Gain,
                     HarmonicsGainFactor(p, Variant != 59));
}

YGeneralizedFilter::Filter_Scream::Filter_Scream(int32_t sectionType, int32_t order)
    : Filter_Multi(sectionType, order)
{
}

void YGeneralizedFilter::Filter_Scream::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
    {
        return;
    }
    DesignSections(SectionType, Order, p.Frequency, p.SampleRate, p.Resonance, 0.0);
    AddOctavePeaks(SectionCount, ScreamPeakFrequency(p), p.SampleRate, p.Resonance, p.Gain,
                   ScreamGainFactor(p));
}

YGeneralizedFilter::Filter_ScreamLinear::Filter_ScreamLinear(int32_t sectionType, int32_t order)
    : Filter_Multi(sectionType, order)
{
}

void YGeneralizedFilter::Filter_ScreamLinear::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
    {
        return;
    }
    DesignSections(SectionType, Order, p.Frequency, p.SampleRate, p.Resonance, 0.0);
    AddHarmonicPeaks(SectionCount, ScreamPeakFrequency(p), p.SampleRate, p.Resonance, p.Gain,
                     ScreamGainFactor(p));
}

YGeneralizedFilter::Filter_BandScream::Filter_BandScream(int32_t order)
    : Filter_Multi(YAudioFilters::LowPass, order)
{
}

void YGeneralizedFilter::Filter_BandScream::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
    {
        return;
    }
    DesignSections(YAudioFilters::LowPass, Order, p.Frequency, p.SampleRate, p.Resonance, 0.0);
    // A 12 dB/octave high-pass an octave below: Set with 0 dB computes it with A = 1.0.
    Sections[SectionCount].Set(YAudioFilters::HighPass, 0.0, p.Frequency * 0.5, p.SampleRate, p.Resonance);
    ++SectionCount;
    AddOctavePeaks(SectionCount, ScreamPeakFrequency(p), p.SampleRate, p.Resonance, p.Gain,
                   ScreamGainFactor(p));
}
