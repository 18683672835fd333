// Tests of the block entry and frame with the host's tables from block to block: unconnected buses and an
// unread side-chain, tables that change between blocks, and the tables a block keeps for the next one
// against tables made anew.
#include "YFrameTestPlugin.h"
#include "plugin/YFrameTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using YFrameTestSignals::Ramp;

// The inputs the processor saw over three blocks and the outputs, for a channel mode and a host layout:
// each bus connected with a signal (a ramp), connected with silence, or not connected (null pointers).
enum class YBusState
{
    Signal,
    Silence,
    Unconnected,
};
struct YRecordedBlocks
{
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
};
YRecordedBlocks RunBuses(int mode, YBusState main, YBusState side)
{
    constexpr int n = 16;
    YFrameTestPlugin plugin(4, 2); // a main and a side-chain input bus
    plugin.channelModeRequested = mode;
    plugin.Configure(44100.0, 4, 2);
    YRecordedBlocks recorded;
    for (int block = 0; block < 3; ++block)
    {
        YHostBuffers in(2, 2, n), out(1, 2, n);
        const YBusState states[2] = {main, side};
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
            {
                if (states[b] == YBusState::Signal)
                    Ramp(in.Channel(b, c), 0.25f * float(1 + b + 2 * c + block));
                if (states[b] == YBusState::Unconnected)
                    in.pointers[size_t(8 * b + c)] = nullptr;
            }
        plugin.ProcessBlock(in.Table(), out.Table(), n, true);
        for (const int e : {0, 1, 8, 9})
            recorded.inputs.emplace_back(plugin.inputSamples[e], plugin.inputSamples[e] + n);
        recorded.outputs.push_back(out.Channel(0, 0));
        recorded.outputs.push_back(out.Channel(0, 1));
    }
    return recorded;
}
} // namespace

TEST(YAudioPluginProcessingTest, AnUnconnectedBusReadsAsAConnectedSilentOneInEveryChannelMode)
{
    // An unconnected bus is not copied each block where the channel mode leaves the copies alone; what
    // the processor reads and outputs stays that of a bus the host connects with silence, bit for bit,
    // and a connected signal still reaches the processor.
    const struct
    {
        YBusState main;
        YBusState side;
    } layouts[] = {
        {YBusState::Signal, YBusState::Unconnected},
        {YBusState::Unconnected, YBusState::Signal},
        {YBusState::Unconnected, YBusState::Unconnected},
    };
    for (int mode = 0; mode < YAudioPlugin::ChannelModeSurround; ++mode)
        for (const auto& layout : layouts)
        {
            const auto silent = [](YBusState s)
            { return s == YBusState::Unconnected ? YBusState::Silence : s; };
            const YRecordedBlocks unconnected = RunBuses(mode, layout.main, layout.side);
            const YRecordedBlocks connected = RunBuses(mode, silent(layout.main), silent(layout.side));
            EXPECT_EQ(unconnected.inputs, connected.inputs)
                << "mode " << mode << " main " << int(layout.main);
            EXPECT_EQ(unconnected.outputs, connected.outputs)
                << "mode " << mode << " main " << int(layout.main);
        }
    // Left + Right: silence plus the denormal offset where unconnected, the host's signal where connected.
    const YRecordedBlocks sideOnly =
        RunBuses(YAudioPlugin::ChannelModeLeftRight, YBusState::Unconnected, YBusState::Signal);
    for (int block = 0; block < 3; ++block)
    {
        EXPECT_EQ(sideOnly.inputs[size_t(4 * block + 1)][5], 1e-15f);
        EXPECT_EQ(sideOnly.inputs[size_t(4 * block + 3)][5], 0.25f * float(4 + block) + 5.0f + 1e-15f);
    }
}

