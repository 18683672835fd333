// Tests of YQuandelAudioEffectPlugin: one non-finite or denormal input block spoils that block only.
#include "tests/product/YQuandelTestSupport.h"
#include "tests/support/YTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Q = YQuandelAudioEffectPlugin;

constexpr int kBlock = 256;
constexpr int kBlocks = 24;

enum class Spoil
{
    None,
    NaN,
    Infinity,
    Denormals,
};

// Runs noise at -12 dBFS (two channels, blocks of 256) through the effect with both filters of type
// `type`, the follower at half depth and a moving frequency range; spoils sample 1000 or, for
// denormals, the block that holds it. Answers the first channel.
std::vector<float> Render(int32_t type, Spoil spoil, bool moving)
{
    YPreparedQuandel q(2, 48000.0, kBlock);
    for (int32_t filter = 0; filter < Q::FilterCount; ++filter)
    {
        q->FilterEnabledFlag(filter) = true;
        q.SetEnum(Q::FilterParameter(filter, Q::Type), type);
        q.SetSteady(Q::FilterParameter(filter, Q::FrequencyRange), 0.5);
        q.SetSteady(Q::FilterParameter(filter, Q::Resonance), 0.6);
    }
    q->FollowerEnabledFlag() = true;
    q.SetSteady(Q::FollowerDepth, 0.5);
    q.SetSteady(Q::LFOPhaseDifference, 0.25);
    q.SetSteady(Q::FilterSaturation, 0.3);
    q.SetSteady(Q::Saturation, 0.3);
    q->Update();
    const int n = kBlock * kBlocks;
    YChannelBuffers in(2, n), out(2, n);
    const std::vector<float> noise = YTestNoise(n, 17);
    for (auto& channel : in.data)
        for (int i = 0; i < n; ++i)
            channel[size_t(i)] = 0.25f * noise[size_t(i)];
    for (auto& channel : in.data)
        switch (spoil)
        {
        case Spoil::None:
            break;
        case Spoil::NaN:
            channel[1000] = std::numeric_limits<float>::quiet_NaN();
            break;
        case Spoil::Infinity:
            channel[1000] = std::numeric_limits<float>::infinity();
            break;
        case Spoil::Denormals:
            for (int i = 768; i < 1024; ++i)
                channel[size_t(i)] = std::numeric_limits<float>::denorm_min() * float(i % 7 + 1);
            break;
        }
    for (int done = 0; done < n; done += kBlock)
    {
        if (moving)
            q.Parameter(Q::Frequency).number.value = 2.5 + 0.5 * std::sin(done * 0.01);
        float* i[8] = {in.data[0].data() + done, in.data[1].data() + done};
        float* o[8] = {out.data[0].data() + done, out.data[1].data() + done};
        q.Run(i, nullptr, o, kBlock);
    }
    return out.data[0];
}
} // namespace

