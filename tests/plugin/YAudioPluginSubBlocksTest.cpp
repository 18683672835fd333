// Tests of sub-blocks: parameter interpolation, channel modes around the processing, surround selection.
#include "YFrameTestPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A configured stereo plug-in with one interpolated parameter at `start`.
using InterpolationFixture = YParameterPluginFixture;

// Output of a two-channel block for a channel mode, with left and right inputs.
std::vector<std::vector<float>> RunMode(int mode, YFrameTestPlugin::Kind kind, int latency,
                                        const std::vector<float>& left, const std::vector<float>& right)
{
    YFrameTestPlugin plugin;
    plugin.kind = kind;
    plugin.latency = latency;
    plugin.channelModeRequested = mode;
    plugin.Configure(44100.0, 2, 2);
    const int n = int(left.size());
    YHostBuffers in(1, 2, n), out(1, 2, n, 9.0f);
    in.Channel(0, 0) = left;
    in.Channel(0, 1) = right;
    plugin.ProcessBlock(in.Table(), out.Table(), n, true);
    EXPECT_EQ(in.Channel(0, 0), left) << "the host's input is never written, mode " << mode;
    EXPECT_EQ(in.Channel(0, 1), right) << "the host's input is never written, mode " << mode;
    return {out.Channel(0, 0), out.Channel(0, 1)};
}
} // namespace

TEST(YAudioPluginSubBlocksTest, InterpolatedParameterStepsLinearlyAcrossQuarterBlocks)
{
    InterpolationFixture f(0.2);
    f.Run(1024); // settles the start value
    f.parameter->SetValue(0, false, 0.6);
    f.Run(1024);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{256, 256, 256, 256}));
    const double expected[] = {0.2, 0.3, 0.4, 0.5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(f.plugin.parameterAtCall[i], expected[i], 1e-12) << i;
    EXPECT_DOUBLE_EQ(f.parameter->processor, 0.6);
    EXPECT_FALSE(f.parameter->interpolating);
    f.Run(1024);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{1024})) << "a parameter at rest is not interpolated";
}

TEST(YAudioPluginSubBlocksTest, ShortBlocksAndTinyChangesAreNotInterpolated)
{
    struct Case
    {
        int block;
        double target;
        std::vector<int32_t> calls;
    };
    const Case cases[] = {
        {256, 0.6, {256}},
        {128, 0.9, {128}},
        {1024, 0.200005, {1024}},
    };
    for (const Case& c : cases)
    {
        InterpolationFixture f(0.2);
        f.Run(1024);
        f.parameter->SetValue(0, false, c.target);
        f.Run(c.block);
        EXPECT_EQ(f.plugin.Calls(), c.calls) << c.block << " " << c.target;
        EXPECT_DOUBLE_EQ(f.plugin.parameterAtCall[0], c.target)
            << "the new value is in force for the whole block";
    }
}

TEST(YAudioPluginSubBlocksTest, TinyChangesAccumulateUntilTheyMove)
{
    InterpolationFixture f(0.2);
    f.Run(1024);
    f.parameter->SetValue(0, false, 0.200005);
    f.Run(1024);
    EXPECT_EQ(f.plugin.callCount, 1);
    f.parameter->SetValue(0, false, 0.200011);
    f.Run(1024);
    EXPECT_EQ(f.plugin.callCount, 4) << "0.000011 from the start value of the last ramp";
    EXPECT_NEAR(f.plugin.parameterAtCall[0], 0.2, 1e-12);
}

TEST(YAudioPluginSubBlocksTest, ALongBlockAfterShortOnesDoesNotRampFromAStaleValue)
{
    InterpolationFixture f(0.2);
    f.Run(1024);
    f.parameter->SetValue(0, false, 0.7);
    f.Run(128); // in force at once
    f.Run(1024);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{1024}));
    EXPECT_DOUBLE_EQ(f.plugin.parameterAtCall[0], 0.7);
}

TEST(YAudioPluginSubBlocksTest, ResetStartsTheNextBlockFromTheCurrentValues)
{
    InterpolationFixture f(0.2);
    f.Run(1024);
    f.parameter->SetValue(0, false, 0.6);
    f.plugin.ReinitializeProcessing();
    f.Run(1024);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{1024}));
    f.Run(1024);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{1024}));
}

