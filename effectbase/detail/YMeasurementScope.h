// YAudioEffectPluginToAudioPluginAdapter::MeasurementScope: marks a measurement that runs the event loop.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

// Marks a main-thread measurement that waits with the event loop running (auto-gain, output gain,
// benchmark) for its lifetime; a second one started meanwhile (through the pumped events) throws
// YException "A measurement is already running." and changes nothing.
class YAudioEffectPluginToAudioPluginAdapter::MeasurementScope
{
public:
    explicit MeasurementScope(YAudioEffectPluginToAudioPluginAdapter& plugin);
    ~MeasurementScope();
    MeasurementScope(const MeasurementScope&) = delete;
    MeasurementScope& operator=(const MeasurementScope&) = delete;

private:
    YAudioEffectPluginToAudioPluginAdapter& m_plugin;
};
