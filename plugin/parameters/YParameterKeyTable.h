// YParameterKeyTable: the storage keys of a set of parameter descriptors, made once for each set of
// identifiers in the process.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>
#include <string>
#include <vector>

struct YPluginParameterDescriptor;

// The keys under which the descriptors of a plug-in are stored: "parameter" + identifier, and that with
// "Enum", "Collapsed" and "PresetManager" after it. Plug-in objects of one kind have the same
// identifiers: their keys are made once, kept as 8-bit texts until the library unloads, and handed out
// borrowed, so that storing and loading build no key and compare keys of single bytes. A borrowed string
// has no reference count: any thread may copy it. Made on the main thread; never for the audio thread.
class YParameterKeyTable
{
public:
    // The kept table for these descriptors' identifiers, made now when it is new; null when an
    // identifier is not plain ASCII text (the caller builds its keys itself). Thread-safe.
    static const YParameterKeyTable* Keep(const YPluginParameterDescriptor* descriptors, int32_t count);

    // Whether the table holds the keys of exactly these descriptors' identifiers (count and texts).
    bool Matches(const YPluginParameterDescriptor* descriptors, int32_t count) const;

    // The four keys of descriptor `index` (0 ... count - 1): the plain key, then the keys with "Enum",
    // "Collapsed" and "PresetManager" after it.
    const YString* KeysOf(int32_t index) const { return m_keys.data() + 4 * size_t(index); }
    // The attribute keys (the first three of each descriptor) as 4 * index + slot, in the order of their
    // texts under YString::CompareNoCase, equal texts in the order of index and slot: the order in which
    // a writer sets them so that each lands after the one before in an element's sorted attributes.
    const std::vector<uint32_t>& GetAttributeOrder() const { return m_attributeOrder; }

private:
    // The identifiers, zero-terminated one after the other, and where each starts.
    std::string m_identifiers;
    std::vector<uint32_t> m_identifierStarts;
    // The four keys of each descriptor, zero-terminated, and those texts borrowed.
    std::string m_text;
    std::vector<YString> m_keys;
    std::vector<uint32_t> m_attributeOrder;
};
