// Tests of the six-band equalizer: section design, listening, publication, block filter and response.
#include "dsp/equalizer/YEqualizerProcessor.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// Drives the equalizer through its public band fields: a test edits the bands, calls Prepare or
// UpdateFilters to rebuild the filter set, then reads that set through GetFilters or Snapshot, or
// runs audio through Process with a channel state of its own. The design tests compare section
// counts, frequencies, gains and Q with values worked out by hand. The later tests compare blocks
// of samples, in one case while a second thread rebuilds. The weak allocation counter is null when
// nothing links it in, so its address is tested before it is called.
extern long YTestAllocationCount() __attribute__((weak));

namespace
{
// An equalizer with only the given band enabled, prepared at `rate`.
struct OneBand
{
    YEqualizerProcessor eq;
    explicit OneBand(const YEqualizerBandPoint& band, double rate = 48000.0)
    {
        for (YEqualizerBandPoint& b : eq.bands)
        {
            b.enabled = false;
        }
        // Must follow the loop: the assignment replaces the whole point, including the enabled
        // flag just cleared, so the section counts below come from this band alone.
        eq.bands[2] = band;
        eq.Prepare({rate, 0, 1.0, 0, 0});
    }
    // The reference points into `eq`. A temporary OneBand lives to the end of the full expression,
    // so its count can be read there, but the reference must not be kept longer.
    const YEqualizerFilters& Filters() const { return eq.GetFilters(); }
};

YEqualizerBandPoint MakeBand(YAudioFilters::FilterType type, double hz, double gain)
{
    YEqualizerBandPoint band;
    band.type = type;
    // Band positions are log10 of the frequency, so 1000 Hz is stored as 3.0. Response takes its
    // frequency on the same scale.
    band.x = std::log10(hz);
    band.y = gain;
    return band;
}
} // namespace

TEST(YEqualizerProcessorTest, DefaultBuildsOneFlatPeakSection)
{
    YEqualizerProcessor eq;
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    const YEqualizerFilters& f = eq.GetFilters();
    ASSERT_EQ(f.bandSectionCount, 1);
    EXPECT_EQ(f.bandSections[0].type, YAudioFilters::Peak);
    // 12/7 of a decade above 20 Hz is 10^3.0153, about 1035.9 Hz.
    EXPECT_NEAR(f.bandSections[0].frequency, std::pow(10.0, std::log10(20.0) + 12.0 / 7.0), 1e-9);
    for (double x = 1.4; x < 4.3; x += 0.1)
    {
        EXPECT_NEAR(f.Response(x, 48000.0), 0.0, 1e-10); // the coefficients carry the 1e-15 offset
    }
}

TEST(YEqualizerProcessorTest, HarmonicsFollowDepthSpacingAndNyquist)
{
    struct Case
    {
        double depth, semitones;
        bool linear;
        std::vector<double> hz, gains;
    };
    // Harmonic i has the gain 6 x depth^i and, when not linear, the frequency 1000 x 2^(i x
    // semitones / 12). At 12 semitones the sixth would be 32000 Hz, past the 24000 Hz limit, so
    // five remain. At 19 semitones the fourth would be about 26900 Hz, so three remain. Linear
    // spacing adds 1000 Hz a step.
    const Case cases[] = {
        {0.5, 12, false, {1000, 2000, 4000, 8000, 16000}, {6, 3, 1.5, 0.75, 0.375}},
        {0.0, 12, false, {1000}, {6}},
        {1.0, 12, true, {1000, 2000, 3000, 4000, 5000}, {6, 6, 6, 6, 6}}, // first five of 17
        {1.0, 19, false, {1000, 1000 * std::pow(2.0, 19 / 12.0), 1000 * std::pow(2.0, 38 / 12.0)}, {6, 6, 6}},
    };
    for (const Case& c : cases)
    {
        YEqualizerBandPoint band = MakeBand(YAudioFilters::Peak, 1000, 6);
        band.harmonicsDepth = c.depth;
        band.harmonicsSemitones = c.semitones;
        band.harmonicsLinear = c.linear;
        OneBand eq(band);
        const YEqualizerFilters& f = eq.Filters();
        // The linear row lists just the first five of its sections, so its count would not match
        // the table.
        if (!c.linear)
        {
            ASSERT_EQ(f.bandSectionCount, int(c.hz.size())) << c.depth;
        }
        double q = 0.7071;
        for (size_t i = 0; i < c.hz.size(); ++i)
        {
            EXPECT_NEAR(f.bandSections[i].frequency, c.hz[i], 1e-6) << i;
            EXPECT_NEAR(f.bandSections[i].gainDb, c.gains[i], 1e-12) << i;
            // Linear harmonics must grow strictly narrower. The starting value of `q` is never
            // compared, because the check begins at i = 1, after section 0 has replaced it.
            if (c.linear && i > 0)
            {
                EXPECT_GT(f.bandSections[i].q, q);
            }
            q = f.bandSections[i].q;
        }
        for (int i = 0; i < f.bandSectionCount; ++i)
        {
            EXPECT_LT(f.bandSections[i].frequency, 24000.0);
        }
    }
    // Seventeen linear harmonics of 100 Hz end at 1700 Hz, far below half the rate, so here the
    // count is held by a fixed limit and not by the frequency.
    YEqualizerBandPoint full = MakeBand(YAudioFilters::Peak, 100, 6);
    full.harmonicsDepth = 1.0;
    full.harmonicsLinear = true;
    EXPECT_EQ(OneBand(full).Filters().bandSectionCount, 17);
}

