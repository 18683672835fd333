// YDisplaySeam: the narrow interface between the window system and a display (X11 or headless).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of whole pixels, edges inclusive (right = left + width - 1).
struct YDisplayRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

// What a window is to the window manager.
enum class YDisplayWindowType : int32_t
{
    // A pop-up menu (the framework's window style 0).
    PopupMenu = 0,
    Normal = 1,
    Dialog = 2,
};

// How a window is made. `parent` 0 makes a top-level window on the root; another value makes a child of
// that native window (an embedding host's window). Position and size in pixels, the position in the
// parent's coordinates.
struct YDisplayWindowRequest
{
    uint64_t parent = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 1;
    int32_t height = 1;
    std::string title;
    YDisplayWindowType type = YDisplayWindowType::Normal;
    // Without the window manager's frame and title bar.
    bool undecorated = true;
    // Made with an OpenGL context of its own (MakeCurrent, SwapBuffers).
    bool openGL = false;
};

enum class YDisplayEventType : int32_t
{
    Empty = 0,
    MouseMove,
    ButtonDown,
    ButtonUp,
    // A wheel step (X buttons 4 and 5): `wheelDelta` +120 away from the user, -120 towards.
    Wheel,
    KeyDown,
    KeyUp,
    // The window got or lost the keyboard focus.
    FocusGained,
    FocusLost,
    // A part of the window needs painting again (an exposure): `rect`.
    Damage,
    // The window moved or changed size: `rect` in root coordinates.
    Configure,
    // The window manager's close button (WM_DELETE_WINDOW).
    CloseRequest,
    // Something dropped from another program (XDND) on a drop target: `text` the "text/uri-list" bytes,
    // empty when the drop brought no data; `x`, `y` where, in window coordinates. FinishDrop answers it.
    FilesDropped,
};

// Modifier and button bits of an event, in the framework's own values.
enum : uint32_t
{
    YDisplayButtonLeft = 1,
    YDisplayButtonMiddle = 2,
    YDisplayButtonRight = 4,
    YDisplayModifierCtrl = 16,
    YDisplayModifierAlt = 32,
    YDisplayModifierShift = 64,
};

// One input or window event as a neutral record.
struct YDisplayEvent
{
    YDisplayEventType type = YDisplayEventType::Empty;
    uint64_t window = 0;
    // Milliseconds on the display's clock.
    uint64_t time = 0;
    // Pointer position in the window and on the root (mouse, wheel and key events).
    int32_t x = 0;
    int32_t y = 0;
    int32_t rootX = 0;
    int32_t rootY = 0;
    // ButtonDown/ButtonUp: one of YDisplayButtonLeft, Middle, Right.
    uint32_t button = 0;
    // ButtonDown: 2 for the second press of a double click (same button within 400 ms and 4 pixels
    // of the first), else 1.
    int32_t clickCount = 0;
    int32_t wheelDelta = 0;
    // Modifier keys (Ctrl, Alt, Shift bits) and mouse buttons held when the event happened.
    uint32_t modifiers = 0;
    uint32_t buttons = 0;
    // KeyDown/KeyUp: the X keysym (Shift applied) and the text the key types, UTF-8 (may be empty).
    uint32_t keysym = 0;
    std::string text;
    // KeyDown: the key was already down (detectable auto-repeat gives no KeyUp in between).
    bool repeat = false;
    // Damage: the damaged part in window coordinates; Configure: the window's frame on the root.
    YDisplayRect rect;
};

// The display seam. One object per process owns the display connection; every call comes from the
// thread that opened it. Failures come as a Result with a text (GetErrorText); nothing throws. Windows,
// cursors are named by 64-bit ids (X ids on X11); 0 is never a valid id.
class YDisplaySeam
{
public:
    enum Result : int32_t
    {
        Ok = 0,
        // No display to connect to (DISPLAY unset, server unreachable).
        NoDisplay = 1,
        // The window or cursor id is not one of this display's.
        UnknownId = 2,
        // The server refused the request, or an argument is out of range.
        Refused = 3,
        // The window asked for OpenGL and none could be made.
        NoOpenGL = 4,
        // A clipboard request had no answer in time, or the owner refused the type.
        NoData = 5,
    };

    virtual ~YDisplaySeam() = default;

    // Connects; Ok when connected already.
    virtual Result Open() = 0;
    virtual const std::string& GetErrorText() const = 0;

