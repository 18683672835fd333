// The placement and fill name parsers.
#include "graphics/YPlacementNames.h"

#include "core/YException.h"
#include "core/containers/YEnumNameDictionary.h"

namespace
{
// Order is the contract here: the parsers cast a name's position straight to its enumeration, so
// "Right" at index 2 becomes YHorizontalObjectLayout::Right. Reordering a list changes what it
// parses to.
const char* const kHorizontalNames[] = {"Left", "Center", "Right"};
const char* const kVerticalNames[] = {"Top", "Center", "Bottom"};
const char* const kFillNames[] = {"Stretch", "HPattern", "VPattern", "Pattern", "Disabled"};

int FindOrZero(const YEnumNameDictionary& dictionary, const YString& name)
{
    // Empty text skips the lookup, and a negative result, meaning not found, also falls back to 0,
    // the first enumerator.
    const int value = name.IsEmpty() ? 0 : dictionary.Find(name);
    return value < 0 ? 0 : value;
}
} // namespace

template <>
YHorizontalObjectLayout YEnumFromName<YHorizontalObjectLayout>(const YString& name)
{
    // Built on the first call and then reused; the count must match the length of the name list.
    static const YEnumNameDictionary dictionary(kHorizontalNames, 3);
    return YHorizontalObjectLayout(FindOrZero(dictionary, name));
}

template <>
YVerticalObjectLayout YEnumFromName<YVerticalObjectLayout>(const YString& name)
{
    static const YEnumNameDictionary dictionary(kVerticalNames, 3);
    return YVerticalObjectLayout(FindOrZero(dictionary, name));
}

template <>
const char* const* YObjectLayoutNames<YHorizontalObjectLayout>()
{
    return kHorizontalNames;
}

template <>
const char* const* YObjectLayoutNames<YVerticalObjectLayout>()
{
    return kVerticalNames;
}

YBitmapFill::Value YBitmapFill::Parse(const YString& text)
{
    // Tested before the lookup so that empty text cannot reach the throw below.
    if (text.IsEmpty())
        return Stretch;
    static const YEnumNameDictionary dictionary(kFillNames, 5);
    const int value = dictionary.Find(text);
    if (value < 0)
        YThrowFormatted("Invalid YBitmapFill identifier to parse ({0}).", YException::CodeGeneral, text);
    return Value(value);
}
