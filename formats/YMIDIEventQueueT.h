// YMIDIEventQueueT: a fixed-capacity queue of MIDI records between a host thread and the audio thread.
#pragma once

#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"

#include <atomic>
#include <cstdint>

// MIDI records (the host format's own event records) in arrival order, with room for `Capacity` of them
// reserved at construction, so that neither side ever allocates. Push and TakeAll hold the queue's lock
// only to copy records. When the queue is full a note-off still gets in: it takes the place of the newest
// record that is not a note-off (which is lost; dropping a note-on is harmless, dropping its note-off
// would leave a note hanging); only a queue full of note-offs drops one more. Records behind that place are
// all note-offs, so the newcomer moves ahead of note-offs only (their order among themselves does not
// matter), and a flood costs a constant amount per record: the search for the next place goes on from the
// last one.
template <typename TRecord, int32_t Capacity>
class YMIDIEventQueueT
{
public:
    static_assert(Capacity > 0);
    static constexpr int32_t kCapacity = Capacity;

    // Appends a record; `noteOff` marks a record that must not be lost. Answers whether it was kept.
    // Any thread.
    bool Push(const TRecord& record, bool noteOff)
    {
        YLocker locker(m_lock);
        if (m_count == Capacity)
        {
            if (!noteOff)
                return false;
            // Everything above m_searchFrom is a note-off already.
            while (m_searchFrom >= 0 && m_noteOff[m_searchFrom])
                --m_searchFrom;
            if (m_searchFrom < 0)
                return false;
            m_records[m_searchFrom] = record;
            m_noteOff[m_searchFrom] = true;
            --m_searchFrom;
            return true;
        }
        m_records[m_count] = record;
        m_noteOff[m_count] = noteOff;
        ++m_count;
        m_pending.store(true, std::memory_order_release);
        return true;
    }

    // Moves every record, in arrival order, into `out` (room for Capacity records) and empties the queue.
    // Answers the number moved.
    int32_t TakeAll(TRecord* out)
    {
        // A record pushed while this looks is taken by the next call, as it would be had it come a moment
        // later.
        if (!m_pending.load(std::memory_order_acquire))
            return 0;
        YLocker locker(m_lock);
        const int32_t count = m_count;
        for (int32_t k = 0; k < count; ++k)
            out[k] = m_records[k];
        m_count = 0;
        m_searchFrom = Capacity - 1;
        m_pending.store(false, std::memory_order_relaxed);
        return count;
    }

    int32_t GetCount()
    {
        YLocker locker(m_lock);
        return m_count;
    }

private:
    YLock m_lock;
    int32_t m_count = 0;
    // Whether the queue holds records: set by Push, cleared by TakeAll, both under the lock.
    std::atomic<bool> m_pending{false};
    // Where a full queue looks for the next record to give way, downwards.
    int32_t m_searchFrom = Capacity - 1;
    TRecord m_records[Capacity];
    bool m_noteOff[Capacity] = {};
};

// Whether a MIDI status byte with its velocity is a note-off (0x8n, or 0x9n with velocity 0).
inline bool YIsMIDINoteOff(uint8_t status, uint8_t velocity)
{
    return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && velocity == 0);
}
