// YPresetManagerPluginGroup: the preset manager of one parameter group of the product's effect object.
#pragma once

#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"

#include <cstdint>

class YAudioEffectPlugin;
class YControl;

// The managed record of a parameter group's presets: the effect object whose group the presets hold,
// the group's first descriptor index and whether its panel offers the clipboard bar.
struct YPresetManagerPluginGroupBase
{
    // Not owned.
    YAudioEffectPlugin* Plugin = nullptr;
    uint32_t GroupIndex = 0;
    uint8_t ClipboardFlag = 0;

    // Unless silent, asks for the name (YEnterNewPresetName) and answers false when cancelled; then the
    // effect object stores the group's parameters into the preset element. Main thread.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // The effect object loads the group from the element (then recomputes its processing and refreshes
    // its controls), and the host hears that every parameter changed. Always true.
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);
};

// One group's manager: the record above is its owner. The product makes one per filter group and hands
// it to the group's panel descriptor (YPluginParameterDescriptor::SetPresetManager), which owns it; all
// filters name the same family, so they share one presets file. Main thread.
class YPresetManagerPluginGroup : public YPresetManagerT<YPresetManagerPluginGroupBase>,
                                  public YPluginPresetGroup
{
public:
    // Fills the record and names the family (no re-layout control).
    YPresetManagerPluginGroup(YAudioEffectPlugin* plugin, uint32_t groupIndex, const YString& family,
                              bool clipboard);
    ~YPresetManagerPluginGroup() override;

    // Shows the current preset on the caption button again.
    void ActualiseCaption() override;
    // Stores or loads the current preset's path and name under the item (as the panel's settings keep it).
    void StoreCurrentPreset(YXmlItem& item, bool storing) override;
    // Random settings of the group from its presets (YPresetManagerT::RandomizeFromPresets); a preset
    // that fails to unpack leaves the group as it was. Never throws.
    void RandomizeFromPresets(bool withEditor) override;
    using YPresetManagerT<YPresetManagerPluginGroupBase>::RandomizeFromPresets;

    YPresetManagerPluginGroupBase Group;
};
