// YVSTEditQueue: the editor's edits for the host, kept in order until a block hands them over.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// The begin / value / end records of the user's edit gestures, in the order they were made, waiting for
// the next block of the audio thread to tell the host. A VST 2 editor on Linux runs on a thread of the
// host's own (the one that calls effEditIdle), which a host need not have prepared for automation writes;
// every host takes audioMasterAutomate from its audio thread. Room for `capacity` records is made at
// construction: neither side allocates. Push and Drain on the editor's thread wait for the queue's lock
// (held only to copy records); TryDrain on the audio thread never waits (a busy queue is drained by the
// next block).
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
    bool Push(const Record& record);
    // Calls `deliver` with every record in order and empties the queue; Drain waits for the lock, TryDrain
    // gives up at once when it is busy.
    template <typename TDeliver>
    void Drain(TDeliver&& deliver);
    template <typename TDeliver>
    void TryDrain(TDeliver&& deliver);
    // Any thread; a record pushed meanwhile may be missed.
    bool IsEmpty() const { return m_count.load(std::memory_order_acquire) == 0; }

private:
    template <typename TDeliver>
    void Take(TDeliver&& deliver);

    std::mutex m_lock;
    std::unique_ptr<Record[]> m_records;
    int32_t m_capacity;
    std::atomic<int32_t> m_count{0};
};

template <typename TDeliver>
void YVSTEditQueue::Take(TDeliver&& deliver)
{
    const int32_t count = m_count.load(std::memory_order_relaxed);
    for (int32_t k = 0; k < count; ++k)
        deliver(m_records[k]);
    m_count.store(0, std::memory_order_release);
}

template <typename TDeliver>
void YVSTEditQueue::Drain(TDeliver&& deliver)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Take(deliver);
}

template <typename TDeliver>
void YVSTEditQueue::TryDrain(TDeliver&& deliver)
{
    std::unique_lock<std::mutex> guard(m_lock, std::try_to_lock);
    if (guard.owns_lock())
        Take(deliver);
}
