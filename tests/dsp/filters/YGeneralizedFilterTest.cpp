// Tests of the generalized filter's block entry: control classification, filter replacement, the
// steady curves, and the guards around the sample loop.
#include "dsp/filters/YGeneralizedFilter.h"

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YGeneralizedFilterChain.h"
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/YVector.h"
#include "support/YAllocationCounter.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using G = YGeneralizedFilter;

namespace
{
using Chain = YGeneralizedFilterChain;
} // namespace

TEST(YGeneralizedFilterTest, ConstantControlsAreEvaluatedOnce)
{
    G engine;
    Chain chain;
    G::BlockContext c = chain.Context(1, 16);
    EXPECT_FALSE(G::ReadsCurves(c));
    engine.Process(c);
    EXPECT_EQ(c.Params.Frequency, 1000.0);
    EXPECT_EQ(c.Params.Resonance, 6.296875);
    EXPECT_EQ(c.Params.SampleRate, 48000.0);
    EXPECT_TRUE(c.FrequencyConstant && c.ResonanceConstant && c.GainConstant && c.CharacterConstant);

    c.ResonanceRange = {0.0, 0.0, 0.0, 0.0};
    engine.Process(c);
    EXPECT_EQ(c.Params.Resonance, 0.05);
    c.ResonanceRange = {1.0, 0.0, 1.0, 0.0};
    engine.Process(c);
    EXPECT_EQ(c.Params.Resonance, 100.0);
}

TEST(YGeneralizedFilterTest, ControlsAreClassifiedByType)
{
    struct Case
    {
        int32_t Type;
        bool ResonanceUsed, GainUsed, CharacterUsed;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false},  {11, false, false, false},
        {41, true, false, false}, {42, true, true, false},  {44, true, true, false},
        {45, true, false, true},  {56, true, false, true},  {57, true, true, true},
        {89, true, true, true},   {90, false, true, true},  {113, false, true, true},
        {114, true, true, false}, {117, true, true, false},
    };
    G engine;
    for (const Case& k : cases)
    {
        Chain chain;
        G::BlockContext c = chain.Context(k.Type, 16);
        c.ResonanceMoving = c.GainMoving = c.CharacterMoving = true;
        c.ResonanceRange = {0.2, 0.0, 0.3, 0.0};
        c.GainRange = {-3.0, 0.0, 3.0, 0.0};
        c.CharacterRange = {0.2, 0.0, 0.6, 0.0};
        const bool reads = G::ReadsCurves(c);
        engine.Process(c);
        SCOPED_TRACE(k.Type);
        // Asked beforehand, the engine tells whether the block reads its curves.
        EXPECT_EQ(reads, k.ResonanceUsed || k.GainUsed || k.CharacterUsed);
        EXPECT_EQ(c.ResonanceMoving, k.ResonanceUsed);
        EXPECT_EQ(c.GainMoving, k.GainUsed);
        EXPECT_EQ(c.CharacterMoving, k.CharacterUsed); // polymorph types hold it
        EXPECT_TRUE(c.FrequencyConstant);
        EXPECT_EQ(c.ResonanceConstant, !k.ResonanceUsed);
        EXPECT_EQ(c.GainConstant, !k.GainUsed);
        EXPECT_EQ(c.CharacterConstant, !k.CharacterUsed);
    }
}

TEST(YGeneralizedFilterTest, UnusedMovingControlTakesTheSteadyPath)
{
    G engine;
    Chain chain;
    G::BlockContext c = chain.Context(0, 8);
    c.FrequencyRange = {2.0, 0.0, 4.0, 0.0};
    c.ResonanceMoving = true;
    engine.Process(c);
    EXPECT_FALSE(c.ResonanceMoving);
    EXPECT_TRUE(c.ResonanceConstant);
    // The steady path rewrote the frequency curve with Hz: 10^(2 + 2 x 0.5) = 1000.
    EXPECT_NEAR(chain.Curve[0], 1000.0f, 0.01f);
}

