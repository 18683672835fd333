// YValueStorage: arrays of numbers and switches stored as XML attributes, and the new-preset-name prompt.
#include "values/YValueStorage.h"

#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <cmath>
#include <cstring>

namespace
{
// A plain pointer without synchronization, so installing the prompt and asking for a name belong
// on the same thread.
YAskPresetNameFunction gAskPresetName = nullptr;

// The text of an entry: the "value" of a sub-item of its name, else the attribute; false when neither.
bool FindEntryText(YXmlItem& item, const YString& name, YString& text)
{
    // GetSubItem and GetAttribute take no name here: they answer for the entry that the preceding
    // Has call found, so no other lookup may come between. A sub-item wins over an attribute of
    // the same name.
    if (item.HasSubItem(name))
    {
        text = item.GetSubItem()->GetRequiredAttribute("value");
        return true;
    }
    if (item.HasAttribute(name))
    {
        text = item.GetAttribute();
        return true;
    }
    return false;
}
} // namespace

void YStoreArray(const YStoreContext& context, float* values, int count, const YString& prefix, int start)
{
    if (count < 1 || context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    for (int i = 0; i < count; ++i)
    {
        // The sum is formed in 64 bits, so a start near the 32-bit limit does not overflow. With
        // prefix "A" and start 3, the second entry is "A4".
        const YString name = prefix + YString::FromInteger(int64_t(start) + i);
        if (context.IsStoring())
        {
            item.SetAttributeFloat(name, values[i]);
            continue;
        }
        YString text;
        // The result can be ignored: a missing entry leaves the text empty, which reads as 0.
        FindEntryText(item, name, text);
        // Finiteness is tested after narrowing, because a text such as 1e300 is finite as a double
        // but not as a float.
        const float value = static_cast<float>(text.ToDouble());
        values[i] = std::isfinite(value) ? value : 0.0f;
    }
}

void YStoreArray(const YStoreContext& context, uint8_t* values, int count, const YString& prefix, int start,
                 bool defaultValue)
{
    if (count < 1 || context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    for (int i = 0; i < count; ++i)
    {
        const YString name = prefix + YString::FromInteger(int64_t(start) + i);
        if (context.IsStoring())
        {
            // Switches are compared as on or off, so a byte of 2 counts as equal to a default of
            // true. Removing the attribute matters when the item is stored into again: an old
            // entry would otherwise come back on loading.
            if ((values[i] != 0) == defaultValue)
                item.RemoveAttribute(name);
            else
                item.SetAttributeInt(name, static_cast<int8_t>(values[i]));
            continue;
        }
        YString text;
        // The cast keeps the low 8 bits, which undoes the signed form used for storing: 255 is
        // written as -1 and loads as 255 again.
        if (FindEntryText(item, name, text))
            values[i] = static_cast<uint8_t>(text.ToInteger(10));
        else
            values[i] = defaultValue ? 1 : 0;
    }
}

void YStoreFlag(YStoreContext& context, const char* key, bool& value, bool defaultValue)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        // A default is removed instead of merely skipped, since the item may still hold the
        // attribute from an earlier store.
        if (value != defaultValue)
            item.SetAttributeInt(YString::Borrow(key), value ? 1 : 0);
        else
            item.RemoveAttribute(YString::Borrow(key));
        return;
    }
    // Switches are bytes in stored settings: 256 reads as off.
    if (item.HasAttribute(YString::Borrow(key)))
        value = (item.GetAttribute().ToInteger(10) & 0xff) != 0;
    else
        value = defaultValue;
}

void YStoreInteger(YStoreContext& context, const char* key, int32_t& value, int32_t defaultValue,
                   int32_t minimum, int32_t maximum)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        if (value != defaultValue)
            item.SetAttributeInt(YString::Borrow(key), value);
        else
            item.RemoveAttribute(YString::Borrow(key));
        return;
    }
    // The default is taken as it is, without clamping to the range.
    if (!item.HasAttribute(YString::Borrow(key)))
    {
        value = defaultValue;
        return;
    }
    // Read in 64 bits so that a text beyond the 32-bit range is clamped instead of wrapping:
    // 5000000000 with a maximum of 100 loads as 100.
    const int64_t loaded = item.GetAttribute().ToInteger();
    value = int32_t(loaded < minimum ? minimum : (loaded > maximum ? maximum : loaded));
}

// The comparison is exact, with no tolerance: 0.1 + 0.2 against a default of 0.3 is written,
// because the two doubles differ in their last bits.
bool YIsStoredDefault(double value, double defaultValue)
{
    // Anything else is written: its exact text loads as itself, where leaving it out would load the
    // default.
    return value == defaultValue;
}

void YStoreNumber(YStoreContext& context, const char* key, double& value, double defaultValue, double minimum,
                  double maximum)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        if (YIsStoredDefault(value, defaultValue))
            item.RemoveAttribute(YString::Borrow(key));
        else
            item.SetAttribute(YString::Borrow(key), value);
        return;
    }
    if (!item.HasAttribute(YString::Borrow(key)))
    {
        value = defaultValue;
        return;
    }
    const double loaded = item.GetAttribute().ToDouble();
    // Stored settings are outside input: a number that is not one, or lies outside its range, never
    // reaches the object that loads it.
    if (!std::isfinite(loaded))
        value = defaultValue;
    else
        value = loaded < minimum ? minimum : (loaded > maximum ? maximum : loaded);
}

int32_t YStoreBinary(YStoreContext& context, void* block, int32_t size, bool deflate, int shortMode)
{
    // The size test also protects the cast to size_t below, where a negative size would become a
    // huge count to clear.
    if (context.item == nullptr || size < 1)
        return 0;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        item.SetBinaryData(block, size, deflate);
        return size;
    }
    if (shortMode == 2)
    {
        // The decoder keeps the rest of the block for a short plain text; here it must read as 0.
        std::memset(block, 0, size_t(size));
        // The block is already zero at this point, so an empty text can answer 0 without calling
        // the decoder.
        if (item.GetText().IsEmpty())
            return 0;
    }
    return item.GetBinaryData(block, size, deflate, shortMode);
}

// Handing back the previous function lets a caller install a prompt for a while and then restore
// the old one.
YAskPresetNameFunction YSetAskPresetNameFunction(YAskPresetNameFunction function)
{
    const YAskPresetNameFunction previous = gAskPresetName;
    gAskPresetName = function;
    return previous;
}

bool YEnterNewPresetName(YXmlItem& preset, int index, YControl* parent, bool silent)
{
    // Tested before the prompt, so a silent call succeeds even when none is installed.
    if (silent)
        return true;
    if (gAskPresetName == nullptr)
        return false;
    // The index counts from 0 but the name from 1: index 0 proposes "Preset 1". Name and info live
    // outside the loop, so a repeated prompt starts with what the last one left in them.
    YString name = YTranslate("Preset ") + YString::FromInteger(int64_t(index) + 1);
    YString info = preset.GetAttribute("info", YString());
    do
    {
        if (!gAskPresetName(name, info, parent))
            return false;
    } while (name.IsEmpty());
    // The preset is first written here, after the loop, so cancelling in a later round leaves it
    // as untouched as cancelling in the first.
    preset.SetAttribute("name", name);
    preset.SetAttribute("info", info);
    return true;
}
