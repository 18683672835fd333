// YX11Display: the process's one connection to the X server named by DISPLAY.
#include "platform/x11/YX11Display.h"

#include "platform/x11/YX11ErrorTrap.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>

namespace
{
std::mutex g_lock;
Display* g_display = nullptr;
} // namespace

_XDisplay* YX11Display::Open(std::string& error)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_display != nullptr)
        return g_display;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == 0)
    {
        error = "No X display: DISPLAY is not set.";
        return nullptr;
    }
    // Hosts call the editor from more than one thread; Xlib must know before the first connection.
    XInitThreads();
    g_display = XOpenDisplay(name);
    if (g_display == nullptr)
        error = std::string("Cannot open the X display \"") + name + "\".";
    else
        // From now on a protocol error of this connection (a window a host destroyed under the editor)
        // is taken by the library instead of ending the process.
        YX11ErrorTrap::Install(g_display);
    return g_display;
}

_XDisplay* YX11Display::Get()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_display;
}

bool YX11Display::CanConnect()
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_display != nullptr)
            return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == 0)
        return false;
    XInitThreads();
    Display* probe = XOpenDisplay(name);
    if (probe == nullptr)
        return false;
    XCloseDisplay(probe);
    return true;
}
