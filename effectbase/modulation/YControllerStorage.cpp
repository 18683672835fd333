// YControllerAssignment, YNoteControllerAssignment: the stored records of the MIDI and note controllers.
#include "core/YStoreContext.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/state/YStateValues.h"
#include "text/xml/YXmlItem.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// "ParameterName": loading looks the parameter up by its stored ID (-1 when there is none).
void StoreParameterName(YStoreContext& context, YString& name, int32_t& index, Adapter* owner)
{
    YStoreString(context, "ParameterName", name, YString());
    if (context.IsLoading())
        index = YFindStoredParameter(owner, name);
}

// Channel 0 is every channel, 1 ... 16 one of them.
constexpr int32_t kLastChannel = 16;
// Controller numbers: control changes, channel pressure, pitch bend, any note, note-on only.
constexpr int32_t kLastController = 131;
} // namespace

void YControllerAssignment::Store(YStoreContext& context)
{
    YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    StoreParameterName(context, ParameterName, ParameterIndex, Owner);
    YStoreDescriptor(context, "Value", Value, 0.0);
    YStoreDescriptor(context, "MaxValue", MaxValue, 0.0);
    YStoreDescriptor(context, "Range", Range, 1.0);
    YStoreInteger(context, "Channel", Channel, 0, 0, kLastChannel);
    YStoreInteger(context, "Controller", Controller, 1, 0, kLastController);
    int32_t mode = static_cast<int32_t>(RangeMode);
    YStoreAlwaysInteger(context, "FullRange", mode, int32_t(Adapter::YRangeMode::UpOnly), 0,
                        YEnumNames<Adapter::YRangeMode>::kCount - 1);
    RangeMode = static_cast<Adapter::YRangeMode>(mode);
    YStoreDescriptor(context, "Invert", Invert, 0.0);
}

void YNoteControllerAssignment::Store(YStoreContext& context)
{
    YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    StoreParameterName(context, ParameterName, ParameterIndex, Owner);
    YStoreName(context, "Mode", Mode, YNoteControllerMode::Logarithmic);
    if (context.IsLoading() && context.item->HasAttribute("Logarithmic"))
    {
        bool logarithmic = false;
        YStoreFlag(context, "Logarithmic", logarithmic, false);
        Mode = logarithmic ? YNoteControllerMode::Logarithmic : YNoteControllerMode::Linear;
    }
    YStoreInteger(context, "Channel", Channel, 0, 0, kLastChannel);
    YStoreInteger(context, "Note", Note, 48, 0, 127);
    YStoreDescriptor(context, "Value", Value, 0.0);
    YStoreDescriptor(context, "MaxValue", MaxValue, 1.0);
}
