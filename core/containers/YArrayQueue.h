// YArrayQueue: a first-in first-out queue of samples kept as a ring in one growable list.
#pragma once

#include "core/YException.h"
#include "core/YObject.h"
#include "core/containers/YList.h"

#include <cstring>
#include <type_traits>

// A queue of trivially copyable values (YArrayQueue<float> for sample delays). The storage is a YList
// whose count is the length in use; the queue's `count` elements form a ring that starts at storage
// index r (the oldest element) and wraps at index count back to 0; while r is 0 the storage is in queue
// order. Storage grows by the YList rule and never shrinks, so once sized (Resize, PushRepeated) in a
// preparation call, pushing and popping the same number of samples per block allocates nothing and may
// run on the audio thread. Pop throws when the queue holds too little (callers on the audio thread check
// GetCount first). Not thread-safe.
template <typename T>
class YArrayQueue : public YObject
{
    static_assert(std::is_trivially_copyable_v<T>, "YArrayQueue holds trivially copyable values");

public:
    YArrayQueue() = default;

    // Number of queued elements.
    int GetCount() const { return m_count; }
    // Offset of the oldest element in the storage.
    int GetRotation() const { return m_rotation; }
    // Length of the storage in use (at least GetCount()).
    int GetStorageLength() const { return m_storage.GetCount(); }
    // Elements the storage holds without reallocating (at least GetStorageLength()).
    int GetStorageCapacity() const { return int(m_storage.GetCapacity()); }
    // Makes the storage hold at least `length` elements without writing any, so that the queue grows to
    // that many without reallocating; the room is written only as elements are queued into it.
    void ReserveStorage(int length) { m_storage.ReserveCapacity(length); }

    // Rotates the ring so that the oldest element is at index 0 and r = 0.
    void Linearize()
    {
        if (m_rotation <= 0)
            return;
        const int r = m_rotation;
        EnsureStorage(m_count + r);
        T* data = m_storage.GetItems();
        // The first r elements are the newest: copy them behind the ring, then move the whole ring from
        // index r to the front.
        std::memcpy(data + m_count, data, sizeof(T) * size_t(r));
        std::memmove(data, data + r, sizeof(T) * size_t(m_count));
        m_rotation = 0;
    }

    // Appends `n` copies of *value; returns the new count.
    int PushRepeated(const T* value, int n)
    {
        Linearize();
        if (n <= 0)
            return m_count;
        EnsureStorage(m_count + n);
        T* data = m_storage.GetItems();
        for (int i = 0; i < n; ++i)
            data[m_count + i] = *value;
        m_count += n;
        return m_count;
    }

    // Grows the queue to `size` by appending *fill, or drops the surplus oldest elements; equal sizes
    // change nothing.
    void Resize(const T* fill, int size)
    {
        if (size < 0)
            size = 0;
        if (size > m_count)
            PushRepeated(fill, size - m_count);
        else if (size < m_count)
            Drop(m_count - size);
    }

    // Drops the `n` oldest elements (all of them when fewer are queued).
    void Drop(int n)
    {
        if (n <= 0)
            return;
        Linearize();
        if (n > m_count)
            n = m_count;
        T* data = m_storage.GetItems();
        if (m_count - n > 0)
            std::memmove(data, data + n, sizeof(T) * size_t(m_count - n));
        m_count -= n;
    }

    // Appends `n` values.
    void Push(const T* values, int n)
    {
        Linearize();
        if (n <= 0)
            return;
        EnsureStorage(m_count + n);
        std::memcpy(m_storage.GetItems() + m_count, values, sizeof(T) * size_t(n));
        m_count += n;
    }

    // Moves the `n` oldest values to `destination`. Throws YException "Not enough data in the queue."
    // (code 0, translated) and changes nothing when fewer are queued.
    void Pop(T* destination, int n)
    {
        if (n <= 0)
            return;
        if (m_count < n)
            YThrow("Not enough data in the queue.");
        Linearize();
        T* data = m_storage.GetItems();
        std::memcpy(destination, data, sizeof(T) * size_t(n));
        if (m_count - n > 0)
            std::memmove(data, data + n, sizeof(T) * size_t(m_count - n));
        m_count -= n;
    }

    // Empties the queue; with `freeStorage` the storage is released too.
    void Clear(bool freeStorage = false)
    {
        m_count = 0;
        m_rotation = 0;
        if (freeStorage)
            m_storage.Clear(false, true);
    }

    // The element `index` places after the oldest (0 = oldest). Unchecked.
    const T& operator[](int index) const
    {
        int i = m_rotation + index;
        if (i >= m_count)
            i -= m_count;
        return m_storage[i];
    }

private:
    void EnsureStorage(int length) { m_storage.GrowTo(length); }

    YList<T> m_storage;
    int32_t m_count = 0;
    int32_t m_rotation = 0;
};
