// YAudioPlugin sub-blocks: channel modes around the processing, event offsets and parameter interpolation.
#include "dsp/vector/YVector.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YDelayThroughQueue.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int kPerBus = YAudioPluginFrame::PerBus;
// Host parameter changes above this size are interpolated across the block.
constexpr double kInterpolationThreshold = 1e-5;

// Mid in the left buffer, side in the right: both from the old values of both channels.
void Encode(float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        left[i] = (l + r) * 0.5f;
        right[i] = (l - r) * 0.5f;
    }
}

// Left and right back from mid and side, from the old values of both.
void Decode(float* mid, float* side, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float m = mid[i];
        const float s = side[i];
        mid[i] = m + s;
        side[i] = m - s;
    }
}

void Negate(float* samples, int n)
{
    for (int i = 0; i < n; ++i)
        samples[i] = -samples[i];
}

void SwapPair(float** table, int bus)
{
    if (table != nullptr)
        std::swap(table[kPerBus * bus], table[kPerBus * bus + 1]);
}

// What a channel mode does after processing, by mode (index 0 is "Left + Right").
struct ModeSteps
{
    bool pass;
    bool swapBack;
    bool decode;
};

constexpr ModeSteps kAfterProcessing[12] = {
    {false, false, false}, // 0 Left + Right
    {true, false, false},  // 1 Left
    {true, true, false},   // 2 Right
    {true, false, true},   // 3 Mid
    {true, true, true},    // 4 Side
    {false, false, true},  // 5 Mid + Side
    {false, false, false}, // 6 Left + Right (neg): the right output keeps the sign change
    {true, false, false},  // 7 Left & zero Right
    {true, true, false},   // 8 Right & zero Left
    {true, false, true},   // 9 Mid & zero Side
    {true, true, true},    // 10 Side & zero Mid
    {false, false, false}, // 11 Surround
};
} // namespace

void YAudioPluginFrame::ConvertChannelModeBefore(YAudioPlugin& plugin, float** inputs, float** outputs,
                                                 int32_t count)
{
    const int inputBuses = ClampBuses(plugin.GetInputBusCount());
    for (int b = 0; b < inputBuses; ++b)
    {
        float* left = inputs[kPerBus * b];
        float* right = inputs[kPerBus * b + 1];
        switch (plugin.frameLayout.channelMode)
        {
        case YAudioPlugin::ChannelModeRight:
            SwapPair(inputs, b);
            SwapPair(outputs, b);
            break;
        case YAudioPlugin::ChannelModeMid:
        case YAudioPlugin::ChannelModeMidSide:
            Encode(left, right, count);
            break;
        case YAudioPlugin::ChannelModeSide:
            Encode(left, right, count);
            SwapPair(inputs, b);
            SwapPair(outputs, b);
            break;
        case YAudioPlugin::ChannelModeLeftRightNegative:
            Negate(right, count);
            break;
        case YAudioPlugin::ChannelModeLeftZeroRight:
            YVector::Zero(right, count);
            break;
        case YAudioPlugin::ChannelModeRightZeroLeft:
            SwapPair(inputs, b);
            SwapPair(outputs, b);
            YVector::Zero(inputs[kPerBus * b + 1], count);
            break;
        case YAudioPlugin::ChannelModeMidZeroSide:
            Encode(left, right, count);
            YVector::Zero(right, count);
            break;
        case YAudioPlugin::ChannelModeSideZeroMid:
            Encode(left, right, count);
            SwapPair(inputs, b);
            SwapPair(outputs, b);
            YVector::Zero(inputs[kPerBus * b + 1], count);
            break;
        default:
            break;
        }
    }
}

