// YAudioPlugin processing set-up: InitProcessing, oversampler, delay lines, latency, tail, panic.
#include "core/sync/YLocker.h"
#include "dsp/analysis/YAGCMatcher.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YDelayThroughQueue.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>

namespace
{
constexpr int kPerBus = YAudioPluginFrame::PerBus;
// The oversampler supports factors up to 16.
constexpr int kMaximumUpsamplingFactor = 16;
} // namespace

void YAudioPlugin::InitProcessing()
{
    YGuard("YAudioPlugin::InitProcessing", [&] { YAudioPluginFrame::Initialize(*this); });
}

void YAudioPluginFrame::Initialize(YAudioPlugin& plugin)
{
    YLocker initialization(plugin.initializationLock);
    YLocker editor(plugin.editorLock);
    YLocker processing(plugin.processingLock);
    // Blocks passing through meanwhile keep away from the buffers and delay lines changed here.
    YLocker configuration(plugin.frameBuffers.ConfigurationLock);

    const int factor = std::max(1, plugin.frameLayout.upsamplingFactor);
    plugin.sampleRate = factor * plugin.hostSampleRate;

    // Channel mode in effect; an unknown stored mode counts as "Left + Right".
    const int32_t requested = plugin.channelModeRequested.load();
    const YAudioPlugin::ChannelModeInfo* info = plugin.GetChannelModeInfo(requested);
    plugin.frameLayout.channelMode =
        info != nullptr ? requested : int32_t(YAudioPlugin::ChannelModeLeftRight);
    if (info == nullptr)
        info = plugin.GetChannelModeInfo(YAudioPlugin::ChannelModeLeftRight);
    plugin.modeProcessedChannels = info->processedChannels;
    plugin.modeFrameChannels = info->frameChannels;
    if (plugin.frameLayout.channelMode == YAudioPlugin::ChannelModeSurround)
    {
        plugin.surroundCount = 0;
        for (int c = 0; c < 8; ++c)
        {
            plugin.surroundApplied[c] = plugin.surroundRequested[c];
            plugin.surroundCount += plugin.surroundApplied[c] ? 1 : 0;
        }
        plugin.modeProcessedChannels = std::min(8, plugin.surroundCount);
    }

    // The processor output count reads the frame input count just stored.
    plugin.frameLayout.frameInputChannels = plugin.GetInputChannels();
    plugin.frameLayout.frameOutputChannels = plugin.GetOutputChannels();
    plugin.processorInputChannels = plugin.GetProcessingInputChannels();
    plugin.processorOutputChannels = plugin.GetProcessingOutputChannels();
    const Counts counts = GetCounts(plugin);
    const int commonBuses = std::min(counts.inputBuses, counts.outputBuses);

    plugin.PrepareOversampler(true);

    const int blockSize = std::clamp<int>(plugin.maximumBlockSize, 1, YAudioPlugin::MaximumBlockSize);
    const int processingBlockSize = factor * blockSize;
    const int latencySamples = plugin.GetLatencySamples();

    // The channel a single-channel mode leaves unprocessed is delayed like the processed one (in
    // processing-rate samples: the channel modes run inside the oversampled processing).
    plugin.channelModeDelay = 0;
    if (plugin.modeProcessedChannels < 2)
    {
        plugin.channelModeDelay = std::max(0, latencySamples);
        for (int b = 0; b < counts.outputBuses; ++b)
            plugin.ResetDelayLine(plugin.channelModeLines[kPerBus * b + 1], plugin.channelModeDelay);
    }
    else if (plugin.frameLayout.channelMode == YAudioPlugin::ChannelModeSurround &&
             plugin.surroundCount != counts.channels)
    {
        plugin.channelModeDelay = std::max(0, latencySamples);
        for (int b = 0; b < counts.maxBuses; ++b)
            for (int c = 0; c < counts.channels; ++c)
                plugin.ResetDelayLine(plugin.channelModeLines[kPerBus * b + c], plugin.channelModeDelay);
    }
    for (int b = 0; b < counts.maxBuses; ++b)
        for (int c = 0; c < counts.channels; ++c)
            YReserveDelayQueue(plugin.channelModeLines[kPerBus * b + c], 0, processingBlockSize);

    // Pass-through delay: resized, never emptied, so a pass-through period continues without a gap.
    plugin.passThroughDelay = std::max(0, latencySamples / factor + plugin.GetOversamplerLatency());
    const float zero = 0.0f;
    for (int b = 0; b < commonBuses; ++b)
    {
        for (int c = 0; c < counts.channels; ++c)
        {
            YArrayQueue<float>& line = plugin.passThroughLines[kPerBus * b + c];
            if (plugin.passThroughDelay > 0)
                line.Resize(&zero, plugin.passThroughDelay);
            YReserveDelayQueue(line, 0, blockSize);
        }
    }

    // Automatic gain compensation, measured at the host rate on the input delayed by the latency.
    plugin.agcMeasuring = plugin.agc;
    if (plugin.agc)
    {
        if (plugin.agcMatcher == nullptr)
            plugin.agcMatcher = std::make_unique<YAGCMatcher>();
        plugin.agcMatcher->Latency = plugin.passThroughDelay;
        plugin.agcMatcher->Prepare(plugin.hostSampleRate, std::max(1, counts.channels), blockSize);
    }

    // A new set-up starts where the bypass switch stands, without a fade.
    plugin.bypassFade.Prepare(plugin.hostSampleRate, !plugin.bypass.load());
    plugin.bypassOffset.store(0);

    plugin.limiter.SetActive(plugin.limiterEnabled);
    if (plugin.limiterEnabled)
        plugin.limiter.Prepare(plugin.hostSampleRate, counts.channels);

    // Every buffer the frame touches is sized here, so steady-state blocks allocate nothing; the blocks
    // write the samples they use.
    plugin.frameBuffers.Reserve(counts.maxBuses, counts.channels, blockSize, processingBlockSize);
    plugin.preparedBlockSize.store(blockSize);

    plugin.ResetNotes();
    if (plugin.editorExists)
        plugin.PostProcessingInitialized();
}

