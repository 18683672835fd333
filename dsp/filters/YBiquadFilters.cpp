// The biquad algorithms of the generalized filter: one section, Butterworth cascades and cross-fades.
#include "dsp/filters/YBiquadFilters.h"

#include "core/module/YProcessorFeatures.h"
#include "core/simd/YLanesSSE2.h"
#include "dsp/filters/detail/YBiquadDesignAVX2.h"
#include "dsp/filters/detail/YClampedCascadeAVX2.h"
#include "dsp/vector/YSineCosine.h"

#include <algorithm>
#include <cmath>

using YAudioFilters::FilterType;

// Designs one-pole and second-order sections from a parameter set and runs samples through them,
// singly, in a cascade, or in cascades faded against a plain wire. SetParameters comes before
// processing and skips the work when the parameters equal the recorded ones. Otherwise
// PrepareDesign works out the sine, cosine and amplitude once, and DesignBiquad turns them into
// coefficients for each second-order section. Coefficients live in the filter object, histories in
// the caller's ChannelState. Where the frequency moves from sample to sample, vector paths design
// many sets in one call and AdoptDesign records the last as the current one.
YGeneralizedFilter::Filter_BiQuad::Filter_BiQuad(int32_t sectionType)
    : SectionType(sectionType)
    , OnePole(Filter_Multi::IsOnePole(sectionType))
{
    // A count of 0 means never designed. SetParameters tests it, so the first call designs even
    // though Designed holds no parameters yet.
    Section.changeCount = 0;
}

void YGeneralizedFilter::Filter_BiQuad::SetParameters(const Parameters& p)
{
    // The count is tested first because Designed means nothing until a design has been made.
    // Coefficients left by DesignFrequencies or DesignAndRunPair are also kept here when p matches
    // what they recorded.
    if (Section.changeCount != 0 && SameParameters(p, Designed))
        return;
    Design(p);
}

// Out of line, so that a steady filter's call, which keeps its design, saves no registers for it.
[[gnu::noinline]] void YGeneralizedFilter::Filter_BiQuad::Design(const Parameters& p)
{
    Designed = p;
    // One-pole types go through Set, because DesignBiquad handles the second-order forms only.
    if (OnePole)
        Section.Set(static_cast<FilterType>(SectionType), p.Gain, p.Frequency, p.SampleRate, p.Resonance);
    else
        Filter_Multi::DesignBiquad(Section, SectionType, p.Gain, p.Frequency, p.SampleRate, p.Resonance,
                                   Filter_Multi::PrepareDesign(p.Frequency, p.SampleRate, p.Gain,
                                                               Filter_Multi::TypeUsesGain(SectionType)));
}

bool YGeneralizedFilter::Filter_BiQuad::DesignFrequencies(const Parameters& p, const double* hz,
                                                          int32_t count,
                                                          YAudioFilters::BiquadCoefficients* out)
{
    // An empty list is refused as well, since the end of the method reads hz[count - 1] and
    // out[count - 1].
    if (OnePole || count < 1)
        return false;
    const FilterType type = static_cast<FilterType>(SectionType);
    const double A = Filter_Multi::Amplitude(p.Gain, Filter_Multi::TypeUsesGain(SectionType));
    const double twoQ = p.Resonance + p.Resonance;
    // Each design path overwrites these two, so after the loops they belong to the last frequency,
    // which is what AdoptDesign needs.
    double sinW = 0.0;
    double cosW = 1.0;
    // The expressions of PrepareDesign and DesignBiquad, in their order: two designs at a time, each lane
    // with the bits of the one-by-one form, which takes a pair with an angle out of the inline range.
    auto designOne = [&](int32_t i)
    {
        const double w = hz[i] * 6.283185307179586 / p.SampleRate;
        YSineCosine::OfHalfTurn(w, sinW, cosW);
        return YAudioFilters::DesignBiquadCoefficients(type, cosW, sinW / twoQ, A, out[i]);
    };
    struct PairCoefficients
    {
        // The members carry the names of the BiquadCoefficients fields, so the same
        // DesignBiquadCoefficients call can fill them, with two designs in each value.
        YLanesSSE2::F64x2 b0, b1, b2, negA1, negA2;
    };
    // One index runs through all three stages. With count 7 and four designs done by the AVX2
    // call, the pair loop takes 4 and 5 and the single design at the end takes 6.
    int32_t i = 0;
#if defined(__x86_64__)
    // Four at a time where the processor has AVX2; the pairs take what is left.
    if (YProcessorFeatures::Get().HasAVX2)
        i = YAudioFilters::Detail::DesignBiquadsAVX2(type, A, twoQ, p.SampleRate, hz, count, out, sinW, cosW);
#endif
    for (; i + 2 <= count; i += 2)
    {
        const YLanesSSE2::F64x2 w = YLanesSSE2::F64x2::Load(hz + i) * 6.283185307179586 / p.SampleRate;
        YLanesSSE2::F64x2 s, c;
        if (!YSineCosine::OfHalfTurnPair(w, s, c))
        {
            // The order matters: designing i + 1 second leaves its sine and cosine in sinW and
            // cosW, as the pair path does with its high lane.
            if (!designOne(i) || !designOne(i + 1))
                return false;
            continue;
        }
        PairCoefficients pair;
        // An unknown type fails at the first design and leaves the rest to SetParameters.
        if (!YAudioFilters::DesignBiquadCoefficients(type, c, s / twoQ, A, pair))
            return false;
        // Load puts hz[i] in the low lane and hz[i + 1] in the high lane, so the low halves make
        // design i and the high halves design i + 1.
        out[i] = {pair.b0.Low(), pair.b1.Low(), pair.b2.Low(), pair.negA1.Low(), pair.negA2.Low()};
        out[i + 1] = {pair.b0.High(), pair.b1.High(), pair.b2.High(), pair.negA1.High(), pair.negA2.High()};
        // The high lane is the later frequency of the pair, so an even count ends with the angle
        // of hz[count - 1].
        sinW = s.High();
        cosW = c.High();
    }
    if (i < count && !designOne(i))
        return false;
    // Reached only when every design succeeded. On an earlier false the section and its recorded
    // parameters are unchanged, though out may already be partly written.
    AdoptDesign(p, hz[count - 1], sinW, cosW, twoQ, out[count - 1]);
    return true;
}

