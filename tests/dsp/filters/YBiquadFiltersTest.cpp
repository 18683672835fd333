// Tests of the biquad algorithms of the generalized filter: one section, cascades and cross-fades.
#include "dsp/filters/YBiquadFilters.h"

#include "YFilterResponse.h"
#include "dsp/vector/YSineCosine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using G = YGeneralizedFilter;
using YAudioFilters::FilterType;

namespace
{
bool SameSection(const YAudioFilters::Filter<double>& a, const YAudioFilters::Filter<double>& b)
{
    // Comparing bytes tells 0.0 from -0.0 and lets equal NaN patterns match, which == would not.
    // The change count takes part too, so both sections must have been designed equally often.
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.cosW, b.cosW) && same(a.alpha, b.alpha) && a.changeCount == b.changeCount &&
           a.type == b.type && same(a.gainDb, b.gainDb) && same(a.frequency, b.frequency) &&
           same(a.sampleRate, b.sampleRate) && same(a.q, b.q) && same(a.b0, b.b0) && same(a.b1, b.b1) &&
           same(a.b2, b.b2) && same(a.negA1, b.negA1) && same(a.negA2, b.negA2);
}

// The magnitude of a filter object's active sections at a frequency.
double CascadeMagnitude(const G::Filter_Multi& f, double frequency, double sampleRate)
{
    double m = 1.0;
    // Sections in series multiply their magnitudes. The loop stops at SectionCount, since the
    // array can hold further sections that are not part of the cascade.
    for (int32_t i = 0; i < f.SectionCount; ++i)
        m *= YSectionMagnitude(f.Sections[i], frequency, sampleRate);
    return m;
}

G::Parameters Params(double frequency, double resonance, double gain = 0.0, double character = 0.0)
{
    // The field order is frequency, sample rate, resonance, gain, character; the rate sits between
    // the two values the callers pass first.
    return {frequency, 48000.0, resonance, gain, character};
}

// The first-order types are included here, while the stretch test further down uses its own list
// without them.
const FilterType AllTypes[] = {FilterType::Peak,      FilterType::LowShelf, FilterType::HighShelf,
                               FilterType::LowPass,   FilterType::HighPass, FilterType::LowPass6,
                               FilterType::HighPass6, FilterType::BandPass, FilterType::Notch,
                               FilterType::AllPass,   FilterType::AllPass6};
} // namespace

TEST(YBiquadFiltersTest, SharedDesignEqualsSectionSetBitForBit)
{
    const double frequencies[] = {20.0, 440.0, 1000.0, 12345.6, 23000.0};
    const double gains[] = {-24.0, 0.0, 7.5};
    const double qs[] = {0.05, 0.7071067811865476, 13.0};
    for (FilterType type : AllTypes)
        for (double f : frequencies)
            for (double g : gains)
                for (double q : qs)
                {
                    YAudioFilters::Filter<double> expected, actual;
                    expected.Set(type, g, f, 48000.0, q);
                    // Both sections start fresh and are designed once, so their change counts
                    // agree as well. The gains run over types that ignore gain too, which shows
                    // that both ways store it alike.
                    G::Filter_Multi::DesignSection(actual, int32_t(type), g, f, 48000.0, q);
                    EXPECT_TRUE(SameSection(expected, actual)) << type << " " << f << " " << g << " " << q;
                }
}

TEST(YBiquadFiltersTest, CascadesEqualSectionBySectionDesign)
{
    const FilterType types[] = {FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                                FilterType::Notch};
    for (FilterType type : types)
        for (int32_t order = 1; order <= 10; ++order)
        {
            G::Filter_Multi f(int32_t(type), order);
            f.SetParameters(Params(700.0, 1.7, 2.0));
            const YAudioFilters::OrderRow& row = YAudioFilters::OrderTable[order - 1];
            // The count is the order only after SetParameters; a newly built object reports
            // twelve.
            ASSERT_EQ(f.SectionCount, order);
            for (int32_t k = 0; k < order; ++k)
            {
                YAudioFilters::Filter<double> expected;
                // The resonance acts on the first section alone; the others take their Q straight
                // from the row. The brackets matter for a bitwise match, because floating-point
                // products depend on the order in which they are formed.
                const double q = k == 0 ? (1.7 * 1.41421356234619) * row.Q[0] : row.Q[k];
                expected.Set(type, 2.0, 700.0, 48000.0, q);
                EXPECT_TRUE(SameSection(expected, f.Sections[k]))
                    << type << " order " << order << " section " << k;
            }
        }
}

