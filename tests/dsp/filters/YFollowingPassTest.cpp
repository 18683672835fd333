// Tests of the pass a caller offers to run after a two-channel block: taken in the loop of a section
// redesigned at every sample, with the bits of the call after the block.
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/YGeneralizedFilter.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using G = YGeneralizedFilter;

namespace
{
// Two channels filtered in place block after block, with the 20 Hz high-pass a stage runs after its section.
struct PassChain
{
    explicit PassChain(int32_t samples)
    {
        for (int32_t c = 0; c < 2; ++c)
        {
            Data[c].assign(std::size_t(samples), 0.0f);
            Pointers[c] = Data[c].data();
        }
        for (G::ChannelState& state : States)
            state.Prepare(48000.0);
        Curve.assign(std::size_t(samples), 0.0f);
    }

    // One block of `type` at `interval` with the frequency following `shape`; offered: the pass goes with
    // the call. Answers whether the call ran it; the pass runs after the call where it did not.
    bool Block(int32_t type, int32_t interval, const std::vector<float>& shape, bool offered,
               const YAudioFilters::FilterCascade& pass)
    {
        G::BlockContext c;
        c.Inputs = Pointers;
        c.Outputs = Pointers;
        c.SampleCount = int32_t(Data[0].size());
        c.ChannelCount = 2;
        c.SampleRate = 48000.0;
        c.ChannelStates = States;
        c.FilterType = type;
        c.Holder = &Holder;
        c.UpdateInterval = interval;
        c.FrequencyRange = {1.5, 0.0, 4.3, 0.0};
        c.ResonanceRange = {0.6, 0.0, 0.6, 0.0};
        c.GainRange = {9.0, 0.0, 9.0, 0.0};
        Curve = shape;
        c.FrequencyCurve = Curve.data();
        if (offered)
        {
            c.FollowingPass = &pass;
            c.FollowingStates = HighPass[0];
            c.FollowingStride = 2;
        }
        Engine.Process(c);
        if (!c.FollowingPassRan)
            pass.ProcessChannels(HighPass[0], 2, Pointers, 2, c.SampleCount, true);
        // As a stage does after its high-pass: a NaN spoils the block it came in only.
        for (auto& states : HighPass)
            YAudioFilters::IIRState::ClearNonFiniteHistories(states, 2);
        return c.FollowingPassRan;
    }

    G Engine;
    G::FilterHolder Holder;
    G::ChannelState States[2];
    YAudioFilters::IIRState HighPass[2][2];
    std::vector<float> Data[2];
    float* Pointers[2] = {};
    std::vector<float> Curve;
};

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(YFollowingPassTest, AHighPassTakenInTheMovingLoopHasTheBitsOfTheCallAfterTheBlock)
{
    // Per-sample designs of a low-pass, a peak and a high-pass over blocks of every length class (a whole
    // number of groups of four, a rest after them, longer than one stretch of angles, too short for the
    // fused loop), loud enough that the sections' limit acts; a NaN in one block's input spoils that block
    // only, the same way on both paths, and one in another block's frequency curve ends the fused loop
    // early. The other intervals never take the pass.
    struct Case
    {
        int32_t Type;
        int32_t Interval;
        int32_t Samples;
        bool Taken;
    };
    const Case cases[] = {{1, 1, 256, true}, {42, 1, 37, true},  {12, 1, 64, true}, {1, 1, 601, true},
                          {1, 1, 3, false},  {1, 8, 256, false}, {42, 4, 37, false}};
    YAudioFilters::FilterCascade pass;
    pass.Design(YAudioFilters::HighPass, 2, 20.0, 48000.0);
    const uint32_t seed = 4177;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const Case& k : cases)
    {
        PassChain offered(k.Samples), after(k.Samples);
        for (int32_t block = 0; block < 4; ++block)
        {
            std::vector<float> shape(std::size_t(k.Samples));
            for (float& v : shape)
                v = unit(random);
            // A frequency that is not a number stops the fused loop where it comes; the rest runs after it.
            if (block == 3)
                shape[std::size_t(k.Samples * 2 / 3)] = NAN;
            for (int32_t c = 0; c < 2; ++c)
            {
                std::vector<float> noise = YTestNoise(k.Samples, seed + unsigned(block * 2 + c));
                for (float& v : noise)
                    v *= 4.0f;
                if (block == 2 && c == 1)
                    noise[std::size_t(k.Samples / 2)] = NAN;
                offered.Data[c] = noise;
                after.Data[c] = noise;
            }
            const std::string where = "type " + std::to_string(k.Type) + " interval " +
                                      std::to_string(k.Interval) + " samples " + std::to_string(k.Samples) +
                                      " block " + std::to_string(block) + " seed " + std::to_string(seed);
            // A pass whose history a caller left not finite: the section's memory check judges the
            // section's outputs alone, as it does before the pass runs.
            if (block == 1)
                offered.HighPass[1][0].BiquadState.y1 = after.HighPass[1][0].BiquadState.y1 = INFINITY;
            EXPECT_EQ(k.Taken, offered.Block(k.Type, k.Interval, shape, true, pass)) << where;
            EXPECT_FALSE(after.Block(k.Type, k.Interval, shape, false, pass)) << where;
            for (int32_t c = 0; c < 2; ++c)
            {
                ASSERT_EQ(0, std::memcmp(offered.Data[c].data(), after.Data[c].data(),
                                         sizeof(float) * std::size_t(k.Samples)))
                    << where << " channel " << c;
                for (int32_t d = 0; d < 3; ++d)
                    EXPECT_TRUE(SameDouble(offered.States[c].Sections[0].Delays[d],
                                           after.States[c].Sections[0].Delays[d]))
                        << where;
                for (int32_t s = 0; s < 2; ++s)
                {
                    const YAudioFilters::IIRState::Biquad& a = offered.HighPass[c][s].BiquadState;
                    const YAudioFilters::IIRState::Biquad& b = after.HighPass[c][s].BiquadState;
                    EXPECT_TRUE(SameDouble(a.x1, b.x1) && SameDouble(a.x2, b.x2) && SameDouble(a.y1, b.y1) &&
                                SameDouble(a.y2, b.y2))
                        << where << " channel " << c << " section " << s;
                }
            }
        }
    }
}

