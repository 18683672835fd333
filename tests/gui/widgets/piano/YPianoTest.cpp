// Tests of the piano: the key under a point, choosing and marking, scrolling by position, key and
// wheel, and the colours of marked keys as painted.
#include "gui/widgets/piano/YPiano.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// A piano with arrow buttons (no bar) whose keys fill `width` x 60: the upper zone runs to y 30, the
// lower one from 31 to 46, the label strip from 46 on.
struct Fixture
{
    explicit Fixture(int32_t width = 400, bool withButtons = true)
        : scope(&style)
    {
        piano = new YPiano(&window, YString("p"), withButtons);
        piano->Size = {width, 60};
        piano->InnerRect = piano->ClientRect = {0, 0, width - 1, 59};
        piano->OnKeyClick.AddHandler(&clicks, &YChangeCounter::Changed);
        piano->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
    }
    void Click(int32_t x, int32_t y)
    {
        YControlMessage message;
        message.type = Type::LeftDown;
        message.x = x;
        message.y = y;
        piano->ProcessMessage(&message);
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    void Wheel(int32_t delta)
    {
        YControlMessage message;
        message.type = Type::MouseWheel;
        message.wheelDelta = delta;
        piano->ProcessMessage(&message);
    }

    YPaletteStyle style;
    YDefaultStyleScope scope;
    YControl window{nullptr, YString("w")};
    YPiano* piano = nullptr;
    YChangeCounter clicks;
    YChangeCounter changes;
};
} // namespace

TEST(YPianoTest, EachKeyTakesThePixelsFromThePreviousEdgeToItsOwnEdgeLessOne)
{
    Fixture f;
    f.piano->SetScrollPosition(0);
    const struct
    {
        int32_t x, y, note;
    } cases[] = {{13, 40, 1},   {14, 40, 1}, {15, 40, 2}, {12, 40, 0}, {9, 10, 1}, {8, 10, 0},
                 {110, 40, 12}, {45, 40, 4}, {46, 40, 5}, {5, 47, -1}, {5, 55, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(f.piano->GetKeyAtPoint(c.x, c.y), c.note) << c.x << "," << c.y;
}

TEST(YPianoTest, AClickChoosesTheNoteAndEveryClickPostsOnKeyClick)
{
    Fixture f;
    int32_t owners = 0;
    f.piano->SetSelectedNote(YValueRef<int32_t>(&owners));
    f.Click(15, 40);
    EXPECT_EQ(owners, 2);
    EXPECT_EQ(f.changes.changes, 1);
    f.Click(15, 40);
    EXPECT_EQ(f.changes.changes, 1);
    f.Click(5, 55); // the label strip: nothing chosen, still a key click
    EXPECT_EQ(owners, 2);
    EXPECT_EQ(f.clicks.changes, 3);

    uint8_t marks[128] = {};
    f.piano->MarkedKeys = marks;
    f.Click(15, 40);
    f.Click(120, 40);
    f.Click(120, 40);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(marks[12], 0);
    EXPECT_EQ(f.changes.changes, 4);
    f.piano->MarkedKeys = nullptr;
}

TEST(YPianoTest, ScrollingStaysOnTheKeyboardAndBringsASelectedNoteToTheMiddle)
{
    Fixture wide(1200);
    wide.piano->SetScrollPosition(300);
    EXPECT_EQ(wide.piano->GetScrollPosition(), 0);

    Fixture f(400);
    f.piano->SetScrollPosition(5000);
    EXPECT_EQ(f.piano->GetScrollPosition(), 1100 - 400);
    f.piano->SetScrollPosition(-20);
    EXPECT_EQ(f.piano->GetScrollPosition(), 0);
    f.piano->SetSelectedNote(YValueRef<int32_t>(60));
    EXPECT_EQ(f.piano->GetScrollPosition(), 550 - 200);
    // Already visible: no move.
    f.piano->SetSelectedNote(YValueRef<int32_t>(62));
    EXPECT_EQ(f.piano->GetScrollPosition(), 350);

    const struct
    {
        int32_t delta, moved;
    } wheel[] = {{60, 20}, {-60, -20}, {240, 40}, {119, 20}, {0, 0}};
    for (const auto& w : wheel)
    {
        const int32_t before = f.piano->GetScrollPosition();
        f.Wheel(w.delta);
        EXPECT_EQ(f.piano->GetScrollPosition() - before, w.moved) << w.delta;
    }

    // The arrow buttons step by half an octave.
    f.piano->RightButton->OnClick.Call(YOnClickParams{nullptr, f.piano->RightButton, f.piano->RightButton});
    EXPECT_EQ(f.piano->GetScrollPosition(), 350 + 60 + 55);
}

TEST(YPianoTest, TheBarVariantScrollsThroughItsBar)
{
    Fixture f(400, false);
    ASSERT_NE(f.piano->Bar, nullptr);
    EXPECT_EQ(f.piano->LeftButton, nullptr);
    f.piano->SetScrollPosition(5000);
    EXPECT_EQ(f.piano->Bar->maximum, 1100);
    EXPECT_EQ(f.piano->GetScrollPosition(), f.piano->Bar->position);
    EXPECT_EQ(f.piano->Bar->pageSize, 400);
}

TEST(YPianoTest, MarkedBlackKeysAreEightyPercentOfTheMarkColourAndWhiteKeysTheWholeColour)
{
    Fixture f(120);
    f.piano->OctaveCount = 1;
    uint8_t marks[12] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    f.piano->MarkedKeys = marks;
    const YBitmap picture = YPaintControl(*f.piano, f.style, {120, 60}, "piano-keys");
    auto at = [&](int32_t x, int32_t y) { return picture.GetPixels()[y * picture.GetWidth() + x]; };
    // The last row of the upper zone (where each gradient reaches the key's colour): C in the mark
    // colour, C# in 80 % of it, D unmarked grey-white.
    const YColor c = at(5, 30), sharp = at(14, 30), d = at(22, 30);
    EXPECT_GT(c.red, 200);
    EXPECT_EQ(c.green, 0);
    EXPECT_NEAR(double(sharp.red) / c.red, 0.8, 0.03);
    EXPECT_EQ(sharp.green, 0);
    EXPECT_GT(d.red, 200);
    EXPECT_EQ(d.red, d.blue);
    // One dark pixel column between E and F; the label strip is black beside its text.
    EXPECT_EQ(at(46, 40).red, 0);
    EXPECT_GT(at(45, 40).red, 200);
    EXPECT_EQ(at(5, 58).red, 20);
    f.piano->MarkedKeys = nullptr;
}
