// YOpenGLContext: an OpenGL context with a drawable of its own, failing with YException.
#include "graphics/opengl/YOpenGLContext.h"

#include "core/YException.h"
#include "platform/x11/YGLXSurface.h"

// Puts exceptions in front of a GLX surface that reports by status codes: creating it and making
// it current throw with the surface's own error text, while releasing and swapping are passed on
// unchecked. MakeCurrent has to succeed before OpenGL calls reach this context.
YOpenGLContext::YOpenGLContext(int32_t width, int32_t height, Drawable drawable)
    : m_surface(std::make_unique<YGLXSurface>())
{
    const YGLXSurface::Kind kind =
        drawable == Drawable::Window ? YGLXSurface::Kind::Window : YGLXSurface::Kind::PixelBuffer;
    if (m_surface->Create(width, height, kind) != YGLXSurface::Ok)
        YThrowUntranslated(YString("Cannot create an OpenGL context: ") +
                           YString::FromUTF8(m_surface->GetErrorText().c_str()));
}

// Defined here because unique_ptr needs the complete YGLXSurface to delete it, and the header only
// declares that class.
YOpenGLContext::~YOpenGLContext() = default;

void YOpenGLContext::MakeCurrent()
{
    if (m_surface->MakeCurrent() != YGLXSurface::Ok)
        YThrowUntranslated(YString("Cannot use the OpenGL context: ") +
                           YString::FromUTF8(m_surface->GetErrorText().c_str()));
}

void YOpenGLContext::ReleaseCurrent()
{
    m_surface->ReleaseCurrent();
}

void YOpenGLContext::SwapBuffers()
{
    m_surface->SwapBuffers();
}
