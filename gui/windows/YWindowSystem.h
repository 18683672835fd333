// YWindowSystem: everything the control tree asks of the platform's windows, in one abstract interface.
#pragma once

#include "core/YObject.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "text/strings/YString.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YCursor;
class YDrawer;
class YWindows;

// The name record of a window system.
struct YWindowSystemName
{
    int32_t id = 0;
    YString name;
    YString notice;
};

// The platform's windows. "window" is a top-level window control; its native objects live in a
// descriptor in the control's tags. Operations on a window without a descriptor leave the native side
// alone: actions do nothing and queries answer false, null, 0 or an empty rectangle. Rectangles are
// inclusive, positions in pixels from the top left of the screen. Main thread only. The order of the
// operations is the order of the interface's slots.
class YWindowSystem : public YObject
{
public:
    // Bits of GetCapabilities.
    enum : uint32_t
    {
        // TrackMouseOver gives the capture to every control a positional message reaches.
        kCaptureEveryControl = 1,
        // Windows move and resize live while dragged, without a preview frame.
        kLiveResize = 2,
    };

    ~YWindowSystem() override = default;

    virtual uint32_t GetCapabilities() = 0;
    virtual YWindowSystemName GetName() = 0;
    // Binds the window system to its owner; throws a YException when the platform cannot be reached.
    virtual void Initialize(YWindows* owner) = 0;
    // The usable screen area (panels left out) near a point, or anywhere with null.
    virtual YRectT<int> GetScreenArea(const YVector2DT<int>* near) = 0;
    virtual void SetOptions(bool first, bool second) = 0;
    // Makes the native window (hidden) of `window`; `style` 0 is a pop-up menu; `embedded` makes only
    // the view, to be put into a host's window.
    virtual void CreateWindow(YControl* window, const YString& title, int32_t style,
                              const YVector2DT<int>& position, const YVector2DT<int>& size,
                              bool embedded) = 0;
    virtual void DestroyWindow(YControl* window) = 0;
    // After the window was laid out.
    virtual void NotifyLayout(YControl* window) = 0;
    // Before the window's style changes.
    virtual void PrepareChangeStyle(YControl* window) = 0;
    virtual void SetOwner(YControl* window, YControl* owner, bool flag) = 0;
    // Puts the window's view into a host's native window (0: takes it out, keeping it for later).
    virtual void EmbedWindow(YControl* window, uint64_t hostView) = 0;
    // The native top-level window (0 for an embedded one) and the view (made when missing).
    virtual uint64_t GetNativeWindow(YControl* window) = 0;
    virtual uint64_t GetNativeView(YControl* window) = 0;
    virtual bool IsVisible(YControl* window) = 0;
    // The native title becomes the window's caption.
    virtual void SetTitle(YControl* window) = 0;
    // Moves the native window; the position is stored as the window's Position in any case.
    virtual void SetPosition(YControl* window, const YVector2DT<int>& position) = 0;
    virtual void SetSize(YControl* window, const YRectT<int>& rect) = 0;
    virtual void SetWindowShape(YControl* window, const YAlphaMask& shape) = 0;
    virtual YRectT<int> GetRect(YControl* window) = 0;
    virtual void Maximize(YControl* window) = 0;
    virtual void Restore(YControl* window) = 0;
    virtual void Minimize(YControl* window) = 0;
    virtual bool IsMaximized(YControl* window) = 0;
    virtual bool IsMinimized(YControl* window) = 0;
    virtual void Show(YControl* window) = 0;
    virtual void Close(YControl* window) = 0;
    // Raises the window and sends it an Activation message with `active` 1.
    virtual void BringToFront(YControl* window) = 0;
    // The control whose cursor the wait-cursor helpers refresh; null when unknown.
    virtual YControl* GetControlUnderMouse() = 0;
    // Dispatches the native events waiting now; their number.
    virtual int32_t ProcessEvents() = 0;
    // Runs a modal loop for the window until EndModal; the module tick keeps running inside.
    virtual void RunModal(YControl* window) = 0;
    // Stores `result` as the window's ModalResult and ends its run, unless a result is stored already.
    virtual void EndModal(YControl* window, int32_t result) = 0;
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void ShowMovePreview(YControl* window, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool show) = 0;
    // Marks part of the window (window coordinates) for painting.
    virtual void Invalidate(YControl* window, YRectT<int> rect) = 0;
    // Paints what is marked, now.
    virtual void Update(YControl* window) = 0;
    // The drawer on the window's pixels, its clip the whole window; null without a descriptor.
    virtual YDrawer* GetDrawer(YControl* window) = 0;
    virtual bool GetScreenShot(YControl* window, YBitmap& out) = 0;
    // A control of the window took (or gave up) the mouse.
    virtual void SetDragging(YControl* window, bool on) = 0;
    // Shows a cursor object, else the standard cursor `standard`, over the window.
    virtual void SetCursor(YControl* window, const YCursor* cursor, int32_t standard) = 0;
    virtual void ResetCursor(YControl* window) = 0;
    virtual void GetScreenMousePosition(YVector2DT<int>& out) = 0;
    // The pointer in the window's control coordinates.
    virtual void GetMousePosition(YControl* window, YVector2DT<int>& out) = 0;
    // Moves the pointer to a point of the window; false when it was not moved.
    virtual bool SetMousePosition(YControl* window, int32_t x, int32_t y) = 0;
    virtual void SetCapture(YControl* window, bool on) = 0;
    // The held mouse buttons and modifier keys as message modifier bits.
    virtual uint32_t GetModifierKeys() = 0;
    // After the interface's slots: where the window stands on the screen, embedded ones included (a
    // host's editor window); the window's size at (0, 0) when the platform cannot tell.
    virtual YRectT<int> GetFrameOnScreen(YControl* window) { return GetRect(window); }
    // Makes the top-level window, before it is shown, a dialog of its owner (SetOwner): the window manager
    // frames it with its title bar, lets the user move it and keeps it above the owner's top-level window
    // only (a host's editor window), not above every window of the owner's program. Nothing for an
    // embedded window.
    virtual void MakeDialog(YControl*) {}
    // Whether the window can be seen on the screen: shown, and inside windows that are all shown. An editor
    // embedded in a host's window is not until the host has put that window on the screen.
    virtual bool IsViewable(YControl* window) { return IsVisible(window); }
};
