// YDSPPresetOwners: presets of the signal generator and the ADSR through their Store operations.
#include "effectbase/presets/YDSPPresetOwners.h"

#include "core/YStoreContext.h"
#include "dsp/envelopes/YADSR.h"
#include "dsp/generator/YSignalGenerator.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

namespace
{
// Both objects keep their presets as what their Store writes.
template <typename TObject>
bool SaveThroughStore(TObject& object, YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // The name is asked for before anything is stored, so a cancelled save leaves without writing
    // the object's settings.
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    // Direction 1 makes Store write into the element; LoadThroughStore passes 0 to the same
    // operation, so saving and loading share one list of fields.
    YStoreContext context{1, &preset};
    object.Store(context);
    return true;
}

template <typename TObject>
bool LoadThroughStore(TObject& object, YXmlItem& preset)
{
    YStoreContext context{0, &preset};
    object.Store(context);
    // A failed load shows only as an exception from Store, never as false.
    return true;
}
} // namespace

bool YSignalGeneratorPresetOwner::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // Generator is dereferenced without a test here, in LoadPreset and in AfterRandomize, so it
    // must be set before the manager uses this record.
    return SaveThroughStore(*Generator, preset, index, parent, silent);
}

bool YSignalGeneratorPresetOwner::LoadPreset(YXmlItem& preset, YControl*)
{
    return LoadThroughStore(*Generator, preset);
}

void YSignalGeneratorPresetOwner::AfterRandomize()
{
    Generator->Randomize();
}

bool YADSRPresetOwner::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // Envelope has the same precondition as Generator above.
    return SaveThroughStore(*Envelope, preset, index, parent, silent);
}

bool YADSRPresetOwner::LoadPreset(YXmlItem& preset, YControl*)
{
    return LoadThroughStore(*Envelope, preset);
}

void YADSRPresetOwner::AfterRandomize()
{
    Envelope->OnRandomize();
}