TEST(YBiquadFiltersTest, CascadeQValuesFollowTheOrderTable)
{
    G::Filter_Multi one(FilterType::LowPass, 1);
    one.SetParameters(Params(1000.0, 3.0));
    // The order-1 row holds 0.7071067812, which the factor near the square root of two cancels, so
    // a single section gets the resonance itself as its Q, up to rounding.
    EXPECT_NEAR(one.Sections[0].q, 3.0, 1e-9);

    G::Filter_Multi four(FilterType::LowPass, 4);
    four.SetParameters(Params(1000.0, 2.0));
    // About 7.249 for a resonance of 2. The three sections after it keep their table values
    // whatever the resonance is.
    EXPECT_EQ(four.Sections[0].q, (2.0 * 1.41421356234619) * 2.5629154477);
    EXPECT_EQ(four.Sections[1].q, 0.8999762231);
    EXPECT_EQ(four.Sections[2].q, 0.6013448869);
    EXPECT_EQ(four.Sections[3].q, 0.5097955791);
}

TEST(YBiquadFiltersTest, ConstructionLeavesCountersAtZeroAndTwelveSections)
{
    G::Filter_Multi m(FilterType::HighPass, 3);
    // The constructor reports the full array and designs nothing, so the counters stay at zero.
    // They count designs: one SetParameters call takes the single section from 0 to 1.
    EXPECT_EQ(m.SectionCount, 12);
    for (const auto& s : m.Sections)
        EXPECT_EQ(s.changeCount, 0);
    G::Filter_BiQuad b(FilterType::Peak);
    EXPECT_EQ(b.Section.changeCount, 0);
    b.SetParameters(Params(1000.0, 1.0, 6.0));
    EXPECT_EQ(b.Section.changeCount, 1);
}

TEST(YBiquadFiltersTest, LowPass12IsButterworthAndResonates)
{
    G::Filter_BiQuad butterworth(FilterType::LowPass);
    butterworth.SetParameters(Params(1000.0, 0.7071067811865476));
    // The magnitude of a second-order low-pass at its corner equals its Q. So 0.7071 gives -3.01
    // dB here, and a resonance of 10 gives a magnitude of 10 below.
    EXPECT_NEAR(YSectionGainDb(butterworth.Section, 1000.0, 48000.0), -3.0103, 1e-3);
    // Two octaves above the corner, at about 12 dB each; the tolerance leaves room for the
    // bilinear transform's extra loss.
    EXPECT_NEAR(YSectionGainDb(butterworth.Section, 4000.0, 48000.0), -24.3, 0.5);

    G::Filter_BiQuad resonant(FilterType::LowPass);
    resonant.SetParameters(Params(1000.0, 10.0));
    EXPECT_NEAR(YSectionMagnitude(resonant.Section, 1000.0, 48000.0), 10.0, 1e-6);
}

TEST(YBiquadFiltersTest, SampleRecursionFollowsTransposedDirectForm)
{
    G::Filter_BiQuad f(FilterType::LowPass);
    f.SetParameters(Params(2000.0, 1.3));
    G::ChannelState state;
    const YAudioFilters::Filter<double>& s = f.Section;
    double z1 = 0.0, z2 = 0.0;
    const float xs[] = {1.0f, -0.5f, 0.25f, 0.0f, 0.75f, 0.0f};
    for (float xf : xs)
    {
        const double x = xf;
        // The recursion is written out with the same grouping of sums as the filter, since the
        // comparisons below are exact. The feedback taps are stored negated and are therefore
        // added.
        const double y = (s.b0 * x + z1) + YAudioFilters::CoefficientOffset;
        // z1 must be renewed before z2, because it still needs the z2 of the previous sample. The
        // filter keeps z1 in Delays[2] and z2 in Delays[0].
        z1 = s.negA1 * y + (s.b1 * x + z2);
        z2 = s.negA2 * y + s.b2 * x;
        EXPECT_EQ(f.ProcessSample(state, xf), static_cast<float>(y));
        EXPECT_EQ(state.Sections[0].Delays[2], z1);
        EXPECT_EQ(state.Sections[0].Delays[0], z2);
    }
}