TEST(YEqualizerProcessorTest, PassBandsRepeatAndSwitchesGateRepetitions)
{
    YEqualizerBandPoint band = MakeBand(YAudioFilters::LowPass, 1000, 0);
    band.order = 3;
    // A pass band of order n repeats its section n + 1 times, so order 3 gives four. Switching off
    // one entry of harmonicOn then drops one repetition.
    EXPECT_EQ(OneBand(band).Filters().bandSectionCount, 4);
    band.harmonicOn[1] = false;
    EXPECT_EQ(OneBand(band).Filters().bandSectionCount, 3);
}

TEST(YEqualizerProcessorTest, HostileBandsStayInsideTheFixedCascade)
{
    YEqualizerProcessor eq;
    for (YEqualizerBandPoint& b : eq.bands)
    {
        b = MakeBand(YAudioFilters::BandPass, 1000, 0);
        b.order = 1000;
        b.Clamp();
        EXPECT_EQ(b.order, 9);
    }
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    // Six bands at the clamped order 9 give ten sections each, 60 together.
    EXPECT_EQ(eq.GetFilters().bandSectionCount, 60);
    for (YEqualizerBandPoint& b : eq.bands)
    {
        b.order = 1000; // unclamped: the design itself still never passes the array
    }
    eq.UpdateFilters();
    EXPECT_LE(eq.GetFilters().bandSectionCount, YEqualizerFilters::MaxBandSections);
}

TEST(YEqualizerProcessorTest, FrequenciesStayBelowHalfTheRate)
{
    // Half of the first three rates is 4000, 11025 and 16000 Hz, all below the 20000 Hz asked for,
    // so the design has to lower the frequency. At 44100 Hz it already fits under 22050 Hz.
    for (double rate : {8000.0, 22050.0, 32000.0, 44100.0})
    {
        OneBand eq(MakeBand(YAudioFilters::HighShelf, 20000, 6), rate);
        const YAudioFilters::Filter<double>& s = eq.Filters().bandSections[0];
        EXPECT_LT(s.frequency, rate * 0.5);
        EXPECT_TRUE(std::isfinite(s.b0) && std::isfinite(s.negA1)) << rate;
    }
}

TEST(YEqualizerProcessorTest, ListeningReplacesTheCascade)
{
    YEqualizerProcessor eq;
    eq.bands[1] = MakeBand(YAudioFilters::Peak, 500, -6);
    eq.bands[4] = MakeBand(YAudioFilters::HighPass, 200, 3);
    eq.bands[4].order = 2;
    eq.autoListenEnabled = true;
    eq.listenedBand = 1;
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    const YEqualizerFilters& peak = eq.GetFilters();
    ASSERT_EQ(peak.bandSectionCount, 1);
    // A listened peak is designed with the gain |20 log10(10^(g/20) + 1)|. For g = -6 that is 20
    // log10(1.501), about 3.53 dB. Subtracting the input later leaves 0.501 at the centre, which
    // is -6 dB again.
    EXPECT_NEAR(peak.bandSections[0].gainDb, std::fabs(20 * std::log10(std::pow(10.0, -0.3) + 1)), 1e-12);

    eq.listenedBand = 4;
    // A change of the listened band needs a rebuild, and the set is fetched anew after it, because
    // rebuilds reuse filter sets and an older reference may no longer describe the current one.
    eq.UpdateFilters();
    EXPECT_EQ(eq.GetFilters().bandSectionCount, 3);

    eq.listenedBand = 99; // beyond the last band: band 5
    eq.bands[5].enabled = true;
    eq.UpdateFilters();
    EXPECT_EQ(eq.GetFilters().bandSections[0].type, YAudioFilters::HighShelf);

    // Listening at the pointer wins over the listened band, which is still 99 here, and builds its
    // band-pass even with the gain scale at 0. A listenQ of 0 must still end as a usable Q.
    eq.listenAtPointer = true;
    eq.listenFrequency = 20000;
    eq.listenQ = 0;
    eq.Prepare({44100.0, 0, 0.0, 0, 0});
    ASSERT_EQ(eq.GetFilters().bandSectionCount, 1);
    EXPECT_EQ(eq.GetFilters().bandSections[0].type, YAudioFilters::BandPass);
    EXPECT_NEAR(eq.GetFilters().bandSections[0].q, 20.0, 1e-12);
}

