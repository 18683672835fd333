// YLFOsPresetBase: the presets of all modulators together.
#include "effectbase/presets/YLFOsPresetBase.h"

#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Saves and loads all modulators of the plug-in as one preset. Both directions build the element
// name here, "LFO0" for the first modulator, so records are matched by position and not by any
// name of the modulator. AttachLFOsPresets creates the preset object and makes it the manager's
// owner, which has to happen before the manager can save or load through it.
YString ModulatorElementName(int32_t index)
{
    return YString("LFO") + YString::FromInteger(index);
}
} // namespace

bool Adapter::YLFOsPresetBase::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    for (int32_t i = 0; i < Plugin->LFOs.GetCount(); ++i)
    {
        const YString name = ModulatorElementName(i);
        // A reused element must not keep the record of an earlier save.
        preset.RemoveSubItems(name);
        YStoreContext context{1, preset.AddSubItem(name)};
        Plugin->LFOs[i]->Store(context, true);
    }
    return true;
}

bool Adapter::YLFOsPresetBase::LoadPreset(YXmlItem& preset, YControl*)
{
    {
        // The lock spans the whole loop, so no other holder of it can run between the loads of two
        // modulators.
        YLocker processing(Plugin->processingLock);
        for (int32_t i = 0; i < Plugin->LFOs.GetCount(); ++i)
        {
            YLFO& modulator = *Plugin->LFOs[i];
            if (YXmlItem* element = preset.FindSubItem(ModulatorElementName(i)))
            {
                YStoreContext context{0, element};
                modulator.Store(context, true);
            }
            else
            {
                // With four modulators and a preset holding only LFO0 and LFO1, the last two are
                // reset and keep nothing from before.
                modulator.Reset();
            }
        }
    }
    // The buttons are refreshed after the lock taken above has been given back.
    Plugin->UpdateModulatorButtons();
    return true;
}

void Adapter::AttachLFOsPresets()
{
    // A second call keeps the existing object.
    if (LFOsPresetObject == nullptr)
        LFOsPresetObject = std::make_unique<YLFOsPresetBase>(this);
    LFOsPresetManager.SetFamily(LFOsPresetObject.get(), "YModulators", nullptr);
}
