// Tests of the pixel cutter, the single-value sources, the mid and side peaks and the scale transforms.
#include "effectbase/meters/YMeterSource.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterSourceTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace
{
// Records what every pixel block saw of its first channel.
class RecordingSource : public YMeters::YSourceSingleValueMaximize
{
public:
    // An empty entry stands for a null table or a null first channel. Samples are copied, since
    // the pointer may lead into a buffer that later blocks overwrite.
    std::vector<std::vector<float>> blocks;
    std::vector<bool> inPlace; // the block came straight from the caller's buffer
    // Start and length of the caller's buffer have to be set before Process; with the defaults no
    // block counts as in place.
    const float* callerStart = nullptr;
    int callerLength = 0;

    // Records the block first, then passes it on to the base class, so values and histories still
    // come out as usual.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override
    {
        const float* first = channels != nullptr ? channels[0] : nullptr;
        blocks.emplace_back(first != nullptr ? std::vector<float>(first, first + count)
                                             : std::vector<float>());
        inPlace.push_back(first != nullptr && first >= callerStart && first < callerStart + callerLength);
        YSourceSingleValueMaximize::ProcessBlock(channels, count, channelCount);
    }
};

// Each sample equals its index, so a recorded block shows where it was cut.
std::vector<float> Ramp(int n)
{
    std::vector<float> ramp(size_t(n), 0.0f);
    std::iota(ramp.begin(), ramp.end(), 0.0f);
    return ramp;
}

// A rig at 1000 Hz whose pixels hold `spp` samples.
struct PixelRig : YMeterRig
{
    // At 1000 Hz a pixel of spp / 1000 seconds is spp samples long, e.g. 4 samples for 0.004 s.
    explicit PixelRig(int spp, int maximumBlockSize = 64)
        : YMeterRig(1, 1000.0, maximumBlockSize)
    {
        meters.SetSecondsPerPixel(spp / 1000.0);
    }
};
} // namespace

TEST(YMeterSourceTest, BlocksAreCutIntoPixelsAndPartialPixelsWaitForTheNextBlock)
{
    const struct
    {
        int spp;
        std::vector<int> blocks;
        std::vector<std::vector<float>> pixels;
        std::vector<bool> inPlace;
    } cases[] = {
        {4, {3, 6, 1}, {{0, 1, 2, 3}, {4, 5, 6, 7}}, {false, true}},
        {4, {2}, {}, {}},
        {1, {3}, {{0}, {1}, {2}}, {true, true, true}},
        {3, {9}, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, {true, true, true}},
    };
    // In the first case three samples wait, the first of the next six completes pixel 0 to 3 in
    // the buffer, and 4 to 7 lie whole inside that block, so they are measured in place. Samples 8
    // and 9 remain as a partial pixel and reach no ProcessBlock call.
    for (const auto& c : cases)
    {
        PixelRig rig(c.spp);
        // In static mode the write position is kept by the meters and GetHistory returns 0, so the
        // pixel count below could not be checked.
        rig.meters.SetStaticMode(false);
        auto* source = rig.Add<RecordingSource>();
        // The history is what makes the source cut pixels; without one it measures whole blocks.
        source->SetHistoryLength(10);
        const std::vector<float> ramp = Ramp(16);
        source->callerStart = ramp.data();
        source->callerLength = 16;
        int done = 0;
        for (int n : c.blocks)
        {
            // Moving the pointer on by the samples already fed keeps the blocks contiguous, so a
            // pixel that spans two calls still shows consecutive values.
            const float* table[1] = {ramp.data() + done};
            source->Process(table, n, 1);
            done += n;
        }
        EXPECT_EQ(source->blocks, c.pixels) << "spp " << c.spp;
        EXPECT_EQ(source->inPlace, c.inPlace) << "spp " << c.spp;
        YList<float> history;
        EXPECT_EQ(source->GetHistory(history), int(c.pixels.size()) % 10) << "spp " << c.spp;
    }
}

