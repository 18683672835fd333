// Tests of the automatic gain matcher: its targets, warm-up, ramp, latency and piecewise measuring.
#include "dsp/analysis/YAGCMatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;

// The start offset keeps the phase running from block to block, so blocks cut at multiples of
// their length join into one tone without clicks.
std::vector<float> MatcherTone(int n, double amplitude, int start = 0)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = float(amplitude * std::sin(2.0 * M_PI * 997.0 * (start + i) / Rate));
    return v;
}

// Runs seconds of a mono tone through the matcher in blocks: the input at full level, the output at
// outputScale (0 for silence). Returns the last output block.
std::vector<float> RunTone(YAGCMatcher& matcher, double seconds, double outputScale, int block = 480)
{
    std::vector<float> out;
    // Only whole blocks are run: 1.5 seconds make 150 blocks of 480. The phase starts again at
    // zero in each call, which is seamless after one second because 997 Hz completes whole cycles
    // in it.
    const int blocks = int(seconds * Rate) / block;
    for (int b = 0; b < blocks; ++b)
    {
        const std::vector<float> in = MatcherTone(block, 0.5, b * block);
        out = MatcherTone(block, 0.5 * outputScale, b * block);
        const float* inputs[1] = {in.data()};
        float* outputs[1] = {out.data()};
        matcher.MeasureInput(inputs, block, 1);
        // The output is measured after the input of the same block, and this call also applies the
        // gain to the samples in place. The returned block is therefore the corrected one.
        matcher.MeasureOutput(outputs, block, 1);
    }
    return out;
}
} // namespace

TEST(YAGCMatcherTest, PrepareSizesTheWindowsAndStartsFromGainZero)
{
    auto matcher = std::make_unique<YAGCMatcher>();
    // The latency has to be set before Prepare, which sizes the input delays from it. All eight
    // delays checked by index up to 7 need not be in use: the last one gets its length although
    // two channels are prepared.
    matcher->Latency = 128;
    matcher->Prepare(Rate, 2);
    // 19200 samples are 0.4 seconds at 48 kHz, and the warm-up of 96000 samples is two seconds.
    EXPECT_EQ(19200, matcher->InputWindow.GetLength());
    EXPECT_EQ(19200, matcher->OutputWindow.GetLength());
    EXPECT_EQ(0.0, matcher->InputWindow.Sum);
    EXPECT_EQ(0.0, matcher->CurrentGain);
    EXPECT_EQ(96000, matcher->WarmUp);
    EXPECT_EQ(128, matcher->InputDelays[0].Length);
    EXPECT_EQ(128, matcher->InputDelays[7].Length);
    EXPECT_EQ(2, matcher->ChannelCount);
}

TEST(YAGCMatcherTest, TargetFollowsTheLoudnessRatioWithinItsLimits)
{
    // During warm-up the gain may fall but not rise above 1, so an output at half level stays at 1
    // and is doubled only later. The limits are 0.01 and 100: a scale of 0.001 asks for 1000 and
    // gets 100. A silent output offers no usable ratio and keeps gain 1.
    const struct
    {
        const char* name;
        double outputScale, duringWarmUp, afterWarmUp, tolerance;
    } cases[] = {
        {"same level", 1.0, 1.0, 1.0, 1e-9},
        {"output 6 dB quieter", 0.5, 1.0, 2.0, 1e-3},
        {"output 6 dB louder", 2.0, 0.5, 0.5, 1e-3},
        {"output silent", 0.0, 1.0, 1.0, 0.0},
        {"output 60 dB quieter", 0.001, 1.0, 100.0, 0.0},
        {"output 60 dB louder", 1000.0, 0.01, 0.01, 0.0},
    };
    for (const auto& c : cases)
    {
        auto matcher = std::make_unique<YAGCMatcher>();
        matcher->Prepare(Rate, 1);
        RunTone(*matcher, 1.0, c.outputScale);
        EXPECT_NEAR(c.duringWarmUp, matcher->CurrentGain, c.tolerance) << c.name;
        // The first run covers 48000 of the 96000 warm-up samples; this one brings the total to
        // 120000, past its end.
        RunTone(*matcher, 1.5, c.outputScale);
        EXPECT_LE(matcher->WarmUp, 0) << c.name;
        EXPECT_NEAR(c.afterWarmUp, matcher->CurrentGain, c.tolerance) << c.name;
    }
}

