// Tests of the OpenGL drawer's state: blends of the operations, slots that touch no OpenGL state, the path
// strip ended by other slots, and steady frames that neither allocate nor upload.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/fonts/YTestFont.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLTestSupport.h"
#include "graphics/opengl/YOpenGLTexture.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace
{
// Checks the traces the drawer leaves in OpenGL and in the picture, not its geometry. Blend state
// is queried right after a draw, calls that draw nothing are judged by comparing two snapshots of
// OpenGL state, and pixels come from a screenshot taken once PresentFrame has closed the frame.
// The fixture attaches a drawer but opens no frame, so the tests open and present their own. They
// share the base class's context, and what one frame leaves there is still present in the next.
class YDrawerOpenGLStateTest : public YOpenGLTest
{
protected:
    void SetUp() override
    {
        YOpenGLTest::SetUp();
        // The base SetUp may have failed without a context, and then there is nothing to attach
        // the drawer to.
        if (HasFatalFailure())
            return;
        m_attached = Attach();
    }

    YDrawerOpenGL& GL() { return m_attached->drawer; }

    // The state a slot that draws nothing must leave alone.
    struct Sentinel
    {
        GLint scissor[4] = {};
        GLint blendSource = 0;
        GLint blendDestination = 0;
        GLfloat colour[4] = {};
        GLint texture = 0;

        // Asks OpenGL itself, not the drawer, so that a change shows whatever the drawer believes
        // the state to be.
        static Sentinel Read()
        {
            Sentinel s;
            glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
            glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSource);
            glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestination);
            glGetFloatv(GL_CURRENT_COLOR, s.colour);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
            return s;
        }
        // The floats are compared exactly: both snapshots read the same stored colour unless
        // something has set it in between.
        bool operator==(const Sentinel& o) const
        {
            return std::equal(scissor, scissor + 4, o.scissor) && blendSource == o.blendSource &&
                   blendDestination == o.blendDestination && std::equal(colour, colour + 4, o.colour) &&
                   texture == o.texture;
        }
    };

    // Sets recognisable state, with a clip change pending in the drawer.
    Sentinel Plant()
    {
        // The order matters. The clip is set through the drawer first, then the scissor box is
        // overwritten behind its back. A call that applied the pending clip before finding that it
        // has nothing to draw would replace 3, 4, 5, 6 and be noticed.
        GL().SetClipRect(YRectT<int>{1, 1, 30, 30});
        glScissor(3, 4, 5, 6);
        glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA_SATURATE);
        glColor4ub(11, 22, 33, 44);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Returns the values as OpenGL reports them, so that rounding, as of the colour 11 / 255,
        // cannot make a later snapshot differ.
        return Sentinel::Read();
    }

    std::unique_ptr<Attached> m_attached;
};
} // namespace

TEST_F(YDrawerOpenGLStateTest, OperationsWithoutAnOpenGLFormDrawAsAlphablend)
{
    GL().SetupFrame(YVector2DT<int>{20, 20});
    // The operations are cast from plain numbers, so that a value such as 99 goes through the
    // drawer's choice of blend as well.
    for (const int32_t value : {0, 1, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 99})
    {
        GL().FillRectangle(YRectT<int>{0, 0, 3, 3}, YColor(1, 2, 3), YColorOp(value));
        GLint source = 0;
        GLint destination = 0;
        GLint equation = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        // The factors alone would not tell an addition from a subtraction, so the equation is read
        // too.
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
        EXPECT_EQ(source, GL_SRC_ALPHA) << value;
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA) << value;
        EXPECT_EQ(equation, GL_FUNC_ADD) << value;
    }
    GL().PresentFrame();
}

