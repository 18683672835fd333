// Tests of the generalized filter's memory: non-finite inputs and histories cleared where they lie, and the
// stereo pair whose run waits for the caller.
#include "dsp/filters/YGeneralizedFilter.h"
#include "dsp/filters/YGeneralizedFilterChain.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

using G = YGeneralizedFilter;

namespace
{
using Chain = YGeneralizedFilterChain;
} // namespace

TEST(YGeneralizedFilterTest, NonFiniteInputDoesNotSilenceTheChannelForever)
{
    G engine;
    Chain chain(1, 32);
    chain.Noise(3);
    chain.In[0][5] = std::numeric_limits<float>::quiet_NaN();
    G::BlockContext c = chain.Context(4, 32);
    engine.Process(c);
    EXPECT_TRUE(std::isnan(chain.Out[0][31]));
    for (const auto& section : chain.States[0].Sections)
        EXPECT_EQ(section.Delays[2], 0.0);
    chain.Noise(4);
    engine.Process(c);
    for (float v : chain.Out[0])
        EXPECT_TRUE(std::isfinite(v));

    // An infinity that the limit turns into +-10 leaves the state infinite; it is reset as well.
    chain.In[0][0] = std::numeric_limits<float>::infinity();
    engine.Process(c);
    chain.Noise(5);
    engine.Process(c);
    EXPECT_LT(std::fabs(chain.Out[0][31]), 5.0f);
}

TEST(YGeneralizedFilterTest, AStereoBiquadWhoseOutputTurnsNaNGetsAllItsMemoryCleared)
{
    // A NaN history in section 0 of one channel turns that channel's finite input into NaN outputs: the
    // whole memory of that channel is cleared, whichever sample loop ran the block (the ones that count
    // the NaNs as they run and the ones that look at the outputs after), and the other channel keeps its
    // own.
    struct Case
    {
        const char* Loop;
        bool Ramped;
        double FrequencyEnd;
        int32_t Interval;
    };
    const Case cases[] = {
        {"all controls constant", false, 3.0, 8},
        {"frequency following its curve every 8 samples", false, 3.5, 8},
        {"frequency following its curve every 3 samples", false, 3.5, 3},
        {"frequency following its curve at every sample", false, 3.5, 1},
        {"frequency ramping", true, 3.5, 8},
    };
    for (const Case& k : cases)
        for (int32_t spoiled = 0; spoiled < 2; ++spoiled)
        {
            SCOPED_TRACE(testing::Message() << k.Loop << ", channel " << spoiled);
            G engine;
            Chain chain(2, 64);
            chain.Noise(11);
            G::BlockContext c = chain.Context(1, 64);
            c.FrequencyRange = {3.0, 0.0, k.FrequencyEnd, 0.0};
            c.FrequencyMoving = k.Ramped;
            c.UpdateInterval = k.Interval;
            engine.Process(c); // makes the filter
            for (int32_t ch = 0; ch < 2; ++ch)
                for (auto& section : chain.States[ch].Sections)
                    std::fill(std::begin(section.Delays), std::end(section.Delays), 0.25);
            chain.States[spoiled].Sections[0].Delays[2] = std::numeric_limits<double>::quiet_NaN();
            c.FrequencyCurve = chain.Curve.data();
            engine.Process(c);
            ASSERT_TRUE(std::isnan(chain.Out[size_t(spoiled)][0]));
            for (int32_t j = 0; j < 12; ++j)
                for (double d : chain.States[spoiled].Sections[j].Delays)
                    ASSERT_EQ(d, 0.0) << "section " << j;
            for (float v : chain.Out[size_t(1 - spoiled)])
                ASSERT_TRUE(std::isfinite(v));
            for (int32_t j = 1; j < 12; ++j)
                for (double d : chain.States[1 - spoiled].Sections[j].Delays)
                    ASSERT_EQ(d, 0.25) << "section " << j;
        }
}

