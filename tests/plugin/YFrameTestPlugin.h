// Test doubles of the block frame: a plug-in whose processing copies its input, and an interpolated
// parameter.
#pragma once

#include "core/YException.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

// One interpolated host parameter: the host sees `host`, the processor reads `processor`, which follows
// the frame's interpolation while it is on.
class YTestInterpolatedParameter : public YAudioPlugin::AutomationAdapter
{
public:
    explicit YTestInterpolatedParameter(double value, bool isInterpolated = true)
        : host(value)
        , processor(value)
        , interpolated(isInterpolated)
    {
    }

    void SetValue(int32_t, bool, double value) override
    {
        processor = value;
        if (!interpolating)
            host = value;
        MarkValuesChanged();
    }
    double GetValue(int32_t) override
    {
        ++valueReads;
        return host;
    }
    // With `watched`, the frame watches `host` and asks GetValue only when it changed.
    const void* GetValueSource(int32_t, int32_t& size) override
    {
        size = watched ? int32_t(sizeof(host)) : 0;
        return watched ? &host : nullptr;
    }
    bool IsInterpolated(int32_t) override { return interpolated; }
    void SetInterpolating(int32_t, bool on) override
    {
        interpolating = on;
        processor = host;
    }

    double host;
    double processor;
    bool interpolated = true;
    bool interpolating = false;
    bool watched = false;
    int valueReads = 0;
};

// A plug-in with `inputs` and `outputs` offered channels whose processing copies each input channel it
// handles to its output (or writes silence, or a gain), recording every call. Records go into fixed
// storage so that a recorded block allocates nothing.
class YFrameTestPlugin : public YAudioPlugin
{
public:
    enum class Kind
    {
        Copy,
        Silence,
        Gain,
        Throw,      // raises a YException, so the block passes through
        ThrowOther, // raises an exception of the standard library, which passes the block through too
    };

    static constexpr int MaximumCalls = 64;

    // The frame's scan of the watched values.
    const YInterpolationScan& Scan() const { return interpolationScan; }

    YFrameTestPlugin(int inputs = 2, int outputs = 2, int perBus = 2)
    {
        for (int i = 0; i < inputs; ++i)
            inputChannelNames.Add(YString("In"));
        for (int i = 0; i < outputs; ++i)
            outputChannelNames.Add(YString("Out"));
        channelsPerBus = perBus;
    }

    // Sample rate, maximum block size and host channel counts; then a fresh InitProcessing.
    void Configure(double rate, int hostInputs, int hostOutputs, int maximumBlock = 4096)
    {
        SetSampleRate(rate);
        SetMaximumBlockSize(maximumBlock);
        SetChannelCounts(hostInputs, hostOutputs);
        InitProcessing();
    }

    void InitProcessing() override
    {
        ++initCount;
        YAudioPlugin::InitProcessing();
    }
    bool ReadsSideChainInputs() override
    {
        ++sideChainQuestions;
        return readsSideChain;
    }
    int32_t GetLatencySamples() override { return latency; }
    int32_t GetTailSamples() override { return tail; }
    double GetOutputLimit() override { return outputLimit; }

    void Process(float** in, float** out, int32_t n) override
    {
        if (callCount < MaximumCalls)
        {
            calls[callCount] = n;
            parameterAtCall[callCount] = parameter != nullptr ? parameter->processor : -1.0;
            notesAtCall[callCount] = noteCount;
            positionAtCall[callCount] = transport.position;
            ++callCount;
        }
        inPlaceEntries = 0;
        for (int e = 0; e < 16; ++e)
        {
            if (in != nullptr && in[e] != nullptr && in[e] == out[e])
                inPlaceEntries |= 1u << e;
            firstInputSample[e] = in != nullptr && in[e] != nullptr ? in[e][0] : -1.0f;
            for (int k = 0; k < std::min<int>(n, RecordedSamples); ++k)
                inputSamples[e][k] = in != nullptr && in[e] != nullptr ? in[e][k] : -1.0f;
        }
        if (kind == Kind::Throw)
            YThrow("Test failure.");
        if (kind == Kind::ThrowOther)
            throw std::runtime_error("test failure");
        const int buses = std::clamp(int(GetOutputBusCount()), 0, 16);
        const int channels = std::clamp(int(processorOutputChannels), 0, 8);
        for (int b = 0; b < buses; ++b)
        {
            for (int c = 0; c < channels; ++c)
            {
                const int e = 8 * b + c;
                float* o = out[e];
                const float* i = in != nullptr ? in[e] : nullptr;
                if (o == nullptr)
                    continue;
                for (int k = 0; k < n; ++k)
                {
                    const float x = i != nullptr ? i[k] : 0.0f;
                    o[k] = kind == Kind::Copy ? x : kind == Kind::Gain ? gain * x : 0.0f;
                }
            }
        }
    }

