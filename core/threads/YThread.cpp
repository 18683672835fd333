// YThread: the thread procedure, starting, stopping and joining.
#include "core/threads/YThread.h"

#include "core/YException.h"
#include "core/containers/YEnumNameDictionary.h"
#include "core/sync/YLocker.h"
#include "text/strings/YString.h"

namespace
{
const char* const kPriorityNames[] = {"Idle", "Lowest", "Low", "Normal", "High", "Highest", "Critical"};

// Runs one stage of the procedure: a YException ends the stage quietly, anything else is reported
// first. True when the stage completed.
template <typename TStage>
bool RunStage(TStage&& stage)
{
    try
    {
        stage();
        return true;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("YThreadProc");
    }
    return false;
}
} // namespace

void* YThreadProc(void* argument)
{
    YThread* thread = static_cast<YThread*>(argument);
    thread->m_startSignal.WaitEvent(YTimeoutInfinite);
    thread->m_runLock.Lock(YTimeoutInfinite);
    if (thread->IsStopRequested())
    {
        thread->m_runLock.Unlock();
        return nullptr;
    }

    // A start handler or Run that throws ends the run with the failure code, so that threads polling
    // the exit code see the end; the after-run, the finish event and the self-deletion still happen.
    if (!RunStage(
            [&]
            {
                thread->OnStart.Call(YOnThreadNotifyParams{nullptr, thread});
                thread->m_exitCode.store(thread->Run(), std::memory_order_release);
            }))
        thread->m_exitCode.store(YThread::kExitCodeFailed, std::memory_order_release);
    RunStage([&] { thread->AfterRun(); });
    RunStage(
        [&]
        {
            if (YEventProcessor* processor = thread->GetFinishProcessor())
                thread->OnFinish.Post(processor, YOnThreadNotifyParams{nullptr, thread});
        });

    const bool deleteIt = thread->GetDeleteWhenFinished();
    thread->m_runLock.Unlock();
    if (deleteIt)
        RunStage([&] { delete thread; });
    return nullptr;
}

YThread::YThread() = default;

YThread::~YThread()
{
    m_objectLock.Lock(YTimeoutInfinite);
    if (m_systemThread.IsCreated())
    {
        Stop();
        // A thread that deletes itself cannot wait for its own end: it lets the system release it.
        if (m_systemThread.IsCurrent())
            m_systemThread.Detach();
        else
            m_systemThread.Join();
    }
    m_objectLock.Unlock();
}

void YThread::Start()
{
    YLocker objectLocker(m_objectLock);
    {
        YLocker stateLocker(m_stateLock);
        m_stopRequested = false;
    }
    CreateSystemThreadLocked();
    // Without a system thread nothing would ever end the run: report it as failed rather than running.
    m_exitCode.store(m_systemThreadMade ? kExitCodeRunning : kExitCodeFailed, std::memory_order_release);
    m_startSignal.Unlock();
}

void YThread::CreateSystemThread()
{
    YLocker objectLocker(m_objectLock);
    CreateSystemThreadLocked();
}

void YThread::CreateSystemThreadLocked()
{
    if (m_systemThreadMade)
        return;
    // A creation failure is not reported: the thread simply never runs.
    m_systemThreadMade = m_systemThread.Create(&YThreadProc, this);
}

void YThread::Stop()
{
    {
        YLocker stateLocker(m_stateLock);
        m_stopRequested = true;
    }
    m_wakeSignal.Unlock();
    m_startSignal.Unlock();
}

void YThread::StopAndJoin()
{
    YLocker objectLocker(m_objectLock);
    if (!m_systemThread.IsCreated() || m_systemThread.IsCurrent())
        return;
    Stop();
    m_systemThread.Join();
}

bool YThread::IsStopRequested() const
{
    YLocker stateLocker(m_stateLock);
    return m_stopRequested;
}

bool YThread::WaitForStop(int32_t timeout)
{
    if (IsStopRequested())
        return true;
    m_wakeSignal.Lock(timeout);
    return IsStopRequested();
}

void YThread::Sleep(int32_t milliseconds)
{
    YPosixSleep(milliseconds);
}

YThread::Priority YThread::ParsePriority(const YString& name)
{
    static const YEnumNameDictionary dictionary(kPriorityNames, 7);
    const int value = dictionary.Find(name);
    return value < 0 ? Idle : Priority(value);
}

const char* const* YThread::GetPriorityNames()
{
    return kPriorityNames;
}

int32_t YThread::Run()
{
    return 0;
}

void YThread::AfterRun()
{
}
