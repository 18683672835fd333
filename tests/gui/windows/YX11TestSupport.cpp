// Test support for tests on an X server: comparing a window's pixels, answering a selection request.
#include "gui/windows/YX11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

int YCountDifferingPixels(_XDisplay* display, unsigned long window, const uint8_t* rgba, int width,
                          int height)
{
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const auto channel = [](unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        return unsigned((pixel & mask) >> shift);
    };
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const uint8_t* p = &rgba[size_t((y * width + x) * 4)];
            wrong += channel(pixel, attributes.visual->red_mask) != p[0] ||
                     channel(pixel, attributes.visual->green_mask) != p[1] ||
                     channel(pixel, attributes.visual->blue_mask) != p[2];
        }
    XDestroyImage(image);
    return wrong;
}

std::thread YAnswerOneSelectionRequest(_XDisplay* other, unsigned long window, unsigned long type,
                                       std::string reply)
{
    return std::thread(
        [=]
        {
            for (int round = 0; round < 200; ++round)
            {
                pollfd descriptor{ConnectionNumber(other), POLLIN, 0};
                if (XPending(other) == 0)
                    poll(&descriptor, 1, 10);
                XEvent request{};
                if (!XCheckTypedWindowEvent(other, window, SelectionRequest, &request))
                    continue;
                const XSelectionRequestEvent& r = request.xselectionrequest;
                XEvent answer{};
                answer.xselection.type = SelectionNotify;
                answer.xselection.requestor = r.requestor;
                answer.xselection.selection = r.selection;
                answer.xselection.target = r.target;
                answer.xselection.time = r.time;
                answer.xselection.property = r.property;
                XChangeProperty(other, r.requestor, r.property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(reply.data()), int(reply.size()));
                XSendEvent(other, r.requestor, False, 0, &answer);
                XSync(other, False);
                return;
            }
        });
}
