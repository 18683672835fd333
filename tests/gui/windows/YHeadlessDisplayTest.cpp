// Tests of the headless display the window system's tests run on.
#include "platform/x11/YHeadlessDisplay.h"

#include <gtest/gtest.h>

namespace
{
// Drives a YHeadlessDisplay directly, without the window system above it, and checks the window
// state, events, clock, cursors and clipboard it simulates. The fixture opens a display for each
// test, creates windows on it and builds button presses to post. Posted events wait in a queue
// until NextEvent takes them, and their times also move the display's clock, which the click
// counts rely on. Calls report through result codes, with a text for some refusals.
class YHeadlessDisplayTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs on a display
    // that did not open.
    void SetUp() override { ASSERT_EQ(m_display.Open(), YDisplaySeam::Ok); }

    // Returns the new window's handle; parent 0 makes a top-level window. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value, so after a failure the test goes
    // on with whatever handle came back.
    uint64_t MakeWindow(int32_t x, int32_t y, int32_t width, int32_t height, uint64_t parent = 0)
    {
        YDisplayWindowRequest request;
        request.parent = parent;
        request.x = x;
        request.y = y;
        request.width = width;
        request.height = height;
        request.title = "Window";
        uint64_t window = 0;
        EXPECT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::Ok) << m_display.GetErrorText();
        return window;
    }

    // Builds the event without posting it. A time of 0 asks the display to fill in its own clock
    // when it is posted.
    YDisplayEvent Press(uint64_t window, int32_t x, int32_t y, uint64_t time)
    {
        YDisplayEvent e;
        e.type = YDisplayEventType::ButtonDown;
        e.window = window;
        e.button = YDisplayButtonLeft;
        e.x = x;
        e.y = y;
        e.time = time;
        return e;
    }

    YHeadlessDisplay m_display;
};
} // namespace

TEST_F(YHeadlessDisplayTest, WindowsKeepWhatTheSeamSetsAndChildrenSitInTheirParents)
{
    const uint64_t top = MakeWindow(100, 50, 300, 200);
    const uint64_t child = MakeWindow(10, 20, 30, 40, top);
    EXPECT_NE(top, child);
    YDisplayRect rect;
    ASSERT_EQ(m_display.GetWindowRect(child, rect), YDisplaySeam::Ok);
    // The child's place counts from its parent: 100 + 10 = 110 and 50 + 20 = 70. Right and bottom
    // are the last pixels inside, so 110 + 30 - 1 = 139 and 70 + 40 - 1 = 109.
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right, 139);
    EXPECT_EQ(rect.bottom, 109);

    EXPECT_EQ(m_display.SetTitle(top, "Editor"), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.SetTransientFor(child, top), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.ShowWindow(top, true), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.RaiseWindow(top, true), YDisplaySeam::Ok);
    const YHeadlessDisplay::Window* w = m_display.FindWindow(top);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->request.title, "Editor");
    EXPECT_TRUE(m_display.IsWindowShown(top));
    EXPECT_EQ(m_display.GetFocus(), top);
    EXPECT_EQ(m_display.GetStacking().back(), top);
    EXPECT_EQ(m_display.FindWindow(child)->transientFor, top);

    // Showing exposes the whole window, moving and resizing report the new frame, as on a server.
    YDisplayEvent e;
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.type, YDisplayEventType::Damage);
    EXPECT_EQ(e.rect.right, 299);
    EXPECT_EQ(e.rect.bottom, 199);
    // The one exposure is all there is: setting the title, the owner and the stacking order queued
    // nothing.
    EXPECT_FALSE(m_display.NextEvent(e));
    ASSERT_EQ(m_display.MoveWindow(top, 120, 60), YDisplaySeam::Ok);
    ASSERT_EQ(m_display.ResizeWindow(top, 100, 80), YDisplaySeam::Ok);
    // The move and the resize are reported one by one and in order. The second carries the final
    // frame: 120 + 100 - 1 = 219 and 60 + 80 - 1 = 139.
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.type, YDisplayEventType::Configure);
    EXPECT_EQ(e.rect.left, 120);
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.type, YDisplayEventType::Configure);
    EXPECT_EQ(e.rect.right, 219);
    EXPECT_EQ(e.rect.bottom, 139);

    // A hidden window loses the focus; a destroyed one is forgotten.
    EXPECT_EQ(m_display.ShowWindow(top, false), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.GetFocus(), 0u);
    EXPECT_EQ(m_display.DestroyWindow(child), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.FindWindow(child), nullptr);
    // A handle stays unusable after its window is destroyed, and calls with it get a code instead
    // of being ignored.
    EXPECT_EQ(m_display.MoveWindow(child, 0, 0), YDisplaySeam::UnknownId);
}