TEST(YGeneralizedFilterTest, PolymorphHoldsTheCharacterAtTheMiddle)
{
    G engine;
    Chain chain;
    G::BlockContext c = chain.Context(115, 8);
    c.CharacterMoving = true;
    c.CharacterRange = {0.2, 0.01, 0.6, -0.01};
    engine.Process(c);
    EXPECT_FALSE(c.CharacterMoving);
    EXPECT_TRUE(c.CharacterConstant);
    EXPECT_EQ(c.CharacterRange.Start, (0.2 + 0.6) * 0.5);
    EXPECT_EQ(c.CharacterRange.End, (0.2 + 0.6) * 0.5);
    EXPECT_EQ(c.CharacterRange.StartStep, 0.0);
    EXPECT_EQ(c.Params.Character, (0.2 + 0.6) * 0.5);
    EXPECT_EQ(chain.Curve[0], 0.5f); // steady path with every control constant: no curve is touched
}

TEST(YGeneralizedFilterTest, ConstancyNeedsEqualEndsAndNoMovement)
{
    struct Case
    {
        double Start, End;
        bool Moving;
        bool Constant;
    };
    const Case cases[] = {
        {6.0, 6.0, false, true},
        {6.0, 6.0, true, false},
        {6.0, 6.0 + 1e-21, false, true},
        {6.0, 6.0 + 1e-14, false, false},
    };
    G engine;
    for (const Case& k : cases)
    {
        Chain chain;
        G::BlockContext c = chain.Context(42, 8);
        c.GainRange = {k.Start, 0.0, k.End, 0.0};
        c.GainMoving = k.Moving;
        engine.Process(c);
        EXPECT_EQ(c.GainConstant, k.Constant) << k.End << " " << k.Moving;
        if (k.Constant)
        {
            EXPECT_EQ(c.Params.Gain, 6.0);
        }
    }
}

TEST(YGeneralizedFilterTest, TypeChangeReplacesTheFilterAndRestartsTheCount)
{
    G engine;
    Chain chain;
    G::BlockContext c = chain.Context(1, 10);
    c.UpdateInterval = 16;
    engine.Process(c);
    G::FilterBase* first = chain.Holder.Filter;
    EXPECT_EQ(chain.States[0].CoefficientCounter, 10u);
    engine.Process(c);
    EXPECT_EQ(chain.Holder.Filter, first);
    EXPECT_EQ(chain.States[0].CoefficientCounter, 20u);

    c.FilterType = 2;
    engine.Process(c);
    EXPECT_EQ(chain.Holder.Type, 2);
    EXPECT_EQ(chain.States[0].CoefficientCounter, 10u);
    // The new cascade got its coefficients on the block's first sample.
    EXPECT_EQ(static_cast<G::Filter_Multi*>(chain.Holder.Filter)->SectionCount, 2);
}

TEST(YGeneralizedFilterTest, AConstantFrequencyKeepsThePowersBitsBlockAfterBlock)
{
    // The holder keeps the last power of ten: repeats, returns to an earlier exponent, both zeros and NaN.
    const double exponents[] = {2.9030899869919438,
                                2.9030899869919438,
                                3.5,
                                2.9030899869919438,
                                -0.0,
                                0.0,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::quiet_NaN(),
                                4.9,
                                1.3010299956639813};
    G engine;
    Chain chain;
    for (double e : exponents)
    {
        G::BlockContext c = chain.Context(1, 16);
        c.FrequencyRange = {e, 0.0, e, 0.0};
        engine.Process(c);
        const double want = G::HoldBelowNyquist(std::pow(10.0, e), c.SampleRate);
        EXPECT_EQ(0, std::memcmp(&want, &c.Params.Frequency, sizeof want)) << "exponent " << e;
    }
}

