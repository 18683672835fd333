// YTagBase: a tag record that refers to or owns one object, or holds one value; YTagSlots, a set of them.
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

// N tag records keyed by a 32-bit tag, as plug-in hosts, bitmaps and audio samples carry them. The tag
// 0xFFFFFFFF (-1 as a signed tag) marks a free slot and is never stored. Owned objects are deleted when
// their slot is cleared or the set dies. Not copyable. One thread.
template <int N>
class YTagSlots
{
public:
    static constexpr uint32_t kFree = 0xffffffffu;

    YTagSlots()
    {
        for (uint32_t& id : m_ids)
            id = kFree;
    }
    YTagSlots(const YTagSlots&) = delete;
    YTagSlots& operator=(const YTagSlots&) = delete;

    // Hold a value, or refer to (kind 1) or own (kind 2) an object, under the tag: the slot of the same
    // tag is replaced, else a free one is taken. False when all N are used or for the free mark; an
    // owned object that found no slot stays the caller's.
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
    // Frees the slot of the tag (deleting an owned object); nothing when none.
    void Clear(uint32_t tag)
    {
        const int slot = FindSlot(tag);
        if (slot < 0)
            return;
        m_tags[slot].Release();
        m_ids[slot] = kFree;
    }
    // Frees every slot.
    void ClearAll()
    {
        for (int i = 0; i < N; ++i)
        {
            m_tags[i].Release();
            m_ids[i] = kFree;
        }
    }

private:
    int FindSlot(uint32_t tag) const
    {
        if (tag == kFree)
            return -1;
        for (int i = 0; i < N; ++i)
            if (m_ids[i] == tag)
                return i;
        return -1;
    }
    int SlotForSetting(uint32_t tag) const
    {
        if (tag == kFree)
            return -1;
        const int slot = FindSlot(tag);
        if (slot >= 0)
            return slot;
        for (int i = 0; i < N; ++i)
            if (m_ids[i] == kFree)
                return i;
        return -1;
    }

    uint32_t m_ids[N];
    YTagBase m_tags[N];
};
