// Tests of YThread: exit codes, start and finish events, failures, stopping and self-deletion.
#include "core/threads/YThread.h"

#include "core/YException.h"
#include "core/YWaitUntil.h"
#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace
{
// Takes real threads through their life, from creation and start to finish, stop and deletion, and
// watches them from the test thread. ScriptedThread plays the run a test asks for and counts it,
// Observer records the events, and the fixture gathers trace texts here through a hook. Script
// fields and handlers are set before Start. The test then waits for an exit code, a counter or a
// queued event, and calls ProcessEvents itself to have a posted finish event delivered.
std::vector<YString> gTraces;
void CollectTrace(const YString& text)
{
    gTraces.push_back(text);
}

// A thread whose Run and AfterRun do what the test asks.
class ScriptedThread : public YThread
{
public:
    enum Failure
    {
        None,
        FrameworkException,
        OtherException,
    };

    // The join has to happen in this class: once this destructor is done, the fields and overrides
    // that the running thread uses are gone.
    ~ScriptedThread() override { StopAndJoin(); }

    int32_t result = 0;
    Failure failure = None;
    bool waitForStop = false;
    std::atomic<int> runs{0};
    std::atomic<int> afterRuns{0};
    std::atomic<bool> sawStop{false};

protected:
    int32_t Run() override
    {
        // Counted first, so a test can wait for runs to reach 1 and know that Run was entered,
        // even if it then blocks.
        ++runs;
        // With no time limit, the wait ends through a stop request; its answer is kept for the
        // test.
        if (waitForStop)
            sawStop = WaitForStop(YTimeoutInfinite);
        if (failure == FrameworkException)
            YThrowUntranslated("run failed");
        if (failure == OtherException)
            throw std::runtime_error("run failed");
        return result;
    }
    void AfterRun() override { ++afterRuns; }
};

class Observer : public YEventTarget
{
public:
    void OnStart(YOnThreadNotifyParams* params)
    {
        ++starts;
        startSender = params->sender;
        // Checked after the start is recorded, so a throwing handler still counts as called.
        if (throwOnStart)
            YThrowUntranslated("start failed");
    }
    void OnFinish(YOnThreadNotifyParams* params)
    {
        ++finishes;
        finishSender = params->sender;
        finishProcessor = params->processor;
    }

    bool throwOnStart = false;
    // Atomic because the start handler runs on the new thread, while finishes is a plain int
    // changed on the thread that processes the events.
    std::atomic<int> starts{0};
    int finishes = 0;
    YThread* startSender = nullptr;
    YThread* finishSender = nullptr;
    YEventProcessor* finishProcessor = nullptr;
};

// Kept outside the class because the object no longer exists when the test looks at the count.
std::atomic<int> gSelfDeleted{0};

class SelfDeletingThread : public YThread
{
public:
    ~SelfDeletingThread() override { ++gSelfDeleted; }

protected:
    int32_t Run() override { return 1; }
};

class YThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gTraces.clear();
        // The former hook is kept and put back in TearDown, so the collector does not stay
        // installed for other tests.
        m_previous = YSetTraceHook(CollectTrace);
    }
    void TearDown() override { YSetTraceHook(m_previous); }

private:
    YTraceHook m_previous = nullptr;
};
} // namespace

TEST_F(YThreadTest, ExitCodeIsTheRunResultOnceFinished)
{
    // None of these may equal kExitCodeRunning, or the wait below would not end. 0 and -1 are
    // ordinary results here.
    const int32_t results[] = {7, 0, -1, 0x7fffffff};
    for (int32_t result : results)
    {
        ScriptedThread thread;
        thread.result = result;
        EXPECT_EQ(thread.GetExitCode(), YThread::kExitCodeRunning);
        thread.Start();
        ASSERT_TRUE(YWaitUntil([&] { return thread.GetExitCode() != YThread::kExitCodeRunning; }));
        EXPECT_EQ(thread.GetExitCode(), result);
        EXPECT_EQ(thread.runs, 1);
    }
}

