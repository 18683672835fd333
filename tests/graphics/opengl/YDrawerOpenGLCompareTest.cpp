// Tests: the OpenGL drawer paints what the bitmap drawer paints where both are exact, within the
// tolerances of OpenGL's blending elsewhere; the cut and empty destinations of the image slots.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/YScreenshot.h"
#include "graphics/drawing/YFramedRectangle.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "graphics/fonts/YTestFont.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two targets (the off-screen frame buffer, and GPU mode 2 straight into the window's buffer), each
// with and without textures of any size.
struct Target
{
    int32_t gpuMode;
    bool anySize;
};

class YDrawerOpenGLCompareTest : public YOpenGLTest, public ::testing::WithParamInterface<Target>
{
protected:
    void SetUp() override
    {
        YOpenGLTest::SetUp();
        if (HasFatalFailure())
            return;
        YGPUSettings::Get().gpuMode = GetParam().gpuMode;
        YGPUSettings::Get().anySize = GetParam().anySize;
        m_attached = Attach();
        ASSERT_EQ(m_attached->drawer.GetFrameBuffer() != 0, GetParam().gpuMode != 2);
    }

    // Paints `paint` after a background of four vertical stripes through both drawers and returns the
    // largest channel difference; both pictures go to build/screenshots/<name>-bitmap/-opengl.png.
    int Compare(const std::string& name, const std::function<void(YDrawer&)>& paint, int width = 64,
                int height = 48)
    {
        const auto scene = [&](YDrawer& d)
        {
            const YColor stripes[4] = {YColor(250, 250, 250), YColor(30, 60, 90), YColor(200, 40, 120),
                                       YColor(90, 220, 160)};
            for (int i = 0; i < 4; ++i)
                d.FillRectangle(YRectT<int>{i * width / 4, 0, (i + 1) * width / 4 - 1, height - 1},
                                stripes[i], YColorOp::Copy);
            paint(d);
        };
        YPaintBoth(m_attached->drawer, width, height, YColor(0, 0, 0), scene, m_software, m_hardware);
        if (GetParam().gpuMode == 1 && GetParam().anySize)
        {
            YSaveScreenshot(m_software, "opengl-compare-" + name + "-bitmap");
            YSaveScreenshot(m_hardware, "opengl-compare-" + name + "-opengl");
        }
        return YLargestDifference(m_software, m_hardware);
    }

    YDrawerOpenGL& GL() { return m_attached->drawer; }

    // A 24 x 24 source with colours and an alpha ramp across (opaque when `opaque`).
    static YBitmap Source(bool opaque)
    {
        YBitmap source(YVector2DT<int>{24, 24});
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                source.GetPixels()[y * 24 + x] =
                    YColor(uint8_t(10 * x), uint8_t(255 - 10 * y), uint8_t(7 * (x + y)),
                           opaque ? 255 : uint8_t(100 + 6 * x));
        return source;
    }

    std::unique_ptr<Attached> m_attached;
    YBitmap m_software;
    YBitmap m_hardware;
};

struct OpCase
{
    YColorOp op;
    uint8_t alpha;
    int tolerance;
};

// Copy exact; the blends within 3; Modulate and Invert at full coverage. OpenGL's Invert multiplies the
// inverted destination by the source colour, so the cases invert with white, which the bitmap drawer's
// rule (it reads no source colour) matches.
const OpCase kFillCases[] = {
    {YColorOp::Copy, 255, 0},       {YColorOp::Alphablend, 160, 3}, {YColorOp::Add, 160, 3},
    {YColorOp::Subtract, 160, 3},   {YColorOp::Modulate, 255, 3},   {YColorOp::Invert, 255, 3},
    {YColorOp::Alphablend, 255, 3},
};

// Copy within 1 level; the blends within 3.
const OpCase kBlitCases[] = {
    {YColorOp::Copy, 255, 1},   {YColorOp::Alphablend, 255, 3}, {YColorOp::Alphablend, 130, 3},
    {YColorOp::Add, 200, 3},    {YColorOp::Subtract, 200, 3},   {YColorOp::Modulate, 255, 3},
    {YColorOp::Invert, 255, 3},
};

