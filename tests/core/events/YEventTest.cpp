// Tests of YEvent and YEventTarget: direct calls, handler records, detaching on destruction.
#include "core/events/YEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using YNotifyEvent = YEvent<YOnNotifyParams>;

// Checks YEvent and YEventTarget by the order of entries that handlers leave in a shared vector.
// EventRecorder and DerivedRecorder write numbers that tell both the target and the handler that
// ran. Mutator and KeyRecorder change the handler list while a call is under way. KeyParams and
// Shortcut show handlers chosen by their own data, where accepting a record also writes into it.
// Targets hold the log or tag vector by reference, so each test declares that first.
struct Log
{
    std::vector<int> calls;
};

class EventRecorder : public YEventTarget
{
public:
    EventRecorder(Log& log, int id)
        : m_log(log)
        , m_id(id)
    {
    }
    void OnNotify(YOnNotifyParams* params)
    {
        m_log.calls.push_back(m_id);
        lastSender = params->sender;
        lastProcessor = params->processor;
    }
    bool OnNotifyAnswer(const YOnNotifyParams*)
    {
        // The negative id tells this handler from OnNotify in the same log.
        m_log.calls.push_back(-m_id);
        return true;
    }
    // Base handlers log 100 plus the id and derived ones 200 plus the id, so the log shows which
    // override ran.
    virtual void OnVirtual(YOnNotifyParams*) { m_log.calls.push_back(100 + m_id); }

    void* lastSender = nullptr;
    // Starts as a non-null marker that is not dereferenced, so that a null found later proves the
    // handler wrote it.
    YEventProcessor* lastProcessor = reinterpret_cast<YEventProcessor*>(1);

protected:
    Log& m_log;
    int m_id;
};

class DerivedRecorder : public EventRecorder
{
public:
    using EventRecorder::EventRecorder;
    void OnVirtual(YOnNotifyParams*) override { m_log.calls.push_back(200 + m_id); }
};

// A target whose handler changes the event's handler list while it is called.
class Mutator : public YEventTarget
{
public:
    YNotifyEvent* event = nullptr;
    EventRecorder* added = nullptr;
    std::unique_ptr<EventRecorder>* doomed = nullptr;
    void OnNotify(YOnNotifyParams*)
    {
        // The new handler is added before the other target is destroyed, so a single call sees the
        // list both grow and shrink.
        if (added != nullptr)
            event->AddHandler(added, &EventRecorder::OnNotify);
        if (doomed != nullptr)
            doomed->reset();
    }
};

// A posted key and the handler data that matches it: the handler's tag is written into the record.
struct KeyParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    int key = 0;
    int tag = 0;
};

struct Shortcut
{
    int key = 0;
    int tag = 0;
    // Decides whether this handler wants the record. On a match it also writes its tag into the
    // record, which is how the handler learns which registration led to it; on a mismatch the
    // record stays unchanged.
    bool Accept(KeyParams& params) const
    {
        if (params.key != key)
            return false;
        params.tag = tag;
        return true;
    }
};

// Logs the tag of each call; a handler may remove the handlers of `removeFrom` while it runs.
class KeyRecorder : public YEventTarget
{
public:
    explicit KeyRecorder(std::vector<int>& tags)
        : m_tags(tags)
    {
    }
    void OnKey(KeyParams* params)
    {
        // The tag is noted before anything is removed, so the log shows this call even if the
        // removal ends the delivery.
        m_tags.push_back(params->tag);
        if (removeFrom != nullptr)
            removeFrom->RemoveTarget(removeTarget);
    }
    YEventBase* removeFrom = nullptr;
    YEventTarget* removeTarget = nullptr;

private:
    std::vector<int>& m_tags;
};
} // namespace