TEST(YGeneralizedFilterTest, ANonFiniteHistoryInAnySectionIsClearedAfterAFiniteBlock)
{
    // LP 12 runs section 0 alone; a NaN or an infinity left in the recursive history of any other section
    // never reaches the output, yet it is cleared after the block, and only that section is.
    for (int32_t k = 1; k < 12; ++k)
        for (int32_t slot : {0, 2})
            for (const float bad : YTestNonFinite)
            {
                G engine;
                Chain chain(1, 16);
                chain.Noise(8);
                for (auto& section : chain.States[0].Sections)
                    std::fill(std::begin(section.Delays), std::end(section.Delays), 0.25);
                chain.States[0].Sections[k].Delays[slot] = bad;
                G::BlockContext c = chain.Context(1, 16);
                engine.Process(c);
                for (float v : chain.Out[0])
                    ASSERT_TRUE(std::isfinite(v)) << k << " " << slot << " " << bad;
                for (int32_t j = 1; j < 12; ++j)
                    for (double d : chain.States[0].Sections[j].Delays)
                        ASSERT_EQ(d, j == k ? 0.0 : 0.25) << k << " " << slot << " " << bad << " " << j;
            }
}

TEST(YGeneralizedFilterTest, ANonFiniteHistoryOfEitherChannelIsClearedAfterADeferredPairRuns)
{
    // LP 12 on two channels in place leaves its run to the caller; a non-finite value left in a section's
    // recursive history (Delays[0] or Delays[2]) of either channel is cleared with its section once the pair
    // has run, while one in Delays[1] or Delays[3], which the look never reads, stays.
    for (int32_t channel = 0; channel < 2; ++channel)
        for (int32_t k = 1; k < 12; ++k)
            for (int32_t slot = 0; slot < 4; ++slot)
                for (const float bad : YTestNonFinite)
                {
                    SCOPED_TRACE(testing::Message() << "channel " << channel << ", section " << k << ", slot "
                                                    << slot << ", " << bad);
                    G engine;
                    Chain chain(2, 16);
                    chain.Noise(8);
                    for (int32_t ch = 0; ch < 2; ++ch)
                        for (auto& section : chain.States[ch].Sections)
                            std::fill(std::begin(section.Delays), std::end(section.Delays), 0.25);
                    chain.States[channel].Sections[k].Delays[slot] = bad;
                    G::DeferredPair pair;
                    float* block[2] = {chain.In[0].data(), chain.In[1].data()};
                    G::BlockContext c = chain.Context(1, 16);
                    c.Inputs = block;
                    c.Outputs = block;
                    c.Deferred = &pair;
                    engine.Process(c);
                    ASSERT_NE(pair.States, nullptr);
                    G::RunDeferred(pair);
                    const bool read = slot % 2 == 0;
                    for (int32_t ch = 0; ch < 2; ++ch)
                        for (int32_t j = 1; j < 12; ++j)
                            for (int32_t v = 0; v < 4; ++v)
                            {
                                const double d = chain.States[ch].Sections[j].Delays[v];
                                if (ch == channel && j == k)
                                    ASSERT_TRUE(read ? d == 0.0
                                                     : (v == slot ? !std::isfinite(d) : d == 0.25));
                                else
                                    ASSERT_EQ(d, 0.25) << ch << " " << j << " " << v;
                            }
                }
}

TEST(YGeneralizedFilterTest, HistoriesWhoseSumIsNotFiniteAreClearedOnlyWhereOneIsNotFinite)
{
    // Histories of sections 1 .. 11 whose sum overflows, or infinities of both signs that cancel into a
    // NaN: only a history that is itself not finite is cleared, with its section.
    const double huge = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double Values[4]; // Delays[0] of sections 3 and 7, Delays[2] of sections 5 and 9
        bool Cleared[4];
    };
    const Case cases[] = {
        {{huge, huge, huge, huge}, {false, false, false, false}},
        {{-huge, -huge, huge, 0.5}, {false, false, false, false}},
        {{inf, -inf, 0.5, 0.5}, {true, true, false, false}},
        {{huge, 0.5, -inf, inf}, {false, false, true, true}},
    };
    const int32_t sections[4] = {3, 7, 5, 9};
    const int32_t slots[4] = {0, 0, 2, 2};
    for (const Case& k : cases)
    {
        G engine;
        Chain chain(1, 16);
        chain.Noise(9);
        for (auto& section : chain.States[0].Sections)
            std::fill(std::begin(section.Delays), std::end(section.Delays), 0.25);
        for (int32_t i = 0; i < 4; ++i)
            chain.States[0].Sections[sections[i]].Delays[slots[i]] = k.Values[i];
        G::BlockContext c = chain.Context(1, 16);
        engine.Process(c);
        for (int32_t i = 0; i < 4; ++i)
        {
            const double* d = chain.States[0].Sections[sections[i]].Delays;
            SCOPED_TRACE(testing::Message() << "value " << k.Values[i] << " section " << sections[i]);
            EXPECT_EQ(d[slots[i]], k.Cleared[i] ? 0.0 : k.Values[i]);
            EXPECT_EQ(d[1], k.Cleared[i] ? 0.0 : 0.25);
        }
        EXPECT_EQ(chain.States[0].Sections[11].Delays[0], 0.25);
    }
}

