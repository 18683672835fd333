// YEventBase: posted deliveries that survive the destruction of their event, and the handler loops.
#include "core/events/YEventBase.h"

#include "core/events/YEventProcessor.h"
#include "core/sync/YLocker.h"

YEventDelivery::~YEventDelivery()
{
    if (m_event != nullptr)
    {
        // AbandonDeliveries sets the flag under this same lock, so a flag still clear here means
        // the event cannot go away before DetachDelivery has unlinked the record.
        YGlobalLocker lock;
        if (!m_eventDestroyed)
            m_event->DetachDelivery(*this);
        m_event = nullptr;
    }
    // Still null when nothing was attached; m_params is then uninitialised storage and must not be
    // destroyed. This runs after the lock has been released.
    if (m_destroyParams != nullptr)
        m_destroyParams(m_params);
}

YEventBase::~YEventBase()
{
    YGlobalLocker lock;
    AbandonDeliveries();
}

bool YEventBase::ProcessPosted()
{
    YEventDelivery delivery;
    {
        YGlobalLocker lock;
        if (!TakeOldestPending(delivery))
            return false;
        // The record leaves the processor's queue with its one entry there.
        if (m_processor != nullptr)
            m_processor->RemoveOneEntry(this);
    }
    // A handler may destroy this event during the call, so no member may be touched afterwards.
    return Deliver(this, delivery);
}

bool YEventBase::Deliver(YEventBase* event, YEventDelivery& delivery)
{
    bool result = false;
    uint64_t after = 0;
    for (;;)
    {
        YHandlerCall call;
        {
            YGlobalLocker lock;
            // The flag has to be tested first: once it is set, `event` dangles and the short
            // circuit skips the call through it.
            if (delivery.m_eventDestroyed ||
                !event->FindNextHandler(after, delivery.m_onlyHandler, call, delivery.GetParams()))
                break;
        }
        // The position is kept as a serial, not an index or pointer, because the handler list can
        // change while the lock is released. With serials 3 and 5, the rounds search after 0, 3
        // and 5, and the last finds nothing.
        after = call.serial;
        result = call.invoker(call.object, call.member, delivery.GetParams());
    }
    return result;
}

void YEventBase::AttachDelivery(YEventDelivery& delivery, uint64_t onlyHandler, void (*destroyParams)(void*))
{
    delivery.m_event = this;
    delivery.m_onlyHandler = onlyHandler;
    delivery.m_destroyParams = destroyParams;
    delivery.m_next = m_deliveries;
    m_deliveries = &delivery;
}

void YEventBase::DetachDelivery(YEventDelivery& delivery)
{
    // `link` addresses the pointer that leads to the record, so unlinking the head needs no
    // special case.
    for (YEventDelivery** link = &m_deliveries; *link != nullptr; link = &(*link)->m_next)
    {
        if (*link == &delivery)
        {
            *link = delivery.m_next;
            delivery.m_next = nullptr;
            return;
        }
    }
}

void YEventBase::AbandonDeliveries()
{
    while (m_deliveries != nullptr)
    {
        YEventDelivery* delivery = m_deliveries;
        m_deliveries = delivery->m_next;
        delivery->m_next = nullptr;
        // m_event stays set; the delivery's destructor relies on this flag to leave the dead event
        // alone.
        delivery->m_eventDestroyed = true;
    }
}

bool YEventBase::CallHandlers(void* params)
{
    bool ran = false;
    uint64_t after = 0;
    YHandlerCall call;
    while (FindNextHandler(after, 0, call, params))
    {
        after = call.serial;
        call.invoker(call.object, call.member, params);
        ran = true;
    }
    return ran;
}
