// YScheduledEventList: the fixed-storage binary heap of the event queue.
#include "plugin/YScheduledEventList.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <utility>

YScheduledEvent YScheduledEvent::Parameter(int32_t offset, int32_t index, double value)
{
    YScheduledEvent event;
    event.Type = Kind::ParameterChange;
    event.Offset = offset;
    event.ParameterIndex = index;
    event.Value = value;
    return event;
}

YScheduledEvent YScheduledEvent::Message(int32_t offset, const uint8_t* bytes)
{
    YScheduledEvent event;
    event.Type = Kind::MIDIEvent;
    event.Offset = offset;
    std::memcpy(event.MIDI, bytes, 4);
    return event;
}

YScheduledEventList::YScheduledEventList()
{
    m_storage.GrowTo(MaximumPending);
}

bool YScheduledEventList::Earlier(const Entry& a, const Entry& b)
{
    ++m_work;
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
}

void YScheduledEventList::SiftUp(int index)
{
    Entry* items = m_storage.GetItems();
    while (index > 0)
    {
        const int parent = (index - 1) / 2;
        if (!Earlier(items[index], items[parent]))
            return;
        std::swap(items[index], items[parent]);
        ++m_work;
        index = parent;
    }
}

void YScheduledEventList::SiftDown(int index)
{
    Entry* items = m_storage.GetItems();
    for (;;)
    {
        const int left = 2 * index + 1;
        if (left >= m_count)
            return;
        int earliest = left;
        if (left + 1 < m_count && Earlier(items[left + 1], items[left]))
            earliest = left + 1;
        if (!Earlier(items[earliest], items[index]))
            return;
        std::swap(items[index], items[earliest]);
        ++m_work;
        index = earliest;
    }
}

bool YScheduledEventList::Add(const YScheduledEvent& event)
{
    if (m_count >= MaximumPending)
        return false;
    m_storage[m_count] = Entry{event, m_consumed + event.Offset, m_nextSequence++};
    ++m_count;
    SiftUp(m_count - 1);
    return true;
}

YScheduledEvent YScheduledEventList::GetEarliest() const
{
    assert(m_count > 0);
    const Entry& entry = m_storage[0];
    YScheduledEvent event = entry.event;
    // An offset lowered far below any block stays far below, without wrapping round.
    const int64_t offset = entry.due - m_consumed;
    event.Offset = int32_t(std::clamp<int64_t>(offset, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
    return event;
}

void YScheduledEventList::RemoveEarliest()
{
    if (m_count == 0)
        return;
    --m_count;
    if (m_count == 0)
    {
        Clear();
        return;
    }
    m_storage[0] = m_storage[m_count];
    ++m_work;
    SiftDown(0);
}

void YScheduledEventList::LowerOffsets(int n)
{
    if (m_count > 0)
        m_consumed += n;
}

void YScheduledEventList::Clear()
{
    // An empty queue starts its time line afresh.
    m_count = 0;
    m_consumed = 0;
}