TEST(YEventTest, CallRunsHandlersInRegistrationOrderWithTheRecord)
{
    Log log;
    EventRecorder a(log, 1);
    EventRecorder b(log, 2);
    YNotifyEvent event;
    event.AddHandler(&a, &EventRecorder::OnNotify);
    event.AddHandler(&b, &EventRecorder::OnNotify);
    event.AddHandler(&a, &EventRecorder::OnNotifyAnswer); // duplicates of a target are allowed
    int sender = 0;
    YEventProcessor processor;
    EXPECT_TRUE(event.Call(YOnNotifyParams{&processor, &sender}));
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(a.lastSender, &sender);
    EXPECT_EQ(a.lastProcessor, nullptr); // a direct call carries no processor
    // Two handlers of the same target on one event count as one attachment.
    EXPECT_EQ(a.GetAttachedEventCount(), 1);
}

TEST(YEventTest, CallWithoutHandlersReportsFalse)
{
    YNotifyEvent event;
    EXPECT_FALSE(event.Call(YOnNotifyParams{}));
}

TEST(YEventTest, VirtualHandlersDispatchOnTheTarget)
{
    Log log;
    DerivedRecorder derived(log, 1);
    EventRecorder plain(log, 2);
    YNotifyEvent event;
    // The pointer names the base method, but the call goes through the virtual table: derived logs
    // 201 and plain logs 102.
    event.AddHandler(&derived, &EventRecorder::OnVirtual);
    event.AddHandler(&plain, &EventRecorder::OnVirtual);
    event.AddHandler(YMakeHandler(&derived, &DerivedRecorder::OnNotify));
    event.AddHandler(YHandler<YOnNotifyParams>()); // an empty record is ignored
    event.Call(YOnNotifyParams{});
    EXPECT_EQ(log.calls, (std::vector<int>{201, 102, 1}));
    // Three handlers were added; the empty record is not counted.
    EXPECT_EQ(event.GetHandlerCount(), 3);
}

TEST(YEventTest, DestroyedTargetLeavesEveryEvent)
{
    Log log;
    EventRecorder keeper(log, 1);
    YNotifyEvent first;
    YNotifyEvent second;
    {
        EventRecorder leaver(log, 2);
        first.AddHandler(&leaver, &EventRecorder::OnNotify);
        first.AddHandler(&keeper, &EventRecorder::OnNotify);
        first.AddHandler(&leaver, &EventRecorder::OnNotifyAnswer);
        second.AddHandler(&leaver, &EventRecorder::OnNotify);
        // Three handlers on two events: the count is of events, not handlers.
        EXPECT_EQ(leaver.GetAttachedEventCount(), 2);
    }
    // Both handlers of the destroyed target are gone, one before and one after the keeper's, which
    // is the one left.
    EXPECT_EQ(first.GetHandlerCount(), 1);
    EXPECT_EQ(second.GetHandlerCount(), 0);
    first.Call(YOnNotifyParams{});
    EXPECT_FALSE(second.Call(YOnNotifyParams{}));
    EXPECT_EQ(log.calls, (std::vector<int>{1}));
}

TEST(YEventTest, DestroyedEventLeavesItsTargets)
{
    Log log;
    EventRecorder target(log, 1);
    {
        YNotifyEvent event;
        event.AddHandler(&target, &EventRecorder::OnNotify);
        event.AddHandler(&target, &EventRecorder::OnNotify);
        // The same handler was added twice, yet the event is attached once, so a single detach has
        // to clear it.
        EXPECT_EQ(target.GetAttachedEventCount(), 1);
    }
    EXPECT_EQ(target.GetAttachedEventCount(), 0);
}

TEST(YEventTest, RemoveTargetDropsOnlyThatTargetsHandlers)
{
    Log log;
    EventRecorder a(log, 1);
    EventRecorder b(log, 2);
    YNotifyEvent event;
    event.AddHandler(&a, &EventRecorder::OnNotify);
    event.AddHandler(&b, &EventRecorder::OnNotify);
    event.AddHandler(&a, &EventRecorder::OnNotify);
    event.RemoveTarget(&a);
    // The two handlers of a lay on both sides of b's; with both gone, a is no longer attached to
    // the event.
    EXPECT_EQ(a.GetAttachedEventCount(), 0);
    EXPECT_EQ(b.GetAttachedEventCount(), 1);
    event.Call(YOnNotifyParams{});
    EXPECT_EQ(log.calls, (std::vector<int>{2}));
}