TEST(YGeneralizedFilterTest, ControlsOfTheLastCallServeTheSameHolderAndTypeWithTheSameBits)
{
    // Chain b says from its second block on that its controls are the last call's; chain a never does.
    // A biquad, a cascade with a gain, a polymorph type (its character held at the middle) and an
    // invalid exponent: every block gives both the same samples and parameters.
    struct Case
    {
        int32_t type;
        double exponent;
    };
    const Case cases[] = {{1, 3.0}, {60, 2.5}, {115, 3.2}, {1, std::numeric_limits<double>::quiet_NaN()}};
    for (const Case& k : cases)
    {
        G engine;
        Chain a(2, 32), b(2, 32);
        for (int32_t block = 0; block < 4; ++block)
        {
            a.Noise(uint32_t(block + 1));
            b.Noise(uint32_t(block + 1));
            G::BlockContext ca = a.Context(k.type, 32), cb = b.Context(k.type, 32);
            ca.FrequencyRange = cb.FrequencyRange = {k.exponent, 0.0, k.exponent, 0.0};
            ca.GainRange = cb.GainRange = {6.0, 0.0, 6.0, 0.0};
            cb.ControlsAsLastCall = block > 0;
            engine.Process(ca);
            engine.Process(cb);
            EXPECT_EQ(0, std::memcmp(&ca.Params, &cb.Params, sizeof ca.Params)) << k.type << " " << block;
            EXPECT_EQ(ca.FrequencyConstant, cb.FrequencyConstant);
            EXPECT_EQ(ca.CharacterRange.Start, cb.CharacterRange.Start);
            for (int32_t c = 0; c < 2; ++c)
                EXPECT_EQ(0,
                          std::memcmp(a.Out[size_t(c)].data(), b.Out[size_t(c)].data(), 32 * sizeof(float)))
                    << k.type << " " << block;
        }
        EXPECT_TRUE(b.Holder.ControlsKept);
    }

    // What was kept serves only the type it was made for, and a released holder keeps nothing.
    G engine;
    Chain chain;
    G::BlockContext c = chain.Context(1, 16);
    c.ResonanceRange = {0.5, 0.0, 0.75, 0.0}; // spans: read from the curve
    engine.Process(c);
    EXPECT_FALSE(c.ResonanceConstant);
    c = chain.Context(11, 16); // no resonance: constant by its own classes, not the biquad's
    c.ResonanceRange = {0.5, 0.0, 0.75, 0.0};
    c.ControlsAsLastCall = true;
    engine.Process(c);
    EXPECT_TRUE(c.ResonanceConstant);
    EXPECT_EQ(c.Params.Resonance, 6.296875);
    EXPECT_EQ(chain.Holder.Type, 11);
    chain.Holder.Release();
    EXPECT_FALSE(chain.Holder.ControlsKept);
}

TEST(YGeneralizedFilterTest, TheKeptSteadyLoopServesOnlyTheChannelsAndIntervalItWasChosenFor)
{
    // Chain b says after its first block that its controls are the last call's while the channel count
    // and the update interval change from block to block (and once the controls too, said anew); chain a
    // never says so. Every block gives both the same samples and the same coefficient count.
    struct Block
    {
        int32_t channels;
        int32_t interval;
        double exponent; // the frequency's, constant over the block
        bool asLast;
    };
    const Block blocks[] = {{2, 8, 3.0, false}, {2, 8, 3.0, true}, {1, 8, 3.0, true},  {1, 1, 3.0, true},
                            {2, 1, 3.0, true},  {2, 3, 3.0, true}, {2, 8, 2.5, false}, {2, 8, 2.5, true},
                            {2, 16, 2.5, true}, {2, 8, 2.5, true}};
    for (const int32_t type : {1, 60})
    {
        G engine;
        Chain a(2, 24), b(2, 24);
        int32_t index = 0;
        for (const Block& k : blocks)
        {
            a.Noise(uint32_t(index + 7));
            b.Noise(uint32_t(index + 7));
            G::BlockContext ca = a.Context(type, 24), cb = b.Context(type, 24);
            ca.ChannelCount = cb.ChannelCount = k.channels;
            ca.UpdateInterval = cb.UpdateInterval = k.interval;
            ca.FrequencyRange = cb.FrequencyRange = {k.exponent, 0.0, k.exponent, 0.0};
            cb.ControlsAsLastCall = k.asLast;
            engine.Process(ca);
            engine.Process(cb);
            EXPECT_EQ(a.States[0].CoefficientCounter, b.States[0].CoefficientCounter) << type << " " << index;
            for (int32_t c = 0; c < k.channels; ++c)
                EXPECT_EQ(0,
                          std::memcmp(a.Out[size_t(c)].data(), b.Out[size_t(c)].data(), 24 * sizeof(float)))
                    << type << " block " << index << " channel " << c;
            ++index;
        }
    }
}

