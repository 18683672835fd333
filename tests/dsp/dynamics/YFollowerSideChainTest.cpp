// Tests of the follower's detector pre-filter.
#include "dsp/dynamics/YFollowerSideChain.h"

#include "core/YStoreContext.h"
#include "support/YTestSignals.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Feeds sines and noise through a follower's detector pre-filter and judges the output by level,
// by equality with the input or by being finite. Settings are plain fields; SetSampleRate and
// PrepareFilters turn the band settings into filters, and ProcessChannel then runs a block with a
// ChannelState that the caller owns and resets. Other tests store and reload the settings and
// count allocations. The counter declared here is weak, so its address is null when no definition
// is linked, and it must be compared with null before it is called.
extern long YTestAllocationCount() __attribute__((weak));

namespace
{
// A sine of peak 1 that starts at phase 0, so its RMS over whole cycles is about 0.707, the level
// the limits below are measured against.
std::vector<float> Sine(double hz, double rate, int n)
{
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        v[size_t(i)] = float(std::sin(2.0 * M_PI * hz * i / rate));
    }
    return v;
}

// Leaves out the samples before `from`, where filters are still settling. `from` must be below the
// size, or the division is by zero.
double Rms(const std::vector<float>& v, int from)
{
    double sum = 0;
    for (size_t i = size_t(from); i < v.size(); ++i)
    {
        sum += double(v[i]) * v[i];
    }
    return std::sqrt(sum / double(v.size() - size_t(from)));
}
} // namespace

TEST(YFollowerSideChainTest, BandFiltersFollowTheirRules)
{
    struct Case
    {
        bool enabled;
        double low, high, rate;
        bool lowActive, highActive;
    };
    // A cut at the end of the band stays off, and 20.5 and 19999.5 show that being close to the
    // end is enough. The 30000 Hz row lies above half the sample rate (24000 Hz), where neither
    // cut may switch on.
    const Case cases[] = {
        {false, 200, 2000, 48000, false, false},   {true, 20, 20000, 48000, false, false},
        {true, 200, 2000, 48000, true, true},      {true, 20.5, 19999.5, 48000, false, false},
        {true, 30000, 30000, 48000, false, false},
    };
    for (const Case& c : cases)
    {
        auto chain = std::make_unique<YFollowerSideChain>();
        chain->enabled = c.enabled;
        chain->lowCutFrequency = c.low;
        chain->highCutFrequency = c.high;
        chain->SetSampleRate(c.rate);
        // The active flags are read only after this call, since it is made once the fields and the
        // rate are in place.
        chain->PrepareFilters(c.rate);
        EXPECT_EQ(chain->lowCutActive, c.lowActive) << c.low;
        EXPECT_EQ(chain->highCutActive, c.highActive) << c.high;
        // The other stages keep their defaults here, so the chain's activity comes down to the two
        // cuts.
        EXPECT_EQ(chain->IsActive(), c.lowActive || c.highActive);
    }
}

