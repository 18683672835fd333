// YStateValues: the key kinds and load-and-store rules of the plug-in state document.
#include "effectbase/state/YStateValues.h"

#include "core/YMeterAtomic.h"
#include "text/strings/YStringScanner.h"

#include <algorithm>
#include <cmath>

namespace
{
// The value arrives as 64 bits and is narrowed only after the clamp, so a too large number ends at
// the limit instead of wrapping: 3000000000 with a maximum of 16 gives 16. `minimum` must not
// exceed `maximum`, as std::clamp requires.
int32_t ClampInteger(int64_t value, int32_t minimum, int32_t maximum)
{
    return int32_t(std::clamp<int64_t>(value, minimum, maximum));
}

// Only the low byte decides: 1, 2 and 257 read as true, while 0 and 256 read as false.
bool ReadFlag(const YString& text)
{
    return (text.ToInteger(10) & 0xff) != 0;
}

// The attribute's text when the key is present; false without item or key.
bool FindKey(YStoreContext& context, const char* key, YString& text)
{
    // GetAttribute takes no name: it answers for the attribute that HasAttribute has just found.
    // Keep the two calls together, with no other lookup on the item between them.
    if (context.item == nullptr || !context.item->HasAttribute(YString::Borrow(key)))
        return false;
    text = context.item->GetAttribute();
    return true;
}

constexpr int32_t kLargestEditorSide = 32767;

// Writes the key through `write`; loading hands its text to `read`, or calls `absent` without it.
template <typename TWrite, typename TRead, typename TAbsent>
void StoreKey(YStoreContext& context, const char* key, TWrite write, TRead read, TAbsent absent)
{
    // Without an item not even `absent` runs, so the member keeps its value instead of taking its
    // absent value.
    if (context.item == nullptr)
        return;
    if (context.IsStoring())
    {
        write(*context.item, YString::Borrow(key));
        return;
    }
    YString text;
    // Presence of the key decides, not its content: a key with an empty text still goes to `read`.
    if (FindKey(context, key, text))
        read(text);
    else
        absent();
}
} // namespace

void YStoreString(YStoreContext& context, const char* key, YString& value, const YString& defaultText)
{
    StoreKey(
        context, key,
        [&](YXmlItem& item, const YString& name)
        {
            // Since the comparison ignores case, a value that differs from the default only in
            // case is not kept: "MAIN" with the default "Main" removes the key and loads back as
            // "Main".
            if (value.EqualsNoCase(defaultText))
                item.RemoveAttribute(name);
            else
                item.SetAttribute(name, value);
        },
        [&](const YString& text) { value = text; }, [&] { value = defaultText; });
}

void YStoreKeptString(YStoreContext& context, const char* key, YString& value)
{
    // The empty last callback is what makes a key "kept": loading without the key touches nothing.
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttribute(name, value); },
        [&](const YString& text) { value = text; }, [] {});
}

void YStoreKeptFlag(YStoreContext& context, const char* key, bool& value)
{
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttributeInt(name, value ? 1 : 0); },
        [&](const YString& text) { value = ReadFlag(text); }, [] {});
}

void YStoreAlwaysFlag(YStoreContext& context, const char* key, bool& value, bool absentValue)
{
    // Differs from the kept flag only in the last callback, so a document without the key resets
    // the member instead of leaving it.
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttributeInt(name, value ? 1 : 0); },
        [&](const YString& text) { value = ReadFlag(text); }, [&] { value = absentValue; });
}

void YStoreKeptInteger(YStoreContext& context, const char* key, int32_t& value, int32_t minimum,
                       int32_t maximum)
{
    // The range is applied on loading only; storing writes the member as it stands, even outside
    // the range.
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttributeInt(name, value); },
        [&](const YString& text) { value = ClampInteger(text.ToInteger(10), minimum, maximum); }, [] {});
}

void YStoreAlwaysInteger(YStoreContext& context, const char* key, int32_t& value, int32_t absentValue,
                         int32_t minimum, int32_t maximum)
{
    // The absent value passes through the same clamp as a loaded one: 0 with a range of 1 to 16
    // gives 1.
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttributeInt(name, value); },
        [&](const YString& text) { value = ClampInteger(text.ToInteger(10), minimum, maximum); },
        [&] { value = ClampInteger(absentValue, minimum, maximum); });
}

