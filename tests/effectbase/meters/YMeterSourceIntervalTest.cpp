// Tests of the interval sources: two readings with two histories, and the waveform envelope.
#include "effectbase/meters/YMeterSourceInterval.h"

#include "YMeterTestSignals.h"

#include <gtest/gtest.h>

#include <vector>

// A sample v is drawn at (v + 1) / 2, so -0.5 becomes 0.25 and 0.5 becomes 0.75. GetValue gives
// the lower edge and GetHeldValue the upper one. The sine has 40 samples per period and so hits
// both +1 and -1 exactly, which spans the whole 0 to 1.
TEST(YMeterSourceIntervalTest, WaveformBandSpansTheSmallestAndLargestSampleOfAllChannels)
{
    const struct
    {
        std::vector<std::vector<float>> channels;
        double lower, upper;
    } cases[] = {
        {{{0.0f, 0.5f, 0.25f}, {-0.5f, 0.0f, -0.1f}}, 0.25, 0.75},
        {{{0.2f, 0.5f}}, 0.6, 0.75}, // the band need not contain the zero line
        {{YMeterSine(100.0, 4000.0, 40)}, 0.0, 1.0},
        {{std::vector<float>(8, 0.0f)}, 0.5, 0.5},
    };
    for (const auto& c : cases)
    {
        YMeterRig rig(int(c.channels.size()), 4000.0);
        auto* waveform = rig.Add<YMeters::YSourceWaveform>();
        const YMeterChannels signal{std::vector<std::vector<float>>(c.channels)};
        waveform->Process(signal.Table(), signal.Length(), signal.Count());
        EXPECT_NEAR(waveform->GetValue(), c.lower, 1e-6);
        EXPECT_NEAR(waveform->GetHeldValue(), c.upper, 1e-6);
    }
}

TEST(YMeterSourceIntervalTest, WaveformWithoutDataIsTheZeroLineAndHasNoBars)
{
    YMeterRig rig(2, 4000.0);
    auto* waveform = rig.Add<YMeters::YSourceWaveform>();
    EXPECT_EQ(waveform->GetReadingCount(), 0);
    const YMeterChannels loud({{1.0f}, {-1.0f}});
    // Opens the band to its full 0 to 1 first, so that the 0.5 read afterwards must come from the
    // block without data and not from an earlier state.
    waveform->Process(loud.Table(), 1, 2);
    waveform->Process(nullptr, 4, 2);
    EXPECT_EQ(waveform->GetValue(), 0.5);
    EXPECT_EQ(waveform->GetHeldValue(), 0.5);
    // A table whose entries are null is a different case from a null table, and must fall back to
    // the same zero line.
    const float* missing[2] = {nullptr, nullptr};
    waveform->Process(missing, 4, 2);
    EXPECT_EQ(waveform->GetValue(), 0.5);
}

// Each pixel stores one pair of edges. The six samples make three pixels: (-1, 0) gives 0 and 0.5,
// (0.5, 1) gives 0.75 and 1, (0, 0) gives 0.5 twice. The fourth slot is not reached and stays 0.
TEST(YMeterSourceIntervalTest, BothHistoriesAreSizedAlignedAndPushedTogether)
{
    YMeterRig rig(1, 1000.0);
    rig.meters.SetSecondsPerPixel(0.002); // two samples per pixel
    rig.meters.SetStaticMode(false);
    auto* waveform = rig.Add<YMeters::YSourceWaveform>();
    waveform->SetHistoryLength(4);
    const YMeterChannels ramp({{-1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f}});
    waveform->Process(ramp.Table(), 6, 1);
    YList<float> lower;
    YList<float> upper;
    EXPECT_EQ(waveform->GetHistoryOf(0, lower), 3);
    EXPECT_EQ(waveform->GetHistoryOf(1, upper), 3);
    EXPECT_EQ(std::vector<float>(lower.begin(), lower.end()), (std::vector<float>{0.0f, 0.75f, 0.5f, 0.0f}));
    EXPECT_EQ(std::vector<float>(upper.begin(), upper.end()), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    waveform->AlignHistory(0);
    // The upper history held 0.5 in this slot, so 0 shows that aligning reached it; the lower one
    // already held 0 there and could not tell.
    EXPECT_EQ(waveform->GetUpperReading().History[0], 0.0f);
    EXPECT_EQ(waveform->GetUpperReading().HistoryPosition, 0);
    waveform->SetHistoryLength(2);
    EXPECT_EQ(waveform->GetUpperReading().History.GetCount(), 2);
    EXPECT_EQ(waveform->GetReading().History.GetCount(), 2);
    waveform->ResetHistory();
    EXPECT_EQ(waveform->GetUpperReading().History[1], 0.0f);
}

TEST(YMeterSourceIntervalTest, ResetAndPreparationReachTheUpperReading)
{
    YMeters::YSourceWaveform waveform;
    waveform.Prepare(1, 1000.0);
    // The hold is 2 s, which is 2000 samples at 1 kHz.
    EXPECT_EQ(waveform.GetUpperReading().HoldLength, 2000);
    waveform.UpdateUpperValue(0.9, 1);
    waveform.SetMaxValue(4.0);
    EXPECT_EQ(waveform.GetMaxValue(), 4.0);
    waveform.Reset();
    // A reset puts the upper edge at 0, unlike a block without data, which puts it at 0.5.
    EXPECT_EQ(waveform.GetHeldValue(), 0.0);
    EXPECT_EQ(waveform.GetMaxValue(), 0.0);
}
