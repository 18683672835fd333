// YMultiParameter: the multiparameter's presets (its record in the sub-element "Data").
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Returns false without touching the record when the naming step declines.
bool Adapter::YMultiParameter::SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent)
{
    if (!YEnterNewPresetName(preset, index, control, silent))
        return false;
    // The first context argument picks the direction of Store: 1 writes the fields out, 0 in
    // LoadPreset reads them back.
    YStoreContext context{1, preset.GetOrAddSubItem("Data")};
    Store(context);
    return true;
}

bool Adapter::YMultiParameter::LoadPreset(YXmlItem& preset, YControl*)
{
    YStoreContext context{0, preset.GetOrAddSubItem("Data")};
    // Loading overwrites the live fields, so an owner's processing lock is held until the return.
    YLocker processing(Owner != nullptr ? &Owner->processingLock : nullptr);
    Store(context);
    return true;
}
