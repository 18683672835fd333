// Tests of the integrated loudness computer: block layout, agreement with an independent EBU meter on
// steady tones, and the places where this system's gate and channel weights deliberately differ.
#include "dsp/analysis/YAudioIntegratedLoudnessComputer.h"

#include "support/YLoudnessOracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
std::unique_ptr<YAudioIntegratedLoudnessComputer> MakeComputer(double rate, int channels)
{
    auto computer = std::make_unique<YAudioIntegratedLoudnessComputer>();
    computer->SampleRate = rate;
    computer->ChannelsPerGroup = channels;
    computer->Reset();
    return computer;
}

// Feeds planar channels in one call.
double Measure(YAudioIntegratedLoudnessComputer& computer, const std::vector<std::vector<float>>& planar)
{
    const std::vector<const float*> table = YChannelTable(planar);
    computer.Process(table.data(), int32_t(planar[0].size()));
    return computer.Result;
}

// Hands one block of constant samples (power = amplitude^2) straight to BlockComplete.
void AddBlock(YAudioIntegratedLoudnessComputer& computer, float amplitude)
{
    std::vector<float> block(computer.BlockLength, amplitude);
    float* table[16] = {block.data()};
    computer.BlockComplete(table);
}
} // namespace

TEST(YAudioIntegratedLoudnessComputerTest, BlocksAreFourHundredMillisecondsEveryQuarterBlock)
{
    const struct
    {
        double rate;
        int length, overlap;
    } cases[] = {
        {48000.0, 19200, 14400}, {44100.0, 17640, 13230}, {96000.0, 38400, 28800},
        {11025.0, 4408, 3306},   {30000.0, 12000, 9000},
    };
    for (const auto& c : cases)
    {
        auto computer = MakeComputer(c.rate, 1);
        EXPECT_EQ(c.length, computer->BlockLength) << c.rate;
        EXPECT_EQ(c.overlap, computer->Overlap) << c.rate;
        EXPECT_DOUBLE_EQ(1.0 / c.length, computer->InverseBlockLength) << c.rate;
    }
}

TEST(YAudioIntegratedLoudnessComputerTest, SilenceKeepsTheResultAtZero)
{
    auto computer = MakeComputer(48000.0, 2);
    const std::vector<std::vector<float>> silence(2, std::vector<float>(48000 * 3, 0.0f));
    // Only the filters' denormal guard (1e-15 per sample) remains: about -300 LUFS.
    EXPECT_LT(Measure(*computer, silence), 1e-29);
    EXPECT_GT(computer->HistoryCount, 0);
    EXPECT_EQ(0, computer->GatedCount);
}

TEST(YAudioIntegratedLoudnessComputerTest, FullScale997HzSineReadsLikeTheReferenceMeter)
{
    const struct
    {
        double rate, amplitude;
    } cases[] = {{48000.0, 1.0}, {44100.0, 1.0}, {48000.0, 0.1}, {96000.0, 0.5}};
    for (const auto& c : cases)
    {
        const std::vector<std::vector<float>> tone = {YSegmentedSine(997.0, c.rate, {{10.0, c.amplitude}})};
        auto computer = MakeComputer(c.rate, 1);
        const double result = Measure(*computer, tone);
        EXPECT_NEAR(0.5861 * c.amplitude * c.amplitude, result, 0.0005 * c.amplitude * c.amplitude) << c.rate;

        YLoudnessOracle oracle(1, (unsigned long)c.rate);
        ASSERT_TRUE(oracle.IsValid());
        oracle.Add(tone);
        EXPECT_NEAR(oracle.Integrated(), YLoudnessLUFS(result), 0.1)
            << c.rate << " amplitude " << c.amplitude;
    }
}

TEST(YAudioIntegratedLoudnessComputerTest, TheFourthChannelOnCountsAsSurroundWhateverItsRole)
{
    const std::vector<float> tone = YSegmentedSine(997.0, 48000.0, {{5.0, 0.5}});
    const std::vector<float> silence(tone.size(), 0.0f);

    auto mono = MakeComputer(48000.0, 1);
    const double single = Measure(*mono, {tone});

    // Channels 0 and 3 carry the same tone: the fourth channel weighs 1.41.
    const std::vector<std::vector<float>> sixChannels = {tone, silence, silence, tone, silence, silence};
    auto computer = MakeComputer(48000.0, 6);
    const double result = Measure(*computer, sixChannels);
    EXPECT_NEAR(2.41 * single, result, 1e-6 * result);

    // The reference meter agrees where channel 3 is a surround channel ...
    YLoudnessOracle surround(6, 48000);
    for (unsigned c = 0; c < 6; ++c)
        surround.SetChannel(c, c == 0 ? EBUR128_LEFT : c == 3 ? EBUR128_LEFT_SURROUND : EBUR128_UNUSED);
    surround.Add(sixChannels);
    EXPECT_NEAR(surround.Integrated(), YLoudnessLUFS(result), 0.1);

    // ... but in the usual 5.1 order channel 3 is the LFE, which EBU R128 leaves out and this system
    // weights like a surround channel: 10 log10(2.41) = 3.82 LU more.
    YLoudnessOracle fivePointOne(6, 48000);
    const int roles[6] = {EBUR128_LEFT,   EBUR128_RIGHT,         EBUR128_CENTER,
                          EBUR128_UNUSED, EBUR128_LEFT_SURROUND, EBUR128_RIGHT_SURROUND};
    for (unsigned c = 0; c < 6; ++c)
        fivePointOne.SetChannel(c, roles[c]);
    fivePointOne.Add(sixChannels);
    EXPECT_NEAR(3.82, YLoudnessLUFS(result) - fivePointOne.Integrated(), 0.1);
}

