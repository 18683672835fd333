// YXmlNameStore: the element and attribute names documents use, kept once for the process and lent out.
#include "text/xml/YXmlNameStore.h"

#include <cstring>

namespace
{
// Slots looked at from a name's first one before Find gives up: a crowded stretch of the table costs a
// bounded search, then owned strings.
constexpr int kProbes = 16;
} // namespace

YXmlNameStore::YXmlNameStore(int32_t slotCount, int32_t byteCount)
    : m_slotMask(slotCount - 1)
    , m_nameCount(slotCount / 2)
    , m_byteCount(byteCount)
    , m_slots(new std::atomic<const Entry*>[size_t(slotCount)])
    , m_entries(new Entry[size_t(slotCount / 2)])
    , m_bytes(new char[size_t(byteCount)])
{
    for (int32_t i = 0; i < slotCount; ++i)
        m_slots[size_t(i)].store(nullptr, std::memory_order_relaxed);
}

YXmlNameStore::~YXmlNameStore() = default;

const YXmlNameStore::Entry* YXmlNameStore::Add(const uint8_t* bytes, int count, const uint64_t (&words)[3])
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
    Entry& entry = m_entries[size_t(index)];
    entry.name = YString::Borrow(text);
    std::memcpy(entry.words, words, sizeof(entry.words));
    return &entry;
}

const YString* YXmlNameStore::FindFrom(const uint8_t* bytes, int count, const uint64_t (&words)[3],
                                       uint64_t h)
{
    for (int probe = 0; probe < kProbes; ++probe)
    {
        std::atomic<const Entry*>& slot = m_slots[size_t((h + uint64_t(probe)) & uint64_t(m_slotMask))];
        const Entry* entry = slot.load(std::memory_order_acquire);
        if (entry == nullptr)
        {
            const Entry* added = Add(bytes, count, words);
            if (added == nullptr)
                return nullptr;
            // The entry is made before the slot shows it; a thread that filled the slot first leaves
            // `entry` pointing at its entry, compared below like any other (this one's room stays unused).
            if (slot.compare_exchange_strong(entry, added, std::memory_order_acq_rel,
                                             std::memory_order_acquire))
                return &added->name;
        }
        if (IsEntryOf(*entry, count, words) &&
            (count <= 24 || std::memcmp(entry->name.GetLiteral(), bytes, size_t(count)) == 0))
            return &entry->name;
    }
    return nullptr;
}

YXmlNameStore& YXmlNameStore::GetProcessStore()
{
    // 2,048 names of 30 bytes on average; a plug-in's documents use a few hundred. Released with the
    // library's static objects: a borrowed name frees and reads nothing when it is dropped, and every tree
    // the library's code made is gone by then.
    static YXmlNameStore store(4096, 65536);
    return store;
}

YXmlNameStore& YXmlNameStore::GetValueStore()
{
    // 2,048 values of up to a dozen bytes.
    static YXmlNameStore store(4096, 32768);
    return store;
}