TEST(YMeterSourceTest, WithoutAHistoryWholeBlocksAreMeasuredInPiecesOfTheMaximumBlock)
{
    // The pixel size of 4 plays no part here because no history length is set: 20 samples are cut
    // by the maximum block of 8 into 8, 8 and 4.
    PixelRig rig(4, 8);
    auto* source = rig.Add<RecordingSource>();
    const std::vector<float> ramp = Ramp(20);
    const float* table[1] = {ramp.data()};
    source->Process(table, 20, 1);
    ASSERT_EQ(source->blocks.size(), 3u);
    EXPECT_EQ(source->blocks[0].size(), 8u);
    EXPECT_EQ(source->blocks[2], (std::vector<float>{16, 17, 18, 19}));
    EXPECT_EQ(source->GetValue(), 19.0);
    EXPECT_TRUE(source->GetReading().History.IsEmpty());
}

TEST(YMeterSourceTest, MissingChannelsAreSilenceInPixelBuffersAndNullInPlace)
{
    PixelRig rig(2);
    auto* source = rig.Add<RecordingSource>();
    source->SetFloorValue(-3.0f);
    source->SetHistoryLength(4);
    source->Process(nullptr, 3, 1); // one whole pixel in place (null), one sample into the pixel buffer
    // Completes the second pixel. Its two samples come from two calls and have to be gathered in
    // the buffer, where a missing channel is written as zeros instead of being passed on as null.
    source->Process(nullptr, 1, 1);
    ASSERT_EQ(source->blocks.size(), 2u);
    EXPECT_TRUE(source->blocks[0].empty());
    EXPECT_EQ(source->GetReading().History[0], 0.0f); // the floor (-3) of a null block, maximised from 0
    EXPECT_EQ(source->blocks[1], (std::vector<float>{0, 0}));
}

TEST(YMeterSourceTest, ChannelsArriveOneByOneAndTheLastOneMeasuresThemAll)
{
    YMeterRig rig(2, 1000.0, 8);
    auto* source = rig.Add<YMeters::YSourceSingleValueMaximize>();
    const std::vector<float> left = {0.1f, 0.9f, 0.2f};
    const std::vector<float> right = {0.3f, 0.4f, 0.5f};
    source->ProcessChannel(0, left.data(), 3);
    // Channel 0 is just kept; the measurement waits for channel 1, the last of the two prepared
    // channels.
    EXPECT_EQ(source->GetValue(), 0.0);
    source->ProcessChannel(1, right.data(), 3);
    EXPECT_FLOAT_EQ(source->GetValue(), 0.9f);
    // A silent first channel is zeros, not what it held before.
    source->ProcessChannel(0, nullptr, 3);
    // A leftover 0.9 from the first round would win over 0.5 here, so this reading proves that
    // channel 0 was cleared.
    source->ProcessChannel(1, right.data(), 3);
    EXPECT_FLOAT_EQ(source->GetValue(), 0.5f);
    // Without the last channel's samples the source measures silence: the floor.
    source->SetFloorValue(0.25f);
    source->ProcessChannel(1, nullptr, 3);
    EXPECT_FLOAT_EQ(source->GetValue(), 0.25f);
    // Longer than the maximum block: measured as far as the copies reach.
    std::vector<float> longBlock(20, 0.0f);
    // The peak sits at index 19, far beyond the 8 samples that the maximum block lets the copies
    // hold. The reading is then 0 although the floor is still 0.25: the floor replaces a missing
    // block and does not raise a measured one.
    longBlock[19] = 1.0f;
    source->ProcessChannel(0, longBlock.data(), 20);
    source->ProcessChannel(1, longBlock.data(), 20);
    EXPECT_EQ(source->GetValue(), 0.0);
}

