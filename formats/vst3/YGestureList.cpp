// YGestureList: opening and finding gestures.
#include "formats/vst3/YGestureList.h"

// Keeps the open gestures packed at the front of a fixed array, where each lookup is a linear scan
// of the first m_count entries. Reserve must come first, as a list without capacity opens nothing.
// Calls that open or close an entry also store the flag that AnyOpen reads.
void YGestureList::Reserve(int32_t capacity)
{
    m_gestures.reset();
    m_capacity = 0;
    m_count = 0;
    m_open.store(false, std::memory_order_relaxed);
    if (capacity <= 0)
        return;
    m_gestures = std::make_unique<Gesture[]>(size_t(capacity));
    m_capacity = capacity;
}

bool YGestureList::IsOpen(int32_t id) const
{
    for (int32_t k = 0; k < m_count; ++k)
        if (m_gestures[k].id == id)
            return true;
    return false;
}

bool YGestureList::Open(int32_t id, int32_t samples)
{
    for (int32_t k = 0; k < m_count; ++k)
    {
        if (m_gestures[k].id == id)
        {
            // A held gesture ends by Release, so its count is left alone.
            if (!m_gestures[k].held)
                m_gestures[k].remaining = samples;
            return false;
        }
    }
    if (m_count >= m_capacity)
        return false;
    m_gestures[m_count++] = Gesture{id, samples, false};
    m_open.store(true, std::memory_order_relaxed);
    return true;
}

bool YGestureList::Hold(int32_t id)
{
    for (int32_t k = 0; k < m_count; ++k)
    {
        if (m_gestures[k].id == id)
        {
            m_gestures[k].held = true;
            return false;
        }
    }
    if (m_count >= m_capacity)
        return false;
    // The count of 0 does not end it, because Advance keeps held entries without looking at their
    // count.
    m_gestures[m_count++] = Gesture{id, 0, true};
    m_open.store(true, std::memory_order_relaxed);
    return true;
}

bool YGestureList::Release(int32_t id)
{
    for (int32_t k = 0; k < m_count; ++k)
    {
        if (m_gestures[k].id == id)
        {
            // Closes the gap without changing the order: releasing 8 from 5, 8, 9 leaves 5, 9.
            for (int32_t j = k + 1; j < m_count; ++j)
                m_gestures[j - 1] = m_gestures[j];
            --m_count;
            m_open.store(m_count > 0, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}
