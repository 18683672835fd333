// YX11ErrorTrap: runs X calls with protocol errors counted instead of ending the process.
#include "platform/x11/YX11ErrorTrap.h"

#include <X11/Xlib.h>

#include <mutex>

namespace
{
std::mutex g_trapLock;
int g_trappedErrors = 0;

int TrapError(Display*, XErrorEvent*)
{
    ++g_trappedErrors;
    return 0;
}
} // namespace

bool YX11ErrorTrap::Run(_XDisplay* display, const std::function<void()>& call)
{
    std::lock_guard<std::mutex> hold(g_trapLock);
    XSync(display, False);
    g_trappedErrors = 0;
    XErrorHandler previous = XSetErrorHandler(TrapError);
    call();
    XSync(display, False);
    XSetErrorHandler(previous);
    return g_trappedErrors == 0;
}
