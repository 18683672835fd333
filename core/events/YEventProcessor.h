// YEventProcessor: the queue of posted event calls that the main thread drains.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"

class YEventBase;

// Holds notifications raised where no lock may be taken and nothing allocated (the audio thread): it
// keeps them in atomic flags or storage of its own, and posts them when a drain asks.
class YDeferredPoster
{
public:
    // Posts what was raised since the last call. Runs on the draining thread (the main thread) under
    // the global framework lock; no exception may leave it.
    virtual void PostDeferred() noexcept = 0;

protected:
    ~YDeferredPoster() = default;
};

// Posted event calls in the order they were posted, across all events: the queue holds an event once
// for each of its pending records. One processor serves the process (GetGlobal); the main thread drains
// it (the module timer's tick, the editor after a mouse-down). Every operation takes the global
// framework lock; ProcessEvents releases it while handlers run.
class YEventProcessor : public YObject
{
public:
    YEventProcessor() = default;
    YEventProcessor(const YEventProcessor&) = delete;
    YEventProcessor& operator=(const YEventProcessor&) = delete;
    // Cancels the pending records of every queued event, then frees the queue.
    ~YEventProcessor() override;

    // The one process-wide processor: made on first use, never destroyed (events that die at process
    // exit may still leave it).
    static YEventProcessor& GetGlobal();

    // Appends one entry of `event` (called by YEvent::Post).
    void Enqueue(YEventBase* event);
    // Removes every entry of `event`.
    void RemoveEvent(YEventBase* event);

    // Registers a deferred poster; the drains ask it to post from then on. Main thread.
    void AddPoster(YDeferredPoster* poster);
    // Unregisters it; once this returns, the poster is not running and is never asked again.
    void RemovePoster(YDeferredPoster* poster);

    // First asks every deferred poster to post, then delivers queued calls, oldest first, until the
    // queue is empty; calls posted by the handlers are delivered in the same drain. Each call reaches the
    // handlers registered at delivery time; an event or target destroyed meanwhile receives nothing.
    // Exceptions of handlers pass through (the caller wraps the drain); the remaining calls stay queued.
    void ProcessEvents();

    // Number of queued calls.
    int GetQueuedCount() const;

private:
    friend class YEventBase;

    // Removes the first entry of `event` (a record delivered outside the drain).
    void RemoveOneEntry(YEventBase* event);

    YList<YEventBase*> m_queue;
    YList<YDeferredPoster*> m_posters;
};
