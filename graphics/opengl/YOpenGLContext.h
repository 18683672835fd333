// YOpenGLContext: an OpenGL context with a drawable of its own, failing with YException.
#pragma once

#include <cstdint>
#include <memory>

class YGLXSurface;

// The framework's face of the display seam's GLX surface: an RGBA8 double-buffered compatibility
// context with a window or a pixel buffer of a given size, on the process's X display. Failures throw
// YException with the platform's text, which the window system shows when it falls back to painting
// on the CPU. Main thread; the context is current on the thread that made it current.
class YOpenGLContext
{
public:
    enum class Drawable
    {
        Window,
        PixelBuffer,
    };

    // Makes the context and its `width` x `height` drawable (not current yet). Throws YException
    // "Cannot create an OpenGL context: " + the platform's text.
    YOpenGLContext(int32_t width, int32_t height, Drawable drawable = Drawable::PixelBuffer);
    YOpenGLContext(const YOpenGLContext&) = delete;
    YOpenGLContext& operator=(const YOpenGLContext&) = delete;
    // Releases the context when current and destroys it with the drawable.
    ~YOpenGLContext();

    // Makes the context current; throws YException "Cannot use the OpenGL context: " + the text.
    void MakeCurrent();
    // No context current any more.
    void ReleaseCurrent();
    // Shows a window's back buffer (a pixel buffer is never shown).
    void SwapBuffers();

private:
    std::unique_ptr<YGLXSurface> m_surface;
};
