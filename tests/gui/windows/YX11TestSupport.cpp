// Test support for tests on an X server: comparing a window's pixels, answering a selection request.
#include "gui/windows/YX11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>

// Fetches the image from the server and takes it apart with the colour masks of the window's
// visual, so the byte order of the server's pixels does not matter. The result is tightly packed,
// width * 4 bytes a row, which is the layout YCountDifferingPixels compares against.
std::vector<uint8_t> YReadWindowPixels(_XDisplay* display, unsigned long window, int width, int height)
{
    // Lets the server finish the drawing requested on this connection before the image is taken.
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    // Shifts the masked bits down to bit 0: with the mask 0x00FF00 the pixel 0x123456 gives 0x3400
    // >> 8 = 0x34. The mask must not be zero, or the loop finds no set bit. Values are not scaled,
    // so the comparison expects channels of eight bits.
    const auto channel = [](unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        return uint8_t((pixel & mask) >> shift);
    };
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = &rgba[size_t((y * width + x) * 4)];
            p[0] = channel(pixel, attributes.visual->red_mask);
            p[1] = channel(pixel, attributes.visual->green_mask);
            p[2] = channel(pixel, attributes.visual->blue_mask);
            p[3] = 255;
        }
    XDestroyImage(image);
    return rgba;
}

int YCountDifferingPixels(_XDisplay* display, unsigned long window, const uint8_t* rgba, int width,
                          int height)
{
    const std::vector<uint8_t> shown = YReadWindowPixels(display, window, width, height);
    if (shown.empty())
        return -1;
    int wrong = 0;
    // A pixel counts once however many of its channels differ. `rgba` must hold width * height * 4
    // bytes without padding between rows.
    for (size_t i = 0; i < shown.size(); i += 4)
        wrong += shown[i] != rgba[i] || shown[i + 1] != rgba[i + 1] || shown[i + 2] != rgba[i + 2];
    return wrong;
}

std::thread YAnswerOneSelectionRequest(_XDisplay* other, unsigned long window, unsigned long type,
                                       std::string reply, std::atomic<bool>* answered)
{
    // The lambda copies its arguments, so `reply` lives as long as the thread. The connection and
    // `answered` are mere pointers: both must outlive the thread, and the caller should leave
    // `other` alone until it has joined.
    return std::thread(
        [=]
        {
            // Other events for the client (the target's XdndStatus, say) may wait in its queue before the
            // request comes: each round looks for the request, then waits for more from the server.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline)
            {
                XEvent request{};
                // Takes a request for this window out of the queue without blocking and leaves
                // other events there, so a test can still read the drop target's messages
                // afterwards.
                if (!XCheckTypedWindowEvent(other, window, SelectionRequest, &request))
                {
                    pollfd descriptor{ConnectionNumber(other), POLLIN, 0};
                    poll(&descriptor, 1, 10);
                    continue;
                }
                const XSelectionRequestEvent& r = request.xselectionrequest;
                XEvent answer{};
                // The answer repeats the selection, target, time and property of the request, by
                // which the requestor recognises it.
                answer.xselection.type = SelectionNotify;
                answer.xselection.requestor = r.requestor;
                answer.xselection.selection = r.selection;
                answer.xselection.target = r.target;
                answer.xselection.time = r.time;
                answer.xselection.property = r.property;
                // The data must be in the property before the notification goes out, because the
                // requestor reads it as soon as it is notified.
                XChangeProperty(other, r.requestor, r.property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(reply.data()), int(reply.size()));
                XSendEvent(other, r.requestor, False, 0, &answer);
                XSync(other, False);
                if (answered != nullptr)
                    answered->store(true);
                return;
            }
        });
}

void YSendXdndDrop(_XDisplay* other, unsigned long source, unsigned long target, int rootX, int rootY)
{
    const auto atom = [other](const char* name) { return XInternAtom(other, name, False); };
    // Ownership comes before the messages, since the target asks the owner of XdndSelection for
    // the list once it sees the drop.
    XSetSelectionOwner(other, atom("XdndSelection"), source, CurrentTime);
    auto send = [&](const char* name, long l1, long l2, long l3, long l4)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = atom(name);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(other, target, False, NoEventMask, &e);
    };
    // The protocol version sits in the top byte, here 5. The lowest bit stays clear because the
    // offered type fits into the message itself.
    send("XdndEnter", 5L << 24, long(atom("text/uri-list")), 0, 0);
    // Both root coordinates share one value: (60, 70) becomes 60 * 65536 + 70 = 3932230. They must
    // therefore be non-negative and fit into 16 bits.
    send("XdndPosition", 0, long(rootX) << 16 | long(rootY), CurrentTime, long(atom("XdndActionCopy")));
    // Sent without waiting for the target's answer to the position; that answer stays in the queue
    // of `other`.
    send("XdndDrop", 0, CurrentTime, 0, 0);
    XSync(other, False);
}
