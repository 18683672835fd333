// Tests of the display seam on a real X server (run under xvfb-run): windows, input, pixels, OpenGL and the
// clipboard.
#include "platform/x11/YXlibDisplay.h"

#include "gui/windows/YX11TestSupport.h"
#include "platform/x11/YX11Display.h"
#include "platform/x11/YX11ErrorTrap.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// The tests drive the seam through m_display and use plain Xlib through m_x to cause input and to
// look at what reached the server. Next is the way they receive events, and what it passes over
// collects in m_seen.
class YXlibDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        ASSERT_EQ(m_display.Open(), YDisplaySeam::Ok)
            << m_display.GetErrorText() << " (DISPLAY=" << (display ? display : "unset")
            << "; run the x11 tests under xvfb-run)";
        // Fetched after Open has succeeded. When Open fails, the ASSERT leaves SetUp and the test
        // body does not run, so no test sees the null pointer.
        m_x = YX11Display::Get();
    }

    // Checks with EXPECT because gtest's ASSERT needs a function returning void. After a failure
    // the id is still returned, possibly 0. Events that come before the Damage event end up in
    // m_seen.
    uint64_t MakeShownWindow(int32_t x, int32_t y, int32_t width, int32_t height, bool openGL = false)
    {
        YDisplayWindowRequest request;
        request.x = x;
        request.y = y;
        request.width = width;
        request.height = height;
        request.title = "Seam \xC3\xA9";
        request.openGL = openGL;
        uint64_t window = 0;
        EXPECT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::Ok) << m_display.GetErrorText();
        EXPECT_EQ(m_display.ShowWindow(window, true), YDisplaySeam::Ok);
        // Shown once the server exposes it.
        EXPECT_TRUE(Next([&](const YDisplayEvent& e)
                         { return e.window == window && e.type == YDisplayEventType::Damage; }));
        return window;
    }

    // Takes events until one satisfies `wanted` (true) or two seconds passed (false); the others go to
    // m_seen.
    bool Next(const std::function<bool(const YDisplayEvent&)>& wanted, YDisplayEvent* found = nullptr,
              uint64_t milliseconds = 2000)
    {
        // Empties the queue before each wait, and the wait is at most about 20 milliseconds, so
        // the deadline is looked at regularly. Events behind the one found stay queued for the
        // next call. Those passed over are not offered again, so a test must ask for events in the
        // order they arrive.
        const uint64_t deadline = m_display.Now() + milliseconds;
        while (m_display.Now() < deadline)
        {
            YDisplayEvent e;
            while (m_display.NextEvent(e))
            {
                if (wanted(e))
                {
                    if (found != nullptr)
                        *found = e;
                    return true;
                }
                m_seen.push_back(e);
            }
            m_display.Wait(20);
        }
        return false;
    }

    bool NextOfType(YDisplayEventType type, YDisplayEvent& found)
    {
        return Next([type](const YDisplayEvent& e) { return e.type == type; }, &found);
    }

    // Goes through the server like a real key press, so the event reaches the window that has the
    // focus. The keysym must be on the current keyboard mapping, since the server is given a key
    // code.
    void Key(KeySym keysym, bool press)
    {
        XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, keysym), press ? True : False, 0);
        XSync(m_x, False);
    }

    YXlibDisplay m_display;
    Display* m_x = nullptr;
    std::vector<YDisplayEvent> m_seen;
};
} // namespace

TEST_F(YXlibDisplayTest, AShownWindowShowsTheUploadedPixels)
{
    const int32_t width = 64;
    const int32_t height = 32;
    const uint64_t window = MakeShownWindow(300, 20, width, height);
    YDisplayRect rect;
    ASSERT_EQ(m_display.GetWindowRect(window, rect), YDisplaySeam::Ok);
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 20);
    // The rectangle's right and bottom are the last pixels inside: 300 + 64 - 1 = 363 and 20 + 32
    // - 1 = 51.
    EXPECT_EQ(rect.right, 300 + width - 1);
    EXPECT_EQ(rect.bottom, 20 + height - 1);

    std::vector<uint8_t> buffer(size_t(width * height * 4));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            uint8_t* p = &buffer[size_t((y * width + x) * 4)];
            // Red grows with x up to 252, green with y up to 248, and blue falls from 255 to 192,
            // so no value overflows a byte. No two pixels are alike, so a shifted row or swapped
            // channels show up as differences.
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 8);
            p[2] = uint8_t(255 - x);
            p[3] = 255;
        }
    // The row length is given in bytes, 64 * 4 = 256, and the rectangle to draw includes its last
    // column 63 and last row 31.
    ASSERT_EQ(m_display.UploadPixels(window, buffer.data(), width, height, width * 4,
                                     {0, 0, width - 1, height - 1}),
              YDisplaySeam::Ok);
    const int wrong = YCountDifferingPixels(m_x, Window(window), buffer.data(), width, height);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(m_display.DestroyWindow(window), YDisplaySeam::Ok);
}