TEST(YFollowerSideChainTest, StagesShapeTheDetectorSignal)
{
    auto chain = std::make_unique<YFollowerSideChain>();
    YFollowerSideChain::ChannelState state;
    const std::vector<float> high = Sine(8000, 48000, 4800);
    std::vector<float> out(high.size());
    chain->SetSampleRate(48000);
    chain->PrepareFilters(48000);
    chain->ProcessChannel(state, high.data(), out.data(), int(out.size()), true);
    EXPECT_EQ(out, high); // inactive: a copy

    chain->enabled = true;
    chain->highCutFrequency = 1000;
    chain->PrepareFilters(48000);
    chain->ProcessChannel(state, high.data(), out.data(), int(out.size()), true);
    // From 0.707 to below 0.05 is a loss of at least 23 dB for 8 kHz through a 1 kHz cut. The
    // first 1000 samples, about 21 ms, are left out.
    EXPECT_LT(Rms(out, 1000), 0.05);

    chain->enabled = false;
    // Takes the high cut out again. The smoothing flag is set after this call, so it has to work
    // without another preparation.
    chain->PrepareFilters(48000);
    chain->spectralSmoothing = true;
    // Clears what the earlier run left in the state, which would otherwise leak into this
    // measurement.
    YFollowerSideChain::ResetChannel(state);
    const std::vector<float> mid = Sine(1000, 48000, 4800);
    chain->ProcessChannel(state, mid.data(), out.data(), int(out.size()), true);
    float lo = 10, hi = 0;
    for (size_t i = 2000; i < out.size(); ++i)
    {
        lo = std::min(lo, out[i]);
        hi = std::max(hi, out[i]);
    }
    EXPECT_GE(lo, 0.0f);
    // A silent output fails too, because with hi at 0 the comparison is 0 < 0.
    EXPECT_LT(hi - lo, 0.5f * hi); // rectified and smoothed: far flatter than the sine

    chain->ProcessChannel(state, mid.data(), out.data(), int(out.size()), false);
    EXPECT_EQ(out, mid); // smoothing not allowed: nothing else active

    chain->spectralSmoothing = false;
    chain->psychoAcousticPrefiltering = true;
    YFollowerSideChain::ResetChannel(state);
    // 9600 samples hold six cycles of 30 Hz, so the RMS below covers the last three whole cycles.
    const std::vector<float> low = Sine(30, 48000, 9600);
    out.resize(low.size());
    chain->ProcessChannel(state, low.data(), out.data(), int(out.size()), true);
    EXPECT_LT(Rms(out, 4800), 0.1); // the weighting removes deep bass
}

// Store works in both directions, chosen by the first member of the context: 1 writes the fields
// to the item and 0 reads them back.
TEST(YFollowerSideChainTest, StoreRoundTripsAndClamps)
{
    auto chain = std::make_unique<YFollowerSideChain>();
    chain->enabled = true;
    chain->lowCutFrequency = 150;
    chain->highCutQ = 2.5;
    chain->equalizerEnabled = true;
    chain->equalizer.bands[1].y = 5;
    YXmlItem item("Advanced");
    YStoreContext store{1, &item};
    chain->Store(store, true);
    ASSERT_NE(item.FindSubItem("SideChainEq"), nullptr);

    auto loaded = std::make_unique<YFollowerSideChain>();
    YStoreContext load{0, &item};
    loaded->Store(load, true);
    EXPECT_TRUE(loaded->enabled);
    EXPECT_DOUBLE_EQ(loaded->lowCutFrequency, 150);
    EXPECT_DOUBLE_EQ(loaded->highCutQ, 2.5);
    EXPECT_TRUE(loaded->equalizerEnabled);
    EXPECT_DOUBLE_EQ(loaded->equalizer.bands[1].y, 5);

    // Out-of-range text must be pulled to the nearest limit: -1e9 ends as 20 Hz, and the huge Q is
    // seen as 20 in lowCutQ.
    item.SetAttribute("SideChainMinF", YString("-1e9"));
    item.SetAttribute("SideChainMaxQ", YString("1e9"));
    loaded->Store(load, true);
    EXPECT_DOUBLE_EQ(loaded->lowCutFrequency, 20);
    EXPECT_DOUBLE_EQ(loaded->lowCutQ, 20);
    // 500 is a valid frequency, so finding 20 afterwards proves that the value was not read at
    // all.
    item.SetAttribute("SideChainMinF", YString("500"));
    loaded->Store(load, false); // without the band values
    EXPECT_DOUBLE_EQ(loaded->lowCutFrequency, 20);
}