TEST(YGeneralizedFilterTest, SteadyCurvesTakeTheFrequencyShape)
{
    // "Harmonics" uses every control; the three optional curves are null, so each comes from the
    // frequency curve's shape before that becomes Hz.
    G engine;
    Chain chain(1, 8);
    chain.Curve = {0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    G::BlockContext c = chain.Context(57, 8);
    c.FrequencyRange = {2.0, 0.0, 4.0, 0.0};
    c.ResonanceRange = {0.0, 0.0, 1.0, 0.0};
    c.GainRange = {-12.0, 0.0, 12.0, 0.0};
    c.CharacterRange = {0.0, 0.0, 0.5, 0.0};
    c.UpdateInterval = 64;
    engine.Process(c);
    // One update at sample 0, shape 0.25.
    EXPECT_NEAR(c.Params.Frequency, std::pow(10.0, 2.5), 0.01);
    EXPECT_EQ(c.Params.Resonance, double(0.05f + 99.95f * (0.25f * 0.25f * 0.25f * 0.25f)));
    EXPECT_EQ(c.Params.Gain, -6.0);
    EXPECT_EQ(c.Params.Character, 0.125);
    EXPECT_TRUE(c.ResonanceCurve == nullptr && c.GainCurve == nullptr && c.CharacterCurve == nullptr);
}

TEST(YGeneralizedFilterTest, ScratchCurvesGiveTheBitsOfCallerCurvesWhileTheyGrow)
{
    // The three optional curves taken from the frequency shape in the engine's scratch (unprepared, so
    // it grows from 8 to 64 samples between the blocks, and prepared for both) and in curves the caller
    // hands in: every sample is an update sample, so a curve overwriting another would show.
    const std::vector<float> shape = []
    {
        std::vector<float> v(64);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = float(i % 29) / 28.0f;
        return v;
    }();
    G grown, prepared, caller;
    prepared.Prepare(64);
    Chain chains[3] = {Chain(2, 64), Chain(2, 64), Chain(2, 64)};
    for (int32_t block : {8, 64})
    {
        std::vector<float> curves[3][3];
        for (int32_t run = 0; run < 3; ++run)
        {
            Chain& chain = chains[run];
            chain.Noise(uint32_t(block));
            chain.Curve.assign(shape.begin(), shape.begin() + block);
            G::BlockContext c = chain.Context(57, block);
            c.FrequencyRange = {2.0, 0.0, 4.0, 0.0};
            c.ResonanceRange = {0.0, 0.0, 1.0, 0.0};
            c.GainRange = {-12.0, 0.0, 12.0, 0.0};
            c.CharacterRange = {0.0, 0.0, 0.5, 0.0};
            c.UpdateInterval = 1;
            if (run == 2)
            {
                for (auto& curve : curves[run])
                    curve = chain.Curve;
                c.ResonanceCurve = curves[run][0].data();
                c.GainCurve = curves[run][1].data();
                c.CharacterCurve = curves[run][2].data();
            }
            (run == 0 ? grown : run == 1 ? prepared : caller).Process(c);
        }
        for (int32_t run = 0; run < 2; ++run)
            for (std::size_t ch = 0; ch < 2; ++ch)
                EXPECT_EQ(chains[run].Out[ch], chains[2].Out[ch]) << "run " << run << ", block " << block;
    }
}

TEST(YGeneralizedFilterTest, SteadyFrequencyCurveHoldsHzWhereTheUpdatesReadIt)
{
    // The frequency becomes Hz only at the update samples; there it must have the bits of the library's
    // exponential of the single-precision exponent, over intervals of every kernel case and counts about to
    // wrap. At interval 1, where every sample is an update, the series of YLogExp gives them instead, within
    // a unit in the last place of the library's.
    struct Case
    {
        int32_t Interval;
        uint32_t Counter;
        int32_t Samples;
    };
    const Case cases[] = {{1, 0u, 37},          {2, 1u, 37},          {8, 0u, 256},  {8, 5u, 100},
                          {3, 0xFFFFFFF0u, 37}, {8, 0xFFFFFFFAu, 37}, {64, 3u, 200}, {7, 0xFFFFFFFEu, 5}};
    const uint32_t seed = 7031;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const Case& k : cases)
    {
        G engine;
        Chain chain(2, k.Samples);
        G::BlockContext c = chain.Context(1, k.Samples);
        c.FrequencyRange = {2.0, 0.0, 4.3, 0.0};
        c.UpdateInterval = k.Interval;
        engine.Process(c); // makes the filter, which restarts the count
        for (float& v : chain.Curve)
            v = unit(random);
        std::vector<float> want = chain.Curve;
        YVector::MulCI(float(4.3 - 2.0), want.data(), k.Samples);
        YVector::AddCI(2.0f, want.data(), k.Samples);
        YVector::MulCI(2.3025851f, want.data(), k.Samples);
        for (float& v : want)
        {
            const float library = std::exp(v);
            if (k.Interval == 1)
            {
                const double exponent = v;
                YLogExp::ExpBelow(&v, &exponent, 1e300, 1);
                EXPECT_LE(std::fabs(v - library), library * 1.2e-7f);
            }
            else
                v = library;
        }
        chain.States[0].CoefficientCounter = k.Counter;
        engine.Process(c);
        int32_t updates = 0, last = -1;
        for (int32_t n = 0; n < k.Samples; ++n)
            if (uint32_t(k.Counter + uint32_t(n)) % uint32_t(k.Interval) == 0)
            {
                EXPECT_EQ(0, std::memcmp(&want[std::size_t(n)], &chain.Curve[std::size_t(n)], sizeof(float)))
                    << "interval " << k.Interval << " counter " << k.Counter << " sample " << n << " seed "
                    << seed;
                ++updates;
                last = n;
            }
        ASSERT_GT(updates, 0);
        EXPECT_EQ(c.Params.Frequency, G::HoldBelowNyquist(double(want[std::size_t(last)]), 48000.0))
            << "interval " << k.Interval << " counter " << k.Counter;
    }
}

