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
    m_storage.Assign(MaximumPending);
    m_tables.Assign(1);
}

void YScheduledEventList::ReserveParameters(int count)
{
    Coalesced& c = m_coalesced;
    // Coalesced changes of the old numbering mean nothing in the new one.
    for (int k = 0; k < c.parameters; ++k)
        c.parameterTaken[c.parameterOrder[k]] = 0;
    c.parameters = 0;
    count = std::max(count, 0);
    if (count <= c.parameterValue.GetCount())
        return;
    c.parameterValue.GrowTo(count);
    c.parameterTaken.GrowTo(count);
    c.parameterOrder.GrowTo(count);
    for (int k = 0; k < count; ++k)
        c.parameterTaken[k] = 0;
}

void YScheduledEventList::AddOrCoalesce(const YScheduledEvent& event)
{
    if (m_count >= MaximumPending)
    {
        // The earliest event is the one a block would apply next: it leaves the order last.
        Coalesce(m_storage.data()[0].event);
        RemoveEarliest();
    }
    Add(event);
}

void YScheduledEventList::Coalesce(const YScheduledEvent& event)
{
    Coalesced& c = m_coalesced;
    CoalescedTables& t = *m_tables.data();
    ++m_coalescedCount;
    if (event.Type == YScheduledEvent::Kind::ParameterChange)
    {
        const int32_t index = event.ParameterIndex;
        if (index < 0 || index >= c.parameterValue.GetCount())
            return;
        if (!c.parameterTaken[index])
        {
            c.parameterTaken[index] = 1;
            c.parameterOrder[c.parameters++] = index;
        }
        c.parameterValue[index] = event.Value;
        ++c.count;
        return;
    }
    const uint8_t status = event.MIDI[0];
    const int channel = status & 0x0F;
    const uint8_t data1 = event.MIDI[1] & 0x7F;
    const uint8_t data2 = event.MIDI[2] & 0x7F;
    switch (status & 0xF0)
    {
    case 0x80:
    case 0x90:
    {
        const int key = channel * 128 + data1;
        if (t.noteState[key] == 0)
            t.noteOrder[c.notes++] = int16_t(key);
        if ((status & 0xF0) == 0x80 || data2 == 0)
            t.noteState[key] = uint8_t((t.noteState[key] | kReleased) & ~kStruck);
        else
        {
            t.noteState[key] |= kStruck;
            t.velocity[key] = data2;
        }
        break;
    }
    case 0xB0:
    {
        const int key = channel * 128 + data1;
        if (!t.controllerTaken[key])
        {
            t.controllerTaken[key] = true;
            t.controllerOrder[c.controllers++] = int16_t(key);
        }
        t.controller[key] = data2;
        break;
    }
    case 0xC0:
        t.programTaken[channel] = true;
        t.program[channel] = data1;
        break;
    case 0xD0:
        t.pressureTaken[channel] = true;
        t.pressure[channel] = data1;
        break;
    case 0xE0:
        t.bendTaken[channel] = true;
        t.bend[2 * channel] = data1;
        t.bend[2 * channel + 1] = data2;
        break;
    default:
        // Poly pressure and system messages are dropped.
        return;
    }
    ++c.count;
}

bool YScheduledEventList::Earlier(const Entry& a, const Entry& b)
{
    ++m_work;
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
}

void YScheduledEventList::SiftUp(int index)
{
    Entry* items = m_storage.data();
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
    Entry* items = m_storage.data();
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
    m_storage.data()[m_count] = Entry{event, m_consumed + event.Offset, m_nextSequence++};
    ++m_count;
    SiftUp(m_count - 1);
    return true;
}

YScheduledEvent YScheduledEventList::GetEarliest() const
{
    assert(m_count > 0);
    const Entry& entry = m_storage.data()[0];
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
    m_storage.data()[0] = m_storage.data()[m_count];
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
