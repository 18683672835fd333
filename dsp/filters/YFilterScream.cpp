// Scream and harmonics filters, and the two peak-series builders of the multi-section filter.
#include "dsp/filters/YFilterScream.h"

#include "core/simd/YLanesSSE2.h"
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

// The sine and cosine of section i's multiple, written to sine[i] and cosine[i] and kept in s and c, from
// those of section i - 1 (one multiple below, held in s and c, so that the chain of turns stays in
// registers) by a turn through the series' angle (a few units in the last place more per step).
void TurnOn(double* sine, double* cosine, int32_t i, const double* turn, double& s, double& c)
{
    const double nextSine = s * turn[1] + c * turn[0];
    const double nextCosine = c * turn[1] - s * turn[0];
    s = sine[i] = nextSine;
    c = cosine[i] = nextCosine;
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

void YGeneralizedFilter::Filter_Multi::SetPlannedPeaks(int32_t start, double rate, PeakPlan& plan,
                                                       bool shapeKept)
{
    // The lane below an odd start computes a harmless peak that is not kept.
    if ((start & 1) != 0)
    {
        plan.Sine[start - 1] = 0.0;
        plan.Cosine[start - 1] = 1.0;
    }
    // The amplitudes and inverses of the peaks to design, kept per index as SetPeak keeps them. The lanes
    // of indices below start and of copied peaks compute from whatever the arrays hold and are not kept.
    for (int32_t i = start; i < 10 && !shapeKept; ++i)
    {
        if (plan.SameAsBefore[i])
            continue;
        const double g = plan.Gain[i];
        if (!(g == PeakGains[i]))
        {
            PeakGains[i] = g;
            PeakAmplitudes[i] = std::pow(10.0, g * 0.5 * 0.05);
            PeakInverseAmplitudes[i] = 1.0 / PeakAmplitudes[i];
        }
        const double q = plan.Q[i];
        if (!(q == PeakQs[i]))
        {
            PeakQs[i] = q;
            PeakInverseTwoQs[i] = 1.0 / (q + q);
        }
    }
    // SetPeak's cookbook peak with one division, for two indices at once.
    constexpr double e = YAudioFilters::CoefficientOffset;
    for (int32_t i = start & ~1; i < 10; i += 2)
    {
        const YLanesSSE2::F64x2 cosW = _mm_load_pd(plan.Cosine + i);
        const YLanesSSE2::F64x2 a =
            YLanesSSE2::F64x2(_mm_load_pd(plan.Sine + i)) * _mm_load_pd(PeakInverseTwoQs + i);
        const YLanesSSE2::F64x2 aA = a * _mm_load_pd(PeakAmplitudes + i);
        const YLanesSSE2::F64x2 aOverA = a * _mm_load_pd(PeakInverseAmplitudes + i);
        const YLanesSSE2::F64x2 r = 1.0 / (1.0 + aOverA);
        const YLanesSSE2::F64x2 b0 = (1.0 + aA) * r + e;
        const YLanesSSE2::F64x2 b1 = (-2.0 * cosW) * r + e;
        const YLanesSSE2::F64x2 b2 = (1.0 - aA) * r + e;
        const YLanesSSE2::F64x2 negA1 = e - (-2.0 * cosW) * r;
        const YLanesSSE2::F64x2 negA2 = e - (1.0 - aOverA) * r;
        if (i >= start)
        {
            YAudioFilters::Filter<double>& section = Sections[i];
            _mm_storel_pd(&section.cosW, cosW.v);
            _mm_storel_pd(&section.alpha, a.v);
            _mm_storel_pd(&section.b0, b0.v);
            _mm_storel_pd(&section.b1, b1.v);
            _mm_storel_pd(&section.b2, b2.v);
            _mm_storel_pd(&section.negA1, negA1.v);
            _mm_storel_pd(&section.negA2, negA2.v);
        }
        YAudioFilters::Filter<double>& section = Sections[i + 1];
        _mm_storeh_pd(&section.cosW, cosW.v);
        _mm_storeh_pd(&section.alpha, a.v);
        _mm_storeh_pd(&section.b0, b0.v);
        _mm_storeh_pd(&section.b1, b1.v);
        _mm_storeh_pd(&section.b2, b2.v);
        _mm_storeh_pd(&section.negA1, negA1.v);
        _mm_storeh_pd(&section.negA2, negA2.v);
    }
    for (int32_t i = start; i < 10; ++i)
    {
        YAudioFilters::Filter<double>& section = Sections[i];
        if (plan.SameAsBefore[i])
        {
            const int32_t counter = static_cast<int32_t>(static_cast<uint32_t>(section.changeCount) + 1u);
            section = Sections[i - 1];
            section.changeCount = counter;
            continue;
        }
        section.frequency = plan.Frequency[i];
        section.NextChange();
        if (shapeKept)
            continue;
        section.type = YAudioFilters::Peak;
        section.sampleRate = rate;
        section.q = plan.Q[i];
        section.gainDb = plan.Gain[i];
    }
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
    if (QuickTrigonometry)
    {
        // While the frequency follows its curve the series is planned whole, then designed: the sine and
        // cosine of a multiple one above the last come from the last by a turn through the series' angle
        // (a few units in the last place more per step), the others from YSineCosine.
        PeakPlan plan;
        double turn[2];
        YSineCosine::OfHalfTurn(frequency * 6.283185307179586 / sampleRate, turn[0], turn[1]);
        // A positive frequency below the limit: multiples below the limit up to the first held there.
        int32_t held = -1;
        if (frequency > 0.0 && frequency < limit)
        {
            held = 10;
            for (int32_t i = start + 1; i <= 9; ++i)
                if (static_cast<double>(i + 1) * frequency >= limit)
                {
                    held = i;
                    break;
                }
        }
        if (held >= 0 && held == SeriesHeld && start == SeriesStart && q == SeriesQ && gainDb == SeriesGain &&
            gainFactor == SeriesGainFactor && sampleRate == SeriesRate)
        {
            // The shape of the last series: the frequencies and angles of the multiples (the same sines and
            // cosines the full plan below takes), then the one at the limit.
            double sine = turn[0]; // those of the section before, held for the next turn
            double cosine = turn[1];
            for (int32_t i = start; i < held; ++i)
            {
                plan.SameAsBefore[i] = false;
                if (i == start)
                {
                    plan.Frequency[i] = frequency;
                    plan.Sine[i] = turn[0];
                    plan.Cosine[i] = turn[1];
                    continue;
                }
                const double multiple = static_cast<double>(i + 1) * frequency;
                plan.Frequency[i] = multiple;
                if (i == start + 1 && start > 0)
                {
                    YSineCosine::OfHalfTurn(multiple * 6.283185307179586 / sampleRate, plan.Sine[i],
                                            plan.Cosine[i]);
                    sine = plan.Sine[i];
                    cosine = plan.Cosine[i];
                }
                else
                    TurnOn(plan.Sine, plan.Cosine, i, turn, sine, cosine);
            }
            if (held < 10)
            {
                plan.SameAsBefore[held] = false;
                plan.Frequency[held] = limit;
                plan.Sine[held] = SeriesLimitSineCosine[0];
                plan.Cosine[held] = SeriesLimitSineCosine[1];
            }
            for (int32_t i = held + 1; i < 10; ++i)
            {
                plan.SameAsBefore[i] = true;
                plan.Sine[i] = 0.0;
                plan.Cosine[i] = 1.0;
            }
            SetPlannedPeaks(start, sampleRate, plan, true);
            SectionCount = 10;
            return;
        }
        SeriesHeld = held;
        SeriesStart = start;
        SeriesQ = q;
        SeriesGain = gainDb;
        SeriesGainFactor = gainFactor;
        SeriesRate = sampleRate;
        YSineCosine::OfHalfTurn(limit * 6.283185307179586 / sampleRate, SeriesLimitSineCosine[0],
                                SeriesLimitSineCosine[1]);
        int32_t multiplier = 1; // of x; 0 once x is held at the limit
        int32_t last = 0;       // the multiplier of the sine and cosine before
        double sine = 0.0;      // the sine and cosine of the section before, held for the next turn
        double cosine = 1.0;
        for (int32_t i = start; i <= 9; ++i)
        {
            plan.Frequency[i] = x;
            plan.Q[i] = q;
            plan.Gain[i] = g;
            plan.SameAsBefore[i] = i > start && plan.Frequency[i - 1] == x && plan.Q[i - 1] == q &&
                                   plan.Gain[i - 1] == g && sampleRate == sampleRate;
            // The one before is held in sine and cosine for the next section's turn.
            if (multiplier == 1)
            {
                sine = plan.Sine[i] = turn[0];
                cosine = plan.Cosine[i] = turn[1];
            }
            else if (multiplier > 0 && multiplier == last + 1)
                // The multiple before is the section before.
                TurnOn(plan.Sine, plan.Cosine, i, turn, sine, cosine);
            else if (multiplier > 0 || !plan.SameAsBefore[i])
            {
                YSineCosine::OfHalfTurn(x * 6.283185307179586 / sampleRate, plan.Sine[i], plan.Cosine[i]);
                sine = plan.Sine[i];
                cosine = plan.Cosine[i];
            }
            else
            {
                // A copy of the section before: its angle is never read.
                plan.Sine[i] = sine;
                plan.Cosine[i] = cosine;
            }
            if (multiplier > 0)
                last = multiplier;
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
        SetPlannedPeaks(start, sampleRate, plan, false);
        SectionCount = 10;
        return;
    }
    SeriesHeld = -1;
    for (int32_t i = start; i <= 9; ++i)
    {
        SetPeak(i, start, x, sampleRate, q, g);
        // The multiplier follows the section index, not the number of peaks placed so far.
        x = static_cast<double>(i + 2) * frequency;
        if (x >= limit)
        {
            x = limit;
            g = 0.0;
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