TEST(YAudioPluginSubBlocksTest, AWatchedParameterRampsAsBeforeAndIsAskedOnlyWhenItsStorageChanged)
{
    // The same story with and without a watched storage: every ramp, short block and reset must come out
    // the same; only the number of GetValue calls may differ.
    std::vector<double> seen[2];
    int reads[2] = {};
    for (const bool watched : {false, true})
    {
        InterpolationFixture f(0.2, true, watched);
        std::vector<double>& values = seen[watched ? 1 : 0];
        auto record = [&](int n)
        {
            f.Run(n);
            for (int i = 0; i < f.plugin.callCount; ++i)
                values.push_back(f.plugin.parameterAtCall[i]);
            values.push_back(-1.0);
        };
        record(1024);
        const int before = f.parameter->valueReads;
        for (int i = 0; i < 5; ++i)
            record(1024);
        reads[watched ? 1 : 0] = f.parameter->valueReads - before;
        f.parameter->SetValue(0, false, 0.6);
        record(1024);
        record(1024);
        // Written straight into the storage and marked, as a processor on the audio thread does.
        const auto write = [&](double value)
        {
            f.parameter->host = value;
            f.plugin.MarkValuesChanged();
        };
        write(0.3);
        record(1024);
        write(0.8);
        record(128);
        record(1024);
        write(0.200005);
        record(1024);
        write(0.5);
        f.plugin.ReinitializeProcessing();
        record(1024);
        record(1024);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(5, reads[0]) << "asked every block when nothing is watched";
    EXPECT_EQ(0, reads[1]) << "never asked while the storage stays";
}

TEST(YAudioPluginSubBlocksTest, MaximumSubBlockLengthCutsEveryBlock)
{
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2);
    plugin.maxSubBlockLength = 100;
    YHostBuffers in(1, 2, 350, 0.5f), out(1, 2, 350);
    plugin.ProcessBlock(in.Table(), out.Table(), 350, true);
    EXPECT_EQ(plugin.Calls(), (std::vector<int32_t>{100, 100, 100, 50}));
    EXPECT_EQ(out.Channel(0, 1)[349], 0.5f);
}

TEST(YAudioPluginSubBlocksTest, SubBlocksSeeNoEntriesOfBusesAnEarlierBlockHadAndThisOneHasNot)
{
    // A side chain, then none: the second block's sub-blocks find its entries null, not where the first
    // block's sub-blocks left them.
    YFrameTestPlugin plugin(4, 2, 2);
    plugin.Configure(44100.0, 2, 2);
    plugin.readsSideChain = true;
    plugin.maxSubBlockLength = 100;
    YHostBuffers main(1, 2, 350, 0.5f), sides(2, 2, 350, 0.25f), out(1, 2, 350);
    const float* withSide[16] = {main.Table()[0], main.Table()[1]};
    withSide[8] = sides.Table()[8];
    withSide[9] = sides.Table()[9];
    plugin.ProcessBlock(withSide, out.Table(), 350, true);
    ASSERT_EQ(plugin.Calls(), (std::vector<int32_t>{100, 100, 100, 50}));
    EXPECT_NEAR(plugin.firstInputSample[8], 0.25f, 1e-6f);

    plugin.inputChannelNames.RemoveAt(3);
    plugin.inputChannelNames.RemoveAt(2);
    plugin.Configure(44100.0, 2, 2);
    plugin.maxSubBlockLength = 100;
    plugin.ClearCalls();
    plugin.ProcessBlock(main.Table(), out.Table(), 350, true);
    ASSERT_EQ(plugin.Calls(), (std::vector<int32_t>{100, 100, 100, 50}));
    for (int e = 2; e < 16; ++e)
        EXPECT_EQ(plugin.firstInputSample[e], -1.0f) << e;
    EXPECT_NEAR(plugin.firstInputSample[0], 0.5f, 1e-6f);
}

TEST(YAudioPluginSubBlocksTest, ChannelModesAroundAPassThroughProcessor)
{
    const float l = 0.5f, r = 0.25f, mid = 0.375f, side = 0.125f;
    struct Case
    {
        int mode;
        float left;
        float right;
    };
    const Case cases[] = {
        {0, l, r},  {1, l, r}, {2, l, r}, {3, l, r},     {4, l, r},         {5, l, r},
        {6, l, -r}, {7, l, 0}, {8, 0, r}, {9, mid, mid}, {10, side, -side}, {11, l, r},
    };
    for (const Case& c : cases)
    {
        const auto out = RunMode(c.mode, YFrameTestPlugin::Kind::Copy, 0, std::vector<float>(16, l),
                                 std::vector<float>(16, r));
        EXPECT_EQ(out[0][15], c.left) << "mode " << c.mode;
        EXPECT_EQ(out[1][15], c.right) << "mode " << c.mode;
    }
}

