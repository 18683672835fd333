// Test support of the product: a prepared effect with a recording host call-back, and channel buffers.
#pragma once

#include "product/YQuandelAudioEffectPlugin.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Records what the DSP object tells its host: call-back commands and the parameter index of command 3.
struct YRecordingHost
{
    // Room for the calls of a test run, so that recording never allocates inside a counted block.
    YRecordingHost()
    {
        commands.reserve(4096);
        changedParameters.reserve(4096);
    }

    std::vector<int32_t> commands;
    std::vector<int32_t> changedParameters;

    static int64_t Callback(int64_t context, int32_t command, YPluginArgumentCell* arguments)
    {
        auto* host = reinterpret_cast<YRecordingHost*>(static_cast<intptr_t>(context));
        host->commands.push_back(command);
        if (command == 3)
            host->changedParameters.push_back(arguments[0].GetInt32());
        return 0;
    }
    int Count(int32_t command) const
    {
        int n = 0;
        for (int32_t c : commands)
            n += c == command ? 1 : 0;
        return n;
    }
    void Clear()
    {
        commands.clear();
        changedParameters.clear();
    }
};

// `channels` buffers of `samples` floats and their pointer table (8 entries, unused ones null).
struct YChannelBuffers
{
    YChannelBuffers(int channels, int samples, float value = 0.0f)
        : data(size_t(channels), std::vector<float>(size_t(samples), value))
    {
        Table();
    }
    // The table of the channels' current storage (a channel may have been replaced since).
    float** Table()
    {
        for (size_t c = 0; c < data.size(); ++c)
            pointers[c] = data[c].data();
        return pointers;
    }

    std::vector<std::vector<float>> data;
    float* pointers[8] = {};
};

// The effect prepared as the effect base prepares it (Prepare, Update, RestartSmoothing) at `rate` with
// `channels` channels, talking to a recording host.
struct YPreparedQuandel
{
    explicit YPreparedQuandel(int channels = 2, double rate = 48000.0, int largestBlock = 4096)
        : effect(std::make_unique<YQuandelAudioEffectPlugin>())
    {
        effect->SetHostCallback(reinterpret_cast<intptr_t>(&host), &YRecordingHost::Callback);
        effect->SetMaximumSubBlock(largestBlock);
        transport.tempo = -1.0;
        transport.position = -1.0;
        effect->PrepareAndUpdate(channels, rate);
        // The first update's description change reaches the host from the editor's idle.
        effect->ProcessUpdate();
        host.Clear();
    }
    YQuandelAudioEffectPlugin& operator*() { return *effect; }
    YQuandelAudioEffectPlugin* operator->() { return effect.get(); }
    YPluginParameterDescriptor& Parameter(int32_t index) { return effect->GetParameter(index); }
    // Sets a number and its previous value, so no ramp follows.
    void SetSteady(int32_t index, double value)
    {
        Parameter(index).number.value = value;
        Parameter(index).number.previous = value;
    }
    // A parameter change as the effect base delivers it: the value, then the pending update that runs
    // before the next block.
    void SetEnum(int32_t index, int32_t item)
    {
        Parameter(index).enumeration.value = item;
        effect->SetUpdatePending();
    }
    // One block in the effect base's order: the pending update, then Process with `transport`.
    void Run(float** inputs, float** sideChain, float** outputs, int samples)
    {
        effect->ProcessPendingUpdate();
        effect->Process(transport, inputs, sideChain, outputs, samples);
    }

    // The blocks' host transport: none at first (tempo and position below 0).
    YHostTransport transport;
    YRecordingHost host;
    std::unique_ptr<YQuandelAudioEffectPlugin> effect;
};

// A sine of `frequency` Hz at `rate`, peak `amplitude`.
inline std::vector<float> YSine(int samples, double frequency, double rate, double amplitude)
{
    std::vector<float> x(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        x[size_t(i)] = float(amplitude * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / rate));
    return x;
}

// Root mean square of samples first ... last - 1.
inline double YRms(const std::vector<float>& x, size_t first, size_t last)
{
    double sum = 0.0;
    for (size_t i = first; i < last; ++i)
        sum += double(x[i]) * double(x[i]);
    return std::sqrt(sum / double(last - first));
}