TEST_F(YDrawerOpenGLStateTest, SlotsThatDrawNothingTouchNoOpenGLState)
{
    GL().SetupFrame(YVector2DT<int>{60, 60});
    const YBitmap empty;
    YAlphaMask mask;
    mask.SetSize(YVector2DT<int>{4, 4});
    mask.Fill(255);
    // Planted after SetupFrame, so that state set by opening the frame cannot count as a change.
    const Sentinel planted = Plant();
    // The five calls have different reasons to draw nothing: no texture, right edge 0 left of left
    // edge 9, bottom 0 above top 9, a full mask at 40 to 43 outside the clip of 1 to 30, and a
    // bitmap without pixels.
    GL().PaintGLTexture(YRectT<int>{0, 0, 9, 9}, YRectT<int>{0, 0, 9, 9}, nullptr, YColorOp::Copy);
    GL().FillRectangleGradient(YRectT<int>{9, 0, 0, 9}, YColor(1, 1, 1), YColor(2, 2, 2), 1, YColorOp::Copy);
    GL().FillRectangle(YRectT<int>{0, 9, 9, 0}, YColor(1, 1, 1), YColorOp::Copy);
    GL().AlphaMask(YRectT<int>{40, 40, 43, 43}, mask, {0, 0}, YColor(1, 1, 1), YColorOp::Copy);
    GL().BitBlt(YRectT<int>{0, 0, 9, 9}, empty, {0, 0}, 255, YColorOp::Copy);
    // Compared before PresentFrame, whose own state changes are not meant here. One check serves
    // the five calls, so a failure does not tell which of them caused it.
    EXPECT_TRUE(Sentinel::Read() == planted);
    GL().PresentFrame();
}

TEST_F(YDrawerOpenGLStateTest, SetPixelBlendsWithTheColoursAlpha)
{
    GL().SetupFrame(YVector2DT<int>{20, 20});
    GL().FillRectangle(YRectT<int>{0, 0, 19, 19}, YColor(0, 0, 0), YColorOp::Copy);
    GL().SetPixel(YVector2DT<int>{5, 6}, YColor(200, 100, 250, 128));
    GL().PresentFrame();
    YBitmap shot;
    GL().GetScreenShot(shot);
    // Row 6, column 5 of a picture 20 pixels wide, with row 0 at the top.
    const YColor pixel = shot.GetPixels()[6 * 20 + 5];
    // Over black just the source part remains: 200 * 128 / 255 = 100.4, likewise 50.2 and 125.5.
    // The tolerance of 2 takes up rounding.
    EXPECT_NEAR(pixel.red, 100, 2);
    EXPECT_NEAR(pixel.green, 50, 2);
    EXPECT_NEAR(pixel.blue, 125, 2);
}

TEST_F(YDrawerOpenGLStateTest, APathLeftOpenIsEndedByTheNextSlotAndGoesOnFromItsLastPoint)
{
    const YColor black(0, 0, 0);
    const YLineStyle red{YColor(255, 0, 0), YColorOp::Copy, 1};
    // The second and third calls' width and operation are those of the open strip.
    const YLineStyle wide{YColor(255, 0, 0), YColorOp::Add, 9};
    GL().SetupFrame(YVector2DT<int>{40, 40});
    GL().FillRectangle(YRectT<int>{0, 0, 39, 39}, black, YColorOp::Copy);
    // The first point draws nothing yet; the second call adds the line from (5, 5) to (30, 5).
    GL().LineTo(YVector2DT<int>{5, 5}, red);
    GL().LineTo(YVector2DT<int>{30, 5}, wide);
    // Falls into the open path, so the strip has to end before the rectangle is drawn. The path
    // itself remembers (30, 5), and the next LineTo draws from there down to (30, 30).
    GL().FillRectangle(YRectT<int>{20, 20, 24, 24}, YColor(0, 0, 255), YColorOp::Copy);
    GL().LineTo(YVector2DT<int>{30, 30}, wide);
    GL().LineToF();
    GL().PresentFrame();
    YBitmap shot;
    GL().GetScreenShot(shot);
    const auto at = [&](int x, int y) { return shot.GetPixels()[y * 40 + x]; };
    EXPECT_GT(at(15, 5).red, 100);
    // Three pixels below the line: a width of 9 would reach four pixels to either side and colour
    // it, so black shows that the first call's width of 1 holds.
    EXPECT_EQ(at(15, 8), black);
    // On the leg drawn after the rectangle, which exists only if the path went on from (30, 5).
    EXPECT_GT(at(30, 18).red, 100);
    EXPECT_EQ(at(22, 22), YColor(0, 0, 255));
    // A path still open when the frame closes: PresentFrame ends it and presents the frame whole.
    GL().SetupFrame(YVector2DT<int>{40, 40});
    GL().FillRectangle(YRectT<int>{0, 0, 39, 39}, YColor(0, 255, 0), YColorOp::Copy);
    GL().LineTo(YVector2DT<int>{2, 30}, red);
    GL().LineTo(YVector2DT<int>{30, 30}, red);
    GL().PresentFrame();
    GL().GetScreenShot(shot);
    EXPECT_EQ(at(5, 5), YColor(0, 255, 0));
    EXPECT_GT(at(15, 30).red, 100);
    // Ends the path outside a frame, after PresentFrame has already ended its strip. Without this
    // the next path would go on from (30, 30).
    GL().LineToF();
    // A new path starts with its first point only.
    GL().SetupFrame(YVector2DT<int>{40, 40});
    GL().LineTo(YVector2DT<int>{35, 35}, red);
    GL().LineToF();
    GL().PresentFrame();
    GL().GetScreenShot(shot);
    // This frame fills nothing, so the green of the frame before still stands. A line from (30,
    // 30) to (35, 35) would have crossed this pixel.
    EXPECT_EQ(at(33, 33), YColor(0, 255, 0));
}

