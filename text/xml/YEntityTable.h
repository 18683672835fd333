// YEntityTable: maps characters to entity names for escaping and decoding markup text.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// One entity: an 8-bit character and its name without '&' and ';' (a static C string).
struct YEntityPair
{
    uint8_t character;
    const char* name;
};

// A table of entities in priority order. Escape replaces each character that has an entity by '&',
// the name and ';'; Decode turns such references back into their characters. The table does not own
// its pairs (they are static). An optional index (BuildIndex) lets Escape work in one pass; without it
// Escape replaces pair by pair, with the same result. A table with a built index belongs to one thread;
// without an index every operation only reads and may be shared.
class YEntityTable
{
public:
    // Keeps the pairs (not copied; they must outlive the table).
    YEntityTable(const YEntityPair* pairs, int count);
    ~YEntityTable();

    YEntityTable(const YEntityTable&) = delete;
    YEntityTable& operator=(const YEntityTable&) = delete;

    // Frees an old index, then builds the index: per 8-bit code a flag and the reference text.
    void BuildIndex();
    // Releases the index (null afterwards).
    void FreeIndex();
    bool HasIndex() const { return m_index != nullptr; }

    // The text with every character that has an entity replaced by its reference ("&name;").
    // Characters from 256 up are never escaped.
    YString Escape(const YString& text) const;

    // The reference that Escape puts in place of the character, or null when the character stays as it
    // is or the table has no index.
    const YString* FindReference(char16_t character) const
    {
        if (m_index == nullptr || character >= 256 || !m_index->flags[character])
            return nullptr;
        return &m_index->entries[character];
    }

    // The text with entity references replaced by their characters. A numeric reference, '&#' and
    // decimal digits or '&#x' and hexadecimal digits ending in ';', becomes the character of that code
    // (1 to 0x10FFFF, surrogates excluded; characters above 0xFFFF as their two UTF-16 units). At any
    // other '&', the pairs are tried in table order and a pair matches when its name follows the '&'
    // (ASCII case and accents ignored); the '&', the name and the one character after the name
    // (normally ';') then become the pair's character. Decoded characters are not scanned again;
    // references without a matching name stay as they are.
    YString Decode(const YString& text) const;

    int GetCount() const { return m_count; }
    const YEntityPair& GetPair(int index) const { return m_pairs[index]; }

    // The six markup entities, in this order: & "amp", < "lt", > "gt", ' "apos", " "quot", line feed
    // "#10".
    static const YEntityPair kMarkupEntities[6];
    // The shared table over the markup entities (created on first use, never indexed; read-only, so
    // any thread may use it).
    static const YEntityTable& GetMarkupTable();
    // What the XML writer escapes: the five markup characters of kMarkupEntities (& < > ' ") and every
    // control character from 1 to 31 as its numeric reference ("#9", "#10", "#13" ...), since the reader
    // joins the lines of a value, drops carriage returns and collapses blanks in text.
    static constexpr int kXmlEntityCount = 36;
    static const YEntityPair kXmlEntities[kXmlEntityCount];

private:
    struct Index
    {
        bool flags[256];
        YString entries[256];
    };

    int32_t m_count;
    const YEntityPair* m_pairs;
    Index* m_index;
};
