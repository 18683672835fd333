// YStateValues: the key kinds and load-and-store rules of the plug-in state document.
#pragma once

#include "core/YStoreContext.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueEnum.h"
#include "values/YValueStorage.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// Every key of the plug-in state has an absent value, or is "kept" or "always":
// - absent value: storing removes the key when the member equals it (numbers within 1e-20 or with the
//   same text, texts ignoring case) and writes it otherwise; loading without the key sets the member to it
//   (YStoreFlag, YStoreInteger, YStoreNumber, YStoreString, YStoreDescriptor);
// - "kept": storing always writes the key; loading without it leaves the member (the Kept functions);
// - "always": storing always writes the key; loading without it sets the given value (the Always
//   functions, YStoreName).
// Flags are decimal ints of which the low 8 bits count; loaded ints and numbers are brought into their
// ranges, NaN and infinities loading as the absent value (a kept key keeps the member). Nothing happens
// without an item. Main thread; throws what the item throws (allocation).

// A text whose absent value is `defaultText`.
void YStoreString(YStoreContext& context, const char* key, YString& value, const YString& defaultText);
void YStoreKeptString(YStoreContext& context, const char* key, YString& value);
void YStoreKeptFlag(YStoreContext& context, const char* key, bool& value);
void YStoreAlwaysFlag(YStoreContext& context, const char* key, bool& value, bool absentValue);
void YStoreKeptInteger(YStoreContext& context, const char* key, int32_t& value, int32_t minimum,
                       int32_t maximum);
void YStoreAlwaysInteger(YStoreContext& context, const char* key, int32_t& value, int32_t absentValue,
                         int32_t minimum, int32_t maximum);
void YStoreKeptNumber(YStoreContext& context, const char* key, double& value, double minimum, double maximum);

// The current value of a description: a number or an integer within the description's range, or an
// on/off flag. `absentValue` is the key's absent value (for an on/off description, not 0 is on).
void YStoreDescriptor(YStoreContext& context, const char* key, YPluginParameterDescriptor& description,
                      double absentValue);

// Several descriptions of one element, each with its key and absent value.
struct YDescriptorKey
{
    const char* key;
    YPluginParameterDescriptor* description;
    double absentValue;
};
void YStoreDescriptors(YStoreContext& context, std::initializer_list<YDescriptorKey> keys);

// A width and a height (kept), written "800,600"; loaded through YParseSize, each limited to 0 ... 32767.
void YStoreSize(YStoreContext& context, const char* key, int32_t (&size)[2]);
// Width and height of "w,h", else of "w;h"; 0 for a side that was not read or has no digits.
std::pair<int32_t, int32_t> YParseSize(const YString& text);

// The index of the parameter a stored ID names (YAudioPlugin::FindParameterByName), -1 for an empty ID or
// without a plug-in.
int32_t YFindStoredParameter(YAudioPlugin* plugin, const YString& id);

// The value of an enumeration stored by its name ("always"): loading takes YParseEnum of the text (an
// unknown name gives 0), or `absentValue` without the key.
template <typename E>
void YStoreName(YStoreContext& context, const char* key, E& value, E absentValue)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        int32_t index = static_cast<int32_t>(value);
        if (index < 0 || index >= YEnumNames<E>::kCount)
            index = 0;
        item.SetAttribute(YString::Borrow(key), YEnumName<E>(index));
        return;
    }
    value = item.HasAttribute(YString::Borrow(key)) ? YParseEnum<E>(item.GetAttribute()) : absentValue;
}
