// YVSTEditQueue: the editor's edits for the host, kept in order until a block hands them over.
#pragma once

#include "core/containers/YZeroedArray.h"

#include <atomic>
#include <cstdint>
#include <thread>

// The begin / value / end records of the user's edit gestures, in the order they were made, waiting for
// the next block of the audio thread to tell the host. A VST 2 editor on Linux runs on a thread of the
// host's own (the one that calls effEditIdle), which a host need not have prepared for automation writes;
// every host takes audioMasterAutomate from its audio thread. Room for `capacity` records is made at
// construction (rounded up to a power of two) as zero pages that take memory only as records are pushed
// into them: neither side allocates. The records are a ring that Push
// fills and a drain empties; threads other than the audio thread push, one at a time. The editor's thread and
// the audio thread both drain, one at a time: an atomic flag says who delivers. TryDrain on the audio thread
// never waits (while the editor's thread delivers it leaves the records to the next block); Drain on the
// editor's thread yields until the audio thread's delivery ended. A record pushed during a delivery waits for
// the next drain.
class YVSTEditQueue
{
public:
    enum class Kind : uint8_t
    {
        Begin,
        Value,
        End,
    };
    struct Record
    {
        Kind kind = Kind::Value;
        int32_t index = 0;
        float value = 0.0f;
    };

    explicit YVSTEditQueue(int32_t capacity);

    // Appends a record; false when the queue is full (the caller tells the host itself, after a Drain).
    // Never on the audio thread (it may wait for another thread's Push).
    bool Push(const Record& record);
    // Calls `deliver` with every record pushed before it began, in order, and removes them; Drain waits for
    // another thread's delivery to end, TryDrain gives up at once while one runs.
    template <typename TDeliver>
    void Drain(TDeliver&& deliver);
    template <typename TDeliver>
    void TryDrain(TDeliver&& deliver);
    // Any thread; a record pushed meanwhile may be missed.
    bool IsEmpty() const
    {
        return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire);
    }

private:
    // Delivers the records pushed before it started; the caller holds m_delivering.
    template <typename TDeliver>
    void Take(TDeliver&& deliver);

    YZeroedArray<Record> m_records;
    uint32_t m_capacity;
    // Counts of records pushed (tail) and delivered (head); they only grow, and wrap together.
    std::atomic<uint32_t> m_head{0};
    std::atomic<uint32_t> m_tail{0};
    std::atomic_flag m_delivering = ATOMIC_FLAG_INIT;
    std::atomic_flag m_pushing = ATOMIC_FLAG_INIT;
};

template <typename TDeliver>
void YVSTEditQueue::Take(TDeliver&& deliver)
{
    const uint32_t head = m_head.load(std::memory_order_relaxed);
    const uint32_t tail = m_tail.load(std::memory_order_acquire);
    for (uint32_t k = head; k != tail; ++k)
        deliver(m_records.data()[k % m_capacity]);
    m_head.store(tail, std::memory_order_release);
}

template <typename TDeliver>
void YVSTEditQueue::Drain(TDeliver&& deliver)
{
    while (m_delivering.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
    Take(deliver);
    m_delivering.clear(std::memory_order_release);
}

template <typename TDeliver>
void YVSTEditQueue::TryDrain(TDeliver&& deliver)
{
    if (m_delivering.test_and_set(std::memory_order_acquire))
        return;
    Take(deliver);
    m_delivering.clear(std::memory_order_release);
}
