// YX11ErrorTrap: runs X calls with protocol errors counted instead of ending the process.
#pragma once

#include <functional>

struct _XDisplay;

// Xlib's default error handler exits the process. Calls that may be refused by the server run through
// Run: the connection is synchronised before and after, and the errors in between are counted by a
// handler installed only for that time, under one process-wide lock.
class YX11ErrorTrap
{
public:
    // Runs `call`; true when the server reported no error for it.
    static bool Run(_XDisplay* display, const std::function<void()>& call);
};