void YStoreKeptNumber(YStoreContext& context, const char* key, double& value, double minimum, double maximum)
{
    StoreKey(
        context, key, [&](YXmlItem& item, const YString& name) { item.SetAttribute(name, value); },
        [&](const YString& text)
        {
            const double loaded = text.ToDouble();
            // The test comes before the clamp because std::clamp hands NaN through unchanged and
            // would turn an infinity into a range limit. Either one leaves the member alone here.
            if (std::isfinite(loaded))
                value = std::clamp(loaded, minimum, maximum);
        },
        [] {});
}

void YStoreDescriptor(YStoreContext& context, const char* key, YPluginParameterDescriptor& description,
                      double absentValue)
{
    // The value goes through a copy and is written whole: the audio thread and an open editor read it
    // while a state loads on the thread of a program change.
    const auto storeWhole = [&](auto& field, auto&& store)
    {
        // The copy starts from the present value, which is what storing writes out and what
        // remains if the store function changes nothing.
        auto value = YRelaxedLoad(field);
        store(value);
        if (context.IsLoading())
            YRelaxedStore(field, value);
    };
    using Kind = YPluginParameterDescriptor::Kind;
    // `kind` tells which of the number, integer and boolean parts is used. Any other kind neither
    // reads nor writes the key.
    switch (description.kind)
    {
    case Kind::Number:
        storeWhole(description.number.value,
                   [&](double& value) {
                       YStoreNumber(context, key, value, absentValue, description.number.minimum,
                                    description.number.maximum);
                   });
        break;
    case Kind::Integer:
    {
        // Converting a double outside the int32_t range to an integer is undefined in C++, so the
        // clamp must precede the cast below. The cast drops the fraction: 2.7 becomes 2.
        const double absent = std::clamp(absentValue, double(INT32_MIN), double(INT32_MAX));
        storeWhole(description.integer.value,
                   [&](int32_t& value)
                   {
                       YStoreInteger(context, key, value, int32_t(absent), description.integer.minimum,
                                     description.integer.maximum);
                   });
        break;
    }
    case Kind::Bool:
        storeWhole(description.boolean.value,
                   [&](bool& value) { YStoreFlag(context, key, value, absentValue != 0.0); });
        break;
    default:
        break;
    }
}

int32_t YFindStoredParameter(YAudioPlugin* plugin, const YString& id)
{
    // An empty ID names no parameter (the registry would answer the first one).
    if (plugin == nullptr || id.IsEmpty())
        return -1;
    return plugin->FindParameterByName(id);
}

void YStoreDescriptors(YStoreContext& context, std::initializer_list<YDescriptorKey> keys)
{
    // The entries are handled in list order, and each `description` is dereferenced without a
    // test, so it must not be null.
    for (const YDescriptorKey& key : keys)
        YStoreDescriptor(context, key.key, *key.description, key.absentValue);
}

void YStoreSize(YStoreContext& context, const char* key, int32_t (&size)[2])
{
    if (context.item == nullptr)
        return;
    if (context.IsStoring())
    {
        // Both sides share one attribute, so they are written together or not at all.
        context.item->SetAttribute(YString::Borrow(key),
                                   YString::FromInteger(size[0]) + "," + YString::FromInteger(size[1]));
        return;
    }
    YString text;
    // Without the key both sides keep their values; with it both are replaced, even if only one
    // could be read.
    if (!FindKey(context, key, text))
        return;
    const std::pair<int32_t, int32_t> parsed = YParseSize(text);
    // A parsed pair of -5 and 40000 becomes 0 and 32767.
    size[0] = std::clamp(parsed.first, 0, kLargestEditorSide);
    size[1] = std::clamp(parsed.second, 0, kLargestEditorSide);
}

std::pair<int32_t, int32_t> YParseSize(const YString& text)
{
    // A piece without digits reads as 0 and the scan goes on to the other side.
    int64_t width = 0;
    int64_t height = 0;
    YStringScanner comma("{0},{1}", text);
    comma.ReadInt64(width).ReadInt64(height);
    // Anything but two pieces found means that the comma form did not match, so the whole text is
    // scanned again with a semicolon, into the same two variables.
    if (comma.GetFound() != 2)
    {
        YStringScanner semicolon("{0};{1}", text);
        semicolon.ReadInt64(width).ReadInt64(height);
    }
    // This clamp only makes the numbers fit: 5000000000 becomes 2147483647. Negative sides can
    // still come out, and YStoreSize applies the editor's limits.
    return {ClampInteger(width, INT32_MIN, INT32_MAX), ClampInteger(height, INT32_MIN, INT32_MAX)};
}