std::string Named(const char* what, const OpCase& c)
{
    const YCHARBuffer name = c.op.GetName().ToUTF8(true);
    return std::string(what) + "-" + name.GetData() + "-" + std::to_string(c.alpha);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Targets, YDrawerOpenGLCompareTest,
                         ::testing::Values(Target{1, true}, Target{1, false}, Target{2, true},
                                           Target{2, false}),
                         [](const ::testing::TestParamInfo<Target>& info)
                         {
                             return std::string(info.param.gpuMode == 2 ? "WindowBuffer" : "FrameBuffer") +
                                    (info.param.anySize ? "AnySize" : "PowersOfTwo");
                         });

TEST_P(YDrawerOpenGLCompareTest, FillsAgreeUnderEveryReproducedOperation)
{
    for (const OpCase& c : kFillCases)
    {
        const int difference = Compare(Named("fill", c),
                                       [&](YDrawer& d)
                                       {
                                           const YColor colour = c.op == YColorOp::Invert
                                                                     ? YColor(255, 255, 255, c.alpha)
                                                                     : YColor(180, 90, 40, c.alpha);
                                           d.FillRectangle(YRectT<int>{5, 4, 58, 40}, colour, c.op);
                                       });
        EXPECT_LE(difference, c.tolerance) << Named("fill", c);
        EXPECT_GE(difference, 0);
    }
}

TEST_P(YDrawerOpenGLCompareTest, BlitsAgreeUnderEveryReproducedOperation)
{
    for (const OpCase& c : kBlitCases)
    {
        const bool full = c.op == YColorOp::Modulate || c.op == YColorOp::Invert;
        YBitmap source = Source(full || c.op == YColorOp::Copy);
        if (c.op == YColorOp::Invert)
            source.Fill(YColor(255, 255, 255));
        const int difference = Compare(Named("blit", c),
                                       [&](YDrawer& d) {
                                           d.BitBlt(YRectT<int>{6, 5, 40, 40}, source, {2, 1}, c.alpha, c.op);
                                       });
        EXPECT_LE(difference, c.tolerance) << Named("blit", c);
        EXPECT_GE(difference, 0);
    }
}

TEST_P(YDrawerOpenGLCompareTest, MasksAgreeWithinThreeLevels)
{
    YAlphaMask mask;
    mask.SetSize(YVector2DT<int>{20, 20});
    for (int i = 0; i < 400; ++i)
        mask.GetBytes()[i] = uint8_t((i % 20) * 13);
    mask.BuildRuns();
    // The mask's bytes are the coverage under every operation: Copy writes the colour where they are not
    // 0, Modulate and Invert blend their results by them.
    for (const YColorOp op : {YColorOp::Alphablend, YColorOp::Add, YColorOp::Subtract, YColorOp::Copy,
                              YColorOp::Modulate, YColorOp::Invert})
    {
        const int difference =
            Compare(Named("mask", OpCase{op, 255, 0}),
                    [&](YDrawer& d) {
                        d.AlphaMask(YRectT<int>{10, 10, 50, 50}, mask, {0, 0}, YColor(250, 200, 20, 220), op);
                    });
        EXPECT_LE(difference, 3) << int(op);
        EXPECT_GE(difference, 0);
    }
}

TEST_P(YDrawerOpenGLCompareTest, PatternsAgreeWithinOneLevel)
{
    YBitmap pattern(YVector2DT<int>{4, 4});
    for (int i = 0; i < 16; ++i)
        pattern.GetPixels()[i] = (i / 4 + i % 4) % 2 ? YColor(250, 220, 40) : YColor(30, 30, 120);
    const int difference =
        Compare("pattern",
                [&](YDrawer& d) {
                    d.PatBlt(YRectT<int>{3, 3, 12, 12}, pattern, {0, 0, 3, 3}, 255, YColorOp::Copy);
                });
    EXPECT_LE(difference, 1);
    EXPECT_GE(difference, 0);
    // Two and a half tiles each way, whole at the destination's top-left pixel.
    EXPECT_EQ(m_hardware.GetPixels()[3 * 64 + 3], YColor(30, 30, 120));
    EXPECT_EQ(m_hardware.GetPixels()[3 * 64 + 4], YColor(250, 220, 40));
    EXPECT_EQ(m_hardware.GetPixels()[12 * 64 + 12], YColor(30, 30, 120));
}