void YAudioPluginFrame::ConvertChannelModeAfter(YAudioPlugin& plugin, float** inputs, float** outputs,
                                                int32_t count)
{
    const int mode = plugin.frameLayout.channelMode;
    if (mode < 0 || mode >= YAudioPlugin::ChannelModeCount)
        return;
    const ModeSteps steps = kAfterProcessing[mode];
    const int inputBuses = inputs != nullptr ? ClampBuses(plugin.GetInputBusCount()) : 0;
    const int outputBuses = ClampBuses(plugin.GetOutputBusCount());
    for (int b = 0; b < outputBuses; ++b)
    {
        const int e = kPerBus * b;
        if (steps.pass)
        {
            // The unprocessed channel is delayed like the processed one.
            const float* source = b < inputBuses ? inputs[e + 1] : plugin.frameBuffers.Silent(count);
            YDelayThroughQueue(plugin.channelModeLines[e + 1], outputs[e + 1], source, count);
            plugin.ProcessUnprocessedChannel(outputs[e + 1], count, 1);
        }
        if (steps.swapBack)
        {
            if (b < inputBuses)
                SwapPair(inputs, b);
            SwapPair(outputs, b);
        }
        if (steps.decode)
            Decode(outputs[e], outputs[e + 1], count);
    }
    // Input buses without an output bus were swapped too; undo that for the meters.
    if (steps.swapBack)
        for (int b = outputBuses; b < inputBuses; ++b)
            SwapPair(inputs, b);
}

void YAudioPluginFrame::SelectSurroundChannels(YAudioPlugin& plugin, float** inputs, float** outputs,
                                               int32_t count)
{
    YAudioFrameBuffers& buffers = plugin.frameBuffers;
    const Counts counts = GetCounts(plugin);
    const int inputBuses = inputs != nullptr ? counts.inputBuses : 0;
    const int outputBuses = counts.outputBuses;
    const int channels = counts.channels;
    std::fill(std::begin(buffers.RemappedInputs), std::end(buffers.RemappedInputs), nullptr);
    std::fill(std::begin(buffers.RemappedOutputs), std::end(buffers.RemappedOutputs), nullptr);
    for (int b = 0; b < inputBuses; ++b)
    {
        int next = kPerBus * b;
        for (int c = 0; c < channels; ++c)
        {
            const int e = kPerBus * b + c;
            if (plugin.surroundApplied[c])
                buffers.RemappedInputs[next++] = inputs[e];
            else if (b < outputBuses && outputs[e] != inputs[e])
                YDelayThroughQueue(plugin.channelModeLines[e], outputs[e], inputs[e], count);
        }
    }
    for (int b = 0; b < outputBuses; ++b)
    {
        int next = kPerBus * b;
        for (int c = 0; c < channels; ++c)
        {
            const int e = kPerBus * b + c;
            if (plugin.surroundApplied[c])
                buffers.RemappedOutputs[next++] = outputs[e];
            else if (b >= inputBuses && outputs[e] != nullptr)
                YVector::Zero(outputs[e], count);
        }
    }
}

void YAudioPlugin::ProcessSubBlocks(float** inputs, float** outputs, int32_t count)
{
    YAudioPluginFrame::ProcessSubBlocks(*this, inputs, outputs, count, YAudioPluginFrame::GetCounts(*this));
}