TEST(YGeneralizedFilterTest, PerSampleHzKeepARenderWithinAMillionthOfThePlainSeries)
{
    // At interval 1 the Hz come from YLogExp's paired series. A moving section over two channels of noise,
    // block after block, beside the same section fed the Hz of the plain series (the exponents taken by the
    // same single-precision operations): every Hz within a unit in the last place, and the two renders
    // apart by less than -120 dB of the signal.
    constexpr int32_t kSamples = 256;
    constexpr int32_t kBlocks = 48;
    const G::ParameterRange range = {1.5, 0.0, 4.3, 0.0};
    G paired, plain;
    Chain a(2, kSamples), b(2, kSamples);
    G::BlockContext cb = b.Context(1, 0);
    cb.UpdateInterval = 1;
    cb.FrequencyRange = range;
    plain.Process(cb); // makes the filter and classifies the controls for the direct runs below
    ASSERT_FALSE(cb.FrequencyConstant);
    std::vector<float> hz(kSamples);
    alignas(32) double exponents[kSamples];
    double signal = 0.0, error = 0.0;
    int32_t differing = 0;
    for (int32_t block = 0; block < kBlocks; ++block)
    {
        a.Noise(uint32_t(9100 + block));
        b.In = a.In;
        for (int32_t i = 0; i < kSamples; ++i)
            a.Curve[std::size_t(i)] =
                0.5f + 0.5f * float(std::sin(0.0007 * double(block * kSamples + i) * double(1 + block % 5)));
        hz = a.Curve;
        YVector::MulCI(float(range.End - range.Start), hz.data(), kSamples);
        YVector::AddCI(float(range.Start), hz.data(), kSamples);
        YVector::MulCI(2.3025851f, hz.data(), kSamples);
        for (int32_t i = 0; i < kSamples; ++i)
            exponents[i] = double(hz[std::size_t(i)]);
        YLogExp::ExpBelow(hz.data(), exponents, 1e300, kSamples);

        G::BlockContext ca = a.Context(1, kSamples);
        ca.UpdateInterval = 1;
        ca.FrequencyRange = range;
        paired.Process(ca);
        cb.SampleCount = kSamples;
        cb.FrequencyCurve = hz.data();
        G::ProcessSteady(cb);

        for (int32_t i = 0; i < kSamples; ++i)
        {
            const float want = hz[std::size_t(i)], got = a.Curve[std::size_t(i)];
            ASSERT_LE(std::fabs(got - want), std::nextafter(want, 1e30f) - want)
                << "block " << block << " " << i;
            differing += got != want ? 1 : 0;
        }
        for (int32_t c = 0; c < 2; ++c)
            for (int32_t i = 0; i < kSamples; ++i)
            {
                const double x = a.Out[std::size_t(c)][std::size_t(i)];
                const double d = x - double(b.Out[std::size_t(c)][std::size_t(i)]);
                signal += x * x;
                error += d * d;
            }
    }
    ASSERT_GT(signal, 1.0);
    EXPECT_LE(error, signal * 1e-12) << differing << " Hz differ";
}