TEST(YAudioPluginSubBlocksTest, ChannelModesProcessTheChosenChannelAndDelayTheOther)
{
    // A processor doubling its channel: what it touched shows twice as loud; with a latency of 5 the
    // unprocessed channel arrives 5 samples late.
    std::vector<float> left(32), right(32);
    for (int i = 0; i < 32; ++i)
    {
        left[size_t(i)] = 1.0f + float(i);
        right[size_t(i)] = 100.0f + float(i);
    }
    auto delayed = [](const std::vector<float>& x, int d, size_t i)
    { return i < size_t(d) ? 0.0f : x[i - size_t(d)]; };
    const auto leftMode = RunMode(1, YFrameTestPlugin::Kind::Gain, 5, left, right);
    const auto rightMode = RunMode(2, YFrameTestPlugin::Kind::Gain, 5, left, right);
    const auto rightZeroLeft = RunMode(8, YFrameTestPlugin::Kind::Gain, 5, left, right);
    for (size_t i = 0; i < 32; ++i)
    {
        EXPECT_EQ(leftMode[0][i], 2.0f * left[i]);
        EXPECT_EQ(leftMode[1][i], delayed(right, 5, i));
        EXPECT_EQ(rightMode[0][i], delayed(left, 5, i));
        EXPECT_EQ(rightMode[1][i], 2.0f * right[i]);
        EXPECT_EQ(rightZeroLeft[0][i], 0.0f);
        EXPECT_EQ(rightZeroLeft[1][i], 2.0f * right[i]);
    }
}

TEST(YAudioPluginSubBlocksTest, SideModeWithEqualChannelsAndASilentProcessorGivesTheDelayedMid)
{
    std::vector<float> x(24);
    for (int i = 0; i < 24; ++i)
        x[size_t(i)] = 0.25f * float(i + 1);
    const auto out = RunMode(4, YFrameTestPlugin::Kind::Silence, 4, x, x);
    for (size_t i = 0; i < 24; ++i)
    {
        const float expected = i < 4 ? 0.0f : x[i - 4];
        EXPECT_EQ(out[0][i], expected) << i;
        EXPECT_EQ(out[1][i], expected) << i;
    }
}

TEST(YAudioPluginSubBlocksTest, MidSideEncodesAndDecodesFromTheOldValuesOfBothChannels)
{
    std::vector<float> left(16), right(16);
    for (int i = 0; i < 16; ++i)
    {
        left[size_t(i)] = 0.5f - 0.0625f * float(i);
        right[size_t(i)] = -0.25f + 0.03125f * float(i);
    }
    const auto out = RunMode(5, YFrameTestPlugin::Kind::Copy, 0, left, right);
    for (size_t i = 0; i < 16; ++i)
    {
        // Exact but for the denormal offset at a zero crossing.
        EXPECT_NEAR(out[0][i], left[i], 1e-12f) << i;
        EXPECT_NEAR(out[1][i], right[i], 1e-12f) << i;
    }
}

TEST(YAudioPluginSubBlocksTest, SurroundProcessesTheEnabledChannelsCompactedAndPassesTheOthers)
{
    YFrameTestPlugin plugin(8, 8, 8);
    plugin.kind = YFrameTestPlugin::Kind::Gain;
    plugin.channelModeRequested = YAudioPlugin::ChannelModeSurround;
    plugin.surroundRequested[1] = false;
    plugin.surroundRequested[5] = false;
    plugin.Configure(44100.0, 8, 8);
    YHostBuffers in(1, 8, 16), out(1, 8, 16);
    for (int c = 0; c < 8; ++c)
        in.Channel(0, c).assign(16, float(c + 1));
    plugin.ProcessBlock(in.Table(), out.Table(), 16, true);
    const float expected[8] = {2, 2, 6, 8, 10, 6, 14, 16};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(out.Channel(0, c)[15], expected[c]) << c;
    EXPECT_EQ(plugin.firstInputSample[1], 3.0f) << "the processor sees channel 2 in its second entry";
}

