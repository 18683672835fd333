// YParameterIdIndex: hashing and probing of kept identifier texts.
#include "plugin/parameters/YParameterIdIndex.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
constexpr uint32_t kOffset = 2166136261u;
constexpr uint32_t kPrime = 16777619u;

// FNV-1a of the bytes of a zero-terminated text.
uint32_t HashText(const char* text)
{
    uint32_t hash = kOffset;
    for (; *text != 0; ++text)
        hash = (hash ^ uint8_t(*text)) * kPrime;
    return hash;
}
} // namespace

void YParameterIdIndex::Build(const char* text, const uint32_t* starts, int32_t count)
{
    m_text = text;
    m_starts = starts;
    m_usable = false;
    size_t size = 16;
    while (size < size_t(count) * 2)
        size *= 2;
    m_slots.assign(size, 0);
    // Texts equal ignoring case would make a folding look-up's answer depend on the order of adding:
    // such a list is left to the folding tables.
    std::unordered_set<std::string> folded;
    folded.reserve(size_t(count));
    for (int32_t k = 0; k < count; ++k)
    {
        std::string lower(text + starts[k]);
        for (char& c : lower)
        {
            if (uint8_t(c) >= 0x80)
                return;
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        }
        if (!folded.insert(std::move(lower)).second)
            return;
        size_t slot = HashText(text + starts[k]) & (size - 1);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & (size - 1);
        m_slots[slot] = k + 1;
    }
    m_usable = true;
}

int32_t YParameterIdIndex::Find(const YString& key) const
{
    if (!m_usable || key.IsEmpty())
        return -1;
    // The key's characters as 8-bit text: only ASCII keys can equal a kept text.
    char local[128];
    std::string longer;
    const int length = key.GetLength();
    char* bytes = local;
    if (length >= int(sizeof local))
    {
        longer.resize(size_t(length) + 1);
        bytes = longer.data();
    }
    for (int i = 0; i < length; ++i)
    {
        const char16_t c = key[i];
        if (c == 0 || c >= 0x80)
            return -1;
        bytes[i] = char(c);
    }
    bytes[length] = 0;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = HashText(bytes) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
    {
        const int32_t position = m_slots[slot] - 1;
        if (std::strcmp(m_text + m_starts[position], bytes) == 0)
            return position;
    }
    return -1;
}