TEST_F(YXlibDisplayTest, XTestInputArrivesAsNeutralRecords)
{
    // Held to the end of the test, because pointer, focus and key repeat belong to the whole
    // server and another process would disturb them.
    const YX11InputLock input;
    const uint64_t window = MakeShownWindow(100, 100, 80, 60);
    // The focus is needed for the key events further down, which the server sends to the focused
    // window.
    ASSERT_EQ(m_display.RaiseWindow(window, true), YDisplaySeam::Ok);
    XTestFakeMotionEvent(m_x, DefaultScreen(m_x), 130, 120, 0);
    XSync(m_x, False);
    YDisplayEvent e;
    ASSERT_TRUE(NextOfType(YDisplayEventType::MouseMove, e));
    EXPECT_EQ(e.window, window);
    // The window's origin is (100, 100), so the root position (130, 120) is (30, 20) inside it.
    EXPECT_EQ(e.x, 30);
    EXPECT_EQ(e.y, 20);
    EXPECT_EQ(e.rootX, 130);
    EXPECT_EQ(e.rootY, 120);

    // Two quick clicks: the second press is a double click; the held button shows in the release.
    for (int i = 0; i < 2; ++i)
    {
        // Sent with no delay between them, so that the second press falls within the double-click
        // time. The loop below expects the click counts 1 and 2.
        XTestFakeButtonEvent(m_x, 1, True, 0);
        XTestFakeButtonEvent(m_x, 1, False, 0);
    }
    XSync(m_x, False);
    for (int i = 1; i <= 2; ++i)
    {
        ASSERT_TRUE(NextOfType(YDisplayEventType::ButtonDown, e));
        EXPECT_EQ(e.button, uint32_t(YDisplayButtonLeft));
        EXPECT_EQ(e.clickCount, i);
        ASSERT_TRUE(NextOfType(YDisplayEventType::ButtonUp, e));
        // X reports the button state as it was just before the event, so the button being released
        // is still in it.
        EXPECT_EQ(e.buttons, uint32_t(YDisplayButtonLeft));
    }
    // Wheel buttons: one step each, no release.
    for (unsigned button : {4u, 5u})
    {
        // Button 4 is expected as +120 and button 5 as -120. Their releases are sent as well, so
        // that the check over m_seen below can tell whether one came through.
        XTestFakeButtonEvent(m_x, button, True, 0);
        XTestFakeButtonEvent(m_x, button, False, 0);
    }
    XSync(m_x, False);
    ASSERT_TRUE(NextOfType(YDisplayEventType::Wheel, e));
    EXPECT_EQ(e.wheelDelta, 120);
    ASSERT_TRUE(NextOfType(YDisplayEventType::Wheel, e));
    EXPECT_EQ(e.wheelDelta, -120);

    // Keys: keysym and text, modifiers, and a held key repeating without releases.
    // The server's own auto-repeat, made quick for the test, repeats the held key.
    unsigned delay = 0;
    unsigned interval = 0;
    // The rate is a setting of the server and would outlast this test, so the old values are kept
    // for putting back once the key is released.
    XkbGetAutoRepeatRate(m_x, XkbUseCoreKbd, &delay, &interval);
    // With 20 milliseconds for both values the repeat comes well within the two seconds that Next
    // waits.
    XkbSetAutoRepeatRate(m_x, XkbUseCoreKbd, 20, 20);
    Key(XK_a, true);
    ASSERT_TRUE(NextOfType(YDisplayEventType::KeyDown, e));
    EXPECT_EQ(e.keysym, uint32_t(XK_a));
    EXPECT_EQ(e.text, "a");
    EXPECT_FALSE(e.repeat);
    ASSERT_TRUE(NextOfType(YDisplayEventType::KeyDown, e));
    EXPECT_TRUE(e.repeat);
    Key(XK_a, false);
    XkbSetAutoRepeatRate(m_x, XkbUseCoreKbd, delay, interval);
    // Further repeats may still be queued ahead of the release; they are passed over into m_seen.
    ASSERT_TRUE(NextOfType(YDisplayEventType::KeyUp, e));
    Key(XK_Shift_L, true);
    Key(XK_Control_L, true);
    // Pressed while Shift and Control are down. The condition below asks for this keysym, because
    // the presses of the two modifiers arrive as KeyDown events first.
    Key(XK_Next, true);
    Key(XK_Next, false);
    Key(XK_Control_L, false);
    Key(XK_Shift_L, false);
    ASSERT_TRUE(Next([](const YDisplayEvent& k)
                     { return k.type == YDisplayEventType::KeyDown && k.keysym == XK_Next; },
                     &e));
    EXPECT_EQ(e.modifiers, uint32_t(YDisplayModifierShift | YDisplayModifierCtrl));
    // The two releases of the left button were taken out by NextOfType, so a ButtonUp found in
    // m_seen could only come from buttons 4 and 5.
    for (const YDisplayEvent& seen : m_seen)
        EXPECT_NE(seen.type, YDisplayEventType::ButtonUp) << "a wheel release came through";

    // The pointer is queried and warped on the root.
    ASSERT_EQ(m_display.WarpPointer(140, 150), YDisplaySeam::Ok);
    int32_t x = 0;
    int32_t y = 0;
    uint32_t buttons = 0;
    uint32_t modifiers = 0;
    // The position is relative to the root, not to the window. No button may be reported, as the
    // presses above were released again.
    ASSERT_EQ(m_display.QueryPointer(x, y, buttons, modifiers), YDisplaySeam::Ok);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(buttons, 0u);
}

