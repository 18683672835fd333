// YControllerPresetOwner: the MIDI settings' presets through the plug-in's controller storage.
#include "effectbase/presets/YControllerPresetOwner.h"

#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

void YControllerPresetOwner::Attach(YPresetManagerT<YControllerPresetOwner>& manager)
{
    // The family first: naming a new family empties the identity it points at.
    manager.SetFamily(this, Plugin.PresetManager.FamilyId + YString("Controllers"), nullptr);
    manager.CurrentPresetRef = &Plugin.ControllersPresetIdentity;
}

bool YControllerPresetOwner::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    YStoreContext context{1, &preset};
    Plugin.StoreControllers(context);
    return true;
}

bool YControllerPresetOwner::LoadPreset(YXmlItem& preset, YControl*)
{
    {
        // The records' names are written under the editor lock, which comes before the processing lock.
        YLocker editor(&Plugin.editorLock);
        YLocker processing(&Plugin.processingLock);
        YStoreContext context{0, &preset};
        Plugin.StoreControllers(context);
    }
    Plugin.SendAllAutomation();
    return true;
}
