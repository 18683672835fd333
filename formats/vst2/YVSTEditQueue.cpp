// YVSTEditQueue: room for the records and appending.
#include "formats/vst2/YVSTEditQueue.h"

namespace
{
// The ring's size: the counts wrap at 2^32, which a power of two divides.
uint32_t RingSize(int32_t capacity)
{
    uint32_t size = 1;
    while (size < uint32_t(capacity > 0 ? capacity : 1) && size < (1u << 30))
        size <<= 1;
    return size;
}
} // namespace

YVSTEditQueue::YVSTEditQueue(int32_t capacity)
    : m_capacity(RingSize(capacity))
{
    m_records.Assign(m_capacity);
}

bool YVSTEditQueue::Push(const Record& record)
{
    while (m_pushing.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
    const uint32_t tail = m_tail.load(std::memory_order_relaxed);
    const bool room = tail - m_head.load(std::memory_order_acquire) < m_capacity;
    if (room)
    {
        m_records.data()[tail % m_capacity] = record;
        m_tail.store(tail + 1, std::memory_order_release);
    }
    m_pushing.clear(std::memory_order_release);
    return room;
}