TEST_F(YXlibDisplayTest, WindowPropertiesCursorsShapeAndWorkArea)
{
    YDisplayWindowRequest request;
    request.width = 20;
    request.height = 10;
    request.type = YDisplayWindowType::PopupMenu;
    uint64_t menu = 0;
    ASSERT_EQ(m_display.CreateWindow(request, menu), YDisplaySeam::Ok);
    uint64_t child = 0;
    request.parent = menu;
    ASSERT_EQ(m_display.CreateWindow(request, child), YDisplaySeam::Ok);
    // A parent that is no window has to come back as a refusal. With Xlib's default error handler
    // the failed request would end the process.
    request.parent = 0x7FFFFFF;
    uint64_t orphan = 0;
    EXPECT_EQ(m_display.CreateWindow(request, orphan), YDisplaySeam::Refused);

    // Gives the first item of a property of `menu`, or 0 when the property is missing or not of
    // format 32. Xlib hands such items over as longs whatever their size on the wire, which is why
    // the data can be read as an Atom.
    const auto atomProperty = [&](const char* name)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Atom value = 0;
        XGetWindowProperty(m_x, Window(menu), XInternAtom(m_x, name, False), 0, 16, False, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        if (data != nullptr && count > 0 && format == 32)
            value = *reinterpret_cast<Atom*>(data);
        if (data != nullptr)
            XFree(data);
        return value;
    };
    EXPECT_EQ(atomProperty("_NET_WM_WINDOW_TYPE"), XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False));
    // Motif hints' first field: the decorations are given (none).
    EXPECT_EQ(atomProperty("_MOTIF_WM_HINTS"), Atom(2));
    ASSERT_EQ(m_display.SetTransientFor(child, menu), YDisplaySeam::Ok);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(m_x, Window(child), &owner));
    EXPECT_EQ(owner, Window(menu));
    // A window owned by one inside another (an embedded editor) is transient for the top-level one.
    request.parent = 0;
    uint64_t dialog = 0;
    ASSERT_EQ(m_display.CreateWindow(request, dialog), YDisplaySeam::Ok);
    // The owner asked for is `child`, which lies inside `menu`. The hint must name `menu`, because
    // a window manager deals with top-level windows.
    ASSERT_EQ(m_display.SetTransientFor(dialog, child), YDisplaySeam::Ok);
    ASSERT_TRUE(XGetTransientForHint(m_x, Window(dialog), &owner));
    EXPECT_EQ(owner, Window(menu));

    uint64_t arrow = 0;
    uint64_t image = 0;
    const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    ASSERT_EQ(m_display.CreateStandardCursor(0, arrow), YDisplaySeam::Ok);
    // The picture is 8 x 8 pixels of four bytes, and its hot spot (3, 4) lies inside it.
    ASSERT_EQ(m_display.CreateImageCursor(pixels.data(), 8, 8, 3, 4, image), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.SetCursor(menu, image), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.SetCursor(menu, arrow), YDisplaySeam::Ok);
    // A standard cursor number the seam does not have is refused and not replaced by another
    // cursor.
    EXPECT_EQ(m_display.CreateStandardCursor(14, arrow), YDisplaySeam::Refused);

    // One byte a pixel. The bytes 65 to 74 are set, that is row 3 from x = 5 to x = 14, and the
    // rest stays outside the shape.
    std::vector<uint8_t> mask(20 * 10, 0);
    for (int x = 5; x < 15; ++x)
        mask[size_t(3 * 20 + x)] = 255;
    ASSERT_EQ(m_display.SetShape(menu, mask.data(), 20, 10), YDisplaySeam::Ok) << m_display.GetErrorText();
    // A null mask of size zero is a valid request too, although it carries no pixels.
    EXPECT_EQ(m_display.SetShape(menu, nullptr, 0, 0), YDisplaySeam::Ok);

    // Xvfb has no window manager: the work area is the root.
    YDisplayRect area;
    ASSERT_EQ(m_display.GetWorkArea(area), YDisplaySeam::Ok);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, DisplayWidth(m_x, DefaultScreen(m_x)) - 1);
    EXPECT_EQ(area.bottom, DisplayHeight(m_x, DefaultScreen(m_x)) - 1);
    // The inner window goes first. Destroying `menu` takes its children along on the server, and
    // `child` would then be an id without a window.
    EXPECT_EQ(m_display.DestroyWindow(child), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.DestroyWindow(menu), YDisplaySeam::Ok);
}