TEST(YAudioPluginSubBlocksTest, EachWriterKindRampsTheParametersItMovedAndOnlyThose)
{
    // Three interpolated parameters, the middle one recorded at every sub-block. Each writer kind moves
    // the first two in one block and the last alone in the next: the moved ones ramp over the block and
    // end at their targets, the others keep their values through every sub-block.
    enum class Writer
    {
        HostSetParameter,
        ScheduledChange,
        AdapterSetValue,
        Storage, // written straight into the value's bytes and marked, as the editor or a loader does
    };
    struct Case
    {
        Writer writer;
        bool watched;
    };
    const Case cases[] = {{Writer::HostSetParameter, false}, {Writer::HostSetParameter, true},
                          {Writer::ScheduledChange, false},  {Writer::ScheduledChange, true},
                          {Writer::AdapterSetValue, false},  {Writer::AdapterSetValue, true},
                          {Writer::Storage, false},          {Writer::Storage, true}};
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        YTestInterpolatedParameter* parameters[3];
        const double starts[3] = {0.2, 0.4, 0.6};
        for (int p = 0; p < 3; ++p)
        {
            parameters[p] = new YTestInterpolatedParameter(starts[p]);
            parameters[p]->watched = c.watched;
            plugin.AddAutomationAdapter(parameters[p]);
        }
        plugin.parameter = parameters[1];
        plugin.FinishAutomationAdapters();
        plugin.Configure(44100.0, 2, 2);
        auto run = [&]
        {
            YHostBuffers in(1, 2, 1024, 0.5f), out(1, 2, 1024);
            plugin.ClearCalls();
            plugin.ProcessBlock(in.Table(), out.Table(), 1024, true);
        };
        auto write = [&](int p, double value)
        {
            switch (c.writer)
            {
            case Writer::HostSetParameter:
                plugin.SetParameter(p, false, value);
                break;
            case Writer::ScheduledChange:
                plugin.ScheduleParameterChange(0, p, value);
                break;
            case Writer::AdapterSetValue:
                parameters[p]->SetValue(0, false, value);
                break;
            case Writer::Storage:
                parameters[p]->host = value;
                plugin.MarkValuesChanged();
                break;
            }
        };
        const int kind = int(c.writer);
        run();
        write(0, 0.6);
        write(1, 0.8);
        run();
        ASSERT_EQ(plugin.Calls(), (std::vector<int32_t>{256, 256, 256, 256})) << kind << " " << c.watched;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(plugin.parameterAtCall[i], 0.4 + 0.1 * i, 1e-12) << kind << " " << c.watched;
        const double ends[3] = {0.6, 0.8, 0.6};
        for (int p = 0; p < 3; ++p)
        {
            EXPECT_FALSE(parameters[p]->interpolating) << kind << " " << p;
            EXPECT_DOUBLE_EQ(parameters[p]->processor, ends[p]) << kind << " " << p;
        }

        write(2, 0.2);
        run();
        ASSERT_EQ(plugin.Calls(), (std::vector<int32_t>{256, 256, 256, 256})) << kind << " " << c.watched;
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(plugin.parameterAtCall[i], 0.8) << "not moved, " << kind << " " << c.watched;
        EXPECT_DOUBLE_EQ(parameters[2]->processor, 0.2) << kind;
        EXPECT_FALSE(parameters[2]->interpolating) << kind;

        run();
        EXPECT_EQ(plugin.Calls(), (std::vector<int32_t>{1024}))
            << "nothing moves, " << kind << " " << c.watched;
    }
}