TEST(YGeneralizedFilterTest, AnInfiniteInputClearsTheCombRingEvenWhenTheOutputStaysFinite)
{
    // The polymorph combs feed sections whose limit turns the infinity into +-10, so the block's output
    // may stay finite while the ring holds the infinity for a whole period and more.
    for (int32_t type : {90, 115, 116, 117})
    {
        G engine;
        Chain chain(1, 64);
        G::BlockContext c = chain.Context(type, 64);
        chain.Noise(6);
        engine.Process(c);
        chain.In[0][60] = std::numeric_limits<float>::infinity();
        engine.Process(c);
        const auto& line = chain.States[0].DelayLine;
        for (int32_t i = 0; i < line.Length; ++i)
            ASSERT_TRUE(std::isfinite(line.Buffer.GetItems()[i])) << type << " " << i;
        for (int block = 0; block < 40; ++block)
        {
            chain.Noise(7 + uint32_t(block));
            engine.Process(c);
            for (float v : chain.Out[0])
                ASSERT_TRUE(std::isfinite(v)) << type << " " << block;
        }
    }
}

// Two channels are looked at as a pair: an infinity in either, at any place of short and long blocks,
// clears that channel's ring and leaves the other's memory as a block without it leaves it.
TEST(YGeneralizedFilterTest, AnInfiniteInputOfAStereoPairClearsOnlyItsChannel)
{
    for (int32_t n : {1, 5, 16, 63, 64, 100})
        for (int32_t spoiled : {1, 2, 3})
            for (int32_t at : {0, n / 2, n - 1})
            {
                G engine;
                Chain chain(2, n), clean(2, n);
                G::BlockContext c = chain.Context(90, n), d = clean.Context(90, n);
                chain.Noise(6);
                clean.Noise(6);
                engine.Process(c);
                engine.Process(d);
                for (int32_t ch = 0; ch < 2; ++ch)
                    if ((spoiled & (1 << ch)) != 0)
                        chain.In[size_t(ch)][size_t(at)] = std::numeric_limits<float>::infinity();
                engine.Process(c);
                engine.Process(d);
                for (int32_t ch = 0; ch < 2; ++ch)
                {
                    const auto& line = chain.States[ch].DelayLine;
                    const auto& kept = clean.States[ch].DelayLine;
                    ASSERT_EQ(line.Length, kept.Length);
                    for (int32_t i = 0; i < line.Length; ++i)
                        if ((spoiled & (1 << ch)) != 0)
                            ASSERT_EQ(line.Buffer.GetItems()[i], 0.0f) << n << " " << ch << " " << i;
                        else
                            ASSERT_EQ(line.Buffer.GetItems()[i], kept.Buffer.GetItems()[i])
                                << n << " " << ch << " " << i;
                }
            }
}