TEST_F(YXlibDisplayTest, ADialogOfAnEmbeddedWindowIsTransientForTheClientWindowAWindowManagerFramed)
{
    // A reparenting window manager's arrangement, made by hand: its frame on the root, the host's client
    // window inside it (marked managed by WM_STATE), and the editor embedded in the client.
    const Window frame = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 10, 10, 400, 300, 0, 0, 0);
    // The client sits 20 pixels down inside the frame, where a title bar would be. Both are made
    // with plain Xlib, so the seam learns of them through the server alone.
    const Window client = XCreateSimpleWindow(m_x, frame, 0, 20, 400, 280, 0, 0, 0);
    const Atom wmState = XInternAtom(m_x, "WM_STATE", False);
    // State 1 is the normal state, and the second value says there is no icon window. Items of
    // format 32 are passed to Xlib as longs, even where a long has 64 bits.
    const long normal[2] = {1, 0};
    XChangeProperty(m_x, client, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(normal), 2);
    XSync(m_x, False);
    YDisplayWindowRequest request;
    request.parent = client;
    request.width = 200;
    request.height = 100;
    uint64_t embedded = 0;
    ASSERT_EQ(m_display.CreateWindow(request, embedded), YDisplaySeam::Ok) << m_display.GetErrorText();
    request.parent = 0;
    request.type = YDisplayWindowType::PopupMenu;
    uint64_t dialog = 0;
    ASSERT_EQ(m_display.CreateWindow(request, dialog), YDisplaySeam::Ok);

    // Going up from the embedded window, the search meets the client with WM_STATE and must stop
    // there. Going on to the child of the root would give the frame.
    ASSERT_EQ(m_display.SetTransientFor(dialog, embedded), YDisplaySeam::Ok);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(m_x, Window(dialog), &owner));
    EXPECT_EQ(owner, client) << "the client window, not the window manager's frame";

    // Both results are cleared first, so a missing property leaves `type` at None and a value from
    // the call before cannot be mistaken for a new one.
    const auto property = [&](const char* name, Atom& type, long& first)
    {
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        type = None;
        first = 0;
        XGetWindowProperty(m_x, Window(dialog), XInternAtom(m_x, name, False), 0, 8, False, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        if (data != nullptr && count > 0)
            first = reinterpret_cast<long*>(data)[0];
        if (data != nullptr)
            XFree(data);
    };
    Atom type = None;
    long first = 0;
    // Decorated: the window manager's frame and title bar (no Motif hints that say otherwise).
    ASSERT_EQ(m_display.SetWindowType(dialog, YDisplayWindowType::Dialog, true), YDisplaySeam::Ok);
    property("_NET_WM_WINDOW_TYPE", type, first);
    EXPECT_EQ(Atom(first), XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DIALOG", False));
    property("_MOTIF_WM_HINTS", type, first);
    EXPECT_EQ(type, Atom(None));
    // Undecorated: the Motif hints give the decorations, none.
    ASSERT_EQ(m_display.SetWindowType(dialog, YDisplayWindowType::Dialog, false), YDisplaySeam::Ok);
    property("_MOTIF_WM_HINTS", type, first);
    EXPECT_EQ(first, 2);
    // A frame goes around the window where it asked to be (static gravity), so that the place it reports
    // is the place a move puts it.
    XSizeHints hints{};
    // The out parameter is needed for the call but not looked at; the flags in `hints` tell
    // whether a gravity was set.
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(m_x, Window(dialog), &hints, &supplied));
    EXPECT_NE(hints.flags & PWinGravity, 0);
    EXPECT_EQ(hints.win_gravity, StaticGravity);
    // An embedded window is no window manager's business.
    EXPECT_EQ(m_display.SetWindowType(embedded, YDisplayWindowType::Dialog, true), YDisplaySeam::Ok);

    EXPECT_EQ(m_display.DestroyWindow(dialog), YDisplaySeam::Ok);
    EXPECT_EQ(m_display.DestroyWindow(embedded), YDisplaySeam::Ok);
    // Takes the client window with it. The embedded window inside it has been destroyed through
    // the seam before.
    XDestroyWindow(m_x, frame);
    XSync(m_x, False);
}

