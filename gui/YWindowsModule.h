// YWindowsModule: the module of a framework binary with a window system, and its 25 ms module timer.
#pragma once

#include "core/module/YModule.h"
#include "core/threads/YTimer.h"

class YLock;
class YStyle;
class YWindowSystem;
class YXmlItem;

// A module that is also the module timer: Initialize registers the window-system services
// "YWindowsConfiguration", "YWindowsCreateStyle" and "YWindowsRegisterStyle" and starts the timer at
// 25 ms on the main run loop. Each tick, on the main thread, runs under the process-wide tick lock: the
// timer's own handlers are called, the one YEventProcessor is drained (posted events are delivered
// here), then YWindowsInstance's timer work runs (invalidators, window flushes). A tick whose lock stays
// busy for 10 ms is skipped. The module that made YWindowsInstance owns it. The library's Module and the
// installer's application derive from it.
class YWindowsModule : public YModule, public YTimer
{
public:
    // The module timer's interval in milliseconds.
    static constexpr int32_t kTimerInterval = 25;
    // How long a tick waits for the tick lock before it is skipped, in milliseconds.
    static constexpr int32_t kTickLockTimeout = 10;

    // Starts the font library (YStartFontLibrary).
    YWindowsModule();
    // Stops the font library first (YStopFontLibrary closes every open font), then the timer (YTimer),
    // then the module goes.
    ~YWindowsModule() override;

    // YModule::Initialize, then the three window-system services, then the timer at 25 ms. Failures
    // end quietly ("YModule::Initialize").
    void Initialize() override;
    // YModule::DLLLoaded, then hands YWindowsInstance (when it exists) to the library through its
    // "YWindowsConfiguration" service. No exception leaves it.
    void DLLLoaded(YDynamicLibrary& library) override;

    // Makes YWindowsInstance when there is none: a YWindows (reading "GPU.xml") initialised with this
    // module, `style` (owned; null: the textured style loaded with `fallback`) and `windowSystem` (owned;
    // null: the X11 one); a first start only becomes pending here, and its style wizard shows later over
    // the first editor on the screen (YWindowsStyles::ShowFirstStartWizard). Under the tick lock.
    // A YException deletes it again and passes on.
    void InitializeYWindows(YXmlItem* fallback, YStyle* style, YWindowSystem* windowSystem);
    // Whether this module made (and owns) YWindowsInstance.
    bool OwnsYWindows() const { return m_ownsYWindows; }

    // The module timer's tick: under the tick lock (at most 10 ms of waiting, else skipped), the
    // OnTimerEvent handlers at once, then YEventProcessor::GetGlobal().ProcessEvents(). No exception
    // leaves it.
    void OnTimer() override;

    // A loaded framework library receives the loader's YWindows: `data` points to four pointers, the
    // first the YWindows, which becomes YWindowsInstance. Returns 0.
    int YWindowsConfiguration(void* data);
    // Service "YWindowsCreateStyle" (a style name): the textured style is the only style, so a loaded
    // library is given none (0).
    int YWindowsCreateStyle(void* data);
    // Service "YWindowsRegisterStyle": there are no further styles to register; returns 0.
    int YWindowsRegisterStyle(void* data);

    // The process-wide lock under which ticks run: YMessageThread::GetWorkLock (constant-initialised, never
    // destroyed). Code that must not run beside a tick takes it too.
    static YLock& GetTickLock() noexcept;

private:
    bool m_ownsYWindows = false;
};
