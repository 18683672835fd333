// Tests of posting and draining: order, handlers at delivery time, destroyed targets and events, threads.
#include "core/events/YEventProcessor.h"

#include "core/YException.h"
#include "core/events/YEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
using YIntEvent = YEvent<YOnItemParams<int>>;

// Posts events to a YEventProcessor and checks what a drain delivers, in which order and to whom.
// Recorder is the common target: its handler notes the item, its own id and the processor, then
// runs an optional hook through which a test posts again, throws or destroys the event. Its
// vectors have no lock, so in the thread tests the workers post while the main thread alone
// drains. Those tests join the workers and drain once more before they check the results.
class Recorder : public YEventTarget
{
public:
    explicit Recorder(int id = 0)
        : m_id(id)
    {
    }
    void OnItem(YOnItemParams<int>* params)
    {
        items.push_back(params->item);
        ids.push_back(m_id);
        processors.push_back(params->processor);
        // The hook comes last, so the item is already recorded when the hook throws or destroys
        // the event.
        if (onCall)
            onCall(params);
    }

    std::vector<int> items;
    std::vector<int> ids;
    std::vector<YEventProcessor*> processors;
    std::function<void(YOnItemParams<int>*)> onCall;

private:
    int m_id;
};

// Processor and sender stay null here; a handler that later sees a processor got it from the
// posting or delivery.
YOnItemParams<int> Item(int item)
{
    return YOnItemParams<int>{nullptr, nullptr, item};
}
} // namespace

TEST(YEventProcessorTest, PostWithoutHandlersQueuesNothing)
{
    YEventProcessor processor;
    YIntEvent event;
    EXPECT_FALSE(event.Post(&processor, Item(1)));
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    // A handler is now registered, so the null processor is the reason for this refusal.
    EXPECT_FALSE(event.Post(nullptr, Item(1)));
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    EXPECT_EQ(event.GetPendingCount(), 0);
}

TEST(YEventProcessorTest, PostedCallsArriveInPostingOrderAcrossEvents)
{
    YEventProcessor processor;
    YIntEvent first;
    YIntEvent second;
    Recorder target;
    first.AddHandler(&target, &Recorder::OnItem);
    second.AddHandler(&target, &Recorder::OnItem);
    // Each pair holds the event (0 for first, 1 for second) and the item. Three of the five posts
    // go to first, and the items rise in posting order so that the expected result is simply 1 to
    // 5.
    const int posts[][2] = {{0, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}};
    for (const auto& post : posts)
        EXPECT_TRUE((post[0] == 0 ? first : second).Post(&processor, Item(post[1])));
    EXPECT_EQ(processor.GetQueuedCount(), 5);
    EXPECT_EQ(first.GetPendingCount(), 3);
    EXPECT_TRUE(target.items.empty());
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{1, 2, 3, 4, 5}));
    // Item() left this field null, so the processor was filled in on the way to the handler.
    EXPECT_EQ(target.processors[0], &processor);
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    EXPECT_EQ(first.GetPendingCount(), 0);
}

TEST(YEventProcessorTest, DeliveryUsesTheHandlersRegisteredAtDeliveryTime)
{
    YEventProcessor processor;
    YIntEvent event;
    Recorder early(1);
    Recorder late(2);
    auto leaver = std::make_unique<Recorder>(3);
    event.AddHandler(&early, &Recorder::OnItem);
    event.AddHandler(leaver.get(), &Recorder::OnItem);
    event.Post(&processor, Item(7));
    // Added after the post but before the drain, so it still receives item 7.
    event.AddHandler(&late, &Recorder::OnItem);
    // Destroying the target takes its handler out of the event; the drain would otherwise call a
    // dead object.
    leaver.reset();
    processor.ProcessEvents();
    EXPECT_EQ(early.items, (std::vector<int>{7}));
    EXPECT_EQ(late.items, (std::vector<int>{7}));
}

TEST(YEventProcessorTest, EventDestroyedWhileQueuedIsNeverDelivered)
{
    YEventProcessor processor;
    Recorder target;
    YIntEvent survivor;
    survivor.AddHandler(&target, &Recorder::OnItem);
    {
        YIntEvent doomed;
        doomed.AddHandler(&target, &Recorder::OnItem);
        doomed.Post(&processor, Item(1));
        survivor.Post(&processor, Item(2));
        doomed.Post(&processor, Item(3));
        EXPECT_EQ(processor.GetQueuedCount(), 3);
    }
    // The destructor of doomed took its two records out of the queue, from both sides of the
    // surviving one.
    EXPECT_EQ(processor.GetQueuedCount(), 1);
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{2}));
}