TEST_F(YXlibDisplayTest, EachOpenGLWindowGetsAContextOfItsOwnSharingObjects)
{
    // The two windows lie side by side and differ in size. Neither overlaps the other, so both can
    // be exposed and send the Damage event MakeShownWindow waits for.
    const uint64_t first = MakeShownWindow(0, 0, 32, 32, true);
    const uint64_t second = MakeShownWindow(40, 0, 16, 16, true);
    // A texture made in one window's context is known in the other's: the contexts share objects.
    ASSERT_EQ(m_display.MakeCurrent(first), YDisplaySeam::Ok) << m_display.GetErrorText();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures merely reserves the name. It becomes a texture with the first bind, and
    // without that glIsTexture would answer false even in this context.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Given up before the loop makes contexts current again, so that the loop treats both windows
    // alike.
    m_display.ReleaseCurrent(first);
    for (const uint64_t window : {first, second})
    {
        ASSERT_EQ(m_display.MakeCurrent(window), YDisplaySeam::Ok) << m_display.GetErrorText();
        // In the second round the context is the other window's, so a true answer there shows that
        // the objects are shared.
        EXPECT_EQ(glIsTexture(texture), GLboolean(GL_TRUE));
        // Without a current context this would be null, so it proves that MakeCurrent took effect.
        EXPECT_NE(glGetString(GL_RENDERER), nullptr);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        m_display.SwapBuffers(window);
        m_display.ReleaseCurrent(window);
    }
    YDisplayRect rect;
    ASSERT_EQ(m_display.GetWindowRect(second, rect), YDisplaySeam::Ok);
    EXPECT_EQ(rect.left, 40);
    // A window made without asking for OpenGL gets no context later on; MakeCurrent reports that
    // with a result of its own.
    const uint64_t plain = MakeShownWindow(0, 40, 8, 8);
    EXPECT_EQ(m_display.MakeCurrent(plain), YDisplaySeam::NoOpenGL);
}

TEST_F(YXlibDisplayTest, TheClipboardRoundTripsWithASecondClient)
{
    // The clipboard is one for the whole server, so another test process taking it midway would
    // break both directions.
    const YX11InputLock input;
    // A connection of its own makes this a separate client to the server, although it lives in the
    // same process.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    // Not shown at any time: it serves as the address for selection requests and answers.
    const Window otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(other, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(other, "UTF8_STRING", False);
    const Atom property = XInternAtom(other, "TEST_SELECTION", False);
    // Six bytes for five characters, because the accented letter takes two in UTF-8. The
    // comparison is made on bytes.
    const std::string text = "h\xC3\xA9llo";

    // This display owns it; the other client asks and gets the bytes.
    ASSERT_EQ(m_display.SetClipboard("UTF8_STRING", std::vector<uint8_t>(text.begin(), text.end())),
              YDisplaySeam::Ok);
    XConvertSelection(other, clipboard, utf8, property, otherWindow, CurrentTime);
    XFlush(other);
    XEvent notify{};
    bool answered = false;
    const uint64_t deadline = m_display.Now() + 2000;
    // Both clients run on this one thread. Taking the events of m_display lets it serve the
    // request, and after that the other connection is checked for the answer. A blocking wait on
    // either side would leave the other without a turn.
    while (!answered && m_display.Now() < deadline)
    {
        m_display.Wait(10);
        YDisplayEvent ignored;
        while (m_display.NextEvent(ignored))
        {
        }
        XSync(other, False);
        answered = XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &notify);
    }
    ASSERT_TRUE(answered);
    // An owner that cannot deliver answers with no property, so this tells a delivered text from a
    // refusal.
    ASSERT_EQ(notify.xselection.property, property);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts units of four bytes, so up to 4096 bytes are read. True deletes the
    // property once it has been read to its end.
    XGetWindowProperty(other, otherWindow, property, 0, 1024, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), text);
    XFree(data);

    // The other client owns it; this display asks, while the other answers from a thread of its own.
    XSetSelectionOwner(other, clipboard, otherWindow, CurrentTime);
    // The server keeps no order between two connections, so the new ownership must have reached it
    // before m_display asks for the clipboard.
    XSync(other, False);
    const std::string reply = "from the other client";
    // GetClipboard blocks until the answer comes or two seconds pass, so the answer has to be
    // given on another thread.
    std::thread owner = YAnswerOneSelectionRequest(other, otherWindow, utf8, reply);
    std::vector<uint8_t> bytes;
    const YDisplaySeam::Result result = m_display.GetClipboard("UTF8_STRING", bytes, 2000);
    // Joined before anything is checked and before `other` is used here again, as the thread works
    // on that connection.
    owner.join();
    EXPECT_EQ(result, YDisplaySeam::Ok) << m_display.GetErrorText();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), reply);
    XDestroyWindow(other, otherWindow);
    XCloseDisplay(other);
}

