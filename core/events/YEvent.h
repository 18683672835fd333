// YEvent: an event member with handler records, called at once or posted to the event processor; the
// notification records and the handler record maker.
#pragma once

#include "core/containers/YList.h"
#include "core/events/YEventBase.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YLocker.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Handler records without extra fields (every event but the keyboard shortcut event).
struct YHandlerNoAdditionals
{
};

// Parameter records begin with the processor that delivers the call (null for a direct call) and the
// object that fires. A plain notification carries nothing more (timers, modules, controls).
struct YOnNotifyParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
};

// The record of item events: lists, trees, menus, caption buttons, cells. TItem is a pointer, an
// integer or a plain pair of integers.
template <typename TItem>
struct YOnItemParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    TItem item{};
};

// A handler of events with parameter record TParams: the target that registered it, the object on which
// the member function runs (the target seen as the member's class), the member function and its invoker.
// Made by YMakeHandler; controls accept one to pre-register their first handler.
template <typename TParams>
struct YHandler
{
    YEventTarget* target = nullptr;
    void* object = nullptr;
    YHandlerMember member{};
    YHandlerInvoker invoker = nullptr;

    bool IsEmpty() const { return target == nullptr || invoker == nullptr; }
};

namespace YEventDetail
{
template <typename TClass, typename TResult, typename TArg>
bool Invoke(void* object, const YHandlerMember& member, void* params)
{
    TResult (TClass::*function)(TArg*);
    std::memcpy(static_cast<void*>(&function), member.bytes, sizeof(function));
    TClass* self = static_cast<TClass*>(object);
    if constexpr (std::is_void_v<TResult>)
    {
        (self->*function)(static_cast<TArg*>(params));
        return false;
    }
    else
    {
        return static_cast<bool>((self->*function)(static_cast<TArg*>(params)));
    }
}
} // namespace YEventDetail

// Makes the handler record for `member` (a member function of TClass, virtual or not, taking a pointer to
// the parameter record, const or not, and returning nothing or a value convertible to bool) on `target`,
// which derives from YEventTarget and from TClass.
//   button->OnClick.AddHandler(YMakeHandler(this, &MyWindow::OnOkClick));
template <typename TTarget, typename TClass, typename TResult, typename TArg>
YHandler<std::remove_const_t<TArg>> YMakeHandler(TTarget* target, TResult (TClass::*member)(TArg*))
{
    static_assert(std::is_base_of_v<YEventTarget, TTarget>, "handler targets derive from YEventTarget");
    static_assert(std::is_base_of_v<TClass, TTarget>, "the member function belongs to the target's class");
    static_assert(sizeof(member) <= sizeof(YHandlerMember), "member function pointer too large");
    YHandler<std::remove_const_t<TArg>> handler;
    handler.target = static_cast<YEventTarget*>(target);
    handler.object = static_cast<void*>(static_cast<TClass*>(target));
    std::memcpy(handler.member.bytes, static_cast<const void*>(&member), sizeof(member));
    handler.invoker = &YEventDetail::Invoke<TClass, TResult, TArg>;
    return handler;
}

// An event: a member of its owner through which the owner tells others what happened. Handlers are
// member functions of targets, called in registration order. Call runs them at once on the calling
// thread; Post queues a copy of the record in a YEventProcessor, which delivers it later on the thread
// that drains it (the main thread), to the handlers registered at that time. Registration, removal and
// posting run under the global framework lock; no lock is held while handlers run.
//
// TParams begins with `processor` and `sender` (YOnNotifyParams) and must survive a bytewise move;
// TAdditionals adds fields to every handler record (YHandlerNoAdditionals: none).
//
// Call takes no lock: the handlers of an event that is called directly must not change on another thread
// during the call, and a handler must not destroy the event it is called from (post instead; posted
// deliveries survive the destruction of their event and of targets).
template <typename TParams, typename TAdditionals = YHandlerNoAdditionals>
class YEvent : public YEventBase
{
    static_assert(sizeof(TParams) <= YEventDelivery::kParamsCapacity, "parameter record too large to post");

public:
    YEvent() = default;
    // A copy is a new event: no handlers, nothing pending.
    YEvent(const YEvent&)
        : YEventBase()
    {
    }
    YEvent& operator=(const YEvent&) { return *this; }

    // Leaves the processor's queue, stops deliveries in progress and detaches from every handler's
    // target, under the global lock.
    ~YEvent() override
    {
        YGlobalLocker lock;
        if (!m_pending.IsEmpty() && m_processor != nullptr)
            m_processor->RemoveEvent(this);
        AbandonDeliveries();
        for (int i = 0; i < m_handlers.GetCount(); ++i)
            m_handlers[i].handler.target->DetachEvent(this);
        m_pending.Clear();
        m_handlers.Clear();
    }

    // Appends a handler (duplicates allowed) and records this event at the handler's target. An empty
    // handler record is ignored.
    void AddHandler(const YHandler<TParams>& handler, const TAdditionals& additionals = TAdditionals())
    {
        if (handler.IsEmpty())
            return;
        YGlobalLocker lock;
        m_handlers.Add(Record{handler, ++m_lastSerial, additionals});
        handler.target->AttachEvent(this);
    }

    // AddHandler(YMakeHandler(target, member)).
    template <typename TTarget, typename TClass, typename TResult, typename TArg>
    void AddHandler(TTarget* target, TResult (TClass::*member)(TArg*),
                    const TAdditionals& additionals = TAdditionals())
    {
        static_assert(std::is_same_v<std::remove_const_t<TArg>, TParams>, "handler takes another record");
        AddHandler(YMakeHandler(target, member), additionals);
    }