void YAudioPlugin::ReinitializeProcessing()
{
    YLocker initialization(initializationLock);
    YLocker editor(editorLock);
    YLocker processing(processingLock);
    InitProcessing();
    interpolationReset = true;
}

void YAudioPlugin::SetUpsamplingFactor(int32_t factor)
{
    // A stored factor is untrusted: the oversampler knows 1 (off) to 16.
    factor = std::clamp(factor, 1, kMaximumUpsamplingFactor);
    if (factor == frameLayout.upsamplingFactor)
        return;
    YLocker initialization(initializationLock);
    YLocker editor(editorLock);
    YLocker processing(processingLock);
    frameLayout.upsamplingFactor = factor;
    InitProcessing();
}

void YAudioPlugin::PrepareOversampler(bool prepare)
{
    // Off (factor 1) needs neither the filters nor the channel states: an instance that never
    // oversamples makes none. A factor set later prepares them here, on the thread that sets it.
    if (prepare && oversampler == nullptr && frameLayout.upsamplingFactor < 2)
        return;
    if (oversampler == nullptr)
        oversampler = std::make_unique<YOversampler>();
    if (!prepare)
        return;
    YLocker processing(processingLock);
    const int factor = std::max(1, frameLayout.upsamplingFactor);
    bool changed = oversampler->Configure(factor, highQualityUpsampling, hostSampleRate);
    const int buses = YAudioPluginFrame::ClampBuses(std::max(GetInputBusCount(), GetOutputBusCount()));
    const int channels = YAudioPluginFrame::ClampChannels(
        std::max(frameLayout.frameInputChannels, frameLayout.frameOutputChannels));
    const int blockSize = std::clamp<int>(maximumBlockSize, 1, MaximumBlockSize);
    const size_t needed = factor >= 2 ? size_t(factor) * size_t(blockSize) : 0;
    for (int b = 0; b < buses; ++b)
    {
        for (int c = 0; c < channels; ++c)
        {
            std::unique_ptr<YOversampler::ChannelState>& state = oversamplerStates[kPerBus * b + c];
            if (state == nullptr)
            {
                state = std::make_unique<YOversampler::ChannelState>();
                changed = true;
            }
            // A longer host block than before needs larger buffers, prepared here and not in a block.
            if (state->UpsampledInput.capacity() < needed || state->OversampledOutput.capacity() < needed)
                changed = true;
            if (changed)
                oversampler->PrepareChannel(*state, blockSize);
        }
    }
}

int32_t YAudioPlugin::GetOversamplerLatency()
{
    if (frameLayout.upsamplingFactor < 2)
        return 0;
    PrepareOversampler(false);
    return oversampler->GetLatency();
}

int32_t YAudioPlugin::GetLatency()
{
    return GetLatencySamples() / std::max(1, frameLayout.upsamplingFactor) + GetOversamplerLatency();
}

void YAudioPlugin::UpdateLatency()
{
    const int32_t latency = GetLatency();
    if (latency == reportedLatency)
        return;
    reportedLatency = latency;
    if (adapter != nullptr)
        adapter->ReportLatency();
}

uint32_t YAudioPlugin::GetTailLength()
{
    const int32_t tail = GetTailSamples();
    if (tail < 0)
        return 0xffffffffu;
    const int factor = std::max(1, frameLayout.upsamplingFactor);
    uint32_t result = uint32_t(tail / factor);
    if (factor >= 2)
    {
        PrepareOversampler(false);
        const int f = oversampler->GetFactor();
        if (f >= 2)
        {
            // The long filter adds the smaller share to the tail.
            if (!oversampler->IsHighQuality())
                result += 1024;
            else
                result += uint32_t((oversampler->UsesLongFilter() ? 512 : 2048) / f);
        }
    }
    return result;
}

void YAudioPlugin::ResetDelayLine(YArrayQueue<float>& line, int32_t n)
{
    const float zero = 0.0f;
    line.Clear();
    line.PushRepeated(&zero, std::max(0, n));
}

void YAudioPlugin::ProcessPanic()
{
    YGuard("YAudioPlugin::ProcessPanic",
           [&]
           {
               YMIDIProcessorBase::ProcessPanic();
               PostPanic();
           });
}

void YAudioPlugin::ProcessProgramChange(int32_t offset, double time, int channel, int program)
{
    YGuard("YAudioPlugin::ProcessProgramChange",
           [&]
           {
               YMIDIProcessorBase::ProcessProgramChange(offset, time, channel, program);
               PostProgramChange(program);
           });
}

void YAudioPlugin::FreeProcessingResources()
{
    for (std::unique_ptr<YOversampler::ChannelState>& state : oversamplerStates)
        state.reset();
    oversampler.reset();
    agcMatcher.reset();
}
