// YScheduledEvent and YScheduledEventList: the queue of sample-accurate MIDI and parameter events.
#pragma once

#include "core/YList.h"

#include <cstdint>

// One queued event: a parameter change or a raw MIDI message that takes effect `Offset` samples after
// the start of the block in which it was scheduled (the sub-block loop lowers the offset as the block
// advances).
struct YScheduledEvent
{
    enum class Kind : uint8_t
    {
        ParameterChange = 0,
        MIDIEvent = 1,
    };

    Kind Type = Kind::ParameterChange;
    int32_t Offset = 0;
    // Host parameter index of a parameter change, or the four MIDI bytes as the host gave them
    // (status byte first) of a MIDI event.
    union
    {
        int32_t ParameterIndex = 0;
        uint8_t MIDI[4];
    };
    // New normalised value of a parameter change (0 .. 1); unused for MIDI events.
    double Value = 0.0;

    static YScheduledEvent Parameter(int32_t offset, int32_t index, double value);
    static YScheduledEvent Message(int32_t offset, const uint8_t* bytes);
};

// The pending events of one plug-in object, taken earliest first: by ascending offset, and in
// scheduling order among equal offsets. A binary heap over storage for MaximumPending records taken at
// construction and never released or grown: adding and removing cost O(log n) steps, lowering every
// offset costs one, and nothing allocates, so a flood of events keeps both the scheduling calls and
// the block that applies them cheap. Not thread-safe: events are scheduled and consumed on the thread
// that runs the blocks.
class YScheduledEventList
{
public:
    // The most events that may wait at once.
    static constexpr int MaximumPending = 1025;

    // Takes the storage for MaximumPending records. May throw std::bad_alloc.
    YScheduledEventList();

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    bool IsFull() const { return m_count >= MaximumPending; }

    // Queues an event; answers false and changes nothing when the queue is full.
    bool Add(const YScheduledEvent& event);
    // The earliest event, its offset lowered by what the blocks consumed since it was queued. The queue
    // must not be empty (asserted in debug builds).
    YScheduledEvent GetEarliest() const;
    // Removes the earliest event (nothing when empty).
    void RemoveEarliest();
    // Subtracts `n` from the offset of every queued event.
    void LowerOffsets(int n);
    // Empties the queue, keeping its storage.
    void Clear();

    // Comparisons and record moves made so far: the work the queue did, for bounds on its cost.
    uint64_t GetWorkCount() const { return m_work; }

private:
    struct Entry
    {
        YScheduledEvent event;
        // Position on the queue's own time line: the offset plus the samples consumed before the event
        // was queued (64 bits, so no offset a host passes can overflow it).
        int64_t due;
        // Scheduling order, which decides among equal due positions.
        uint64_t sequence;
    };

    bool Earlier(const Entry& a, const Entry& b);
    void SiftUp(int index);
    void SiftDown(int index);

    YList<Entry> m_storage; // MaximumPending records, used as a fixed array
    int m_count = 0;
    int64_t m_consumed = 0;
    uint64_t m_nextSequence = 0;
    uint64_t m_work = 0;
};