TEST(YEventProcessorTest, HandlerPostingAgainIsServedInTheSameDrainAfterTheQueuedCalls)
{
    YEventProcessor processor;
    YIntEvent event;
    Recorder target;
    // Item 10 is posted while item 1 is being handled, when item 2 is already waiting, so it lands
    // behind item 2. The drain goes on until the queue is empty and so reaches it without a second
    // ProcessEvents call.
    target.onCall = [&](YOnItemParams<int>* params)
    {
        if (params->item == 1)
            event.Post(&processor, Item(10));
    };
    event.AddHandler(&target, &Recorder::OnItem);
    event.Post(&processor, Item(1));
    event.Post(&processor, Item(2));
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{1, 2, 10}));
}

TEST(YEventProcessorTest, HandlerDestroyingItsOwnEventEndsTheDeliveryCleanly)
{
    YEventProcessor processor;
    auto event = std::make_unique<YIntEvent>();
    Recorder destroyer(1);
    Recorder after(2);
    // The event dies while its own delivery is still on the stack. The delivery then has to stop
    // without touching the event again: the second handler is not called, and the record for item
    // 2 goes with the event.
    destroyer.onCall = [&](YOnItemParams<int>*) { event.reset(); };
    event->AddHandler(&destroyer, &Recorder::OnItem);
    event->AddHandler(&after, &Recorder::OnItem);
    event->Post(&processor, Item(1));
    event->Post(&processor, Item(2));
    processor.ProcessEvents();
    EXPECT_EQ(destroyer.items, (std::vector<int>{1}));
    EXPECT_TRUE(after.items.empty());
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    // Destroying the event also detached the target whose handler had not run.
    EXPECT_EQ(after.GetAttachedEventCount(), 0);
}

TEST(YEventProcessorTest, CancelPostedDropsOnlyThatEventsCalls)
{
    YEventProcessor processor;
    YIntEvent cancelled;
    YIntEvent kept;
    Recorder target;
    cancelled.AddHandler(&target, &Recorder::OnItem);
    kept.AddHandler(&target, &Recorder::OnItem);
    cancelled.Post(&processor, Item(1));
    kept.Post(&processor, Item(2));
    cancelled.Post(&processor, Item(3));
    // The records of cancelled lie on both sides of the kept one, so removal has to work in the
    // middle of the queue.
    cancelled.CancelPosted();
    EXPECT_EQ(cancelled.GetPendingCount(), 0);
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{2}));
}

TEST(YEventProcessorTest, ProcessPostedDeliversTheOldestRecordAndLeavesTheQueue)
{
    YEventProcessor processor;
    YIntEvent event;
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    event.Post(&processor, Item(1));
    event.Post(&processor, Item(2));
    EXPECT_FALSE(event.ProcessPosted()); // handlers returning nothing give false
    EXPECT_EQ(target.items, (std::vector<int>{1}));
    // The record was delivered through the event, not the processor, yet it has to leave the
    // processor's queue too, or the next drain would deliver item 1 twice.
    EXPECT_EQ(processor.GetQueuedCount(), 1);
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{1, 2}));
}

TEST(YEventProcessorTest, ThrowingHandlerLeavesTheRestQueued)
{
    YEventProcessor processor;
    YIntEvent event;
    Recorder target;
    target.onCall = [](YOnItemParams<int>* params)
    {
        if (params->item == 1)
            throw std::runtime_error("handler failed");
    };
    event.AddHandler(&target, &Recorder::OnItem);
    event.Post(&processor, Item(1));
    event.Post(&processor, Item(2));
    // The record is out of the queue before its handler runs, and the exception passes through the
    // drain. One record is left of two, and the next drain continues with item 2 instead of
    // failing on item 1 again.
    EXPECT_THROW(processor.ProcessEvents(), std::runtime_error);
    EXPECT_EQ(processor.GetQueuedCount(), 1);
    processor.ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{1, 2}));
}

TEST(YEventProcessorTest, DestroyedProcessorCancelsItsRecords)
{
    YIntEvent event;
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    {
        // Declared in the inner block so that the processor dies before the event; the event must
        // not keep a pending record that refers to it.
        YEventProcessor processor;
        event.Post(&processor, Item(1));
    }
    EXPECT_EQ(event.GetPendingCount(), 0);
}

