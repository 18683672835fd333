// YControllerPresetOwner: the managed object of the MIDI settings' presets (the controller assignments).
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"

#include <cstdint>

class YControl;
class YXmlItem;

// What a preset of the MIDI settings holds: the plug-in's MIDI controller and note controller assignments
// with their switches, as StoreControllers writes them. The MIDI settings window holds a
// YPresetManagerT<YControllerPresetOwner> and names it with Attach.
//
// Main thread.
class YControllerPresetOwner
{
public:
    // The plug-in is not owned and outlives this object.
    explicit YControllerPresetOwner(YAudioEffectPluginToAudioPluginAdapter& plugin)
        : Plugin(plugin)
    {
    }

    // Makes this object the manager's owner and names its family: the plug-in's preset family followed by
    // "Controllers"; the current preset is the plug-in's ControllersPresetIdentity (stored with the
    // controllers). Call after the plug-in's Initialize named its own family.
    void Attach(YPresetManagerT<YControllerPresetOwner>& manager);

    // Unless silent, asks for the name (YEnterNewPresetName) and answers false when cancelled; then the
    // assignments go into the element.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // Loads the assignments from the element under the plug-in's processing lock (the MIDI input reads
    // them), then the host hears every parameter again (the assignments are host parameters). True.
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);

    YAudioEffectPluginToAudioPluginAdapter& Plugin;
};