int32_t YGeneralizedFilter::Filter_BiQuad::DesignAndRunPair(const Parameters& p, const float* curve,
                                                            int32_t count, double* z1, double* z2,
                                                            const float* in0, const float* in1, float* out0,
                                                            float* out1,
                                                            YAudioFilters::Detail::FourLaneSection* following,
                                                            int* nanLanes)
{
#if defined(__x86_64__)
    // Returning 0 tells the caller that no sample was processed and all of them are still to be
    // run another way.
    if (OnePole || count < 4 || !YProcessorFeatures::Get().HasAVX2)
        return 0;
    const double A = Filter_Multi::Amplitude(p.Gain, Filter_Multi::TypeUsesGain(SectionType));
    const double twoQ = p.Resonance + p.Resonance;
    YAudioFilters::BiquadCoefficients last;
    double sinW = 0.0;
    double cosW = 1.0;
    double frequency = 0.0;
    const int32_t done = YAudioFilters::Detail::DesignAndRunBiquadPairAVX2(
        static_cast<FilterType>(SectionType), A, twoQ, p.SampleRate, curve, count, z1, z2, in0, in1, out0,
        out1, last, sinW, cosW, frequency, following, nanLanes);
    // With nothing done there is no last design to record, so the section keeps the one it had.
    if (done > 0)
        AdoptDesign(p, frequency, sinW, cosW, twoQ, last);
    return done;
#else
    (void)p, (void)curve, (void)count, (void)z1, (void)z2, (void)in0, (void)in1, (void)out0, (void)out1;
    (void)following, (void)nanLanes;
    return 0;
#endif
}

void YGeneralizedFilter::Filter_BiQuad::AdoptDesign(const Parameters& p, double frequency, double sinW,
                                                    double cosW, double twoQ,
                                                    const YAudioFilters::BiquadCoefficients& last)
{
    Designed = p;
    // The frequency designed last replaces the one in p. A later SetParameters at exactly this
    // frequency, with the rest equal, then keeps these coefficients.
    Designed.Frequency = frequency;
    Section.type = static_cast<FilterType>(SectionType);
    Section.frequency = frequency;
    Section.sampleRate = p.SampleRate;
    Section.q = p.Resonance;
    Section.cosW = cosW;
    // The same quotient as in DesignBiquad, where q + q stands for twoQ.
    Section.alpha = sinW / twoQ;
    Section.gainDb = p.Gain;
    // Moves the change counter, which marks the section as designed for SetParameters.
    Section.NextChange();
    Section.b0 = last.b0;
    Section.b1 = last.b1;
    Section.b2 = last.b2;
    Section.negA1 = last.negA1;
    Section.negA2 = last.negA2;
}

void YGeneralizedFilter::Filter_BiQuad::ProcessBlock(ChannelState& state, const float* src, float* dst,
                                                     int32_t length)
{
    // Block runs keep their history in BlockSections, while the sample calls use Sections.
    RunSectionBlock(Section, state.BlockSections[0], src, dst, length);
}