TEST(YGeneralizedFilterTest, ADeferredPairRunLaterGivesTheBitsOfTheRunInProcess)
{
    // Two channels of LP 12 in place, block after block, one engine leaving its run to the caller where it
    // may ('d'), the other running it; 'n' puts a NaN into channel 1 and an infinity into channel 0 of the
    // block, 'h' leaves a NaN in section 3's history before the block; '.' runs both in Process. Steady, a
    // block whose first update (every 8 samples) comes after its first sample does not wait; with the
    // frequency following its curve, every block waits whose updates the pair's sets hold (4096 samples do,
    // 8201 have one update too many), the first update falling at any sample.
    struct Case
    {
        bool sweeping; // the frequency follows its curve over the range
        std::vector<int32_t> sizes;
        int32_t deferred;
    };
    const char events[] = "ddddddd.dndhdd";
    const Case cases[] = {{false, {1, 2, 5, 64, 256, 4096, 7, 1, 64, 256, 8, 256, 256, 8201}, 11},
                          {true, {3, 61, 250, 5, 256, 4096, 13, 1, 64, 250, 9, 256, 255, 8201}, 12}};
    for (const Case& test : cases)
    {
        const std::vector<int32_t>& sizes = test.sizes;
        int32_t total = 0;
        for (int32_t n : sizes)
            total += n;
        G engine[2];
        Chain chain[2] = {Chain(2, total), Chain(2, total)};
        chain[0].Noise(21, 30.0f);
        chain[1].Noise(21, 30.0f);
        std::vector<float> curves[2];
        G::DeferredPair pair;
        int32_t deferred = 0;
        int32_t at = 0;
        for (size_t b = 0; b < sizes.size(); ++b)
        {
            const int32_t n = sizes[b];
            for (Chain& ch : chain)
            {
                float* block[2] = {ch.In[0].data() + at, ch.In[1].data() + at};
                if (events[b] == 'n')
                {
                    block[0][n / 2] = std::numeric_limits<float>::infinity();
                    block[1][n - 1] = std::numeric_limits<float>::quiet_NaN();
                }
                if (events[b] == 'h')
                    ch.States[1].Sections[3].Delays[2] = std::numeric_limits<double>::quiet_NaN();
            }
            G::BlockContext c[2];
            float* blocks[2][2];
            for (int32_t run = 0; run < 2; ++run)
            {
                blocks[run][0] = chain[run].In[0].data() + at;
                blocks[run][1] = chain[run].In[1].data() + at;
                c[run] = chain[run].Context(1, n);
                c[run].Inputs = blocks[run];
                c[run].Outputs = blocks[run];
                if (test.sweeping)
                {
                    // A sweep over the block, one curve an engine, since Process rewrites it.
                    curves[run].resize(size_t(n));
                    for (int32_t i = 0; i < n; ++i)
                        curves[run][size_t(i)] = float((at + i) % 997) / 997.0f;
                    c[run].FrequencyCurve = curves[run].data();
                    c[run].FrequencyRange = {2.5, 0.0, 3.5, 0.0};
                }
            }
            c[0].Deferred = events[b] == '.' ? nullptr : &pair;
            engine[0].Process(c[0]);
            engine[1].Process(c[1]);
            deferred += pair.States != nullptr;
            G::RunDeferred(pair);
            ASSERT_EQ(pair.States, nullptr);
            for (int32_t channel = 0; channel < 2; ++channel)
            {
                ASSERT_EQ(0, std::memcmp(blocks[0][channel], blocks[1][channel], sizeof(float) * size_t(n)))
                    << "sweeping " << test.sweeping << ", block " << b << ", channel " << channel;
                for (int32_t k = 0; k < 12; ++k)
                    ASSERT_EQ(0, std::memcmp(chain[0].States[channel].Sections[k].Delays,
                                             chain[1].States[channel].Sections[k].Delays,
                                             sizeof chain[0].States[channel].Sections[k].Delays))
                        << "sweeping " << test.sweeping << ", block " << b << ", channel " << channel
                        << ", section " << k;
            }
            at += n;
        }
        EXPECT_EQ(test.deferred, deferred) << "sweeping " << test.sweeping;
    }
}

