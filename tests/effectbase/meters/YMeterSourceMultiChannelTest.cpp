// Tests of the multi-channel sources: channel ballistics, combinations, reciprocal gains, excess.
#include "effectbase/meters/YMeterSourceMultiChannel.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterSourceTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Maximum = YMeters::YSourceTransformLogSpecifiedRange<YMeters::YSourceSingleValueMultiChannelMaximize>;
using GainReduction = YMeters::YSourceTransformLog2<YMeters::YSourceGainReduction>;
using Excess = YMeters::YSourceTransformLog2<YMeters::YSourceExcessOver1>;
} // namespace

// Channel 1 has its peak in the first sample and still reads 0.25, so a block's peak is not
// decayed within its own block. The next block then applies one release step for each of its
// samples.
TEST(YMeterSourceMultiChannelTest, ChannelsJumpUpAndFallWithTheReleaseWhileTheMarkerHolds)
{
    YMeterRig rig(2, 1000.0);
    auto* source = rig.Add<Maximum>();
    const YMeterChannels loud({{0.8f, -1.0f}, {0.25f, 0.1f}});
    source->Process(loud.Table(), 2, 2);
    EXPECT_NEAR(source->GetChannelValue(0), 1.0, 1e-7);
    EXPECT_NEAR(source->GetChannelValue(1), 0.25, 1e-7);
    EXPECT_EQ(source->GetValue(), 1.0); // the combined reading is the larger channel
    const YMeterChannels quiet({{0.0f, 0.0f}, {0.0f, 0.0f}});
    source->Process(quiet.Table(), 2, 2);
    // The release has a time constant of 100 samples, 0.1 s at 1 kHz, and works on power. Two
    // quiet samples scale the power by c * c, so the level falls to about c, or 0.990.
    const double c = std::exp(-1.0 / 100.0);
    EXPECT_NEAR(source->GetChannelValue(0), std::sqrt((1.0 + double(1e-15f)) * c * c + double(1e-15f)),
                1e-12);
    EXPECT_EQ(source->GetChannelHeldValue(0), 1.0);
    EXPECT_EQ(source->GetChannelMaxValue(1), 0.25);
    // The combined reading has no release: it follows the quiet block to 0 at once, while the
    // channel readings still fall and the maximum stays.
    EXPECT_EQ(source->GetValue(), 0.0);
    EXPECT_EQ(source->GetMaxValue(), 1.0);
    // A channel index without a reading gives -1, which can't be confused with a level because
    // levels are never negative.
    EXPECT_EQ(source->GetChannelValue(8), -1.0);
    source->Reset();
    EXPECT_EQ(source->GetChannelMaxValue(0), 0.0);
    EXPECT_EQ(source->GetChannelValue(0), 0.0);
}

// The scale runs from -48 to +48 dB, so a level lands at (dB + 48) / 96: -24 dB gives 24 / 96 =
// 0.25.
TEST(YMeterSourceMultiChannelTest, RangedLevelsMapZeroDecibelsToTheMiddle)
{
    YMeterRig rig(1, 1000.0);
    auto* source = rig.Add<Maximum>();
    EXPECT_DOUBLE_EQ(source->Transform(1.0), 0.5);
    EXPECT_NEAR(source->Transform(std::pow(10.0, 48.0 / 20.0)), 1.0, 1e-12);
    EXPECT_NEAR(source->TransformByMeter(std::pow(10.0, -24.0 / 20.0)), 0.25, 1e-12);
}