TEST(YMeterSourceTest, MaximumIsTheLargestSignedSampleOfAnyChannel)
{
    YMeterRig rig(2, 1000.0);
    auto* source = rig.Add<YMeters::YSourceSingleValueMaximize>();
    const YMeterChannels negative({{-0.5f, -0.2f}, {-0.9f, -0.1f}});
    source->Process(negative.Table(), 2, 2);
    EXPECT_EQ(source->GetValue(), 0.0); // starts from 0
    // The sample -0.9 has the larger magnitude, but samples are compared with their sign, so 0.7
    // wins.
    const YMeterChannels mixed({{-0.5f, 0.2f}, {0.7f, -0.9f}});
    source->Process(mixed.Table(), 2, 2);
    EXPECT_FLOAT_EQ(source->GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(source->GetMaxValue(), 0.7f);
    EXPECT_EQ(source->GetHeldValue(), 0.0); // single values keep no held value
    // A count of 0 has to give 0 without a sample being read.
    EXPECT_EQ(source->ChannelValue(0, mixed.planar[0].data(), 0), 0.0f);
    source->Reset();
    EXPECT_EQ(source->GetMaxValue(), 0.0);
}

TEST(YMeterSourceTest, MidAndSidePeaksHalveTheSumAndTheDifference)
{
    const struct
    {
        std::vector<float> left, right;
        double mid, side;
    } cases[] = {
        {{0.5f, -0.2f}, {0.5f, -0.2f}, 0.5, 0.0},
        {{0.5f, 0.0f}, {-0.5f, 0.0f}, 0.0, 0.5},
        {{-0.4f, -0.6f}, {-0.2f, -0.8f}, 0.3, 0.1}, // mid: half the least negative sum, shown by magnitude
    };
    // In the third case the sums are -0.6 and -1.4; the larger is -0.6, whose half has the
    // magnitude 0.3. A peak taken by magnitude would give 0.7 instead. The differences are -0.2
    // and 0.2, which gives a side of 0.1.
    for (const auto& c : cases)
    {
        YMeterRig rig(2, 48000.0);
        auto* mid = rig.Add<YMeters::YSourcePeakMid>();
        auto* side = rig.Add<YMeters::YSourcePeakSide>();
        const YMeterChannels signal({c.left, c.right});
        mid->Process(signal.Table(), 2, 2);
        side->Process(signal.Table(), 2, 2);
        EXPECT_NEAR(mid->GetValue(), c.mid, 1e-6);
        EXPECT_NEAR(side->GetValue(), c.side, 1e-6);
    }
    YMeterRig rig(1, 48000.0);
    auto* mono = rig.Add<YMeters::YSourcePeakMid>();
    const YMeterChannels one({{1.0f}});
    mono->Process(one.Table(), 1, 1);
    EXPECT_EQ(mono->GetReading().MaxValue, 0.0); // fewer than two channels read 0
}

TEST(YMeterSourceTest, APeakHoldsForFourPixelsAndThenReleases)
{
    YMeterRig rig(2, 48000.0);
    rig.meters.SetSecondsPerPixel(0.001); // 48 samples per pixel
    auto* mid = rig.Add<YMeters::YSourcePeakMid>();
    // With a history the source works pixel by pixel, and each block of 48 samples below is
    // exactly one pixel.
    mid->SetHistoryLength(100);
    const YMeterChannels loud({std::vector<float>(48, 1.0f), std::vector<float>(48, 1.0f)});
    const YMeterChannels silent({std::vector<float>(48, 0.0f), std::vector<float>(48, 0.0f)});
    mid->Process(loud.Table(), 48, 2);
    std::vector<double> values;
    for (int pixel = 0; pixel < 6; ++pixel)
    {
        mid->Process(silent.Table(), 48, 2);
        values.push_back(mid->GetValue());
    }
    // The loud pixel and the three silent ones after it make up the four pixels of hold, so
    // values[0] to values[2] stay at 1.
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[2], 1.0);
    const double d = std::exp(-1.0 / 240.0);
    // The fourth silent pixel is the first to decay. The mean square falls by d per sample, so
    // after 48 samples it is exp(-48 / 240), about 0.819, and the value is its root, about 0.905.
    // The tiny addend is the denormal guard, which has to be in the expected value for the exact
    // comparison.
    EXPECT_DOUBLE_EQ(values[3], std::sqrt(std::pow(d, 48) + double(1e-15f)));
    EXPECT_LT(values[5], values[4]);
    EXPECT_EQ(mid->GetHeldValue(), 1.0);          // the 2 s marker
    EXPECT_EQ(mid->GetMaxValue(), 1.0);           // the readout
    EXPECT_GT(mid->GetReading().MeanSquare, 0.0); // decaying, never below the guard
}