TEST(YEventProcessorTest, GlobalProcessorIsOneObject)
{
    EXPECT_EQ(&YEventProcessor::GetGlobal(), &YEventProcessor::GetGlobal());
    YIntEvent event;
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    // Post without a processor argument goes to the global one. The drain below also leaves the
    // shared queue empty for other tests.
    EXPECT_TRUE(event.Post(Item(4)));
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(target.items, (std::vector<int>{4}));
}

TEST(YEventProcessorTest, PostsFromOtherThreadsAllArriveInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    YEventProcessor processor;
    YIntEvent event;
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                // The item encodes its thread and position: 4321 is thread 2, post 321, since 2 *
                // 2000 + 321 = 4321. The checks below undo this with / and %.
                for (int i = 0; i < kPosts; ++i)
                    event.Post(&processor, Item(t * kPosts + i));
                ++finished;
            });
    // Draining while the workers still post makes both sides use the queue at the same time.
    while (finished < kThreads)
        processor.ProcessEvents();
    for (std::thread& thread : threads)
        thread.join();
    // Records posted after the last drain in the loop may still be queued, so one more drain
    // follows the joins.
    processor.ProcessEvents();
    ASSERT_EQ(int(target.items.size()), kThreads * kPosts);
    std::vector<int> last(kThreads, -1);
    for (int item : target.items)
    {
        // Threads may interleave freely, but within one thread the positions have to rise
        // strictly; a repeated or swapped item fails here. The start value -1 lets position 0
        // pass.
        EXPECT_GT(item % kPosts, last[item / kPosts]);
        last[item / kPosts] = item % kPosts;
    }
}

TEST(YEventProcessorTest, EventsDestroyedOnOtherThreadsDuringDrainsAreNeverTouched)
{
    // Worker threads make events, post them and destroy them while the main thread drains: every
    // delivery either happens completely before the destruction or not at all.
    constexpr int kThreads = 3;
    constexpr int kRounds = 1500;
    YEventProcessor processor;
    // Declared before the threads and shared by them: workers attach and detach it while the main
    // thread calls its handler.
    Recorder target;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    // The event dies at the end of each round, when none, one or both of its
                    // records may have been delivered.
                    auto event = std::make_unique<YIntEvent>();
                    event->AddHandler(&target, &Recorder::OnItem);
                    event->Post(&processor, Item(i));
                    event->Post(&processor, Item(i));
                    // Yielding in every third round varies how far the drain gets before the
                    // destruction.
                    if (i % 3 == 0)
                        std::this_thread::yield();
                }
                ++finished;
            });
    while (finished < kThreads)
        processor.ProcessEvents();
    for (std::thread& thread : threads)
        thread.join();
    processor.ProcessEvents();
    EXPECT_EQ(processor.GetQueuedCount(), 0);
    // How many records are delivered depends on timing, so there is just an upper bound: 2 * 3 *
    // 1500 = 9000.
    EXPECT_LE(int(target.items.size()), 2 * kThreads * kRounds);
    EXPECT_EQ(target.GetAttachedEventCount(), 0);
}

TEST(YEventProcessorTest, DeferredPostersPostAtEveryDrainUntilRemoved)
{
    // A poster that turns a raised flag into a post, as audio-thread notifications do.
    struct FlagPoster : YDeferredPoster
    {
        // An exception that left this noexcept function would end the program.
        void PostDeferred() noexcept override
        {
            ++asked;
            // Exchange reads and clears the flag in one step, so one raising gives one post, and a
            // flag raised by another thread in between is not lost.
            if (raised.exchange(false))
                event->Post(processor, Item(7));
        }
        YIntEvent* event = nullptr;
        YEventProcessor* processor = nullptr;
        std::atomic<bool> raised{false};
        int asked = 0;
    };
    YEventProcessor processor;
    YIntEvent event;
    Recorder target;
    event.AddHandler(&target, &Recorder::OnItem);
    FlagPoster poster;
    poster.event = &event;
    poster.processor = &processor;
    processor.AddPoster(&poster);
    // The second registration of the same poster must have no effect; otherwise asked would be 2
    // after one drain.
    processor.AddPoster(&poster);
    poster.raised = true;
    processor.ProcessEvents();
    EXPECT_EQ(target.items, std::vector<int>{7}) << "posted and delivered in the same drain";
    EXPECT_EQ(poster.asked, 1) << "registered once";
    // One removal is enough although AddPoster was called twice. The flag raised next therefore
    // stays unread, and asked stays at 1.
    processor.RemovePoster(&poster);
    poster.raised = true;
    processor.ProcessEvents();
    EXPECT_EQ(poster.asked, 1);
    EXPECT_EQ(target.items.size(), 1u);
}