TEST(YBiquadFiltersTest, SilenceGivesTheOffsetNotZero)
{
    G::Filter_Multi f(FilterType::LowPass, 1);
    f.SetParameters(Params(1000.0, 0.7));
    G::ChannelState state;
    // The offset passes through float and back, as the filter's output does; compared as a plain
    // double it would differ by the float rounding.
    EXPECT_EQ(static_cast<double>(f.ProcessSample(state, 0.0f)),
              static_cast<double>(static_cast<float>(YAudioFilters::CoefficientOffset)));
    G::ChannelState blockState;
    std::vector<float> zeros(8, 0.0f), out(8);
    f.ProcessBlock(blockState, zeros.data(), out.data(), 8);
    EXPECT_EQ(out[0], 1e-15f);
}

TEST(YBiquadFiltersTest, ClampLimitsSectionOutputBeforeTheStateUpdate)
{
    G::Filter_BiQuad f(FilterType::LowPass);
    // The taps are set by hand without a design, so the numbers can be followed: an input of 1
    // gives 25, which the limit cuts to 10.
    f.Section.b0 = 25.0;
    f.Section.b1 = 0.0;
    f.Section.b2 = 0.0;
    f.Section.negA1 = 0.5;
    f.Section.negA2 = 0.0;
    G::ChannelState state;
    EXPECT_EQ(f.ProcessSampleClamped(state, 1.0f), 10.0f);
    // If the history were updated before the limit, it would hold 12.5.
    EXPECT_EQ(state.Sections[0].Delays[2], 5.0); // 0.5 x the clamped 10
    // The next sample gives -25 + 5 = -20 before the limit, so the lower bound is at work here.
    EXPECT_EQ(f.ProcessSampleClamped(state, -1.0f), -10.0f);
    G::ChannelState plain;
    // The plain sample path has no limit and passes the 25 on.
    EXPECT_FLOAT_EQ(f.ProcessSample(plain, 1.0f), 25.0f);
    // A NaN is not caught by the limit.
    G::ChannelState nan;
    // Ordered comparisons with a NaN are false, so it passes both bounds and goes on into the
    // histories. Callers have to clear a spoiled channel themselves.
    EXPECT_TRUE(std::isnan(f.ProcessSampleClamped(nan, std::numeric_limits<float>::quiet_NaN())));
}

TEST(YBiquadFiltersTest, BlockPathTracksTheSamplePath)
{
    G::Filter_Multi f(FilterType::BandPass, 3);
    f.SetParameters(Params(1500.0, 2.0));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> x(512), block(512);
    for (auto& v : x)
        v = noise(random);
    G::ChannelState sampleState, blockState;
    f.ProcessBlock(blockState, x.data(), block.data(), 512);
    // The two paths need to agree only within 1e-5, not bit for bit. Each runs on its own channel
    // state, so neither continues from the other's histories.
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(f.ProcessSample(sampleState, x[i]), block[i], 1e-5f) << i;
}

TEST(YBiquadFiltersTest, ResetReturnsTheChannelToSilence)
{
    G::Filter_BiQuad f(FilterType::HighPass);
    f.SetParameters(Params(300.0, 0.7));
    G::ChannelState state;
    // The first output from silence is the reference. The second sample leaves histories behind
    // that would change the repeated first output if Reset kept them.
    const float first = f.ProcessSample(state, 1.0f);
    f.ProcessSample(state, 0.3f);
    state.Reset();
    EXPECT_EQ(f.ProcessSample(state, 1.0f), first);
}