TEST_F(YXlibDisplayTest, FocusMovesAndTheCloseButtonArriveAsRecords)
{
    const YX11InputLock input;
    const uint64_t window = MakeShownWindow(500, 300, 40, 30);
    YDisplayEvent e;
    ASSERT_EQ(m_display.RaiseWindow(window, true), YDisplaySeam::Ok);
    ASSERT_TRUE(NextOfType(YDisplayEventType::FocusGained, e));
    EXPECT_EQ(e.window, window);

    ASSERT_EQ(m_display.MoveWindow(window, 520, 310), YDisplaySeam::Ok);
    ASSERT_EQ(m_display.ResizeWindow(window, 50, 20), YDisplaySeam::Ok);
    // The move alone may send a Configure event with the old height, where the difference is 29.
    // Waiting for 19, which stands for 20 rows, skips it and gets the final rectangle.
    ASSERT_TRUE(Next([](const YDisplayEvent& c)
                     { return c.type == YDisplayEventType::Configure && c.rect.bottom - c.rect.top == 19; },
                     &e));
    EXPECT_EQ(e.rect.left, 520);
    EXPECT_EQ(e.rect.top, 310);
    // The last column inside: 520 + 50 - 1 = 569.
    EXPECT_EQ(e.rect.right, 569);

    // The window manager's close button.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = Window(window);
    close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is how a window manager's request reaches it.
    XSendEvent(m_x, Window(window), False, NoEventMask, &close);
    XFlush(m_x);
    ASSERT_TRUE(NextOfType(YDisplayEventType::CloseRequest, e));
    EXPECT_EQ(e.window, window);

    // Giving the focus to the root window takes it away from this one without destroying or hiding
    // it.
    XSetInputFocus(m_x, DefaultRootWindow(m_x), RevertToNone, CurrentTime);
    XFlush(m_x);
    ASSERT_TRUE(NextOfType(YDisplayEventType::FocusLost, e));
    EXPECT_EQ(e.window, window);
    EXPECT_EQ(m_display.DestroyWindow(window), YDisplaySeam::Ok);
    // Asking about a window that is gone must answer false and not fail.
    EXPECT_FALSE(m_display.IsWindowShown(window));
}

TEST_F(YXlibDisplayTest, KeysOfOtherLayoutsTypeUtf8Text)
{
    const YX11InputLock input;
    const uint64_t window = MakeShownWindow(600, 100, 30, 30);
    ASSERT_EQ(m_display.RaiseWindow(window, true), YDisplaySeam::Ok);
    XTestFakeMotionEvent(m_x, DefaultScreen(m_x), 610, 110, 0);
    // A key of no symbol becomes Cyrillic a for the test.
    int low = 0;
    int high = 0;
    XDisplayKeycodes(m_x, &low, &high);
    int perCode = 0;
    // A flat table with perCode symbols for each key code, starting at `low`. Both ends of the
    // range count, hence the + 1.
    KeySym* map = XGetKeyboardMapping(m_x, KeyCode(low), high - low + 1, &perCode);
    int spare = 0;
    // Searches downwards from the highest code and stops at the first free one. Zero can stand for
    // "none found" because X key codes start at 8.
    for (int code = high; code >= low && spare == 0; --code)
    {
        bool empty = true;
        // The symbols of a code start at (code - low) * perCode. With low 8 and 7 symbols a code,
        // code 10 has the entries 14 to 20.
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        spare = empty ? code : 0;
    }
    XFree(map);
    ASSERT_NE(spare, 0);
    KeySym cyrillic = XK_Cyrillic_a;
    // Changes the keyboard of the whole server, so it relies on the input lock and has to be
    // undone below.
    XChangeKeyboardMapping(m_x, spare, 1, &cyrillic, 1);
    XSync(m_x, False);
    XTestFakeKeyEvent(m_x, unsigned(spare), True, 0);
    XTestFakeKeyEvent(m_x, unsigned(spare), False, 0);
    XSync(m_x, False);
    YDisplayEvent e;
    // Kept in a variable and asserted after the mapping is back: an ASSERT here would leave the
    // test with the changed key still on the server.
    const bool typed = NextOfType(YDisplayEventType::KeyDown, e);
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(m_x, spare, 1, &none, 1);
    XSync(m_x, False);
    ASSERT_TRUE(typed);
    EXPECT_EQ(e.keysym, uint32_t(XK_Cyrillic_a));
    // The two bytes are the UTF-8 form of U+0430, the same letter as the keysym.
    EXPECT_EQ(e.text, "\xD0\xB0");
}

