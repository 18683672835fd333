// YLFO: the modulator's presets and its random settings.
#include "core/YRandom.h"
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// How many targets a random target list gets for a byte draw b: the integer part of b^(1/4), at least 1.
int32_t RandomTargetCount(uint32_t b)
{
    // Thresholds are 2^4 = 16 and 3^4 = 81: b = 15 gives 1, b = 80 gives 2, b = 255 gives 3. Four
    // would need b = 256, which a byte cannot hold.
    if (b < 16)
        return 1;
    return b < 81 ? 2 : 3;
}
} // namespace

bool Adapter::YLFO::SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent)
{
    if (!YEnterNewPresetName(preset, index, control, silent))
        return false;
    YStoreContext context{1, &preset};
    Store(context, false);
    return true;
}

bool Adapter::YLFO::LoadPreset(YXmlItem& preset, YControl*)
{
    {
        YLocker processing(Owner != nullptr ? &Owner->processingLock : nullptr);
        YStoreContext context{0, &preset};
        // Targets and the enabled state are left out, so the modulator keeps driving what it drove
        // before. The lock ends with this scope, before the buttons are refreshed.
        Store(context, false);
    }
    if (Owner != nullptr)
        Owner->UpdateModulatorButtons();
    return true;
}

void Adapter::YLFO::Disable()
{
    // The owner's processing lock comes first: restoring a value may reach handlers that take it.
    YSynchronizer* processing = Owner != nullptr ? &Owner->processingLock : nullptr;
    YLocker processingLocker(processing);
    YLocker targets(GetTargetLock());
    // Must precede the clearing of "Enabled" below, which this test reads. RestoreTargetValues
    // takes the target lock again on the same thread, so that lock has to be re-entrant.
    if (IsEnabled())
        RestoreTargetValues();
    // The switch the editor shows and "Enabled" both go off.
    EnabledCopy = 0;
    Enabled.boolean.value = false;
}

void Adapter::YLFO::RestoreTargetValues()
{
    if (Owner == nullptr)
        return;
    YLocker targets(GetTargetLock());
    for (int32_t i = 0; i < Targets.GetCount(); ++i)
    {
        const YLFOParameter& target = *Targets[i];
        // A negative ValueBackup means nothing was stored; RandomizeTargets marks new targets with
        // -1.
        if (target.ParameterEnabled && target.ValueBackup >= 0.0)
            Owner->SetParameter(target.ParameterIndex, false, target.ValueBackup);
    }
}

void Adapter::YLFO::Randomize()
{
    YSynchronizer* processing = Owner != nullptr ? &Owner->processingLock : nullptr;
    YLocker processingLocker(processing);
    // Has to run before the list is redrawn: truncation drops targets together with their stored
    // values.
    if (IsEnabled())
        RestoreTargetValues();
    RandomizeTargets();
    PresetManager.RandomizeFromPresets();
    RebindTargets();
    // Comes last because RebindTargets may change the parameter indices that the values are read
    // through.
    StoreTargetValues();
}

void Adapter::YLFO::RandomizeTargets()
{
    if (Owner == nullptr)
        return;
    YLocker targets(GetTargetLock());
    TruncateTargets(1);
    SetRandomTargetParameter(*Targets[0], *Owner);
    const int32_t count = RandomTargetCount((YRandomNext() >> 16) & 255u);
    for (int32_t i = 1; i < count; ++i)
    {
        YLFOParameter& target = AddTarget();
        target.ValueBackup = -1.0;
        SetRandomTargetParameter(target, *Owner);
        // Compares the new last target with those before it. A duplicate is dropped without
        // another draw, so a count of 3 can leave 2 targets or 1.
        for (int32_t j = 0; j + 1 < Targets.GetCount(); ++j)
        {
            if (Targets[j]->ParameterIndex == target.ParameterIndex)
            {
                Targets.RemoveAt(Targets.GetCount() - 1);
                break;
            }
        }
    }
    RefreshTargetDescriptors();
}

void Adapter::YLFO::StoreTargetValues()
{
    if (Owner == nullptr)
        return;
    YLocker targets(GetTargetLock());
    for (int32_t i = 0; i < Targets.GetCount(); ++i)
        Targets[i]->ValueBackup = Owner->GetParameter(Targets[i]->ParameterIndex);
}
