// The signal generators' curve worker: its registry, its thread and the posting of jobs.
#include "dsp/generator/YSignalGeneratorCurveWorker.h"

#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "core/threads/YThread.h"
#include "platform/posix/YPosixSemaphore.h"

#include <memory>

#if defined(__SSE2__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

using Job = YSignalGeneratorCurveWorker::Job;

namespace
{
class CurveThread;

// The process's registry. Trivially destroyed and ready before any constructor runs, so that a generator
// destroyed during the process's end still finds it; the thread runs only while a job is registered.
struct Registry
{
    // Orders starting and stopping the thread (main thread only).
    YLock lifeLock;
    // Guards the job list; the worker holds it while it computes.
    YLock lock;
    Job* first = nullptr;
    int32_t count = 0;
    CurveThread* thread = nullptr;
    // The worker's wake-up: posted when wakePending turns from false to true.
    YPosixSemaphore wake;
    std::atomic<bool> wakeMade{false};
    std::atomic<bool> wakePending{false};
};

Registry g_registry;

void SetFlushToZero()
{
#if defined(__SSE2__)
    _mm_setcsr(_mm_getcsr() | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
#endif
}

// Makes every pending job, as often as it is woken, until it is stopped.
class CurveThread final : public YThread
{
public:
    ~CurveThread() override { StopAndJoin(); }

protected:
    int32_t Run() override
    {
        SetFlushToZero();
        for (;;)
        {
            g_registry.wake.Wait();
            if (IsStopRequested())
                return 0;
            // Cleared before the look, so that a job posted after its place was passed posts a wake again.
            g_registry.wakePending.store(false);
            YLocker lock(g_registry.lock);
            for (Job* job = g_registry.first; job != nullptr; job = job->next)
            {
                uint32_t expected = Job::Pending;
                if (!job->state.compare_exchange_strong(expected, Job::Working))
                    continue;
                job->make(job->kind, job->setting, job->table);
                expected = Job::Working;
                // Given up while it was made: the owner made it itself.
                if (!job->state.compare_exchange_strong(expected, Job::Done))
                    job->state.store(Job::Idle);
            }
        }
    }
};
} // namespace

void YSignalGeneratorCurveWorker::Register(Job& job) noexcept
{
    YLocker life(g_registry.lifeLock);
    {
        YLocker lock(g_registry.lock);
        if (job.registered)
            return;
        job.previous = nullptr;
        job.next = g_registry.first;
        if (g_registry.first != nullptr)
            g_registry.first->previous = &job;
        g_registry.first = &job;
        job.registered = true;
        ++g_registry.count;
        if (!g_registry.wakeMade.load())
            g_registry.wakeMade.store(g_registry.wake.Create(0));
    }
    if (g_registry.thread != nullptr || !g_registry.wakeMade.load())
        return;
    // No job was registered since the last thread stopped, so nothing was posted: a wake it left pending
    // would keep the new thread asleep.
    g_registry.wakePending.store(false);
    try
    {
        auto thread = std::make_unique<CurveThread>();
        thread->Start();
        g_registry.thread = thread.release();
    }
    catch (...)
    {
        // Without a worker every curve is made where it is needed.
    }
}

void YSignalGeneratorCurveWorker::Unregister(Job& job) noexcept
{
    YLocker life(g_registry.lifeLock);
    CurveThread* stopped = nullptr;
    {
        YLocker lock(g_registry.lock);
        if (!job.registered)
            return;
        if (job.previous != nullptr)
            job.previous->next = job.next;
        else
            g_registry.first = job.next;
        if (job.next != nullptr)
            job.next->previous = job.previous;
        job.previous = job.next = nullptr;
        job.registered = false;
        if (--g_registry.count == 0)
        {
            stopped = g_registry.thread;
            g_registry.thread = nullptr;
        }
    }
    if (stopped == nullptr)
        return;
    // The stop is seen at the wake; the destructor waits for the end.
    stopped->Stop();
    g_registry.wake.Post();
    delete stopped;
}

bool YSignalGeneratorCurveWorker::Post(Job& job) noexcept
{
    uint32_t expected = Job::Idle;
    if (!job.state.compare_exchange_strong(expected, Job::Pending))
        return false;
    if (!g_registry.wakePending.exchange(true) && g_registry.wakeMade.load())
        g_registry.wake.Post();
    return true;
}

void YSignalGeneratorCurveWorker::Withdraw(Job& job) noexcept
{
    uint32_t state = job.state.load();
    for (;;)
    {
        uint32_t next = state;
        if (state == Job::Pending || state == Job::Done)
            next = Job::Idle;
        else if (state == Job::Working)
            next = Job::Abandoned;
        else
            return;
        if (job.state.compare_exchange_weak(state, next))
            return;
    }
}

bool YSignalGeneratorCurveWorker::IsRunning() noexcept
{
    YLocker life(g_registry.lifeLock);
    return g_registry.thread != nullptr;
}
