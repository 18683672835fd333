// YVSTEditQueue: room for the records and appending.
#include "formats/vst2/YVSTEditQueue.h"

YVSTEditQueue::YVSTEditQueue(int32_t capacity)
    : m_records(std::make_unique<Record[]>(size_t(capacity > 0 ? capacity : 1)))
    , m_capacity(capacity > 0 ? capacity : 1)
{
}

bool YVSTEditQueue::Push(const Record& record)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int32_t count = m_count.load(std::memory_order_relaxed);
    if (count >= m_capacity)
        return false;
    m_records[count] = record;
    m_count.store(count + 1, std::memory_order_release);
    return true;
}
