// YX11Display: the process's one connection to the X server named by DISPLAY.
#pragma once

#include <string>

struct _XDisplay;

// The display connection every window and OpenGL context of the process shares. Opened on the first
// call from the DISPLAY environment variable and kept until the process ends; Xlib is set up for
// several threads before the connection is made, and the library's X error handler is installed when
// it is (YX11ErrorTrap::Install). A leaf of the platform layer: it reports failures
// by a code and a text and never throws. Main thread.
class YX11Display
{
public:
    enum Result : int
    {
        Ok = 0,
        // DISPLAY is unset or the server cannot be reached.
        NoDisplay = 1,
    };

    // The connection, opened on first use; null when it cannot be opened, with `error` set to a text
    // that names the display.
    static _XDisplay* Open(std::string& error);
    // The connection when it has been opened, else null.
    static _XDisplay* Get();
    // Whether a connection to the server named by DISPLAY can be made now. Leaves the shared connection as
    // it was: a connection made only to answer is closed again, so a library that merely asks holds no
    // descriptor after it is unloaded.
    static bool CanConnect();
};