TEST_F(YHeadlessDisplayTest, BadRequestsFailWithCodesAndTexts)
{
    // Starts at a value that is not 0, so the check below shows that a refused request clears the
    // handle.
    uint64_t window = 7;
    YDisplayWindowRequest request;
    request.width = 0;
    EXPECT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::Refused);
    EXPECT_EQ(window, 0u);
    EXPECT_EQ(m_display.GetErrorText(), "A window needs a size of at least 1 x 1.");
    // Each step mends the fault before it, so the next request fails for its own reason.
    request.width = 10;
    request.parent = 999;
    EXPECT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::UnknownId);
    request.parent = 0;
    request.openGL = true;
    EXPECT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::NoOpenGL);
    uint64_t cursor = 0;
    EXPECT_EQ(m_display.CreateStandardCursor(14, cursor), YDisplaySeam::Refused);
    EXPECT_EQ(m_display.GetErrorText(), "There is no standard cursor 14.");

    // A second display, so that the one the fixture opened is not affected.
    YHeadlessDisplay unavailable;
    unavailable.SetUnavailable(true);
    EXPECT_EQ(unavailable.Open(), YDisplaySeam::NoDisplay);
    // Taken back so that the missing display is the one reason left for the request to fail.
    request.openGL = false;
    EXPECT_EQ(unavailable.CreateWindow(request, window), YDisplaySeam::NoDisplay);
}

TEST_F(YHeadlessDisplayTest, UploadsCopyTheDirtyPartClippedToWindowAndBuffer)
{
    const uint64_t window = MakeWindow(0, 0, 4, 3);
    // A 5 x 2 buffer with a padded row: pixel (x, y) holds red x, green y.
    const int32_t stride = 5 * 4 + 8;
    std::vector<uint8_t> buffer(size_t(stride) * 2, 0);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 5; ++x)
        {
            uint8_t* p = &buffer[size_t(y * stride + x * 4)];
            // One is added to both coordinates so that a copied pixel differs from the zeros of an
            // untouched one, even at (0, 0).
            p[0] = uint8_t(x + 1);
            p[1] = uint8_t(y + 1);
            p[2] = 9;
            p[3] = 255;
        }
    // The dirty part is left, top, right, bottom and reaches far outside. The window's width cuts
    // it to x = 1 to 3 and the buffer's height to y = 0 and 1.
    ASSERT_EQ(m_display.UploadPixels(window, buffer.data(), 5, 2, stride, {1, 0, 10, 10}), YDisplaySeam::Ok);
    const std::vector<uint8_t>& pixels = m_display.FindWindow(window)->pixels;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
        {
            const uint8_t* p = &pixels[size_t((y * 4 + x) * 4)];
            const bool copied = x >= 1 && y < 2;
            EXPECT_EQ(p[0], copied ? x + 1 : 0) << x << "," << y;
            EXPECT_EQ(p[1], copied ? y + 1 : 0) << x << "," << y;
        }
    // A stride of 8 cannot hold five pixels of 4 bytes, so the buffer is refused.
    EXPECT_EQ(m_display.UploadPixels(window, buffer.data(), 5, 2, 8, {0, 0, 1, 1}), YDisplaySeam::Refused);

    // A resize keeps what fits.
    ASSERT_EQ(m_display.ResizeWindow(window, 2, 5), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.FindWindow(window)->pixels.size(), 2u * 5u * 4u);
    // Byte 4 is the red of pixel (1, 0), stored as 1 + 1 = 2, and it survives the change of width.
    EXPECT_EQ(m_display.FindWindow(window)->pixels[4], 2);
}

TEST_F(YHeadlessDisplayTest, ScriptedEventsComeInOrderWithRootPointsAndClickCounts)
{
    const uint64_t window = MakeWindow(200, 100, 50, 50);
    m_display.SetTime(1000);
    // Comes out with the time 1000 from the clock, and with the root point 200 + 10 and 100 + 10.
    m_display.PostEvent(Press(window, 10, 10, 0));
    m_display.PostEvent(Press(window, 12, 13, 1300));
    // Only 200 ms after the second press and at the same place, yet it counts as 1, because the
    // pair before it is complete.
    m_display.PostEvent(Press(window, 12, 13, 1500));
    YDisplayEvent key;
    // No place or time is given. The key event takes the pointer's last place, (12, 13) in the
    // window, and the clock stays at 1500.
    key.type = YDisplayEventType::KeyDown;
    key.window = window;
    key.keysym = 0x61;
    key.text = "a";
    m_display.PostEvent(key);

    YDisplayEvent e;
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.time, 1000u);
    EXPECT_EQ(e.rootX, 210);
    EXPECT_EQ(e.rootY, 110);
    EXPECT_EQ(e.clickCount, 1);
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.clickCount, 2);
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.clickCount, 1);
    ASSERT_TRUE(m_display.NextEvent(e));
    EXPECT_EQ(e.type, YDisplayEventType::KeyDown);
    EXPECT_EQ(e.text, "a");
    EXPECT_EQ(e.x, 12);
    EXPECT_EQ(e.rootY, 113);
    EXPECT_EQ(m_display.Now(), 1500u);
    EXPECT_FALSE(m_display.NextEvent(e));

    // The pointer follows the events and can be set and warped.
    int32_t x = 0;
    int32_t y = 0;
    uint32_t buttons = 0;
    uint32_t modifiers = 0;
    ASSERT_EQ(m_display.QueryPointer(x, y, buttons, modifiers), YDisplaySeam::Ok);
    EXPECT_EQ(x, 212);
    EXPECT_EQ(y, 113);
    m_display.SetPointer(5, 6, YDisplayButtonRight, YDisplayModifierShift);
    // Warping changes the place alone; the buttons and modifiers set one line earlier must still
    // be reported.
    m_display.WarpPointer(7, 8);
    ASSERT_EQ(m_display.QueryPointer(x, y, buttons, modifiers), YDisplaySeam::Ok);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(buttons, uint32_t(YDisplayButtonRight));
    EXPECT_EQ(modifiers, uint32_t(YDisplayModifierShift));
}

