// YWindowsModule: the module of a framework binary with a window system, and its 25 ms module timer.
#include "gui/YWindowsModule.h"

#include "core/YEventProcessor.h"
#include "core/YException.h"
#include "core/YLock.h"
#include "core/YLocker.h"
#include "core/YMessageThread.h"
#include "graphics/fonts/YFontLibrary.h"

YWindowsModule::YWindowsModule()
{
    YStartFontLibrary();
}

YWindowsModule::~YWindowsModule()
{
    YStopFontLibrary();
    Stop();
}

void YWindowsModule::Initialize()
{
    YModule::Initialize();
    YGuard("YModule::Initialize",
           [&]
           {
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
               YTryLocker locker(GetTickLock(), kTickLockTimeout);
               if (!locker.IsLocked())
                   return;
               YTimer::OnTimer();
               YEventProcessor::GetGlobal().ProcessEvents();
           });
}

int YWindowsModule::YWindowsConfiguration(void*)
{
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