TEST_F(YXlibDisplayTest, FilesDroppedByASecondClientArriveByXdnd)
{
    const YX11InputLock input;
    const uint64_t window = MakeShownWindow(50, 50, 200, 100);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    // Serves as the drag's source and as the owner of the selection; it does not have to be on the
    // screen for that.
    const Window source = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const auto atom = [other](const char* name) { return XInternAtom(other, name, False); };
    const Atom uriList = atom("text/uri-list");

    // A drop target announces version 5; other windows announce nothing.
    const auto announced = [&]
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(other, Window(window), atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                           &count, &after, &data);
        // Minus one stands for a window without the property, so it cannot be confused with a
        // version number.
        const long version = data != nullptr && count == 1 ? long(*reinterpret_cast<Atom*>(data)) : -1;
        if (data != nullptr)
            XFree(data);
        return version;
    };
    EXPECT_EQ(announced(), -1);
    ASSERT_EQ(m_display.SetDropTarget(window, true), YDisplaySeam::Ok);
    EXPECT_EQ(announced(), 5);

    // Enter, a position at (10, 20) of the window, and the drop, as a file manager sends them.
    YDisplayRect frame;
    // The messages carry root coordinates, so the window's real place is asked for and not taken
    // from the request.
    ASSERT_EQ(m_display.GetWindowRect(window, frame), YDisplaySeam::Ok);
    // The messages go out before the answering thread starts, so `other` is not used by two
    // threads at once. A request that comes early waits in its queue.
    YSendXdndDrop(other, source, Window(window), frame.left + 10, frame.top + 20);
    // The escaped blank and the line end are expected unchanged in the event: the list is passed
    // on as the source sent it.
    const std::string list = "file:///tmp/a%20b.wav\r\n";
    std::thread owner = YAnswerOneSelectionRequest(other, source, uriList, list);
    // The drop ends when the list came, which the second client answers within its own ten seconds.
    YDisplayEvent dropped;
    const bool arrived = Next(
        [&](const YDisplayEvent& e) { return e.type == YDisplayEventType::FilesDropped; }, &dropped, 10000);
    // Comes before the ASSERT, since leaving the test with the thread still joinable would end the
    // process.
    owner.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(dropped.window, window);
    EXPECT_EQ(dropped.text, list);
    EXPECT_EQ(dropped.x, 10);
    EXPECT_EQ(dropped.y, 20);
    // Tells the source that the drop is over. The flag says whether the files were taken and comes
    // back as the 1 of XdndFinished below.
    m_display.FinishDrop(window, true);

    // The source was told the list is welcome, and that the drop finished with the files taken.
    XSync(other, False);
    std::vector<std::pair<Atom, long>> answers;
    XEvent e{};
    // The answering thread took just the selection request out of the queue, so the target's
    // messages are still here in their order.
    while (XCheckTypedWindowEvent(other, source, ClientMessage, &e))
        answers.emplace_back(e.xclient.message_type, e.xclient.data.l[1]);
    // One position was sent, so one status is expected, followed by one finish. The 1 in both
    // means accepted.
    const std::vector<std::pair<Atom, long>> expected = {{atom("XdndStatus"), 1}, {atom("XdndFinished"), 1}};
    EXPECT_EQ(answers, expected);
    XDestroyWindow(other, source);
    XCloseDisplay(other);
}