// The filter types in four ranges, so that the ranges run side by side.
class YQuandelAudioEffectPluginRecoveryTest : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(YQuandelAudioEffectPluginRecoveryTest, OneSpoiledBlockLeavesEveryFilterTypeFiniteFromTheNextBlockOn)
{
    // A NaN and an infinity at sample 1000 (the block 768 ... 1023) and a block of denormals there: from
    // sample 1024 on every sample is finite, and the last 2048 samples have the level of a clean run (a
    // filter that went silent or stuck would not). The infinity runs with a moving frequency, so that the
    // engine's ramped path meets it.
    const int32_t first = GetParam();
    const int32_t last = std::min(first + 30, YGeneralizedFilter::FilterTypeCount);
    for (int32_t type = first; type < last; ++type)
    {
        const std::vector<float> clean[2] = {Render(type, Spoil::None, false),
                                             Render(type, Spoil::None, true)};
        for (Spoil spoil : {Spoil::NaN, Spoil::Infinity, Spoil::Denormals})
        {
            const bool moving = spoil == Spoil::Infinity;
            const std::vector<float> out = Render(type, spoil, moving);
            ASSERT_EQ(YTestFirstNonFinite(std::vector<float>(out.begin() + 1024, out.end())), -1)
                << "type " << type << ", spoil " << int(spoil);
            const size_t from = out.size() - 2048;
            const double level = 20.0 * std::log10(YRms(out, from, out.size()) /
                                                   YRms(clean[moving ? 1 : 0], from, out.size()));
            EXPECT_LT(std::fabs(level), 10.0) << "type " << type << ", spoil " << int(spoil);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FilterTypes, YQuandelAudioEffectPluginRecoveryTest,
                         ::testing::Values(0, 30, 60, 90));

// Preparing again (as every state load does) starts the follower's RMS window from silence: what follows
// is what a fresh instance gives, for the window's current length kept, changed, and at its longest.
TEST(YQuandelAudioEffectPluginRecoveryTest, PreparingAgainStartsTheFollowerFromSilence)
{
    const int n = kBlock * 8;
    const std::vector<float> noise = YTestNoise(n, 23);
    for (const double rms : {0.0, 0.001, 0.04, 0.1})
    {
        const auto setUp = [&](YPreparedQuandel& q)
        {
            q->FilterEnabledFlag(0) = true;
            q.SetSteady(Q::FilterParameter(0, Q::FrequencyRange), 0.5);
            q->FollowerEnabledFlag() = true;
            q.SetSteady(Q::FollowerDepth, 0.75);
            q.SetSteady(Q::FollowerRMS, rms);
            q->Update();
        };
        const auto run = [&](YPreparedQuandel& q)
        {
            std::vector<float> in(noise), out(size_t(n), 0.0f);
            for (int done = 0; done < n; done += kBlock)
            {
                float* i[8] = {in.data() + done};
                float* o[8] = {out.data() + done};
                q.Run(i, nullptr, o, kBlock);
            }
            return out;
        };
        YPreparedQuandel fresh(1, 48000.0, kBlock);
        setUp(fresh);
        YPreparedQuandel again(1, 48000.0, kBlock);
        setUp(again);
        run(again);
        again->PrepareAndUpdate(1, 48000.0);
        EXPECT_EQ(run(fresh), run(again)) << rms;
    }
}

// A block with an output channel missing is left alone, in one piece and in pieces, in place or not: the
// output given stays as it was, and the blocks after it come out as if it never ran, a ramp of the
// frequency and the dry/wet mix included.
TEST(YQuandelAudioEffectPluginRecoveryTest, ABlockWithAMissingOutputLeavesTheOutputAndTheStateAsTheyWere)
{
    const std::vector<float> noise = YTestNoise(kBlock * 4, 31);
    const struct
    {
        int missing;
        int samples;
        bool inPlace;
    } cases[] = {{0, kBlock, false},
                 {1, kBlock, false},
                 {1, kBlock, true},
                 {0, kBlock * 2 + 7, false},
                 {1, kBlock * 2 + 7, true}};
    for (const auto& c : cases)
    {
        const auto setUp = [](YPreparedQuandel& q)
        {
            q.SetSteady(Q::DryWet, 0.5);
            q.Parameter(Q::Frequency).number.value += 0.3;
            q->Update();
        };
        const auto run = [&](YPreparedQuandel& q, int blocks)
        {
            std::vector<float> result;
            for (int b = 0; b < blocks; ++b)
            {
                YChannelBuffers in(2, kBlock), out(2, kBlock);
                for (int ch = 0; ch < 2; ++ch)
                    std::copy(noise.begin() + b * kBlock, noise.begin() + (b + 1) * kBlock,
                              in.data[size_t(ch)].begin());
                q.Run(in.Table(), nullptr, out.Table(), kBlock);
                for (const auto& channel : out.data)
                    result.insert(result.end(), channel.begin(), channel.end());
            }
            return result;
        };
        YPreparedQuandel fresh(2, 48000.0, kBlock);
        setUp(fresh);
        YPreparedQuandel skipped(2, 48000.0, kBlock);
        setUp(skipped);
        YChannelBuffers in(2, c.samples, 0.25f), out(2, c.samples, 7.0f);
        float* outputs[8] = {};
        for (int ch = 0; ch < 2; ++ch)
            outputs[ch] = c.inPlace ? in.data[size_t(ch)].data() : out.data[size_t(ch)].data();
        outputs[c.missing] = nullptr;
        skipped.Run(in.Table(), nullptr, outputs, c.samples);
        const float* kept = outputs[1 - c.missing];
        EXPECT_TRUE(
            std::all_of(kept, kept + c.samples, [&](float x) { return x == (c.inPlace ? 0.25f : 7.0f); }))
            << c.missing << " " << c.samples;
        EXPECT_EQ(run(fresh, 4), run(skipped, 4)) << c.missing << " " << c.samples;
    }
}