TEST(YGeneralizedFilterTest, PerSampleHzOfAStretchWithAnExponentOutOfRangeAreTheLibrarys)
{
    // At interval 1 the exponents go to Hz 64 at a time: a stretch whose every exponent lies within
    // -80 ... 80 through YLogExp's series, any other (one exponent beyond, or a NaN, in the four-wide part
    // of the look or in its tail) through the library's exponential, the other stretches untouched by it.
    struct Case
    {
        int32_t Samples, Odd;
        float OddValue;
    };
    const Case cases[] = {{37, -1, 0.0f}, {37, 5, 1.0f},   {37, 35, 1.0f},
                          {100, 70, NAN}, {100, 99, 1.0f}, {64, 63, -1.0f}};
    std::mt19937 random(4102);
    std::uniform_real_distribution<float> unit(0.0f, 0.8f);
    for (const Case& k : cases)
    {
        G engine;
        Chain chain(2, k.Samples);
        G::BlockContext c = chain.Context(1, k.Samples);
        // Exponents (c x 38 + 2) ln 10: up to 74.6 for the random values, 92 at 1, -87.5 at -1.
        c.FrequencyRange = {2.0, 0.0, 40.0, 0.0};
        c.UpdateInterval = 1;
        engine.Process(c); // makes the filter
        for (float& v : chain.Curve)
            v = unit(random);
        if (k.Odd >= 0)
            chain.Curve[std::size_t(k.Odd)] = k.OddValue;
        std::vector<float> want = chain.Curve;
        YVector::MulCI(float(40.0 - 2.0), want.data(), k.Samples);
        YVector::AddCI(2.0f, want.data(), k.Samples);
        YVector::MulCI(2.3025851f, want.data(), k.Samples);
        for (int32_t at = 0; at < k.Samples; at += 64)
        {
            const int32_t m = std::min(64, k.Samples - at);
            float* d = want.data() + at;
            const bool inside = std::all_of(d, d + m, [](float v) { return std::fabs(v) <= 80.0f; });
            EXPECT_EQ(inside, k.Odd < at || k.Odd >= at + m) << "stretch at " << at;
            if (!inside)
                YVector::Exp(d, d, m);
            else
                for (int32_t i = 0; i < m; ++i)
                {
                    const double exponent = d[i];
                    YLogExp::ExpBelow(d + i, &exponent, 1e300, 1);
                }
        }
        engine.Process(c);
        for (int32_t n = 0; n < k.Samples; ++n)
            EXPECT_EQ(0, std::memcmp(&want[std::size_t(n)], &chain.Curve[std::size_t(n)], sizeof(float)))
                << "samples " << k.Samples << " odd " << k.Odd << " sample " << n;
    }
}

TEST(YGeneralizedFilterTest, ReusedContextKeepsItsOwnCurvePointers)
{
    // A context used again without resetting its optional curves must still map them from the new
    // frequency shape: the engine never redirects the caller's pointers.
    G engine;
    Chain chain(1, 8);
    G::BlockContext c = chain.Context(42, 8);
    c.FrequencyRange = {2.0, 0.0, 4.0, 0.0};
    c.GainRange = {-10.0, 0.0, 10.0, 0.0};
    c.UpdateInterval = 1;
    engine.Process(c);
    EXPECT_EQ(c.GainCurve, nullptr);
    EXPECT_EQ(c.Params.Gain, 0.0);
    chain.Curve.assign(8, 1.0f);
    engine.Process(c);
    EXPECT_EQ(c.Params.Gain, 10.0);
    EXPECT_NEAR(c.Params.Frequency, 10000.0, 0.1);
}