TEST(YFollowingPassTest, ThePairLoopHasTheBitsOfEachChannelRunAlone)
{
    // Both channels through the loop of a section redesigned at every sample (with the pass taken in it
    // and without), against each channel alone through the one-channel path with the pass after it: block
    // lengths of an odd and an even number of groups of four, with a rest, at and past one stretch of
    // angles and of several, for a low-pass, a peak and a high-pass, loud enough that the limit acts.
    const int32_t lengths[] = {4, 8, 12, 20, 37, 255, 256, 260, 520, 1024};
    const int32_t types[] = {1, 12, 42};
    YAudioFilters::FilterCascade pass;
    pass.Design(YAudioFilters::HighPass, 2, 20.0, 48000.0);
    const uint32_t seed = 9151;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int32_t type : types)
        for (int32_t samples : lengths)
            for (bool offered : {true, false})
            {
                PassChain pair(samples), alone(samples);
                for (int32_t block = 0; block < 3; ++block)
                {
                    std::vector<float> shape(static_cast<std::size_t>(samples));
                    for (float& v : shape)
                        v = unit(random);
                    for (int32_t c = 0; c < 2; ++c)
                    {
                        std::vector<float> noise = YTestNoise(samples, seed + unsigned(block * 2 + c));
                        for (float& v : noise)
                            v *= 4.0f;
                        pair.Data[c] = noise;
                        alone.Data[c] = noise;
                    }
                    pair.Block(type, 1, shape, offered, pass);
                    for (int32_t c = 0; c < 2; ++c)
                    {
                        G::BlockContext k;
                        k.Inputs = &alone.Pointers[c];
                        k.Outputs = &alone.Pointers[c];
                        k.SampleCount = samples;
                        k.ChannelCount = 1;
                        k.SampleRate = 48000.0;
                        k.ChannelStates = &alone.States[c];
                        k.FilterType = type;
                        k.Holder = &alone.Holder;
                        k.UpdateInterval = 1;
                        k.FrequencyRange = {1.5, 0.0, 4.3, 0.0};
                        k.ResonanceRange = {0.6, 0.0, 0.6, 0.0};
                        k.GainRange = {9.0, 0.0, 9.0, 0.0};
                        alone.Curve = shape;
                        k.FrequencyCurve = alone.Curve.data();
                        alone.Engine.Process(k);
                        pass.ProcessChannels(alone.HighPass[c], 2, &alone.Pointers[c], 1, samples, true);
                    }
                    const std::string where = "type " + std::to_string(type) + " samples " +
                                              std::to_string(samples) + (offered ? " offered" : "") +
                                              " block " + std::to_string(block) + " seed " +
                                              std::to_string(seed);
                    for (int32_t c = 0; c < 2; ++c)
                    {
                        ASSERT_EQ(0, std::memcmp(pair.Data[c].data(), alone.Data[c].data(),
                                                 sizeof(float) * std::size_t(samples)))
                            << where << " channel " << c;
                        for (int32_t d = 0; d < 3; ++d)
                            EXPECT_TRUE(SameDouble(pair.States[c].Sections[0].Delays[d],
                                                   alone.States[c].Sections[0].Delays[d]))
                                << where << " channel " << c;
                    }
                }
            }
}
