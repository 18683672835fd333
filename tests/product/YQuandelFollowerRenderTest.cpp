// Tests of YQuandelAudioEffectPlugin: the follower's fast release forms leave the rendered sound within
// -120 dB of the same render with the follower's direct form, one library logarithm and exponential a step.
#include "support/YTestSignals.h"
#include "tests/product/YQuandelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Q = YQuandelAudioEffectPlugin;
using P = YDynamicsProcessorFollower::YAttackReleaseProcessor;

// The logarithmic release as a step function of its own, so that Process takes the general step loop.
void DirectLogarithmicRelease(YDynamicsProcessorFollower::ChannelState& s, double x, double c)
{
    P::SmoothLogarithmic(s, x, c);
}

struct Setting
{
    const char* name;
    double depth;
    double range;
    int32_t quality;
    int block;
    float loudness;
};

// Two channels of noise at `loudness`, rendered in blocks at `setting`, the follower's release direct or not.
std::vector<std::vector<float>> Render(const Setting& setting, bool direct)
{
    YPreparedQuandel q;
    q->FollowerEnabledFlag() = true;
    q.SetSteady(Q::FollowerDepth, setting.depth);
    q.SetSteady(Q::FrequencyRange, setting.range);
    q.Parameter(Q::Quality).enumeration.value = setting.quality;
    q->Update();
    P& processor = q->GetFollowerProcessor();
    EXPECT_EQ(processor.ReleaseStep, &P::SmoothLogarithmic);
    if (direct)
        processor.ReleaseStep = DirectLogarithmicRelease;
    constexpr int Length = 48000;
    std::vector<std::vector<float>> input(2), rendered(2);
    for (int c = 0; c < 2; ++c)
    {
        input[size_t(c)] = YTestNoise(Length, unsigned(1 + 7 * c));
        for (int i = 0; i < Length; ++i)
            // Bursts that rise and fall every tenth of a second.
            input[size_t(c)][size_t(i)] *= setting.loudness * ((i / 4800) % 2 ? 1.0f : 0.1f);
    }
    for (int at = 0; at < Length; at += setting.block)
    {
        const int n = std::min(setting.block, Length - at);
        YChannelBuffers in(2, n), out(2, n);
        for (int c = 0; c < 2; ++c)
            std::copy_n(input[size_t(c)].begin() + at, n, in.data[size_t(c)].begin());
        q.Run(in.Table(), nullptr, out.Table(), n);
        for (int c = 0; c < 2; ++c)
            rendered[size_t(c)].insert(rendered[size_t(c)].end(), out.data[size_t(c)].begin(),
                                       out.data[size_t(c)].end());
    }
    EXPECT_EQ(processor.ReleaseStep, direct ? &DirectLogarithmicRelease : &P::SmoothLogarithmic);
    return rendered;
}
} // namespace

// The follower moving the filter's cutoff: the render differs from the direct form's (the forms are not the
// same bits) by less than -120 dB of the signal, at the benchmark's setting, the follower alone at full
// range, every coefficient update ("Ultra") and the coarsest ("Lowest"), loud and quiet input.
TEST(YQuandelFollowerRenderTest, FastReleaseFormsStayWithin120DecibelsOfTheDirectForm)
{
    const Setting settings[] = {
        {"depth 0.5, range 0.5, Normal", 0.5, 0.5, 2, 256, 0.5f},
        {"follower alone, full range, Normal", 1.0, 1.0, 2, 64, 0.5f},
        {"depth 0.5, range 0.5, Ultra", 0.5, 0.5, 4, 256, 0.5f},
        {"depth 0.75, range 1, Lowest, quiet", 0.75, 1.0, 0, 1024, 0.02f},
    };
    for (const Setting& setting : settings)
    {
        const std::vector<std::vector<float>> fast = Render(setting, false);
        const std::vector<std::vector<float>> direct = Render(setting, true);
        double signal = 0.0, difference = 0.0;
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < fast[c].size(); ++i)
            {
                const double d = double(fast[c][i]) - double(direct[c][i]);
                signal += double(direct[c][i]) * double(direct[c][i]);
                difference += d * d;
            }
        ASSERT_GT(signal, 0.0) << setting.name;
        EXPECT_GT(difference, 0.0) << setting.name;
        EXPECT_LT(10.0 * std::log10(difference / signal), -120.0) << setting.name;
    }
}

// The follower's levels do not depend on how the host cuts the signal into blocks: the follower alone (the
// LFO not rendered) moving the cutoff over the full range gives the same bits in blocks of 16, 256 and 1024
// samples and of 1000 (stretches cut at odd places).
TEST(YQuandelFollowerRenderTest, BlockSizesGiveTheSameBits)
{
    const Setting base = {"follower alone, full range, Normal", 1.0, 1.0, 2, 256, 0.5f};
    const std::vector<std::vector<float>> reference = Render(base, false);
    for (const int block : {16, 1024, 1000})
    {
        Setting setting = base;
        setting.block = block;
        EXPECT_TRUE(Render(setting, false) == reference) << block;
    }
}
