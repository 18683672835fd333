// YGLXSurface: an OpenGL context on GLX with a drawable of its own (an X window or a pixel buffer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// An 8-bit-a-channel (RGBA8 where the drawable allows it), double-buffered GLX configuration with a
// compatibility-profile context (the fixed-function pipeline) and a drawable of a given size: an unmapped X
// window, or a pixel buffer for work without a screen. On the display of YX11Display. A leaf of the platform
// layer: every operation returns a Result and keeps a text of the failure (GetErrorText); nothing throws.
// Main thread; the context is current on the thread that made it current.
class YGLXSurface
{
public:
    enum Result : int
    {
        Ok = 0,
        NoDisplay = 1,
        // The server has no GLX extension, or one older than 1.3.
        NoGLX = 2,
        // No RGBA8 double-buffered configuration for the drawable kind.
        NoConfiguration = 3,
        // The window or pixel buffer could not be made (size below 1, or refused by the server).
        NoDrawable = 4,
        NoContext = 5,
        // glXMakeContextCurrent failed, or the surface has no context.
        NotCurrent = 6,
    };

    enum class Kind
    {
        Window,
        PixelBuffer,
    };

    YGLXSurface();
    YGLXSurface(const YGLXSurface&) = delete;
    YGLXSurface& operator=(const YGLXSurface&) = delete;
    // Destroy.
    ~YGLXSurface();

    // Makes the configuration, a `width` x `height` drawable of `kind` and the context (not current).
    // A surface made before is destroyed first. With `shareWith` (a created surface), the new context
    // shares textures and other objects with that one's. Ok, or the failure's code with its text.
    Result Create(int32_t width, int32_t height, Kind kind, const YGLXSurface* shareWith = nullptr);
    // Releases the context (when current) and destroys context and drawable.
    void Destroy();
    bool IsCreated() const;

    // Makes the context current on the calling thread with the drawable for drawing and reading. A window
    // whose size changed since its drawable was made (SetWindowSize) first gets a drawable of its own
    // again, so that what is drawn has the window's new size.
    Result MakeCurrent();
    // The window surface's X window now has this size (its ConfigureNotify). Software renderers keep a
    // window's buffers at the size they last saw until the next swap, and would show only the old size's
    // corner of the next frame; the next MakeCurrent makes a new drawable for the new size instead.
    // Nothing for a pixel buffer or an unchanged size.
    void SetWindowSize(int32_t width, int32_t height);
    // No context current on the calling thread any more.
    void ReleaseCurrent();
    // Shows a window's back buffer; nothing for a pixel buffer, which is never shown.
    void SwapBuffers();

    // The text of the last failure; empty after a success.
    const std::string& GetErrorText() const { return m_error; }
    // The X window id of a window surface; 0 for a pixel buffer or before Create.
    unsigned long GetWindow() const;
    // The group of contexts whose objects (texture names) are one: a context made with `shareWith` is in
    // that surface's group, any other starts a group of its own. The group ends with its last context and
    // its number is never given again in the process. 0 before Create.
    uint64_t GetShareGroup() const;
    // The share group of the context current on the calling thread, when a surface made it current and
    // it still is; 0 when none is, or when a context of someone else (a host's) is.
    static uint64_t GetCurrentShareGroup();

private:
    struct Impl;
    Result Fail(Result code, const std::string& text);

    std::unique_ptr<Impl> m_impl;
    std::string m_error;
};
