// YUpdateWorker: the update manager's processing thread.
#pragma once

#include "core/threads/YThread.h"

class YUpdateService;

// Runs YUpdateService::ProcessSelected on its own thread; the exit code is its result (1 when an entry
// asked the installer to exit). The window registers its end handler on OnFinish with the main thread's
// event processor (SetFinishProcessor) before Start. The service's interaction must bring its questions
// and messages onto the main thread and wait for them. Destroying the worker asks the run to stop before
// its next entry and waits for it.
class YUpdateWorker : public YThread
{
public:
    // The service is not owned and outlives the worker.
    explicit YUpdateWorker(YUpdateService& service);
    ~YUpdateWorker() override;

    // Asks the run to stop before its next entry; the entry being installed is finished. Any thread.
    void RequestStop();

protected:
    int32_t Run() override;

private:
    YUpdateService& m_service;
};
