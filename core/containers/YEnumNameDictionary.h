// YEnumNameDictionary: case-insensitive lookup of enumeration names by a small hash table.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Turns the names of an enumeration into their values (a name's index is its value). Built once for a
// table of N static 8-bit names: it chooses how many leading characters the hash reads, then places
// every name in one of N slots with chains for collisions. Lookups compare with YString::CompareNoCase
// (ASCII case and accents ignored), and the hash folds the same way, so "Volapük" finds "Volapuk". Keep one
// instance per enumeration as a function-local static:
//   static const YEnumNameDictionary dictionary(kPriorityNames, 7);
// Building happens in the constructor (thread-safe through the static's guard); Find is read-only and
// safe on any thread afterwards.
class YEnumNameDictionary
{
public:
    // `names` points to `count` zero-terminated names in static storage (not copied).
    YEnumNameDictionary(const char* const* names, int count);
    YEnumNameDictionary(const YEnumNameDictionary&) = delete;
    YEnumNameDictionary& operator=(const YEnumNameDictionary&) = delete;
    ~YEnumNameDictionary();

    // The value (index) of the name, or -1 when it is not in the table.
    int Find(const YString& name) const;

    // h = 1; for each position i below both the name's length and `hashLength`: the character without
    // its accent (YString::RemoveAccent), 'A'-'Z' plus 32, its low 8 bits as a signed value c;
    // h ^= (i + 5) * c. Names equal under YString::CompareNoCase therefore hash alike.
    static int32_t Hash(const YString& name, int hashLength);

    // Chooses the hash length and fills the slot table again (the constructor calls it).
    void Build();

    // Leading characters the hash reads (1 for a table of empty names).
    int GetHashLength() const { return m_hashLength; }
    // Number of names.
    int GetCount() const { return m_count; }
    // Index of the name in slot `slot`, and the next slot of its chain (count ends a chain).
    int GetSlot(int slot) const { return m_slot[slot]; }
    int GetNext(int slot) const { return m_next[slot]; }

private:
    int Bucket(const YString& name, int hashLength) const;

    const char* const* m_names;
    int32_t m_count;
    int32_t* m_slot;
    int32_t* m_next;
    int32_t m_hashLength = 1;
};
