// Tests of YQuandelAudioEffectPlugin: switching a filter on or off or changing its type or quality
// glides over a short fade instead of jumping.
#include "support/YTestSignals.h"
#include "tests/product/YQuandelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Q = YQuandelAudioEffectPlugin;

constexpr int kSwitchingBlock = 256;
constexpr int kSwitchBlock = 40; // the switch comes before this block (0.21 s in)
constexpr int kSwitchingBlocks = 60;

// The largest |x[i] - x[i - 1]| over samples first ... last - 1.
float LargestStep(const std::vector<float>& x, size_t first, size_t last)
{
    float largest = 0.0f;
    for (size_t i = first; i < last; ++i)
        largest = std::fmax(largest, std::fabs(x[i] - x[i - 1]));
    return largest;
}

// A 1 kHz sine at -6 dBFS through the effect (one channel, blocks of 256); `before` sets the effect up,
// `change` runs before block kSwitchBlock. Answers the output.
std::vector<float> RenderSwitch(const std::function<void(YPreparedQuandel&)>& before,
                                const std::function<void(YPreparedQuandel&)>& change)
{
    YPreparedQuandel q(1, 48000.0, kSwitchingBlock);
    before(q);
    q->Update();
    const int n = kSwitchingBlock * kSwitchingBlocks;
    std::vector<float> in = YSine(n, 1000.0, 48000.0, 0.5);
    std::vector<float> out(size_t(n), 0.0f);
    for (int block = 0; block < kSwitchingBlocks; ++block)
    {
        if (block == kSwitchBlock)
            change(q);
        float* i[8] = {in.data() + block * kSwitchingBlock};
        float* o[8] = {out.data() + block * kSwitchingBlock};
        q.Run(i, nullptr, o, kSwitchingBlock);
    }
    return out;
}
} // namespace

TEST(YQuandelAudioEffectPluginSwitchingTest, SwitchesStepNoFurtherThanTheSignalDoes)
{
    // The sine's own largest step is 2 x 0.5 x sin(pi 1000 / 48000) = 0.0654; across a switch the output
    // may step at most three times that (without the fades filter 1 off steps 11 times as far, a comb
    // coming in 11 times, BP 12 to LP 24 4.4 times). A quality change keeps the filter's memory and
    // needs no fade.
    const std::vector<float> sine = YSine(1024, 1000.0, 48000.0, 0.5);
    const float normal = LargestStep(sine, 1, sine.size());
    const auto nothing = [](YPreparedQuandel&) {};
    const auto filterOff = [](YPreparedQuandel& q) { q->FilterEnabledFlag(0) = false; };
    const auto filterOn = [](YPreparedQuandel& q) { q->FilterEnabledFlag(0) = true; };
    const struct
    {
        const char* what;
        std::function<void(YPreparedQuandel&)> before, change;
    } cases[] = {
        {"filter 1 off", nothing, filterOff},
        {"filter 1 on", filterOff, filterOn},
        {"filter 2 on", nothing, [](YPreparedQuandel& q) { q->FilterEnabledFlag(1) = true; }},
        {"BP 12 to LP 24", [](YPreparedQuandel& q) { q.SetEnum(Q::Type, 22); },
         [](YPreparedQuandel& q) { q.SetEnum(Q::Type, 2); }},
        {"LP 12 to HP 24", nothing, [](YPreparedQuandel& q) { q.SetEnum(Q::Type, 5); }},
        {"LP 12 to Comb 1", nothing, [](YPreparedQuandel& q) { q.SetEnum(Q::Type, 90); }},
        {"quality 1 to 5", [](YPreparedQuandel& q) { q.SetEnum(Q::Quality, 0); },
         [](YPreparedQuandel& q) { q.SetEnum(Q::Quality, 4); }},
    };
    for (const auto& c : cases)
    {
        const std::vector<float> out = RenderSwitch(c.before, c.change);
        const size_t at = size_t(kSwitchBlock * kSwitchingBlock);
        EXPECT_LT(LargestStep(out, at, at + 4 * kSwitchingBlock), 3.0f * normal) << c.what;
    }
}

TEST(YQuandelAudioEffectPluginSwitchingTest, APreparationForAnotherChannelCountRendersAsAFreshOne)
{
    // The filter slots are made for the channels a preparation carries: re-made for more or fewer
    // channels they must render, through a comb and a type change that fades between slots, as fresh ones.
    struct Case
    {
        int before;
        int after;
    };
    const std::vector<float> noise = YTestNoise(kSwitchingBlock, 5);
    for (const Case& c : {Case{2, 8}, Case{8, 1}, Case{3, 3}})
    {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        YPreparedQuandel reprepared(c.before, 48000.0, kSwitchingBlock);
        reprepared->PrepareAndUpdate(c.after, 48000.0);
        YPreparedQuandel fresh(c.after, 48000.0, kSwitchingBlock);
        std::vector<float> rendered[2];
        YPreparedQuandel* effects[2] = {&reprepared, &fresh};
        for (int e = 0; e < 2; ++e)
        {
            YPreparedQuandel& q = *effects[e];
            YChannelBuffers in(c.after, kSwitchingBlock), out(c.after, kSwitchingBlock);
            for (auto& channel : in.data)
                channel = noise;
            q.SetEnum(Q::Type, 114);
            for (int block = 0; block < 8; ++block)
            {
                if (block == 4)
                    q.SetEnum(Q::Type, 22);
                q.Run(in.Table(), nullptr, out.Table(), kSwitchingBlock);
                for (const auto& channel : out.data)
                    rendered[e].insert(rendered[e].end(), channel.begin(), channel.end());
            }
        }
        ASSERT_EQ(rendered[0].size(), rendered[1].size());
        EXPECT_EQ(rendered[0], rendered[1]);
    }
}
