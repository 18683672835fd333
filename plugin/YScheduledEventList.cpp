// YScheduledEventList: fixed storage, stable in-place sort and front removal of the event queue.
#include "plugin/YScheduledEventList.h"

#include <cassert>
#include <cstring>

YScheduledEvent YScheduledEvent::Parameter(int32_t offset, int32_t index, double value)
{
    YScheduledEvent event;
    event.Type = ParameterChange;
    event.Offset = offset;
    event.ParameterIndex = index;
    event.Value = value;
    return event;
}

YScheduledEvent YScheduledEvent::Message(int32_t offset, const uint8_t* bytes)
{
    YScheduledEvent event;
    event.Type = MIDIEvent;
    event.Offset = offset;
    std::memcpy(event.MIDI, bytes, 4);
    return event;
}

YScheduledEventList::YScheduledEventList()
{
    m_storage.GrowTo(MaximumPending);
}

const YScheduledEvent& YScheduledEventList::operator[](int index) const
{
    assert(index >= 0 && index < m_count);
    return m_storage[index];
}

YScheduledEvent& YScheduledEventList::operator[](int index)
{
    assert(index >= 0 && index < m_count);
    return m_storage[index];
}

bool YScheduledEventList::Add(const YScheduledEvent& event)
{
    if (m_count >= MaximumPending)
        return false;
    m_storage[m_count] = event;
    ++m_count;
    return true;
}

void YScheduledEventList::SortByOffset()
{
    YScheduledEvent* items = m_storage.GetItems();
    int first = 0;
    int last = m_count - 1;
    while (first < last)
    {
        bool swapped = false;
        for (int i = first; i < last; ++i)
        {
            if (items[i].Offset > items[i + 1].Offset)
            {
                m_storage.Swap(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped)
            return;
        --last; // the largest offset has reached its place
        swapped = false;
        for (int i = last; i > first; --i)
        {
            if (items[i - 1].Offset > items[i].Offset)
            {
                m_storage.Swap(i - 1, i);
                swapped = true;
            }
        }
        if (!swapped)
            return;
        ++first; // and the smallest one too
    }
}

void YScheduledEventList::RemoveFront(int n)
{
    if (n <= 0)
        return;
    if (n >= m_count)
    {
        m_count = 0;
        return;
    }
    YScheduledEvent* items = m_storage.GetItems();
    std::memmove(static_cast<void*>(items), static_cast<const void*>(items + n),
                 sizeof(YScheduledEvent) * size_t(m_count - n));
    m_count -= n;
}

void YScheduledEventList::LowerOffsets(int n)
{
    YScheduledEvent* items = m_storage.GetItems();
    for (int i = 0; i < m_count; ++i)
        items[i].Offset -= n;
}
