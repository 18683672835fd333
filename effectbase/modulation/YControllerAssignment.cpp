// YControllerAssignment, YNoteControllerAssignment: the descriptors of the controller records.
#include "effectbase/modulation/YControllerAssignment.h"

#include "plugin/parameters/YParameterTextCallbacks.h"

namespace
{
void UnitNumber(YPluginParameterDescriptor& d, const YString& name, double defaultValue)
{
    // Both records share the 0 ... 1 range and the percent text; name and default are what differ.
    d.SetNumber(name, YString(), YString(), YString(), &YPercentTextCallback, 0.0, 1.0, defaultValue);
}
} // namespace

YControllerAssignment::YControllerAssignment()
{
    // The index, channel, controller and range mode get their defaults from the member
    // initialisers in the class, so just the descriptors are set up here.
    Enabled.SetBool("Enabled", YString(), YString(), false);
    UnitNumber(Value, "Value", 0.0);
    UnitNumber(MaxValue, "MaxValue", 1.0);
    UnitNumber(Range, "Range", 1.0);
    Invert.SetBool("Invert", YString(), YString(), false);
}

YNoteControllerAssignment::YNoteControllerAssignment()
{
    Enabled.SetBool("Enabled", YString(), YString(), false);
    UnitNumber(Value, "Value", 0.0);
    UnitNumber(MaxValue, "MaxValue", 1.0);
}
