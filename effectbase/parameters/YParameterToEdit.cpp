// YParameterToEdit and its container: target defaults, copies, the descriptor table and the value texts.
#include "effectbase/parameters/YParameterToEdit.h"

#include "core/YException.h"
#include "effectbase/detail/YDepthGuard.h"
#include "effectbase/parameters/YParameterToEditContainer.h"
#include "effectbase/parameters/YTypedNumber.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "text/strings/YStringFormatter.h"

#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Gives a descriptor the 0 to 1 range and percent text that every target descriptor starts with.
// InstallValueTexts later replaces the text function on a target's Value and MaxValue, while Range
// and the extra descriptors keep percent.
void SetUnitNumber(YPluginParameterDescriptor& descriptor, const YString& name, double defaultValue)
{
    descriptor.SetNumber(name, YString(), YString(), YString(), &YPercentTextCallback, 0.0, 1.0,
                         defaultValue);
}

void CopyDescriptor(YPluginParameterDescriptor& target, const YPluginParameterDescriptor& source)
{
    target.CopyDefinition(source);
}

} // namespace

// --- Target entries
// -----------------------------------------------------------------------------------------

Adapter::YParameterToEdit::YParameterToEdit()
{
    SetUnitNumber(Value, "Value", 0.5);
    // Equal to Value on purpose of the learning test: IsUsed reads Value == MaxValue as "no range
    // of its own", so a target that saw a value but no spread can be dropped.
    SetUnitNumber(MaxValue, "MaxValue", 0.5);
    SetUnitNumber(Range, "Range", 1.0);
    // The shape has to be a line before Build, because the computer is built from it.
    Shape.ResetToLine(0.0, 1.0);
    TransformationShape.Build(Shape);
}

Adapter::YParameterToEdit::~YParameterToEdit() = default;

// Copies into the existing object, so the descriptor addresses held in row 0 of
// TargetDescriptorTable stay valid when the second target's contents move into the first.
void Adapter::YParameterToEdit::CopyFrom(const YParameterToEdit& other)
{
    ParameterIndex = other.ParameterIndex;
    ParameterName = other.ParameterName;
    CopyDescriptor(Value, other.Value);
    CopyDescriptor(MaxValue, other.MaxValue);
    CopyDescriptor(Range, other.Range);
    RangeMode = other.RangeMode;
    Invert = other.Invert;
    UseFirstRange = other.UseFirstRange;
    ParameterEnabled = other.ParameterEnabled;
    ShapeEnabled = other.ShapeEnabled;
    Shape = other.Shape;
    TransformationShape = other.TransformationShape;
    RecordedMin = other.RecordedMin;
    RecordedMax = other.RecordedMax;
    RecordReplace = other.RecordReplace;
}

void Adapter::YParameterToEdit::RememberParameterValue(double)
{
}

// -1 lies below the -0.5 threshold in IsUsed, so no value from 0 to 1 can be mistaken for "nothing
// recorded". RecordReplace is left alone; StartRecording sets it separately.
void Adapter::YParameterToEdit::ClearRecordedRange()
{
    RecordedMin = -1.0;
    RecordedMax = -1.0;
}

void Adapter::YLFOParameter::CopyFrom(const YParameterToEdit& other)
{
    YParameterToEdit::CopyFrom(other);
    // A source of another target kind has no backup to give, so the present one stays.
    if (const auto* source = dynamic_cast<const YLFOParameter*>(&other))
        ValueBackup = source->ValueBackup;
}

void Adapter::YLFOParameter::RememberParameterValue(double value)
{
    ValueBackup = value;
}

Adapter::YMultiParameterParameter::YMultiParameterParameter()
{
    // The array has no initializer in the class, so its floats would be indeterminate without this
    // loop.
    for (float& value : BankValues)
        value = 0.5f;
}

void Adapter::YMultiParameterParameter::CopyFrom(const YParameterToEdit& other)
{
    YParameterToEdit::CopyFrom(other);
    if (const auto* source = dynamic_cast<const YMultiParameterParameter*>(&other))
    {
        for (int i = 0; i < BankValueCount; ++i)
            BankValues[i] = source->BankValues[i];
        Interpolate = source->Interpolate;
        BoundValue = source->BoundValue;
    }
}

void Adapter::YMultiParameterParameter::RememberParameterValue(double value)
{
    BoundValue = value;
}

// --- Container
// ------------------------------------------------------------------------------------------------

Adapter::YParameterToEditContainerBase::YParameterToEditContainerBase()
{
    // Row 0 of the table stays null here: the first target belongs to the derived list, and
    // GetTarget is still pure virtual during this constructor. The derived constructor fills it
    // through RefreshTargetDescriptors after adding that target.
    static const char* const kParts[3] = {"Value", "MaxValue", "Range"};
    static const double kDefaults[3] = {0.5, 0.5, 1.0};
    for (int row = 0; row < ExtraTargets; ++row)
    {
        for (int part = 0; part < 3; ++part)
        {
            YStringFormatter name(YString("Parameter {0} "));
            // Names count from 1 and the first target is not among these rows, so row 0 becomes
            // "Parameter 2 Value" and sits in table row 1.
            name.AppendInteger(row + 2);
            SetUnitNumber(ExtraTargetDescriptors[row][part], name.GetResult() + YString(kParts[part]),
                          kDefaults[part]);
            // Starts equal to the default, so SyncExtraTargets copies nothing into a target until
            // the descriptor really moves.
            LastExtraValues[row][part] = kDefaults[part];
            TargetDescriptorTable[row + 1][part] = &ExtraTargetDescriptors[row][part];
        }
    }
}

