// Test doubles of the plug-in object's neighbours: a host adapter that records its calls, a parameter
// adapter with plain values, and a plug-in that exposes its protected state.
#pragma once

#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <string>
#include <utility>
#include <vector>

// Records what the plug-in object tells its host.
class YRecordingHost : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t index, double value) override { automation.emplace_back(index, value); }
    void SendAllAutomation() override { ++allAutomation; }
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override
    {
        midi.push_back({offset, message[0], message[1], message[2], message[3]});
    }
    void ReportLatency() override { ++latencyReports; }
    bool ChangeEditorSize(int32_t width, int32_t height) override
    {
        requestedSizes.emplace_back(width, height);
        return acceptSize;
    }

    std::vector<std::pair<int32_t, double>> automation;
    int allAutomation = 0;
    std::vector<std::vector<int>> midi;
    int latencyReports = 0;
    std::vector<std::pair<int32_t, int32_t>> requestedSizes;
    bool acceptSize = true;
};

// Parameters with plain normalised values, names "P0", "P1", ... and optional interpolation.
class YTestParameters : public YAudioPlugin::AutomationAdapter
{
public:
    explicit YTestParameters(int32_t parameterCount, const char* adapterName = "", bool interpolated = false)
        : values(size_t(parameterCount), 0.5)
        , interpolatedFlags(size_t(parameterCount), interpolated)
    {
        count = parameterCount;
        name = adapterName;
        owned = false;
    }

    void SetValue(int32_t local, bool noNotify, double value) override
    {
        values.at(size_t(local)) = value;
        setCalls.push_back({local, noNotify, value});
    }
    double GetValue(int32_t local) override { return values.at(size_t(local)); }
    YString GetName(int32_t local) override
    {
        if (size_t(local) < names.size())
            return YString(names[size_t(local)].c_str());
        return YString(("P" + std::to_string(local)).c_str());
    }
    bool IsInterpolated(int32_t local) override { return interpolatedFlags.at(size_t(local)); }
    void SetInterpolating(int32_t local, bool on) override { interpolating.emplace_back(local, on); }
    void UpdateEditor() override { ++editorUpdates; }
    bool CanRandomize() override { return randomizable; }

    struct SetCall
    {
        int32_t local;
        bool noNotify;
        double value;
    };
    std::vector<double> values;
    std::vector<bool> interpolatedFlags;
    std::vector<std::string> names;
    std::vector<SetCall> setCalls;
    std::vector<std::pair<int32_t, bool>> interpolating;
    int editorUpdates = 0;
    bool randomizable = true;
};

// A plug-in whose processing initialisation only counts, with access to its registry settings.
class YCountingPlugin : public YAudioPlugin
{
public:
    void InitProcessing() override { ++initCount; }

    void SetSorting(bool sort, int32_t minimumKey = 0)
    {
        sortAutomationAdapters = sort;
        minimumOrderKey = minimumKey;
    }
    // The channel mode in effect with its two counts and the frame input count of the last set-up.
    void SetModeInEffect(int32_t mode, int32_t frameInputs)
    {
        const ChannelModeInfo* info = GetChannelModeInfo(mode);
        frameLayout.channelMode = mode;
        modeProcessedChannels = info->processedChannels;
        modeFrameChannels = info->frameChannels;
        frameLayout.frameInputChannels = frameInputs;
    }
    const YList<YInterpolationRecord>& Records() const { return interpolationRecords; }
    const YList<int32_t>& InterpolatedIndices() const { return interpolatedIndices; }

    int initCount = 0;
};