    // Calls every handler in registration order on the calling thread, without any lock, with a pointer
    // to the record (its processor set to null). Handlers added during the call run too; handlers
    // removed before their turn do not. True when at least one handler ran. Exceptions of handlers pass
    // through.
    bool Call(TParams params)
    {
        params.processor = nullptr;
        return CallHandlers(&params);
    }

    // Queues a copy of the record (its processor set to `processor`) for delivery by `processor`. False,
    // and nothing queued, when the event has no handler or the processor is null.
    bool Post(YEventProcessor* processor, TParams params)
    {
        YGlobalLocker lock;
        if (m_handlers.IsEmpty() || processor == nullptr)
            return false;
        Queue(processor, params, 0);
        return true;
    }

    // Post to the one process-wide processor.
    bool Post(TParams params) { return Post(&YEventProcessor::GetGlobal(), params); }

    // Queues the record for every handler whose additionals accept it: TAdditionals has
    // `bool Accept(TParams&) const`, which may fill fields of the record for that handler. At delivery the
    // handlers of that time are matched, each call seeing the record as its handler filled it. False, and
    // nothing queued, when no handler accepts the record now.
    bool PostToEveryMatching(YEventProcessor* processor, TParams params)
    {
        YGlobalLocker lock;
        if (processor == nullptr)
            return false;
        for (int i = 0; i < m_handlers.GetCount(); ++i)
        {
            TParams probe = params;
            if (m_handlers[i].additionals.Accept(probe))
            {
                Queue(processor, params, YEventDelivery::kEveryMatching);
                return true;
            }
        }
        return false;
    }

    // Whether some handler's additionals satisfy `matches` (a callable taking const TAdditionals&),
    // without calling or queuing anything.
    template <typename TMatch>
    bool AnyHandlerMatches(TMatch&& matches) const
    {
        YGlobalLocker lock;
        for (int i = 0; i < m_handlers.GetCount(); ++i)
            if (matches(static_cast<const TAdditionals&>(m_handlers[i].additionals)))
                return true;
        return false;
    }

    void CancelPosted() override
    {
        YGlobalLocker lock;
        if (m_pending.IsEmpty())
            return;
        if (m_processor != nullptr)
            m_processor->RemoveEvent(this);
        m_pending.Clear();
    }

    void RemoveTarget(YEventTarget* target) override
    {
        YGlobalLocker lock;
        bool removed = false;
        for (int i = m_handlers.GetCount() - 1; i >= 0; --i)
        {
            if (m_handlers[i].handler.target == target)
            {
                m_handlers.RemoveAt(i, false, true);
                removed = true;
            }
        }
        if (removed)
            target->DetachEvent(this);
    }

    // Number of handlers and of pending records (under the global lock).
    int GetHandlerCount() const
    {
        YGlobalLocker lock;
        return m_handlers.GetCount();
    }
    int GetPendingCount() const
    {
        YGlobalLocker lock;
        return m_pending.GetCount();
    }

protected:
    bool TakeOldestPending(YEventDelivery& delivery) override
    {
        if (m_pending.IsEmpty())
            return false;
        ::new (delivery.GetParams()) TParams(std::move(m_pending[0].params));
        AttachDelivery(delivery, m_pending[0].onlyHandler,
                       [](void* params) { static_cast<TParams*>(params)->~TParams(); });
        m_pending.RemoveAt(0, false, true);
        return true;
    }

    bool FindNextHandler(uint64_t after, uint64_t only, YHandlerCall& call, void* params) const override
    {
        for (int i = 0; i < m_handlers.GetCount(); ++i)
        {
            const Record& record = m_handlers[i];
            if (record.serial <= after)
                continue;
            if (only == YEventDelivery::kEveryMatching)
            {
                if constexpr (requires(const TAdditionals& a, TParams& p) { a.Accept(p); })
                {
                    if (params == nullptr || !record.additionals.Accept(*static_cast<TParams*>(params)))
                        continue;
                }
                else
                    continue;
            }
            else if (only != 0 && record.serial != only)
                continue;
            call.object = record.handler.object;
            call.member = record.handler.member;
            call.invoker = record.handler.invoker;
            call.serial = record.serial;
            return true;
        }
        return false;
    }

private:
    struct Record
    {
        YHandler<TParams> handler;
        // Grows with every registration, so handlers stay ordered by it.
        uint64_t serial;
        TAdditionals additionals;
    };

    struct Pending
    {
        TParams params;
        uint64_t onlyHandler;
    };

    // Under the global lock.
    void Queue(YEventProcessor* processor, TParams& params, uint64_t onlyHandler)
    {
        // Records still waiting in another processor move along, so that one processor holds them all.
        if (m_processor != nullptr && m_processor != processor && !m_pending.IsEmpty())
        {
            m_processor->RemoveEvent(this);
            for (int i = 0; i < m_pending.GetCount(); ++i)
            {
                m_pending[i].params.processor = processor;
                processor->Enqueue(this);
            }
        }
        m_processor = processor;
        params.processor = processor;
        m_pending.Add(Pending{params, onlyHandler});
        processor->Enqueue(this);
    }

    YList<Record> m_handlers;
    YList<Pending> m_pending;
    uint64_t m_lastSerial = 0;
};
