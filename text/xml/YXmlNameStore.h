// YXmlNameStore: the element and attribute names documents use, kept once for the process and lent out.
#pragma once

#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

// A fixed-size store of short ASCII names that parsed trees borrow instead of each holding an allocated
// copy: a name read before is found in the store and handed out as a borrowed string (YString::Borrow),
// which costs no allocation when made, copied or dropped, and may pass between threads with its tree.
// Names are never removed: a store lends them for its whole life (the process stores last until the process
// ends or the library that holds them unloads, when no tree of its code is left).
// The store fills at most its slot and byte counts, then lends only the names it holds; Find then fails
// for new names and the caller makes an owned string, so a document of endless new names costs a bounded
// amount of memory. Lock-free: any thread may call Find at any time (names are published with one
// compare-and-swap each; two threads adding one name at once may both spend its bytes, one copy is used).
// Not for the audio thread.
class YXmlNameStore
{
public:
    // Names of up to this many bytes are stored.
    static constexpr int kMaxNameLength = 64;

    // A store of `slotCount` slots (a power of two; at most half of them are filled) and `byteCount`
    // bytes for the names and a length byte and a terminator each.
    YXmlNameStore(int32_t slotCount, int32_t byteCount);
    ~YXmlNameStore();
    YXmlNameStore(const YXmlNameStore&) = delete;
    YXmlNameStore& operator=(const YXmlNameStore&) = delete;

    // The stored name of the `count` bytes at `bytes` (ASCII, no zero byte), a borrowed string, stored
    // when new; null when count is 0 or above kMaxNameLength or the store is full. Valid while the store
    // is.
    const YString* Find(const uint8_t* bytes, int count)
    {
        // A name read before is mostly in the first slot it is looked for in: that probe is made here,
        // where the parser calls, and the rest (further slots, adding) in FindFrom.
        if (count <= 0 || count > kMaxNameLength)
            return nullptr;
        uint64_t words[3];
        GetWords(bytes, count, words);
        const uint64_t h = Hash(bytes, count, words);
        const Entry* entry = m_slots[size_t(h & uint64_t(m_slotMask))].load(std::memory_order_acquire);
        if (entry != nullptr && count <= 24 && IsEntryOf(*entry, count, words))
            return &entry->name;
        return FindFrom(bytes, count, words, h);
    }

    // The process's store of element and attribute names, made on first use and released with the
    // library's static objects (at exit or unload), so that loading and unloading the library leaks nothing.
    static YXmlNameStore& GetProcessStore();
    // The process's store of the short values documents repeat (flags, modes, small numbers), apart
    // from the names so that values never crowd them out; made on first use, released as the names' store.
    static YXmlNameStore& GetValueStore();

private:
    // A stored name and its bytes as three words (first, middle and last eight, overlapping where the
    // name is short), which alone tell names of up to 24 bytes apart.
    struct Entry
    {
        YString name;
        uint64_t words[3] = {};
    };

    // The name's bytes as three words that together cover all of them up to 24 bytes (overlapping where
    // it is short): names of one family differ at their ends ("Gain1", "Gain2") or in the middle.
    static void GetWords(const uint8_t* bytes, int count, uint64_t (&words)[3])
    {
        if (count >= 8)
        {
            words[0] = Load8(bytes);
            words[1] = Load8(bytes + count / 2 - 4);
            words[2] = Load8(bytes + count - 8);
        }
        else if (count >= 4)
        {
            words[0] = Load4(bytes);
            words[1] = 0;
            words[2] = Load4(bytes + count - 4);
        }
        else
        {
            words[0] = 0;
            for (int i = 0; i < count; ++i)
                words[0] |= uint64_t(bytes[i]) << (8 * i);
            words[1] = 0;
            words[2] = 0;
        }
    }

    // Past 24 bytes the three words leave bytes out: the rest are mixed in a word at a time.
    static uint64_t Hash(const uint8_t* bytes, int count, const uint64_t (&words)[3])
    {
        uint64_t h = (words[0] * 0x9E3779B97F4A7C15u) ^ ((words[1] + uint64_t(count)) * 0xC2B2AE3D27D4EB4Fu) ^
                     (words[2] * 0x165667B19E3779F9u);
        for (int at = 8; at + 8 < count; at += 8)
            h = (h ^ Load8(bytes + at)) * 0x9E3779B97F4A7C15u;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93u;
        return h ^ (h >> 29);
    }

    // Whether the entry holds the name of these words and length (all of its bytes up to 24).
    static bool IsEntryOf(const Entry& entry, int count, const uint64_t (&words)[3])
    {
        return entry.name.GetLength() == count && entry.words[0] == words[0] && entry.words[1] == words[1] &&
               entry.words[2] == words[2];
    }

    static uint64_t Load8(const uint8_t* bytes)
    {
        uint64_t word;
        std::memcpy(&word, bytes, sizeof(word));
        return word;
    }

    static uint32_t Load4(const uint8_t* bytes)
    {
        uint32_t word;
        std::memcpy(&word, bytes, sizeof(word));
        return word;
    }

    // Find from the name's first slot on, once its words and hash are known.
    const YString* FindFrom(const uint8_t* bytes, int count, const uint64_t (&words)[3], uint64_t h);
    const Entry* Add(const uint8_t* bytes, int count, const uint64_t (&words)[3]);

    const int32_t m_slotMask;
    const int32_t m_nameCount;
    const int32_t m_byteCount;
    // Each slot points at one of the entries, made before the slot shows it.
    std::unique_ptr<std::atomic<const Entry*>[]> m_slots;
    std::unique_ptr<Entry[]> m_entries;
    std::unique_ptr<char[]> m_bytes;
    std::atomic<int32_t> m_namesUsed{0};
    std::atomic<int32_t> m_bytesUsed{0};
};
