// Tests of YGraph: its colour, data ownership, and leaving its editor when destroyed.
#include "gui/graphs/YGraph.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/YGraphWithRanges.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A drawer whose style colour n is (n, 2n, 3n, 200).
class ColourDrawer : public YDrawer
{
public:
    YColor GetColor(int32_t number) override
    {
        return YColor(uint8_t(number), uint8_t(2 * number), uint8_t(3 * number), 200);
    }
};

// Reports each destruction through a reference to the test's own counter, so the test can still
// tell that a graph disposed of its data once the object is gone.
struct Counted
{
    explicit Counted(int& deaths)
        : deaths(deaths)
    {
    }
    ~Counted() { ++deaths; }
    int& deaths;
};

// Feeds the mapping from a plain array, so a test can change the ranges between two UpdateMapping
// calls.
class RangedGraph : public YGraphWithRanges<YGraph>
{
public:
    void GetRange(double& x0, double& x1, double& y0, double& y1) override
    {
        x0 = range[0];
        x1 = range[1];
        y0 = range[2];
        y1 = range[3];
    }
    // The order is x minimum, x maximum, y minimum, y maximum.
    double range[4] = {0.0, 2.0, -1.0, 1.0};
};
} // namespace

TEST(YGraphTest, ColourFollowsOwnColourOrStyleColourTimesOpacityAndIsNeverFullyTransparent)
{
    struct Case
    {
        YColor own;
        float opacity;
        YColor expected;
    };
    // An own colour with alpha 0 gives way to style colour 5, which is (5, 10, 15, 200). Opacity
    // then scales only alpha: 200 * 0.5 = 100, 200 * 0 is raised to 1, and 128 * 4 = 512 stops at
    // 255.
    const Case cases[] = {
        {YColor(255, 255, 255, 0), 1.0f, YColor(5, 10, 15, 200)},
        {YColor(255, 255, 255, 0), 0.5f, YColor(5, 10, 15, 100)},
        {YColor(255, 255, 255, 0), 0.0f, YColor(5, 10, 15, 1)},
        {YColor(10, 20, 30, 128), 1.0f, YColor(10, 20, 30, 128)},
        {YColor(10, 20, 30, 128), 4.0f, YColor(10, 20, 30, 255)},
    };
    ColourDrawer drawer;
    for (const Case& c : cases)
    {
        YGraph graph;
        graph.ColorId = 5;
        graph.OwnColor = c.own;
        graph.Opacity = c.opacity;
        const YColor got = graph.GetColor(nullptr, drawer);
        EXPECT_EQ(got, c.expected) << int(c.own.alpha) << " " << c.opacity;
    }
}

TEST(YGraphTest, AttachDataDisposesOfOwnedDataButKeepsTheSameObjectAttachedAgain)
{
    int deaths = 0;
    {
        YGraph graph;
        EXPECT_EQ(graph.GraphFlags.GetByte(0), 0x13);
        auto* first = new Counted(deaths);
        graph.AttachData(first, true);
        // Set by hand so that the next call can be seen to clear it, although the data pointer
        // stays the same.
        graph.GraphFlags.Set(GraphDragging);
        graph.AttachData(first, true);
        EXPECT_EQ(deaths, 0);
        EXPECT_FALSE(graph.GraphFlags.Get(GraphDragging));
        graph.AttachData(new Counted(deaths), true);
        EXPECT_EQ(deaths, 1);
        graph.AttachData(nullptr, false);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(graph.GetData(), nullptr);
        EXPECT_FALSE(graph.GraphFlags.Get(GraphOwnsData));
        // Declared after the graph, so it dies first when the block ends. That makes the third
        // death, and the graph then disposes of the last owned object, the fourth. Replacing the
        // borrowed object must not count as a death.
        Counted borrowed(deaths);
        graph.AttachData(&borrowed, false);
        graph.AttachData(new Counted(deaths), true);
        EXPECT_EQ(deaths, 2);
    }
    EXPECT_EQ(deaths, 4);
}

TEST(YGraphTest, ADestroyedGraphLeavesItsEditorAndANeverAddedOneTouchesNone)
{
    YGraphEditor editor(nullptr, YString());
    auto* graph = new YGraph();
    editor.AddGraph(graph, false);
    YGraph kept;
    editor.AddGraph(&kept, false);
    EXPECT_EQ(graph->GetEditor(), &editor);
    // Deleted without RemoveGraph first: the destructor has to take the graph out of the editor,
    // which moves the other graph to index 0.
    delete graph;
    ASSERT_EQ(editor.GetGraphCount(), 1);
    EXPECT_EQ(editor.GetGraph(0), &kept);
    {
        YGraph alone;
        EXPECT_EQ(alone.GetEditor(), nullptr);
    }
    editor.RemoveGraph(&kept);
    // The repeated removal meets a graph that has already left, and must change nothing.
    editor.RemoveGraph(&kept);
    EXPECT_EQ(kept.GetEditor(), nullptr);
    EXPECT_EQ(editor.GetGraphCount(), 0);
}

TEST(YGraphTest, MappingRoundTripsAndZeroSpansMapToTheRangeMinimum)
{
    YGraphEditor editor(nullptr, YString());
    editor.Size = {300, 200};
    // The rectangle's right and bottom are inclusive, so a width of 300 ends at 299.
    editor.ClientRect = {0, 0, 299, 199};
    editor.Initialize();
    RangedGraph graph;
    graph.UpdateMapping(&editor);
    const YRectT<int>& g = editor.GetGraphRect();
    EXPECT_DOUBLE_EQ(graph.XToPixel(0.0), g.left);
    EXPECT_DOUBLE_EQ(graph.XToPixel(2.0), g.right);
    // Pixel rows grow downwards, so the smallest y value lies on the bottom edge.
    EXPECT_DOUBLE_EQ(graph.YToPixel(-1.0), g.bottom);
    EXPECT_NEAR(graph.PixelToX(&editor, graph.XToPixel(1.3), false), 1.3, 1e-12);
    EXPECT_NEAR(graph.PixelToY(&editor, graph.YToPixel(0.4), false), 0.4, 1e-12);
    const double rect[4] = {0.0, 0.0, 1.0, 1.0};
    // A corner of the rectangle, at the maximum x and the minimum y, which shows that both limits
    // count as inside.
    const double edge[2] = {1.0, 0.0};
    EXPECT_TRUE(RangedGraph::ContainsPoint(rect, edge));

    // Both ranges shrink to a single value, 0 for x and -1 for y. A plain division by the span
    // would give infinity or NaN, so every pixel has to map back to that value.
    graph.range[1] = 0.0;
    graph.range[3] = -1.0;
    graph.UpdateMapping(&editor);
    for (double p : {0.0, 50.0, 1e9})
    {
        EXPECT_EQ(graph.PixelToX(&editor, p, true), 0.0);
        EXPECT_EQ(graph.PixelToY(&editor, p, false), -1.0);
        EXPECT_TRUE(std::isfinite(graph.XToPixel(p)));
    }
}
