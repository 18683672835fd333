// YX11ErrorTrap: X protocol errors of the library's display connection never end the process.
#include "platform/x11/YX11ErrorTrap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace
{
// Guards the installation state and lets one Run count at a time.
std::mutex g_lock;
bool g_installed = false;
// The library's connection, the connection a Run traps, and the handler that was installed before ours
// (the host's, or Xlib's own, which ends the process).
std::atomic<Display*> g_library{nullptr};
std::atomic<Display*> g_trapped{nullptr};
std::atomic<XErrorHandler> g_below{nullptr};
std::atomic<int> g_trappedErrors{0};
std::atomic<int64_t> g_ignoredErrors{0};

int HandleError(Display* display, XErrorEvent* event)
{
    if (display != nullptr && display == g_trapped.load())
    {
        ++g_trappedErrors;
        return 0;
    }
    if (display != nullptr && display == g_library.load())
    {
        ++g_ignoredErrors;
        return 0;
    }
    const XErrorHandler below = g_below.load();
    if (below != nullptr && below != &HandleError)
        return below(display, event);
    return 0;
}

// Installs the handler; the one it replaces becomes the one errors are passed on to. Under g_lock.
void InstallLocked()
{
    const XErrorHandler previous = XSetErrorHandler(&HandleError);
    if (previous != &HandleError)
        g_below = previous;
}

// Puts back the handler below ours, unless another handler was installed over ours meanwhile (it may
// pass errors on to ours; taking it away would hide the host's). Under g_lock.
void UninstallLocked()
{
    const XErrorHandler current = XSetErrorHandler(g_below.load());
    if (current != &HandleError)
        XSetErrorHandler(current);
}

// The library's handler goes when the library goes: a handler left behind in unloaded code would be
// the next error's crash.
struct YRestoreAtUnload
{
    ~YRestoreAtUnload() { YX11ErrorTrap::Uninstall(); }
} g_restoreAtUnload;
} // namespace

bool YX11ErrorTrap::Run(_XDisplay* display, const std::function<void()>& call)
{
    std::lock_guard<std::mutex> hold(g_lock);
    XSync(display, False);
    g_trappedErrors = 0;
    g_trapped = display;
    const bool temporary = !g_installed;
    if (temporary)
        InstallLocked();
    call();
    XSync(display, False);
    if (temporary)
        UninstallLocked();
    g_trapped = nullptr;
    return g_trappedErrors == 0;
}

void YX11ErrorTrap::Install(_XDisplay* display)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_library = display;
    if (g_installed)
        return;
    InstallLocked();
    g_installed = true;
}

void YX11ErrorTrap::Uninstall()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_installed)
        return;
    UninstallLocked();
    g_installed = false;
}

int64_t YX11ErrorTrap::GetIgnoredErrorCount()
{
    return g_ignoredErrors.load();
}
