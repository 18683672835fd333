// YModulationPluginBaseSyncSimple: the modulation base on the combined-length tempo synchroniser.
#pragma once

#include "plugin/YAudioPluginHostSync.h"
#include "product/YModulationPluginBaseT.h"

extern template class YModulationPluginBase_NoSignalGeneratorT<YAudioPluginHostSyncSimple>;
extern template class YModulationPluginBaseT<YAudioPluginHostSyncSimple>;

// The modulation base as the product uses it: one "Length" parameter of 60 note lengths. Adds nothing.
class YModulationPluginBaseSyncSimple : public YModulationPluginBaseT<YAudioPluginHostSyncSimple>
{
public:
    YModulationPluginBaseSyncSimple() = default;
};
