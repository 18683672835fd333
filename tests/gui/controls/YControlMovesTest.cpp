// Tests of moving and resizing windows under the mouse on the headless display.
#include "graphics/YScreenshot.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindowSystemX11.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A shown window of 300 x 200 at (300, 200), minimal size 100 x 50.
std::unique_ptr<YWindow> ShowWindow(YHeadlessWindows& gui)
{
    auto window = gui.MakeWindow({300, 200}, {300, 200});
    // The limit is in place before the window is shown and before a test starts to resize it.
    window->MinimalSize = {100, 50};
    window->ShowWindow();
    gui.Pump();
    return window;
}

// Returns the number of the cursor that the window's native counterpart shows, or -1 when there is
// no such window or no cursor was set for it. This keeps "none set yet" apart from the cursor 0
// that the tests expect away from the edges.
int32_t CursorShown(YHeadlessWindows& gui, YControl& window)
{
    const YHeadlessDisplay::Window* native = gui.display->FindWindow(gui.system->GetNativeWindow(&window));
    if (native == nullptr || native->cursor == 0)
        return -1;
    return gui.display->GetCursors().at(native->cursor);
}
} // namespace

TEST(YControlMovesTest, TheBorderHitTestFindsTheEdgesAndTheirCursor)
{
    // The edges are a sum of bits: 1 left, 2 right, 4 top, 8 bottom. The cursor follows from them:
    // 12 for a side, 11 for top or bottom, 10 for a corner.
    struct Case
    {
        const char* name;
        int8_t border;
        bool embedded;
        bool stretchX;
        bool childInCorner;
        YVector2DT<int> point;
        int32_t edges;
        int32_t cursor;
    };
    // With a border of 6 on a width of 300 the left edge takes x 0 to 5 and the right edge x 295
    // to 299, one pixel less. The top left corner reaches further in, so (20, 20) still gives 1 |
    // 4. Without StretchX the sides drop out, and the bottom right corner is left with the bottom
    // edge only, 8.
    const Case cases[] = {
        {"the bottom right corner", 6, false, true, false, {299, 199}, 2 | 8, 10},
        {"the left side, six pixels", 6, false, true, false, {5, 100}, 1, 12},
        {"just inside the left side", 6, false, true, false, {6, 100}, 0, 0},
        {"the right side, five pixels", 6, false, true, false, {295, 100}, 2, 12},
        {"just inside the right side", 6, false, true, false, {294, 100}, 0, 0},
        {"the top", 6, false, true, false, {150, 0}, 4, 11},
        {"the widened top left corner", 6, false, true, false, {20, 20}, 1 | 4, 10},
        {"border 0 has no edge", 0, false, true, false, {299, 199}, 0, 0},
        {"border 0, the first pixel", 0, false, true, false, {0, 0}, 0, 0},
        {"embedded: no left edge", 6, true, true, false, {2, 100}, 0, 0},
        {"embedded: the right edge stays", 6, true, true, false, {299, 100}, 2, 12},
        {"fixed width: no side", 6, false, false, false, {299, 100}, 0, 0},
        {"fixed width: the bottom", 6, false, false, false, {299, 199}, 8, 11},
        {"a child covers the corner", 6, false, true, true, {299, 199}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        auto window = ShowWindow(gui);
        window->ResizeBorder = c.border;
        window->Flags.Set(HostEmbedded, c.embedded);
        window->Flags.Set(StretchX, c.stretchX);
        if (c.childInCorner)
        {
            auto* child = new YControl(window.get(), YString("corner"));
            // The child covers (270, 170) to (299, 199), so the corner pixel belongs to it and no
            // longer to the border.
            child->Position = {270, 170};
            child->Size = {30, 30};
            window->RecomputeLayout();
        }
        EXPECT_EQ(window->HitTestResizeBorder(c.point), c.edges);
        // The same point now comes in as a mouse move, which checks that the cursor follows the
        // hit test when the window handles real messages.
        gui.Move(*window, c.point.x, c.point.y);
        gui.Pump();
        EXPECT_EQ(CursorShown(gui, *window), c.cursor);
    }
}

TEST(YControlMovesTest, DraggingABorderResizesTheWindowWithinItsLimits)
{
    // Press and drag are relative to the window at its starting place (300, 200). Position is in
    // screen coordinates.
    struct Case
    {
        const char* name;
        bool stretchX;
        YVector2DT<int> press;
        YVector2DT<int> drag;
        YVector2DT<int> position;
        YVector2DT<int> size;
    };
    // The dragged edge goes to the mouse itself, not by the distance from the press: from 2 to 52
    // on the left gives x 300 + 52 = 352 and width 300 - 52 = 248, so the right side stays at 600.
    // A drag to 250 would leave 50, so the minimal width 100 holds and x stops at 600 - 100 = 500.
    // The top does the same: the bottom stays at 400, and 400 - 50 = 350.
    const Case cases[] = {
        {"the corner grows both ways", true, {299, 199}, {349, 249}, {300, 200}, {349, 249}},
        {"the left side keeps the right still", true, {2, 100}, {52, 100}, {352, 200}, {248, 200}},
        {"past the minimal width the width stays minimal",
         true,
         {2, 100},
         {250, 100},
         {500, 200},
         {100, 200}},
        {"the top shrinks to the minimal height", true, {150, 1}, {150, 190}, {300, 350}, {300, 50}},
        {"a fixed width takes the minimal width", false, {150, 199}, {150, 260}, {300, 200}, {100, 260}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        auto window = ShowWindow(gui);
        window->Flags.Set(StretchX, c.stretchX);
        gui.Press(*window, c.press.x, c.press.y);
        gui.Pump();
        // The press alone starts the tracking, before the mouse has moved. The release must end it
        // and leave position and size as the last move set them.
        EXPECT_TRUE(window->Flags.Get(Tracking));
        EXPECT_NE(window->TrackingMode, 0);
        gui.Move(*window, c.drag.x, c.drag.y);
        gui.Pump();
        EXPECT_EQ(window->Position, c.position);
        EXPECT_EQ(window->Size, c.size);
        // The release comes relative to the resized window, where the mouse now is.
        gui.Release(*window, c.drag.x - (c.position.x - 300), c.drag.y - (c.position.y - 200));
        gui.Pump();
        EXPECT_FALSE(window->Flags.Get(Tracking));
        EXPECT_EQ(window->TrackingMode, 0);
        EXPECT_EQ(window->Position, c.position);
        EXPECT_EQ(window->Size, c.size);
        YDisplayRect frame;
        // The native window has to agree with the control's own numbers. The frame's right and
        // bottom are inclusive, hence the + 1.
        gui.display->GetWindowRect(gui.system->GetNativeWindow(window.get()), frame);
        EXPECT_EQ(frame.left, c.position.x);
        EXPECT_EQ(frame.right + 1 - frame.left, c.size.x);
        EXPECT_EQ(frame.bottom + 1 - frame.top, c.size.y);
        // Comparing addresses works because the loop takes the cases by reference. Only the first
        // case leaves a picture.
        if (&c == &cases[0])
            YSaveScreenshot(YWindowSystemX11::FindDescriptor(window.get())->bitmap, "windows-resized");
    }
}

TEST(YControlMovesTest, APressOnTheWindowsOwnAreaMovesItWhereAllowed)
{
    struct Case
    {
        const char* name;
        // A flag is a bit index that may be 0, so -1 stands for "set none".
        int flag;
        YVector2DT<int> position;
    };
    const Case cases[] = {
        {"a plain window follows the mouse", -1, {330, 220}},
        {"below the caption bar with MoveByCaption nothing moves", MoveByCaption, {300, 200}},
        {"an embedded window does not move", HostEmbedded, {300, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        auto window = ShowWindow(gui);
        // Cleared first so that the plain case does not depend on the default. The second case
        // sets it again through its flag.
        window->Flags.Clear(MoveByCaption);
        if (c.flag >= 0)
            window->Flags.Set(c.flag);
        auto* child = new YProbeControl(window.get(), YString("child"));
        child->Position = {10, 150};
        child->Size = {40, 30};
        child->Flags.Set(TakesMouse);
        // A child that takes its presses: they start no move.
        child->answer = 1;
        window->RecomputeLayout();
        // This point is outside the child at (10, 150) to (49, 179), so the press reaches the
        // window itself.
        gui.Press(*window, 100, 80);
        gui.Pump();
        // Two steps: each point comes relative to the window where it stands then.
        gui.Move(*window, 120, 90);
        gui.Pump();
        // The press holds the window at its point (100, 80). The first move is at screen (420,
        // 290), which puts the window at (320, 210). This one is relative to that place, so it is
        // at screen (430, 300), and the window ends at (430 - 100, 300 - 80) = (330, 220).
        gui.Move(*window, 110, 90);
        gui.Pump();
        EXPECT_EQ(window->Position, c.position);
        gui.Release(*window, 100, 80);
        gui.Pump();
        EXPECT_FALSE(window->Flags.Get(MoveInProgress));
        EXPECT_FALSE(window->Flags.Get(Tracking));
        // Controls get their mouse again once a move ended.
        child->seen.clear();
        gui.Press(*window, 20, 160);
        gui.Release(*window, 20, 160);
        gui.Pump();
        std::vector<YControlMessageType> types = child->Types();
        // Moves and the gain of focus can come along with a press, so they are taken out. What is
        // left must be one press and one release, in that order.
        std::erase_if(types,
                      [](YControlMessageType t) {
                          return t == YControlMessageType::MouseMove || t == YControlMessageType::FocusGained;
                      });
        EXPECT_EQ(types, (std::vector<YControlMessageType>{YControlMessageType::LeftDown,
                                                           YControlMessageType::LeftUp}));
    }
}

TEST(YControlMovesTest, AMaximisedWindowNeitherMovesNorResizes)
{
    YHeadlessWindows gui;
    auto window = ShowWindow(gui);
    window->MaximizeWindow();
    // The maximised place and size are read back instead of being written as numbers, since the
    // test only asks that they stay the same.
    const YVector2DT<int> position = window->Position;
    const YVector2DT<int> size = window->Size;
    EXPECT_EQ(window->HitTestResizeBorder({size.x - 1, size.y - 1}), 0);
    // The first point would resize a normal window by its corner, and the second, in its inside,
    // would move it.
    for (YVector2DT<int> press : {YVector2DT<int>{size.x - 1, size.y - 1}, YVector2DT<int>{400, 300}})
    {
        gui.Press(*window, press.x, press.y);
        gui.Move(*window, press.x - 100, press.y - 100);
        gui.Release(*window, press.x - 100, press.y - 100);
        gui.Pump();
        EXPECT_FALSE(window->Flags.Get(Tracking));
        EXPECT_EQ(window->Position, position);
        EXPECT_EQ(window->Size, size);
    }
}

TEST(YControlMovesTest, AWindowWhoseDialogChainReachesAHostViewCannotBeMinimised)
{
    YHeadlessWindows gui;
    auto editor = gui.MakeWindow({0, 0}, {200, 100});
    auto dialog = gui.MakeWindow({0, 0}, {100, 50}, editor.get());
    dialog->Owner = editor.get();
    EXPECT_TRUE(dialog->CanMinimize());
    editor->Flags.Set(HostEmbedded);
    // An embedded owner alone does not stop the dialog from being minimised. Only once the dialog
    // also runs modally does the chain through Owner count. The embedded editor itself cannot be
    // minimised.
    EXPECT_TRUE(dialog->CanMinimize());
    dialog->Flags.Set(InDialogRun);
    EXPECT_FALSE(dialog->CanMinimize());
    EXPECT_FALSE(editor->CanMinimize());
}