TEST(YAudioIntegratedLoudnessComputerTest, TheRelativeGateSitsEightDecibelsBelowNotTen)
{
    // Twenty seconds loud, then twenty seconds 11.5 dB quieter: between the two gates. EBU R128 keeps the
    // quiet half (gate 10 dB below the mean); this system's gate at 8 dB drops it.
    const double quiet = std::sqrt(0.07);
    const std::vector<std::vector<float>> signal = {
        YSegmentedSine(997.0, 48000.0, {{20.0, 0.5}, {20.0, 0.5 * quiet}})};
    auto computer = MakeComputer(48000.0, 1);
    const double result = Measure(*computer, signal);
    const double loudOnly = YLoudnessLUFS(0.5861 * 0.25);
    EXPECT_NEAR(loudOnly, YLoudnessLUFS(result), 0.2);

    YLoudnessOracle oracle(1, 48000);
    oracle.Add(signal);
    EXPECT_NEAR(loudOnly + 10.0 * std::log10((1.0 + 0.07) / 2.0), oracle.Integrated(), 0.2);
}

TEST(YAudioIntegratedLoudnessComputerTest, ResultDoesNotDependOnHowTheStreamIsCut)
{
    std::mt19937 gen(2024);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<std::vector<float>> noise(2, std::vector<float>(48000 * 2));
    for (auto& channel : noise)
        for (float& x : channel)
            x = dist(gen);

    auto whole = MakeComputer(48000.0, 2);
    const double expected = Measure(*whole, noise);
    ASSERT_GT(expected, 0.0);

    auto pieces = MakeComputer(48000.0, 2);
    std::uniform_int_distribution<int> length(1, 7000);
    size_t done = 0;
    while (done < noise[0].size())
    {
        const size_t n = std::min(noise[0].size() - done, size_t(length(gen)));
        const std::vector<const float*> table = YChannelTable(noise, done);
        pieces->Process(table.data(), int32_t(n));
        done += n;
    }
    EXPECT_EQ(expected, pieces->Result) << "seed 2024";

    // Reset starts a new measurement that repeats the first one exactly.
    pieces->Reset();
    EXPECT_EQ(0.0, pieces->Result);
    EXPECT_EQ(expected, Measure(*pieces, noise));
}

TEST(YAudioIntegratedLoudnessComputerTest, HistoryKeepsTheLastHourWhileTheGatedSumKeepsEverything)
{
    auto computer = MakeComputer(10.0, 1); // four-sample blocks: an hour of blocks is cheap to feed
    ASSERT_EQ(4, computer->BlockLength);
    for (int i = 0; i < 100; ++i)
        AddBlock(*computer, 1.0f);
    for (int i = 0; i < 100; ++i)
        AddBlock(*computer, 0.5f);
    EXPECT_DOUBLE_EQ(0.625, computer->Result);

    for (int i = 100; i < YAudioIntegratedLoudnessComputer::HistoryLength; ++i)
        AddBlock(*computer, 0.5f);
    EXPECT_EQ(YAudioIntegratedLoudnessComputer::HistoryLength, computer->HistoryCount);
    EXPECT_EQ(100, computer->HistoryPosition);
    EXPECT_DOUBLE_EQ(0.25, computer->Result);
    EXPECT_EQ(YAudioIntegratedLoudnessComputer::HistoryLength + 100, computer->GatedCount);
}

TEST(YAudioIntegratedLoudnessComputerTest, WithoutGatedBlocksTheResultIsTheMeanOfThePositiveOnes)
{
    auto computer = MakeComputer(10.0, 1);
    AddBlock(*computer, 1e-4f);
    AddBlock(*computer, 2e-4f);
    AddBlock(*computer, 0.0f);
    EXPECT_EQ(0, computer->GatedCount);
    EXPECT_NEAR(2.5e-8, computer->Result, 1e-14);
}
