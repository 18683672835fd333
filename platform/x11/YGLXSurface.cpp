// YGLXSurface: an OpenGL context on GLX with a drawable of its own (an X window or a pixel buffer).
#include "platform/x11/YGLXSurface.h"

#include "platform/x11/YX11Display.h"
#include "platform/x11/YX11ErrorTrap.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <atomic>

namespace
{
std::atomic<uint64_t> g_lastShareGroup{0};

// The context a surface made current on this thread, and its share group.
struct CurrentContext
{
    GLXContext context = nullptr;
    uint64_t shareGroup = 0;
    // The size the window's drawable was made at, and the window's size now.
    int32_t drawableWidth = 0;
    int32_t drawableHeight = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
};
thread_local CurrentContext t_current;

void Forget(GLXContext context)
{
    if (context != nullptr && t_current.context == context)
        t_current = CurrentContext{};
}
} // namespace

struct YGLXSurface::Impl
{
    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXPbuffer pbuffer = 0;
    GLXWindow glxWindow = 0;
    GLXContext context = nullptr;
    uint64_t shareGroup = 0;
    // The size the window's drawable was made at, and the window's size now.
    int32_t drawableWidth = 0;
    int32_t drawableHeight = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;

    GLXDrawable Drawable() const { return pbuffer != 0 ? pbuffer : glxWindow; }
};

YGLXSurface::YGLXSurface()
    : m_impl(std::make_unique<Impl>())
{
}

YGLXSurface::~YGLXSurface()
{
    Destroy();
}

YGLXSurface::Result YGLXSurface::Fail(Result code, const std::string& text)
{
    m_error = text;
    Destroy();
    return code;
}

bool YGLXSurface::IsCreated() const
{
    return m_impl->context != nullptr;
}

unsigned long YGLXSurface::GetWindow() const
{
    return m_impl->window;
}

uint64_t YGLXSurface::GetShareGroup() const
{
    return m_impl->shareGroup;
}

uint64_t YGLXSurface::GetCurrentShareGroup()
{
    if (t_current.context == nullptr || glXGetCurrentContext() != t_current.context)
        return 0;
    return t_current.shareGroup;
}

YGLXSurface::Result YGLXSurface::Create(int32_t width, int32_t height, Kind kind,
                                        const YGLXSurface* shareWith)
{
    Destroy();
    m_error.clear();
    std::string error;
    Display* display = YX11Display::Open(error);
    if (display == nullptr)
        return Fail(NoDisplay, error);
    Impl& s = *m_impl;
    s.display = display;
    int major = 0;
    int minor = 0;
    if (!glXQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 3))
        return Fail(NoGLX, "The X server offers no GLX 1.3.");

    const bool window = kind == Kind::Window;
    // 8 bits a channel. The configuration's visual must have the screen's own depth: Mesa's software
    // renderer puts its image into the drawable at that depth, and a 32-bit visual on a 24-bit screen
    // fails there (for windows and pixel buffers alike). Among those, pixel buffers prefer alpha; the
    // frame itself never needs destination alpha.
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DRAWABLE_TYPE,
                              window ? GLX_WINDOW_BIT : GLX_PBUFFER_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    const int screenDepth = DefaultDepth(display, DefaultScreen(display));
    GLXFBConfig withoutAlpha = nullptr;
    for (int i = 0; configs != nullptr && i < count && s.config == nullptr; ++i)
    {
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[i]);
        const bool screenVisual = visual != nullptr && visual->depth == screenDepth;
        if (visual != nullptr)
            XFree(visual);
        if (!screenVisual)
            continue;
        int alpha = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_ALPHA_SIZE, &alpha);
        if (window || alpha == 8)
            s.config = configs[i];
        else if (withoutAlpha == nullptr)
            withoutAlpha = configs[i];
    }
    if (s.config == nullptr)
        s.config = withoutAlpha;
    if (configs != nullptr)
        XFree(configs);
    if (s.config == nullptr)
        return Fail(NoConfiguration, "No double-buffered RGBA8 OpenGL configuration.");
    if (width < 1 || height < 1)
        return Fail(NoDrawable, "An OpenGL drawable needs a size of at least 1 x 1.");

    bool made = YX11ErrorTrap::Run(
        display,
        [&]
        {
            if (window)
            {
                XVisualInfo* visual = glXGetVisualFromFBConfig(display, s.config);
                if (visual == nullptr)
                    return;
                const Window root = RootWindow(display, visual->screen);
                XSetWindowAttributes wa{};
                s.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
                wa.colormap = s.colormap;
                wa.border_pixel = 0;
                s.window =
                    XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth,
                                  InputOutput, visual->visual, CWColormap | CWBorderPixel, &wa);
                XFree(visual);
                if (s.window != 0)
                    s.glxWindow = glXCreateWindow(display, s.config, s.window, nullptr);
            }
            else
            {
                const int attributes[] = {
                    GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_PRESERVED_CONTENTS, True, None};
                s.pbuffer = glXCreatePbuffer(display, s.config, attributes);
            }
        });
    s.drawableWidth = s.windowWidth = width;
    s.drawableHeight = s.windowHeight = height;
    if (!made || s.Drawable() == 0)
        return Fail(NoDrawable, window ? "The X server refused the OpenGL window."
                                       : "The X server refused the OpenGL pixel buffer.");

    // glXCreateNewContext gives a context of the legacy, compatibility profile: the fixed-function
    // pipeline the drawer uses.
    GLXContext share = shareWith != nullptr ? shareWith->m_impl->context : nullptr;
    made = YX11ErrorTrap::Run(
        display, [&] { s.context = glXCreateNewContext(display, s.config, GLX_RGBA_TYPE, share, True); });
    if (!made || s.context == nullptr)
        return Fail(NoContext, "The X server refused an OpenGL context.");
    s.shareGroup = shareWith != nullptr && shareWith->m_impl->shareGroup != 0 ? shareWith->m_impl->shareGroup
                                                                              : ++g_lastShareGroup;
    return Ok;
}

