// The biquad algorithms of the generalized filter: one section, Butterworth cascades and cross-fades.
#pragma once

#include "dsp/filters/YFilterBase.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/detail/YClampedCascadeAVX2.h"

#include <cmath>
#include <cstdint>

// One biquad or one-pole section ("LP 6", "LP 12", "HP 6", "HP 12", "Peak", "Low shelf", "High shelf").
// Reads Frequency, SampleRate, Resonance (as the Q, no factor) and Gain (used by Peak and the shelves).
// Channel section 0 holds its history.
class YGeneralizedFilter::Filter_BiQuad final : public FilterBase
{
public:
    // sectionType: a YAudioFilters::FilterType value; coefficients stay unset until SetParameters.
    explicit Filter_BiQuad(int32_t sectionType);

    // Redesigns the section; parameters equal to those of the last design keep the coefficients (and
    // the section's change counter) as they are.
    void SetParameters(const Parameters& p) override;
    float ProcessSample(ChannelState& state, float x) override
    {
        return static_cast<float>(RunSection(Section, state.Sections[0], static_cast<double>(x)));
    }
    float ProcessSampleClamped(ChannelState& state, float x) override
    {
        return static_cast<float>(RunSectionClamped(Section, state.Sections[0], static_cast<double>(x)));
    }
    void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) override;

    // Designs one coefficient set per frequency of hz (count >= 1 of them, the other parameters from p)
    // into out, each as SetParameters would but with the sine and cosine from YSineCosine, within a few
    // units in the last place of the library's: a loop over independent designs, for coefficients
    // that change at every sample. The section is left as the last design, its parameters recorded.
    // False, with nothing done, for the one-pole types, which SetParameters designs one by one.
    bool DesignFrequencies(const Parameters& p, const double* hz, int32_t count,
                           YAudioFilters::BiquadCoefficients* out);
    // DesignFrequencies and a run of two channels through the designs in one loop: sample i of in0 and
    // in1 (to out0 and out1, which may be the inputs) through the design of curve[i] held below Nyquist
    // (HoldBelowNyquist at p.SampleRate), channel k's histories in z1[k] and z2[k], with the clamped
    // step's arithmetic: the bits of DesignFrequencies followed by a run a design a sample. Answers how
    // many leading samples it did (a multiple of four; 0 without AVX2, for a one-pole type, or at an angle
    // out of the sine's range), the section left as the last design made. Where `following` is not null,
    // those samples then go through its two sections in the same loop, as
    // YAudioFilters::Detail::DesignAndRunBiquadPairAVX2 runs them; nanLanes, when not null, gets the
    // channels whose section output held a NaN. Audio thread.
    int32_t DesignAndRunPair(const Parameters& p, const float* curve, int32_t count, double* z1, double* z2,
                             const float* in0, const float* in1, float* out0, float* out1,
                             YAudioFilters::Detail::FourLaneSection* following = nullptr,
                             int* nanLanes = nullptr);
    // True for the one-pole section types, which DesignFrequencies leaves to SetParameters.
    bool IsOnePole() const { return OnePole; }
    // The section's five coefficients as they stand.
    YAudioFilters::BiquadCoefficients Coefficients() const
    {
        return {Section.b0, Section.b1, Section.b2, Section.negA1, Section.negA2};
    }

    YAudioFilters::Filter<double> Section;
    int32_t SectionType;

private:
    // The design of SetParameters for parameters that differ from the last design's.
    void Design(const Parameters& p);
    // Records the last of a stretch of designs: p at `frequency`, its sine and cosine, twoQ = Q + Q and
    // its coefficients.
    void AdoptDesign(const Parameters& p, double frequency, double sinW, double cosW, double twoQ,
                     const YAudioFilters::BiquadCoefficients& last);

    bool OnePole;        // the section type is a one-pole (or first-order) form
    Parameters Designed; // the parameters of the last design (valid once Section.changeCount moved)
};

// A cascade of up to 12 sections designed from the Butterworth order table (YAudioFilters::OrderTable,
// shared with every Butterworth cascade of the DSP code); the resonance scales the
// highest-Q section only. Base of the cross-fades, the peak series and the polymorph cascade, which
// all share its sample and block operations. Channel section i holds section i's history.
class YGeneralizedFilter::Filter_Multi : public FilterBase
{
public:
    // The factor the resonance gets on a cascade's first section (a literal, not sqrt(2) rounded).
    static constexpr double ResonanceFactor = 1.41421356234619;

    // SectionType LowPass, Order 1, Variant 0.
    Filter_Multi();
    // sectionType: a YAudioFilters::FilterType; order 1..10. SectionCount starts at 12.
    Filter_Multi(int32_t sectionType, int32_t order);

