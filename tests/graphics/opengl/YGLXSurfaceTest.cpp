// Tests of the display seam's GLX surfaces and of the OpenGL context over them.
#include "platform/x11/YGLXSurface.h"

#include "graphics/opengl/YOpenGLContext.h"
#include "graphics/opengl/YOpenGLTestSupport.h"
#include "platform/x11/YX11Display.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

namespace
{
using YGLXSurfaceTest = YOpenGLTest;
} // namespace

TEST_F(YGLXSurfaceTest, PixelBuffersAndWindowsGetACurrentCompatibilityContext)
{
    for (const YGLXSurface::Kind kind : {YGLXSurface::Kind::PixelBuffer, YGLXSurface::Kind::Window})
    {
        // A new surface for each kind; it ends with the round, before the next one is created.
        YGLXSurface surface;
        ASSERT_EQ(surface.Create(32, 16, kind), YGLXSurface::Ok) << surface.GetErrorText();
        EXPECT_TRUE(surface.IsCreated());
        // A pixel buffer has no X window and reports 0.
        EXPECT_EQ(surface.GetWindow() != 0, kind == YGLXSurface::Kind::Window);
        ASSERT_EQ(surface.MakeCurrent(), YGLXSurface::Ok);
        // The fixed-function pipeline answers: a compatibility context.
        glMatrixMode(GL_PROJECTION);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_NE(glGetString(GL_RENDERER), nullptr);
        GLint doubleBuffered = 0;
        glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
        // Both kinds must have a back buffer, or SwapBuffers below would have nothing to exchange.
        EXPECT_EQ(doubleBuffered, 1);
        surface.SwapBuffers();
        // Lets go of the context before the surface leaves scope.
        surface.ReleaseCurrent();
    }
    // The display connection outlives the two surfaces that used it.
    EXPECT_NE(YX11Display::Get(), nullptr);
}

TEST_F(YGLXSurfaceTest, FailuresComeAsCodesWithTextsAndTheContextThrowsThem)
{
    YGLXSurface surface;
    EXPECT_EQ(surface.Create(0, 10, YGLXSurface::Kind::PixelBuffer), YGLXSurface::NoDrawable);
    EXPECT_EQ(surface.GetErrorText(), "An OpenGL drawable needs a size of at least 1 x 1.");
    EXPECT_FALSE(surface.IsCreated());
    // Without a drawable this returns a code as well, so a caller that ignored Create's result
    // still gets an answer.
    EXPECT_EQ(surface.MakeCurrent(), YGLXSurface::NotCurrent);
    // Here the height is 0 instead of the width. The constructor turns the surface's code into an
    // exception, with the surface's text after its own.
    EXPECT_EQ(YTestText(YCatchException([] { YOpenGLContext context(5, 0); }).message),
              "Cannot create an OpenGL context: An OpenGL drawable needs a size of at least 1 x 1.");
}
