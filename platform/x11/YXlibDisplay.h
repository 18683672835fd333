// YXlibDisplay: the display seam on an X server through Xlib, with GLX for OpenGL windows.
#pragma once

#include "platform/x11/YDisplaySeam.h"

#include <memory>

// Uses the process's one connection (YX11Display). Windows are made on the default screen's visual (or
// the OpenGL configuration's, through YGLXSurface), undecorated by Motif hints, with WM_DELETE_WINDOW;
// keys repeat detectably (a held key gives presses without releases). Selection requests for the
// CLIPBOARD this display owns are answered inside NextEvent and GetClipboard. Main thread only.
class YXlibDisplay final : public YDisplaySeam
{
public:
    YXlibDisplay();
    // Destroys the windows and cursors made here; the connection stays open for the process.
    ~YXlibDisplay() override;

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
    void ReleaseCurrent(uint64_t window) override;
    void SwapBuffers(uint64_t window) override;
    Result CreateImageCursor(const uint8_t* rgba, int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                             uint64_t& cursor) override;
    Result CreateStandardCursor(int32_t standard, uint64_t& cursor) override;
    void FreeCursor(uint64_t cursor) override;
    Result SetCursor(uint64_t window, uint64_t cursor) override;
    Result QueryPointer(int32_t& rootX, int32_t& rootY, uint32_t& buttons, uint32_t& modifiers) override;
    Result WarpPointer(int32_t rootX, int32_t rootY) override;
    Result GetWorkArea(YDisplayRect& area) override;
    bool NextEvent(YDisplayEvent& event) override;
    bool Wait(int32_t timeoutMs) override;
    uint64_t Now() const override;
    int GetDescriptor() const override;
    Result SetClipboard(const std::string& type, const std::vector<uint8_t>& bytes) override;
    Result GetClipboard(const std::string& type, std::vector<uint8_t>& bytes, int32_t timeoutMs) override;

private:
    struct Impl;
    Result Fail(Result code, const std::string& text);

    std::unique_ptr<Impl> m_impl;
    std::string m_error;
};
