// YRefCountedObject: handle to a shared record that starts with a reference count.
#pragma once

#include "core/YObject.h"

#include <cstdint>

// A handle to a shared, reference-counted record of type TRecord. TRecord must have a public integer
// member `refCount` that a freshly made record sets to 1, and (for MakeUniqueRecord) a copy constructor.
// Copying a handle shares the record (count + 1); destroying one releases it (count - 1) and the last
// release deletes the record. The count is a plain integer: a record and every handle sharing it belong
// to one thread at a time. Handles are moved bytewise by YList (they hold one pointer, never to self).
template <typename TRecord>
class YRefCountedObject : public YObject
{
public:
    // A handle to a new default record (count 1).
    YRefCountedObject()
        : m_data(new TRecord())
    {
    }

    // Takes over the caller's one reference to `record` (not null, count already 1 or more).
    explicit YRefCountedObject(TRecord* record) noexcept
        : m_data(record)
    {
    }

    YRefCountedObject(const YRefCountedObject& other) noexcept
        : YObject(other)
        , m_data(other.m_data)
    {
        ++m_data->refCount;
    }

    YRefCountedObject& operator=(const YRefCountedObject& other) noexcept
    {
        if (m_data != other.m_data)
        {
            TRecord* old = m_data;
            m_data = other.m_data;
            ++m_data->refCount;
            ReleaseRecord(old);
        }
        return *this;
    }

    ~YRefCountedObject() override { ReleaseRecord(m_data); }

    // Number of handles sharing the record.
    int32_t GetReferenceCount() const { return static_cast<int32_t>(m_data->refCount); }

    // True when both handles share one record.
    bool SharesWith(const YRefCountedObject& other) const { return m_data == other.m_data; }

protected:
    // Before writing: a shared record loses one reference and this handle gets a private copy
    // (TRecord's copy constructor) with count 1.
    void MakeUniqueRecord()
    {
        if (m_data->refCount > 1)
        {
            TRecord* copy = new TRecord(*m_data);
            copy->refCount = 1;
            --m_data->refCount;
            m_data = copy;
        }
    }

    // Replaces the record by `record` (count already 1), releasing the old one.
    void ReplaceRecord(TRecord* record) noexcept
    {
        TRecord* old = m_data;
        m_data = record;
        ReleaseRecord(old);
    }

    TRecord* m_data;

private:
    // Kept out of line: inlined into a caller that holds two handles of one record, the compiler cannot
    // see that the count stays above 0 and warns of a use after delete that cannot happen.
    [[gnu::noinline]] static void ReleaseRecord(TRecord* record) noexcept
    {
        if (record != nullptr && static_cast<int64_t>(--record->refCount) <= 0)
            delete record;
    }
};