TEST(YAudioPluginProcessingTest, ASideChainTheBlockDoesNotReadIsNotCopied)
{
    // Consecutive blocks in which the plug-in reads its side-chain or not, with the host's tables the
    // same, moved or new, a queued event and a channel mode that writes the copies: a block that may read
    // it sees the host's side-chain (with the denormal offset), one that does not sees the frame's
    // stand-in of a silent channel; the main bus is the host's in every block.
    struct Step
    {
        bool reads;
        int buffers; // which host buffers: a moved pointer or a new table reads the other ones
        bool event;
        int mode;
        bool copied; // the side-chain the block sees is the host's
    };
    constexpr int lr = YAudioPlugin::ChannelModeLeftRight;
    const Step steps[] = {
        {true, 0, false, lr, true},
        {false, 0, false, lr, false},
        {false, 0, false, lr, false},
        {false, 1, false, lr, false},
        {true, 1, false, lr, true},
        {true, 0, false, lr, true},
        {false, 0, true, lr, true},
        {false, 0, false, lr, false},
        {false, 1, false, lr, false},
        {true, 0, false, lr, true},
        {false, 0, false, YAudioPlugin::ChannelModeMidSide, true},
        {false, 0, false, lr, false},
    };
    YFrameTestPlugin plugin(4, 2); // a main and a side-chain input bus
    plugin.Configure(44100.0, 4, 2);
    YHostBuffers inputs[2] = {YHostBuffers(2, 2, 16), YHostBuffers(2, 2, 16)};
    YHostBuffers outputs(1, 2, 16);
    const float values[2][4] = {{0.25f, 0.5f, 0.125f, 0.0625f}, {0.75f, 1.5f, 0.375f, 0.1875f}};
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                std::fill(inputs[s].Channel(b, c).begin(), inputs[s].Channel(b, c).end(),
                          values[s][2 * b + c]);
    const uint8_t noteOn[4] = {0x90, 60, 100, 0};
    int index = 0;
    for (const Step& step : steps)
    {
        plugin.readsSideChain = step.reads;
        if (step.mode != plugin.channelModeRequested)
        {
            // A channel mode takes effect with the next set-up.
            plugin.channelModeRequested = step.mode;
            plugin.InitProcessing();
        }
        if (step.event)
            plugin.ScheduleMIDIEvent(4, noteOn);
        const int questions = plugin.sideChainQuestions;
        plugin.ProcessBlock(inputs[step.buffers].pointers.data(), outputs.pointers.data(), 16, true);
        const float* row = values[step.buffers];
        EXPECT_EQ(plugin.sideChainQuestions, questions + (step.event || step.mode != lr ? 0 : 1))
            << "block " << index;
        if (step.mode == lr)
        {
            EXPECT_EQ(plugin.inputSamples[0][15], row[0] + 1e-15f) << "block " << index;
            EXPECT_EQ(plugin.inputSamples[1][15], row[1] + 1e-15f) << "block " << index;
        }
        // Mid/side encodes the side-chain's copies as well.
        const float a = row[2] + 1e-15f, b = row[3] + 1e-15f;
        const bool midSide = step.mode == YAudioPlugin::ChannelModeMidSide;
        const float expected[2] = {midSide ? 0.5f * (a + b) : a, midSide ? 0.5f * (a - b) : b};
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(plugin.inputSamples[8 + c][15], step.copied ? expected[c] : 1e-15f)
                << "block " << index << " channel " << c;
        ++index;
    }
}