TEST(YAudioPluginSubBlocksTest, AValueMovingBlockAfterBlockKeepsTheScanArmedOverItsWatchAlone)
{
    // Eight watched parameters; the host moves one in every block. Each block ramps it to the value the
    // host set and leaves the others where they stand, while the scan stays armed and lists at most the
    // moving value's watch. A second value written into its bytes in one of those blocks ramps too.
    YFrameTestPlugin plugin;
    YTestInterpolatedParameter* parameters[8];
    for (int p = 0; p < 8; ++p)
    {
        parameters[p] = new YTestInterpolatedParameter(0.1 * p);
        parameters[p]->watched = true;
        plugin.AddAutomationAdapter(parameters[p]);
    }
    plugin.parameter = parameters[3];
    plugin.FinishAutomationAdapters();
    plugin.Configure(44100.0, 2, 2);
    auto run = [&]
    {
        YHostBuffers in(1, 2, 1024, 0.5f), out(1, 2, 1024);
        plugin.ClearCalls();
        plugin.ProcessBlock(in.Table(), out.Table(), 1024, true);
    };
    run();
    ASSERT_TRUE(plugin.Scan().IsArmed());
    for (int block = 0; block < 6; ++block)
    {
        const double from = parameters[3]->processor, to = 0.8 - 0.1 * block;
        plugin.SetParameter(3, false, to);
        if (block == 2)
        {
            parameters[6]->host = 0.9;
            plugin.MarkValuesChanged();
        }
        run();
        ASSERT_EQ(plugin.Calls(), (std::vector<int32_t>{256, 256, 256, 256})) << block;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(plugin.parameterAtCall[i], from + (to - from) * 0.25 * i, 1e-12) << block << " " << i;
        for (int p = 0; p < 8; ++p)
        {
            const double expected = p == 3 ? to : p == 6 && block >= 2 ? 0.9 : 0.1 * p;
            EXPECT_DOUBLE_EQ(parameters[p]->processor, expected) << block << " " << p;
            EXPECT_FALSE(parameters[p]->interpolating) << block << " " << p;
        }
        EXPECT_TRUE(plugin.Scan().IsArmed()) << block;
        EXPECT_LE(plugin.Scan().GetMovingCount(), block == 2 ? 2 : 1) << block;
    }
    run();
    run();
    EXPECT_EQ(plugin.Calls(), (std::vector<int32_t>{1024})) << "nothing moves";
    EXPECT_EQ(plugin.Scan().GetMovingCount(), 0);
}

TEST(YAudioPluginSubBlocksTest, AQuietWatchedBlockLooksAgainWhenTheChangeMarkMovesOrTheBytesAreDue)
{
    // A watched parameter, quiet for a few blocks (the scan armed), then written straight into its
    // storage: how many blocks of a length pass before a block sees it, by how the write is announced.
    enum class Announce
    {
        Mark,    // the writer moves the change mark
        Reset,   // the writer asks for an interpolation reset (a load)
        Nothing, // a writer that marks nothing is still seen once the bytes are due
    };
    struct Case
    {
        Announce announce;
        int32_t frames; // the blocks' length after the write
        int least;      // blocks until the frame asks the adapter
        int most;
    };
    constexpr int kDue = int(YAudioPluginFrame::BytesLookFrames);
    const Case cases[] = {{Announce::Mark, 1024, 1, 1},
                          {Announce::Reset, 1024, 1, 1},
                          {Announce::Mark, 32, 1, 1},
                          {Announce::Reset, 32, 1, 1},
                          {Announce::Nothing, 1024, 1, 1},
                          {Announce::Nothing, kDue, 1, 1},
                          {Announce::Nothing, 64, 2, kDue / 64 + 1},
                          {Announce::Nothing, 32, 2, kDue / 32 + 1}};
    for (const Case& c : cases)
    {
        InterpolationFixture f(0.2, true, true);
        for (int i = 0; i < 3; ++i)
            f.Run(1024);
        const int reads = f.parameter->valueReads;
        const uint32_t mark = f.plugin.GetValueChanges();
        f.parameter->host = 0.6;
        if (c.announce == Announce::Mark)
            f.plugin.MarkValuesChanged();
        else if (c.announce == Announce::Reset)
            f.plugin.interpolationReset = true;
        int blocks = 0;
        while (f.parameter->valueReads == reads && blocks < 1000)
        {
            f.Run(c.frames);
            ++blocks;
        }
        EXPECT_GE(blocks, c.least) << int(c.announce) << " " << c.frames;
        EXPECT_LE(blocks, c.most) << int(c.announce) << " " << c.frames;
        EXPECT_EQ(f.parameter->valueReads, reads + 1) << "asked once, when seen: " << int(c.announce);
        // A reset starts the next block at the new value; the others ramp to it in the block that saw it
        // (a block too short to interpolate only follows it).
        if (c.announce != Announce::Reset && c.frames == 1024)
        {
            EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{256, 256, 256, 256})) << int(c.announce);
            EXPECT_DOUBLE_EQ(f.parameter->processor, 0.6) << int(c.announce);
            EXPECT_NE(f.plugin.GetValueChanges(), mark) << "the ramp's own writes move the mark too";
        }
        // Quiet again: the blocks leave the mark where it stands and ask nothing.
        f.Run(1024);
        const uint32_t settled = f.plugin.GetValueChanges();
        for (int i = 0; i < 3; ++i)
            f.Run(1024);
        EXPECT_EQ(f.plugin.GetValueChanges(), settled) << int(c.announce);
        EXPECT_EQ(f.parameter->valueReads, reads + 1) << int(c.announce);
    }
}
