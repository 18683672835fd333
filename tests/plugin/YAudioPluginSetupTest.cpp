// Tests of the processing set-up: latency and tail in host samples, upsampling changes, delay lines.
#include "YFrameTestPlugin.h"
#include "core/events/YEventProcessor.h"
#include "plugin/YAudioPluginAdapter.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
// Counts latency reports and ignores the other notifications, so a test can tell how often the
// host would have been told.
class CountingAdapter : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t, double) override {}
    void SendAllAutomation() override {}
    void GenerateMIDIEvent(int32_t, const uint8_t*) override {}
    void ReportLatency() override { ++reports; }
    int reports = 0;
};
} // namespace

// The product's latency and the filter's share are both counted at the processing rate and divided
// by the factor. At factor 4 this is 400 / 4 + 1536 / 4 = 484, at factor 8 it is 800 / 8 + 6144 /
// 8 = 868. The pass-through delay must equal the reported latency, or a bypassed signal would
// shift against the processed one.
TEST(YAudioPluginSetupTest, LatencyIsInHostSamplesWithTheOversamplersShare)
{
    struct Case
    {
        int factor;
        bool highQuality;
        double rate;
        int32_t productLatency; // processing-rate samples
        int32_t expected;
    };
    const Case cases[] = {
        {1, true, 44100.0, 64, 64},
        {4, true, 44100.0, 400, 100 + 1536 / 4}, // 176.4 kHz: the short filter
        {8, true, 44100.0, 800, 100 + 6144 / 8}, // 352.8 kHz: the long filter
        {2, false, 44100.0, 100, 50},            // the IIR path adds nothing
        {2, true, 48000.0, 0, 1536 / 2},
    };
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.latency = c.productLatency;
        plugin.highQualityUpsampling = c.highQuality;
        plugin.Configure(c.rate, 2, 2, 256);
        plugin.SetUpsamplingFactor(c.factor);
        EXPECT_EQ(plugin.GetLatency(), c.expected) << c.factor << " " << c.highQuality;
        EXPECT_EQ(plugin.passThroughDelay, c.expected) << c.factor << " " << c.highQuality;
        EXPECT_DOUBLE_EQ(plugin.GetProcessingSampleRate(), c.factor * c.rate);
    }
}

// A tail of -1 is reported as 0xffffffff at any factor and is not divided. Other tails are divided
// like the latency: 800 / 8 + 512 / 8 = 164. The IIR path adds 1024 host samples here, although it
// adds nothing to the latency.
TEST(YAudioPluginSetupTest, TailIsInHostSamplesWithTheOversamplersShare)
{
    struct Case
    {
        int factor;
        bool highQuality;
        int32_t productTail;
        uint32_t expected;
    };
    const Case cases[] = {
        {1, true, -1, 0xffffffffu},    {2, true, -1, 0xffffffffu}, {8, false, -1, 0xffffffffu},
        {1, true, 300, 300},           {2, false, 100, 50 + 1024}, {2, true, 100, 50 + 2048 / 2},
        {8, true, 800, 100 + 512 / 8}, {4, true, 0, 2048 / 4},
    };
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.tail = c.productTail;
        plugin.highQualityUpsampling = c.highQuality;
        plugin.Configure(44100.0, 2, 2, 256);
        plugin.SetUpsamplingFactor(c.factor);
        EXPECT_EQ(plugin.GetTailLength(), c.expected)
            << c.factor << " " << c.highQuality << " " << c.productTail;
    }
}

TEST(YAudioPluginSetupTest, TheSameUpsamplingFactorDoesNotReinitialise)
{
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2, 256);
    const int before = plugin.initCount;
    // Factor 1 is already in force after Configure, so this call must change nothing.
    plugin.SetUpsamplingFactor(1);
    EXPECT_EQ(plugin.initCount, before);
    plugin.SetUpsamplingFactor(2);
    EXPECT_EQ(plugin.initCount, before + 1);
    plugin.SetUpsamplingFactor(2);
    EXPECT_EQ(plugin.initCount, before + 1);
    plugin.SetUpsamplingFactor(1000); // an untrusted stored factor is clamped
    EXPECT_EQ(plugin.GetUpsamplingFactor(), 16);
}

TEST(YAudioPluginSetupTest, UpdateLatencyReportsOnlyChanges)
{
    YFrameTestPlugin plugin;
    CountingAdapter adapter;
    plugin.Configure(44100.0, 2, 2, 256);
    plugin.UpdateLatency();
    EXPECT_EQ(adapter.reports, 0) << "no adapter yet, latency unchanged";
    // The adapter is attached after the first update, so the reports counted below come from the
    // changes 0 to 32 and 32 to 0. The repeated call at 32 adds none.
    plugin.adapter = &adapter;
    plugin.latency = 32;
    plugin.UpdateLatency();
    plugin.UpdateLatency();
    EXPECT_EQ(adapter.reports, 1);
    plugin.latency = 0;
    plugin.UpdateLatency();
    EXPECT_EQ(adapter.reports, 2);
    // The adapter was declared after the plug-in and is destroyed before it, so the pointer is
    // cleared first.
    plugin.adapter = nullptr;
}

TEST(YAudioPluginSetupTest, ResetDelayLineHoldsExactlyNZeros)
{
    // The lengths cover a line that must grow, shrink, stay as long as it is, or become empty. It
    // is filled with ones so that an old sample left behind would show.
    for (int before : {0, 3, 10})
    {
        for (int n : {0, 3, 7})
        {
            YArrayQueue<float> line;
            const float one = 1.0f;
            line.PushRepeated(&one, before);
            YAudioPlugin::ResetDelayLine(line, n);
            ASSERT_EQ(line.GetCount(), n);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(line[i], 0.0f);
        }
    }
}