TEST(YEqualizerProcessorTest, ContributionOfAListenedPeakIsHMinusOne)
{
    YEqualizerProcessor eq;
    eq.bands[2] = MakeBand(YAudioFilters::Peak, 1000, 6);
    eq.autoListenEnabled = true;
    eq.listenedBand = 2;
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    const double atBand = eq.GetFilters().Response(3.0, 48000.0);
    EXPECT_GT(atBand, 5.0);
    // The +6 dB peak is designed at about 9.53 dB, a factor of 2.995, and taking away the input
    // leaves 1.995, or 6 dB, at 1000 Hz. The untouched peak would lie near 0 dB at 100 Hz, less
    // than 10 dB down, so this check fails if the input is not subtracted.
    EXPECT_LT(eq.GetFilters().Response(2.0, 48000.0), atBand - 10.0);
}

TEST(YEqualizerProcessorTest, GainScaleZeroBuildsNoBandSection)
{
    YEqualizerProcessor eq;
    eq.Prepare({48000.0, 0, 0.0, 0, 0});
    EXPECT_EQ(eq.GetFilters().bandSectionCount, 0);
}

TEST(YEqualizerProcessorTest, ResponseOfALowPassPair)
{
    YEqualizerBandPoint band = MakeBand(YAudioFilters::LowPass, 1000, 0);
    band.order = 1;
    OneBand eq(band);
    // Order 1 gives two equal sections of -3.01 dB at the corner. An octave up each gives about
    // -12.37 dB, a little more than the analog 12.30, because the bilinear transform compresses
    // the frequency axis.
    EXPECT_NEAR(eq.Filters().Response(3.0, 48000.0), -6.02, 0.01);
    EXPECT_NEAR(eq.Filters().Response(std::log10(2000.0), 48000.0), -24.75, 0.05);
}

TEST(YEqualizerProcessorTest, ProcessCopiesBeforePrepareAndFollowsRebuilds)
{
    YEqualizerProcessor eq;
    YEqualizerChannelState state;
    std::vector<float> in(256), out(256);
    for (size_t i = 0; i < in.size(); ++i)
    {
        // A step of 0.13 radians is about 993 Hz at 48 kHz, close to the default band's centre, so
        // gain changes of that band show clearly in the output.
        in[i] = float(std::sin(0.13 * double(i)));
    }
    eq.Process(state, in.data(), out.data(), 256);
    EXPECT_EQ(in, out);

    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    eq.Process(state, in.data(), out.data(), 256);
    EXPECT_NEAR(out[200], in[200], 1e-5); // the default band is flat

    // Two rebuilds in a row reuse a filter set; the channel state must still take the new taps.
    eq.bands[3].y = 12.0;
    eq.UpdateFilters();
    eq.bands[3].y = -12.0;
    eq.UpdateFilters();
    eq.bands[3].y = 12.0;
    eq.UpdateFilters();
    std::vector<float> boosted(256);
    eq.Process(state, in.data(), boosted.data(), 256);
    YEqualizerProcessor fresh;
    fresh.bands[3].y = 12.0;
    fresh.Prepare({48000.0, 0, 1.0, 0, 0});
    YEqualizerChannelState freshState;
    std::vector<float> expected(256);
    fresh.Process(freshState, in.data(), expected.data(), 256);
    fresh.Process(freshState, in.data(), expected.data(), 256); // settle like the first
    double energy = 0, energyExpected = 0;
    // The two states come from different histories, one from the flat set and one from the boosted
    // set, so just the second half is compared, by energy, once the transients have faded.
    for (int i = 128; i < 256; ++i)
    {
        energy += double(boosted[size_t(i)]) * boosted[size_t(i)];
        energyExpected += double(expected[size_t(i)]) * expected[size_t(i)];
    }
    EXPECT_NEAR(energy / energyExpected, 1.0, 0.05);
}

TEST(YEqualizerProcessorTest, ProcessAllocatesNothing)
{
    if (YTestAllocationCount == nullptr || YTestAllocationCount() < 0)
    {
        GTEST_SKIP() << "allocation counting unavailable";
    }
    YEqualizerProcessor eq;
    eq.bands[3].harmonicsDepth = 0.9;
    eq.bands[3].y = 6;
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    YEqualizerChannelState state;
    std::vector<float> buffer(512, 0.25f);
    // Read after Prepare and the buffers, whose allocations are allowed; what remains are the two
    // Process calls.
    const long before = YTestAllocationCount();
    eq.Process(state, buffer.data(), buffer.data(), 512);
    eq.Process(state, buffer.data(), buffer.data(), 512);
    EXPECT_EQ(YTestAllocationCount() - before, 0);
}

