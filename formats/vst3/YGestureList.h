// YGestureList: the parameters with an edit gesture open at a host, each with its samples left or held.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// Open gestures {parameter id, samples left}; an id is never listed twice. A gesture is either timed (a
// change without a gesture of the user's, made while processing: it ends when its samples ran out) or
// held (the user's edit: it ends with Release). Room is reserved by Reserve on the main thread; Open,
// Hold, Release, Advance and CloseAll never allocate. Not locked: the adapter holds its gesture lock
// around every call (and sends beginEdit / endEdit while holding it).
class YGestureList
{
public:
    // Room for `capacity` gestures; forgets the open ones.
    void Reserve(int32_t capacity);

    // A change of `id`: restarts its count at `samples` when open and answers false; otherwise opens it
    // and answers true (the caller sends beginEdit). Answers false without opening when there is no room.
    bool Open(int32_t id, int32_t samples);
    // The user's edit of `id` begins: a timed gesture of it becomes held (false); otherwise a held one
    // opens and the answer is true (the caller sends beginEdit). False when held already or without room.
    bool Hold(int32_t id);
    // The user's edit of `id` ends: true when a gesture of it was open (it leaves the list; the caller
    // sends endEdit).
    bool Release(int32_t id);
    // `samples` were processed: every timed count goes down by them; `ended` is called with each id whose
    // count falls below 1, which leaves the list (order of the rest kept). Held gestures stay.
    template <typename TEnded>
    void Advance(int32_t samples, TEnded&& ended);
    // Closes every gesture, calling `ended` for each in list order.
    template <typename TEnded>
    void CloseAll(TEnded&& ended);

    int32_t GetCount() const { return m_count; }
    // Whether any gesture is open, as the last call under the lock left the list: readable without the
    // lock, so that a block with none open takes no lock (one opened meanwhile is seen by the next block).
    bool AnyOpen() const { return m_open.load(std::memory_order_relaxed); }
    bool IsOpen(int32_t id) const;

private:
    struct Gesture
    {
        int32_t id;
        int32_t remaining;
        bool held;
    };
    std::unique_ptr<Gesture[]> m_gestures;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    // m_count > 0, stored by every call that changes the count.
    std::atomic<bool> m_open{false};
};

template <typename TEnded>
void YGestureList::Advance(int32_t samples, TEnded&& ended)
{
    int32_t kept = 0;
    for (int32_t k = 0; k < m_count; ++k)
    {
        Gesture gesture = m_gestures[k];
        if (gesture.held)
        {
            m_gestures[kept++] = gesture;
            continue;
        }
        gesture.remaining = gesture.remaining > INT32_MIN + samples ? gesture.remaining - samples : INT32_MIN;
        if (gesture.remaining < 1)
            ended(gesture.id);
        else
            m_gestures[kept++] = gesture;
    }
    m_count = kept;
    m_open.store(kept > 0, std::memory_order_relaxed);
}

template <typename TEnded>
void YGestureList::CloseAll(TEnded&& ended)
{
    for (int32_t k = 0; k < m_count; ++k)
        ended(m_gestures[k].id);
    m_count = 0;
    m_open.store(false, std::memory_order_relaxed);
}