TEST(YBiquadFiltersTest, ResetAndClearMemoryReturnTheSampleAndTheBlockPathToSilence)
{
    // The per-sample histories and the block-path states lie apart: each way of starting over clears
    // both, so that either path then gives a fresh state's outputs.
    G::Filter_Multi f(FilterType::LowPass, 4);
    f.SetParameters(Params(900.0, 2.0));
    std::vector<float> x(64);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = float(i % 7) * 0.1f - 0.3f;
    // Runs the block path and then the sample path over the same input and the same channel state,
    // so that both kinds of history are in use when the state is cleared.
    const auto run = [&](G::ChannelState& state, std::vector<float>& block, std::vector<float>& samples)
    {
        block.assign(x.size(), 0.0f);
        f.ProcessBlock(state, x.data(), block.data(), int32_t(x.size()));
        samples.clear();
        for (float v : x)
            samples.push_back(f.ProcessSample(state, v));
    };
    G::ChannelState fresh;
    std::vector<float> freshBlock, freshSamples, block, samples;
    run(fresh, freshBlock, freshSamples);
    for (const bool clear : {false, true})
    {
        G::ChannelState state;
        run(state, block, samples);
        if (clear)
            state.ClearMemory();
        else
            state.Reset();
        // The second run must equal the fresh one exactly. Output left over from the first run
        // cannot hide a difference, because both vectors are refilled.
        run(state, block, samples);
        EXPECT_EQ(block, freshBlock) << (clear ? "ClearMemory" : "Reset");
        EXPECT_EQ(samples, freshSamples) << (clear ? "ClearMemory" : "Reset");
    }
}

TEST(YBiquadFiltersTest, DoubleFadeCrossesBetweenItsCascades)
{
    struct Case
    {
        double Character;
        double ExpectLowAt100;  // magnitude of the whole object at 100 Hz
        double ExpectLowAt8000; // and at 8 kHz
    };
    G::Filter_Multi low(FilterType::LowPass, 2), high(FilterType::HighPass, 2);
    low.SetParameters(Params(1000.0, 0.7071));
    high.SetParameters(Params(1000.0, 0.7071));
    // At either end of the fade one cascade has full weight and the other's sections turn into
    // plain wires of magnitude 1, so the whole object must match a single two-section filter at
    // both frequencies.
    const Case cases[] = {
        {0.0, CascadeMagnitude(low, 100.0, 48000.0), CascadeMagnitude(low, 8000.0, 48000.0)},
        {1.0, CascadeMagnitude(high, 100.0, 48000.0), CascadeMagnitude(high, 8000.0, 48000.0)},
    };
    for (const Case& c : cases)
    {
        G::Filter_MultiDouble f(FilterType::LowPass, 2, FilterType::HighPass);
        f.SetParameters(Params(1000.0, 0.7071, 0.0, c.Character));
        // Two cascades of two sections, both kept in the chain even while one of them is a wire.
        EXPECT_EQ(f.SectionCount, 4);
        EXPECT_NEAR(CascadeMagnitude(f, 100.0, 48000.0), c.ExpectLowAt100, 1e-9) << c.Character;
        EXPECT_NEAR(CascadeMagnitude(f, 8000.0, 48000.0), c.ExpectLowAt8000, 1e-9) << c.Character;
    }
    // Half filter, half wire in every section.
    G::Filter_MultiDouble half(FilterType::BandPass, 1, FilterType::Notch);
    half.SetParameters(Params(1000.0, 2.0, 0.0, 0.5));
    YAudioFilters::Filter<double> band;
    band.Set(FilterType::BandPass, 0.0, 1000.0, 48000.0, 2.0 * 1.41421356234619 * 0.7071067812);
    // A section fades towards a wire by blending its numerator with its own denominator: weight x
    // b + (1 - weight) x a. For b0 the denominator's value is 1, hence the added 0.5.
    EXPECT_EQ(half.Sections[0].b0, band.b0 * 0.5 + 0.5);
    // The denominator's a1 is -negA1, so the wire's half is subtracted. The poles stay as they
    // are, which is why negA2 equals the unfaded design below.
    EXPECT_EQ(half.Sections[0].b1, band.b1 * 0.5 - band.negA1 * 0.5);
    EXPECT_EQ(half.Sections[0].negA2, band.negA2);
}