TEST(YEqualizerProcessorTest, RebuildsWhileProcessingNeverTearAFilterSet)
{
    // Every complete set holds five +12 dB or five -12 dB shelves. The audio thread filters each block
    // from silent histories, so the block tells which set it read: one of the two reference blocks, or a
    // torn set. Another thread rebuilds without a lock meanwhile (a sanitizer run of this test also sees
    // any unsynchronised access to a set being read).
    YEqualizerProcessor eq;
    YEqualizerBandPoint& band = eq.bands[3];
    band.type = YAudioFilters::LowShelf;
    band.x = 3.0;
    band.y = 12.0;
    band.harmonicsDepth = 1.0;
    eq.Prepare({48000.0, 0, 1.0, 0, 0});
    ASSERT_EQ(eq.GetFilters().bandSectionCount, 5);
    YEqualizerChannelState state;
    std::vector<float> block(64);
    // Starting each block from cleared histories and the same input makes the output depend on the
    // filter set alone, so it can be compared exactly.
    const auto filter = [&]
    {
        YEqualizerBase::ResetChannelState(state);
        std::fill(block.begin(), block.end(), 0.1f);
        eq.Process(state, block.data(), block.data(), int(block.size()));
    };
    filter();
    const std::vector<float> raised = block;
    band.y = -12.0;
    eq.UpdateFilters();
    filter();
    const std::vector<float> lowered = block;
    // If the two references were equal, a block could not tell which set it had read.
    ASSERT_NE(raised, lowered);

    std::atomic<bool> stop{false};
    // While this thread runs, it alone touches the band and rebuilds; the main thread just calls
    // Process. Even steps write +12 dB and odd ones -12 dB, so neighbouring sets always differ.
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 3000; ++i)
            {
                band.y = (i & 1) ? -12.0 : 12.0;
                eq.UpdateFilters();
            }
            stop = true;
        });
    int torn = 0;
    int blocks = 0;
    // At least ten blocks are filtered even if the writer finishes before the loop gets going.
    while (!stop || blocks < 10)
    {
        filter();
        if (block != raised && block != lowered)
        {
            ++torn;
        }
        ++blocks;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << blocks << " blocks";
    YEqualizerFilters snapshot;
    eq.Snapshot(snapshot);
    ASSERT_EQ(snapshot.bandSectionCount, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(snapshot.bandSections[i].gainDb, snapshot.bandSections[0].gainDb);
    }
}

TEST(YEqualizerProcessorTest, OneNonFiniteSampleSpoilsOnlyItsBlock)
{
    for (const float bad : YTestNonFinite)
    {
        SCOPED_TRACE(bad);
        YEqualizerProcessor eq;
        double lowCut = std::log10(100.0);
        double highCut = std::log10(5000.0);
        // The cuts are given as addresses of log10 frequencies, so both locals must stay alive
        // while the processor may read them.
        eq.highPassFrequency = &lowCut;
        eq.lowPassFrequency = &highCut;
        eq.highPassType = 3;
        eq.lowPassType = 2;
        eq.bands[3].y = 6.0;
        eq.bands[3].harmonicsDepth = 0.5;
        eq.Prepare({48000.0, 0, 1.0, 0, 0});
        ASSERT_TRUE(eq.GetFilters().highCutActive && eq.GetFilters().lowCutActive);
        YEqualizerChannelState state;
        std::vector<float> block = YTestNoise(256, 3);
        block[100] = bad;
        // The output of the spoiled block itself is not checked. The four blocks after it must be
        // finite from their first sample, so the NaN or infinity may not survive in the histories
        // of the bands or the cuts.
        eq.Process(state, block.data(), block.data(), 256);
        const std::vector<float> noise = YTestNoise(4 * 256, 10);
        // Minus one stands for a counter that is not linked in and skips the check below, as does
        // a counter that itself reports a negative count.
        const long before = YTestAllocationCount != nullptr ? YTestAllocationCount() : -1;
        for (int i = 0; i < 4; ++i)
        {
            std::copy_n(noise.begin() + 256 * i, 256, block.begin());
            eq.Process(state, block.data(), block.data(), 256);
            ASSERT_EQ(YTestFirstNonFinite(block), -1) << "block " << i;
        }
        if (before >= 0)
        {
            EXPECT_EQ(YTestAllocationCount() - before, 0);
        }
    }
}
