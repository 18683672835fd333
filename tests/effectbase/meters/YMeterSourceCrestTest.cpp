// Tests of the crest factor source: readings of sines and squares, the RMS window, the peak hold, settings.
#include "effectbase/meters/YMeterSourceCrest.h"

#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterSourceTransforms.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Crest = YMeters::YSourceTransformLog2<YMeters::YSourceCrest>;

// A signal in both channels, fed in 512-sample blocks.
void FeedBoth(Crest& crest, const std::vector<float>& signal)
{
    YMeterRig::Feed(crest, YMeterChannels({signal, signal}), 512);
}

// Taking the sign of a sine leaves each sample at magnitude exactly 1, with a zero counted as +1,
// so peak and RMS are equal and the crest is 0 dB by construction.
std::vector<float> Square(double frequency, double rate, int n)
{
    std::vector<float> out = YMeterSine(frequency, rate, n);
    for (float& x : out)
        x = x >= 0.0f ? 1.0f : -1.0f;
    return out;
}
} // namespace

// The source reads RMS over peak as a gain, so a sine gives 1/sqrt(2), shown as -3.01. The bar
// loses 1/40 per decibel: 3.0103 / 40 = 0.075257 below full, and 2.31 / 40 is about 0.0578.
TEST(YMeterSourceCrestTest, SinesReadThreeDecibelsAndSquaresNone)
{
    const struct
    {
        std::vector<float> signal;
        bool prefiltering;
        const char* readout;
        double bar;
    } cases[] = {
        {YMeterSine(1000.0, 48000.0, 120000), false, "-3.01", 1.0 - 0.075257},
        {Square(1000.0, 48000.0, 120000), false, "0.00", 1.0},
        // K-weighting lifts a 1 kHz tone by about 0.69 dB, so less of the crest remains (2.31 dB).
        {YMeterSine(1000.0, 48000.0, 120000), true, "-2.31", 1.0 - 0.0578},
    };
    for (const auto& c : cases)
    {
        // A fresh rig per case keeps the held peak and the RMS window of one signal out of the
        // next. The 120000 samples are 2.5 s, far longer than the default window of 4800 samples,
        // so the window holds only steady signal when it is read.
        YMeterRig rig(2, 48000.0);
        auto* crest = rig.Add<Crest>();
        crest->SetPrefiltering(c.prefiltering);
        FeedBoth(*crest, c.signal);
        EXPECT_EQ(crest->FormatValue(crest->GetMaxValue()), YString(c.readout)) << c.readout;
        EXPECT_NEAR(crest->Transform(crest->GetValue()), c.bar, 1e-3) << c.readout;
        // Both channels carry the same signal, so a channel's own reading has to match the
        // combined one.
        EXPECT_NEAR(crest->GetChannelValue(1), crest->GetValue(), 1e-3) << c.readout;
    }
}

// No crest is the gain 1, not 0: the floor, a null channel and a signal too quiet to judge must
// all give exactly that value, or the bar would show a crest where there is no signal.
TEST(YMeterSourceCrestTest, MissingOrQuietChannelsHaveNoCrest)
{
    YMeterRig rig(1, 48000.0);
    auto* crest = rig.Add<Crest>();
    EXPECT_EQ(crest->GetFloorValue(), 1.0f);
    EXPECT_EQ(crest->ChannelValue(0, nullptr, 16), 1.0f);
    const std::vector<float> quiet(64, 1e-6f);
    EXPECT_EQ(crest->ChannelValue(0, quiet.data(), 64), 1.0f); // held peak at or below 1e-5
}

// The hold is counted in samples, not in seconds. The spike and 255 zeros make 256 samples at full
// power; the next zero is the first to decay. Feeding the zeros in two calls also shows that the
// hold count carries over from one call to the next.
TEST(YMeterSourceCrestTest, PeakHoldLastsTwoHundredFiftySixSamplesAtEveryRate)
{
    for (double rate : {44100.0, 96000.0})
    {
        YMeterRig rig(1, rate);
        auto* crest = rig.Add<Crest>();
        const std::vector<float> spike = {1.0f};
        const std::vector<float> silence(255, 0.0f);
        crest->ChannelValue(0, spike.data(), 1);
        crest->ChannelValue(0, silence.data(), 255);
        EXPECT_EQ(crest->GetPeakHold(0).Power, 1.0) << rate;
        crest->ChannelValue(0, silence.data(), 1);
        // One decay step multiplies the power by exp(-1 / (0.1 * rate)), for example exp(-1/4410)
        // at 44.1 kHz, then adds 1e-15. That addend is about nine units in the last place just
        // below 1, more than the four EXPECT_DOUBLE_EQ allows, so the comparison notices if it is
        // missing.
        EXPECT_DOUBLE_EQ(crest->GetPeakHold(0).Power, std::exp(-1.0 / (0.1 * rate)) + double(1e-15f)) << rate;
    }
}