TEST(YAudioPluginProcessingTest, EachBlockUsesTheHostsTablesAsTheyAreThen)
{
    // Consecutive blocks whose host tables differ from the block before in one thing only (another
    // buffer, a missing or returning channel, the side chain, the length), so that a block taking the
    // tables of the one before would write or read the wrong buffers.
    struct Step
    {
        bool otherInputs;
        bool otherOutputs;
        bool rightInputMissing;
        bool sideChain;
        bool rightOutputMissing;
        int count;
    };
    const Step steps[] = {
        {false, false, false, false, false, 16}, {false, false, false, false, false, 16},
        {false, true, false, false, false, 16},  {true, true, false, false, false, 16},
        {true, true, true, false, false, 16},    {true, true, true, false, false, 16},
        {true, true, false, false, false, 16},   {true, true, false, true, false, 16},
        {true, true, false, true, false, 16},    {true, true, false, false, false, 16},
        {true, true, false, false, false, 8},    {true, true, false, false, true, 8},
        {true, true, false, false, true, 8},     {true, true, false, false, false, 8},
        {false, false, false, false, false, 16},
    };
    YFrameTestPlugin plugin(4, 2); // a main and a side-chain input bus
    plugin.Configure(44100.0, 4, 2);
    YHostBuffers inputs[2] = {YHostBuffers(2, 2, 16), YHostBuffers(2, 2, 16)};
    YHostBuffers outputs[2] = {YHostBuffers(1, 2, 16), YHostBuffers(1, 2, 16)};
    const float values[2][3] = {{0.25f, 0.5f, 0.125f}, {0.75f, 1.5f, 0.375f}}; // left, right, side chain
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                std::fill(inputs[s].Channel(b, c).begin(), inputs[s].Channel(b, c).end(),
                          values[s][b == 0 ? c : 2]);
    int index = 0;
    for (const Step& step : steps)
    {
        std::vector<float*> in = inputs[step.otherInputs ? 1 : 0].pointers;
        std::vector<float*> out = outputs[step.otherOutputs ? 1 : 0].pointers;
        if (step.rightInputMissing)
            in[1] = nullptr;
        if (!step.sideChain)
            in[8] = in[9] = nullptr;
        if (step.rightOutputMissing)
            out[1] = nullptr;
        for (YHostBuffers& o : outputs)
            for (int c = 0; c < 2; ++c)
                std::fill(o.Channel(0, c).begin(), o.Channel(0, c).end(), 9.0f);
        plugin.ProcessBlock(in.data(), out.data(), step.count, true);

        YHostBuffers& written = outputs[step.otherOutputs ? 1 : 0];
        YHostBuffers& other = outputs[step.otherOutputs ? 0 : 1];
        const float* row = values[step.otherInputs ? 1 : 0];
        // A missing output channel repeats the one before it: the right channel then lands on the left.
        const float right = step.rightInputMissing ? row[0] : row[1];
        EXPECT_NEAR(written.Channel(0, 0)[size_t(step.count - 1)], step.rightOutputMissing ? right : row[0],
                    1e-6f)
            << "block " << index;
        EXPECT_NEAR(written.Channel(0, 1)[size_t(step.count - 1)], step.rightOutputMissing ? 9.0f : right,
                    1e-6f)
            << "block " << index;
        if (step.count < 16)
        {
            EXPECT_EQ(written.Channel(0, 0)[size_t(step.count)], 9.0f)
                << "block " << index << " wrote past its end";
        }
        EXPECT_EQ(other.Channel(0, 0)[0], 9.0f) << "block " << index;
        EXPECT_EQ(other.Channel(0, 1)[0], 9.0f) << "block " << index;
        EXPECT_NEAR(plugin.firstInputSample[8], step.sideChain ? row[2] : 0.0f, 1e-6f) << "block " << index;
        ++index;
    }
}