// The smallest gain over all samples and channels counts, limited to between 1e-5 and 1. The bar
// is 1 + dB / 40, so -20 dB gives 0.5 and the lowest gain, -100 dB, gives -1.5: the transform
// itself does not stop at 0.
TEST(YMeterSourceMultiChannelTest, GainReductionShowsTheDeepestReductionAsAGain)
{
    const struct
    {
        std::vector<float> left, right;
        double gain, bar;
    } cases[] = {
        {{0.5f, 0.1f, 0.9f}, {1.0f, 1.0f, 1.0f}, 0.1, 0.5}, // -20 dB hangs half way
        {{1.0f, 1.0f}, {1.0f, 1.0f}, 1.0, 1.0},             // no reduction
        {{0.0f, 0.5f}, {1.0f, 1.0f}, 1e-5, -1.5},           // a zero gain reads 100 dB
        {{2.0f, 3.0f}, {1.0f, 1.5f}, 1.0, 1.0},             // gains above 1 are no reduction
    };
    for (const auto& c : cases)
    {
        YMeterRig rig(2, 1000.0);
        auto* source = rig.Add<GainReduction>();
        const YMeterChannels gains({c.left, c.right});
        source->Process(gains.Table(), gains.Length(), 2);
        EXPECT_NEAR(source->GetValue(), c.gain, 1e-7) << c.gain;
        EXPECT_NEAR(source->Transform(source->GetValue()), c.bar, 1e-6) << c.gain;
        EXPECT_NEAR(source->GetChannelValue(0), c.gain, 1e-7);
        // The maximum of this source is the deepest reduction, which is the smallest gain and not
        // the largest number.
        EXPECT_NEAR(source->GetMaxValue(), c.gain, 1e-7); // the deepest since reset
    }
}

TEST(YMeterSourceMultiChannelTest, MissingGainChannelsAreNoReduction)
{
    YMeterRig rig(2, 1000.0);
    auto* source = rig.Add<GainReduction>();
    source->Process(nullptr, 4, 2);
    EXPECT_EQ(source->GetValue(), 1.0);
    const float* table[2] = {nullptr, nullptr};
    const std::vector<float> deep = {0.01f};
    // Only the second channel has data. The null first channel has to read 1 and must not hide the
    // reduction in the second from the combined value.
    table[1] = deep.data();
    source->Process(table, 1, 2);
    EXPECT_NEAR(source->GetValue(), 0.01, 1e-9);
    EXPECT_NEAR(source->GetChannelValue(0), 1.0, 1e-12);
}

TEST(YMeterSourceMultiChannelTest, ExcessIsTheGainThatBringsThePeakBackToFullScale)
{
    const struct
    {
        float peak;
        double gain, bar;
    } cases[] = {
        {2.0f, 0.5, 1.0 - 0.150514997831991}, {0.9f, 1.0, 1.0}, {1.0f, 1.0, 1.0}, {-4.0f, 0.25, 0.69897}};
    for (const auto& c : cases)
    {
        YMeterRig rig(1, 1000.0);
        auto* source = rig.Add<Excess>();
        EXPECT_EQ(source->GetFloorValue(), 1.0f);
        const YMeterChannels block({{0.1f, c.peak, 0.0f}});
        source->Process(block.Table(), 3, 1);
        EXPECT_NEAR(source->GetChannelValue(0), c.gain, 1e-7) << c.peak;
        EXPECT_NEAR(source->Transform(source->GetValue()), c.bar, 1e-5) << c.peak;
    }
}

TEST(YMeterSourceMultiChannelTest, ReductionsRecoverWithTheReleaseAndHoldTheDeepestForTwoSeconds)
{
    YMeterRig rig(1, 1000.0);
    auto* source = rig.Add<GainReduction>();
    const YMeterChannels deep({std::vector<float>(10, 0.1f)});
    const YMeterChannels none({std::vector<float>(10, 1.0f)});
    source->Process(deep.Table(), 10, 1);
    source->Process(none.Table(), 10, 1);
    // The channel factor 10 falls by c^10 towards 1; the combined reading follows the block at once.
    const double c = std::exp(-1.0 / 100.0);
    // The ballistics run on the reciprocal of the gain. The gain 0.1 is a factor of 10 with power
    // 100; ten release steps leave 90.48, a factor of 9.51 and so a gain of about 0.105. The limit
    // of 1 stops the release at no reduction.
    EXPECT_NEAR(source->GetChannelValue(0), 1.0 / std::sqrt(std::max(1.0, 100.0 * std::pow(c, 10))), 1e-6);
    EXPECT_EQ(source->GetValue(), 1.0);
    EXPECT_NEAR(source->GetChannelHeldValue(0), 0.1, 1e-7);
    // 2000 more samples are 2 s at 1 kHz and outlast the hold. The release itself is done long
    // before, as the power 100 falls to 1 after about 461 samples, so the marker goes straight
    // back to no reduction.
    for (int i = 0; i < 200; ++i)
        source->Process(none.Table(), 10, 1);
    EXPECT_NEAR(source->GetChannelHeldValue(0), 1.0, 1e-7);
}
