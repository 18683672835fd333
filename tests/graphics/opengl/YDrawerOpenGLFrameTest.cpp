// Tests of the OpenGL drawer's frames: attaching, the frame texture, the scissor, presenting, screenshots.
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YGPUSettings.h"
#include "graphics/opengl/YOpenGLTestSupport.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace
{
using YDrawerOpenGLFrameTest = YOpenGLTest;

// OpenGL reports x, y, width and height, and they land in left, top, right and bottom in that
// order. The result is therefore no rectangle of corners, and its y counts from the bottom of the
// buffer.
YRectT<int> ScissorBox()
{
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return YRectT<int>{box[0], box[1], box[2], box[3]};
}
} // namespace

TEST_F(YDrawerOpenGLFrameTest, BeforeTheFirstFrameTheSizeIsZeroAndTheClipEmpty)
{
    YDrawerOpenGL drawer;
    EXPECT_EQ(drawer.GetWidth(), 0);
    EXPECT_EQ(drawer.GetHeight(), 0);
    // Corners are inclusive, so a right of -1 beside a left of 0 means no columns. {0, 0, 0, 0}
    // would already hold one pixel.
    EXPECT_EQ(drawer.GetClipRect(), (YRectT<int>{0, 0, -1, -1}));
}

TEST_F(YDrawerOpenGLFrameTest, AttachMakesAFrameBufferAndClearsTheFullRepaintFlag)
{
    auto a = Attach();
    EXPECT_NE(a->drawer.GetFrameBuffer(), 0u);
    EXPECT_FALSE(a->fullRepaint);
    EXPECT_GE(YGPUSettings::Get().maximumTextureSize, 4097);
    // Attach leaves the window's buffer (0) bound although it has just made one of its own.
    // Starting at -1 keeps a query that writes nothing from passing as 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(YDrawerOpenGLFrameTest, GPUModeTwoDrawsIntoTheWindowBufferWithFullRepaints)
{
    // The mode has to be set before Attach, since the missing frame buffer and the raised flag are
    // expected as soon as it returns.
    YGPUSettings::Get().gpuMode = 2;
    auto a = Attach();
    EXPECT_EQ(a->drawer.GetFrameBuffer(), 0u);
    EXPECT_TRUE(a->fullRepaint);
    a->drawer.SetupFrame(YVector2DT<int>{40, 30});
    EXPECT_TRUE(a->fullRepaint);
    a->drawer.FillRectangle(YRectT<int>{0, 0, 39, 29}, YColor(10, 20, 30), YColorOp::Copy);
    a->drawer.FillRectangle(YRectT<int>{5, 6, 9, 8}, YColor(200, 100, 50), YColorOp::Copy);
    a->drawer.PresentFrame();
    YBitmap shot;
    a->drawer.GetScreenShot(shot);
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{40, 30}));
    // Pixels are indexed y * width + x. (5, 6) and (9, 8) are the inclusive corners of the second
    // fill; (9, 9) and (10, 8) lie one pixel beyond it and must show the first.
    EXPECT_EQ(shot.GetPixels()[6 * 40 + 5], YColor(200, 100, 50));
    EXPECT_EQ(shot.GetPixels()[8 * 40 + 9], YColor(200, 100, 50));
    EXPECT_EQ(shot.GetPixels()[9 * 40 + 9], YColor(10, 20, 30));
    EXPECT_EQ(shot.GetPixels()[8 * 40 + 10], YColor(10, 20, 30));
}

TEST_F(YDrawerOpenGLFrameTest, AClipRectangleBecomesAScissorBoxCountedFromTheBottom)
{
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{80, 60});
    a->drawer.SetClipRect(YRectT<int>{0, 0, 49, 9});
    a->drawer.ApplyScissor();
    // The clip's bottom row 9 of 60 becomes y = 60 - 1 - 9 = 50; the inclusive corners give a
    // width of 49 - 0 + 1 = 50 and a height of 10.
    EXPECT_EQ(ScissorBox(), (YRectT<int>{0, 50, 50, 10}));
    a->drawer.SetupFrame(YVector2DT<int>{80, 100});
    a->drawer.SetClipRect(YRectT<int>{10, 20, 29, 59});
    // No ApplyScissor here: the fill itself must bring the scissor up to date, even though it lies
    // outside the clip. With the new height, y = 100 - 1 - 59 = 40.
    a->drawer.FillRectangle(YRectT<int>{0, 0, 5, 5}, YColor(1, 2, 3), YColorOp::Copy);
    EXPECT_EQ(ScissorBox(), (YRectT<int>{10, 40, 20, 40}));
    a->drawer.PresentFrame();
}

