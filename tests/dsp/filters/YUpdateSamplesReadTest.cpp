// Tests of the generalized filter's answer on which control samples a block reads: a curve filled only at
// those samples gives every type's bits, and the blocks that may read any sample are told so.
#include "dsp/filters/YGeneralizedFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using G = YGeneralizedFilter;

namespace
{
// A stereo engine call with its own buffers; the frequency spans a range, the other controls stand.
struct SparseCall
{
    explicit SparseCall(int32_t samples)
        : States(new G::ChannelState[2])
        , In(2, std::vector<float>(std::size_t(samples)))
        , Out(2, std::vector<float>(std::size_t(samples)))
        , Curve(std::size_t(samples), 0.5f)
    {
        for (int32_t c = 0; c < 2; ++c)
        {
            InPointers[c] = In[std::size_t(c)].data();
            OutPointers[c] = Out[std::size_t(c)].data();
        }
    }

    G::BlockContext Context(int32_t type, int32_t interval)
    {
        G::BlockContext c;
        c.Inputs = InPointers;
        c.Outputs = OutPointers;
        c.SampleCount = int32_t(Curve.size());
        c.ChannelCount = 2;
        c.SampleRate = 48000.0;
        c.ChannelStates = States.get();
        c.FilterType = type;
        c.Holder = &Holder;
        c.UpdateInterval = interval;
        c.FrequencyRange = {2.0, 0.0, 4.0, 0.0};
        c.ResonanceRange = {0.4, 0.0, 0.4, 0.0};
        c.GainRange = {0.3, 0.0, 0.3, 0.0};
        c.CharacterRange = {0.6, 0.0, 0.6, 0.0};
        c.QMin = 0.05;
        c.QMax = 100.0;
        c.FrequencyCurve = Curve.data();
        return c;
    }

    std::unique_ptr<G::ChannelState[]> States;
    G::FilterHolder Holder;
    std::vector<std::vector<float>> In, Out;
    const float* InPointers[2] = {};
    float* OutPointers[2] = {};
    std::vector<float> Curve;
};
} // namespace

// Every type, over intervals, counts (one about to wrap) and lengths: the engine fed NaN everywhere but
// the answered samples gives the bits of the engine fed the whole curve, block after block, the controls
// made anew or kept from the last call.
TEST(YUpdateSamplesReadTest, ACurveFilledOnlyAtTheAnsweredSamplesGivesTheFullCurvesBits)
{
    struct Case
    {
        int32_t Interval;
        uint32_t Counter;
        int32_t Samples;
    };
    const Case cases[] = {{8, 0u, 256}, {8, 5u, 100}, {16, 3u, 37}, {64, 10u, 256}, {4, 0xFFFFFFFAu, 37}};
    const uint32_t seed = 4127;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), noise(-0.5f, 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int32_t reading = 0;
    for (int32_t type = 0; type < G::FilterTypeCount; ++type)
        for (const Case& k : cases)
        {
            G fullEngine, sparseEngine;
            SparseCall full(k.Samples), sparse(k.Samples);
            G::BlockContext f = full.Context(type, k.Interval), s = sparse.Context(type, k.Interval);
            if (!G::ReadsCurves(s))
                continue;
            // No filter object yet: its making restarts the count, so any sample may be read.
            EXPECT_EQ(G::UpdateSamplesRead(s), -1) << "type " << type;
            fullEngine.Process(f);
            sparseEngine.Process(s);
            full.States[0].CoefficientCounter = sparse.States[0].CoefficientCounter = k.Counter;
            for (int32_t block = 0; block < 3; ++block)
            {
                for (int32_t i = 0; i < k.Samples; ++i)
                {
                    full.Curve[std::size_t(i)] = unit(random);
                    sparse.Curve[std::size_t(i)] = nan;
                    for (int32_t c = 0; c < 2; ++c)
                        full.In[std::size_t(c)][std::size_t(i)] = sparse.In[std::size_t(c)][std::size_t(i)] =
                            noise(random);
                }
                // From the second block on the controls are the last call's, as a planned block gives them.
                f.ControlsAsLastCall = s.ControlsAsLastCall = block > 0;
                const int32_t first = G::UpdateSamplesRead(s);
                const uint32_t phase = sparse.States[0].CoefficientCounter % uint32_t(k.Interval);
                const int32_t want = phase == 0 ? 0 : int32_t(uint32_t(k.Interval) - phase);
                ASSERT_EQ(first, want < k.Samples ? want : k.Samples)
                    << "type " << type << " interval " << k.Interval << " block " << block;
                for (int32_t i = first; i < k.Samples; i += k.Interval)
                    sparse.Curve[std::size_t(i)] = full.Curve[std::size_t(i)];
                fullEngine.Process(f);
                sparseEngine.Process(s);
                for (int32_t c = 0; c < 2; ++c)
                    EXPECT_EQ(std::memcmp(full.Out[std::size_t(c)].data(), sparse.Out[std::size_t(c)].data(),
                                          sizeof(float) * std::size_t(k.Samples)),
                              0)
                        << "type " << type << " interval " << k.Interval << " counter " << k.Counter
                        << " block " << block << " channel " << c << " seed " << seed;
                EXPECT_EQ(std::memcmp(&f.Params.Frequency, &s.Params.Frequency, sizeof(double)), 0)
                    << "type " << type;
            }
            ++reading;
        }
    EXPECT_GT(reading, 100);
}

// The blocks that may read a control at any sample, or several curves: each answers -1.
TEST(YUpdateSamplesReadTest, BlocksThatMayReadAnySampleAnswerMinusOne)
{
    const int32_t type = 1; // a biquad type, which reads the frequency and the resonance
    struct Case
    {
        const char* Name;
        void (*Change)(G::BlockContext&);
    };
    const Case cases[] = {
        {"every sample an update", [](G::BlockContext& c) { c.UpdateInterval = 1; }},
        {"an interval not a power of two", [](G::BlockContext& c) { c.UpdateInterval = 6; }},
        {"the frequency moving", [](G::BlockContext& c) { c.FrequencyMoving = true; }},
        {"the resonance moving", [](G::BlockContext& c) { c.ResonanceMoving = true; }},
        {"the resonance spanning",
         [](G::BlockContext& c) {
             c.ResonanceRange = {0.2, 0.0, 0.7, 0.0};
         }},
        {"the frequency standing",
         [](G::BlockContext& c) {
             c.FrequencyRange = {3.0, 0.0, 3.0, 0.0};
         }},
        {"another type", [](G::BlockContext& c) { c.FilterType = 2; }},
        {"no samples", [](G::BlockContext& c) { c.SampleCount = 0; }},
        {"no states", [](G::BlockContext& c) { c.ChannelStates = nullptr; }},
        {"an invalid type", [](G::BlockContext& c) { c.FilterType = G::FilterTypeCount; }},
    };
    G engine;
    SparseCall call(64);
    G::BlockContext made = call.Context(type, 8);
    engine.Process(made);
    call.States[0].CoefficientCounter = 3;
    G::BlockContext steady = call.Context(type, 8);
    ASSERT_EQ(G::UpdateSamplesRead(steady), 5);
    for (const Case& k : cases)
    {
        G::BlockContext c = call.Context(type, 8);
        k.Change(c);
        EXPECT_EQ(G::UpdateSamplesRead(c), -1) << k.Name;
    }
}
