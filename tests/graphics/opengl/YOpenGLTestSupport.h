// Test support: an OpenGL context for the suite, the GPU settings restored after each test, and pixel
// comparisons between the OpenGL drawer and the bitmap drawer.
#pragma once

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YGPUSettings.h"
#include "graphics/opengl/YOpenGLContext.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// Makes one pixel-buffer context for the whole test binary (the first test that needs it) and makes it
// current before each test. Without a display the test fails with the platform's text: these tests run
// under xvfb-run (tools/test.sh), they never skip.
class YOpenGLTest : public ::testing::Test
{
protected:
    static constexpr int kSurfaceSize = 512;

    void SetUp() override
    {
        m_saved = YGPUSettings::Get();
        try
        {
            if (Context() == nullptr)
                Context() = std::make_unique<YOpenGLContext>(kSurfaceSize, kSurfaceSize);
            Context()->MakeCurrent();
        }
        catch (const YException& e)
        {
            const char* display = std::getenv("DISPLAY");
            FAIL() << YTestText(e.message) << " (DISPLAY=" << (display ? display : "unset")
                   << "; run the x11 tests under xvfb-run)";
        }
    }

    void TearDown() override { YGPUSettings::Get() = m_saved; }

    static std::unique_ptr<YOpenGLContext>& Context()
    {
        static std::unique_ptr<YOpenGLContext> context;
        return context;
    }

    // An attached drawer with its full-repaint flag, ready for frames.
    struct Attached
    {
        YDrawerOpenGL drawer;
        bool fullRepaint = false;
    };
    static std::unique_ptr<Attached> Attach()
    {
        auto made = std::make_unique<Attached>();
        made->drawer.Attach(&made->fullRepaint);
        return made;
    }

private:
    YGPUSettings m_saved;
};

// The largest difference of red, green or blue between two pictures of one size; -1 for different sizes.
inline int YLargestDifference(const YBitmap& a, const YBitmap& b, YRectT<int>* where = nullptr)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetPixels() == nullptr ||
        b.GetPixels() == nullptr)
        return -1;
    int largest = 0;
    const int count = a.GetWidth() * a.GetHeight();
    for (int i = 0; i < count; ++i)
    {
        const YColor p = a.GetPixels()[i];
        const YColor q = b.GetPixels()[i];
        for (const int d : {std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue)})
            if (d > largest)
            {
                largest = d;
                if (where != nullptr)
                    *where = YRectT<int>{i % a.GetWidth(), i / a.GetWidth(), 0, 0};
            }
    }
    return largest;
}

// Runs `paint` on a bitmap drawer over a `width` x `height` bitmap of `background`, and on `gl` in one frame
// over the same background; the two pictures come back with alpha 255.
inline void YPaintBoth(YDrawerOpenGL& gl, int width, int height, YColor background,
                       const std::function<void(YDrawer&)>& paint, YBitmap& software, YBitmap& hardware)
{
    software.Free();
    software.SetSize(YVector2DT<int>{width, height});
    software.Fill(background);
    YDrawerToYBitmap drawer(&software);
    paint(drawer);
    software.SetAlpha(255);

    gl.SetupFrame(YVector2DT<int>{width, height});
    gl.FillRectangle(YRectT<int>{0, 0, width - 1, height - 1}, background, YColorOp::Copy);
    paint(gl);
    gl.PresentFrame();
    gl.GetScreenShot(hardware);
}
