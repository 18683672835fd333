// YWindowSystemX11: the window system over a display seam (an X server, or the headless display).
#pragma once

#include "core/containers/YTagBase.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "gui/windows/YWindowSystem.h"
#include "platform/x11/YDisplaySeam.h"

#include <memory>
#include <vector>

class YClipboardBackend;

// What a window control's native side is: kept in the control's tags under 'W3WD' (owned).
struct YX11WindowDescriptor : public YObject
{
    static constexpr uint32_t kTag = YMakeTag('W', '3', 'W', 'D');

    // The drawer on the window bitmap, the composed picture of the whole window.
    YDrawerToYBitmap bitmapDrawer;
    // GPU mode: the drawer on the window's OpenGL context, and whether each frame paints all of the
    // window (no frame texture).
    YDrawerOpenGL openGLDrawer;
    bool openGL = false;
    bool fullRepaint = true;
    YBitmap bitmap;
    YControl* control = nullptr;
    // The display's window (a child of the host's window when embedded); 0 after DestroyWindow.
    uint64_t window = 0;
    bool embedded = false;
    YRectT<int> savedFrame{0, 0, -1, -1};
    bool maximized = false;
    bool minimized = false;
    // The cursor shown over the window (0: the parent's), so a move over the same control asks nothing
    // of the server.
    uint64_t cursor = 0;
    // The part of the window marked for painting (window coordinates).
    YRectT<int> dirty{0, 0, -1, -1};
};

class YWindowSystemX11;

// The native cursor made from a style's YCursor: kept in the cursor's tags under 'W3CD' (owned), so a
// cursor is made once however often it shows. Id 0 when the cursor has no image (or the display refused
// it): the standard cursor shows instead. The window system that made it frees it with itself.
struct YX11Cursor : public YObject
{
    static constexpr uint32_t kTag = YMakeTag('W', '3', 'C', 'D');

    ~YX11Cursor() override;

    YWindowSystemX11* owner = nullptr;
    uint64_t cursor = 0;
};

// One display per process, opened by the first window (a YException when there is none); every call
// on the thread that opened it. Windows are undecorated (dialogs excepted: MakeDialog),
// owned windows transient for their owners, the close button arrives as OnCloseButton, focus changes of
// a top-level window as Activation messages. Painting is collected (Invalidate) and done when the event queue
// is drained and by Update: the window's controls paint into the window bitmap, whose dirty part is uploaded.
// While the display is open its CLIPBOARD is the framework's clipboard.
class YWindowSystemX11 : public YWindowSystem
{
public:
    // Over `display` (owned); null makes the Xlib display.
    explicit YWindowSystemX11(std::unique_ptr<YDisplaySeam> display = nullptr);
    ~YWindowSystemX11() override;

    YDisplaySeam& GetDisplay() { return *m_display; }
    // The descriptor of a window control, null when it has none.
    static YX11WindowDescriptor* FindDescriptor(YControl* window);
    // The window control of a display window, null when unknown.
    YControl* FindControl(uint64_t nativeWindow);
    // The most idle rounds (a wait with no event) a modal loop runs before it ends the run with 2
    // ("cancel") and counts a time-out; 0 (the default) waits for ever. For tests on the headless
    // display, whose waits only move its clock.
    void SetModalIdleLimit(int32_t rounds) { m_modalIdleLimit = rounds; }
    int32_t GetModalTimeouts() const { return m_modalTimeouts; }
    // Turns one event into messages for its window (the view); true when it reached a window.
    bool HandleEvent(const YDisplayEvent& event);
    // Paints the window's marked part: into its bitmap, whose part is uploaded, or in GPU mode with
    // OpenGL into its context (`screenShot`, when given, receives the frame's pixels).
    void PaintWindow(YControl* window, YBitmap* screenShot = nullptr);

    // The text shown when a window's OpenGL could not be set up (the exception's message follows).
    static const char* const kGPUFallbackMessage;

