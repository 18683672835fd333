// YXmlNameStore: the element and attribute names documents use, kept once for the process and lent out.
#pragma once

#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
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
    const YString* Find(const uint8_t* bytes, int count);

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
