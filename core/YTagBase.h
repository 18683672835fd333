// YTagBase: a tag record that refers to or owns one object, or holds one value.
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
