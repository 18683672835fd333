// YLFOsPresetBase: all modulators of a plug-in as one object of the preset store.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "presets/YPresetBase.h"

#include <cstdint>

class YControl;
class YXmlItem;

// What the all-modulators presets (family "YModulators") keep: one sub-element per modulator, "LFO"
// followed by its index from 0, holding the modulator's whole record with its enabled state and
// targets. Main thread.
class YAudioEffectPluginToAudioPluginAdapter::YLFOsPresetBase
{
public:
    // `plugin` is not owned and outlives the object.
    explicit YLFOsPresetBase(YAudioEffectPluginToAudioPluginAdapter* plugin)
        : Plugin(plugin)
    {
    }

    // Unless silent, asks for the name (YEnterNewPresetName) and answers false when cancelled; then every
    // modulator's record replaces the element's "LFO" + index sub-element.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // Under the plug-in's processing lock every modulator loads from its sub-element, or is reset when the
    // preset has none; then the modulator buttons are refreshed. Always true; throws what the records
    // throw (the modulators loaded before keep their new settings).
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);

    YAudioEffectPluginToAudioPluginAdapter* Plugin;
};