TEST_P(YDrawerOpenGLCompareTest, TextWithTheSameGlyphBoxesAgreesWithinThreeLevels)
{
    YStartFontLibrary();
    YFont font;
    YFontDescriptor descriptor;
    descriptor.file = YString::FromUTF8(YDejaVuPath("DejaVuSans.ttf").c_str());
    font.LoadFromFile(descriptor);
    font.SetSize(-15, 0);
    // Glyphs are coverage under every operation, not boxes.
    for (const YColorOp op : {YColorOp::Alphablend, YColorOp::Add, YColorOp::Subtract, YColorOp::Copy,
                              YColorOp::Modulate, YColorOp::Invert})
    {
        const int difference = Compare(
            Named("text", OpCase{op, 255, 0}),
            [&](YDrawer& d)
            {
                d.AlignedTextOut(&font, YRectT<int>{2, 2, 125, 45},
                                 YString("Glyphs on the GPU, justified over lines."), 3,
                                 YColor(255, 240, 60, 230), op);
            },
            128, 48);
        EXPECT_LE(difference, 3) << int(op);
        EXPECT_GE(difference, 0);
    }
}

TEST_P(YDrawerOpenGLCompareTest, SubtractTakesTheSourceTimesAlphaFromTheDestination)
{
    Compare("subtract",
            [](YDrawer& d)
            {
                d.FillRectangle(YRectT<int>{0, 0, 63, 47}, YColor(200, 200, 200), YColorOp::Copy);
                d.FillRectangle(YRectT<int>{0, 0, 63, 47}, YColor(100, 100, 100, 255), YColorOp::Subtract);
            });
    EXPECT_EQ(m_software.GetPixels()[0], YColor(100, 100, 100));
    EXPECT_EQ(m_hardware.GetPixels()[0], YColor(100, 100, 100));
}

namespace
{
// The bounding box of the pixels of `picture` that are not `background`; empty when none.
YRectT<int> Painted(const YBitmap& picture, YColor background)
{
    YRectT<int> box{picture.GetWidth(), picture.GetHeight(), -1, -1};
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetPixels()[y * picture.GetWidth() + x] != background)
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}
} // namespace

TEST_P(YDrawerOpenGLCompareTest,
       ImageSlotsDrawOnlyWhatTheImageHoldsEmptyFillsNothingAndOutlinesTakeCornersInAnyOrder)
{
    const YColor black(0, 0, 0);
    const YBitmap source = Source(true);
    YBitmap eight(YVector2DT<int>{8, 8});
    eight.Fill(YColor(255, 255, 255));
    struct Case
    {
        const char* name;
        std::function<void(YDrawer&)> paint;
        YRectT<int> painted;
    };
    const Case cases[] = {
        {"blit-cut",
         [&](YDrawer& d) {
             d.BitBlt(YRectT<int>{0, 0, 9, 9}, eight, {3, 5}, 255, YColorOp::Copy);
         },
         {0, 0, 4, 2}},
        {"fill-4x2",
         [](YDrawer& d) {
             d.FillRectangle(YRectT<int>{3, 3, 6, 4}, YColor(255, 0, 0), YColorOp::Copy);
         },
         {3, 3, 6, 4}},
        {"fill-empty",
         [](YDrawer& d) {
             d.FillRectangle(YRectT<int>{5, 5, 4, 8}, YColor(255, 0, 0), YColorOp::Copy);
         },
         {64, 48, -1, -1}},
        {"blit-empty",
         [&](YDrawer& d) {
             d.BitBlt(YRectT<int>{2, 2, 9, 9}, eight, {8, 0}, 255, YColorOp::Copy);
         },
         {64, 48, -1, -1}},
    };
    for (const Case& c : cases)
    {
        YPaintBoth(GL(), 64, 48, black, c.paint, m_software, m_hardware);
        EXPECT_EQ(Painted(m_hardware, black), c.painted) << c.name;
        EXPECT_EQ(Painted(m_software, black), c.painted) << c.name;
    }
    // An outline runs between the corners given, whichever comes first: swapped ones draw what the
    // corners in order draw (the bitmap drawer exactly the rectangle's border, OpenGL its smoothed loop).
    const YColor red(255, 0, 0);
    YBitmap softwareInOrder;
    YBitmap hardwareInOrder;
    YPaintBoth(
        GL(), 64, 48, black,
        [&](YDrawer& d) {
            d.Rectangle(YRectT<int>{4, 5, 9, 8}, red, YColorOp::Copy);
        },
        softwareInOrder, hardwareInOrder);
    ASSERT_EQ(Painted(softwareInOrder, black), (YRectT<int>{4, 5, 9, 8}));
    ASSERT_FALSE(Painted(hardwareInOrder, black).IsEmpty());
    for (const YRectT<int> swapped :
         {YRectT<int>{9, 5, 4, 8}, YRectT<int>{4, 8, 9, 5}, YRectT<int>{9, 8, 4, 5}})
    {
        YPaintBoth(
            GL(), 64, 48, black, [&](YDrawer& d) { d.Rectangle(swapped, red, YColorOp::Copy); }, m_software,
            m_hardware);
        EXPECT_EQ(YLargestDifference(m_software, softwareInOrder), 0) << swapped.left << "," << swapped.top;
        EXPECT_LE(YLargestDifference(m_hardware, hardwareInOrder), 3) << swapped.left << "," << swapped.top;
    }
}