TEST_F(YDrawerOpenGLFrameTest, TheSameClipRectangleIssuesNoScissor)
{
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{80, 60});
    a->drawer.SetClipRect(YRectT<int>{0, 0, 49, 9});
    a->drawer.ApplyScissor();
    glScissor(1, 2, 3, 4); // a sentinel the drawer would overwrite
    a->drawer.SetClipRect(YRectT<int>{0, 0, 49, 9});
    a->drawer.FillRectangle(YRectT<int>{0, 0, 5, 5}, YColor(1, 2, 3), YColorOp::Copy);
    // The sentinel survives both the equal clip and the fill. A scissor issued again would read
    // {0, 50, 50, 10}.
    EXPECT_EQ(ScissorBox(), (YRectT<int>{1, 2, 3, 4}));
    a->drawer.PresentFrame();
}

TEST_F(YDrawerOpenGLFrameTest, FrameTexturesArePowersOfTwoOfAtLeast64WithoutAnySize)
{
    struct Case
    {
        YVector2DT<int> frame;
        YVector2DT<int> texture;
        float s;
        float t;
    };
    // s and t are the share of the texture the frame covers: 300 / 512 = 0.5859375 and 90 / 128 =
    // 0.703125. The 2 x 2 frame is raised to the minimum of 64 each way.
    const Case cases[] = {
        {{300, 90}, {512, 128}, 0.5859375f, 0.703125f},
        {{100, 50}, {128, 64}, 0.78125f, 0.78125f},
        {{2, 2}, {64, 64}, 2.0f / 64, 2.0f / 64},
    };
    YGPUSettings::Get().anySize = false;
    auto a = Attach();
    // One drawer runs through all the cases, and each frame is smaller than the one before, so the
    // texture must also shrink to the size expected for the new frame.
    for (const Case& c : cases)
    {
        a->drawer.SetupFrame(c.frame);
        a->drawer.PresentFrame();
        EXPECT_EQ(a->drawer.GetFrameTextureSize(), c.texture) << c.frame.x << " x " << c.frame.y;
        EXPECT_FLOAT_EQ(a->drawer.GetPresentS(), c.s);
        EXPECT_FLOAT_EQ(a->drawer.GetPresentT(), c.t);
    }
}

TEST_F(YDrawerOpenGLFrameTest, GrowingWithinTheTextureKeepsItsContent)
{
    YGPUSettings::Get().anySize = false;
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{100, 50});
    a->drawer.FillRectangle(YRectT<int>{0, 0, 99, 49}, YColor(0, 128, 255), YColorOp::Copy);
    a->drawer.PresentFrame();
    // The next frame paints nothing: the persistent texture shows the last one.
    a->drawer.SetupFrame(YVector2DT<int>{120, 50});
    // A width of 120 still rounds up to 128, so the size stays as it was for 100 x 50 and the
    // first frame's pixels can remain.
    EXPECT_EQ(a->drawer.GetFrameTextureSize(), (YVector2DT<int>{128, 64}));
    a->drawer.FillRectangle(YRectT<int>{100, 0, 119, 49}, YColor(255, 0, 0), YColorOp::Copy);
    a->drawer.PresentFrame();
    YBitmap shot;
    a->drawer.GetScreenShot(shot);
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{120, 50}));
    // Column 50 was painted only in the first frame, column 110 only in the second.
    EXPECT_EQ(shot.GetPixels()[10 * 120 + 50], YColor(0, 128, 255));
    EXPECT_EQ(shot.GetPixels()[10 * 120 + 110], YColor(255, 0, 0));
}

TEST_F(YDrawerOpenGLFrameTest, WithAnySizeTheFrameTextureHasTheFrameSize)
{
    // anySize is not set here, so the test relies on the fixture leaving it on.
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{300, 90});
    a->drawer.PresentFrame();
    EXPECT_EQ(a->drawer.GetFrameTextureSize(), (YVector2DT<int>{300, 90}));
    EXPECT_FLOAT_EQ(a->drawer.GetPresentS(), 1.0f);
    EXPECT_FLOAT_EQ(a->drawer.GetPresentT(), 1.0f);
}