TEST(YGeneralizedFilterTest, AStereoPairLeftAgainGivesTheBitsOfTheFullPathWhateverChanges)
{
    // Two channels in place, both chains leaving their runs to the caller; chain b says its controls are the
    // last call's where they are ('=' in `same`), chain a never does. Between steady blocks the frequency is
    // written, the block size, the type and the interval change, the frequency spans its curve (as a
    // modulator switched on makes it), a NaN lands in a history ('h'), in a later section's history of the
    // other channel ('s'), which the pair itself never writes, or an input ('n'). Every block gives both the
    // same samples, histories, count and parameters.
    struct Block
    {
        int32_t type;
        int32_t n;
        int32_t interval;
        double exponent;
        bool spans; // the frequency over {exponent - 1, exponent} of its curve
        char same;  // '=' the controls are the last call's, 'h', 's' and 'n' as well, with a NaN
    };
    const Block blocks[] = {
        {1, 16, 8, 3.0, false, '.'},  {1, 16, 8, 3.0, false, '='},  {1, 16, 8, 3.0, false, 'h'},
        {1, 16, 8, 3.0, false, 'n'},  {1, 16, 8, 3.0, false, '='},  {1, 16, 8, 3.0, false, 's'},
        {1, 16, 8, 3.0, false, '='},  {1, 16, 8, 2.5, false, '.'},  {1, 16, 8, 2.5, false, '='},
        {1, 37, 8, 2.5, false, '='},  {1, 16, 8, 2.5, false, '='},  {1, 11, 8, 2.5, false, '='},
        {1, 16, 8, 2.5, false, '='},  {1, 16, 8, 2.5, false, '='},  {12, 16, 8, 2.5, false, '='},
        {12, 16, 8, 2.5, false, '='}, {12, 16, 8, 2.5, true, '.'},  {12, 16, 8, 2.5, true, '='},
        {12, 16, 8, 2.5, false, '.'}, {12, 16, 1, 2.5, false, '='}, {12, 16, 1, 2.5, false, '='},
        {12, 16, 4, 2.5, false, '='}, {12, 16, 4, 2.5, false, '='},
    };
    int32_t total = 0;
    for (const Block& k : blocks)
        total += k.n;
    G engine;
    Chain chain[2] = {Chain(2, total), Chain(2, total)};
    chain[0].Noise(5, 2.0f);
    chain[1].Noise(5, 2.0f);
    int32_t repeatable = 0;
    int32_t at = 0;
    for (size_t b = 0; b < std::size(blocks); ++b)
    {
        const Block& k = blocks[b];
        G::DeferredPair pair[2];
        G::BlockContext c[2];
        float* data[2][2];
        for (int32_t run = 0; run < 2; ++run)
        {
            Chain& ch = chain[run];
            data[run][0] = ch.In[0].data() + at;
            data[run][1] = ch.In[1].data() + at;
            if (k.same == 'n')
                data[run][1][k.n / 3] = std::numeric_limits<float>::quiet_NaN();
            if (k.same == 'h')
                ch.States[0].Sections[0].Delays[2] = std::numeric_limits<double>::infinity();
            if (k.same == 's')
                ch.States[1].Sections[5].Delays[0] = std::numeric_limits<double>::quiet_NaN();
            std::fill(ch.Curve.begin(), ch.Curve.end(), 0.25f);
            c[run] = ch.Context(k.type, k.n);
            c[run].Inputs = data[run];
            c[run].Outputs = data[run];
            c[run].UpdateInterval = k.interval;
            c[run].FrequencyRange = {k.spans ? k.exponent - 1.0 : k.exponent, 0.0, k.exponent, 0.0};
            c[run].ControlsAsLastCall = run == 1 && k.same != '.';
            c[run].Deferred = &pair[run];
        }
        repeatable += c[1].ControlsAsLastCall && chain[1].Holder.RepeatsPair;
        engine.Process(c[0]);
        engine.Process(c[1]);
        EXPECT_EQ(pair[0].States != nullptr, pair[1].States != nullptr) << b;
        EXPECT_EQ(pair[0].SpoiledInputs, pair[1].SpoiledInputs) << b;
        G::RunDeferred(pair[0]);
        G::RunDeferred(pair[1]);
        EXPECT_EQ(0, std::memcmp(&c[0].Params, &c[1].Params, sizeof c[0].Params)) << b;
        const auto flags = [](const G::BlockContext& x)
        {
            return std::vector<bool>{x.ResonanceMoving,   x.GainMoving,        x.CharacterMoving,
                                     x.FrequencyConstant, x.ResonanceConstant, x.GainConstant,
                                     x.CharacterConstant};
        };
        EXPECT_EQ(flags(c[0]), flags(c[1])) << b;
        EXPECT_EQ(c[0].OutputNaNChannels, c[1].OutputNaNChannels) << b;
        EXPECT_EQ(chain[0].States[0].CoefficientCounter, chain[1].States[0].CoefficientCounter) << b;
        for (int32_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ(0, std::memcmp(data[0][channel], data[1][channel], sizeof(float) * size_t(k.n)))
                << "block " << b << ", channel " << channel;
            EXPECT_EQ(0, std::memcmp(chain[0].States[channel].Sections, chain[1].States[channel].Sections,
                                     sizeof chain[0].States[channel].Sections))
                << "block " << b << ", channel " << channel;
        }
        at += k.n;
    }
    // The blocks that find the pair of the last block kept: those saying so after a block that left one,
    // which a block whose first sample is no update (after the 37) and one whose frequency spans do not.
    EXPECT_EQ(16, repeatable);
}
