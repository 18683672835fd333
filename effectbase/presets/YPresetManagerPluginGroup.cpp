// YPresetManagerPluginGroup: presets of a parameter group through the effect object's group store.
#include "effectbase/presets/YPresetManagerPluginGroup.h"

#include "core/YException.h"
#include "plugin/YAudioEffectPlugin.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

// Keeps the presets of one parameter group by handing the preset element, with the group's index,
// to the effect object. The manager holds the record as a member, fills it in its constructor and
// then registers it as owner, so preset calls reach a complete record. The manager's other methods
// forward to the shared preset code.
bool YPresetManagerPluginGroupBase::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    Plugin->StoreGroup(int32_t(GroupIndex), preset);
    return true;
}

bool YPresetManagerPluginGroupBase::LoadPreset(YXmlItem& preset, YControl*)
{
    Plugin->LoadGroup(int32_t(GroupIndex), preset);
    // The index -1 stands for all parameters; it is sent after the load, when the new values are
    // in place.
    Plugin->NotifyParameterChange(-1);
    return true;
}

YPresetManagerPluginGroup::YPresetManagerPluginGroup(YAudioEffectPlugin* plugin, uint32_t groupIndex,
                                                     const YString& family, bool clipboard)
{
    Group.Plugin = plugin;
    Group.GroupIndex = groupIndex;
    Group.ClipboardFlag = clipboard ? 1 : 0;
    // The manager gets a pointer to its own member, so the owner lives as long as the manager's
    // own part.
    SetFamily(&Group, family, nullptr);
}

YPresetManagerPluginGroup::~YPresetManagerPluginGroup() = default;

void YPresetManagerPluginGroup::ActualiseCaption()
{
    UpdateCaption();
}

void YPresetManagerPluginGroup::RandomizeFromPresets(bool)
{
    // The flag is not used. Naming the base class selects its version without parameters, whose
    // result is dropped.
    YGuard("YPresetManagerPluginGroup::RandomizeFromPresets",
           [&] { YPresetManagerT<YPresetManagerPluginGroupBase>::RandomizeFromPresets(); });
}

void YPresetManagerPluginGroup::StoreCurrentPreset(YXmlItem& item, bool storing)
{
    YStoreCurrentPreset(*CurrentPresetRef, YStoreContext{storing ? 1 : 0, &item});
}
