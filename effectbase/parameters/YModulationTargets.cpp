// YParameterToEditContainerBase: driving the targets of a modulator or multiparameter, and learning them.
#include "core/sync/YLocker.h"
#include "effectbase/parameters/YParameterToEditContainer.h"

#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

bool Adapter::YParameterToEdit::IsUsed() const
{
    const bool sawValue = RecordedMin >= -0.5;
    const bool spread = sawValue && RecordedMax - RecordedMin > 1e-20;
    if (RecordReplace)
        return spread;
    if (sawValue && !spread)
        return std::fabs(Value.number.value - MaxValue.number.value) >= 1e-20;
    return true;
}

void Adapter::YParameterToEditContainerBase::ExecuteMenuCommand(int32_t)
{
}

void Adapter::YParameterToEditContainerBase::SyncExtraTargets()
{
    YLocker lock(GetTargetLock());
    for (int row = 0; row < ExtraTargets; ++row)
    {
        if (row + 1 >= GetTargetCount())
            break;
        YParameterToEdit& target = GetTarget(row + 1);
        YPluginParameterDescriptor* parts[3] = {&target.Value, &target.MaxValue, &target.Range};
        for (int part = 0; part < 3; ++part)
        {
            const double value = ExtraTargetDescriptors[row][part].number.value;
            if (!(std::fabs(value - LastExtraValues[row][part]) >= 1e-20))
                continue;
            LastExtraValues[row][part] = value;
            parts[part]->number.value = value;
            parts[part]->number.previous = value;
        }
    }
}

double Adapter::YParameterToEditContainerBase::MapTargetValue(int32_t index, double s)
{
    YParameterToEdit& target = GetTarget(index);
    if (target.ShapeEnabled)
    {
        const double x = (s + 1.0) / 2.0;
        target.TransformationShape.SetPosition(x);
        s = 2.0 * target.TransformationShape.GetValue(x) - 1.0;
    }
    const YParameterToEdit& range = index > 0 && target.UseFirstRange ? GetTarget(0) : target;
    return MapToTargetRange(s, range.Value.number.value, range.MaxValue.number.value,
                            range.Range.number.value, range.RangeMode, target.Invert);
}

void Adapter::YParameterToEditContainerBase::DriveTargets(double s)
{
    if (Owner == nullptr)
        return;
    for (int32_t i = 0; i < GetTargetCount(); ++i)
    {
        YParameterToEdit& target = GetTarget(i);
        // A parameter a load did not find (-1) is skipped: trying it would throw on the audio thread.
        if (target.ParameterEnabled && Owner->TryFindAutomationAdapter(target.ParameterIndex) != nullptr)
            Owner->SetParameter(target.ParameterIndex, false, MapTargetValue(i, s));
    }
}

void Adapter::YParameterToEditContainerBase::StartRecording(bool clear)
{
    ReleaseEditor();
    YLocker lock(GetTargetLock());
    Recording = true;
    ClearOnRecord = clear;
    if (clear)
        TruncateTargets(1);
    for (int32_t i = 0; i < GetTargetCount(); ++i)
    {
        YParameterToEdit& target = GetTarget(i);
        target.ClearRecordedRange();
        target.RecordReplace = clear;
    }
}

void Adapter::YParameterToEditContainerBase::RemoveUnusedParameters()
{
    YLocker lock(GetTargetLock());
    Recording = false;
    int32_t i = 0;
    while (i < GetTargetCount())
    {
        if (GetTarget(i).IsUsed())
        {
            ++i;
            continue;
        }
        if (GetTargetCount() == 1)
        {
            // The lone first entry stays (its descriptors are host parameters) but drives nothing.
            GetTarget(0).ParameterEnabled = false;
            GetTarget(0).RecordReplace = false;
            break;
        }
        // Removing the first entry moves the second's contents into it: look at the same place again.
        RemoveTargetAt(i);
    }
    RefreshTargetDescriptors();
}

void Adapter::YParameterToEditContainerBase::RebindTargets()
{
    if (Owner == nullptr)
        return;
    YLocker locker(GetTargetLock());
    int32_t i = 0;
    while (i < GetTargetCount())
    {
        YParameterToEdit& target = GetTarget(i);
        target.ParameterIndex = Owner->FindParameterByID(target.ParameterName);
        if (target.ParameterIndex >= 0 && Owner->AcceptParameter(target.ParameterIndex))
        {
            ++i;
            continue;
        }
        // A target whose parameter is gone falls back to parameter 0.
        target.ParameterIndex = 0;
        target.ParameterName = Owner->GetParameterID(0);
        if (GetTargetCount() == 1)
        {
            target.ParameterEnabled = false;
            return;
        }
        // Removing the first target moves the second into its place: the same index is looked at again.
        RemoveTargetAt(i);
    }
}
