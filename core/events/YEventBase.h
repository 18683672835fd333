// YEventBase: the type-independent part of events (handler calls, posted deliveries, the processor link).
#pragma once

#include "core/events/YEventTarget.h"

#include <cstddef>
#include <cstdint>

class YEventProcessor;

// Storage for a pointer to a member function of any target class (two words on this platform).
struct YHandlerMember
{
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};

// Calls the stored member function on `object` with a pointer to the parameter record; returns the
// member's result as a truth value (false for handlers that return nothing).
using YHandlerInvoker = bool (*)(void* object, const YHandlerMember& member, void* params);

// What a delivery needs of one handler: copied out of the handler list so that the call itself runs
// without any lock.
struct YHandlerCall
{
    void* object = nullptr;
    YHandlerMember member{};
    YHandlerInvoker invoker = nullptr;
    uint64_t serial = 0;
};

class YEventBase;

// One posted record on its way to the handlers: lives on the delivering thread's stack. While it is
// attached to its event, the event's destruction marks it, so the delivery stops without touching the
// event again. The fields other than the parameter copy change only under the global lock.
class YEventDelivery
{
public:
    // Largest parameter record an event may post.
    static constexpr size_t kParamsCapacity = 128;
    // The handler serial of a record posted for every handler whose additional data accepts it.
    static constexpr uint64_t kEveryMatching = ~uint64_t(0);

    YEventDelivery() = default;
    YEventDelivery(const YEventDelivery&) = delete;
    YEventDelivery& operator=(const YEventDelivery&) = delete;
    // Detaches from the event (when it still lives) and destroys the parameter copy.
    ~YEventDelivery();

    void* GetParams() { return m_params; }

private:
    friend class YEventBase;

    YEventBase* m_event = nullptr;
    YEventDelivery* m_next = nullptr;
    bool m_eventDestroyed = false;
    // Serial of the one handler the record is for; 0 for every handler, kEveryMatching for the handlers
    // that accept it.
    uint64_t m_onlyHandler = 0;
    void (*m_destroyParams)(void* params) = nullptr;
    alignas(16) unsigned char m_params[kParamsCapacity];
};

// The part of YEvent that does not depend on the parameter record: the processor of the latest post,
// the posted deliveries in progress and the loops that call handlers. Every event is itself a target.
class YEventBase : public YEventTarget
{
public:
    YEventBase() = default;
    // A copy is a new event: no handlers, nothing pending.
    YEventBase(const YEventBase&)
        : YEventTarget()
    {
    }
    YEventBase& operator=(const YEventBase&) { return *this; }
    ~YEventBase() override;

    // Delivers the oldest pending record to every current handler, on the calling thread (the main
    // thread), without holding the global lock while handlers run. Returns the last handler's result;
    // false when nothing was pending.
    virtual bool ProcessPosted();
    // Drops every pending record and leaves the processor's queue (under the global lock).
    virtual void CancelPosted() = 0;
    // Removes every handler of `target` (under the global lock) and detaches this event from it.
    virtual void RemoveTarget(YEventTarget* target) = 0;

    // Delivers the posted record of `delivery` (filled and attached by TakeOldestPending) to the
    // event's current handlers. The event may be destroyed meanwhile, by a handler or on another thread:
    // the loop then stops without touching it. Exceptions of handlers pass through.
    static bool Deliver(YEventBase* event, YEventDelivery& delivery);

protected:
    // Under the global lock: moves the oldest pending record into `delivery`, attaches the delivery to
    // this event and drops the record; false (nothing attached) when none is pending.
    virtual bool TakeOldestPending(YEventDelivery& delivery) = 0;
    // The first handler after serial `after` (and, when `only` is not 0, only the handler with that
    // serial, or with kEveryMatching only handlers that accept `params`, the record being delivered, which
    // they may fill for their call); false when there is none. Under the global lock, or by Call on the
    // event's own thread.
    virtual bool FindNextHandler(uint64_t after, uint64_t only, YHandlerCall& call, void* params) const = 0;

    // For TakeOldestPending: attaches a delivery whose parameter copy was made with `destroyParams`.
    void AttachDelivery(YEventDelivery& delivery, uint64_t onlyHandler, void (*destroyParams)(void*));
    // For the destructor of YEvent, under the global lock: every attached delivery stops.
    void AbandonDeliveries();
    // Calls every handler in registration order without any lock (YEvent::Call); true when one ran.
    bool CallHandlers(void* params);

    // Processor of the latest post (null before the first); its queue holds this event once for each
    // pending record.
    YEventProcessor* m_processor = nullptr;

private:
    friend class YEventProcessor;
    friend class YEventDelivery;

    void DetachDelivery(YEventDelivery& delivery);

    YEventDelivery* m_deliveries = nullptr;
};
