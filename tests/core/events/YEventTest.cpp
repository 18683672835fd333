// Tests of YEvent and YEventTarget: direct calls, handler records, detaching on destruction.
#include "core/events/YEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using YNotifyEvent = YEvent<YOnNotifyParams>;

struct Log
{
    std::vector<int> calls;
};

class Recorder : public YEventTarget
{
public:
    Recorder(Log& log, int id)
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
        m_log.calls.push_back(-m_id);
        return true;
    }
    virtual void OnVirtual(YOnNotifyParams*) { m_log.calls.push_back(100 + m_id); }

    void* lastSender = nullptr;
    YEventProcessor* lastProcessor = reinterpret_cast<YEventProcessor*>(1);

protected:
    Log& m_log;
    int m_id;
};

class DerivedRecorder : public Recorder
{
public:
    using Recorder::Recorder;
    void OnVirtual(YOnNotifyParams*) override { m_log.calls.push_back(200 + m_id); }
};

// A target whose handler changes the event's handler list while it is called.
class Mutator : public YEventTarget
{
public:
    YNotifyEvent* event = nullptr;
    Recorder* added = nullptr;
    std::unique_ptr<Recorder>* doomed = nullptr;
    void OnNotify(YOnNotifyParams*)
    {
        if (added != nullptr)
            event->AddHandler(added, &Recorder::OnNotify);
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
    Recorder a(log, 1);
    Recorder b(log, 2);
    YNotifyEvent event;
    event.AddHandler(&a, &Recorder::OnNotify);
    event.AddHandler(&b, &Recorder::OnNotify);
    event.AddHandler(&a, &Recorder::OnNotifyAnswer); // duplicates of a target are allowed
    int sender = 0;
    YEventProcessor processor;
    EXPECT_TRUE(event.Call(YOnNotifyParams{&processor, &sender}));
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(a.lastSender, &sender);
    EXPECT_EQ(a.lastProcessor, nullptr); // a direct call carries no processor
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
    Recorder plain(log, 2);
    YNotifyEvent event;
    event.AddHandler(&derived, &Recorder::OnVirtual);
    event.AddHandler(&plain, &Recorder::OnVirtual);
    event.AddHandler(YMakeHandler(&derived, &DerivedRecorder::OnNotify));
    event.AddHandler(YHandler<YOnNotifyParams>()); // an empty record is ignored
    event.Call(YOnNotifyParams{});
    EXPECT_EQ(log.calls, (std::vector<int>{201, 102, 1}));
    EXPECT_EQ(event.GetHandlerCount(), 3);
}

TEST(YEventTest, DestroyedTargetLeavesEveryEvent)
{
    Log log;
    Recorder keeper(log, 1);
    YNotifyEvent first;
    YNotifyEvent second;
    {
        Recorder leaver(log, 2);
        first.AddHandler(&leaver, &Recorder::OnNotify);
        first.AddHandler(&keeper, &Recorder::OnNotify);
        first.AddHandler(&leaver, &Recorder::OnNotifyAnswer);
        second.AddHandler(&leaver, &Recorder::OnNotify);
        EXPECT_EQ(leaver.GetAttachedEventCount(), 2);
    }
    EXPECT_EQ(first.GetHandlerCount(), 1);
    EXPECT_EQ(second.GetHandlerCount(), 0);
    first.Call(YOnNotifyParams{});
    EXPECT_FALSE(second.Call(YOnNotifyParams{}));
    EXPECT_EQ(log.calls, (std::vector<int>{1}));
}

TEST(YEventTest, DestroyedEventLeavesItsTargets)
{
    Log log;
    Recorder target(log, 1);
    {
        YNotifyEvent event;
        event.AddHandler(&target, &Recorder::OnNotify);
        event.AddHandler(&target, &Recorder::OnNotify);
        EXPECT_EQ(target.GetAttachedEventCount(), 1);
    }
    EXPECT_EQ(target.GetAttachedEventCount(), 0);
}

TEST(YEventTest, RemoveTargetDropsOnlyThatTargetsHandlers)
{
    Log log;
    Recorder a(log, 1);
    Recorder b(log, 2);
    YNotifyEvent event;
    event.AddHandler(&a, &Recorder::OnNotify);
    event.AddHandler(&b, &Recorder::OnNotify);
    event.AddHandler(&a, &Recorder::OnNotify);
    event.RemoveTarget(&a);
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
    Recorder late(log, 3);
    auto doomed = std::make_unique<Recorder>(log, 2);
    Recorder first(log, 1);
    mutator.event = &event;
    mutator.added = &late;
    mutator.doomed = &doomed;
    event.AddHandler(&first, &Recorder::OnNotify);
    event.AddHandler(&mutator, &Mutator::OnNotify);
    event.AddHandler(doomed.get(), &Recorder::OnNotify);
    event.Call(YOnNotifyParams{});
    // The destroyed target is skipped, the one added during the call runs after the others.
    EXPECT_EQ(log.calls, (std::vector<int>{1, 3}));
}

TEST(YEventTest, CopiesOfEventsAndTargetsStartEmpty)
{
    Log log;
    Recorder target(log, 1);
    YNotifyEvent event;
    event.AddHandler(&target, &Recorder::OnNotify);
    YNotifyEvent copy(event);
    EXPECT_EQ(copy.GetHandlerCount(), 0);
    Recorder targetCopy(target);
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
    EXPECT_FALSE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 67}));
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    EXPECT_TRUE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 66}));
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
    a.removeTarget = &b;
    b.removeFrom = &event;
    YEventProcessor processor;
    EXPECT_TRUE(event.PostToEveryMatching(&processor, KeyParams{nullptr, nullptr, 66}));
    processor.ProcessEvents();
    EXPECT_EQ(tags, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.GetHandlerCount(), 2);
}
