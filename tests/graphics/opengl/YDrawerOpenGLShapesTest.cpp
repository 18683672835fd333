// Tests of the OpenGL drawer's tessellation: arcs, circles, rounded rectangles, poly-line normals and
// bands, the horizontal graphs, read from its work lists and primitive records.
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLTestSupport.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

namespace
{
// Draws shapes through a current OpenGL context and judges them by what the drawer recorded, not
// by pixels. The draw records tell the primitive and vertex count of the draws of the last call,
// and the vertex, colour and normal lists still hold the work behind its last draw. The fixture
// opens a 100 x 80 frame before a test's body and presents it afterwards, so the bodies draw
// without opening frames of their own. Expectations directly follow the call they check, because
// the next drawing call replaces records and lists alike.
class YDrawerOpenGLShapesTest : public YOpenGLTest
{
protected:
    void SetUp() override
    {
        YOpenGLTest::SetUp();
        // A fatal failure in the base SetUp merely returns from that function, so it has to be
        // asked for here; going on would attach a drawer with no current context.
        if (HasFatalFailure())
            return;
        m_attached = Attach();
        GL().SetupFrame(YVector2DT<int>{100, 80});
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed SetUp. The pointer is null then and no
        // frame is open, so there is nothing to present.
        if (m_attached)
            GL().PresentFrame();
        YOpenGLTest::TearDown();
    }

    YDrawerOpenGL& GL() { return m_attached->drawer; }

    // Compares the draws of the last call in order. The count is asserted first because the loop
    // indexes the records by the length of the expected list. A failed ASSERT leaves just this
    // helper, and the calling test goes on.
    void ExpectDraws(std::initializer_list<YDrawerOpenGL::DrawRecord> draws)
    {
        ASSERT_EQ(GL().GetDrawRecordCount(), int(draws.size()));
        int i = 0;
        for (const YDrawerOpenGL::DrawRecord& d : draws)
        {
            EXPECT_EQ(GL().GetDrawRecord(i).mode, d.mode) << i;
            EXPECT_EQ(GL().GetDrawRecord(i).count, d.count) << i;
            ++i;
        }
    }

    double Distance(const YGLVertex& v, YVector2DT<int> centre)
    {
        return std::hypot(double(v.x) - centre.x, double(v.y) - centre.y);
    }

    // Null until SetUp has a current context. It ends with the fixture object, after TearDown,
    // while the static context of the base class lives on.
    std::unique_ptr<Attached> m_attached;
};

YList<YVector2DT<double>> Points(std::initializer_list<YVector2DT<double>> points)
{
    YList<YVector2DT<double>> list;
    for (const YVector2DT<double>& p : points)
        list.Add(p);
    return list;
}

const YColor kInk(40, 150, 235, 255);
} // namespace

TEST_F(YDrawerOpenGLShapesTest, QuarterArcsLieStrictlyInsideTheQuarter)
{
    // Three points cut the quarter into four steps of 90 / 4 = 22.5 degrees, and its two ends are
    // not among them. U is radius * sin and V radius * cos: the first point is about (3.827,
    // 9.239), the middle one has both at 7.071.
    GL().ComputeQuarterArc(3, false, 10.0);
    // Angles of 22.5, 45 and 67.5 degrees.
    EXPECT_NEAR(GL().GetArcU()[0], 10 * std::sin(M_PI / 8), 1e-12);
    EXPECT_NEAR(GL().GetArcV()[0], 10 * std::cos(M_PI / 8), 1e-12);
    EXPECT_NEAR(GL().GetArcU()[1], GL().GetArcV()[1], 1e-12);
    // With the flag set both values count back from the radius, and sine and cosine change places:
    // 10 - 9.239 = 0.761 and 10 - 3.827 = 6.173.
    GL().ComputeQuarterArc(3, true, 10.0);
    EXPECT_NEAR(GL().GetArcU()[0], 10 - 10 * std::cos(M_PI / 8), 1e-12);
    EXPECT_NEAR(GL().GetArcV()[0], 10 - 10 * std::sin(M_PI / 8), 1e-12);
}