void YAudioPluginFrame::ProcessSubBlocks(YAudioPlugin& plugin, float** inputs, float** outputs, int32_t count,
                                         const Counts& counts)
{
    plugin.PrepareForProcessingOnce(inputs, outputs, count);

    const int inputBuses = inputs != nullptr ? counts.inputBuses : 0;
    const int outputBuses = counts.outputBuses;
    const int frameInputs = counts.frameInputs;
    const int frameOutputs = counts.frameOutputs;

    float** processInputs = inputBuses > 0 ? inputs : nullptr;
    float** processOutputs = outputs;
    bool convert = false;
    if (plugin.frameLayout.channelMode != YAudioPlugin::ChannelModeLeftRight)
    {
        if (frameInputs == 2 && frameOutputs >= 2 && inputBuses > 0 && inputs[0] != inputs[1] &&
            outputs[0] != outputs[1])
        {
            convert = true;
            ConvertChannelModeBefore(plugin, inputs, outputs, count);
        }
        else if (plugin.frameLayout.channelMode == YAudioPlugin::ChannelModeSurround &&
                 plugin.surroundCount != std::max(frameInputs, frameOutputs))
        {
            SelectSurroundChannels(plugin, inputs, outputs, count);
            processInputs = inputBuses > 0 ? plugin.frameBuffers.RemappedInputs : nullptr;
            processOutputs = plugin.frameBuffers.RemappedOutputs;
        }
    }

    int subBlock = plugin.maxSubBlockLength;
    bool interpolating = false;
    // Saturates instead of wrapping while nothing looks (no watches).
    plugin.framesSinceBytesLook = std::min<uint32_t>(plugin.framesSinceBytesLook + uint32_t(count), 1u << 30);
    // While no value moves and none was set, neither the look before an interpolated block nor the
    // follow of a short one has anything to do.
    if (!WatchesQuiet(plugin))
    {
        if (count > plugin.interpolationSubBlockLength)
        {
            interpolating = plugin.InterpolationPrepare(count);
            if (interpolating)
                subBlock = std::min(subBlock, plugin.interpolationSubBlockLength);
        }
        else
        {
            InterpolationFollow(plugin);
        }
    }
    if (subBlock <= 0)
        subBlock = 256;

    // Queued events are applied whatever the switch says now: it decided their queueing when they came
    // (and events due at once wait here while a re-initialisation kept them out).
    const bool events = !plugin.scheduledEvents.IsEmpty() || plugin.scheduledEvents.HasCoalesced();
    if (subBlock < count || events)
    {
        double position = 0.0;
        double beatsPerSample = 0.0;
        if (plugin.wantsHostTransport)
        {
            position = plugin.transport.position;
            beatsPerSample = plugin.transport.tempo / (plugin.sampleRate * 60.0);
        }
        // The sub-blocks' tables: the processed channels' entries, null in the rest of the block's buses
        // and beyond them (as far as an earlier block's reached: the counts stay as they are while the
        // block holds the processing lock).
        YAudioFrameBuffers& buffers = plugin.frameBuffers;
        float** localInputs = buffers.SubBlockInputs;
        float** localOutputs = buffers.SubBlockOutputs;
        const int reach = kPerBus * counts.maxBuses;
        for (int e = 0; e < reach; ++e)
        {
            const int b = e / kPerBus;
            const int c = e % kPerBus;
            localInputs[e] = b < inputBuses && c < frameInputs ? processInputs[e] : nullptr;
            localOutputs[e] = b < outputBuses && c < frameOutputs ? processOutputs[e] : nullptr;
        }
        if (buffers.SubBlockReach > reach)
        {
            std::fill(localInputs + reach, localInputs + buffers.SubBlockReach, nullptr);
            std::fill(localOutputs + reach, localOutputs + buffers.SubBlockReach, nullptr);
        }
        buffers.SubBlockReach = reach;

        int remaining = count;
        int cuts = 0;
        const int floodSlice = std::max(1, count / MaximumEventCuts);
        while (remaining > 0)
        {
            int n = std::min(remaining, subBlock);
            plugin.transport.position = position;
            if (events)
            {
                const int least = cuts < MaximumEventCuts ? 1 : floodSlice;
                n = ApplyDueScheduledEvents(plugin, n, least);
                ++cuts;
            }
            plugin.Process(inputBuses > 0 ? localInputs : nullptr, localOutputs, n);
            remaining -= n;
            if (remaining > 0)
            {
                if (interpolating)
                    plugin.InterpolationProcess(n);
                for (int e = 0; e < reach; ++e)
                {
                    if (localInputs[e] != nullptr)
                        localInputs[e] += n;
                    if (localOutputs[e] != nullptr)
                        localOutputs[e] += n;
                }
                position += n * beatsPerSample;
            }
        }
    }
    else
    {
        plugin.Process(processInputs, processOutputs, count);
    }

    if (interpolating)
        plugin.InterpolationFinish();
    if (convert)
        ConvertChannelModeAfter(plugin, inputs, outputs, count);
    plugin.ProcessMeters(processInputs, processOutputs, count);
}