TEST(YMeterSourceTest, PreparingAgainDropsAHistoryThatHasMoved)
{
    YMeterRig rig(1, 1000.0);
    rig.meters.SetSecondsPerPixel(0.001);
    auto* source = rig.Add<YMeters::YSourceSingleValueMaximize>();
    source->SetHistoryLength(3);
    // Nothing has been written yet, so preparing again leaves the three entries in place.
    source->Prepare(1, 1000.0);
    EXPECT_EQ(source->GetReading().History.GetCount(), 3);
    const YMeterChannels one({{0.5f}});
    source->Process(one.Table(), 1, 1);
    // By now one pixel has been written and the rate changes as well; the history is emptied
    // instead of keeping entries measured under the old rate.
    source->Prepare(1, 2000.0);
    EXPECT_EQ(source->GetReading().History.GetCount(), 0);
}

TEST(YMeterSourceTest, HistoryPositionGoesToTheMetersInStaticMode)
{
    YMeterRig rig(1, 1000.0);
    rig.meters.SetSecondsPerPixel(0.001);
    auto* source = rig.Add<YMeters::YSourceSingleValueMaximize>();
    source->SetHistoryLength(5);
    const YMeterChannels ones({std::vector<float>(2, 1.0f)});
    source->Process(ones.Table(), 2, 1);
    YList<float> copy;
    // The returned position is 0 because the meters keep the shared one in static mode. The copy
    // still holds all five entries, of which the first two were written.
    EXPECT_EQ(source->GetHistory(copy), 0);
    EXPECT_EQ(rig.meters.GetStaticWritePosition(), 2);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy[1], 1.0f);
}

TEST(YMeterSourceTest, ScaleTransformsMapDecibelRangesOntoZeroToOne)
{
    YMeterRig rig(1, 48000.0);
    auto* log1 = rig.Add<YMeters::YSourceTransformLog1<YMeters::YSourceSingleValueMaximize>>();
    auto* log2 = rig.Add<YMeters::YSourceTransformLog2<YMeters::YSourceSingleValueMaximize>>();
    auto* ranged = rig.Add<YMeters::YSourceTransformLogSpecifiedRange<YMeters::YSourceSingleValueMaximize>>();
    const struct
    {
        double value, log1Bar, log2Bar, graph, rangedBoth;
    } cases[] = {
        {1.0, 1.0, 1.0, 1.0, 0.5},
        {0.01, 0.5, 0.0, 0.0, 0.5 - 40.0 / 96.0},
        {0.1, 0.75, 0.5, 0.5, 0.5 - 20.0 / 96.0},
        {0.0, -4.0, -9.0, -9.0, (-400.0 + 48.0) / 96.0}, // silence is -400 dB and nothing clamps
    };
    // The expected numbers follow from dB = 20 log10(value): the first bar is 1 + dB / 80, the
    // second 1 + dB / 40 and the ranged one (dB + 48) / 96. For 0.1, which is -20 dB, that gives
    // 0.75, 0.5 and 28 / 96.
    for (const auto& c : cases)
    {
        EXPECT_NEAR(log1->Transform(c.value), c.log1Bar, 1e-12) << c.value;
        EXPECT_NEAR(log2->Transform(c.value), c.log2Bar, 1e-12) << c.value;
        // The graph scale comes from the floor set in the meters and not from the source's own bar
        // range, so here even the 80 dB source maps -40 dB to 0.
        EXPECT_NEAR(log1->TransformByMeter(c.value), c.graph, 1e-12) << c.value;
        EXPECT_NEAR(ranged->Transform(c.value), c.rangedBoth, 1e-12) << c.value;
        EXPECT_NEAR(ranged->TransformByMeter(c.value), c.rangedBoth, 1e-12) << c.value;
    }
    rig.meters.SetTimeGraphFloor(-80);
    // With the graph floor at -80 dB, -40 dB lies halfway up, although this source's own bar shows
    // 0 for the same value.
    EXPECT_NEAR(log2->TransformByMeter(0.01), 0.5, 1e-12);
}
