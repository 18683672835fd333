// YAudioEffectPluginToAudioPluginAdapter: the helpers of preset batch processing and the random binding of
// targets.
#include "core/containers/YStringList.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Removes, from the last to the first, the targets that drive nothing; the container keeps its first
// target object and never drops its last target.
template <typename TContainer>
void RemoveUnassignedTargets(TContainer& container, YLock& lock)
{
    // The lock is held over both the counting and the removing, so the count tested in the loop
    // stays true.
    YLocker locker(lock);
    // Going downwards keeps the indices still to be visited valid after a removal. With three
    // disabled targets, 2 and 1 are removed and 0 stays, because the count is then 1.
    for (int32_t i = container.Targets.GetCount() - 1; i >= 0; --i)
        if (!container.Targets[i]->ParameterEnabled && container.Targets.GetCount() >= 2)
            container.RemoveTarget(i);
}
} // namespace

int32_t Adapter::CountPresets(YPresetManagerBase& manager)
{
    YList<YXmlItem*> presets;
    manager.LoadAndCollectPresets(presets, false);
    return presets.GetCount();
}

void Adapter::PrepareMultiParameterForExport(YMultiParameter& multiParameter)
{
    // A multiparameter without a name keeps its value and default; only its targets are trimmed.
    if (!multiParameter.Name.IsEmpty())
    {
        // The smoothed value is brought level with the current one before it is applied, so no
        // earlier smoothing state remains.
        multiParameter.SmoothedValue = multiParameter.GetValue();
        multiParameter.ApplyValue(true);
        // The current value becomes the default, so a later return to the default gives the
        // exported setting.
        multiParameter.Value.number.defaultValue = multiParameter.Value.number.value;
        multiParameter.Name = multiParameter.Name.Capitalize();
    }
    RemoveUnassignedMultiParameterTargets(multiParameter);
}

void Adapter::RemoveUnassignedLFOTargets(YLFO& modulator)
{
    RemoveUnassignedTargets(modulator, modulator.GetTargetLock());
}

void Adapter::RemoveUnassignedMultiParameterTargets(YMultiParameter& multiParameter)
{
    RemoveUnassignedTargets(multiParameter, multiParameter.GetTargetLock());
}

void Adapter::RemoveLFOTarget(YLFO& modulator, int32_t index)
{
    YLocker lock(modulator.GetTargetLock());
    // The last target is never removed. The test is made under the lock, so the count cannot
    // change before the removal.
    if (modulator.Targets.GetCount() < 2)
        return;
    // An index of 0 or below means the first target.
    modulator.RemoveTarget(index < 1 ? 0 : index);
}

void Adapter::SetRandomTargetParameter(YParameterToEdit& target, YAudioPlugin& plugin)
{
    YStringList excluded;
    for (const char* text :
         {"LFO", "MultiParameter", "Shape", "Synchronization", "MIDI controllers", "MIDI note controllers"})
        excluded.Add(YString(text));
    const int32_t index = plugin.GetRandomParameter(excluded);
    // A negative index means that no parameter was found: the target keeps its former parameter,
    // but is switched on all the same.
    if (index >= 0)
        SetTargetParameter(target, index, plugin);
    target.ParameterEnabled = true;
}
