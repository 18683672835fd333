// YAudioPlugin pass-through and buffer repair: the bypassed and busy blocks, the bypass mix, the host's
// tables with missing channels.
#include "dsp/vector/YVector.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YDelayThroughQueue.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>

namespace
{
constexpr int kPerBus = YAudioPluginFrame::PerBus;
} // namespace

void YAudioPluginFrame::PassThroughBusy(YAudioPlugin& plugin, const float* const* inputs,
                                        float* const* outputs, int32_t count, bool replace)
{
    if (outputs == nullptr || outputs[0] == nullptr)
        return;
    YAudioFrameBuffers& buffers = plugin.frameBuffers;
    YTryLocker configuration(buffers.ConfigurationLock, 0);
    if (!configuration.IsLocked())
    {
        // Processing is being re-configured right now: nothing of the frame can be read safely.
        if (replace)
            ZeroChannels(outputs, 0, 1, 0, PerBus, count);
        return;
    }
    const Counts counts = GetCounts(plugin);
    if (plugin.inputChannelNames.GetCount() == 0)
    {
        // A product without inputs: silence.
        if (replace)
            ZeroChannels(outputs, 0, 1, 0, counts.frameOutputs, count);
        return;
    }
    LoadFrameTables(plugin, inputs, outputs, counts.inputBuses, counts.outputBuses);
    if (counts.inputBuses > 0)
        plugin.FixAudioBuffers(buffers.FrameInputs, plugin.hostInputChannels, counts.channels,
                               counts.inputBuses, true, count);
    plugin.FixAudioBuffers(buffers.FrameOutputs, plugin.hostOutputChannels, counts.channels,
                           counts.outputBuses, false, count);
    plugin.PassThrough(counts.inputBuses > 0 ? buffers.FrameInputs : nullptr, buffers.FrameOutputs, count,
                       replace);
}

void YAudioPluginFrame::MixBypass(YAudioPlugin& plugin, float* const* passed, float* const* outputs,
                                  int32_t count)
{
    // One fade for every channel of every bus: the channels are gathered into one table.
    const Counts counts = GetCounts(plugin);
    const float* off[Entries];
    const float* on[Entries];
    float* out[Entries];
    int32_t channels = 0;
    for (int b = 0; b < counts.outputBuses; ++b)
        for (int c = 0; c < counts.frameOutputs; ++c)
        {
            const int e = PerBus * b + c;
            if (passed[e] == nullptr || outputs[e] == nullptr)
                continue;
            off[channels] = passed[e];
            on[channels] = outputs[e];
            out[channels] = outputs[e];
            ++channels;
        }
    plugin.bypassFade.Mix(off, on, out, channels, count);
}

void YAudioPlugin::FixAudioBuffers(float** pointers, int32_t hostChannels, int32_t channels, int32_t buses,
                                   bool input, int32_t count)
{
    // A failure ends the repair quietly (a YException) or reported (any other).
    YGuard("YAudioPlugin::FixAudioBuffers",
           [&] {
               YAudioPluginFrame::RepairBuffers(*this, pointers, hostChannels, channels, buses, input, count);
           });
}

void YAudioPluginFrame::RepairBuffers(YAudioPlugin& plugin, float** pointers, int32_t hostChannels,
                                      int32_t channels, int32_t buses, bool input, int32_t count)
{
    YAudioFrameBuffers& frameBuffers = plugin.frameBuffers;
    if (pointers == nullptr)
        return;
    channels = YAudioPluginFrame::ClampChannels(channels);
    buses = YAudioPluginFrame::ClampBuses(buses);
    float* substitute = input ? const_cast<float*>(frameBuffers.Silent(count)) : frameBuffers.Discard(count);
    if (hostChannels == 0)
    {
        // A host without channels on this side repairs nothing, but a missing buffer is still never
        // dereferenced.
        for (int e = 0; e < kPerBus * buses; ++e)
            if (pointers[e] == nullptr && e % kPerBus < channels)
                pointers[e] = substitute;
        return;
    }
    // Channels the host provides: a missing one repeats the one before it.
    const int provided = hostChannels < 1 || hostChannels >= channels ? channels : hostChannels;
    for (int b = 0; b < buses; ++b)
    {
        float** bus = pointers + kPerBus * b;
        if (bus[0] == nullptr)
        {
            std::fill(bus, bus + channels, substitute);
            continue;
        }
        for (int c = 1; c < provided; ++c)
            if (bus[c] == nullptr)
                bus[c] = bus[c - 1];
        for (int c = provided; c < channels; ++c)
            bus[c] = substitute;
        if (input && hostChannels == 1 && channels == 2)
        {
            // A mono host feeding a stereo plug-in: the right channel is a copy of the left, in a buffer
            // of its own (the frame's copy of that entry, which the input copy then works on in place).
            float* duplicate = frameBuffers.InputCopy(kPerBus * b + 1, count);
            YVector::Copy(bus[0], duplicate, count);
            bus[1] = duplicate;
        }
    }
}

void YAudioPlugin::PassThrough(float** inputs, float** outputs, int32_t count, bool replace)
{
    const YAudioPluginFrame::Counts counts = YAudioPluginFrame::GetCounts(*this);
    const int common = inputs != nullptr ? std::min(counts.inputBuses, counts.outputBuses) : 0;
    for (int b = 0; b < common; ++b)
    {
        for (int c = 0; c < counts.frameOutputs; ++c)
        {
            const int e = kPerBus * b + c;
            const float* source = inputs[e];
            float* destination = outputs[e];
            if (source == nullptr || destination == nullptr)
                continue;
            if (passThroughDelay > 0)
            {
                if (replace)
                {
                    YDelayThroughQueue(passThroughLines[e], destination, source, count);
                }
                else
                {
                    float* delayed = frameBuffers.Temporary(count);
                    YDelayThroughQueue(passThroughLines[e], delayed, source, count);
                    YVector::AddI(delayed, destination, count);
                }
            }
            else if (replace)
            {
                if (source != destination)
                    YVector::Copy(source, destination, count);
            }
            else
            {
                YVector::AddI(source, destination, count);
            }
        }
    }
    // Output buses without an input bus carry silence (which adds nothing in accumulating mode).
    if (replace)
        YAudioPluginFrame::ZeroChannels(outputs, common, counts.outputBuses, 0, counts.frameOutputs, count);
}
