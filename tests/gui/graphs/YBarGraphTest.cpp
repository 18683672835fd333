// Tests of YBarGraph: setting, quantising and resetting steps with the mouse, and what is too narrow.
#include "gui/graphs/YBarGraph.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An editor whose graph rectangle is `width` pixels wide and 201 high (rows 5 ... 205), with a bar graph
// of `count` steps over -1 ... 1.
struct Bars
{
    Bars(int count, int width)
        : steps(size_t(count), 0.5f)
        , n(count)
    {
        editor.Options.Clear(YGraphEditor::ShowLabelsX);
        editor.Options.Clear(YGraphEditor::ShowLabelsY);
        editor.Size = {width + 10, 211};
        editor.ClientRect = {0, 0, width + 9, 210};
        editor.Initialize();
        graph.AttachData(steps.data(), false);
        graph.StepCount = &n;
        graph.Minimum = -1.0;
        editor.AddGraph(&graph, false);
    }
    ~Bars() { editor.RemoveGraph(&graph); }
    uint32_t Send(YControlMessageType type, int x, int y, uint8_t modifiers)
    {
        YControlMessage m;
        m.type = type;
        m.x = x;
        m.y = y;
        m.modifiers = modifiers;
        return graph.OnMouse(&editor, &m);
    }
    std::vector<float> steps;
    int32_t n;
    YGraphEditor editor{nullptr, YString()};
    YBarGraph<YBarGraphBaseClass> graph;
};
} // namespace

TEST(YBarGraphTest, ClicksSetTheValueUnderTheMouseQuantisedToTheLevels)
{
    struct Case
    {
        int levels;
        int row; // 5 is the top row, 205 the bottom one
        float expected;
    };
    const Case cases[] = {
        {1, 5, 1.0f},   {1, 105, 0.0f},  {1, 205, -0.99f}, {3, 5, 1.0f},
        {3, 107, 0.0f}, {3, 158, -1.0f}, {3, 55, 1.0f},
    };
    for (const Case& c : cases)
    {
        Bars b(8, 301);
        b.graph.Levels = c.levels;
        EXPECT_EQ(b.Send(YControlMessageType::LeftDown, 5 + 40, c.row, YModifierLeft), 1u);
        EXPECT_NEAR(b.steps[1], c.expected, 0.0051) << c.levels << " " << c.row;
    }
}

TEST(YBarGraphTest, RightClicksResetMovesDragAcrossStepsAndOnlyButtonsAreTaken)
{
    Bars b(8, 301);
    EXPECT_EQ(b.Send(YControlMessageType::RightDown, 5 + 10, 50, YModifierRight), 1u);
    EXPECT_EQ(b.steps[0], 0.0f);
    EXPECT_EQ(b.Send(YControlMessageType::MouseMove, 5 + 300, 5, 0), 0u);
    EXPECT_EQ(b.Send(YControlMessageType::MouseMove, 5 + 300, 5, YModifierLeft), 1u);
    EXPECT_EQ(b.steps[7], 1.0f);
    // Right of the last step: taken, nothing changes.
    EXPECT_EQ(b.Send(YControlMessageType::LeftDown, 5 + 302, 205, YModifierLeft), 1u);
    EXPECT_EQ(b.steps[7], 1.0f);
    EXPECT_EQ(b.Send(YControlMessageType::LeftUp, 5 + 40, 5, 0), 0u);
}

TEST(YBarGraphTest, StepsNarrowerThanAPixelAreNeitherDrawnNorEdited)
{
    Bars b(200, 100);
    YBitmap bitmap({110, 211});
    bitmap.Fill(YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&bitmap);
    b.graph.OwnColor = YColor(255, 255, 255, 255);
    b.graph.Paint(&b.editor, drawer);
    for (int x = 0; x < 110; ++x)
        ASSERT_EQ(bitmap.GetPixels()[100 * 110 + x], YColor(0, 0, 0, 255)) << x;
    EXPECT_EQ(b.Send(YControlMessageType::LeftDown, 50, 50, YModifierLeft), 0u);

    Bars wide(8, 301);
    wide.graph.OwnColor = YColor(255, 255, 255, 255);
    YBitmap painted({311, 211});
    painted.Fill(YColor(0, 0, 0, 255));
    YDrawerToYBitmap onto(&painted);
    wide.graph.Paint(&wide.editor, onto);
    // Step 0 spans columns 5 ... 41 and is outlined in the full colour from the base row to 0.5.
    EXPECT_GE(painted.GetPixels()[80 * 311 + 5].red, 250);
    EXPECT_NE(painted.GetPixels()[80 * 311 + 20], YColor(0, 0, 0, 255));
}