TEST_F(YDrawerOpenGLFrameTest, AFrameOfHeightZeroKeepsTheFrameBuffer)
{
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{50, 0});
    a->drawer.PresentFrame();
    EXPECT_NE(a->drawer.GetFrameBuffer(), 0u);
    EXPECT_FALSE(a->fullRepaint);
    // The height is raised to 1, because OpenGL treats a frame buffer with a zero-sized attachment
    // as incomplete.
    EXPECT_EQ(a->drawer.GetFrameTextureSize(), (YVector2DT<int>{50, 1}));
    a->drawer.SetupFrame(YVector2DT<int>{50, 20});
    EXPECT_NE(a->drawer.GetFrameBuffer(), 0u);
    a->drawer.PresentFrame();
}

TEST_F(YDrawerOpenGLFrameTest, AScreenshotHasTheFrameSizeOpaquePixelsAndTheTopRowFirst)
{
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{30, 20});
    // Both fills carry alphas below 255 under Copy, yet the screenshot must report 255 for each.
    a->drawer.FillRectangle(YRectT<int>{0, 0, 29, 19}, YColor(0, 0, 0, 0), YColorOp::Copy);
    a->drawer.FillRectangle(YRectT<int>{0, 0, 29, 0}, YColor(255, 255, 0, 10), YColorOp::Copy);
    a->drawer.PresentFrame();
    YBitmap shot;
    a->drawer.GetScreenShot(shot);
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{30, 20}));
    // OpenGL reads rows from the bottom up, so a picture left unflipped would have the yellow row
    // at index 19 * 30 instead of 0.
    EXPECT_EQ(shot.GetPixels()[0], YColor(255, 255, 0, 255));
    EXPECT_EQ(shot.GetPixels()[19 * 30], YColor(0, 0, 0, 255));
}

TEST_F(YDrawerOpenGLFrameTest, ReleaseForgetsTheContextObjectsAndAttachStartsAgain)
{
    auto a = Attach();
    a->drawer.SetupFrame(YVector2DT<int>{30, 20});
    a->drawer.PresentFrame();
    a->drawer.ReleaseContextObjects();
    EXPECT_EQ(a->drawer.GetFrameBuffer(), 0u);
    EXPECT_EQ(a->drawer.GetWidth(), 0);
    EXPECT_EQ(a->drawer.GetFrameTextureSize(), (YVector2DT<int>{0, 0}));
    // The same drawer and flag are attached again, which must build a new frame buffer. The fill
    // below covers the whole frame, so the check does not depend on earlier content.
    a->drawer.Attach(&a->fullRepaint);
    EXPECT_NE(a->drawer.GetFrameBuffer(), 0u);
    a->drawer.SetupFrame(YVector2DT<int>{30, 20});
    a->drawer.FillRectangle(YRectT<int>{0, 0, 29, 19}, YColor(9, 8, 7), YColorOp::Copy);
    a->drawer.PresentFrame();
    YBitmap shot;
    a->drawer.GetScreenShot(shot);
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{30, 20}));
    EXPECT_EQ(shot.GetPixels()[0], YColor(9, 8, 7));
}

TEST_F(YDrawerOpenGLFrameTest, AnAttachWithoutALinkWritesNoFlag)
{
    // The drawer is made directly rather than through the fixture's Attach, so that a null flag
    // pointer can be passed.
    YDrawerOpenGL drawer;
    drawer.Attach(nullptr);
    drawer.SetupFrame(YVector2DT<int>{10, 10});
    // The frames work as with a link: what is drawn shows.
    drawer.FillRectangle(YRectT<int>{0, 0, 9, 9}, YColor(40, 80, 120), YColorOp::Copy);
    drawer.FillRectangle(YRectT<int>{2, 3, 5, 6}, YColor(200, 10, 30), YColorOp::Copy);
    drawer.PresentFrame();
    EXPECT_NE(drawer.GetFrameBuffer(), 0u);
    YBitmap shot;
    drawer.GetScreenShot(shot);
    YSaveScreenshot(shot, "opengl-frame-without-link");
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{10, 10}));
    EXPECT_EQ(shot.GetPixels()[0], YColor(40, 80, 120));
    EXPECT_EQ(shot.GetPixels()[3 * 10 + 2], YColor(200, 10, 30));
    EXPECT_EQ(shot.GetPixels()[6 * 10 + 5], YColor(200, 10, 30));
    EXPECT_EQ(shot.GetPixels()[7 * 10 + 5], YColor(40, 80, 120));
}