TEST_F(YDrawerOpenGLShapesTest, CirclesSendOneVertexPerPixelOfRadiusInEachQuarter)
{
    GL().Circle(YVector2DT<int>{50, 40}, 5, kInk, YColorOp::Alphablend);
    // A quarter takes its 5 inner arc points and one point on an axis, so 4 * (5 + 1) = 24; radius
    // 3 below gives 4 * (3 + 1) = 16. The loop starts at the top of the circle, at y = 40 - 5.
    ExpectDraws({{GL_LINE_LOOP, 24}});
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].x, 50);
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 35);
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(Distance(GL().GetVertices()[i], {50, 40}), 5.0, 1e-5);
    GL().Circle(YVector2DT<int>{50, 40}, 3, kInk, YColorOp::Alphablend);
    ExpectDraws({{GL_LINE_LOOP, 16}});
}

TEST_F(YDrawerOpenGLShapesTest, FilledCirclesAreASolidPolygonAndAFadingRing)
{
    struct Case
    {
        int radius;
        int polygon;
        int strip;
    };
    // The polygon has the outline's 4 * (radius + 1) points. The strip has an inner and an outer
    // vertex for each of them and repeats the first pair to close the ring: 2 * (12 + 1) = 26 for
    // radius 2, 2 * (8 + 1) = 18 for radius 1.
    for (const Case c : {Case{2, 12, 26}, Case{1, 8, 18}})
    {
        GL().FillCircle(YVector2DT<int>{50, 40}, c.radius, kInk, YColorOp::Alphablend);
        ExpectDraws({{GL_POLYGON, c.polygon}, {GL_TRIANGLE_STRIP, c.strip}});
        // The strip is drawn last, so the lists hold its vertices. Even ones lie half a pixel
        // inside the radius with the ink's full alpha, odd ones half a pixel outside with alpha 0:
        // for radius 2 the edge fades from 1.5 to 2.5.
        for (int i = 0; i < c.strip; ++i)
        {
            const double expected = i % 2 == 0 ? c.radius - 0.5 : c.radius + 0.5;
            EXPECT_NEAR(Distance(GL().GetVertices()[i], {50, 40}), expected, 1e-5) << c.radius << " " << i;
            EXPECT_EQ(YColor::FromWord(GL().GetVertexColours()[i]).alpha, i % 2 == 0 ? 255 : 0);
        }
    }
}

TEST_F(YDrawerOpenGLShapesTest, RadiusZeroDrawsTheCentrePixelAndPlainRectangles)
{
    GL().Circle(YVector2DT<int>{5, 5}, 0, kInk, YColorOp::Copy);
    ExpectDraws({{GL_POINTS, 1}});
    // A negative radius counts as 0, for circles here and for rounded rectangles below, which then
    // have just their four corners.
    GL().FillCircle(YVector2DT<int>{5, 5}, -3, kInk, YColorOp::Copy);
    ExpectDraws({{GL_POINTS, 1}});
    GL().RoundRectangle(YRectT<int>{2, 2, 20, 20}, 0, kInk, YColorOp::Copy);
    ExpectDraws({{GL_LINE_LOOP, 4}});
    GL().FillRoundRectangle(YRectT<int>{2, 2, 20, 20}, -1, kInk, YColorOp::Copy);
    ExpectDraws({{GL_QUADS, 4}});
    GL().RoundRectangle(YRectT<int>{2, 2, 20, 20}, 3, kInk, YColorOp::Copy);
    // A corner has 3 inner arc points and both ends of its arc: 4 * (3 + 2) = 20. The first vertex
    // is where the top edge leaves the left corner, x = 2 + 3.
    ExpectDraws({{GL_LINE_LOOP, 20}});
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].x, 5);
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 2);
    GL().FillRoundRectangle(YRectT<int>{2, 2, 20, 20}, 3, kInk, YColorOp::Copy);
    ExpectDraws({{GL_POLYGON, 20}});
    // The fill has as many points as the outline, but reaches half a pixel further out: (5, 2)
    // becomes (4.5, 1.5).
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].x, 4.5);
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 1.5);
}

TEST_F(YDrawerOpenGLShapesTest, HugeRadiiDrawAsTheLargestRadius)
{
    GL().Circle(YVector2DT<int>{50, 40}, 2000000000, kInk, YColorOp::Alphablend);
    // The count is that of radius 65536 by the same 4 * (radius + 1). Two thousand million would
    // ask for some 8,000,000,000 vertices, more than a 32-bit count holds.
    ExpectDraws({{GL_LINE_LOOP, 4 * 65536 + 4}});
    GL().RoundRectangle(YRectT<int>{0, 0, 99, 79}, 2000000000, kInk, YColorOp::Alphablend);
    ExpectDraws({{GL_LINE_LOOP, 4 * 65536 + 8}});
}

