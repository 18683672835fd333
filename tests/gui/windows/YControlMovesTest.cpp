// Tests of moving and resizing windows under the mouse on the headless display.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YCursor.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindowSystemX11.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A shown window of 300 x 200 at (300, 200), minimal size 100 x 50.
std::unique_ptr<YWindow> ShowWindow(YHeadlessWindows& gui)
{
    // The window covers the local pixels 0 to 299 by 0 to 199, so {299, 199} in the tests below is
    // its bottom right pixel.
    auto window = gui.MakeWindow({300, 200}, {300, 200});
    window->MinimalSize = {100, 50};
    window->ShowWindow();
    gui.Pump();
    return window;
}

// Looks up the native window's cursor handle in the display's table and returns the number of the
// standard cursor behind it. The result is -1 without a native window or cursor, and also for a
// cursor made from an image, which the display lists as -1.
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
    struct Case
    {
        const char* name;
        int8_t border;
        bool embedded;
        bool stretchX;
        bool childInCorner;
        YVector2DT<int> point;
        // A sum of bits: 1 left, 2 right, 4 top, 8 bottom. A corner is two of them, such as 2 | 8.
        int32_t edges;
        // The standard cursor expected: 12 on a side, 11 on the top or bottom, 10 in the two
        // corners tested, 0 away from an edge.
        int32_t cursor;
    };
    // With a border of 6 the left side takes x = 0 to 5, but the right side starts at 295 because
    // x = 294 is already inside, which leaves five pixels. Corners reach further than the border:
    // {20, 20} lies well past six pixels and still counts as left and top.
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
            // The child covers 270 to 299 by 170 to 199, so the tested corner pixel belongs to it
            // and the window must report no edge there.
            auto* child = new YControl(window.get(), YString("corner"));
            child->Position = {270, 170};
            child->Size = {30, 30};
            window->RecomputeLayout();
        }
        // The edge is asked for directly first. The mouse move then checks that the same decision
        // reaches the native window as a cursor.
        EXPECT_EQ(window->HitTestResizeBorder(c.point), c.edges);
        gui.Move(*window, c.point.x, c.point.y);
        gui.Pump();
        EXPECT_EQ(CursorShown(gui, *window), c.cursor);
    }
}

TEST(YControlMovesTest, DraggingABorderResizesTheWindowWithinItsLimits)
{
    struct Case
    {
        const char* name;
        bool stretchX;
        // Press and drag are relative to the window as it stands before the drag; the expected
        // position below is on the screen.
        YVector2DT<int> press;
        YVector2DT<int> drag;
        YVector2DT<int> position;
        YVector2DT<int> size;
    };
    // The dragged edge goes to the mouse point itself, not by the distance dragged. From 2 to 52
    // the left edge lands at 300 + 52 = 352, and with the right edge still at 600 the width is
    // 248. Dragged to 250 the width would be 50, so it stops at 100 and the left edge at 600 - 100
    // = 500. At the top, 200 + 190 = 390 would leave a height of 10; it stops at 50, with the top
    // at 400 - 50 = 350.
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
        // The press alone starts the resize, before any movement; both the flag and the mode must
        // be gone again after the release.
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
        // Position and size are compared again because the release must end the resize without
        // changing the frame a second time.
        EXPECT_EQ(window->Position, c.position);
        EXPECT_EQ(window->Size, c.size);
        // The native frame has to agree with the control. Its right and bottom are inclusive,
        // hence the + 1: the first case runs from 300 to 648, which is a width of 349.
        YDisplayRect frame;
        gui.display->GetWindowRect(gui.system->GetNativeWindow(window.get()), frame);
        EXPECT_EQ(frame.left, c.position.x);
        EXPECT_EQ(frame.right + 1 - frame.left, c.size.x);
        EXPECT_EQ(frame.bottom + 1 - frame.top, c.size.y);
        // The loop variable is a reference into the array, so comparing addresses picks out the
        // first case, and one picture is saved.
        if (&c == &cases[0])
            YSaveScreenshot(YWindowSystemX11::FindDescriptor(window.get())->bitmap, "windows-resized");
    }
}

