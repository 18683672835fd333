// YAudioEffectPluginToAudioPluginAdapter::YCustomPluginGainReport and ...LevelDetectorReport: the DSP
// object's gain and level-detector signals, handed to the plug-in's meters.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/YPlugin.h"

#include <cstdint>

// The DSP object's gain signal of owner `index`, handed to the plug-in's meter inputs (ReportGain,
// ReportGainAll). Audio thread.
class YAudioEffectPluginToAudioPluginAdapter::YCustomPluginGainReport : public YPluginReport
{
public:
    YCustomPluginGainReport(YAudioEffectPluginToAudioPluginAdapter* plugin, int32_t index)
        : plugin(plugin)
        , index(index)
    {
    }
    void ReportChannel(int32_t channel, const float* samples, int32_t count) override
    {
        plugin->ReportGain(index, channel, samples, count);
    }
    void ReportAll(const float* const* channels, int32_t count, int32_t channelCount) override
    {
        plugin->ReportGainAll(index, channels, count, channelCount);
    }

private:
    YAudioEffectPluginToAudioPluginAdapter* plugin;
    int32_t index;
};

// The DSP object's level-detector signal of owner `index`, handed to the plug-in's level-detector meter
// (ReportLevel, ReportLevelAll). Audio thread.
class YAudioEffectPluginToAudioPluginAdapter::YCustomPluginLevelDetectorReport : public YPluginReport
{
public:
    YCustomPluginLevelDetectorReport(YAudioEffectPluginToAudioPluginAdapter* plugin, int32_t index)
        : plugin(plugin)
        , index(index)
    {
    }
    void ReportChannel(int32_t channel, const float* samples, int32_t count) override
    {
        plugin->ReportLevel(index, channel, samples, count);
    }
    void ReportAll(const float* const* channels, int32_t count, int32_t channelCount) override
    {
        plugin->ReportLevelAll(index, channels, count, channelCount);
    }

private:
    YAudioEffectPluginToAudioPluginAdapter* plugin;
    int32_t index;
};