TEST_F(YHeadlessDisplayTest, WaitingWithoutEventsMovesTheClockInsteadOfBlocking)
{
    const uint64_t window = MakeWindow(0, 0, 10, 10);
    m_display.SetTime(0);
    int rounds = 0;
    YDisplayEvent e;
    // A loop that no event ends runs on simulated time and stops after a bounded number of rounds.
    while (m_display.Now() < 1000 && rounds < 100)
    {
        // False means that nothing arrived, and the clock has moved on by the 25 ms asked for.
        // Reaching 1000 takes 1000 / 25 = 40 rounds; the limit of 100 turns a clock that stands
        // still into a failed check instead of an endless loop.
        if (!m_display.Wait(25))
            ++rounds;
        while (m_display.NextEvent(e))
        {
        }
    }
    EXPECT_EQ(rounds, 40);
    m_display.PostEvent(Press(window, 1, 1, 0));
    // With an event waiting the call returns at once, so the clock stays at 1000.
    EXPECT_TRUE(m_display.Wait(25));
    EXPECT_EQ(m_display.Now(), 1000u);
    // Events of a destroyed window are dropped.
    EXPECT_EQ(m_display.DestroyWindow(window), YDisplaySeam::Ok);
    EXPECT_FALSE(m_display.NextEvent(e));
}

TEST_F(YHeadlessDisplayTest, CursorsShapesWorkAreaAndClipboardAreKept)
{
    const uint64_t window = MakeWindow(0, 0, 2, 2);
    uint64_t standard = 0;
    uint64_t image = 0;
    const uint8_t rgba[4] = {255, 0, 0, 255};
    ASSERT_EQ(m_display.CreateStandardCursor(3, standard), YDisplaySeam::Ok);
    ASSERT_EQ(m_display.CreateImageCursor(rgba, 1, 1, 0, 0, image), YDisplaySeam::Ok);
    // The hot spot must lie inside the image; x = 1 is already outside one that is a single pixel
    // wide.
    EXPECT_EQ(m_display.CreateImageCursor(rgba, 1, 1, 1, 0, image), YDisplaySeam::Refused);
    // The refused call was given the same variable, so a valid cursor is made again before its
    // handle is used.
    ASSERT_EQ(m_display.CreateImageCursor(rgba, 1, 1, 0, 0, image), YDisplaySeam::Ok);
    // The table maps a standard cursor's handle to its number and an image cursor's handle to -1.
    EXPECT_EQ(m_display.GetCursors().at(standard), 3);
    EXPECT_EQ(m_display.GetCursors().at(image), -1);
    EXPECT_EQ(m_display.SetCursor(window, image), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.FindWindow(window)->cursor, image);
    m_display.FreeCursor(image);
    // A freed cursor cannot be set again, even on the window that was showing it.
    EXPECT_EQ(m_display.SetCursor(window, image), YDisplaySeam::UnknownId);

    // One byte per pixel, four for the 2 x 2 window. A null mask further down takes the shape away
    // again.
    const uint8_t mask[4] = {0, 255, 128, 127};
    ASSERT_EQ(m_display.SetShape(window, mask, 2, 2), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.FindWindow(window)->shape.size(), 4u);
    ASSERT_EQ(m_display.SetShape(window, nullptr, 0, 0), YDisplaySeam::Ok);
    EXPECT_TRUE(m_display.FindWindow(window)->shape.empty());

    m_display.SetWorkArea({0, 24, 1919, 1079});
    YDisplayRect area;
    ASSERT_EQ(m_display.GetWorkArea(area), YDisplaySeam::Ok);
    EXPECT_EQ(area.top, 24);

    std::vector<uint8_t> bytes;
    EXPECT_EQ(m_display.GetClipboard("UTF8_STRING", bytes, 0), YDisplaySeam::NoData);
    ASSERT_EQ(m_display.SetClipboard("UTF8_STRING", {'h', 'i'}), YDisplaySeam::Ok);
    // Data is found under the exact name it was stored with; text kept as UTF8_STRING is not
    // offered as text/plain.
    EXPECT_EQ(m_display.GetClipboard("text/plain", bytes, 0), YDisplaySeam::NoData);
    ASSERT_EQ(m_display.GetClipboard("UTF8_STRING", bytes, 0), YDisplaySeam::Ok);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'h', 'i'}));
}