    uint32_t GetCapabilities() override { return kLiveResize; }
    YWindowSystemName GetName() override;
    void Initialize(YWindows* owner) override;
    YRectT<int> GetScreenArea(const YVector2DT<int>* near) override;
    void SetOptions(bool first, bool second) override;
    void CreateWindow(YControl* window, const YString& title, int32_t style, const YVector2DT<int>& position,
                      const YVector2DT<int>& size, bool embedded) override;
    void DestroyWindow(YControl* window) override;
    void NotifyLayout(YControl*) override {}
    void PrepareChangeStyle(YControl* window) override;
    void SetOwner(YControl* window, YControl* owner, bool flag) override;
    void EmbedWindow(YControl* window, uint64_t hostView) override;
    uint64_t GetNativeWindow(YControl* window) override;
    uint64_t GetNativeView(YControl* window) override;
    bool IsVisible(YControl* window) override;
    void SetTitle(YControl* window) override;
    void SetPosition(YControl* window, const YVector2DT<int>& position) override;
    void SetSize(YControl* window, const YRectT<int>& rect) override;
    void SetWindowShape(YControl* window, const YAlphaMask& shape) override;
    YRectT<int> GetRect(YControl* window) override;
    YRectT<int> GetFrameOnScreen(YControl* window) override;
    void MakeDialog(YControl* window) override;
    bool IsViewable(YControl* window) override;
    void Maximize(YControl* window) override;
    void Restore(YControl* window) override;
    void Minimize(YControl* window) override;
    bool IsMaximized(YControl* window) override;
    bool IsMinimized(YControl* window) override;
    void Show(YControl* window) override;
    void Close(YControl* window) override;
    void BringToFront(YControl* window) override;
    YControl* GetControlUnderMouse() override;
    int32_t ProcessEvents() override;
    void RunModal(YControl* window) override;
    void EndModal(YControl* window, int32_t result) override;
    void ShowMovePreview(YControl*, int32_t, int32_t, int32_t, int32_t, bool) override {}
    void Invalidate(YControl* window, YRectT<int> rect) override;
    void Update(YControl* window) override;
    YDrawer* GetDrawer(YControl* window) override;
    bool GetScreenShot(YControl* window, YBitmap& out) override;
    void SetDragging(YControl*, bool) override {}
    void SetCursor(YControl* window, const YCursor* cursor, int32_t standard) override;
    void ResetCursor(YControl* window) override;
    void GetScreenMousePosition(YVector2DT<int>& out) override;
    void GetMousePosition(YControl* window, YVector2DT<int>& out) override;
    bool SetMousePosition(YControl* window, int32_t x, int32_t y) override;
    void SetCapture(YControl*, bool) override {}
    uint32_t GetModifierKeys() override;

private:
    // Opens the display on first use; throws the display's error as a YException.
    void OpenDisplay();
    // Makes the window bitmap W x H of the window's effective size; true when it was made anew.
    bool SizeBitmap(YX11WindowDescriptor& descriptor);
    // Makes the display window of a top-level window, with OpenGL in GPU mode when the display has it.
    void CreateView(YX11WindowDescriptor& descriptor, YDisplayWindowRequest request);
    void PaintWithOpenGL(YX11WindowDescriptor& descriptor, YBitmap* screenShot);
    bool DispatchMouse(YControl* window, const YDisplayEvent& event);
    bool DispatchKey(YControl* window, const YDisplayEvent& event);
    // Files dropped from another program; a drop without data shows "Paste Error". True when taken.
    bool DropFiles(YControl* window, const YDisplayEvent& event);
    void PaintPending();
    // The native cursor of a style cursor, made and cached in its tags on first use; 0 for none.
    uint64_t FindImageCursor(const YCursor* cursor);
    friend struct YX11Cursor;

    std::unique_ptr<YDisplaySeam> m_display;
    bool m_open = false;
    YWindows* m_owner = nullptr;
    bool m_options[2] = {false, false};
    // The module's message box while this window system shows messages in X boxes.
    static void ShowNativeMessageBox(const YString& text);
    void (*m_previousMessageBox)(const YString&) = nullptr;
    bool m_messageBoxInstalled = false;
    std::unique_ptr<YClipboardBackend> m_clipboard;
    YClipboardBackend* m_previousClipboard = nullptr;
    // Standard cursors made so far, by value (0: not made).
    uint64_t m_cursors[14] = {};
    // The image cursors made here and still cached in their YCursor objects.
    std::vector<YX11Cursor*> m_imageCursors;
    int32_t m_modalIdleLimit = 0;
    int32_t m_modalTimeouts = 0;
    int32_t m_modalDepth = 0;
};