YGeneralizedFilter::Filter_Multi::Filter_Multi()
    : Filter_Multi(FilterType::LowPass, 1)
{
}

YGeneralizedFilter::Filter_Multi::Filter_Multi(int32_t sectionType, int32_t order)
    : SectionType(sectionType)
    , Order(order)
{
    // KeepsDesign looks at HasDesign and not at these counters. SectionCount is already 12 here
    // with no section designed, so SetParameters has to run before processing.
    for (auto& section : Sections)
        section.changeCount = 0;
}

bool YGeneralizedFilter::Filter_Multi::IsOnePole(int32_t type)
{
    return type == FilterType::LowPass6 || type == FilterType::HighPass6 || type == FilterType::AllPass6;
}

bool YGeneralizedFilter::Filter_Multi::TypeUsesGain(int32_t type)
{
    return type == FilterType::Peak || type == FilterType::LowShelf || type == FilterType::HighShelf;
}

YGeneralizedFilter::Filter_Multi::SharedDesign
YGeneralizedFilter::Filter_Multi::PrepareDesign(double frequency, double sampleRate, double gainDb,
                                                bool usesGain)
{
    // The same expressions, in the same order, as the section design itself.
    const double w = frequency * 6.283185307179586 / sampleRate;
    // For 1000 Hz at 48000 Hz, w is about 0.1309, the cosine about 0.9914 and the sine about
    // 0.1305. A gain of 12 dB gives 10^0.3, about 1.995.
    SharedDesign shared;
    shared.CosW = std::cos(w);
    shared.SinW = std::sin(w);
    shared.Amplitude = Amplitude(gainDb, usesGain);
    return shared;
}

void YGeneralizedFilter::Filter_Multi::DesignBiquad(YAudioFilters::Filter<double>& section, int32_t type,
                                                    double gainDb, double frequency, double sampleRate,
                                                    double q, const SharedDesign& shared)
{
    section.type = static_cast<FilterType>(type);
    section.frequency = frequency;
    section.sampleRate = sampleRate;
    section.q = q;
    section.cosW = shared.CosW;
    // Half the sine divided by Q: a Q of 0.5 gives the sine itself, and a higher Q gives a smaller
    // alpha.
    section.alpha = shared.SinW / (q + q);
    section.gainDb = gainDb;
    // Called last, because the amplitude is the only design value passed; the others are in the
    // section's fields by now.
    section.ComputeBiquad(shared.Amplitude);
}

void YGeneralizedFilter::Filter_Multi::DesignSection(YAudioFilters::Filter<double>& section, int32_t type,
                                                     double gainDb, double frequency, double sampleRate,
                                                     double q)
{
    if (IsOnePole(type))
    {
        section.Set(static_cast<FilterType>(type), gainDb, frequency, sampleRate, q);
        return;
    }
    DesignBiquad(section, type, gainDb, frequency, sampleRate, q,
                 PrepareDesign(frequency, sampleRate, gainDb, TypeUsesGain(type)));
}

void YGeneralizedFilter::Filter_Multi::DesignSections(int32_t type, int32_t order, double frequency,
                                                      double sampleRate, double resonance, double gainDb)
{
    // Row 0 belongs to order 1, so order must lie in the table's range of 1 to 10.
    const YAudioFilters::OrderRow& row = YAudioFilters::OrderTable[order - 1];
    const SharedDesign shared = PrepareDesign(frequency, sampleRate, gainDb, TypeUsesGain(type));
    // Only this section follows the resonance. At a resonance of about 0.7071 the product with
    // ResonanceFactor is about 1, and the section gets the table's own Q.
    DesignBiquad(Sections[0], type, gainDb, frequency, sampleRate, (resonance * ResonanceFactor) * row.Q[0],
                 shared);
    for (int32_t k = 1; k < row.SectionCount; ++k)
        DesignBiquad(Sections[k], type, gainDb, frequency, sampleRate, row.Q[k], shared);
    // Sections beyond this count keep old coefficients but are no longer run.
    SectionCount = row.SectionCount;
}

void YGeneralizedFilter::Filter_Multi::SetParameters(const Parameters& p)
{
    // When KeepsDesign returns false it has already stored p as the current design, so the design
    // must follow; leaving in between would make the next equal call keep stale sections.
    if (KeepsDesign(p))
        return;
    DesignSections(SectionType, Order, p.Frequency, p.SampleRate, p.Resonance, p.Gain);
}