TEST_F(YThreadTest, FailuresEndTheRunWithTheFailureCode)
{
    struct Case
    {
        ScriptedThread::Failure failure;
        bool throwOnStart;
        int expectedRuns;
        size_t expectedTraces;
    };
    // A framework exception ends the run without a trace, another exception leaves one, and a
    // throwing start handler keeps Run from being called at all.
    const Case cases[] = {
        {ScriptedThread::FrameworkException, false, 1, 0},
        {ScriptedThread::OtherException, false, 1, 1},
        {ScriptedThread::None, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        gTraces.clear();
        // The processor and the observer are declared before the thread, so they are destroyed
        // after it and stay valid as long as it may use them.
        YEventProcessor processor;
        Observer observer;
        observer.throwOnStart = c.throwOnStart;
        ScriptedThread thread;
        thread.failure = c.failure;
        // A successful run would report 5, so kExitCodeFailed below cannot be the result of Run.
        thread.result = 5;
        thread.SetFinishProcessor(&processor);
        thread.OnStart.AddHandler(&observer, &Observer::OnStart);
        thread.OnFinish.AddHandler(&observer, &Observer::OnFinish);
        thread.Start();
        ASSERT_TRUE(YWaitUntil([&] { return thread.GetExitCode() != YThread::kExitCodeRunning; }));
        EXPECT_EQ(thread.GetExitCode(), YThread::kExitCodeFailed);
        // Waited for separately, since the exit code and the queued finish event need not appear
        // at the same moment.
        ASSERT_TRUE(YWaitUntil([&] { return processor.GetQueuedCount() == 1; }));
        EXPECT_EQ(thread.runs, c.expectedRuns);
        // AfterRun is called in all three cases, even when Run was skipped.
        EXPECT_EQ(thread.afterRuns, 1);
        processor.ProcessEvents();
        EXPECT_EQ(observer.finishes, 1);
        ASSERT_EQ(gTraces.size(), c.expectedTraces);
        if (c.expectedTraces > 0)
        {
            EXPECT_EQ(gTraces[0], "SYSTEM EXCEPTION! YThreadProc");
        }
    }
}

TEST_F(YThreadTest, StartEventRunsInsideTheThreadAndFinishEventIsPosted)
{
    YEventProcessor processor;
    Observer observer;
    ScriptedThread thread;
    thread.result = 3;
    thread.SetFinishProcessor(&processor);
    thread.OnStart.AddHandler(&observer, &Observer::OnStart);
    thread.OnFinish.AddHandler(&observer, &Observer::OnFinish);
    thread.CreateSystemThread(); // waits for Start
    thread.Start();
    ASSERT_TRUE(YWaitUntil([&] { return processor.GetQueuedCount() == 1; }));
    EXPECT_EQ(observer.starts, 1);
    EXPECT_EQ(observer.startSender, &thread);
    // The event is queued but the handler has not run yet: it waits for ProcessEvents on this
    // thread.
    EXPECT_EQ(observer.finishes, 0);
    processor.ProcessEvents();
    EXPECT_EQ(observer.finishes, 1);
    EXPECT_EQ(observer.finishSender, &thread);
    EXPECT_EQ(observer.finishProcessor, &processor);
    EXPECT_EQ(thread.GetExitCode(), 3);
}

TEST_F(YThreadTest, FinishEventIsNotFiredWithoutAProcessor)
{
    Observer observer;
    {
        ScriptedThread thread;
        thread.OnFinish.AddHandler(&observer, &Observer::OnFinish);
        thread.Start();
        // Without a finish event to wait for, AfterRun is the sign that the run is over. Leaving
        // the block then joins the thread, so nothing can be posted later.
        ASSERT_TRUE(YWaitUntil([&] { return thread.afterRuns.load() == 1; }));
    }
    // Pumps the global processor too, to show that the event was not sent there as a fallback.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(observer.finishes, 0);
}

TEST_F(YThreadTest, DestroyingAThreadThatNeverStartedRunsNothing)
{
    Observer observer;
    // Covers both a thread object without a system thread and one whose system thread is already
    // waiting for Start.
    for (bool createSystemThread : {false, true})
    {
        ScriptedThread thread;
        thread.OnStart.AddHandler(&observer, &Observer::OnStart);
        if (createSystemThread)
            thread.CreateSystemThread();
        // Destruction stops the waiting procedure and joins it.
    }
    EXPECT_EQ(observer.starts, 0);
}

TEST_F(YThreadTest, DestructionWakesARunWaitingForStop)
{
    auto thread = std::make_unique<ScriptedThread>();
    thread->waitForStop = true;
    thread->Start();
    ASSERT_TRUE(YWaitUntil([&] { return thread->runs.load() == 1; }));
    EXPECT_FALSE(thread->IsStopRequested());
    ScriptedThread* raw = thread.get();
    // Stopped explicitly, so the flags can be read while the object still exists. The reset below
    // goes through StopAndJoin a second time, which must do no harm.
    thread->StopAndJoin();
    EXPECT_TRUE(raw->sawStop);
    EXPECT_TRUE(raw->IsStopRequested());
    thread.reset();
}

TEST_F(YThreadTest, SelfDeletingThreadIsDeletedOnceByItself)
{
    gSelfDeleted = 0;
    for (int i = 0; i < 20; ++i)
    {
        // Once started, the thread owns itself: it is not deleted here, and the pointer must not
        // be used after Start.
        auto* thread = new SelfDeletingThread();
        // Has to come before Start, because the short run could otherwise be over before the
        // setting is made.
        thread->SetDeleteWhenFinished(true);
        thread->Start();
    }
    ASSERT_TRUE(YWaitUntil([] { return gSelfDeleted.load() == 20; }));
}

TEST_F(YThreadTest, SecondStartOnlyResetsTheExitCode)
{
    ScriptedThread thread;
    thread.result = 9;
    thread.Start();
    ASSERT_TRUE(YWaitUntil([&] { return thread.GetExitCode() == 9; }));
    thread.Start();
    // The code stays at running because no second run follows to replace it, so waiting for a new
    // result here would not end.
    EXPECT_EQ(thread.GetExitCode(), YThread::kExitCodeRunning);
    EXPECT_EQ(thread.runs, 1);
}

TEST_F(YThreadTest, ParsePriorityReadsNamesInAnyCase)
{
    struct Case
    {
        const char* name;
        YThread::Priority expected;
    };
    // Case is ignored, and an empty or unknown name such as Medium falls back to Idle instead of
    // failing.
    const Case cases[] = {
        {"Highest", YThread::Highest},   {"normal", YThread::Normal}, {"IDLE", YThread::Idle},
        {"critical", YThread::Critical}, {"Low", YThread::Low},       {"", YThread::Idle},
        {"Medium", YThread::Idle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YThread::ParsePriority(YString(c.name)), c.expected) << c.name;
}