TEST(YGeneralizedFilterTest, CutoffAtNyquistStaysStable)
{
    for (double rate : {32000.0, 40000.0})
    {
        G engine;
        Chain chain(1, 256);
        G::BlockContext c = chain.Context(1, 256);
        c.SampleRate = rate;
        c.FrequencyRange = {std::log10(20000.0), 0.0, std::log10(20000.0), 0.0};
        c.ResonanceRange = {0.5, 0.0, 0.5, 0.0}; // Q 6.3
        float peak = 0.0f;
        for (int block = 0; block < 40; ++block)
        {
            chain.Noise(uint32_t(block), 0.25f);
            engine.Process(c);
            for (float v : chain.Out[0])
                peak = std::max(peak, std::fabs(v));
        }
        EXPECT_EQ(c.Params.Frequency, rate * 0.4999);
        EXPECT_LT(peak, 10.0f) << rate;
    }
}

TEST(YGeneralizedFilterTest, InvalidTypePassesAudioThrough)
{
    G engine;
    Chain chain(2, 16);
    chain.Noise(9);
    for (int32_t type : {-1, 118, 1000})
    {
        G::BlockContext c = chain.Context(type, 16);
        engine.Process(c);
        EXPECT_EQ(chain.Out[0], chain.In[0]);
        EXPECT_EQ(chain.Out[1], chain.In[1]);
    }
}

TEST(YGeneralizedFilterTest, IntervalBelowOneCountsAsOne)
{
    G engine;
    Chain chain(1, 16);
    G::BlockContext c = chain.Context(1, 16);
    c.UpdateInterval = 0;
    engine.Process(c);
    EXPECT_EQ(chain.States[0].CoefficientCounter, 0u); // interval 1 leaves the count alone
}

TEST(YGeneralizedFilterTest, InPlaceProcessingEqualsSeparateBuffers)
{
    G engine;
    Chain separate(2, 64), inPlace(2, 64);
    separate.Noise(11);
    inPlace.Noise(11);
    for (int32_t c = 0; c < 2; ++c)
        inPlace.OutPointers[std::size_t(c)] = inPlace.In[std::size_t(c)].data();
    G::BlockContext a = separate.Context(6, 64);
    G::BlockContext b = inPlace.Context(6, 64);
    engine.Process(a);
    engine.Process(b);
    EXPECT_EQ(separate.Out[0], inPlace.In[0]);
    EXPECT_EQ(separate.Out[1], inPlace.In[1]);
}

TEST(YGeneralizedFilterTest, TypeChangesAllocateNothingAfterPreparation)
{
    // Counted allocations when the binary's counting allocator is reachable; otherwise the heap's
    // bytes in use, which catch every allocation that is kept.
    auto heapMark = []() -> long
    {
        if (YTestAllocationCount() >= 0)
            return YTestAllocationCount();
        return long(mallinfo2().uordblks);
    };
    G engine;
    engine.Prepare(256);
    Chain chain(2, 256);
    for (int32_t c = 0; c < 2; ++c)
        chain.States[c].Prepare(48000.0);
    chain.Noise(1);
    std::vector<float> shape(256, 0.3f);
    auto cycle = [&](int32_t round)
    {
        for (int32_t type = 0; type < G::FilterTypeCount; ++type)
        {
            shape.assign(256, 0.3f);
            G::BlockContext c = chain.Context(type, 256);
            c.FrequencyCurve = shape.data();
            c.FrequencyMoving = round == 1;
            c.FrequencyRange = {2.5, 0.0, 3.5, 0.0};
            c.GainRange = {-6.0, 0.0, 6.0, 0.0};
            c.CharacterRange = {0.1, 0.0, 0.9, 0.0};
            engine.Process(c);
        }
    };
    const long before = heapMark();
    cycle(0);
    cycle(1);
    EXPECT_EQ(heapMark() - before, 0);
}