    // DesignSections with the object's type and order; parameters equal to those of the last design
    // keep the sections as they are.
    void SetParameters(const Parameters& p) override;
    float ProcessSample(ChannelState& state, float x) override
    {
        double y = static_cast<double>(x);
        for (int32_t i = 0; i < SectionCount; ++i)
            y = RunSection(Sections[i], state.Sections[i], y);
        return static_cast<float>(y);
    }
    float ProcessSampleClamped(ChannelState& state, float x) override
    {
        double y = static_cast<double>(x);
        for (int32_t i = 0; i < SectionCount; ++i)
            y = RunSectionClamped(Sections[i], state.Sections[i], y);
        return static_cast<float>(y);
    }
    void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) override;

    // Whether RunClamped takes `channels` channels (1 or 2) of the cascade as it stands: the processor has
    // AVX2 and the cascade 1 to 12 sections.
    bool OffersPipelinedRuns(int32_t channels) const;
    // Samples first .. first + count - 1 of `channels` (1 or 2) channels (states[c], inputs[c] to
    // outputs[c], channel 0 first) through ProcessSampleClamped's arithmetic with the sections as they
    // stand, the sections pipelined across the lanes of vector registers: the bits of the sample loop. An
    // output may be its own channel's input. False, with nothing done, where the processor has no AVX2 or
    // the cascade has no section. Audio thread.
    bool RunClamped(ChannelState* states, int32_t channels, const float* const* inputs, float* const* outputs,
                    int32_t first, int32_t count) const;
    // The same over samples 0 .. count - 1 of two channels with the sections' coefficients moving: the
    // samples before the first update of `updates` through the sections as they stand, then each update's
    // design, which `updates` makes (on this object) when the pipeline reaches its sample; every design keeps
    // the section count. False, with nothing done, where RunClamped would refuse. Audio thread.
    bool RunClampedMoving(ChannelState* states, const float* const* inputs, float* const* outputs,
                          int32_t count, const YAudioFilters::Detail::CascadeUpdates& updates) const;

    // Designs the order table row's sections of one type at one frequency (gain in dB passed to every
    // section): the first with Q = (resonance x ResonanceFactor) x Q[0], the others with the row's Q.
    // SectionCount becomes the row's count. The sections share one sine, cosine and power.
    void DesignSections(int32_t type, int32_t order, double frequency, double sampleRate, double resonance,
                        double gainDb);

    // Peak series (defined with the scream filters): sections start..9 as peaks doubling in frequency
    // (octaves) or at whole multiples of the frequency (harmonics); SectionCount becomes 10.
    void AddOctavePeaks(int32_t start, double frequency, double sampleRate, double q, double gainDb,
                        double gainFactor);
    void AddHarmonicPeaks(int32_t start, double frequency, double sampleRate, double q, double gainDb,
                          double gainFactor);

    // Whether SetParameters has designed the sections since the object was made (the section count is the
    // type's from then on).
    bool HasDesigned() const { return HasDesign; }

    // The trigonometry and gain power that all biquad sections of one frequency share.
    struct SharedDesign
    {
        double CosW;
        double SinW;
        double Amplitude; // 10^(gainDb x 0.5 x 0.05), or 1 when no section of the design uses a gain
    };
    // Computes the shared values once per coefficient update; usesGain: a Peak or shelf section
    // follows (the other biquad types ignore the amplitude).
    static SharedDesign PrepareDesign(double frequency, double sampleRate, double gainDb, bool usesGain);
    // The linear amplitude of a gain in dB, 10^(gainDb x 0.5 x 0.05), or 1 when usesGain is false.
    static double Amplitude(double gainDb, bool usesGain)
    {
        return usesGain ? std::pow(10.0, gainDb * 0.5 * 0.05) : 1.0;
    }
    // Designs one biquad section (not the one-pole forms) bit for bit as
    // YAudioFilters::Filter<double>::Set would, from the shared values of its frequency and gain.
    static void DesignBiquad(YAudioFilters::Filter<double>& section, int32_t type, double gainDb,
                             double frequency, double sampleRate, double q, const SharedDesign& shared);
    // Designs a section of any type: the one-pole forms through Set, the others through the above.
    static void DesignSection(YAudioFilters::Filter<double>& section, int32_t type, double gainDb,
                              double frequency, double sampleRate, double q);
    // True for the section types whose coefficients depend on the gain (Peak and the shelves).
    static bool TypeUsesGain(int32_t type);
    // True for the one-pole and first-order section types, which Set designs without ComputeBiquad.
    static bool IsOnePole(int32_t type);

    // Mixes a freshly designed section with a plain wire: response w x H + v.
    static void CrossFade(YAudioFilters::Filter<double>& section, double w, double v);

    YAudioFilters::Filter<double> Sections[12];
    int32_t SectionCount = 12;
    int32_t SectionType;
    int32_t Variant = 0;
    int32_t Order;
    // Set by the sample loops for the blocks in which the frequency follows its curve: the peak series
    // then take their sine and cosine from YSineCosine (within a few units in the last place of the
    // library's, so the output moves far below audibility) instead of two library calls per section, and
    // multiply by the inverses of 2 Q and of the amplitude, kept while they stand still, instead of
    // dividing. Every other design keeps the library's bits.
    bool QuickTrigonometry = false;