    void ProcessNotePerform(YMIDINoteEvent& event) override
    {
        (void)event;
        ++noteCount;
    }

    int32_t PreparedBlockSize() const { return preparedBlockSize.load(); }
    // The next block makes its frame tables from the host's as if no block had kept any.
    void ForgetKeptTables() { frameBuffers.Kept.Valid = false; }

    // Access to the frame's state for the tests.
    using YAudioPlugin::channelModeRequested;
    using YAudioPlugin::frameLayout;
    using YAudioPlugin::interpolationSubBlockLength;
    using YAudioPlugin::maxSubBlockLength;
    using YAudioPlugin::passThroughDelay;
    using YAudioPlugin::scheduledEvents;
    using YAudioPlugin::surroundRequested;

    Kind kind = Kind::Copy;
    float gain = 2.0f;
    // What ReadsSideChainInputs answers, and how often the frame asked.
    bool readsSideChain = true;
    int sideChainQuestions = 0;
    int32_t latency = 0;
    int32_t tail = -1;
    double outputLimit = -1.0;
    int initCount = 0;
    int noteCount = 0;
    YTestInterpolatedParameter* parameter = nullptr;

    int callCount = 0;
    int32_t calls[MaximumCalls] = {};
    // First sample of input entries 0 .. 15 at the last call (-1 for a null entry), and the first
    // RecordedSamples samples of each.
    float firstInputSample[16] = {};
    // Entries 0 .. 15 (bit e) whose input was the output's buffer at the last call.
    uint32_t inPlaceEntries = 0;
    static constexpr int RecordedSamples = 64;
    float inputSamples[16][RecordedSamples] = {};
    double parameterAtCall[MaximumCalls] = {};
    int notesAtCall[MaximumCalls] = {};
    double positionAtCall[MaximumCalls] = {};

    std::vector<int32_t> Calls() const
    {
        return std::vector<int32_t>(calls, calls + std::min(callCount, MaximumCalls));
    }
    void ClearCalls() { callCount = 0; }
};

// Host-side buffers of one bus layout: `buses` buses of 8 entries, `channels` of them real per bus.
struct YHostBuffers
{
    YHostBuffers(int buses, int channels, int samples, float value = 0.0f)
        : perBus(channels)
        , data(size_t(buses * channels), std::vector<float>(size_t(samples), value))
        , pointers(size_t(8 * buses), nullptr)
    {
        for (int b = 0; b < buses; ++b)
            for (int c = 0; c < channels; ++c)
                pointers[size_t(8 * b + c)] = data[size_t(b * channels + c)].data();
    }

    float** Table() { return pointers.data(); }
    std::vector<float>& Channel(int bus, int channel) { return data[size_t(bus * perBus + channel)]; }

    int perBus;
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

// A stereo frame test plug-in with one parameter starting at `start` (interpolated or plain), configured
// at 44.1 kHz with two channels in and out.
struct YParameterPluginFixture
{
    explicit YParameterPluginFixture(double start, bool isInterpolated = true, bool watched = false)
    {
        parameter = new YTestInterpolatedParameter(start, isInterpolated);
        parameter->watched = watched;
        plugin.parameter = parameter;
        plugin.AddAutomationAdapter(parameter);
        plugin.FinishAutomationAdapters();
        plugin.Configure(44100.0, 2, 2);
    }

    // Clears the recorded calls and processes one block of n samples of 0.5 in place of the output.
    void Run(int n)
    {
        YHostBuffers in(1, 2, n, 0.5f), out(1, 2, n);
        plugin.ClearCalls();
        plugin.ProcessBlock(in.Table(), out.Table(), n, true);
    }

    YFrameTestPlugin plugin;
    YTestInterpolatedParameter* parameter; // owned by the plug-in
};
