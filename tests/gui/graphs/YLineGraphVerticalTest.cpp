// Tests of YLineGraphVertical and its log-frequency form: the mapping, dragging within the range, the
// cursor, and a line without a value that does nothing.
#include "gui/graphs/YLineGraphVertical.h"

#include "gui/controls/YControlMessage.h"
#include "gui/graphs/YGraphEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Counts the notifications it receives and ignores what they carry.
struct Counter : YEventTarget
{
    void On(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// Hands the message straight to the editor and returns its answer, which the test reads as 1 for a
// press that was taken and 0 for one that was not.
int32_t Send(YGraphEditor& editor, YControlMessageType type, int x, int y)
{
    YControlMessage m;
    m.type = type;
    m.x = x;
    m.y = y;
    return editor.ProcessMessage(&m);
}
} // namespace

TEST(YLineGraphVerticalTest, TheLogFrequencyLineMapsThreeDecadesFromTwentyHertz)
{
    YLineGraphVerticalLogFrequency line;
    // The value is log10(20) + 3 * position, with the position held within 0 to 1. So 0.5 adds
    // 1.5, while 1.2 and -0.5 give the two ends.
    const struct
    {
        double position, value;
    } cases[] = {{0.0, std::log10(20.0)},
                 {1.0, std::log10(20000.0)},
                 {1.2, std::log10(20000.0)},
                 {-0.5, std::log10(20.0)},
                 {0.5, std::log10(20.0) + 1.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(line.PositionToValue(c.position), c.value, 1e-12) << c.position;
    YLineGraphVertical plain;
    EXPECT_EQ(plain.PositionToValue(0.3), 0.3);
}

TEST(YLineGraphVerticalTest, DraggingTheLineMovesItsValueWithinTheRange)
{
    YGraphEditor editor(nullptr, YString("editor"));
    editor.Size = {400, 200};
    editor.ClientRect = {0, 0, 399, 199};
    editor.Initialize();
    YLineGraphVerticalLogFrequency line;
    Counter counter;
    line.OnChange.AddHandler(&counter, &Counter::On);
    editor.AddGraph(&line, true);
    editor.OnZoomChanged();
    const YRectT<int>& g = editor.GetGraphRect();
    const int y = (g.top + g.bottom) / 2;
    // Without a value nothing answers.
    EXPECT_EQ(Send(editor, YControlMessageType::LeftDown, g.left, y), 0);
    EXPECT_EQ(line.GetCursor(&editor, {g.left, y}, 0), 0xFFFFFFFFu);
    // The line works on this variable through a pointer. The value is a base 10 logarithm, so 3.0
    // stands for 1000 Hz.
    double frequency = 3.0;
    line.value = &frequency;
    const int x = line.LinePixel();
    // The line can be grabbed up to three pixels away from its own column; at four pixels it no
    // longer answers.
    EXPECT_EQ(line.GetCursor(&editor, {x + 3, y}, 0), 12u);
    EXPECT_EQ(line.GetCursor(&editor, {x + 4, y}, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Send(editor, YControlMessageType::LeftDown, x + 2, y), 1);
    // Far outside the graph on purpose: the value must stop at the end of the range, not follow
    // the mouse.
    Send(editor, YControlMessageType::MouseMove, g.right + 100, y);
    EXPECT_NEAR(frequency, std::log10(20000.0), 1e-12);
    Send(editor, YControlMessageType::MouseMove, g.left - 100, y);
    EXPECT_NEAR(frequency, std::log10(20.0), 1e-12);
    // One change for each of the two moves; the press, two pixels off the line, reports none.
    EXPECT_EQ(counter.count, 2);
    Send(editor, YControlMessageType::LeftUp, g.left, y);
    EXPECT_FALSE(line.IsDragging());
    editor.RemoveGraph(&line);
}
