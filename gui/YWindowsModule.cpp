// YWindowsModule: the module of a framework binary with a window system, and its 25 ms module timer.
#include "gui/YWindowsModule.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YDynamicLibrary.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/windows/YWindows.h"

#include <memory>

YWindowsModule::YWindowsModule()
{
    YStartFontLibrary();
}

YWindowsModule::~YWindowsModule()
{
    // Only the module that made the instance deletes it; one that received the pointer from its
    // loader leaves it alone. The global is cleared after the delete, so it still points to the
    // object while the YWindows destructor runs.
    if (m_ownsYWindows && YWindowsInstance != nullptr)
    {
        m_ownsYWindows = false;
        delete YWindowsInstance;
        YWindowsInstance = nullptr;
    }
    YStopFontLibrary();
    Stop();
}

void YWindowsModule::Initialize()
{
    YModule::Initialize();
    YGuard("YModule::Initialize",
           [&]
           {
               // The cast turns a member of this class into the base's function type, which is
               // valid because the service is called on an object that is a YWindowsModule.
               AddService("YWindowsConfiguration",
                          static_cast<ServiceFunction>(&YWindowsModule::YWindowsConfiguration));
               AddService("YWindowsCreateStyle",
                          static_cast<ServiceFunction>(&YWindowsModule::YWindowsCreateStyle));
               AddService("YWindowsRegisterStyle",
                          static_cast<ServiceFunction>(&YWindowsModule::YWindowsRegisterStyle));
               Start(kTimerInterval);
           });
}

void YWindowsModule::OnTimer()
{
    YGuard("YWindowsModule::OnTimer",
           [&]
           {
               // The lock is held to the end of the lambda, so event delivery and the window work
               // share one locked stretch. A skipped tick does none of the three steps.
               YTryLocker locker(GetTickLock(), kTickLockTimeout);
               if (!locker.IsLocked())
                   return;
               YTimer::OnTimer();
               YEventProcessor::GetGlobal().ProcessEvents();
               if (YWindowsInstance != nullptr)
                   YWindowsInstance->OnTimer();
           });
}

void YWindowsModule::DLLLoaded(YDynamicLibrary& library)
{
    YModule::DLLLoaded(library);
    YGuard("YWindowsModule::DLLLoaded",
           [&]
           {
               if (YWindowsInstance == nullptr)
                   return;
               // YWindowsConfiguration on the receiving side reads only the first pointer; the
               // other three stay null.
               void* arguments[4] = {YWindowsInstance, nullptr, nullptr, nullptr};
               library.AccessService("YWindowsConfiguration", arguments);
           });
}

void YWindowsModule::InitializeYWindows(YXmlItem* fallback, YStyle* style, YWindowSystem* windowSystem)
{
    // No tick runs beside the start-up: the new YWindows is reachable at once.
    YLocker tick(GetTickLock());
    // An instance handed over by a loader counts as well, so this module then neither makes nor
    // owns one.
    if (YWindowsInstance != nullptr)
        return;
    auto windows = std::make_unique<YWindows>(this);
    // Published before Initialize, so code that runs during it can already reach the instance
    // through the global.
    YWindowsInstance = windows.get();
    try
    {
        windows->Initialize(this, fallback, style, windowSystem);
    }
    catch (const YException&)
    {
        // The global is cleared first; the rethrow then unwinds `windows`, which deletes the
        // object.
        m_ownsYWindows = false;
        YWindowsInstance = nullptr;
        throw;
    }
    // From here the global holds the object and m_ownsYWindows tells the destructor to delete it.
    windows.release();
    m_ownsYWindows = true;
}

int YWindowsModule::YWindowsConfiguration(void* data)
{
    // Ownership stays with the sender: m_ownsYWindows isn't set here. Null data leaves the current
    // instance in place.
    if (data != nullptr)
        YWindowsInstance = static_cast<YWindows*>(static_cast<void**>(data)[0]);
    return 0;
}

int YWindowsModule::YWindowsCreateStyle(void*)
{
    return 0;
}

int YWindowsModule::YWindowsRegisterStyle(void*)
{
    return 0;
}

YLock& YWindowsModule::GetTickLock() noexcept
{
    return YMessageThread::GetWorkLock();
}