TEST(YControlMovesTest, APressOnTheWindowsOwnAreaMovesItWhereAllowed)
{
    struct Case
    {
        const char* name;
        // The one flag set for the case, or -1 for none.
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
        // Cleared before the case's own flag is set, so that the plain window does not depend on
        // the default and the MoveByCaption case still gets it.
        window->Flags.Clear(MoveByCaption);
        if (c.flag >= 0)
            window->Flags.Set(c.flag);
        // The child covers 10 to 49 by 150 to 179. The press at {100, 80} misses it and goes to
        // the window; the later one at {20, 160} hits it.
        auto* child = new YProbeControl(window.get(), YString("child"));
        child->Position = {10, 150};
        child->Size = {40, 30};
        child->Flags.Set(TakesMouse);
        // A child that takes its presses: they start no move.
        child->answer = 1;
        window->RecomputeLayout();
        // The grabbed point stays under the mouse. The move to {120, 90} is 20 and 10 away from
        // it, which puts the window at {320, 210}; {110, 90} is then measured from there and adds
        // 10 and 10, giving {330, 220}.
        gui.Press(*window, 100, 80);
        gui.Pump();
        // Two steps: each point comes relative to the window where it stands then.
        gui.Move(*window, 120, 90);
        gui.Pump();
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
        // Moves and the focus message may come along with the click and are taken out, so the
        // comparison is about the two button messages and their order.
        std::vector<YControlMessageType> types = child->Types();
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
    // Taken after maximising, since these are the values the presses below must leave alone.
    const YVector2DT<int> position = window->Position;
    const YVector2DT<int> size = window->Size;
    EXPECT_EQ(window->HitTestResizeBorder({size.x - 1, size.y - 1}), 0);
    // One press on the corner pixel, where a window in its normal state would start to resize, and
    // one at a fixed point away from it.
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

// Embedding the owner is not enough to stop the dialog from being minimised: the answer changes
// once the dialog is marked InDialogRun, because its chain of owners then counts. The embedded
// editor itself refuses without that flag.
TEST(YControlMovesTest, AWindowWhoseDialogChainReachesAHostViewCannotBeMinimised)
{
    YHeadlessWindows gui;
    auto editor = gui.MakeWindow({0, 0}, {200, 100});
    auto dialog = gui.MakeWindow({0, 0}, {100, 50}, editor.get());
    dialog->Owner = editor.get();
    EXPECT_TRUE(dialog->CanMinimize());
    editor->Flags.Set(HostEmbedded);
    EXPECT_TRUE(dialog->CanMinimize());
    dialog->Flags.Set(InDialogRun);
    EXPECT_FALSE(dialog->CanMinimize());
    EXPECT_FALSE(editor->CanMinimize());
}

namespace
{
// The test style with windows of a shape of their own: the left half of the window.
class HalfShapeStyle : public YTestStyle
{
public:
    // Writes one byte per pixel in rows of exactly the window's width, 255 for inside and 0 for
    // outside. At a width of 300, x = 0 to 149 is inside. The size has to be set before the bytes
    // are fetched, as the loop fills the whole window area.
    void GetWindowShape(YControl* window, YAlphaMask& shape) override
    {
        shape.SetSize(window->Size);
        uint8_t* bytes = shape.GetBytes();
        for (int y = 0; y < window->Size.y; ++y)
            for (int x = 0; x < window->Size.x; ++x)
                bytes[y * window->Size.x + x] = x < window->Size.x / 2 ? 255 : 0;
    }
};
} // namespace

TEST(YControlMovesTest, AWindowWithABackgroundBitmapShowsItAtItsOwnSizeTakesNoShapeAndMovesByItsBorder)
{
    for (bool withBitmap : {false, true})
    {
        SCOPED_TRACE(withBitmap ? "with a background bitmap" : "without");
        YHeadlessWindows gui;
        // Declared before the window that keeps its address, so it is destroyed after it.
        HalfShapeStyle shaped;
        auto window = gui.MakeWindow({300, 200}, {300, 200});
        window->Style = &shaped;
        window->MinimalSize = {100, 50};
        window->Flags.Clear(MoveByCaption);
        if (withBitmap)
        {
            // A bitmap smaller than the window: the rest of the window keeps what the style leaves.
            window->BackgroundBitmap = std::make_unique<YBitmap>(YVector2DT<int>{120, 80});
            // A board of 20-pixel squares. Pixel (0, 0) gives 0 + 0, even, the half transparent
            // colour; pixel (50, 30) gives 2 + 1, odd, the opaque one. These are the two points
            // read back below.
            YBitmap& b = *window->BackgroundBitmap;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 120; ++x)
                    b.GetPixels()[y * 120 + x] =
                        (x / 20 + y / 20) % 2 == 0 ? YColor(230, 200, 40, 128) : YColor(20, 120, 200, 255);
        }
        window->ShowWindow();
        gui.Pump();
        // Asks for a full repaint and lets it happen before the pixels are read.
        window->Invalidate();
        gui.Tick();
        const YBitmap& shown = YWindowSystemX11::FindDescriptor(window.get())->bitmap;
        if (withBitmap)
            YSaveScreenshot(shown, "windows-background-bitmap");
        const YColor corner = shown.GetPixels()[0];
        // Row 30, column 50, which lies inside the 120 x 80 bitmap.
        const YColor inside = shown.GetPixels()[30 * shown.GetWidth() + 50];
        if (withBitmap)
        {
            // Copied as it stands, alpha included.
            EXPECT_EQ(corner, YColor(230, 200, 40, 128));
            EXPECT_EQ(inside, YColor(20, 120, 200, 255));
        }
        else
        {
            EXPECT_EQ(corner, YColor(20, 22, 26));
        }
        const YHeadlessDisplay::Window* native =
            gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
        ASSERT_NE(native, nullptr);
        // An empty shape means the window was given none. The style offers its half shape in both
        // rounds, so only the bitmap can make the difference.
        EXPECT_EQ(native->shape.empty(), withBitmap);
        // The bottom right corner is a resize border only without the bitmap; with it the press moves
        // the window.
        EXPECT_EQ(window->HitTestResizeBorder({299, 199}), withBitmap ? 0 : 2 | 8);
        gui.Press(*window, 299, 199);
        gui.Pump();
        gui.Move(*window, 319, 209);
        gui.Pump();
        // The release comes where the mouse now is in the moved or resized window.
        if (withBitmap)
            gui.Release(*window, 299, 199);
        else
            gui.Release(*window, 319, 209);
        gui.Pump();
        // The mouse went from {299, 199} to {319, 209}. With the bitmap that is a move by 20 and
        // 10 at an unchanged size; without it the corner follows the mouse and the size becomes
        // 319 x 209 at an unchanged position.
        EXPECT_EQ(window->Position, withBitmap ? (YVector2DT<int>{320, 210}) : (YVector2DT<int>{300, 200}));
        EXPECT_EQ(window->Size, withBitmap ? (YVector2DT<int>{300, 200}) : (YVector2DT<int>{319, 209}));
    }
}

namespace
{
// The test style with a cursor table whose "arrowlr" entry has an image of its own.
class ImageCursorStyle : public YTestStyle
{
public:
    // Gives entry 12, the sideways cursor, an opaque 8 x 8 image with its hot spot in the middle.
    // The other entries keep no image, which is what sends the window back to the standard cursor.
    ImageCursorStyle()
    {
        auto image = std::make_unique<YBitmap>(YVector2DT<int>{8, 8});
        image->SetAlpha(255);
        cursors[12].SetImage(std::move(image));
        cursors[12].HotX = 4;
        cursors[12].HotY = 4;
    }
    // Hands out a pointer into the style's own table, valid as long as the style lives; numbers
    // outside 0 to 13 give null.
    YCursor* GetCursor(int32_t cursor) override
    {
        return cursor >= 0 && cursor < 14 ? &cursors[cursor] : nullptr;
    }

    YCursor cursors[14];
};
} // namespace

TEST(YControlMovesTest, TheStylesCursorImageShowsWhereItHasOneAndTheStandardCursorElsewhere)
{
    YHeadlessWindows gui;
    // Must outlive the window, which holds its address and takes cursors from its table; the order
    // of declaration sees to that.
    ImageCursorStyle styled;
    auto window = ShowWindow(gui);
    window->Style = &styled;
    // The left border asks for "arrowlr", which the style draws itself; the bottom for "arrowud", which
    // it leaves to the standard cursor.
    gui.Move(*window, 2, 100);
    gui.Pump();
    // The display lists image cursors as -1, so this tells the style's image from the standard
    // cursor 12.
    EXPECT_EQ(CursorShown(gui, *window), -1);
    gui.Move(*window, 150, 198);
    gui.Pump();
    EXPECT_EQ(CursorShown(gui, *window), 11);
    // Through a resize the window keeps the style's cursor while the mouse is outside it.
    gui.Press(*window, 2, 100);
    gui.Pump();
    // Mode 1 matches the bit of the left edge. The steps after this mean nothing without a running
    // resize, so the test stops here if none began.
    ASSERT_EQ(window->TrackingMode, 1);
    gui.Move(*window, -40, 100);
    gui.Pump();
    // Makes the window choose its cursor again in the middle of the resize, when the image must
    // still win.
    window->UpdateCursor();
    EXPECT_EQ(CursorShown(gui, *window), -1);
    gui.Release(*window, -40, 100);
    gui.Pump();
}

TEST(YControlMovesTest, AWindowShownAgainStaysWhereItsNativeWindowWasMovedWhileHidden)
{
    YHeadlessWindows gui;
    auto window = ShowWindow(gui);
    window->HideWindow();
    gui.Pump();
    // Another program (the window manager, say) moves the hidden window; no event has come in yet.
    const uint64_t native = gui.system->GetNativeWindow(window.get());
    // Moves the native window through the display, behind the control's back, so the control still
    // holds {300, 200} at this point.
    ASSERT_EQ(gui.display->MoveWindow(native, 500, 400), YDisplaySeam::Ok);
    window->ShowWindow();
    // Checked before events are pumped: showing the window must itself pick up the native
    // position. The second check makes sure that the events handled afterwards do not put the old
    // one back.
    EXPECT_EQ(window->Position, (YVector2DT<int>{500, 400}));
    gui.Pump();
    EXPECT_EQ(window->Position, (YVector2DT<int>{500, 400}));
    YDisplayRect frame;
    gui.display->GetWindowRect(native, frame);
    EXPECT_EQ(frame.left, 500);
    EXPECT_EQ(frame.top, 400);
    EXPECT_EQ(window->Size, (YVector2DT<int>{300, 200}));
}

TEST(YControlMovesTest, AWindowGrownBeyondTheScreenIsMovedIntoItAndCutToIt)
{
    struct Case
    {
        const char* name;
        // The size asked for; the two fields after it are the frame expected on the screen.
        YVector2DT<int> size;
        YVector2DT<int> frameAt;
        YVector2DT<int> frameSize;
    };
    // The screen area is 1920 x 1080.
    const Case cases[] = {
        {"wider than the screen", {3000, 200}, {0, 200}, {1920, 200}},
        {"taller than the screen", {300, 2000}, {300, 0}, {300, 1080}},
        {"within the screen it stays where it is", {600, 400}, {300, 200}, {600, 400}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        auto window = ShowWindow(gui);
        // An axis that fits is left alone. A size of 3000 x 200 at {300, 200} moves to x = 0 and
        // is cut to a width of 1920, while y stays 200 and the height 200.
        window->Resize(c.size);
        gui.Pump();
        YDisplayRect frame;
        gui.display->GetWindowRect(gui.system->GetNativeWindow(window.get()), frame);
        EXPECT_EQ((YVector2DT<int>{frame.left, frame.top}), c.frameAt);
        EXPECT_EQ((YVector2DT<int>{frame.right + 1 - frame.left, frame.bottom + 1 - frame.top}), c.frameSize);
        // The control must take over the reduced frame as well, or its layout and the native
        // window would disagree.
        EXPECT_EQ(window->Size, c.frameSize);
        EXPECT_EQ(window->Position, c.frameAt);
    }
}
