// YMultiParameter: its initial state and the press of its switch.
#include "effectbase/modulation/YMultiParameter.h"

#include "plugin/parameters/YParameterTextCallbacks.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

Adapter::YMultiParameter::YMultiParameter()
{
    // The stored record is the manager's current preset.
    PresetManager.CurrentPresetRef = &CurrentPreset;
    // Shared with later resets, so a new object and a reset one start from the same state.
    Reset();
}

Adapter::YMultiParameter::~YMultiParameter() = default;

void Adapter::YMultiParameter::Reset()
{
    KeepOnlyFirstTarget();

    Enabled.SetBool("Enabled", YString(), YString(), false);
    Value.SetNumber("Value", YString(), YString(), YString(), &MultiParameterValueText, 0.0, 1.0, 0.5);
    // The text function finds its multiparameter through this pointer, so it must keep pointing at
    // this very object.
    Value.context = this;
    Speed.SetNumber("Speed", YString(), YString(), YString(), &YTimeTextCallback, 0.0, 10.0, 0.2);
    Speed.number.scale = 1;
    SwitchTime.SetNumber("Switch time", YString(), YString(), YString(), &YTimeTextCallback, 0.0, 60.0, 1.0);
    SwitchTime.number.scale = 1;

    // Equal to the default of "Value", so MovesInBlock finds nothing to do after a reset.
    SmoothedValue = 0.5;
    Mode = YMultiParameterMode::Normal;
    ValueMode = YMultiParameterValueMode::Percents;
    BankCount = DefaultBankCount;
    Recording = false;
    ClearOnRecord = false;
    SwitchStarted = false;
    // At 0 the first press ramps upward.
    SwitchPosition = 0.0;
    SwitchDirection = 1.0;
    Applying = false;
    TextDepth = 0;
    ParseDepth = 0;
    Name = YString();
    Group = YString();
    HelpText = YString();
    GUISize = true;
    GUISameRow = false;
}

double Adapter::YMultiParameter::PressSwitch()
{
    if (!SwitchStarted)
    {
        SwitchStarted = true;
        // From where the ramp stands: "Value" may already hold the new state a host or a controller set.
        SwitchDirection = SwitchPosition < 0.5 ? 1.0 : -1.0;
    }
    else if (Mode == YMultiParameterMode::Switch)
    {
        // A press in the middle of a ramp turns it round from where it stands.
        SwitchDirection = -SwitchDirection;
    }
    else if (Mode == YMultiParameterMode::Trigger && SwitchDirection < 0.0)
    {
        // Only a falling trigger ramp is sent up again; a press during the rise changes nothing.
        SwitchDirection = 1.0;
    }
    // This is the state aimed at, not the ramp's position. In "Switch" mode a first press at
    // position 0 gives 1 at once and a second gives 0; "Trigger" mode gives 0.
    const double output = Mode == YMultiParameterMode::Switch && SwitchDirection > 0.0 ? 1.0 : 0.0;
    Value.number.value = output;
    return output;
}

bool Adapter::YMultiParameter::IsSwitchShownOn() const
{
    if (Mode != YMultiParameterMode::Switch)
        return false;
    // During a ramp the direction decides, so a switch just pressed on shows on while its position
    // is still near 0.
    return SwitchStarted ? SwitchDirection > 0.0 : Value.number.value >= 0.5;
}