protected:
    // True when p equals the parameters of this object's last design through SetParameters, which then
    // has nothing to recompute; otherwise records p as the design about to be made.
    bool KeepsDesign(const Parameters& p)
    {
        if (HasDesign && SameParameters(p, Designed))
            return true;
        HasDesign = true;
        Designed = p;
        return false;
    }

    // Appends the order's sections of one type (first section with the resonance factor) at
    // SectionCount, each cross-faded with (w, v).
    void AppendCrossFaded(int32_t type, const Parameters& p, const SharedDesign& shared, double w, double v);

private:
    // Designs section index as a peak (f Hz, q, g dB) for a series that starts at section start. A peak
    // equal to the one before it in the series copies that one; the amplitude 10^(g / 40) is taken from
    // the last peak of this index when g is the same, so a series whose gains stand still costs no power.
    // With QuickTrigonometry, sineCosine (when not null) holds the sine and cosine of the peak's angle.
    void SetPeak(int32_t index, int32_t start, double f, double rate, double q, double g,
                 const double* sineCosine = nullptr);

    // A peak series planned whole while the frequency follows its curve: per section index, the peak's
    // frequency, Q, gain, the sine and cosine of its angle, and whether it equals the peak before it.
    struct alignas(16) PeakPlan
    {
        double Frequency[10];
        double Q[10];
        double Gain[10];
        double Sine[10];
        double Cosine[10];
        bool SameAsBefore[10];
    };
    // Designs sections start..9 from the plan with SetPeak's arithmetic for given sines and cosines, bit
    // for bit, two peaks at a time; a peak the plan marks equal to the one before it copies that one.
    // shapeKept: the sections' Qs and gains (and their inverses) are those of the plan already, and only
    // the frequencies and the coefficients are written.
    // The plan's lane below an odd start is set to a harmless peak.
    void SetPlannedPeaks(int32_t start, double rate, PeakPlan& plan, bool shapeKept);

    // The shape of the last harmonic series planned while the frequency followed its curve: a series of
    // a positive frequency below the limit climbs to its first peak at the limit (SeriesHeld, 10 for
    // none; -1 when no such series is known), which the later peaks copy. Its Qs and gains depend on
    // nothing else than the series' start, Q, gain, gain factor and rate.
    int32_t SeriesHeld = -1;
    int32_t SeriesStart = 0;
    double SeriesQ = 0.0;
    double SeriesGain = 0.0;
    double SeriesGainFactor = 0.0;
    double SeriesRate = 0.0;
    double SeriesLimitSineCosine[2] = {0.0, 1.0}; // of the limit's angle at SeriesRate

    bool HasDesign = false;
    Parameters Designed;
    // The gain (dB), amplitude and its inverse of the last peak designed at each section index, and its
    // Q with 1 / (2 Q); NaN before the first.
    // (Aligned so that the designs read two indices at once.)
    double PeakGains[12] = {NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN};
    alignas(16) double PeakAmplitudes[12] = {};
    alignas(16) double PeakInverseAmplitudes[12] = {};
    double PeakQs[12] = {NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN};
    alignas(16) double PeakInverseTwoQs[12] = {};
};

// Two cascades of one order cross-faded by the character: 0 the first alone, 1 the second alone
// ("Fade LP/HP", "Fade BP/Notch"). Sections get 0 dB.
class YGeneralizedFilter::Filter_MultiDouble : public Filter_Multi
{
public:
    Filter_MultiDouble(int32_t sectionType, int32_t order, int32_t secondType);
    void SetParameters(const Parameters& p) override;

    int32_t SecondType;
};

// Three cascades of one order: character 0 the first alone, 0.5 the second, 1 the third, neighbours
// blended in between ("Fade LP/BP/HP"). Sections get 0 dB.
class YGeneralizedFilter::Filter_MultiTriple : public Filter_Multi
{
public:
    Filter_MultiTriple(int32_t sectionType, int32_t order, int32_t secondType, int32_t thirdType);
    void SetParameters(const Parameters& p) override;

    int32_t SecondType;
    int32_t ThirdType;
};