    // Windows.
    virtual Result CreateWindow(const YDisplayWindowRequest& request, uint64_t& window) = 0;
    virtual Result DestroyWindow(uint64_t window) = 0;
    virtual Result ShowWindow(uint64_t window, bool show) = 0;
    virtual bool IsWindowShown(uint64_t window) const = 0;
    // Whether the window can be seen: it is shown and so is every window that holds it, a host's among
    // them (an editor the host has not yet put into a window on the screen cannot be).
    virtual bool IsWindowViewable(uint64_t window) const = 0;
    // Puts the window above its siblings; with `focus`, gives it the keyboard focus too (a shown window).
    virtual Result RaiseWindow(uint64_t window, bool focus) = 0;
    // Position in the parent's coordinates (the root's for a top-level window).
    virtual Result MoveWindow(uint64_t window, int32_t x, int32_t y) = 0;
    virtual Result ResizeWindow(uint64_t window, int32_t width, int32_t height) = 0;
    // The window's frame in root coordinates.
    virtual Result GetWindowRect(uint64_t window, YDisplayRect& rect) = 0;
    virtual Result SetTitle(uint64_t window, const std::string& title) = 0;
    // The owner the window manager keeps this window above; 0 for none. An owner inside another window (an
    // editor embedded in a host's window) stands for the top-level window that holds it, the one a window
    // manager knows: the ancestor the window manager took on (the client window inside its frame), else
    // the ancestor on the root.
    virtual Result SetTransientFor(uint64_t window, uint64_t owner) = 0;
    // What a top-level window is to the window manager, and whether the window manager decorates it (its
    // frame and title bar); set before the window is shown, when a window manager reads both. Nothing for
    // a window inside another.
    virtual Result SetWindowType(uint64_t window, YDisplayWindowType type, bool decorated) = 0;
    // The window's visible shape: a `width` x `height` byte mask, a pixel shows when its byte is 128 or
    // more; a null mask makes the whole window visible again.
    virtual Result SetShape(uint64_t window, const uint8_t* mask, int32_t width, int32_t height) = 0;
    // Puts pixels into the window: `rgba` holds `width` x `height` pixels of 4 bytes (red, green, blue,
    // alpha; alpha is ignored), `stride` bytes a row, placed at the window's top left. Only `dirty` (in
    // window and buffer coordinates, clipped to both) is copied.
    virtual Result UploadPixels(uint64_t window, const uint8_t* rgba, int32_t width, int32_t height,
                                int32_t stride, const YDisplayRect& dirty) = 0;

    // Whether a top-level window takes files dragged from other programs (XDND); off when made.
    virtual Result SetDropTarget(uint64_t window, bool on) = 0;
    // Answers the program that dropped files on the window (the last FilesDropped event of that window)
    // whether they were taken.
    virtual void FinishDrop(uint64_t window, bool accepted) = 0;

    // OpenGL of a window made with `openGL`.
    virtual Result MakeCurrent(uint64_t window) = 0;
    virtual void ReleaseCurrent(uint64_t window) = 0;
    virtual void SwapBuffers(uint64_t window) = 0;

    // Cursors. An image cursor from `width` x `height` straight RGBA pixels with its hot spot; a standard
    // cursor from the framework's standard cursor values 0 ... 13 (Refused above).
    virtual Result CreateImageCursor(const uint8_t* rgba, int32_t width, int32_t height, int32_t hotX,
                                     int32_t hotY, uint64_t& cursor) = 0;
    virtual Result CreateStandardCursor(int32_t standard, uint64_t& cursor) = 0;
    virtual void FreeCursor(uint64_t cursor) = 0;
    // Shows `cursor` over the window; 0 gives the parent's cursor.
    virtual Result SetCursor(uint64_t window, uint64_t cursor) = 0;

    // The pointer on the root, with the mouse buttons and modifier keys held (framework bits).
    virtual Result QueryPointer(int32_t& rootX, int32_t& rootY, uint32_t& buttons, uint32_t& modifiers) = 0;
    virtual Result WarpPointer(int32_t rootX, int32_t rootY) = 0;
    // The part of the screen free of panels (_NET_WORKAREA), else the whole root.
    virtual Result GetWorkArea(YDisplayRect& area) = 0;

    // Events. NextEvent takes the next waiting event (false when none waits); Wait blocks until an
    // event waits or `timeoutMs` passed (true when one waits). The display's clock in milliseconds.
    virtual bool NextEvent(YDisplayEvent& event) = 0;
    virtual bool Wait(int32_t timeoutMs) = 0;
    virtual uint64_t Now() const = 0;
    // The descriptor to wait on beside others (-1 when there is none, as headless).
    virtual int GetDescriptor() const = 0;

    // The CLIPBOARD selection as raw bytes of one type ("UTF8_STRING", a MIME type). SetClipboard makes
    // this display the owner; GetClipboard asks the owner, waiting at most `timeoutMs`.
    virtual Result SetClipboard(const std::string& type, const std::vector<uint8_t>& bytes) = 0;
    virtual Result GetClipboard(const std::string& type, std::vector<uint8_t>& bytes, int32_t timeoutMs) = 0;
};
