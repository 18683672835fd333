// YEventProcessor: the queue of posted calls and its drain.
#include "core/events/YEventProcessor.h"

#include "core/events/YEventBase.h"
#include "core/sync/YLocker.h"

#include <new>

YEventProcessor::~YEventProcessor()
{
    YGlobalLocker lock;
    while (!m_queue.IsEmpty())
    {
        YEventBase* event = m_queue[0];
        event->CancelPosted();
        RemoveEvent(event);
    }
    m_queue.Clear();
}

YEventProcessor& YEventProcessor::GetGlobal()
{
    // Built in place and never destroyed: events that are themselves globals may leave the queue at
    // process exit in any order.
    alignas(YEventProcessor) static unsigned char storage[sizeof(YEventProcessor)];
    static YEventProcessor* const processor = ::new (static_cast<void*>(storage)) YEventProcessor();
    return *processor;
}

void YEventProcessor::Enqueue(YEventBase* event)
{
    YGlobalLocker lock;
    m_queue.Add(event);
}

void YEventProcessor::RemoveEvent(YEventBase* event)
{
    YGlobalLocker lock;
    for (int i = m_queue.GetCount() - 1; i >= 0; --i)
        if (m_queue[i] == event)
            m_queue.RemoveAt(i);
    m_queue.FitCapacity();
}

void YEventProcessor::RemoveOneEntry(YEventBase* event)
{
    const int index = m_queue.IndexOf(event);
    if (index >= 0)
        m_queue.RemoveAt(index, false, true);
}

void YEventProcessor::AddPoster(YDeferredPoster* poster)
{
    YGlobalLocker lock;
    if (poster != nullptr && m_posters.IndexOf(poster) < 0)
        m_posters.Add(poster);
}

void YEventProcessor::RemovePoster(YDeferredPoster* poster)
{
    YGlobalLocker lock;
    const int index = m_posters.IndexOf(poster);
    if (index >= 0)
        m_posters.RemoveAt(index, false, true);
}

void YEventProcessor::ProcessEvents()
{
    {
        YGlobalLocker lock;
        for (int i = 0; i < m_posters.GetCount(); ++i)
            m_posters[i]->PostDeferred();
    }
    for (;;)
    {
        YEventDelivery delivery;
        YEventBase* event;
        {
            YGlobalLocker lock;
            if (m_queue.IsEmpty())
                return;
            event = m_queue[0];
            m_queue.RemoveAt(0, false, true);
            // Taking the record under the same lock attaches the delivery before anyone can destroy
            // the event; from here on its destruction only marks the delivery.
            if (!event->TakeOldestPending(delivery))
                continue;
        }
        YEventBase::Deliver(event, delivery);
    }
}

int YEventProcessor::GetQueuedCount() const
{
    YGlobalLocker lock;
    return m_queue.GetCount();
}
