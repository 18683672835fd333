// YHostWindowManager: a real window manager on the test host's display, and what it made of a window.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace YHost
{
// A window manager of the run's own (openbox), started with "--replace" on the display that DISPLAY names,
// so that the editor's windows meet what a desktop does to them: frames, placement, focus and stacking.
// Its home (configuration and cache) is a folder of the run's, never the user's. Ended with this object.
class WindowManager
{
public:
    // Starts `program` with its home in `home` and waits up to ten seconds until it manages the display.
    WindowManager(Display* display, const std::string& program, const std::string& home);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it manages the display; otherwise Error says why.
    bool Running() const { return m_running; }
    const std::string& Error() const { return m_error; }

private:
    Display* m_display;
    pid_t m_pid = -1;
    bool m_running = false;
    std::string m_error;
};

// Whether a window manager manages the display (its _NET_SUPPORTING_WM_CHECK window exists).
bool WindowManagerRunning(Display* display);

// What the window manager made of a program's top-level window (a client window).
struct ManagedWindow
{
    // It took the window on (WM_STATE).
    bool managed = false;
    // The window type the program declared ("_NET_WM_WINDOW_TYPE_DIALOG"...), empty for none.
    std::string type;
    // The window the program keeps it above (WM_TRANSIENT_FOR), 0 for none.
    Window transientFor = 0;
    // The frame around the window (_NET_FRAME_EXTENTS: left, right, top, bottom); top is the title bar.
    int32_t frame[4] = {0, 0, 0, 0};
    // Where the window stands on the root, and its size.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
ManagedWindow InspectWindow(Display* display, Window window);

// Moves a window as a user's tool does ("xdotool windowmove"), by (dx, dy) from where it stands, each
// towards the middle of the screen, and waits up to two seconds for it to stand there (within 2 pixels);
// whether it moved there.
bool MoveWithTool(Display* display, Window window, int32_t dx, int32_t dy);

// The managed windows from the bottom to the top (_NET_CLIENT_LIST_STACKING).
std::vector<Window> Stacking(Display* display);

// Whether `upper` stands above `lower` in Stacking.
bool StandsAbove(Display* display, Window upper, Window lower);

// Activates a window as a person's click or a task bar does (_NET_ACTIVE_WINDOW), and waits up to two
// seconds for the window manager to make it the active window (raised, with the windows kept above it);
// whether it did.
bool Activate(Display* display, Window window);

// Writes the picture of a window with the window manager's frame around it (read from the root) as PNG;
// false when it could not be read or written.
bool ScreenshotFramed(Display* display, Window window, const std::string& path);

// Writes the picture of the whole screen as PNG; false when it could not be read or written.
bool ScreenshotScreen(Display* display, const std::string& path);
} // namespace YHost
