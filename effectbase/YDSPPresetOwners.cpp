// YDSPPresetOwners: presets of the signal generator and the ADSR through their Store operations.
#include "effectbase/YDSPPresetOwners.h"

#include "core/YStoreContext.h"
#include "dsp/YADSR.h"
#include "dsp/YSignalGenerator.h"
#include "plugin/YValueStorage.h"
#include "text/YXmlItem.h"

// Saving and loading share one Store call on the generator or envelope, and the first value of the
// context picks the direction: 1 in SavePreset, 0 in LoadPreset.
bool YSignalGeneratorPresetOwner::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // This must come before Store: on false the save ends here and nothing of the generator is
    // stored in the item.
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    YStoreContext context{1, &preset};
    Generator->Store(context);
    return true;
}

bool YSignalGeneratorPresetOwner::LoadPreset(YXmlItem& preset, YControl*)
{
    YStoreContext context{0, &preset};
    Generator->Store(context);
    return true;
}

void YSignalGeneratorPresetOwner::AfterRandomize()
{
    Generator->Randomize();
}

bool YADSRPresetOwner::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    YStoreContext context{1, &preset};
    Envelope->Store(context);
    return true;
}

bool YADSRPresetOwner::LoadPreset(YXmlItem& preset, YControl*)
{
    // With 0 the same Store that filled the item in SavePreset takes the envelope's values back
    // from it.
    YStoreContext context{0, &preset};
    Envelope->Store(context);
    return true;
}

void YADSRPresetOwner::AfterRandomize()
{
    // Changes the envelope itself; no preset item is involved until a later SavePreset.
    Envelope->OnRandomize();
}