TEST(YBiquadFiltersTest, TripleFadeWeightsItsThreeCascades)
{
    struct Case
    {
        double Character;
        bool FirstIsWire, SecondIsWire, ThirdIsWire;
    };
    // The fade passes from the first cascade to the second at 0.5 and on to the third at 1.0. At
    // the quarter points two neighbours share the weight and the remaining one is a wire.
    const Case cases[] = {
        {0.0, false, true, true},   {0.25, false, false, true}, {0.5, true, false, true},
        {0.75, true, false, false}, {1.0, true, true, false},
    };
    for (const Case& c : cases)
    {
        G::Filter_MultiTriple f(FilterType::LowPass, 4, FilterType::BandPass, FilterType::HighPass);
        f.SetParameters(Params(800.0, 1.0, 0.0, c.Character));
        ASSERT_EQ(f.SectionCount, 12);
        const bool wires[] = {c.FirstIsWire, c.SecondIsWire, c.ThirdIsWire};
        for (int32_t cascade = 0; cascade < 3; ++cascade)
            for (int32_t k = 0; k < 4; ++k)
            {
                // The cascades lie one after another in the array, four sections each, so the
                // third section of the second cascade is at 1 x 4 + 2 = 6.
                const auto& s = f.Sections[cascade * 4 + k];
                double deviation = 0.0; // from a plain wire, below and above the corner
                // Two frequencies are needed: a low-pass is nearly a wire at 100 Hz and a
                // high-pass nearly one at 3000 Hz, so a single point could mistake a working
                // section for a faded one.
                for (double hz : {100.0, 3000.0})
                    deviation = std::max(deviation, std::fabs(YSectionMagnitude(s, hz, 48000.0) - 1.0));
                if (wires[cascade])
                    EXPECT_LT(deviation, 1e-9) << c.Character << " cascade " << cascade;
                else
                    EXPECT_GT(deviation, 1e-2) << c.Character << " cascade " << cascade;
            }
    }
    // Character 0.25 gives weights 0.5, 0.5, 0.
    G::Filter_MultiTriple f(FilterType::LowPass, 1, FilterType::BandPass, FilterType::HighPass);
    f.SetParameters(Params(800.0, 1.0, 0.0, 0.25));
    YAudioFilters::Filter<double> lp;
    lp.Set(FilterType::LowPass, 0.0, 800.0, 48000.0, 0.7071067812 * (1.0 * 1.41421356234619));
    // Half of the low-pass tap plus half of a wire's tap of 1, as in the two-way fade.
    EXPECT_EQ(f.Sections[0].b0, lp.b0 * 0.5 + 0.5);
}

// Designs of a stretch of frequencies (four, two or one at a time, whatever the processor) give each
// frequency the bits of its design alone with the inline sine and cosine, for every biquad type and every
// count of a stretch up to a few fours; an angle out of the inline range (a negative frequency) falls to
// the library's sine and cosine without moving its neighbours. The section is left as the last design.
TEST(YBiquadFiltersTest, StretchDesignsHoldTheBitsOfDesignsOneByOne)
{
    const FilterType types[] = {FilterType::Peak,    FilterType::LowShelf, FilterType::HighShelf,
                                FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                                FilterType::Notch,   FilterType::AllPass};
    const double rate = 48000.0;
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> hertz(20.0, G::HoldBelowNyquist(1e9, rate));
    // Thirteen is three fours and one over, so the counts from 1 to 13 reach every remainder of a
    // division by four.
    std::vector<double> hz(13);
    for (double& f : hz)
        f = hertz(random);
    // The first value is the highest frequency the hold lets through, the top end of the angle
    // range. The negative one at index 6 lies inside the second four, next to ordinary frequencies
    // whose bits it must not change.
    hz[0] = G::HoldBelowNyquist(1e9, rate);
    hz[6] = -300.0;
    const G::Parameters p{1000.0, rate, 1.7, -7.5, 0.0};
    for (FilterType type : types)
        for (int32_t count = 1; count <= int32_t(hz.size()); ++count)
        {
            G::Filter_BiQuad filter(type);
            std::vector<YAudioFilters::BiquadCoefficients> out(static_cast<std::size_t>(count));
            // The frequency of 1000 Hz in the parameters must not appear in any result; the
            // frequencies come from `hz`.
            ASSERT_TRUE(filter.DesignFrequencies(p, hz.data(), count, out.data()));
            // Types without a gain must not take the -7.5 dB into their amplitude, so the type
            // decides what Amplitude receives.
            const double A = G::Filter_Multi::Amplitude(p.Gain, G::Filter_Multi::TypeUsesGain(type));
            double s = 0.0, c = 1.0;
            for (int32_t i = 0; i < count; ++i)
            {
                // The angle is 2 pi x f / rate, and alpha is sin / (2 Q), formed here from the sum
                // of two resonances. Both s and c are declared outside the loop, because the
                // checks after it need the values of the last frequency.
                YSineCosine::OfHalfTurn(hz[std::size_t(i)] * 6.283185307179586 / rate, s, c);
                YAudioFilters::BiquadCoefficients want;
                ASSERT_TRUE(YAudioFilters::DesignBiquadCoefficients(type, c, s / (p.Resonance + p.Resonance),
                                                                    A, want));
                EXPECT_EQ(std::memcmp(&out[std::size_t(i)], &want, sizeof want), 0)
                    << "type " << int(type) << " count " << count << " design " << i;
            }
            // After a stretch the section must look as if the last frequency had been set alone; a
            // later design or a reader of its fields starts from there.
            EXPECT_EQ(filter.Section.cosW, c);
            EXPECT_EQ(filter.Section.alpha, s / (p.Resonance + p.Resonance));
            EXPECT_EQ(filter.Section.b0, out.back().b0);
            EXPECT_EQ(filter.Section.frequency, hz[std::size_t(count - 1)]);
        }
}

