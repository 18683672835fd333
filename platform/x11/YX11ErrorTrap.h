// YX11ErrorTrap: X protocol errors of the library's display connection never end the process.
#pragma once

#include <cstdint>
#include <functional>

struct _XDisplay;

// Xlib reports a protocol error (a BadWindow when a host destroyed the window an editor lives in, a
// BadDrawable from an image put on a window going away) to one process-wide handler, whose default ends
// the process, the host with it. The library installs its own handler for its whole use of the display:
// Install when its connection opens, Uninstall when the library goes (then the handler found before is
// put back, unless another was installed over this one meanwhile). The handler takes the errors of the
// library's connection and of the connection a Run is trapping, and passes every other error on to the
// handler that was installed before it, so a host's own errors reach the host as they did. Thread-safe.
class YX11ErrorTrap
{
public:
    // Runs `call` with the connection synchronised before and after; true when the server reported no
    // error for it. The errors in between are counted for this call, under one process-wide lock; the
    // handler is installed for the time of the call when it is not installed already.
    static bool Run(_XDisplay* display, const std::function<void()>& call);

    // Makes `display` the library's connection and installs the handler (once).
    static void Install(_XDisplay* display);
    // Puts back the handler found by Install when this one is still installed; the library's errors are
    // no longer taken afterwards (a Run installs the handler for its own time again).
    static void Uninstall();
    // Errors of the library's connection taken outside any Run since the process started (they are
    // dropped: the call that caused them had nothing left to act on).
    static int64_t GetIgnoredErrorCount();
};