TEST(YAudioPluginProcessingTest, ABlockTakingTheKeptTablesComesOutAsOneMakingThemAnew)
{
    // Two plug-ins run the same blocks; one makes its frame tables from the host's every block, the other
    // takes those the block before kept wherever it may. Consecutive blocks change one thing at a time
    // (buffers, pointers that move with every table whole, a missing channel, the side chain, no input
    // table, the length, a broken input, the mode of the block, the bypass, the host's channel count, the bus
    // count, a new set-up in another channel mode with buffers for longer blocks), from several channel modes
    // around a processor that copies: what each processor reads and what each block writes are the same, bit
    // for bit.
    struct Step
    {
        bool otherInputs;
        bool otherOutputs;
        bool rightInputMissing;
        bool sideChain;
        bool noInputs;
        bool rightOutputMissing;
        int count;
        bool broken;
        bool replace;
        bool bypass;
        int hostInputs;
        bool sideBus;
        int reinitialize = 0; // a new set-up: 1 in another channel mode, 2 for longer blocks
    };
    const Step steps[] = {
        {false, false, false, false, false, false, 16, false, true, false, 4, true},
        {false, false, false, false, false, false, 16, false, true, false, 4, true},
        {false, false, false, false, false, false, 16, false, true, false, 4, true},
        {true, false, false, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 64, false, true, false, 4, true},
        {true, true, false, false, false, false, 13, false, true, false, 4, true},
        {true, true, false, false, false, false, 13, true, true, false, 4, true},
        {true, true, false, false, false, false, 13, false, true, false, 4, true},
        {true, true, true, false, false, false, 16, false, true, false, 4, true},
        {true, true, true, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, true, false, false, 16, false, true, false, 4, true},
        {true, true, false, true, false, false, 16, false, true, false, 4, true},
        // Host pointers that move with every table whole, then into a table that needs a repair.
        {false, true, false, true, false, false, 16, false, true, false, 4, true},
        {true, true, false, true, false, false, 16, true, true, false, 4, true},
        {false, false, false, true, false, false, 13, false, true, false, 4, true},
        {true, false, false, true, false, false, 13, false, false, false, 4, true},
        {false, true, false, true, false, true, 16, false, true, false, 4, true},
        {true, true, false, true, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, false, false, 4, true},
        {true, true, false, false, false, false, 16, false, false, false, 4, true},
        {true, true, false, false, true, false, 16, false, true, false, 4, true},
        {true, true, false, false, true, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, true, 16, false, true, false, 4, true},
        {true, true, false, false, false, true, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, true, 4, true},
        {true, true, false, false, false, false, 32, false, true, true, 4, true},
        {true, true, false, false, false, false, 32, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, false, 2, true},
        {true, true, false, false, false, false, 16, false, true, false, 2, true},
        {true, true, false, false, false, false, 16, false, true, false, 1, true},
        {true, true, false, false, false, false, 16, false, true, false, 1, true},
        {true, true, false, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, false, 4, false},
        {true, true, false, false, false, false, 16, false, true, false, 4, false},
        {true, true, false, true, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, true, false, 16, false, true, false, 4, true},
        {true, true, false, false, true, false, 16, false, true, false, 4, false},
        {true, true, false, false, true, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, false, 4, true, 1},
        {true, true, false, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 16, false, true, false, 4, true, 2},
        {true, true, false, false, false, false, 16, false, true, false, 4, true},
        {true, true, false, false, false, false, 64, false, true, false, 4, true, 1},
        {true, true, false, false, false, false, 64, false, true, false, 4, true},
        {false, false, false, false, false, false, 16, false, true, false, 4, true},
    };
    for (const int mode :
         {YAudioPlugin::ChannelModeLeftRight, YAudioPlugin::ChannelModeRight, YAudioPlugin::ChannelModeMid,
          YAudioPlugin::ChannelModeLeftZeroRight, YAudioPlugin::ChannelModeSurround})
    {
        YFrameTestPlugin plugins[2] = {YFrameTestPlugin(4, 2), YFrameTestPlugin(4, 2)};
        for (YFrameTestPlugin& plugin : plugins)
        {
            plugin.channelModeRequested = mode;
            plugin.Configure(44100.0, 4, 2, 64);
        }
        YHostBuffers inputs[2] = {YHostBuffers(2, 2, 64), YHostBuffers(2, 2, 64)};
        for (int s = 0; s < 2; ++s)
            for (int b = 0; b < 2; ++b)
                for (int c = 0; c < 2; ++c)
                    Ramp(inputs[s].Channel(b, c), 0.25f * float(1 + s + 2 * b + 4 * c));
        YHostBuffers outputs[2][2] = {{YHostBuffers(1, 2, 64), YHostBuffers(1, 2, 64)},
                                      {YHostBuffers(1, 2, 64), YHostBuffers(1, 2, 64)}};
        int index = 0;
        for (const Step& step : steps)
        {
            YHostBuffers& source = inputs[step.otherInputs ? 1 : 0];
            source.Channel(0, 0)[0] = step.broken ? std::numeric_limits<float>::quiet_NaN() : 0.25f;
            std::vector<float*> in = source.pointers;
            if (step.rightInputMissing)
                in[1] = nullptr;
            if (!step.sideChain)
                in[8] = in[9] = nullptr;
            for (int p = 0; p < 2; ++p)
            {
                YFrameTestPlugin& plugin = plugins[p];
                if (p == 0)
                    plugin.ForgetKeptTables();
                if (plugin.hostInputChannels != step.hostInputs)
                    plugin.SetChannelCounts(step.hostInputs, 2);
                // As a host format limits the buses outside the set-up.
                if (!step.sideBus)
                    plugin.inputChannelNames.Truncate(2);
                while (step.sideBus && plugin.inputChannelNames.GetCount() < 4)
                    plugin.inputChannelNames.Add(YString("In"));
                plugin.SetBypass(step.bypass);
                if (step.reinitialize == 1)
                    plugin.channelModeRequested =
                        (plugin.channelModeRequested + 3) % YAudioPlugin::ChannelModeCount;
                if (step.reinitialize == 2)
                    plugin.SetMaximumBlockSize(4 * plugin.PreparedBlockSize());
                if (step.reinitialize != 0)
                    plugin.InitProcessing();
                std::vector<float*> out = outputs[p][step.otherOutputs ? 1 : 0].pointers;
                if (step.rightOutputMissing)
                    out[1] = nullptr;
                for (YHostBuffers& o : outputs[p])
                    for (int c = 0; c < 2; ++c)
                        std::fill(o.Channel(0, c).begin(), o.Channel(0, c).end(), 0.5f);
                plugin.ProcessBlock(step.noInputs ? nullptr : in.data(), out.data(), step.count,
                                    step.replace);
            }
            const std::string where = "mode " + std::to_string(mode) + ", block " + std::to_string(index);
            for (int o = 0; o < 2; ++o)
                for (int c = 0; c < 2; ++c)
                    EXPECT_EQ(0, std::memcmp(outputs[0][o].Channel(0, c).data(),
                                             outputs[1][o].Channel(0, c).data(), sizeof(float) * 64))
                        << where << ", output " << o << " channel " << c;
            EXPECT_EQ(0, std::memcmp(plugins[0].inputSamples, plugins[1].inputSamples,
                                     sizeof(plugins[0].inputSamples)))
                << where;
            EXPECT_EQ(plugins[0].Calls(), plugins[1].Calls()) << where;
            ++index;
        }
    }
}