TEST_F(YDrawerOpenGLStateTest, SteadyFramesAllocateNothingAndUploadNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YBitmap image(YVector2DT<int>{16, 16});
    image.Fill(YColor(20, 200, 90, 200));
    YTestFont font;
    YList<YVector2DT<double>> curve;
    YList<YVector2DT<double>> lower;
    for (int i = 0; i < 64; ++i)
    {
        curve.Add(YVector2DT<double>{2.0 + i, 30 + 10 * std::sin(i * 0.3)});
        lower.Add(YVector2DT<double>{2.0 + i, 60.0});
    }
    // One frame through images, text, graphs, poly-lines and shapes, so that the lists and
    // textures behind them are all in use. The same content each time is what makes the frames
    // steady.
    const auto frame = [&]
    {
        GL().SetupFrame(YVector2DT<int>{120, 90});
        GL().FillRectangle(YRectT<int>{0, 0, 119, 89}, YColor(0, 0, 0), YColorOp::Copy);
        GL().BitBlt(YRectT<int>{70, 5, 85, 20}, image, {0, 0}, 255, YColorOp::Alphablend);
        GL().PatBlt(YRectT<int>{90, 5, 115, 30}, image, {2, 2, 9, 9}, 255, YColorOp::Alphablend);
        GL().AlignedTextOut(&font, YRectT<int>{5, 60, 115, 85}, YString("Steady"), 0, YColor(255, 255, 255),
                            YColorOp::Alphablend);
        GL().PaintHorizontalGraph(curve, 70, YColor(0, 90, 200, 120), YColorOp::Alphablend, {0, 0});
        GL().PaintHorizontalIntervalGraph(curve, lower, YColor(90, 0, 200, 60), YColorOp::Alphablend, {0, 0});
        GL().PaintHorizontalPolyLine(curve, YLineStyle{YColor(255, 200, 0), YColorOp::Alphablend, 3}, {0, 0});
        GL().PolyLineF(curve, YLineStyle{YColor(255, 0, 0), YColorOp::Alphablend, 4}, {0, 10});
        GL().FillCircle(YVector2DT<int>{60, 45}, 9, YColor(200, 0, 0), YColorOp::Alphablend);
        GL().RoundRectangle(YRectT<int>{3, 3, 60, 40}, 6, YColor(255, 255, 255), YColorOp::Alphablend);
        GL().PresentFrame();
    };
    // The warm-up: these frames may upload the images and glyphs and grow the work lists to the
    // size they need. The upload count is a running total, so it is read after them.
    frame();
    frame();
    const int64_t uploads = YOpenGLTexture::GetUploadCount();
    // The drawer's own work, with the OpenGL calls going nowhere (no context current): Mesa's software
    // renderer allocates in its own draws (client-array uploads, state variants), which is the driver's
    // business and not this drawer's.
    Context()->ReleaseCurrent();
    // Starts after ReleaseCurrent and is read before MakeCurrent and the expectations, because
    // allocations made by those would be counted too.
    const YAllocationProbe probe;
    frame();
    const long allocations = probe.Count();
    Context()->MakeCurrent();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(YOpenGLTexture::GetUploadCount(), uploads);
    // And with the context: still no upload.
    frame();
    EXPECT_EQ(YOpenGLTexture::GetUploadCount(), uploads);
}
