// YModulationPluginBaseSyncSimple: the one instantiation of the modulation bases.
#include "product/YModulationPluginBaseSyncSimple.h"

#include "product/YModulationPluginBaseTImpl.h"

template class YModulationPluginBase_NoSignalGeneratorT<YAudioPluginHostSyncSimple>;
template class YModulationPluginBaseT<YAudioPluginHostSyncSimple>;