Adapter::YParameterToEditContainerBase::~YParameterToEditContainerBase() = default;

void Adapter::YParameterToEditContainerBase::ReleaseEditor()
{
}

// Needs at least one target. Only row 0 follows the first target; rows 1 to 3 keep pointing at the
// extra descriptors, whose values reach the targets through SyncExtraTargets.
void Adapter::YParameterToEditContainerBase::RefreshTargetDescriptors()
{
    YParameterToEdit& first = GetTarget(0);
    TargetDescriptorTable[0][0] = &first.Value;
    TargetDescriptorTable[0][1] = &first.MaxValue;
    TargetDescriptorTable[0][2] = &first.Range;
    for (int32_t i = 0; i < GetTargetCount(); ++i)
        InstallValueTexts(GetTarget(i));
}

void Adapter::YParameterToEditContainerBase::InstallValueTexts(YParameterToEdit& target)
{
    for (YPluginParameterDescriptor* descriptor : {&target.Value, &target.MaxValue})
    {
        descriptor->valueText = &TargetValueText;
        descriptor->context = this;
    }
}

// With duplicates the lowest index wins, and targets that are not enabled match too.
int32_t Adapter::YParameterToEditContainerBase::FindTargetIndex(int32_t parameterIndex)
{
    for (int32_t i = 0; i < GetTargetCount(); ++i)
        if (GetTarget(i).ParameterIndex == parameterIndex)
            return i;
    return -1;
}

YString Adapter::YParameterToEditContainerBase::TargetValueText(YPluginParameterDescriptor& descriptor,
                                                                const YString& typed)
{
    auto* list = static_cast<YParameterToEditContainerBase*>(descriptor.context);
    if (list == nullptr)
        return YPercentTextCallback(descriptor, typed);
    // An empty text is a query for display; anything else is an edit.
    if (typed.IsEmpty())
        return list->GetTargetValueText(descriptor.number.value);
    double value = 0.0;
    // Parsing goes into a local, so a rejected text leaves both stored numbers as they were.
    if (list->ParseTargetValueText(typed, value))
    {
        descriptor.number.value = value;
        descriptor.number.previous = value;
    }
    return YString();
}

YString Adapter::YParameterToEditContainerBase::GetTargetValueText(double value)
{
    // Asking the plug-in for a text can lead back here when the first target's parameter itself
    // uses these value texts. The nested call answers in percent, which ends the recursion.
    if (TextDepth > 0 || Owner == nullptr)
        return YGetPercentText(value);
    YDepthGuard depth(TextDepth);
    return Owner->GetParameterValueNameFrom01(GetTarget(0).ParameterIndex, value);
}

// Writes `value` only on success. Its depth counter is separate from TextDepth, so a text
// requested during a parse can still ask the plug-in.
bool Adapter::YParameterToEditContainerBase::ParseTargetValueText(const YString& text, double& value)
{
    double parsed = 0.0;
    if (ParseDepth > 0 || Owner == nullptr)
    {
        if (!YReadTypedNumber(text, parsed))
            return false;
        // Percent to unit value: a typed 25 becomes 0.25.
        parsed *= 0.01;
    }
    else
    {
        YDepthGuard depth(ParseDepth);
        // Asked of the parameter object itself: the plug-in's parse answers 0 for a text it cannot read,
        // which would move the target to 0.
        const int32_t index = GetTarget(0).ParameterIndex;
        AutomationAdapter* parameter = Owner->TryFindAutomationAdapter(index);
        // Covers an index of -1, left by a load that did not find the parameter.
        if (parameter == nullptr)
            return false;
        try
        {
            // The adapter numbers its parameters from its own first index: index 12 with
            // firstIndex 10 is local 2.
            const int32_t local = index - parameter->firstIndex;
            // Only enumerations read names; any other parameter needs a number in the text.
            if (parameter->GetType(local) != 3 && !YContainsDigit(text))
                return false;
            parsed = parameter->ParseValueName(local, text);
        }
        catch (const YException&)
        {
            return false;
        }
    }
    // Must precede the clamp: NaN fails both comparisons there and would pass through, and an
    // infinity would turn into 0 or 1.
    if (!std::isfinite(parsed))
        return false;
    // Out-of-range input is limited, not refused: in the percent branch 150 gives 1.5 and is
    // stored as 1.
    value = parsed < 0.0 ? 0.0 : (parsed > 1.0 ? 1.0 : parsed);
    return true;
}
