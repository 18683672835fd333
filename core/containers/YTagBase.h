// YTagBase: a tag record that refers to or owns one object, or holds one value; YTagSet, a set of them.
#pragma once

#include "core/YObject.h"

#include <cstdint>

// A small tag record carried by storables and controls: nothing (kind 0), a 64-bit value or an object
// that the holder only refers to (kind 1), or an object that the holder owns and deletes (kind 2).
// Setting a new tag over an owned object deletes the old object first. Not copyable. One thread.
class YTagBase
{
public:
    enum : int32_t
    {
        KindNone = 0,
        KindReference = 1,
        KindOwned = 2,
    };

    YTagBase() = default;
    // Deletes an owned object.
    ~YTagBase() { Release(); }
    YTagBase(const YTagBase&) = delete;
    YTagBase& operator=(const YTagBase&) = delete;

    // Holds a value (kind 1).
    void SetValue(int64_t value)
    {
        Release();
        m_kind = KindReference;
        m_object = nullptr;
        m_value = value;
    }
    // Refers to (kind 1) or owns (kind 2) an object; a null object clears the tag. The object may be
    // the one already held, which is then kept.
    void SetObject(YObject* object, int32_t kind)
    {
        if (object != m_object || m_kind != KindOwned)
            Release();
        m_object = object;
        m_value = 0;
        m_kind = object == nullptr ? KindNone : (kind == KindOwned ? KindOwned : KindReference);
    }
    // Deletes an owned object (through its virtual destructor) and empties the tag.
    void Release()
    {
        YObject* owned = m_kind == KindOwned ? m_object : nullptr;
        m_kind = KindNone;
        m_object = nullptr;
        m_value = 0;
        delete owned;
    }

    int32_t GetKind() const { return m_kind; }
    int64_t GetValue() const { return m_value; }
    YObject* GetObject() const { return m_object; }

private:
    int32_t m_kind = KindNone;
    YObject* m_object = nullptr;
    int64_t m_value = 0;
};

// N tag records keyed by a 32-bit tag, as controls (16), plug-in hosts, bitmaps, cursors and audio
// samples (8) carry them. The tag 0xFFFFFFFF (-1 as a signed tag) marks a free item and is never stored.
// A tag is searched from the item given by the exclusive-or of its four bytes modulo N, stepping by one
// and wrapping, until it is found or the search is back at its start; a new tag takes the first free
// item on that path. Owned objects are deleted when their item is cleared or the set dies. Not copyable.
// One thread (the holder's lock guards it).
template <int N>
class YTagSet
{
public:
    static_assert(N > 0, "a tag set holds at least one item");
    static constexpr uint32_t kFree = 0xffffffffu;

    YTagSet()
    {
        for (uint32_t& id : m_ids)
            id = kFree;
    }
    YTagSet(const YTagSet&) = delete;
    YTagSet& operator=(const YTagSet&) = delete;

    // Hold a value, or refer to (kind 1) or own (kind 2) an object, under the tag: the item of the same
    // tag is replaced, else a free one on the tag's path is taken. False when all N are used or for the
    // free mark; an owned object that found no item stays the caller's.
    bool SetValue(uint32_t tag, int64_t value)
    {
        const int slot = SlotForSetting(tag);
        if (slot < 0)
            return false;
        m_ids[slot] = tag;
        m_tags[slot].SetValue(value);
        return true;
    }
    bool SetObject(uint32_t tag, YObject* object, int32_t kind)
    {
        const int slot = SlotForSetting(tag);
        if (slot < 0)
            return false;
        m_ids[slot] = tag;
        m_tags[slot].SetObject(object, kind);
        return true;
    }
    // The record of the tag; null when none.
    YTagBase* Find(uint32_t tag)
    {
        const int slot = FindSlot(tag);
        return slot < 0 ? nullptr : &m_tags[slot];
    }
    // The object held under the tag; null when none.
    YObject* FindObject(uint32_t tag)
    {
        YTagBase* record = Find(tag);
        return record == nullptr ? nullptr : record->GetObject();
    }
    // Frees the item of the tag (deleting an owned object); nothing when none.
    void Clear(uint32_t tag)
    {
        const int slot = FindSlot(tag);
        if (slot < 0)
            return;
        m_tags[slot].Release();
        m_ids[slot] = kFree;
    }
    // Frees every item.
    void ClearAll()
    {
        for (int i = 0; i < N; ++i)
        {
            m_tags[i].Release();
            m_ids[i] = kFree;
        }
    }
    // The item where the search for the tag starts.
    static int StartSlot(uint32_t tag)
    {
        const uint32_t folded = (tag ^ (tag >> 8) ^ (tag >> 16) ^ (tag >> 24)) & 0xffu;
        return static_cast<int>(folded % static_cast<uint32_t>(N));
    }
    // The tag stored in item `slot` (0 .. N - 1); kFree when the item is free.
    uint32_t GetTagAt(int slot) const { return m_ids[slot]; }

private:
    int FindSlot(uint32_t tag) const
    {
        if (tag == kFree)
            return -1;
        const int start = StartSlot(tag);
        for (int step = 0; step < N; ++step)
        {
            const int slot = (start + step) % N;
            if (m_ids[slot] == tag)
                return slot;
        }
        return -1;
    }
    int SlotForSetting(uint32_t tag) const
    {
        if (tag == kFree)
            return -1;
        const int slot = FindSlot(tag);
        if (slot >= 0)
            return slot;
        const int start = StartSlot(tag);
        for (int step = 0; step < N; ++step)
        {
            const int free = (start + step) % N;
            if (m_ids[free] == kFree)
                return free;
        }
        return -1;
    }

    uint32_t m_ids[N];
    YTagBase m_tags[N];
};

// A tag from its four characters, first character in the highest byte ('YBCP' as written).
constexpr uint32_t YMakeTag(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}