// The pipelined run of a cascade against ProcessSampleClamped sample by sample, bit for bit: every section
// count, one and two channels, block lengths around the pipeline's depth, blocks one after another on the
// histories the last left, in place and not, with signals loud enough for the limit and with a NaN and an
// infinity.
TEST(YBiquadFiltersTest, PipelinedCascadeRunsHoldTheBitsOfTheSampleLoop)
{
    G::Filter_Multi design(YAudioFilters::HighPass, 10);
    const G::Parameters designs[] = {Params(300.0, 1.2), Params(4000.0, 60.0)};
    // Lengths from a single sample to 300 cover runs shorter than the cascade, runs about as long
    // as its twelve sections, and long ones. A short run has samples entering and leaving the
    // pipeline without its ever being full.
    const int32_t lengths[] = {1, 2, 5, 11, 12, 13, 24, 40, 300};
    enum class Signal
    {
        Noise,
        Loud,
        Spoiled
    };
    uint32_t seed = 7711;
    for (int32_t sections = 1; sections <= 12; ++sections)
        for (int32_t channels : {2, 1})
            for (Signal signal : {Signal::Noise, Signal::Loud, Signal::Spoiled})
                for (bool inPlace : {true, false})
                {
                    // 12 sections: a cascade of ten high-passes and two resonant peaks.
                    G::Filter_Multi f(YAudioFilters::HighPass, 10);
                    // SetParameters sets the count to ten, so the last two sections and the
                    // shortened or lengthened count must be written after it. Even counts use the
                    // 300 Hz design and odd ones the strongly resonant 4000 Hz design.
                    f.SetParameters(designs[sections % 2]);
                    f.Sections[10].Set(FilterType::Peak, 9.0, 900.0, 48000.0, 8.0);
                    f.Sections[11].Set(FilterType::LowPass, 0.0, 9000.0, 48000.0, 30.0);
                    f.SectionCount = sections;
                    // Both sets of histories live across the lengths, so each run starts from what
                    // the run before it left.
                    G::ChannelState run[2];
                    G::ChannelState loop[2];
                    // Each combination has its own seed, which the trace prints, so a failing one
                    // can be repeated.
                    std::mt19937 random(++seed);
                    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
                    for (int32_t length : lengths)
                    {
                        SCOPED_TRACE(testing::Message()
                                     << "seed " << seed << " sections " << sections << " channels "
                                     << channels << " signal " << int(signal) << " in place " << inPlace
                                     << " length " << length);
                        std::vector<float> in[2], out[2], expected[2];
                        for (int32_t c = 0; c < channels; ++c)
                        {
                            in[c].resize(size_t(length));
                            // Loud samples reach 40, well beyond the limit of 10 on a section's
                            // output.
                            for (float& v : in[c])
                                v = unit(random) * (signal == Signal::Loud ? 40.0f : 1.0f);
                            // For a length of 5 the NaN lands at index 2 of the first channel and
                            // the infinity at index 1 of the second. Lengths below four stay
                            // clean, and the two channels are spoiled at different times.
                            if (signal == Signal::Spoiled && length > 3)
                                in[c][size_t(length / (c + 2))] =
                                    c == 0 ? std::numeric_limits<float>::quiet_NaN()
                                           : std::numeric_limits<float>::infinity();
                            expected[c].resize(size_t(length));
                            // The expected samples are taken from `in` one at a time. The run
                            // works on `out`, so even an in-place run leaves this input whole.
                            for (int32_t i = 0; i < length; ++i)
                                expected[c][size_t(i)] = f.ProcessSampleClamped(loop[c], in[c][size_t(i)]);
                            out[c] = inPlace ? in[c] : std::vector<float>(size_t(length), 0.0f);
                        }
                        // With one channel, `channels - 1` is 0 and both pointers name the same
                        // data, so the second entry is never an empty vector's pointer.
                        const float* inputs[2] = {in[0].data(), in[channels - 1].data()};
                        float* outputs[2] = {out[0].data(), out[channels - 1].data()};
                        if (inPlace)
                            for (int32_t c = 0; c < channels; ++c)
                                inputs[c] = outputs[c];
                        ASSERT_TRUE(f.RunClamped(run, channels, inputs, outputs, 0, length));
                        for (int32_t c = 0; c < channels; ++c)
                        {
                            // Compared as bytes, because a NaN never equals itself and the spoiled
                            // signals must match in their NaN bits too.
                            ASSERT_EQ(0, std::memcmp(out[c].data(), expected[c].data(),
                                                     sizeof(float) * size_t(length)))
                                << "channel " << c;
                            // All twelve sections are compared, also those beyond the current
                            // count, so a run that wrote into the histories of unused sections
                            // would be noticed.
                            for (int32_t k = 0; k < 12; ++k)
                                for (int32_t d : {0, 2})
                                {
                                    const double a = run[c].Sections[k].Delays[d];
                                    const double b = loop[c].Sections[k].Delays[d];
                                    ASSERT_EQ(0, std::memcmp(&a, &b, sizeof a))
                                        << "section " << k << " delay " << d;
                                }
                        }
                        // A spoiled channel starts over, as the engine's memory check makes it.
                        if (signal == Signal::Spoiled)
                            for (int32_t c = 0; c < channels; ++c)
                            {
                                run[c].ClearMemory();
                                loop[c].ClearMemory();
                            }
                    }
                }
}

// A run starts at the first sample it is given and touches no other.
TEST(YBiquadFiltersTest, PipelinedCascadeRunsOnlyTheirSpan)
{
    G::Filter_Multi f(YAudioFilters::LowPass, 8);
    f.SetParameters(Params(700.0, 0.4));
    G::ChannelState run[2];
    G::ChannelState loop[2];
    std::vector<float> a(64, 0.25f), b(64, -0.5f);
    std::vector<float> ea = a, eb = b;
    // The expected values go through the sample loop from index 10 to 49 and keep the original
    // constants on both sides.
    for (int32_t i = 10; i < 50; ++i)
    {
        ea[size_t(i)] = f.ProcessSampleClamped(loop[0], a[size_t(i)]);
        eb[size_t(i)] = f.ProcessSampleClamped(loop[1], b[size_t(i)]);
    }
    float* data[2] = {a.data(), b.data()};
    // The last two arguments are the first sample and the number of samples, not an end: 10 and 40
    // cover 10 to 49. The same pointers serve as input and output, so any sample touched outside
    // the span would differ from its constant.
    ASSERT_TRUE(f.RunClamped(run, 2, data, data, 10, 40));
    EXPECT_EQ(a, ea);
    EXPECT_EQ(b, eb);
}
