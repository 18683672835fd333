// YXmlNameStore: the element and attribute names documents use, kept once for the process and lent out.
#include "text/xml/YXmlNameStore.h"

#include <cstring>
#include <new>

namespace
{
// Slots looked at from a name's first one before Find gives up: a crowded stretch of the table costs a
// bounded search, then owned strings.
constexpr int kProbes = 16;

uint64_t Load8(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

uint32_t Load4(const uint8_t* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

// The name's bytes as three words that together cover all of them (overlapping where it is short):
// names of one family differ at their ends ("Gain1", "Gain2") or in the middle.
struct Words
{
    uint64_t first = 0;
    uint64_t middle = 0;
    uint64_t last = 0;

    Words(const uint8_t* bytes, int count)
    {
        if (count >= 8)
        {
            first = Load8(bytes);
            middle = Load8(bytes + count / 2 - 4);
            last = Load8(bytes + count - 8);
        }
        else if (count >= 4)
        {
            first = Load4(bytes);
            last = Load4(bytes + count - 4);
        }
        else
        {
            for (int i = 0; i < count; ++i)
                first |= uint64_t(bytes[i]) << (8 * i);
        }
    }
};

// Past 24 bytes the three words leave bytes out: the rest are mixed in a word at a time.
uint64_t Hash(const uint8_t* bytes, int count, const Words& words)
{
    uint64_t h = (words.first * 0x9E3779B97F4A7C15u) ^
                 ((words.middle + uint64_t(count)) * 0xC2B2AE3D27D4EB4Fu) ^
                 (words.last * 0x165667B19E3779F9u);
    for (int at = 8; at + 8 < count; at += 8)
        h = (h ^ Load8(bytes + at)) * 0x9E3779B97F4A7C15u;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    return h ^ (h >> 29);
}

// Whether the `count` bytes at `stored` are those at `bytes`, whose words are given.
bool SameBytes(const char* stored, const uint8_t* bytes, int count, const Words& words)
{
    const auto* s = reinterpret_cast<const uint8_t*>(stored);
    if (count <= 24)
    {
        // Up to 24 bytes the three words cover every byte.
        const Words other(s, count);
        return other.first == words.first && other.middle == words.middle && other.last == words.last;
    }
    return std::memcmp(s, bytes, size_t(count)) == 0;
}
} // namespace

YXmlNameStore::YXmlNameStore(int32_t slotCount, int32_t byteCount)
    : m_slotMask(slotCount - 1)
    , m_nameCount(slotCount / 2)
    , m_byteCount(byteCount)
    , m_slots(new std::atomic<const YString*>[size_t(slotCount)])
    , m_names(new YString[size_t(slotCount / 2)])
    , m_bytes(new char[size_t(byteCount)])
{
    for (int32_t i = 0; i < slotCount; ++i)
        m_slots[size_t(i)].store(nullptr, std::memory_order_relaxed);
}

YXmlNameStore::~YXmlNameStore() = default;

const YString* YXmlNameStore::Add(const uint8_t* bytes, int count)
{
    // Only a count seen below its end is added to, so the counts cannot run past their ends however many
    // names come after the store is full.
    if (m_namesUsed.load(std::memory_order_relaxed) >= m_nameCount)
        return nullptr;
    const int32_t index = m_namesUsed.fetch_add(1, std::memory_order_relaxed);
    if (index >= m_nameCount)
        return nullptr;
    // At most one reservation per name: the byte count cannot overflow.
    const int32_t size = count + 1;
    const int32_t at = m_bytesUsed.fetch_add(size, std::memory_order_relaxed);
    if (at > m_byteCount - size)
        return nullptr;
    char* text = m_bytes.get() + at;
    std::memcpy(text, bytes, size_t(count));
    text[count] = 0;
    YString& name = m_names[size_t(index)];
    name = YString::Borrow(text);
    return &name;
}

const YString* YXmlNameStore::Find(const uint8_t* bytes, int count)
{
    if (count <= 0 || count > kMaxNameLength)
        return nullptr;
    const Words words(bytes, count);
    const uint64_t h = Hash(bytes, count, words);
    for (int probe = 0; probe < kProbes; ++probe)
    {
        std::atomic<const YString*>& slot = m_slots[size_t((h + uint64_t(probe)) & uint64_t(m_slotMask))];
        const YString* name = slot.load(std::memory_order_acquire);
        if (name == nullptr)
        {
            const YString* added = Add(bytes, count);
            if (added == nullptr)
                return nullptr;
            // The name is made before the slot shows it; a thread that filled the slot first leaves
            // `name` pointing at its name, compared below like any other (this one's room stays unused).
            if (slot.compare_exchange_strong(name, added, std::memory_order_acq_rel,
                                             std::memory_order_acquire))
                return added;
        }
        if (name->GetLength() == count && SameBytes(name->GetLiteral(), bytes, count, words))
            return name;
    }
    return nullptr;
}

YXmlNameStore& YXmlNameStore::GetProcessStore()
{
    // Never destroyed: trees that borrow its names may live until the process ends. 2,048 names of 30
    // bytes on average; a plug-in's documents use a few hundred.
    alignas(YXmlNameStore) static unsigned char storage[sizeof(YXmlNameStore)];
    static YXmlNameStore* const store = ::new (static_cast<void*>(storage)) YXmlNameStore(4096, 65536);
    return *store;
}

YXmlNameStore& YXmlNameStore::GetValueStore()
{
    // 2,048 values of up to a dozen bytes.
    alignas(YXmlNameStore) static unsigned char storage[sizeof(YXmlNameStore)];
    static YXmlNameStore* const store = ::new (static_cast<void*>(storage)) YXmlNameStore(4096, 32768);
    return *store;
}
