// Tests of the plain X message box on a real X server (run under xvfb-run).
#include "platform/x11/YNativeMessageBox.h"

#include "gui/windows/YX11TestSupport.h"
#include "platform/x11/YX11ErrorTrap.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <thread>

namespace
{
// The top-level window titled like the box, 0 when there is none. Other tests' windows come and go on
// the same server meanwhile: a window that is gone before its name is read is passed over (its error is
// trapped instead of ending the process).
Window FindBox(Display* display)
{
    Window found = 0;
    YX11ErrorTrap::Run(
        display,
        [&]
        {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
                return;
            for (unsigned i = 0; i < count && found == 0; ++i)
            {
                char* name = nullptr;
                if (XFetchName(display, children[i], &name) != 0 && name != nullptr)
                {
                    if (std::strcmp(name, kYNativeMessageBoxTitle) == 0)
                        found = children[i];
                    XFree(name);
                }
            }
            if (children != nullptr)
                XFree(children);
        });
    return found;
}
} // namespace

TEST(YNativeMessageBoxTest, TheBoxShowsItsTextAndTheCloseButtonEndsIt)
{
    const YX11InputLock input;
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr) << "run the x11 tests under xvfb-run";
    int width = 0;
    bool closed = false;
    // A second client finds the box (as a user sees it), notes its size and presses its close button.
    std::thread user(
        [&]
        {
            for (int round = 0; round < 400 && !closed; ++round)
            {
                const Window box = FindBox(other);
                if (box != 0)
                {
                    XWindowAttributes attributes{};
                    XGetWindowAttributes(other, box, &attributes);
                    width = attributes.width;
                    XEvent close{};
                    close.xclient.type = ClientMessage;
                    close.xclient.window = box;
                    close.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
                    close.xclient.format = 32;
                    close.xclient.data.l[0] = long(XInternAtom(other, "WM_DELETE_WINDOW", False));
                    XSendEvent(other, box, False, 0, &close);
                    XFlush(other);
                    closed = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    const bool shown = YNativeMessageBox("A message for the user\nover two lines");
    user.join();
    XCloseDisplay(other);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_GT(width, 80);
}