TEST_F(YDrawerOpenGLShapesTest, PolyLineNormalsBisectCornersAndKeepTheSegmentWhereThePathTurnsBack)
{
    YList<YVector2DT<double>> normals;
    // Right, then down: the corner takes the unit bisector.
    YDrawerOpenGL::ComputePolyLineNormals(normals, Points({{0, 0}, {10, 0}, {10, 10}}), 2.0);
    // A segment's normal is its direction (x, y) turned to (-y, x) and scaled by 2: right gives
    // (0, 2), down gives (-2, 0). The corner normalises the sum of both before scaling, hence
    // -1.414 and 1.414. The end points have one segment each and take its normal.
    EXPECT_NEAR(normals[0].x, 0, 1e-12);
    EXPECT_NEAR(normals[0].y, 2, 1e-12);
    EXPECT_NEAR(normals[1].x, -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(normals[1].y, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(normals[2].x, -2, 1e-12);
    EXPECT_NEAR(normals[2].y, 0, 1e-12);
    // Right, then back left: the point keeps the normal of the segment ending there.
    YDrawerOpenGL::ComputePolyLineNormals(normals, Points({{0, 0}, {10, 0}, {0, 0}}), 1.0);
    // The two segment normals (0, 1) and (0, -1) add up to (0, 0), which has no direction to
    // normalise.
    EXPECT_NEAR(normals[1].x, 0, 1e-12);
    EXPECT_NEAR(normals[1].y, 1, 1e-12);
    // A segment of length 0 gives no direction, and no division by zero.
    YDrawerOpenGL::ComputePolyLineNormals(normals, Points({{3, 3}, {3, 3}}), 1.0);
    // The comparison is exact and also fails on NaN, which 0 / 0 would give.
    EXPECT_EQ(normals[1].x, 0);
    EXPECT_EQ(normals[1].y, 0);
}

TEST_F(YDrawerOpenGLShapesTest, PolyLinesAreLineStripsUpToWidthOneAndFeatheredBandsFromTwo)
{
    const YList<YVector2DT<double>> points = Points({{10, 10}, {30, 10}, {50, 30}});
    GL().PolyLineF(points, YLineStyle{kInk, YColorOp::Alphablend, 1}, {1, 2});
    ExpectDraws({{GL_LINE_STRIP, 3}});
    // The offset is added to the points as they are sent: (10, 10) + (1, 2).
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].x, 11);
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 12);
    GL().PolyLineF(points, YLineStyle{kInk, YColorOp::Alphablend, 3}, {0, 0});
    // A band is three strips side by side, each with two vertices per point.
    ExpectDraws({{GL_TRIANGLE_STRIP, 6}, {GL_TRIANGLE_STRIP, 6}, {GL_TRIANGLE_STRIP, 6}});
    // Width 3: a core of half width 1 around the line (the last strip drawn).
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 11);
    // The half width is (3 - 1) / 2 = 1, so the pair at the first point stands at 10 + 1 and 10 -
    // 1.
    EXPECT_FLOAT_EQ(GL().GetVertices()[1].y, 9);
    EXPECT_NEAR(GL().GetNormals()[0].y, 1.0, 1e-12);
    // Width 2: half width 0.5.
    GL().PolyLineF(points, YLineStyle{kInk, YColorOp::Alphablend, 2}, {0, 0});
    EXPECT_FLOAT_EQ(GL().GetVertices()[0].y, 10.5);
    // Two points draw one segment; one point nothing.
    GL().PolyLineF(Points({{0, 0}, {9, 9}}), YLineStyle{kInk, YColorOp::Alphablend, 1}, {0, 0});
    ExpectDraws({{GL_LINE_STRIP, 2}});
    GL().PolyLineF(Points({{0, 0}}), YLineStyle{kInk, YColorOp::Alphablend, 1}, {0, 0});
    // No record at all: a call that draws nothing still clears those of the call before it.
    ExpectDraws({});
    YList<YVector2DT<int>> two;
    two.Add(YVector2DT<int>{1, 1});
    two.Add(YVector2DT<int>{8, 3});
    GL().PolyLine(two, YLineStyle{kInk, YColorOp::Alphablend, 1}, {0, 0});
    ExpectDraws({{GL_LINE_STRIP, 2}});
    YList<YVector2DT<int>> triangle = two;
    triangle.Add(YVector2DT<int>{3, 9});
    GL().FillPolygon(triangle, kInk, YColorOp::Alphablend, {0, 0});
    ExpectDraws({{GL_POLYGON, 3}});
}