TEST(YGeneralizedFilterTest, UnpreparedScratchCurvesGrowInPowersOfTwo)
{
    // The resonance, gain and character curves come from the frequency shape in the engine's scratch: a
    // block of 300 samples makes room for 512, so the longer blocks up to 512 allocate nothing more.
    struct Step
    {
        int32_t Samples;
        long Allocations;
    };
    const Step steps[] = {{300, 1}, {301, 0}, {400, 0}, {512, 0}, {200, 0}, {513, 1}, {1024, 0}};
    G engine;
    Chain chain(1, 1024);
    chain.Noise(3);
    for (const Step& step : steps)
    {
        chain.Curve.assign(1024, 0.5f);
        G::BlockContext c = chain.Context(57, step.Samples);
        c.ResonanceRange = {0.2, 0.0, 0.6, 0.0};
        c.GainRange = {-6.0, 0.0, 6.0, 0.0};
        c.CharacterRange = {0.1, 0.0, 0.9, 0.0};
        const YAllocationProbe probe(YAllocationScope::ThisThread);
        engine.Process(c);
        if (YTestAllocationCount() >= 0)
        {
            EXPECT_EQ(probe.Count(), step.Allocations) << step.Samples << " samples";
        }
    }
}

// At interval 1 the curve's Hz come from YLogExp's series rather than the library's exponential: a unit in
// the last place of a frequency here and there. Over a second of blocks whose frequency sweeps a sine, for a
// biquad, a cascade and a peak series on two channels, the output stays within -120 dB (relative to the
// signal) of the same steady loop run on the library's Hz.
TEST(YGeneralizedFilterTest, PerSampleFrequenciesStayWithin120DecibelsOfTheLibraryExponential)
{
    constexpr int32_t Block = 256;
    constexpr int32_t Blocks = 188;
    for (const int32_t type : {1, 4, 60})
    {
        G engine;
        Chain moving(2, Block);
        Chain reference(2, Block);
        G::CreateFilter(reference.Holder, type);
        double signal = 0.0, difference = 0.0;
        for (int32_t b = 0; b < Blocks; ++b)
        {
            for (int32_t c = 0; c < 2; ++c)
            {
                const std::vector<float> noise = YTestNoise(Block, unsigned(1000 * type + 2 * b + c));
                moving.In[size_t(c)] = noise;
                reference.In[size_t(c)] = noise;
            }
            for (int32_t i = 0; i < Block; ++i)
                moving.Curve[size_t(i)] = float(
                    0.5 + 0.5 * std::sin(2.0 * 3.141592653589793 * 3.0 * double(b * Block + i) / 48000.0));
            G::BlockContext a = moving.Context(type, Block);
            a.FrequencyRange = {2.0, 0.0, 4.2, 0.0};
            a.UpdateInterval = 1;
            // The library's Hz of the same single-precision exponents, for the steady loop as Process hands
            // it.
            std::vector<float> hz = moving.Curve;
            YVector::MulCI(float(4.2 - 2.0), hz.data(), Block);
            YVector::AddCI(2.0f, hz.data(), Block);
            YVector::MulCI(2.3025851f, hz.data(), Block);
            YVector::Exp(hz.data(), hz.data(), Block);
            engine.Process(a);
            G::BlockContext r = reference.Context(type, Block);
            r.UpdateInterval = 1;
            r.FrequencyCurve = hz.data();
            r.FrequencyConstant = false;
            r.ResonanceConstant = r.GainConstant = r.CharacterConstant = true;
            r.Params = a.Params;
            G::ProcessSteady(r);
            for (int32_t c = 0; c < 2; ++c)
                for (int32_t i = 0; i < Block; ++i)
                {
                    const double y = reference.Out[size_t(c)][size_t(i)];
                    const double d = y - double(moving.Out[size_t(c)][size_t(i)]);
                    signal += y * y;
                    difference += d * d;
                }
        }
        ASSERT_GT(signal, 0.0);
        EXPECT_LT(10.0 * std::log10((difference + 1e-300) / signal), -120.0) << "type " << type;
    }
}

TEST(YGeneralizedFilterTest, WhatASteadyCallReadsOfAHolderLiesAtItsHead)
{
    // A call reads the object pointer, the type, the kept controls and the last power, then the head of the
    // object in Storage: in a row at the start of the holder, not on both sides of its 2 KiB of storage.
    using Holder = YGeneralizedFilter::FilterHolder;
    for (std::size_t member :
         {offsetof(Holder, Filter), offsetof(Holder, Type), offsetof(Holder, ControlsKept),
          offsetof(Holder, KeptClasses), offsetof(Holder, LastExponent), offsetof(Holder, LastPower),
          offsetof(Holder, KeptParams)})
        EXPECT_LT(member, offsetof(Holder, Storage));
    EXPECT_LE(offsetof(Holder, Storage), 128u);
}
