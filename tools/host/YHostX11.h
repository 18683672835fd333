// YHost's X11 aids: XTest pointer and keys, window pictures, top-level windows and geometry files.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace YHost
{
// A control of an editor: its rectangle in the editor's window.
struct ControlRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    int32_t CentreX() const { return x + width / 2; }
    int32_t CentreY() const { return y + height / 2; }
};

// The pointer to (x, y) of a window.
void MovePointer(Display* display, Window window, int32_t x, int32_t y);

// A left click at (x, y) of a window.
void Click(Display* display, Window window, int32_t x, int32_t y);

// A key, typed where the keyboard focus is.
void TypeKey(Display* display, KeySym symbol);

// A window's pixels as RGB words, row by row; empty when they could not be read.
std::vector<uint32_t> Pixels(Display* display, Window window, int32_t width, int32_t height);

// Writes a window's pixels as PNG and returns them; empty when they could not be read or written.
std::vector<uint32_t> Screenshot(Display* display, Window window, const std::string& path, int32_t width,
                                 int32_t height);

// A geometry file's "id left top width height" lines (YQ_DEMO_GEOMETRY, YQ_EDITOR_GEOMETRY); ids may
// hold blanks. Empty when the file is missing.
std::map<std::string, ControlRect> ReadGeometry(const std::string& path);

// The pixels of a rectangle of a picture `width` pixels wide; empty when the picture is.
std::vector<uint32_t> Region(const std::vector<uint32_t>& pixels, int32_t width, const ControlRect& rect);

// Two pictures of the same size whose channels differ by at most 2 anywhere: a texture repainted in a
// smaller clip may round its gradient a step differently.
bool SamePicture(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// The program's own window of a child of the root: the child itself without a window manager, else the
// client window a reparenting window manager keeps inside that child (its frame), the one it marks with
// WM_STATE; the child itself when it holds none.
Window ClientWindow(Display* display, Window child);

// A viewable top-level window with the title, or 0; its size into `width` and `height`. Top-level windows
// here and below are programs' own windows (ClientWindow), framed by a window manager or not.
Window FindTopLevel(Display* display, const char* title, int32_t& width, int32_t& height);

// Waits up to five seconds for a viewable top-level window with the title (FindTopLevel); 0 without one.
Window WaitForTopLevel(Display* display, const char* title, int32_t& width, int32_t& height);

// Whether a viewable top-level window with the title is still there.
bool TopLevelShown(Display* display, const char* title);

// The viewable top-level windows, bottom first.
std::vector<Window> TopLevels(Display* display);

// A viewable top-level window that is not among `before` (the last one, the topmost), or 0; its size into
// `width` and `height`.
Window NewTopLevel(Display* display, const std::vector<Window>& before, int32_t& width, int32_t& height);

// Asks a window to close as a window manager does (WM_DELETE_WINDOW).
void AskToClose(Display* display, Window window);

// The host's top-level window and the display it lives on (the window that holds the editor; with another
// title, a window of the host that stands beside it, as a host's main window does).
class EditorWindow
{
public:
    EditorWindow(Display* display, int32_t width, int32_t height, const char* title = "yqhost editor")
        : m_display(display)
    {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width),
                                     unsigned(height), 0, 0, 0);
        XStoreName(display, window, title);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~EditorWindow() { XDestroyWindow(m_display, window); }

    // The number of child windows the editor put into this one.
    int Children()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XSync(m_display, False);
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree(children);
        return int(count);
    }

    // Runs `idle` every 25 ms for `rounds` rounds; the longest of the idle calls, in milliseconds.
    int32_t Run(const std::function<void()>& idle, int rounds)
    {
        int32_t longest = 0;
        for (int round = 0; round < rounds; ++round)
        {
            const auto start = std::chrono::steady_clock::now();
            idle();
            const auto took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest,
                               int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
            XSync(m_display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return longest;
    }

    // A left click at (x, y) of the window.
    void Click(int32_t x, int32_t y) { YHost::Click(m_display, window, x, y); }

    // The pointer to (x, y) of the window, with the left button going down or up when `button` is 1 or 2.
    void Pointer(int32_t x, int32_t y, int button)
    {
        MovePointer(m_display, window, x, y);
        if (button != 0)
            XTestFakeButtonEvent(m_display, 1, button == 1 ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    // A key, typed where the keyboard focus is.
    void Type(KeySym symbol = XK_a) { TypeKey(m_display, symbol); }

    // The window's pixels as RGB words, row by row; empty when they could not be read.
    std::vector<uint32_t> Pixels(int32_t width, int32_t height)
    {
        return YHost::Pixels(m_display, window, width, height);
    }

    // Writes the window's pixels as PNG and returns them; empty when they could not be read or written.
    std::vector<uint32_t> Screenshot(const std::string& path, int32_t width, int32_t height)
    {
        return YHost::Screenshot(m_display, window, path, width, height);
    }

    // Gives the window a new size, as a host does when its editor asks for one.
    void Resize(int32_t width, int32_t height)
    {
        XResizeWindow(m_display, window, unsigned(width), unsigned(height));
        XSync(m_display, False);
    }

    Window window = 0;

private:
    Display* m_display;
};

// How a format opens, drives and closes its editor in a host window.
struct EditorCalls
{
    // Opens the editor in the window; true when it answered so.
    std::function<bool(void* parent)> open;
    // One idle call or run loop timer round.
    std::function<void()> idle;
    // Closes the editor; true when the format let go of what it held for it.
    std::function<bool()> close;
    // The size the open editor asks for now, in pixels; false when the format answered none.
    std::function<bool(int32_t& width, int32_t& height)> size;
};

} // namespace YHost
