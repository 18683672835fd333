// YScheduledEvent and YScheduledEventList: the queue of sample-accurate MIDI and parameter events.
#pragma once

#include "core/YList.h"

#include <cstdint>

// One queued event: a parameter change or a raw MIDI message that takes effect `Offset` samples after
// the start of the block in which it was scheduled (the sub-block loop lowers the offset as the block
// advances).
struct YScheduledEvent
{
    enum Kind : uint8_t
    {
        ParameterChange = 0,
        MIDIEvent = 1,
    };

    uint8_t Type = ParameterChange;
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

// The pending events of one plug-in object, in scheduling order until SortByOffset orders them. The
// storage for MaximumPending records is taken at construction and never released or grown, so adding,
// sorting and removing run on the audio thread without allocating. Not thread-safe: events are
// scheduled and consumed on the thread that runs the blocks.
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

    // Unchecked access (asserted in debug builds), 0 .. count - 1.
    const YScheduledEvent& operator[](int index) const;
    YScheduledEvent& operator[](int index);

    // Appends an event; answers false and changes nothing when the queue is full.
    bool Add(const YScheduledEvent& event);

    // Orders the events by ascending offset; events with equal offsets keep their scheduling order.
    // Alternating forward and backward passes exchange neighbours only when the left offset is
    // greater, until a pass exchanges nothing (cheap for the nearly ordered queues hosts deliver).
    void SortByOffset();

    // Removes the first `n` events (all when fewer are queued), keeping the order of the rest.
    void RemoveFront(int n);

    // Subtracts `n` from the offset of every queued event.
    void LowerOffsets(int n);

    // Empties the queue, keeping its storage.
    void Clear() { m_count = 0; }

private:
    YList<YScheduledEvent> m_storage; // MaximumPending records, used as a fixed array
    int m_count = 0;
};