void YGLXSurface::Destroy()
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return;
    if (s.context != nullptr)
    {
        Forget(s.context);
        if (glXGetCurrentContext() == s.context)
            glXMakeContextCurrent(s.display, None, None, nullptr);
        glXDestroyContext(s.display, s.context);
    }
    if (s.pbuffer != 0)
        glXDestroyPbuffer(s.display, s.pbuffer);
    if (s.glxWindow != 0)
        glXDestroyWindow(s.display, s.glxWindow);
    if (s.window != 0)
        XDestroyWindow(s.display, s.window);
    if (s.colormap != 0)
        XFreeColormap(s.display, s.colormap);
    XSync(s.display, False);
    s = Impl{};
}

YGLXSurface::Result YGLXSurface::MakeCurrent()
{
    Impl& s = *m_impl;
    if (s.context == nullptr)
    {
        m_error = "The OpenGL surface has no context.";
        return NotCurrent;
    }
    if (s.window != 0 &&
        (s.glxWindow == 0 || s.windowWidth != s.drawableWidth || s.windowHeight != s.drawableHeight))
    {
        // A new GLX drawable on the same X window: the renderer sizes its buffers afresh on binding it.
        // The context, and every object it shares, stays.
        Forget(s.context);
        if (glXGetCurrentContext() == s.context)
            glXMakeContextCurrent(s.display, None, None, nullptr);
        // An X window has one GLX drawable at a time: the old one goes first.
        if (s.glxWindow != 0)
            glXDestroyWindow(s.display, s.glxWindow);
        s.glxWindow = 0;
        const bool made = YX11ErrorTrap::Run(
            s.display, [&] { s.glxWindow = glXCreateWindow(s.display, s.config, s.window, nullptr); });
        if (!made || s.glxWindow == 0)
        {
            s.glxWindow = 0;
            m_error = "The X server refused a new OpenGL drawable for the resized window.";
            return NotCurrent;
        }
        s.drawableWidth = s.windowWidth;
        s.drawableHeight = s.windowHeight;
    }
    if (!glXMakeContextCurrent(s.display, s.Drawable(), s.Drawable(), s.context))
    {
        m_error = "The OpenGL context cannot be made current.";
        return NotCurrent;
    }
    t_current = CurrentContext{s.context, s.shareGroup};
    m_error.clear();
    return Ok;
}

void YGLXSurface::SetWindowSize(int32_t width, int32_t height)
{
    Impl& s = *m_impl;
    if (s.window == 0 || width < 1 || height < 1)
        return;
    s.windowWidth = width;
    s.windowHeight = height;
}

void YGLXSurface::ReleaseCurrent()
{
    Impl& s = *m_impl;
    Forget(s.context);
    if (s.display != nullptr && s.context != nullptr && glXGetCurrentContext() == s.context)
        glXMakeContextCurrent(s.display, None, None, nullptr);
}

void YGLXSurface::SwapBuffers()
{
    Impl& s = *m_impl;
    // A pixel buffer is never shown; Mesa's software renderer cannot put its back buffer into one of
    // every configuration either.
    if (s.display != nullptr && s.glxWindow != 0)
        glXSwapBuffers(s.display, s.glxWindow);
}
