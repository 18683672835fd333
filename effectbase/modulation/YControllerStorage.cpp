// YControllerAssignment, YNoteControllerAssignment: the stored records of the MIDI and note controllers.
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/state/YStateValues.h"
#include "text/xml/YXmlItem.h"

#include <utility>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A number the audio thread reads, through a plain copy: loading writes it whole.
template <typename T, typename TStore>
void StoreWhole(YStoreContext& context, YMeterAtomic<T>& field, TStore&& store)
{
    T plain = field;
    store(plain);
    if (context.IsLoading())
        field = plain;
}

// "ParameterName": loading looks the parameter up by its stored ID (-1 when there is none or no owner).
// The editor renames the records under the plug-in's editor lock, so the name is read and written under it
// (a caller that holds the processing lock took the editor lock before it, the plug-in's lock order), and
// the record and the document share no string block: the document may be written out or dropped on
// another thread.
void StoreParameterName(YStoreContext& context, YString& name, YMeterAtomic<int32_t>& index, Adapter* owner)
{
    if (owner == nullptr)
    {
        YStoreString(context, "ParameterName", name, YString());
        if (context.IsLoading())
            index = -1;
        return;
    }
    if (context.IsStoring())
    {
        YString text = owner->CopyUnderEditorLock(name);
        YStoreString(context, "ParameterName", text, YString());
        return;
    }
    YString text;
    YStoreString(context, "ParameterName", text, YString());
    YString own = owner->CopyUnderEditorLock(text);
    const int32_t found = YFindStoredParameter(owner, own);
    YLocker editor(owner->editorLock);
    name = std::move(own);
    index = found;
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
    StoreWhole(context, Channel,
               [&](int32_t& v) { YStoreInteger(context, "Channel", v, 0, 0, kLastChannel); });
    StoreWhole(context, Controller,
               [&](int32_t& v) { YStoreInteger(context, "Controller", v, 1, 0, kLastController); });
    StoreWhole(context, RangeMode,
               [&](Adapter::YRangeMode& rangeMode)
               {
                   int32_t mode = static_cast<int32_t>(rangeMode);
                   YStoreAlwaysInteger(context, "FullRange", mode, int32_t(Adapter::YRangeMode::UpOnly), 0,
                                       YEnumNames<Adapter::YRangeMode>::kCount - 1);
                   rangeMode = static_cast<Adapter::YRangeMode>(mode);
               });
    YStoreDescriptor(context, "Invert", Invert, 0.0);
}

void YNoteControllerAssignment::Store(YStoreContext& context)
{
    YStoreDescriptor(context, "Enabled", Enabled, 0.0);
    StoreParameterName(context, ParameterName, ParameterIndex, Owner);
    StoreWhole(context, Mode,
               [&](YNoteControllerMode& mode)
               {
                   YStoreName(context, "Mode", mode, YNoteControllerMode::Logarithmic);
                   if (context.IsLoading() && context.item->HasAttribute("Logarithmic"))
                   {
                       bool logarithmic = false;
                       YStoreFlag(context, "Logarithmic", logarithmic, false);
                       mode = logarithmic ? YNoteControllerMode::Logarithmic : YNoteControllerMode::Linear;
                   }
               });
    StoreWhole(context, Channel,
               [&](int32_t& v) { YStoreInteger(context, "Channel", v, 0, 0, kLastChannel); });
    StoreWhole(context, Note, [&](int32_t& v) { YStoreInteger(context, "Note", v, 48, 0, 127); });
    YStoreDescriptor(context, "Value", Value, 0.0);
    YStoreDescriptor(context, "MaxValue", MaxValue, 1.0);
}
