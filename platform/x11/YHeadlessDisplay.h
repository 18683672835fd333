// YHeadlessDisplay: a display without a server, for tests of the window system.
#pragma once

#include "platform/x11/YClickCounter.h"
#include "platform/x11/YDisplaySeam.h"

#include <deque>
#include <map>

// Windows are records with a pixel buffer (RGBA, 4 bytes a pixel) that UploadPixels fills. Events are
// scripted with PostEvent (mouse points in window coordinates, which move the pointer; key events take the
// pointer's place; time 0 takes the clock's) and come out of NextEvent in order, with their root points
// and the click count of button presses filled in. As on a server, showing a window queues its Damage
// (the whole window), moving or resizing it its Configure. The pointer, the work area and the clock are
// set by the test. Wait never blocks: with no event waiting it moves the clock on by the timeout, so a
// loop that no event ends runs a bounded number of rounds on simulated time. No OpenGL: a window that
// asks for it fails with NoOpenGL.
class YHeadlessDisplay : public YDisplaySeam
{
public:
    // What a headless window holds, for the test to read.
    struct Window
    {
        // As made; SetWindowType changes its type and decoration.
        YDisplayWindowRequest request;
        bool shown = false;
        uint64_t transientFor = 0;
        uint64_t cursor = 0;
        // The shape mask (empty: the whole window).
        std::vector<uint8_t> shape;
        // Takes files dragged from other programs (SetDropTarget).
        bool dropTarget = false;
        // The answers FinishDrop gave for drops on the window, in order.
        std::vector<bool> dropAnswers;
        // width * height * 4 bytes, RGBA, black and opaque when made or resized.
        std::vector<uint8_t> pixels;
    };

    YHeadlessDisplay();

    // Test controls.
    void PostEvent(const YDisplayEvent& event);
    void SetPointer(int32_t rootX, int32_t rootY, uint32_t buttons = 0, uint32_t modifiers = 0);
    void SetWorkArea(const YDisplayRect& area) { m_workArea = area; }
    void SetTime(uint64_t time) { m_time = time; }
    void AdvanceTime(uint64_t ms) { m_time += ms; }
    // Makes Open fail as without a server.
    void SetUnavailable(bool unavailable) { m_unavailable = unavailable; }
    // The window's record, null for an unknown id.
    const Window* FindWindow(uint64_t window) const;
    size_t GetWindowCount() const { return m_windows.size(); }
    // The windows from the bottom to the top, and the one with the keyboard focus (0 for none).
    const std::vector<uint64_t>& GetStacking() const { return m_stacking; }
    uint64_t GetFocus() const { return m_focus; }
    // The cursors made and not freed: the standard value, or -1 for an image cursor.
    const std::map<uint64_t, int32_t>& GetCursors() const { return m_cursors; }

    Result Open() override;
    const std::string& GetErrorText() const override { return m_error; }
    Result CreateWindow(const YDisplayWindowRequest& request, uint64_t& window) override;
    Result DestroyWindow(uint64_t window) override;
    Result ShowWindow(uint64_t window, bool show) override;
    bool IsWindowShown(uint64_t window) const override;
    bool IsWindowViewable(uint64_t window) const override;
    Result RaiseWindow(uint64_t window, bool focus) override;
    Result MoveWindow(uint64_t window, int32_t x, int32_t y) override;
    Result ResizeWindow(uint64_t window, int32_t width, int32_t height) override;
    Result GetWindowRect(uint64_t window, YDisplayRect& rect) override;
    Result SetTitle(uint64_t window, const std::string& title) override;
    Result SetTransientFor(uint64_t window, uint64_t owner) override;
    Result SetWindowType(uint64_t window, YDisplayWindowType type, bool decorated) override;
    Result SetShape(uint64_t window, const uint8_t* mask, int32_t width, int32_t height) override;
    Result SetDropTarget(uint64_t window, bool on) override;
    void FinishDrop(uint64_t window, bool accepted) override;
    Result UploadPixels(uint64_t window, const uint8_t* rgba, int32_t width, int32_t height, int32_t stride,
                        const YDisplayRect& dirty) override;
    Result MakeCurrent(uint64_t window) override;
    void ReleaseCurrent(uint64_t) override {}
    void SwapBuffers(uint64_t) override {}
    Result CreateImageCursor(const uint8_t* rgba, int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                             uint64_t& cursor) override;
    Result CreateStandardCursor(int32_t standard, uint64_t& cursor) override;
    void FreeCursor(uint64_t cursor) override { m_cursors.erase(cursor); }
    Result SetCursor(uint64_t window, uint64_t cursor) override;
    Result QueryPointer(int32_t& rootX, int32_t& rootY, uint32_t& buttons, uint32_t& modifiers) override;
    Result WarpPointer(int32_t rootX, int32_t rootY) override;
    Result GetWorkArea(YDisplayRect& area) override;
    bool NextEvent(YDisplayEvent& event) override;
    bool Wait(int32_t timeoutMs) override;
    uint64_t Now() const override { return m_time; }
    int GetDescriptor() const override { return -1; }
    Result SetClipboard(const std::string& type, const std::vector<uint8_t>& bytes) override;
    Result GetClipboard(const std::string& type, std::vector<uint8_t>& bytes, int32_t timeoutMs) override;

private:
    Result Fail(Result code, const std::string& text);
    // Queues the Configure record of the window's frame (after a move or a resize).
    void PostConfigure(uint64_t window);
    Window* Find(uint64_t window);

    bool m_open = false;
    bool m_unavailable = false;
    std::string m_error;
    uint64_t m_nextId = 1;
    std::map<uint64_t, Window> m_windows;
    std::map<uint64_t, int32_t> m_cursors;
    std::vector<uint64_t> m_stacking;
    uint64_t m_focus = 0;
    std::deque<YDisplayEvent> m_events;
    YClickCounter m_clicks;
    int32_t m_pointerX = 0;
    int32_t m_pointerY = 0;
    uint32_t m_buttons = 0;
    uint32_t m_modifiers = 0;
    YDisplayRect m_workArea{0, 0, 1919, 1079};
    uint64_t m_time = 0;
    std::string m_clipboardType;
    std::vector<uint8_t> m_clipboard;
};