TEST_F(YDrawerOpenGLShapesTest, HorizontalGraphLinesWidenTheirSpansOverTheirNeighbours)
{
    // Width 1 is the plain poly-line.
    YList<YVector2DT<double>> points;
    // Point i is (10 + i, 20 + i), so point 5, checked below, is at y = 25 with five neighbours on
    // either side.
    for (int i = 0; i < 11; ++i)
        points.Add(YVector2DT<double>{10.0 + i, 20.0 + i});
    GL().PaintHorizontalPolyLine(points, YLineStyle{kInk, YColorOp::Alphablend, 1}, {0, 0});
    ExpectDraws({{GL_LINE_STRIP, 11}});
    // Width 5 (half width 2) on a line rising a pixel per point: after 4 passes each span covers the
    // spans of two points on either side.
    GL().PaintHorizontalPolyLine(points, YLineStyle{kInk, YColorOp::Alphablend, 5}, {0, 0});
    ExpectDraws({{GL_TRIANGLE_STRIP, 22}, {GL_TRIANGLE_STRIP, 22}, {GL_TRIANGLE_STRIP, 22}});
    const YList<YGLVertex>& spans = GL().GetVertices();
    // Vertices 2 * i and 2 * i + 1 are the top and bottom of point i's span. Point 5 alone covers
    // 23 to 27; points 3 and 7, at y = 23 and 27, stretch that to 21 and 29.
    EXPECT_FLOAT_EQ(spans[2 * 5].y, 25 - 2 - 2);
    EXPECT_FLOAT_EQ(spans[2 * 5 + 1].y, 25 + 2 + 2);
    // The first point has neighbours on its right only, which lie lower. Its top stays at 18,
    // while its bottom goes down to 24, the bottom of point 2.
    EXPECT_FLOAT_EQ(spans[0].y, 20 - 2);
    EXPECT_FLOAT_EQ(spans[1].y, 20 + 2 + 2);
    // An absurd width stops widening once nothing can change.
    GL().PaintHorizontalPolyLine(points, YLineStyle{kInk, YColorOp::Alphablend, 1 << 30}, {0, 0});
    EXPECT_EQ(GL().GetDrawRecordCount(), 3);
}

TEST_F(YDrawerOpenGLShapesTest, GraphsFillToTheBaselineAndBetweenTwoCurves)
{
    YList<YVector2DT<double>> points = Points({{10, 30}, {20, 35}, {30, 25}});
    // A baseline above the curve fills just the same.
    GL().PaintHorizontalGraph(points, 5, kInk, YColorOp::Alphablend, {1, 2});
    ExpectDraws({{GL_TRIANGLE_STRIP, 6}});
    // Vertices 2 and 3 belong to the second point: the curve at 35 + 2 and the baseline at 5 + 2,
    // so the offset moves both.
    EXPECT_FLOAT_EQ(GL().GetVertices()[2].y, 37);
    EXPECT_FLOAT_EQ(GL().GetVertices()[3].y, 7);
    // The curve is handed over as a list that could be changed, and has to come back no longer
    // than it was.
    EXPECT_EQ(points.GetCount(), 3);
    // A lower curve shorter than the upper one is read only as far as it goes.
    const YList<YVector2DT<double>> lower = Points({{10, 50}, {20, 55}});
    GL().PaintHorizontalIntervalGraph(points, lower, kInk, YColorOp::Alphablend, {0, 0});
    // Two points have a partner on the lower curve, which makes 2 * 2 vertices; the upper curve's
    // third point is left out.
    ExpectDraws({{GL_TRIANGLE_STRIP, 4}});
    EXPECT_FLOAT_EQ(GL().GetVertices()[3].y, 55);
}
