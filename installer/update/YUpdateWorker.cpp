// YUpdateWorker: the update manager's processing thread.
#include "installer/update/YUpdateWorker.h"

#include "installer/update/YUpdateService.h"

YUpdateWorker::YUpdateWorker(YUpdateService& service)
    : m_service(service)
{
}

YUpdateWorker::~YUpdateWorker()
{
    RequestStop();
    StopAndJoin();
}

void YUpdateWorker::RequestStop()
{
    // The service looks at its own flag between entries; the thread's stop request is the destructor's.
    m_service.RequestStop();
}

int32_t YUpdateWorker::Run()
{
    return m_service.ProcessSelected();
}