TEST(YMeterSourceCrestTest, ChoosingAWindowPreparesItAgainWithinOneMillisecondToOneSecond)
{
    const struct
    {
        double seconds;
        // Window length in samples at 48 kHz. Requests outside 0.001 s to 1 s are clamped first:
        // 1000 s becomes 1 s or 48000 samples, and 1e-9 s becomes 1 ms or 48 samples.
        int length;
    } cases[] = {{1.0, 48000}, {0.001, 48}, {1000.0, 48000}, {1e-9, 48}};
    for (const auto& c : cases)
    {
        YMeterRig rig(1, 48000.0);
        auto* crest = rig.Add<Crest>();
        EXPECT_EQ(crest->GetWindow(0).GetLength(), 4800);
        const std::vector<float> ones(100, 1.0f);
        // Puts energy into the window before the change; with an empty window the check for a zero
        // sum below would pass even if nothing had been cleared.
        crest->ChannelValue(0, ones.data(), 100);
        crest->ApplyRMSLength(c.seconds);
        EXPECT_EQ(crest->GetWindow(0).GetLength(), c.length) << c.seconds;
        EXPECT_EQ(crest->GetWindow(0).Sum, 0.0) << c.seconds;
    }
}

// Loading treats an absent prefiltering attribute as on, and so is any number here but 0. A length
// of nan falls back to 0.1 s, while "abc" ends at the lower bound of 0.001 s just as -3 does.
TEST(YMeterSourceCrestTest, SettingsOmitTheirDefaultsAndLoadClamped)
{
    const struct
    {
        const char* prefiltering; // null: absent
        const char* length;
        bool loadedPrefiltering;
        double loadedLength;
    } loads[] = {
        {nullptr, nullptr, true, 0.1}, {"0", "0.5", false, 0.5},  {"1", "1e12", true, 1.0},
        {"7", "nan", true, 0.1},       {"0", "-3", false, 0.001}, {"0", "abc", false, 0.001},
    };
    for (const auto& l : loads)
    {
        YMeters::YSourceCrest crest;
        YXmlItem item("Source");
        if (l.prefiltering != nullptr)
            item.SetAttribute("Prefiltering", YString(l.prefiltering));
        if (l.length != nullptr)
            item.SetAttribute("RMSLength", YString(l.length));
        // The first member chooses the direction for StoreSettings: 0 reads from the item, 1
        // writes to it.
        YStoreContext load{0, &item};
        crest.StoreSettings(load);
        EXPECT_EQ(crest.IsPrefiltering(), l.loadedPrefiltering) << (l.length ? l.length : "absent");
        EXPECT_EQ(crest.GetRMSLength(), l.loadedLength) << (l.length ? l.length : "absent");
    }

    YMeters::YSourceCrest crest;
    EXPECT_FALSE(crest.IsPrefiltering()); // a new source starts without, a stored record without it means on
    YXmlItem item("Source");
    YStoreContext store{1, &item};
    crest.StoreSettings(store);
    // Off has to be written out, because a record without the attribute loads as on. The length is
    // still at its default of 0.1 s and is left out.
    EXPECT_EQ(item.GetAttribute("Prefiltering", "absent"), YString("0"));
    EXPECT_EQ(item.GetAttribute("RMSLength", "absent"), YString("absent"));
    crest.SetPrefiltering(true);
    crest.ApplyRMSLength(0.01);
    crest.StoreSettings(store);
    // The item still carried the "0" of the first store, so finding the attribute absent shows
    // that storing a default removes an old entry and does not merely skip writing it.
    EXPECT_EQ(item.GetAttribute("Prefiltering", "absent"), YString("absent"));
    EXPECT_EQ(item.GetAttribute("RMSLength", "absent"), YString("0.01"));
}
