// YMessageThread: the library's own thread that drives the main run loop while no host loop does.
#pragma once

class YLock;

// The plug-in library's message thread. Hosts without an open editor never pump the main run loop (VST 2
// idle calls and VST 3 run loops come only with an editor), so the library drives it itself: a thread
// running YRunLoop::GetMain().RunFor without limit, started with the first live instance and joined when
// the last one goes (YAddLiveInstance, YRemoveLiveInstance). A host GUI thread that pumps the loop takes
// the role over through YRunLoop::BeginHostDriving; the thread then waits until it is given back.
//
// Programs that pump the loop themselves (tests, the installer) leave it off; the plug-in library switches
// it on when it is loaded. All functions are safe from any thread except the message thread itself.
class YMessageThread
{
public:
    // Whether the live-instance counter starts the thread (off until switched on).
    static void SetEnabled(bool enabled) noexcept;
    static bool IsEnabled() noexcept;

    // Starts the thread unless it runs; false when the system refused a thread (the loop is then driven
    // only by whoever pumps it).
    static bool Start() noexcept;
    // Ends the loop's RunFor and joins the thread; nothing when it does not run.
    static void Stop() noexcept;
    // True between a successful Start and Stop.
    static bool IsRunning() noexcept;

    // The process-wide lock that orders main-thread work: the module timer's ticks run under it
    // (YWindowsModule::GetTickLock is this lock), and host calls that do main-thread work on a thread of
    // their own (state, programs, creating and destroying an instance) take it too. Recursive;
    // constant-initialised, never destroyed.
    static YLock& GetWorkLock() noexcept;
};
