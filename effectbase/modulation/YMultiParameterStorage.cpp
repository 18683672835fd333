// YMultiParameter: the stored record of a multiparameter.
#include "core/YStoreContext.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/state/YStateValues.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

// Serves saving and loading alike: each helper call ties a key to a member, and the context
// decides which way the value travels. A key changed here therefore changes both directions at
// once.
void Adapter::YMultiParameter::Store(YStoreContext& context)
{
    YStoreString(context, "Name", Name, YString());
    YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    YStoreString(context, "Group", Group, YString());
    YStoreFlag(context, "GUISize", GUISize, true);
    YStoreFlag(context, "GUISameRow", GUISameRow, false);
    // Has to come before the bank count: on a load, the test further down uses the mode read here.
    YStoreName(context, "Mode", Mode, YMultiParameterMode::Normal);
    YStoreName(context, "ValueMode", ValueMode, YMultiParameterValueMode::Percents);
    YStoreDescriptor(context, "SwitchTime", SwitchTime, 1.0);
    YStoreDescriptor(context, "Speed", Speed, 0.2);
    YStoreKeptNumber(context, "Value", Value.number.value, Value.number.minimum, Value.number.maximum);
    YStoreNumber(context, "DefaultValue", Value.number.defaultValue, 0.5, Value.number.minimum,
                 Value.number.maximum);
    YStoreCurrentPreset(CurrentPreset, context);
    // Bank mode reads BankCount values of every target; more than the targets hold would read past them.
    if (Mode == YMultiParameterMode::Banks)
        YStoreInteger(context, "BankCount", BankCount, DefaultBankCount, MinimumBankCount, MaximumBankCount);
    StoreTargets(context);
    // What follows resets running state and applies to a load only; saving must not disturb a ramp
    // in progress.
    if (context.IsStoring())
        return;
    // ApplyValue returns at once while this is set.
    Recording = false;
    SwitchStarted = false;
    // The switch rests at the end nearest the loaded value: 0.5 gives 1.0, 0.49 gives 0.0.
    SwitchPosition = Value.number.value >= 0.5 ? 1.0 : 0.0;
}
