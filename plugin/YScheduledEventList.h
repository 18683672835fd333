// YScheduledEvent and YScheduledEventList: the queue of sample-accurate MIDI and parameter events.
#pragma once

#include "core/containers/YList.h"
#include "core/containers/YZeroedArray.h"

#include <array>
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
//
// A flood beyond what a block can use is coalesced, never applied early and never growing: when the queue
// is full, AddOrCoalesce moves the queue's earliest event into the coalesced events to make room. Those
// keep, in fixed tables, the newest value of each parameter, of each MIDI controller, channel pressure,
// pitch bend and program per channel, and per note whether it was released and whether it was struck
// again last; poly pressure and system messages are dropped. A note-off is never lost (a hanging note
// is worse than a lost one). TakeCoalesced hands them out, ahead of every queued event (they were the
// earliest), in this order: the programs, the controllers, then per channel its pressure and pitch bend;
// then the parameters; then the note-offs, then the notes struck again; channels in ascending order, and
// within each other kind in the order they first arrived.
class YScheduledEventList
{
public:
    // The most events that may wait at once.
    static constexpr int MaximumPending = 1025;

    // Takes the storage for MaximumPending records. May throw std::bad_alloc.
    YScheduledEventList();

    // Makes room for coalescing the parameters 0 ... count - 1 (changes of others that find the queue
    // full are dropped). Main thread, while no block runs; may throw std::bad_alloc.
    void ReserveParameters(int count);

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    bool IsFull() const { return m_count >= MaximumPending; }

    // Queues an event; answers false and changes nothing when the queue is full.
    bool Add(const YScheduledEvent& event);
    // Queues an event; a full queue first moves its earliest event into the coalesced events.
    void AddOrCoalesce(const YScheduledEvent& event);
    // Whether coalesced events wait.
    bool HasCoalesced() const { return m_coalesced.count > 0; }
    // Calls apply(const YScheduledEvent&) for every coalesced event (offset 0) in the documented order and
    // forgets them. Allocates nothing.
    template <typename TApply>
    void TakeCoalesced(TApply&& apply);
    // Events coalesced away or dropped since construction (each coalesced event counts once).
    uint64_t GetCoalescedCount() const { return m_coalescedCount; }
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
    void Coalesce(const YScheduledEvent& event);

    static constexpr int kChannels = 16;
    static constexpr int kKeys = kChannels * 128;
    // Note states of the coalesced events.
    static constexpr uint8_t kReleased = 1;
    static constexpr uint8_t kStruck = 2;

    // The tables of the coalesced MIDI events, all zero when none is taken: per kind the newest values,
    // whether an entry is taken, and the taken entries in the order they first came. They live in zero
    // pages of their own, which take memory only once a flood of events coalesces.
    struct CoalescedTables
    {
        std::array<uint8_t, kChannels> program;
        std::array<bool, kChannels> programTaken;
        std::array<uint8_t, kKeys> controller;
        std::array<bool, kKeys> controllerTaken;
        std::array<int16_t, kKeys> controllerOrder;
        std::array<uint8_t, kChannels> pressure;
        std::array<bool, kChannels> pressureTaken;
        std::array<uint8_t, 2 * kChannels> bend;
        std::array<bool, kChannels> bendTaken;
        std::array<uint8_t, kKeys> noteState;
        std::array<uint8_t, kKeys> velocity;
        std::array<int16_t, kKeys> noteOrder;
    };
    // The coalesced events: their count, the counts of taken entries, and the parameters' tables (sized
    // by ReserveParameters).
    struct Coalesced
    {
        int count = 0;
        int controllers = 0;
        int notes = 0;
        YList<double> parameterValue;
        YList<uint8_t> parameterTaken;
        YList<int32_t> parameterOrder;
        int parameters = 0;
    };

    // MaximumPending records, used as a fixed array: zero pages that take memory only as events fill them.
    YZeroedArray<Entry> m_storage;
    int m_count = 0;
    int64_t m_consumed = 0;
    uint64_t m_nextSequence = 0;
    uint64_t m_work = 0;
    Coalesced m_coalesced;
    YZeroedArray<CoalescedTables> m_tables;
    uint64_t m_coalescedCount = 0;
};

template <typename TApply>
void YScheduledEventList::TakeCoalesced(TApply&& apply)
{
    Coalesced& c = m_coalesced;
    if (c.count == 0)
        return;
    CoalescedTables& t = *m_tables.data();
    const auto message = [&](uint8_t status, uint8_t data1, uint8_t data2)
    {
        const uint8_t bytes[4] = {status, data1, data2, 0};
        apply(YScheduledEvent::Message(0, bytes));
    };
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (t.programTaken[channel])
            message(uint8_t(0xC0 | channel), t.program[channel], 0);
        t.programTaken[channel] = false;
    }
    for (int k = 0; k < c.controllers; ++k)
    {
        const int key = t.controllerOrder[k];
        message(uint8_t(0xB0 | (key >> 7)), uint8_t(key & 0x7F), t.controller[key]);
        t.controllerTaken[key] = false;
    }
    c.controllers = 0;
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (t.pressureTaken[channel])
            message(uint8_t(0xD0 | channel), t.pressure[channel], 0);
        if (t.bendTaken[channel])
            message(uint8_t(0xE0 | channel), t.bend[2 * channel], t.bend[2 * channel + 1]);
        t.pressureTaken[channel] = false;
        t.bendTaken[channel] = false;
    }
    for (int k = 0; k < c.parameters; ++k)
    {
        const int32_t index = c.parameterOrder[k];
        apply(YScheduledEvent::Parameter(0, index, c.parameterValue[index]));
        c.parameterTaken[index] = 0;
    }
    c.parameters = 0;
    for (int k = 0; k < c.notes; ++k)
    {
        const int key = t.noteOrder[k];
        if (t.noteState[key] & kReleased)
            message(uint8_t(0x80 | (key >> 7)), uint8_t(key & 0x7F), 0);
    }
    for (int k = 0; k < c.notes; ++k)
    {
        const int key = t.noteOrder[k];
        if (t.noteState[key] & kStruck)
            message(uint8_t(0x90 | (key >> 7)), uint8_t(key & 0x7F), t.velocity[key]);
        t.noteState[key] = 0;
    }
    c.notes = 0;
    c.count = 0;
}
