// Tests of the block frame's input copies made in the output buffers for an object that processes in place.
#include "YFrameTestPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

TEST(YAudioPluginInPlaceTest, AnObjectThatProcessesInPlaceGetsItsInputCopiesInTheOutputsWhereNothingClashes)
{
    // Three blocks of a stereo gain with a side chain: the first on buffers of their own, the next two
    // (the second with pointers that moved, the third with the same) as the case arranges them. The
    // channels copied into their outputs are those of `inPlace`; the outputs are those of an object that
    // does not process in place, and the host's inputs stay as they were (but where the host's output is
    // the input).
    enum class Host
    {
        Apart,
        InPlace,          // outputs are the main inputs
        OneOutputBuffer,  // both outputs one buffer
        OutputOnInput0,   // output 1 is input 0's buffer
        OutputOnSideChain // output 0 is the side chain's first buffer
    };
    struct Case
    {
        const char* name;
        Host host;
        bool processesInPlace;
        bool replace;
        bool processorAdds;
        int mode;
        uint32_t inPlace; // bit c: main channel c
    };
    const Case cases[] = {
        {"apart", Host::Apart, true, true, false, YAudioPlugin::ChannelModeLeftRight, 3u},
        {"not an in-place object", Host::Apart, false, true, false, YAudioPlugin::ChannelModeLeftRight, 0u},
        {"accumulating", Host::Apart, true, false, false, YAudioPlugin::ChannelModeLeftRight, 0u},
        {"processor adds", Host::Apart, true, true, true, YAudioPlugin::ChannelModeLeftRight, 0u},
        {"channel mode", Host::Apart, true, true, false, YAudioPlugin::ChannelModeMidSide, 0u},
        {"host in place", Host::InPlace, true, true, false, YAudioPlugin::ChannelModeLeftRight, 3u},
        {"one output buffer", Host::OneOutputBuffer, true, true, false, YAudioPlugin::ChannelModeLeftRight,
         0u},
        {"output on input 0", Host::OutputOnInput0, true, true, false, YAudioPlugin::ChannelModeLeftRight,
         1u},
        {"output on side chain", Host::OutputOnSideChain, true, true, false,
         YAudioPlugin::ChannelModeLeftRight, 2u},
    };
    constexpr int n = 24;
    const auto run = [&](const Case& c, bool inPlaceObject, uint32_t* seen)
    {
        YFrameTestPlugin plugin(4, 2);
        plugin.kind = YFrameTestPlugin::Kind::Gain;
        plugin.processorAdds = c.processorAdds;
        plugin.processesInPlace = inPlaceObject;
        plugin.channelModeRequested = c.mode;
        plugin.Configure(44100.0, 4, 2);
        std::vector<std::vector<float>> results;
        for (int block = 0; block < 3; ++block)
        {
            YHostBuffers in(2, 2, n), out(1, 2, n, 0.75f);
            for (int b = 0; b < 2; ++b)
                for (int ch = 0; ch < 2; ++ch)
                {
                    std::vector<float>& channel = in.Channel(b, ch);
                    for (size_t i = 0; i < channel.size(); ++i)
                        channel[i] = 0.5f + float(8 * b + 2 * ch + block) + float(i);
                }
            float* inputs[16] = {};
            float* outputs[8] = {};
            std::copy_n(in.Table(), 16, inputs);
            std::copy_n(out.Table(), 8, outputs);
            if (block > 0)
            {
                if (c.host == Host::InPlace)
                    std::copy_n(inputs, 2, outputs);
                if (c.host == Host::OneOutputBuffer)
                    outputs[1] = outputs[0];
                if (c.host == Host::OutputOnInput0)
                    outputs[1] = inputs[0];
                if (c.host == Host::OutputOnSideChain)
                    outputs[0] = inputs[8];
            }
            const std::vector<std::vector<float>> before = in.data;
            plugin.ProcessBlock(inputs, outputs, n, c.replace);
            seen[block] = plugin.inPlaceEntries;
            for (int ch = 0; ch < 2; ++ch)
                results.emplace_back(outputs[ch], outputs[ch] + n);
            for (size_t k = 0; k < before.size(); ++k)
            {
                const bool written = std::find(outputs, outputs + 2, in.data[k].data()) != outputs + 2;
                if (!written)
                {
                    EXPECT_EQ(before[k], in.data[k]) << c.name << ", block " << block << ", input " << k;
                }
            }
        }
        return results;
    };
    for (const Case& c : cases)
    {
        uint32_t seen[3] = {}, reference[3] = {};
        const auto results = run(c, c.processesInPlace, seen);
        EXPECT_EQ(results, run(c, false, reference)) << c.name;
        const bool allowed = c.processesInPlace && c.replace && !c.processorAdds &&
                             c.mode == YAudioPlugin::ChannelModeLeftRight;
        EXPECT_EQ(seen[0], allowed ? 3u : 0u) << c.name;
        EXPECT_EQ(seen[1], c.inPlace) << c.name;
        EXPECT_EQ(seen[2], c.inPlace) << c.name;
        EXPECT_EQ(reference[1], 0u) << c.name;
    }
}

TEST(YAudioPluginInPlaceTest, TheStereoPairsInPlaceChannelsAreThoseWhoseOutputClashesWithNoOtherEntry)
{
    // Every way the six entries of a stereo block with a side chain (both outputs, both main inputs, both
    // side-chain inputs) can be null or share one of three buffers: an output channel takes its input's
    // copy where its buffer is there and is no other of the six entries' (its own input's aside).
    auto buffers = std::make_unique<YAudioFrameBuffers>();
    float samples[3] = {};
    float* const choices[4] = {nullptr, &samples[0], &samples[1], &samples[2]};
    const YAudioPluginFrame::Counts counts = {2, 1, 2, 2, 2, 2, 2};
    constexpr int kEntries[6] = {0, 1, 8, 9, 0, 1}; // inputs 0, 1, 8, 9, then outputs 0, 1
    for (int code = 0; code < 4096; ++code)
    {
        float* picked[6];
        for (int k = 0, rest = code; k < 6; ++k, rest /= 4)
            picked[k] = choices[rest % 4];
        for (int k = 0; k < 4; ++k)
            buffers->FrameInputs[kEntries[k]] = picked[k];
        for (int k = 4; k < 6; ++k)
            buffers->FrameOutputs[kEntries[k]] = picked[k];
        uint32_t expected = 0;
        for (int c = 0; c < 2; ++c)
        {
            const float* target = picked[4 + c];
            bool alone = target != nullptr;
            for (int k = 0; k < 6; ++k)
                alone = alone && (k == c || k == 4 + c || picked[k] != target);
            expected |= alone ? 1u << c : 0u;
        }
        ASSERT_EQ(expected, YAudioPluginFrame::InPlaceChannels(*buffers, counts)) << code;
    }
}