TEST(YAudioPluginProcessingTest, ASettingChangedBetweenBlocksGivesTheBlockOfTablesMadeAnew)
{
    // Settings the frame tables follow from, written between blocks without a new set-up, one at a time
    // and back: a plug-in that takes the tables the block before kept wherever it may comes out as one
    // that makes them anew every block, in-place copies included.
    struct Change
    {
        const char* name;
        std::function<void(YFrameTestPlugin&, bool)> set;
    };
    const Change changes[] = {
        {"in place", [](YFrameTestPlugin& p, bool on) { p.processesInPlace = !on; }},
        {"adds", [](YFrameTestPlugin& p, bool on) { p.processorAdds = on; }},
        {"host outputs", [](YFrameTestPlugin& p, bool on) { p.hostOutputChannels = on ? 1 : 2; }},
        {"host inputs", [](YFrameTestPlugin& p, bool on) { p.hostInputChannels = on ? 1 : 4; }},
        {"frame inputs", [](YFrameTestPlugin& p, bool on) { p.frameLayout.frameInputChannels = on ? 1 : 2; }},
        {"frame outputs",
         [](YFrameTestPlugin& p, bool on) { p.frameLayout.frameOutputChannels = on ? 1 : 2; }},
        {"channel mode",
         [](YFrameTestPlugin& p, bool on) {
             p.frameLayout.channelMode =
                 on ? YAudioPlugin::ChannelModeRight : YAudioPlugin::ChannelModeLeftRight;
         }},
        {"upsampling", [](YFrameTestPlugin& p, bool on) { p.frameLayout.upsamplingFactor = on ? 2 : 1; }},
        {"side-chain bus",
         [](YFrameTestPlugin& p, bool on)
         {
             if (on)
                 p.inputChannelNames.Truncate(2);
             while (!on && p.inputChannelNames.GetCount() < 4)
                 p.inputChannelNames.Add(YString("In"));
         }},
    };
    for (const Change& change : changes)
    {
        YFrameTestPlugin plugins[2] = {YFrameTestPlugin(4, 2), YFrameTestPlugin(4, 2)};
        YHostBuffers outputs[2] = {YHostBuffers(1, 2, 16), YHostBuffers(1, 2, 16)};
        for (YFrameTestPlugin& plugin : plugins)
        {
            plugin.processesInPlace = true;
            plugin.Configure(44100.0, 4, 2, 64);
        }
        YHostBuffers inputs(2, 2, 16);
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                Ramp(inputs.Channel(b, c), 0.25f * float(1 + 2 * b + c));
        for (const int on : {0, 1, 1, 0, 0})
        {
            for (int p = 0; p < 2; ++p)
            {
                YFrameTestPlugin& plugin = plugins[p];
                if (p == 0)
                    plugin.ForgetKeptTables();
                change.set(plugin, on != 0);
                plugin.ProcessBlock(inputs.Table(), outputs[p].Table(), 16, true);
            }
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(0, std::memcmp(outputs[0].Channel(0, c).data(), outputs[1].Channel(0, c).data(),
                                         sizeof(float) * 16))
                    << change.name << " " << on << ", channel " << c;
            EXPECT_EQ(plugins[0].inPlaceEntries, plugins[1].inPlaceEntries) << change.name << " " << on;
            EXPECT_EQ(0, std::memcmp(plugins[0].inputSamples, plugins[1].inputSamples,
                                     sizeof(plugins[0].inputSamples)))
                << change.name << " " << on;
        }
    }
}