void YGeneralizedFilter::Filter_Multi::ProcessBlock(ChannelState& state, const float* src, float* dst,
                                                    int32_t length)
{
    // Each section runs over the whole block before the next one starts. The first reads src, and
    // the later ones work in place on dst.
    for (int32_t i = 0; i < SectionCount; ++i)
        RunSectionBlock(Sections[i], state.BlockSections[i], i == 0 ? src : dst, dst, length);
}

namespace
{
// A cascade's coefficients and the histories of its sections on up to two channels, as the pipelined runs
// take them, and back.
struct CascadeRun
{
    // Also the stride between channels in Z1 and Z2: section 3 of channel 1 sits at Most + 3,
    // however many sections are in use.
    static constexpr int32_t Most = YAudioFilters::Detail::kMaxCascadeSections;

    CascadeRun(const YAudioFilters::Filter<double>* sections, int32_t count,
               const YGeneralizedFilter::ChannelState* states, int32_t channels)
        : Count(count)
        , Channels(channels)
    {
        for (int32_t k = 0; k < count; ++k)
        {
            // Count and channels must fit the fixed arrays. Both callers check OffersPipelinedRuns
            // before they build this object.
            const YAudioFilters::Filter<double>& s = sections[k];
            Taps[k] = {s.b0, s.b1, s.b2, s.negA1, s.negA2};
            for (int32_t c = 0; c < channels; ++c)
            {
                // Z1 pairs with Delays[2] and Z2 with Delays[0]. Store has to use the same
                // pairing, or the two histories would change places after a run.
                Z1[c * Most + k] = states[c].Sections[k].Delays[2];
                Z2[c * Most + k] = states[c].Sections[k].Delays[0];
            }
        }
    }
    // Writes back histories only. Without this call the next run would start from the state before
    // this one.
    void Store(YGeneralizedFilter::ChannelState* states) const
    {
        for (int32_t k = 0; k < Count; ++k)
            for (int32_t c = 0; c < Channels; ++c)
            {
                states[c].Sections[k].Delays[2] = Z1[c * Most + k];
                states[c].Sections[k].Delays[0] = Z2[c * Most + k];
            }
    }

    int32_t Count;
    int32_t Channels;
    YAudioFilters::BiquadCoefficients Taps[Most];
    double Z1[2 * Most];
    double Z2[2 * Most];
};
} // namespace

bool YGeneralizedFilter::Filter_Multi::OffersPipelinedRuns(int32_t channels) const
{
#if defined(__x86_64__)
    // The bounds match the array sizes of CascadeRun: at most Most sections and two channels.
    return YProcessorFeatures::Get().HasAVX2 && SectionCount >= 1 && SectionCount <= CascadeRun::Most &&
           channels >= 1 && channels <= 2;
#else
    (void)channels;
    return false;
#endif
}

bool YGeneralizedFilter::Filter_Multi::RunClamped(ChannelState* states, int32_t channels,
                                                  const float* const* inputs, float* const* outputs,
                                                  int32_t first, int32_t count) const
{
#if defined(__x86_64__)
    const int32_t sections = SectionCount;
    if (!OffersPipelinedRuns(channels))
        return false;
    // Works on the same Sections histories as ProcessSampleClamped, so vector runs and single
    // samples can follow each other on one stream.
    CascadeRun run(Sections, sections, states, channels);
    // With one channel this is 0, so both pointer pairs name channel 0; with two it is 1.
    const int32_t last = channels - 1;
    YAudioFilters::Detail::RunClampedCascadeAVX2(run.Taps, sections, channels, run.Z1, run.Z2,
                                                 inputs[0] + first, inputs[last] + first, outputs[0] + first,
                                                 outputs[last] + first, count);
    run.Store(states);
    return true;
#else
    (void)states, (void)channels, (void)inputs, (void)outputs, (void)first, (void)count;
    return false;
#endif
}

bool YGeneralizedFilter::Filter_Multi::RunClampedMoving(
    ChannelState* states, const float* const* inputs, float* const* outputs, int32_t count,
    const YAudioFilters::Detail::CascadeUpdates& updates) const
{
#if defined(__x86_64__)
    // Read once for the whole run, which is why the designs made by updates must keep the section
    // count.
    const int32_t sections = SectionCount;
    if (!OffersPipelinedRuns(2))
        return false;
    // The coefficients are copied here, so run.Taps starts with the sections as they stood before
    // the first update.
    CascadeRun run(Sections, sections, states, 2);
    YAudioFilters::Detail::RunMovingClampedCascadeAVX2(run.Taps, sections, updates, run.Z1, run.Z2, inputs[0],
                                                       inputs[1], outputs[0], outputs[1], count);
    // Returns the histories only; the sections keep what the last update designed on this object.
    run.Store(states);
    return true;
#else
    (void)states, (void)inputs, (void)outputs, (void)count, (void)updates;
    return false;
#endif
}

