// Creation of the module: YEnsureModuleInstance, the live-instance counter and YLibraryDLLInitialize.
#include "core/module/YModuleInstance.h"

#include "core/YMemory.h"
#include "core/module/YGlobalResources.h"
#include "core/module/YModule.h"
#include "core/sync/YGlobalLock.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "core/threads/YRunLoop.h"

#include <atomic>

namespace
{
// Changed only under the module lock; atomic so that any thread may read it.
constinit std::atomic<int32_t> gLiveInstances{0};
} // namespace

void YEnsureModuleInstance() noexcept
{
    YGuard("YEnsureModuleInstance",
           []
           {
               if (YIsExiting())
                   return;
               YLocker locker(YGetModuleLock());
               if (YGetModuleInstance() != nullptr)
                   return;
               YCreateModuleInstance();
               YModule* module = YGetModuleInstance();
               if (module == nullptr)
                   return;
               YLoadGlobalResources();
               module->Initialize();
           });
}

void YAddLiveInstance() noexcept
{
    YGuard("YAddLiveInstance",
           []
           {
               YLocker locker(YGetModuleLock());
               YEnsureModuleInstance();
               if (gLiveInstances.fetch_add(1, std::memory_order_acq_rel) == 0 && YMessageThread::IsEnabled())
                   YMessageThread::Start();
           });
}

void YRemoveLiveInstance() noexcept
{
    YGuard("YRemoveLiveInstance",
           []
           {
               YLocker locker(YGetModuleLock());
               if (gLiveInstances.fetch_sub(1, std::memory_order_acq_rel) - 1 > 0)
                   return;
               // No tick runs while the module goes; ticks never take the module lock, so the join
               // cannot wait for this thread.
               const bool ownThread = YMessageThread::IsRunning();
               YMessageThread::Stop();
               YDestroyModuleInstance();
               // The library may be unloaded next: its loop keeps no descriptor open.
               if (ownThread)
                   YRunLoop::GetMain().ReleaseDescriptors();
           });
}

int32_t YGetLiveInstanceCount() noexcept
{
    return gLiveInstances.load(std::memory_order_acquire);
}

YModule* YLibraryDLLInitialize(YDLLInitializeParams* params)
{
    return YGuard("YLibraryDLLInitialize", static_cast<YModule*>(nullptr),
                  [&]() -> YModule*
                  {
                      if (params == nullptr)
                          return nullptr;
                      if (params->Memory != nullptr)
                          YGetMemoryFunctions() = *params->Memory;
                      YSetGlobalLock(params->GlobalLock);
                      YLocker locker(YGetModuleLock());
                      YModule* module = YGetModuleInstance();
                      if (module != nullptr)
                          return module;
                      YCreateModuleInstance();
                      module = YGetModuleInstance();
                      if (module == nullptr)
                          return nullptr;
                      module->Path = params->Path;
                      module->Initialize();
                      return module;
                  });
}