TEST_F(YXlibDisplayTest, AnEmbeddedWindowIsViewableOnceTheHostShowsTheWindowsThatHoldIt)
{
    // A host on a connection of its own hands over a window not yet on the screen, then takes it into its
    // shown editor window, as Ardour does with a VST 2 editor.
    Display* host = XOpenDisplay(nullptr);
    ASSERT_NE(host, nullptr);
    const Window given = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 200, 150, 0, 0, 0);
    const Window editor = XCreateSimpleWindow(host, DefaultRootWindow(host), 50, 50, 300, 250, 0, 0, 0);
    // The two windows must exist on the server before m_display, which is another connection,
    // names one of them as a parent.
    XSync(host, False);
    YDisplayWindowRequest request;
    request.parent = uint64_t(given);
    request.width = 120;
    request.height = 80;
    uint64_t window = 0;
    ASSERT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::Ok) << m_display.GetErrorText();
    ASSERT_EQ(m_display.ShowWindow(window, true), YDisplaySeam::Ok);
    XSync(m_x, False);
    // Shown means that the window itself is mapped. Viewable also needs its ancestors to be
    // mapped, and `given` is not yet.
    EXPECT_TRUE(m_display.IsWindowShown(window));
    EXPECT_FALSE(m_display.IsWindowViewable(window)) << "inside a window the host has not shown";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool viewable;
    };
    // The steps build on one another. After the second the given window is mapped but the editor
    // around it is not, so the result is still false. The third maps the last ancestor. The fourth
    // hides that ancestor again, while the embedded window itself stays mapped.
    const Step steps[] = {
        {"the given window is taken into the editor window",
         [&] { XReparentWindow(host, given, editor, 0, 20); }, false},
        {"and shown there", [&] { XMapWindow(host, given); }, false},
        {"the editor window is shown", [&] { XMapWindow(host, editor); }, true},
        {"and hidden again", [&] { XUnmapWindow(host, editor); }, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        // Makes sure the server has carried out the host's request before m_display asks, as the
        // two connections are not ordered.
        XSync(host, False);
        XSync(m_x, False);
        EXPECT_EQ(m_display.IsWindowViewable(window), step.viewable);
    }
    EXPECT_FALSE(m_display.IsWindowViewable(0)) << "an unknown window";
    // Goes before the editor window, whose destruction takes the given window and whatever is
    // still inside it along.
    m_display.DestroyWindow(window);
    XDestroyWindow(host, editor);
    XSync(host, False);
    XCloseDisplay(host);
}

TEST_F(YXlibDisplayTest, AWindowWhoseHostDestroysItsParentLeavesTheProcessRunning)
{
    // The host's own connection and window, as a plug-in host holds them.
    Display* host = XOpenDisplay(nullptr);
    ASSERT_NE(host, nullptr);
    const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 200, 150, 0, 0, 0);
    XMapWindow(host, parent);
    XSync(host, False);

    YDisplayWindowRequest request;
    request.parent = uint64_t(parent);
    request.width = 120;
    request.height = 80;
    uint64_t window = 0;
    ASSERT_EQ(m_display.CreateWindow(request, window), YDisplaySeam::Ok) << m_display.GetErrorText();
    ASSERT_EQ(m_display.ShowWindow(window, true), YDisplaySeam::Ok);
    XSync(m_x, False);
    // Taken before the parent goes, so that the comparison at the end counts refusals caused by
    // this test and not earlier ones.
    const int64_t before = YX11ErrorTrap::GetIgnoredErrorCount();

    // The host destroys its window first; the library's window goes with it, and everything the library
    // does on it from now on is refused by the server. Xlib's own handler would end the process at the
    // first refusal.
    XDestroyWindow(host, parent);
    // The window must be gone on the server before the calls below, or some of them would still
    // succeed.
    XSync(host, False);
    const std::vector<uint8_t> pixels(size_t(120 * 80 * 4), 0x80);
    // Position and width change with the round, and showing alternates between true, false and
    // true, so the calls are not mere repeats of the round before.
    for (int round = 0; round < 3; ++round)
    {
        // The results of these calls are not checked, as what counts is that the process lives on.
        // The source buffer has the full 120 * 80 * 4 = 38400 bytes the call describes.
        m_display.UploadPixels(window, pixels.data(), 120, 80, 120 * 4, YDisplayRect{0, 0, 119, 79});
        m_display.MoveWindow(window, 10 + round, 10);
        m_display.ResizeWindow(window, 100 + round, 70);
        m_display.SetTitle(window, "gone");
        m_display.RaiseWindow(window, true);
        m_display.ShowWindow(window, round % 2 == 0);
        YDisplayRect rect;
        m_display.GetWindowRect(window, rect);
        EXPECT_FALSE(m_display.IsWindowViewable(window));
        // X errors arrive later than the request that caused them. Waiting here brings the
        // refusals of this round in before the next one starts.
        XSync(m_x, False);
    }
    m_display.DestroyWindow(window);
    XSync(m_x, False);
    YDisplayEvent e;
    // Events about the vanished window may still be queued, and taking them must work as well.
    while (m_display.NextEvent(e))
    {
    }
    // Shows that the server really refused requests and that the trap caught them. Without this
    // the test would also pass if nothing had been sent.
    EXPECT_GT(YX11ErrorTrap::GetIgnoredErrorCount(), before);
    XCloseDisplay(host);
}