// Adds v times the denominator to w times the numerator and leaves the feedback alone, so the
// poles stay put. With w 1 and v 0 nothing changes; with w 0 and v 1 numerator and denominator are
// equal and the signal passes through.
void YGeneralizedFilter::Filter_Multi::CrossFade(YAudioFilters::Filter<double>& section, double w, double v)
{
    // negA1 and negA2 are the negated feedback coefficients, so this gives w x H + v.
    section.b0 = section.b0 * w + v;
    // The minus sign undoes the negation. For b1 0.5, negA1 1.2, w 0.25 and v 0.75 the result is
    // 0.125 - 0.9 = -0.775.
    section.b1 = section.b1 * w - section.negA1 * v;
    section.b2 = section.b2 * w - section.negA2 * v;
}

void YGeneralizedFilter::Filter_Multi::AppendCrossFaded(int32_t type, const Parameters& p,
                                                        const SharedDesign& shared, double w, double v)
{
    const YAudioFilters::OrderRow& row = YAudioFilters::OrderTable[Order - 1];
    // Here k picks the table's Q while SectionCount picks the place to write, so a second call
    // continues behind the sections of the first.
    for (int32_t k = 0; k < row.SectionCount; ++k)
    {
        const double q = k == 0 ? row.Q[0] * (p.Resonance * ResonanceFactor) : row.Q[k];
        YAudioFilters::Filter<double>& section = Sections[SectionCount];
        // The gain is 0 dB and both callers prepare shared with 0 dB too, so the amplitude is 1
        // for every type.
        DesignBiquad(section, type, 0.0, p.Frequency, p.SampleRate, q, shared);
        CrossFade(section, w, v);
        ++SectionCount;
    }
}

YGeneralizedFilter::Filter_MultiDouble::Filter_MultiDouble(int32_t sectionType, int32_t order,
                                                           int32_t secondType)
    : Filter_Multi(sectionType, order)
    , SecondType(secondType)
{
}

void YGeneralizedFilter::Filter_MultiDouble::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
        return;
    const double c = p.Character;
    const SharedDesign shared =
        PrepareDesign(p.Frequency, p.SampleRate, 0.0, TypeUsesGain(SectionType) || TypeUsesGain(SecondType));
    // Appending starts at SectionCount, so without this reset each redesign would add its sections
    // behind the previous ones.
    SectionCount = 0;
    // The cascades run in series and the wire stands in for the faded part. At character 0.25 the
    // first type's sections get w 0.75 and v 0.25, the second's w 0.25 and v 0.75. At 0 or 1 one
    // cascade is a plain wire but its sections still run.
    const double w = 1.0 - c;
    AppendCrossFaded(SectionType, p, shared, w, 1.0 - w);
    AppendCrossFaded(SecondType, p, shared, c, 1.0 - c);
}

YGeneralizedFilter::Filter_MultiTriple::Filter_MultiTriple(int32_t sectionType, int32_t order,
                                                           int32_t secondType, int32_t thirdType)
    : Filter_Multi(sectionType, order)
    , SecondType(secondType)
    , ThirdType(thirdType)
{
}

void YGeneralizedFilter::Filter_MultiTriple::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
        return;
    const double c = p.Character;
    // Falls from 1 at character 0 to 0 at 0.5 and is held at 0 above that; wH mirrors it over the
    // upper half.
    const double wL = std::max(0.0, 1.0 - (c + c));
    const double wH = std::max(0.0, (c + c) - 1.0);
    // At most one of wL and wH is above 0, so the middle type gets the remainder. Character 0.25
    // gives 0.5, 0.5 and 0 for first, second and third; 0.5 gives 0, 1 and 0; 0.75 gives 0, 0.5
    // and 0.5.
    const double wB = 1.0 - std::max(wL, wH);
    const SharedDesign shared =
        PrepareDesign(p.Frequency, p.SampleRate, 0.0,
                      TypeUsesGain(SectionType) || TypeUsesGain(SecondType) || TypeUsesGain(ThirdType));
    // Starts the list afresh for the three appends, which place the types one behind the other in
    // processing order.
    SectionCount = 0;
    AppendCrossFaded(SectionType, p, shared, wL, 1.0 - wL);
    AppendCrossFaded(SecondType, p, shared, wB, 1.0 - wB);
    AppendCrossFaded(ThirdType, p, shared, wH, 1.0 - wH);
}