TEST(YFollowerSideChainTest, ProcessChannelAllocatesNothing)
{
    // The null comparison has to come first, since calling an undefined weak function would crash.
    // A negative count also means that counting does not work.
    if (YTestAllocationCount == nullptr || YTestAllocationCount() < 0)
    {
        GTEST_SKIP() << "allocation counting unavailable";
    }
    auto chain = std::make_unique<YFollowerSideChain>();
    chain->enabled = true;
    chain->highCutFrequency = 5000;
    chain->psychoAcousticPrefiltering = chain->spectralSmoothing = chain->equalizerEnabled = true;
    chain->SetSampleRate(48000);
    chain->PrepareFilters(48000);
    auto state = std::make_unique<YFollowerSideChain::ChannelState>();
    std::vector<float> buffer = Sine(440, 48000, 1000);
    // Read after the chain, the state and the buffer exist, so that only ProcessChannel is
    // measured. Input and output are the same buffer, and the second call covers a state already
    // in use.
    const long before = YTestAllocationCount();
    chain->ProcessChannel(*state, buffer.data(), buffer.data(), 1000, true);
    chain->ProcessChannel(*state, buffer.data(), buffer.data(), 1000, true);
    EXPECT_EQ(YTestAllocationCount() - before, 0);
}

// Recursive filters feed on their own past output, so one NaN or infinity left in a state would
// spoil all later blocks. The block holding the bad sample is not checked; the four after it must
// be finite.
TEST(YFollowerSideChainTest, OneNonFiniteSampleSpoilsOnlyItsBlock)
{
    for (const float bad : YTestNonFinite)
    {
        SCOPED_TRACE(bad);
        auto chain = std::make_unique<YFollowerSideChain>();
        chain->enabled = true;
        chain->lowCutFrequency = 100;
        chain->highCutFrequency = 5000;
        chain->psychoAcousticPrefiltering = true;
        chain->spectralSmoothing = true;
        chain->equalizerEnabled = true;
        chain->equalizer.bands[3].y = 6.0;
        chain->SetSampleRate(48000);
        chain->PrepareFilters(48000);
        auto state = std::make_unique<YFollowerSideChain::ChannelState>();
        YFollowerSideChain::ResetChannel(*state);
        std::vector<float> block = YTestNoise(256, 5);
        block[17] = bad;
        std::vector<float> out(256);
        chain->ProcessChannel(*state, block.data(), out.data(), 256, true);
        const std::vector<float> noise = YTestNoise(4 * 256, 20);
        // -1 marks a missing counter. The test then drops only the allocation check and still
        // verifies the samples.
        const long before = YTestAllocationCount != nullptr ? YTestAllocationCount() : -1;
        for (int i = 0; i < 4; ++i)
        {
            chain->ProcessChannel(*state, noise.data() + 256 * i, out.data(), 256, true);
            ASSERT_EQ(YTestFirstNonFinite(out), -1) << "block " << i;
        }
        if (before >= 0)
        {
            EXPECT_EQ(YTestAllocationCount() - before, 0);
        }
    }
}

TEST(YFollowerSideChainTest, AnEqualizerSwitchedOnIsDesignedByTheNextRatePreparation)
{
    auto chain = std::make_unique<YFollowerSideChain>();
    chain->equalizer.bands[3].y = 12.0;
    chain->SetSampleRate(48000);
    chain->PrepareFilters(48000);
    EXPECT_EQ(0, chain->equalizer.GetFilters().bandSectionCount); // off: nothing designed

    chain->equalizerEnabled = true;
    // PrepareFilters is deliberately not called again here: setting the same rate must be enough
    // to design the equalizer that was just switched on.
    chain->SetSampleRate(48000);
    const std::vector<float> mid = Sine(1000, 48000, 4800);
    std::vector<float> out(mid.size());
    auto state = std::make_unique<YFollowerSideChain::ChannelState>();
    YFollowerSideChain::ResetChannel(*state);
    chain->ProcessChannel(*state, mid.data(), out.data(), int(out.size()), true);
    // The band's y acts as a gain in dB: 12 dB is a factor of 3.98 at 1 kHz. Both levels skip the
    // first 50 ms and cover 50 whole cycles.
    EXPECT_NEAR(Rms(out, 2400) / Rms(mid, 2400), std::pow(10.0, 12.0 / 20.0), 0.2);
}