bool YAudioPlugin::InterpolationPrepare(int32_t count)
{
    const int adapters = automationAdapters.GetCount();
    const int listed = std::min(interpolatedIndices.GetCount(), interpolationWatches.GetCount());
    const int records = interpolationRecords.GetCount();
    if (interpolationReset.load(std::memory_order_acquire))
    {
        // The follow clears the reset.
        YAudioPluginFrame::InterpolationFollow(*this);
        return false;
    }
    bool anyMoving = false;
    // The positions of the records looked at, in order: a record passed over is quiet (not moving, its
    // start at its target), so the preparation below would leave it as it is.
    const int capacity = interpolationMoving.GetCount();
    int32_t* const list = interpolationMoving.GetItems();
    int lookedAt = 0;
    auto look = [&](int i)
    {
        YInterpolationWatch& watch = interpolationWatches[i];
        if (watch.Unchanged())
            return;
        if (i >= records)
            return;
        if (lookedAt < capacity)
            list[lookedAt++] = i;
        YInterpolationRecord& record = interpolationRecords[i];
        if (record.AdapterIndex >= 0 && record.AdapterIndex < adapters)
            watch.Read(*automationAdapters[record.AdapterIndex], record);
        record.Step = record.Target - record.Start;
        record.Moving = std::fabs(record.Step) > kInterpolationThreshold;
        anyMoving = anyMoving || record.Moving;
        watch.Settle(record);
    };
    YAudioPluginFrame::LookAtWatches(*this, listed, look);
    if (!anyMoving || count <= 1)
        return false;
    // The records that ramp are listed, so that the sub-blocks and the block's end go over them alone;
    // every other record looked at starts the next block where it stands now. The ramping ones are a part
    // of those looked at, kept in order in the front of the same list.
    int moving = 0;
    for (int k = 0; k < lookedAt; ++k)
    {
        const int i = list[k];
        YInterpolationRecord& record = interpolationRecords[i];
        if (!record.Moving || record.AdapterIndex < 0 || record.AdapterIndex >= adapters)
        {
            record.Start = record.Target;
            interpolationWatches[i].Settle(record);
            continue;
        }
        list[moving++] = i;
        AutomationAdapter* adapter = automationAdapters[record.AdapterIndex];
        record.Step /= count;
        record.Current = record.Start;
        adapter->SetInterpolating(record.SubIndex, true);
        adapter->SetValue(record.SubIndex, true, record.Current);
    }
    interpolationMovingCount = moving;
    OnParametersChanged();
    return true;
}

void YAudioPlugin::InterpolationProcess(int32_t samples)
{
    // The listed records are those InterpolationPrepare set ramping; adapters are not removed while a
    // block runs (removal takes the processing lock).
    for (int k = 0; k < interpolationMovingCount; ++k)
    {
        YInterpolationRecord& record = interpolationRecords[interpolationMoving[k]];
        record.Current += record.Step * samples;
        automationAdapters[record.AdapterIndex]->SetValue(record.SubIndex, true, record.Current);
    }
    OnParametersChanged();
}

void YAudioPlugin::InterpolationFinish()
{
    for (int k = 0; k < interpolationMovingCount; ++k)
    {
        const int i = interpolationMoving[k];
        YInterpolationRecord& record = interpolationRecords[i];
        record.Start = record.Target;
        AutomationAdapter* adapter = automationAdapters[record.AdapterIndex];
        adapter->SetInterpolating(record.SubIndex, false);
        adapter->SetValue(record.SubIndex, true, record.Target);
        record.Moving = false;
        interpolationWatches[i].Settle(record);
    }
    interpolationMovingCount = 0;
    OnParametersChanged();
}

void YAudioPluginFrame::InterpolationFollow(YAudioPlugin& plugin)
{
    // A block too short to interpolate runs at the values the host set, so the next interpolated block
    // must ramp from those and not from values the processor had blocks ago.
    const int adapters = plugin.automationAdapters.GetCount();
    const int records = plugin.interpolationRecords.GetCount();
    const int listed =
        std::min(plugin.interpolatedIndices.GetCount(), plugin.interpolationWatches.GetCount());
    // Cleared only when set, so that a block in which it was not costs no sequentially consistent store
    // (an exchange). A reset asked for after the look is honoured by a later block. Whoever asks for a
    // reset has written values (a load, random settings): the look compares the watched bytes however
    // the change mark stands.
    bool reset = false;
    if (plugin.interpolationReset.load(std::memory_order_acquire))
    {
        plugin.interpolationReset.store(false);
        reset = true;
    }
    auto look = [&](int i)
    {
        // A quiet record whose value did not change already starts where the host set it.
        YInterpolationWatch& watch = plugin.interpolationWatches[i];
        if (watch.Unchanged())
            return;
        if (i >= records)
            return;
        YInterpolationRecord& record = plugin.interpolationRecords[i];
        if (record.AdapterIndex >= 0 && record.AdapterIndex < adapters)
            record.Start = watch.Read(*plugin.automationAdapters[record.AdapterIndex], record);
        watch.Settle(record);
    };
    LookAtWatches(plugin, listed, look, reset);
}
