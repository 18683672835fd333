// Tests of the stereo width source: widths of typical channel pairs, readouts, smoothing and settings.
#include "effectbase/meters/YMeterSourceStereo.h"

#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Feeds the stereo width source hand-made channel pairs whose sum and difference have known peaks,
// then compares its bar, held value, maximum and readout with widths worked out by hand. Most
// tests take the source from a YMeterRig, whose Add also prepares it, and pass blocks as a table
// of channel pointers. The last test needs no signal: it stores and loads the settings of a bare
// source.
TEST(YMeterSourceStereoTest, WidthComparesTheSideAndMidPeaks)
{
    const std::vector<float> signal = YMeterSine(440.0, 48000.0, 480);
    std::vector<float> inverted(signal.size());
    std::vector<float> half(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
    {
        inverted[i] = -signal[i];
        half[i] = signal[i] / 3.0f; // side = 2/3 x, mid = 4/3 x: side peak half the mid peak
    }
    const struct
    {
        std::vector<float> left, right;
        double width;
        const char* readout;
    } cases[] = {
        {signal, signal, 0.0, "mono"},
        {signal, std::vector<float>(480, 0.0f), 0.75, "100.0%"},
        {signal, inverted, 1.0, "out"},
        {signal, half, 0.375, "50.0%"},
        {std::vector<float>(480, 0.00004f), std::vector<float>(480, -0.00004f), 0.0, "mono"}, // below -80 dB
    };
    // Equal side and mid peaks give 0.75, read as 100.0%, and smaller ratios scale it: (2/3) /
    // (4/3) = 0.5 gives 0.375. The last pair is inverted but so quiet that it reads mono instead
    // of out.
    for (const auto& c : cases)
    {
        // A fresh rig for each case, because the maximum would carry over from a wider pair to a
        // narrower one.
        YMeterRig rig(2, 48000.0);
        auto* stereo = rig.Add<YMeters::YSourceStereo>();
        const YMeterChannels pair({c.left, c.right});
        stereo->Process(pair.Table(), 480, 2);
        EXPECT_NEAR(stereo->GetMaxValue(), c.width, 1e-6) << c.readout;
        EXPECT_EQ(stereo->FormatValue(stereo->GetMaxValue()), YString(c.readout)) << c.width;
    }
}

TEST(YMeterSourceStereoTest, TheBarIsTheRmsOfTheWidthOverFourHundredMilliseconds)
{
    YMeterRig rig(2, 1000.0); // a window of 400 samples
    auto* stereo = rig.Add<YMeters::YSourceStereo>();
    const YMeterChannels wide({std::vector<float>(100, 0.5f), std::vector<float>(100, 0.0f)});
    stereo->Process(wide.Table(), 100, 2);
    // The 300 samples not yet fed count as zero: sqrt(100 x 0.5625 / 400) = 0.375.
    EXPECT_NEAR(stereo->GetValue(), std::sqrt(100 * 0.75 * 0.75 / 400.0), 1e-6);
    EXPECT_NEAR(stereo->GetHeldValue(), 0.75, 1e-9);
    const YMeterChannels mono({std::vector<float>(400, 0.5f), std::vector<float>(400, 0.5f)});
    // These 400 samples fill the whole window and push the wide ones out, so the bar is exactly 0
    // while the maximum stays.
    stereo->Process(mono.Table(), 400, 2);
    EXPECT_EQ(stereo->GetValue(), 0.0);
    EXPECT_NEAR(stereo->GetMaxValue(), 0.75, 1e-9);
    EXPECT_EQ(stereo->Transform(0.3), 0.3);
}

TEST(YMeterSourceStereoTest, BlocksWithoutTwoChannelsLeaveTheWidthAlone)
{
    YMeterRig rig(2, 1000.0);
    auto* stereo = rig.Add<YMeters::YSourceStereo>();
    const YMeterChannels wide({std::vector<float>(400, 0.5f), std::vector<float>(400, 0.0f)});
    stereo->Process(wide.Table(), 400, 2);
    const double before = stereo->GetValue();
    // Each refused block is as long as the window, so a null one measured as silence would wipe
    // out the width.
    stereo->Process(nullptr, 400, 2);
    const float* oneMissing[2] = {wide.planar[0].data(), nullptr};
    stereo->Process(oneMissing, 400, 2);
    stereo->Process(wide.Table(), 400, 1);
    EXPECT_EQ(stereo->GetValue(), before);
}

TEST(YMeterSourceStereoTest, PrefilteringWeighsMidAndSideAlike)
{
    // K-weighting a pure side signal leaves it pure side; it only changes which frequencies count.
    const std::vector<float> low = YMeterSine(30.0, 48000.0, 9600);
    const std::vector<float> high = YMeterSine(3000.0, 48000.0, 9600, 0.6);
    std::vector<float> left(low.size());
    std::vector<float> right(low.size());
    for (size_t i = 0; i < low.size(); ++i)
    {
        left[i] = low[i] + high[i]; // mid: the 30 Hz tone, side: the 3 kHz tone
        right[i] = low[i] - high[i];
    }
    double widths[2];
    for (bool on : {false, true})
    {
        YMeterRig rig(2, 48000.0, 4800); // blocks of 0.1 s hold whole periods of both tones
        auto* stereo = rig.Add<YMeters::YSourceStereo>();
        stereo->SetPrefiltering(on);
        YMeterRig::Feed(*stereo, YMeterChannels({left, right}), 4800);
        widths[on] = stereo->GetHeldValue();
    }
    // Without the filter the side to mid ratio is that of the amplitudes, 0.6 to 1.
    EXPECT_NEAR(widths[0], 0.75 * 0.6, 1e-3);
    EXPECT_GT(widths[1], 0.75); // the high-passed mid falls below the side
}

TEST(YMeterSourceStereoTest, PrefilteringIsStoredOnlyWhenOff)
{
    YMeters::YSourceStereo stereo;
    YXmlItem item("Source");
    YStoreContext store{1, &item};
    stereo.StoreSettings(store);
    EXPECT_EQ(item.GetAttribute("Prefiltering", "absent"), YString("0"));
    YXmlItem empty("Source");
    YStoreContext load{0, &empty};
    stereo.StoreSettings(load);
    EXPECT_TRUE(stereo.IsPrefiltering());
    // The item still holds the "0" from the first store, so storing the on state has to remove the
    // attribute, not merely skip writing it.
    stereo.StoreSettings(store);
    EXPECT_EQ(item.GetAttribute("Prefiltering", "absent"), YString("absent"));
}
