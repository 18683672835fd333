// Tests of YVornaxisAudioEffectPlugin::ABCDEditor: the corner values, the blend and the marker.
#include "effectbase/state/YVornaxisABCDEditor.h"

#include "effectbase/state/YVornaxisStatesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using ABCDEditor = YVornaxisAudioEffectPlugin::ABCDEditor;

// The three parameters' values in the states A to D, one row per parameter.
constexpr double kCorners[3][4] = {{0.25, 0.75, 0.5, 0.125}, {0.0, 1.0, 0.375, 0.625}, {0.3, 0.6, 0.9, 0.1}};

class YVornaxisABCDEditorTest : public YStatesPluginTest
{
protected:
    // Stores the corner values into the states A to D and ends on state E.
    void StoreCorners()
    {
        for (int32_t state = 0; state < 4; ++state)
        {
            SwitchTo(state);
            SetValues({kCorners[0][state], kCorners[1][state], kCorners[2][state]});
        }
        SwitchTo(4);
        SetValues({0.95, 0.95, 0.95});
    }
};
} // namespace

TEST_F(YVornaxisABCDEditorTest, OpeningReadsTheFourCornersAndLeavesTheSettingsAndTheHostAlone)
{
    StoreCorners();
    const std::string before = Settings();
    Plugin().automation.clear();
    ABCDEditor editor(nullptr, Plugin());
    EXPECT_EQ(before, Settings());
    EXPECT_TRUE(Plugin().automation.empty());
    ASSERT_EQ(size_t(Plugin().GetTotalParameterCount()), editor.CornerValues.size());
    for (int i = 0; i < 3; ++i)
    {
        const ABCDEditor::Corners& c = editor.CornerValues[size_t(parameters[i])];
        const double read[4] = {c.A, c.B, c.C, c.D};
        for (int state = 0; state < 4; ++state)
            EXPECT_NEAR(kCorners[i][state], read[state], 1e-9) << i << " " << state;
    }
}

TEST_F(YVornaxisABCDEditorTest, TheMarkerStartsOnTheCurrentState)
{
    struct Case
    {
        int32_t state;
        double x;
        double y;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {4, 0.5, 0.5}, {7, 0.5, 0.5}};
    for (const Case& c : cases)
    {
        SwitchTo(c.state);
        ABCDEditor editor(nullptr, Plugin());
        EXPECT_EQ(c.x, editor.MorphX) << c.state;
        EXPECT_EQ(c.y, editor.MorphY) << c.state;
    }
}

TEST_F(YVornaxisABCDEditorTest, TheMiddleGivesEveryParameterTheMeanOfItsCorners)
{
    StoreCorners();
    ABCDEditor editor(nullptr, Plugin());
    Plugin().automation.clear();
    editor.MorphX = 0.5;
    editor.MorphY = 0.5;
    editor.Morph();
    for (size_t k = 0; k < editor.CornerValues.size(); ++k)
    {
        const ABCDEditor::Corners& c = editor.CornerValues[k];
        if (c.A == c.B && c.A == c.C && c.A == c.D)
        {
            EXPECT_EQ(c.A, facade->GetParameter(int32_t(k))) << k;
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        const double mean = (kCorners[i][0] + kCorners[i][1] + kCorners[i][2] + kCorners[i][3]) / 4;
        EXPECT_NEAR(mean, Value(i), 1e-9) << i;
    }
    // Only the parameters that moved reach the host.
    for (int32_t index : Plugin().automation)
        EXPECT_TRUE(index == parameters[0] || index == parameters[1] || index == parameters[2]) << index;
    EXPECT_EQ(3u, Plugin().automation.size());
}

TEST_F(YVornaxisABCDEditorTest, TheBlendIsBilinearBetweenTheCorners)
{
    struct Case
    {
        double x;
        double y;
        double weights[4]; // of A, B, C, D
    };
    const Case cases[] = {
        {0, 0, {1, 0, 0, 0}},
        {1, 0, {0, 1, 0, 0}},
        {0, 1, {0, 0, 1, 0}},
        {1, 1, {0, 0, 0, 1}},
        {0.25, 0, {0.75, 0.25, 0, 0}},
        {0.5, 1, {0, 0, 0.5, 0.5}},
        {0.25, 0.75, {0.1875, 0.0625, 0.5625, 0.1875}},
    };
    StoreCorners();
    ABCDEditor editor(nullptr, Plugin());
    for (const Case& c : cases)
    {
        editor.MorphX = c.x;
        editor.MorphY = c.y;
        editor.Morph();
        for (int i = 0; i < 3; ++i)
        {
            double expected = 0;
            for (int corner = 0; corner < 4; ++corner)
                expected += c.weights[corner] * kCorners[i][corner];
            EXPECT_NEAR(expected, Value(i), 1e-9) << c.x << " " << c.y << " " << i;
        }
    }
}

TEST_F(YVornaxisABCDEditorTest, TheMouseMovesTheMarkerOverThePad)
{
    // The pad is 300 pixels wide; the marker's centre runs over 8 ... 293.
    struct Case
    {
        int32_t downX, downY; // on the marker at A (centre 8, 8) or elsewhere
        int32_t moveX, moveY;
        bool handled;
        double x, y; // MorphX, MorphY after the move
    };
    const Case cases[] = {
        {0, 0, 0, 0, true, 0, 0},               // on the marker: grabbed where it is
        {12, 10, 297, 10, true, 1, 0},          // the grab offset stays under the mouse
        {150, 8, 150, 8, true, 142.0 / 285, 0}, // beside the marker: it jumps there
        {293, 293, 500, -40, true, 1, 0},       // dragged beyond the pad: clamped
        {8, 8, 71, 122, true, 63.0 / 285, 114.0 / 285},
        {300, 10, 150, 150, false, 0, 0}, // outside the client area
    };
    for (const Case& c : cases)
    {
        ABCDEditor editor(nullptr, Plugin());
        ASSERT_EQ(0, editor.MorphX);
        EXPECT_EQ(c.handled, editor.OnLeftButtonDown(c.downX, c.downY)) << c.downX;
        EXPECT_EQ(c.handled, editor.Dragging);
        EXPECT_EQ(c.handled, editor.OnMouseMove(c.moveX, c.moveY)) << c.downX;
        EXPECT_NEAR(c.x, editor.MorphX, 1e-12) << c.downX;
        EXPECT_NEAR(c.y, editor.MorphY, 1e-12) << c.downX;
        EXPECT_TRUE(editor.OnLeftButtonUp());
        EXPECT_FALSE(editor.OnMouseMove(c.moveX + 5, c.moveY + 5));
    }
}

TEST_F(YVornaxisABCDEditorTest, TheCursorShowsDraggingAndTheMarker)
{
    ABCDEditor editor(nullptr, Plugin()); // marker at A: 0 ... 15 both ways
    const ABCDEditor::Rect marker = editor.GetMarkerRect();
    EXPECT_EQ(0, marker.left);
    EXPECT_EQ(16, marker.right);
    EXPECT_EQ(ABCDEditor::CursorOverMarker, editor.GetCursor(15, 15));
    EXPECT_EQ(ABCDEditor::CursorWindow, editor.GetCursor(16, 8));
    editor.OnLeftButtonDown(100, 100);
    EXPECT_EQ(ABCDEditor::CursorDragging, editor.GetCursor(250, 250));
}