TEST(YEventTest, HandlersAddedOrRemovedDuringACallAreSeenInTime)
{
    Log log;
    YNotifyEvent event;
    Mutator mutator;
    EventRecorder late(log, 3);
    auto doomed = std::make_unique<EventRecorder>(log, 2);
    EventRecorder first(log, 1);
    mutator.event = &event;
    mutator.added = &late;
    mutator.doomed = &doomed;
    event.AddHandler(&first, &EventRecorder::OnNotify);
    event.AddHandler(&mutator, &Mutator::OnNotify);
    event.AddHandler(doomed.get(), &EventRecorder::OnNotify);
    // first logs 1, then mutator adds late and destroys doomed before its turn, so 2 must not
    // appear in the log.
    event.Call(YOnNotifyParams{});
    // The destroyed target is skipped, the one added during the call runs after the others.
    EXPECT_EQ(log.calls, (std::vector<int>{1, 3}));
}

TEST(YEventTest, CopiesOfEventsAndTargetsStartEmpty)
{
    Log log;
    EventRecorder target(log, 1);
    YNotifyEvent event;
    event.AddHandler(&target, &EventRecorder::OnNotify);
    // Copying the handlers would attach the target to an event it was not registered with, so a
    // copy begins with none.
    YNotifyEvent copy(event);
    EXPECT_EQ(copy.GetHandlerCount(), 0);
    // The copy shares the log and the id but takes over no attachments, and the original keeps its
    // own.
    EventRecorder targetCopy(target);
    EXPECT_EQ(targetCopy.GetAttachedEventCount(), 0);
    EXPECT_EQ(target.GetAttachedEventCount(), 1);
}

TEST(YEventTest, APostedRecordReachesEveryMatchingHandlerWithItsOwnData)
{
    std::vector<int> tags;
    KeyRecorder a(tags);
    KeyRecorder b(tags);
    YEvent<KeyParams, Shortcut> event;
    event.AddHandler(&a, &KeyRecorder::OnKey, Shortcut{65, 1});
    event.AddHandler(&b, &KeyRecorder::OnKey, Shortcut{66, 2});
    event.AddHandler(&a, &KeyRecorder::OnKey, Shortcut{66, 3});
    YEventProcessor processor;
    // No handler accepts key 67, so nothing is queued and the result is false.
    EXPECT_FALSE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 67}));
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    EXPECT_TRUE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 66}));
    // Two handlers accept key 66, yet one record is queued. It serves both in turn, with the tag
    // written anew for each, which gives 2 and then 3.
    EXPECT_EQ(processor.GetQueuedCount(), 1);
    processor.ProcessEvents();
    EXPECT_EQ(tags, (std::vector<int>{2, 3}));
}

TEST(YEventTest, AHandlerRemovingHandlersOfItsEventDuringADeliveryEndsItSafely)
{
    std::vector<int> tags;
    KeyRecorder a(tags);
    KeyRecorder b(tags);
    KeyRecorder c(tags);
    YEvent<KeyParams, Shortcut> event;
    event.AddHandler(&a, &KeyRecorder::OnKey, Shortcut{66, 1});
    event.AddHandler(&b, &KeyRecorder::OnKey, Shortcut{66, 2});
    event.AddHandler(&c, &KeyRecorder::OnKey, Shortcut{66, 3});
    // The first handler removes the second: only the third runs after it.
    a.removeFrom = &event;
    // The removal takes out an entry just behind the one being called, so the delivery must
    // neither call b nor skip c.
    a.removeTarget = &b;
    // Has no effect as long as b is removed before its turn; if b did run, it would pass its null
    // removeTarget on.
    b.removeFrom = &event;
    YEventProcessor processor;
    EXPECT_TRUE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 66}));
    processor.ProcessEvents();
    EXPECT_EQ(tags, (std::vector<int>{1, 3}));
    // The handlers of a and c are left.
    EXPECT_EQ(event.GetHandlerCount(), 2);
}