TEST_P(YDrawerOpenGLCompareTest, ChamferedFramesAndPolygonsMeetWithoutSeams)
{
    // Octagons (filled only: their one-pixel border is a poly-line, whose smoothing is OpenGL's), chamfered
    // frames of four border quadrilaterals beside the bars (width between 1 and the chamfer) and exterior
    // chamfers (width at least the chamfer), filled and framed as the styles paint them; then polygons of
    // edges in every direction.
    struct Case
    {
        const char* name;
        int32_t width;
        int32_t chamfer;
        YColorOp op;
    };
    const Case cases[] = {{"octagon", 1, 8, YColorOp::Copy},
                          {"quads", 3, 8, YColorOp::Copy},
                          {"quads-wide", 5, 12, YColorOp::Copy},
                          {"exterior", 6, 4, YColorOp::Copy},
                          {"quads-blend", 3, 8, YColorOp::Alphablend}};
    for (const Case& c : cases)
    {
        const int difference = Compare(std::string("chamfer-") + c.name,
                                       [&](YDrawer& d)
                                       {
                                           YFramedRectangle shape;
                                           shape.rect = {4, 3, 59, 44};
                                           shape.cornerType = YCornerType::Triangle;
                                           shape.cornerSize = c.chamfer;
                                           shape.lineWidth = c.width;
                                           shape.borderColour = YColor(20, 30, 40, c.width > 1 ? 200 : 0);
                                           shape.fillColour = shape.gradientColour =
                                               YColor(230, 190, 60, 230);
                                           shape.borderOp = shape.fillOp = c.op;
                                           YPaintFramedRectangle(d, shape);
                                       });
        EXPECT_LE(difference, c.op == YColorOp::Copy ? 0 : 3) << c.name;
        EXPECT_GE(difference, 0);
    }
    YList<YVector2DT<int>> diamond;
    for (const YVector2DT<int> p : {YVector2DT<int>{30, 2}, {58, 23}, {30, 44}, {3, 23}})
        diamond.Add(p);
    YList<YVector2DT<double>> kite;
    for (const YVector2DT<double> p : {YVector2DT<double>{10.7, 5.2}, {50.9, 9.9}, {40.2, 40.8}, {6.5, 30.1}})
        kite.Add(p);
    EXPECT_EQ(Compare("polygon-diamond",
                      [&](YDrawer& d) {
                          d.FillPolygon(diamond, YColor(200, 40, 120), YColorOp::Copy, {1, 0});
                      }),
              0);
    EXPECT_EQ(Compare("polygon-kite",
                      [&](YDrawer& d) {
                          d.FillPolygon(kite, YColor(200, 40, 120), YColorOp::Copy, {0, 1});
                      }),
              0);
}
