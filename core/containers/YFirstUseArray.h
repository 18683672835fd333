// YFirstUseArray: N objects kept in place, each constructed at its first use and reset once per round.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

// N objects of T in the holder's own storage. An object is constructed (value-initialised) only when
// first asked for, so the memory of objects never used is never written; each object is also passed to
// a reset once after construction and after every MarkAllStale. Neither step allocates when T's
// construction does not, so Get may run on the audio thread. Not copyable; no lock: the holder guards it.
template <typename T, int N>
class YFirstUseArray
{
public:
    static_assert(N > 0, "a first-use array holds at least one object");

    YFirstUseArray() = default;
    YFirstUseArray(const YFirstUseArray&) = delete;
    YFirstUseArray& operator=(const YFirstUseArray&) = delete;
    ~YFirstUseArray()
    {
        for (int i = 0; i < N; ++i)
            if (m_made[i])
                std::destroy_at(Object(i));
    }

    // Object i (0 .. N - 1), constructed on the first call; reset(object) runs when the object is new or
    // stale, and the object is then current until the next MarkAllStale.
    template <typename Reset>
    T& Get(int i, Reset&& reset)
    {
        if (!m_made[i])
        {
            std::construct_at(reinterpret_cast<T*>(m_storage[i]));
            m_made[i] = true;
        }
        T& object = *Object(i);
        if (!m_current[i])
        {
            reset(object);
            m_current[i] = true;
        }
        return object;
    }

    // Every object made so far is reset at its next Get.
    void MarkAllStale()
    {
        for (bool& current : m_current)
            current = false;
    }

    // Whether object i has been constructed.
    bool IsMade(int i) const { return m_made[i]; }
    // Object i when it has been constructed, null otherwise; no construction, no reset.
    const T* Find(int i) const
    {
        return m_made[i] ? std::launder(reinterpret_cast<const T*>(m_storage[i])) : nullptr;
    }

private:
    T* Object(int i) { return std::launder(reinterpret_cast<T*>(m_storage[i])); }

    // The flags come first: they are written at construction, the storage only object by object.
    bool m_made[N] = {};
    bool m_current[N] = {};
    alignas(T) std::byte m_storage[N][sizeof(T)];
};
