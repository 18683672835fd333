// Tests of the loudness range computer: block layout, gated percentiles, agreement with an independent
// EBU meter, and its bounded history.
#include "dsp/analysis/YAudioLoudnessRangeComputer.h"

#include "support/YLoudnessOracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<YAudioLoudnessRangeComputer> MakeRangeComputer(double rate, int channels)
{
    auto computer = std::make_unique<YAudioLoudnessRangeComputer>();
    computer->SampleRate = rate;
    computer->ChannelsPerGroup = channels;
    computer->Reset();
    return computer;
}

void Feed(YAudioLoudnessRangeComputer& computer, const std::vector<std::vector<float>>& planar)
{
    const std::vector<const float*> table = YChannelTable(planar);
    computer.Process(table.data(), int32_t(planar[0].size()));
}

// Hands one block whose power is exactly `power` straight to BlockComplete (BlockLength 3, one channel
// holding sqrt(3 power) in one sample).
void AddBlockOfPower(YAudioLoudnessRangeComputer& computer, double power)
{
    double amplitude = std::sqrt(power * computer.BlockLength);
    std::vector<float> block(computer.BlockLength, 0.0f);
    block[0] = float(amplitude);
    float* table[16] = {block.data()};
    computer.BlockComplete(table);
}
} // namespace

TEST(YAudioLoudnessRangeComputerTest, BlocksAreThreeSecondsEveryEighthBlock)
{
    const struct
    {
        double rate;
        int length, overlap;
    } cases[] = {{48000.0, 144000, 126000}, {44100.0, 132300, 115762}, {30000.0, 90000, 78750}, {1.0, 3, 2}};
    for (const auto& c : cases)
    {
        auto computer = MakeRangeComputer(c.rate, 1);
        EXPECT_EQ(c.length, computer->BlockLength) << c.rate;
        EXPECT_EQ(c.overlap, computer->Overlap) << c.rate;
    }
}

TEST(YAudioLoudnessRangeComputerTest, SilenceKeepsBothResultsAtZero)
{
    auto computer = MakeRangeComputer(48000.0, 2);
    Feed(*computer, std::vector<std::vector<float>>(2, std::vector<float>(48000 * 5, 0.0f)));
    EXPECT_GT(computer->HistoryCount, 0);
    // Only the filters' denormal guard remains.
    EXPECT_LT(computer->LowResult, 1e-29);
    EXPECT_LT(computer->HighResult, 1e-29);
}

TEST(YAudioLoudnessRangeComputerTest, OneGatedBlockGivesItsPowerAsBothPercentiles)
{
    auto computer = MakeRangeComputer(48000.0, 1);
    Feed(*computer, {YSegmentedSine(997.0, 48000.0, {{3.0, 0.5}})});
    ASSERT_EQ(1, computer->HistoryCount);
    EXPECT_EQ(computer->History[0], computer->LowResult);
    EXPECT_EQ(computer->History[0], computer->HighResult);
    // Three seconds of a 997 Hz tone at half scale, the high-pass still settling at the start.
    EXPECT_NEAR(0.5861 * 0.25, computer->LowResult, 0.002);
}

TEST(YAudioLoudnessRangeComputerTest, PercentilesAreTakenFromTheBlocksAboveTheRelativeGate)
{
    struct Case
    {
        const char* name;
        std::vector<double> powers;
        double low, high;
    };
    std::vector<double> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(i);
    std::vector<double> withQuiet = twenty;
    withQuiet.insert(withQuiet.begin(), {0.001, 0.002, 0.05}); // 0.05 is below 1% of the gated mean 10.5
    std::vector<double> withSilence = twenty;
    withSilence.insert(withSilence.end(), {1e-9, 0.0}); // below the absolute gate: never in the mean
    const std::vector<Case> cases = {
        {"twenty blocks", twenty, 3.0, 20.0},
        {"quiet blocks under the relative gate", withQuiet, 3.0, 20.0},
        {"blocks under the absolute gate", withSilence, 3.0, 20.0},
        {"one block", {0.5}, 0.5, 0.5},
        {"ten equal blocks", std::vector<double>(10, 2.0), 2.0, 2.0},
    };
    for (const Case& c : cases)
    {
        auto computer = MakeRangeComputer(1.0, 1);
        for (double p : c.powers)
            AddBlockOfPower(*computer, p);
        EXPECT_NEAR(c.low, computer->LowResult, 1e-6 * c.low) << c.name;
        EXPECT_NEAR(c.high, computer->HighResult, 1e-6 * c.high) << c.name;
    }
}

TEST(YAudioLoudnessRangeComputerTest, RangeOfAFadeAgreesWithTheReferenceMeter)
{
    // Ninety seconds whose level falls by 20 dB in steps of 1 dB every 4.5 s.
    std::vector<std::pair<double, double>> segments;
    for (int step = 0; step < 20; ++step)
        segments.push_back({4.5, 0.5 * std::pow(10.0, -step / 20.0)});
    const std::vector<std::vector<float>> fade = {YSegmentedSine(997.0, 48000.0, segments)};

    auto computer = MakeRangeComputer(48000.0, 1);
    Feed(*computer, fade);
    const double range = 10.0 * std::log10(computer->HighResult / computer->LowResult);

    YLoudnessOracle oracle(1, 48000);
    oracle.Add(fade);
    // The two differ only in the hop between blocks (375 ms here) and in how a percentile is picked.
    EXPECT_NEAR(oracle.Range(), range, 0.3);
    EXPECT_GT(range, 15.0);
}

TEST(YAudioLoudnessRangeComputerTest, HistoryKeepsTheNewestBlocksWithinItsStorage)
{
    auto computer = MakeRangeComputer(1.0, 1);
    const double* storage = computer->History.GetItems();
    const int capacity = YAudioLoudnessRangeComputer::HistoryCapacity;
    // Rising powers keep the insertions at the end; the oldest, smallest ones leave first.
    for (int i = 0; i < capacity + 100; ++i)
        AddBlockOfPower(*computer, 1.0 + i * 1e-3);
    EXPECT_EQ(capacity, computer->HistoryCount);
    EXPECT_EQ(storage, computer->History.GetItems());
    EXPECT_NEAR(1.0 + 100 * 1e-3, computer->History[0], 1e-6);
    EXPECT_NEAR(1.0 + (capacity + 99) * 1e-3, computer->History[capacity - 1], 1e-7 * capacity);
    for (int i = 1; i < capacity; ++i)
        ASSERT_LE(computer->History[i - 1], computer->History[i]) << i;

    // A loud block among them goes in its place and leaves in its turn.
    AddBlockOfPower(*computer, 1000.0);
    EXPECT_NEAR(1000.0, computer->History[capacity - 1], 1e-3);
    EXPECT_NEAR(1.0 + 101 * 1e-3, computer->History[0], 1e-6);

    computer->Reset();
    EXPECT_EQ(0, computer->HistoryCount);
    EXPECT_EQ(storage, computer->History.GetItems());
    EXPECT_EQ(0.0, computer->HighResult);
}
