// YThread: the framework's worker thread with start and finish events and an exit code.
#pragma once

#include "core/YObject.h"
#include "core/events/YEvent.h"
#include "core/sync/YLock.h"
#include "core/sync/YMutex.h"
#include "core/sync/YSemaphore.h"
#include "platform/posix/YPosixThreads.h"

#include <atomic>
#include <cstdint>

class YString;
class YThread;

// The record of thread events: the sender is the thread.
struct YOnThreadNotifyParams
{
    YEventProcessor* processor = nullptr;
    YThread* sender = nullptr;
};

// The system thread's procedure: waits for Start, calls OnStart and Run, stores the exit code, calls
// AfterRun, posts OnFinish and deletes a self-deleting thread. No exception leaves it. Argument: the
// YThread.
void* YThreadProc(void* thread);

// A worker thread object. Derive and override Run (and AfterRun), or hook OnStart to do the work inside
// the new thread. A thread object runs at most once:
//   created -> started (system thread waiting for Start, or running) -> finished (exit code set)
//   -> destroyed.
// The destructor requests a stop and waits for the system thread to end; a Run that waits should wait
// through WaitForStop (or poll IsStopRequested) so that this is prompt. Derived classes whose Run uses
// their own members call StopAndJoin in their destructor, before those members go.
class YThread : public YObject
{
public:
    // The exit code while the thread has not finished a run.
    static constexpr int32_t kExitCodeRunning = int32_t(0x80000000);
    // The exit code of a run that ended by an exception of Run or of a start handler.
    static constexpr int32_t kExitCodeFailed = int32_t(0x80000001);

    // A priority for settings and control descriptions; no system thread applies it.
    enum Priority
    {
        Idle = 0,
        Lowest = 1,
        Low = 2,
        Normal = 3,
        High = 4,
        Highest = 5,
        Critical = 6,
    };

    // No system thread yet; exit code kExitCodeRunning. Throws when the object lock cannot be made.
    YThread();
    YThread(const YThread&) = delete;
    YThread& operator=(const YThread&) = delete;
    // Requests a stop and, unless called by the thread itself (a self-deleting thread), joins the
    // system thread; a thread deleting itself is detached instead.
    ~YThread() override;

    // Lets the thread run: clears the stop request, creates the system thread the first time, sets the
    // exit code to kExitCodeRunning (kExitCodeFailed when the system refused the thread) and signals the
    // start signal once. A second Start after the run only resets the exit code.
    void Start();
    // Creates the system thread (waiting for Start) unless one was created before.
    void CreateSystemThread();
    // Requests a stop: sets the stop flag and signals the wake and start signals once each. Any thread.
    void Stop();
    // Requests a stop and waits for the system thread to end (nothing when called by the thread itself).
    void StopAndJoin();

    // True once a stop was requested (any thread; under the state lock).
    bool IsStopRequested() const;
    // For Run: waits at most `timeout` ms for a stop request; true when one was made.
    bool WaitForStop(int32_t timeout);

    // kExitCodeRunning until Run returned, then its result (kExitCodeFailed after an exception). Any
    // thread.
    int32_t GetExitCode() const { return m_exitCode.load(std::memory_order_acquire); }

    // Marks the thread to delete itself after its run; set before Start and do not touch the object
    // afterwards.
    void SetDeleteWhenFinished(bool deleteWhenFinished) { m_deleteWhenFinished.store(deleteWhenFinished); }
    bool GetDeleteWhenFinished() const { return m_deleteWhenFinished.load(); }
    // Where OnFinish is posted after the run; null (the default): not fired. Set before Start.
    void SetFinishProcessor(YEventProcessor* processor) { m_finishProcessor.store(processor); }
    YEventProcessor* GetFinishProcessor() const { return m_finishProcessor.load(); }

    // Suspends the calling thread for `milliseconds`.
    static void Sleep(int32_t milliseconds);
    // The priority of a name ("Idle" ... "Critical", any letter case); 0 for an empty or unknown name.
    static Priority ParsePriority(const YString& name);
    // The seven priority names in value order ("Idle" ... "Critical").
    static const char* const* GetPriorityNames();

    // Called inside the new thread before Run, with the thread as sender and no processor. Register its
    // handlers before Start and leave them alone while the thread runs.
    YEvent<YOnThreadNotifyParams> OnStart;
    // Posted to the finish processor after the run, with the thread as sender.
    YEvent<YOnThreadNotifyParams> OnFinish;

protected:
    // The thread's work; its result becomes the exit code. The base returns 0.
    virtual int32_t Run();
    // After Run, on the thread. The base does nothing.
    virtual void AfterRun();

private:
    friend void* YThreadProc(void* thread);

    // Under the object lock.
    void CreateSystemThreadLocked();

    YPosixThread m_systemThread;
    YSemaphore m_startSignal{0x7fffffff, 0, true};
    std::atomic<int32_t> m_exitCode{kExitCodeRunning};
    std::atomic<bool> m_deleteWhenFinished{false};
    // Guarded by the state lock.
    bool m_stopRequested = false;
    bool m_systemThreadMade = false;
    mutable YLock m_stateLock;
    YSemaphore m_wakeSignal{0x7fffffff, 0, true};
    YMutex m_objectLock;
    YSemaphore m_runLock{1, 1};
    std::atomic<YEventProcessor*> m_finishProcessor{nullptr};
};