TEST(YAGCMatcherTest, MatchedOutputIsLeftUnchanged)
{
    auto matcher = std::make_unique<YAGCMatcher>();
    matcher->Prepare(Rate, 1);
    RunTone(*matcher, 2.5, 1.0);
    // The gain has to be exactly 1 here, since the bitwise comparison below would fail on the
    // smallest remaining correction.
    ASSERT_EQ(1.0, matcher->CurrentGain);
    const std::vector<float> in = MatcherTone(480, 0.5, 999);
    std::vector<float> out = in;
    const float* inputs[1] = {in.data()};
    float* outputs[1] = {out.data()};
    matcher->MeasureInput(inputs, 480, 1);
    matcher->MeasureOutput(outputs, 480, 1);
    EXPECT_EQ(in, out);
}

TEST(YAGCMatcherTest, TheFirstBlockRampsFromGainZeroToTheTarget)
{
    auto matcher = std::make_unique<YAGCMatcher>();
    matcher->Prepare(Rate, 2);
    std::vector<float> left(100, 1.0f), right(100, -1.0f);
    float* outputs[2] = {left.data(), right.data()};
    matcher->MeasureOutput(outputs, 100, 2);
    // Nothing was measured at the input yet: the target is the lower limit 0.01.
    const float step = float((0.01 - 0.0) / 100);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(float(i) * step, left[i]) << i;
        EXPECT_EQ(-float(i) * step, right[i]) << i;
    }
    EXPECT_EQ(0.01, matcher->CurrentGain);
}

TEST(YAGCMatcherTest, AFixedInputMeanSquareSetsTheTarget)
{
    auto matcher = std::make_unique<YAGCMatcher>();
    // Without the prefilter the constant samples enter the window as plain squares of 0.2. They
    // fill its 19200 places, and the gain is sqrt(0.05 / 0.2) = 0.5, below 1 and so not held back
    // by the warm-up.
    matcher->PrefilterOn = false;
    matcher->Prepare(Rate, 1);
    matcher->SetInputMeanSquare(0.05);
    std::vector<float> out(19200, float(std::sqrt(0.2)));
    float* outputs[1] = {out.data()};
    matcher->MeasureOutput(outputs, 19200, 1);
    EXPECT_NEAR(0.5, matcher->CurrentGain, 1e-6);
}

TEST(YAGCMatcherTest, LatencyDelaysWhatTheInputWindowSees)
{
    for (int latency : {0, 100})
    {
        auto matcher = std::make_unique<YAGCMatcher>();
        matcher->PrefilterOn = false;
        matcher->WindowLength = 0.001; // 48 samples
        matcher->Latency = latency;
        matcher->Prepare(Rate, 1);
        std::vector<float> in(1000, 0.0f);
        for (int i = 900; i < 1000; ++i)
            in[i] = 1.0f;
        const float* inputs[1] = {in.data()};
        matcher->MeasureInput(inputs, 1000, 1);
        // Without latency the window holds the last 48 ones. Delayed by 100, it ends at sample
        // 899, just before the ones begin, and sums to zero.
        EXPECT_EQ(latency == 0 ? 48.0 : 0.0, matcher->InputWindow.Sum) << latency;
    }
}

TEST(YAGCMatcherTest, BlocksLongerThanThePreparedMaximumAreMeasuredInPieces)
{
    auto whole = std::make_unique<YAGCMatcher>();
    auto pieces = std::make_unique<YAGCMatcher>();
    whole->Prepare(Rate, 2, 8192);
    pieces->Prepare(Rate, 2, 300);
    for (int b = 0; b < 4; ++b)
    {
        const std::vector<float> in = MatcherTone(5000, 0.5, b * 5000);
        std::vector<float> out1 = MatcherTone(5000, 0.3, b * 5000), out2 = out1;
        const float* inputs[2] = {in.data(), in.data()};
        // Both entries share one buffer, but the output is processed as one channel, so the gain
        // is applied to it once.
        float* outputs1[2] = {out1.data(), out1.data()};
        float* outputs2[2] = {out2.data(), out2.data()};
        whole->MeasureInput(inputs, 5000, 2);
        pieces->MeasureInput(inputs, 5000, 2);
        whole->MeasureOutput(outputs1, 5000, 1);
        pieces->MeasureOutput(outputs2, 5000, 1);
        // The gain ramp has to span the caller's whole block. A ramp restarted in each piece would
        // already differ in the first block, where the gain leaves zero.
        EXPECT_EQ(out1, out2) << b;
    }
    EXPECT_EQ(whole->InputWindow.Sum, pieces->InputWindow.Sum);
    EXPECT_EQ(whole->CurrentGain, pieces->CurrentGain);
}