// Four zeros plus the inputs 1 and 2, less the two samples read, leave 0 0 1 2. After the change
// to 3, the inputs 3 and 4 push out 0 and 1. A line cleared by the change would give 0 and 0
// instead.
TEST(YAudioPluginSetupTest, PassThroughLinesKeepTheirSamplesWhenTheLatencyChanges)
{
    YFrameTestPlugin plugin;
    plugin.latency = 4;
    plugin.Configure(44100.0, 2, 2, 256);
    plugin.SetBypass(true);
    YHostBuffers in(1, 2, 2), out(1, 2, 2);
    in.Channel(0, 0) = {1.0f, 2.0f};
    plugin.ProcessBlock(in.Table(), out.Table(), 2, true); // the line now holds 0 0 1 2
    plugin.latency = 3;
    plugin.InitProcessing(); // drops the oldest zero: 0 1 2
    in.Channel(0, 0) = {3.0f, 4.0f};
    plugin.ProcessBlock(in.Table(), out.Table(), 2, true);
    EXPECT_EQ(out.Channel(0, 0), (std::vector<float>{0.0f, 1.0f}));
}

// Modes 1 and 3 give the processor a single channel, while the frame still delivers two outputs to
// the host.
TEST(YAudioPluginSetupTest, ChannelCountsFollowTheChannelMode)
{
    struct Case
    {
        int mode;
        int processorInputs;
        int processorOutputs;
    };
    const Case cases[] = {{0, 2, 2}, {1, 1, 1}, {3, 1, 1}, {5, 2, 2}, {11, 2, 2}};
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.channelModeRequested = c.mode;
        plugin.Configure(44100.0, 2, 2, 256);
        EXPECT_EQ(plugin.GetProcessingInputChannels(), c.processorInputs) << c.mode;
        EXPECT_EQ(plugin.GetProcessingOutputChannels(), c.processorOutputs) << c.mode;
        EXPECT_EQ(plugin.frameLayout.frameOutputChannels, 2) << c.mode;
    }
}

TEST(YAudioPluginSetupTest, PanicReinitialisesOnTheMainThreadAndStartsInterpolationAfresh)
{
    // Events left over from earlier tests are run first, so that the later call handles just what
    // the panic queued.
    YEventProcessor::GetGlobal().ProcessEvents();
    YFrameTestPlugin plugin;
    auto* parameter = new YTestInterpolatedParameter(0.2);
    plugin.parameter = parameter;
    plugin.AddAutomationAdapter(parameter);
    plugin.FinishAutomationAdapters();
    plugin.Configure(44100.0, 2, 2, 1024);
    YHostBuffers in(1, 2, 1024, 0.5f), out(1, 2, 1024);
    plugin.ProcessBlock(in.Table(), out.Table(), 1024, true);
    // Without the reset, a move from 0.2 to 0.6 would cut the next block of 1024 into four calls
    // of 256.
    parameter->SetValue(0, false, 0.6);
    const int before = plugin.initCount;
    plugin.ProcessPanic();
    EXPECT_EQ(plugin.initCount, before) << "nothing heavy on the audio thread";
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(plugin.initCount, before + 1);
    plugin.ClearCalls();
    plugin.ProcessBlock(in.Table(), out.Table(), 1024, true);
    EXPECT_EQ(plugin.Calls(), (std::vector<int32_t>{1024})) << "no ramp after the reset";
}

TEST(YAudioPluginSetupTest, AHugeMaximumBlockSizeIsCappedAndLongerBlocksRunInPieces)
{
    // INT_MAX once made the set-up size its buffers towards 94 GB.
    const int piece = YAudioPlugin::MaximumBlockSize;
    // Three full pieces and a remainder of 5 make four pieces.
    const int count = 3 * piece + 5;
    const uint8_t noteOn[4] = {0x90, 60, 100, 0};
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2, INT_MAX);
    YHostBuffers in(1, 2, count), out(1, 2, count);
    for (int i = 0; i < count; ++i)
        in.Channel(0, 0)[size_t(i)] = in.Channel(0, 1)[size_t(i)] = float(i % 1000) / 1000.0f;
    plugin.transport.tempo = 120.0;
    plugin.transport.position = 4.0;
    // A first block of the full length runs before the count, so that whatever is set up on first
    // use is not counted as an allocation.
    plugin.ProcessBlock(in.Table(), out.Table(), count, true);
    // The event falls 1808 samples into the second piece and splits it, which gives the calls
    // piece, 1808, piece - 1808, piece and 5.
    plugin.ScheduleMIDIEvent(piece + 1808, noteOn);
    plugin.ClearCalls();
    long allocations = 0;
    {
        YAllocationProbe probe;
        plugin.transport.position = 4.0;
        plugin.ProcessBlock(in.Table(), out.Table(), count, true);
        allocations = probe.Count();
    }
    EXPECT_EQ(allocations, 0) << "the pieces fit the buffers prepared";
    EXPECT_EQ(plugin.Calls(), (std::vector<int32_t>{piece, 1808, piece - 1808, piece, 5}));
    EXPECT_EQ(plugin.notesAtCall[1], 0);
    EXPECT_EQ(plugin.notesAtCall[2], 1) << "the event fires at its offset inside the second piece";
    // Call 3 is the third piece, which starts 2 * piece samples into the block. At 120 beats a
    // minute and 44100 Hz, 22050 samples move the position by 1.
    EXPECT_DOUBLE_EQ(plugin.positionAtCall[3], 4.0 + 2.0 * piece * 120.0 / (44100.0 * 60.0));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < count; i += 997)
            ASSERT_FLOAT_EQ(out.Channel(0, c)[size_t(i)], in.Channel(0, c)[size_t(i)] + 1e-15f) << i;
}
