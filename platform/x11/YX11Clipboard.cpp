// YX11Clipboard: the X11 CLIPBOARD selection as raw bytes of one type, owned and requested.
#include "platform/x11/YX11Clipboard.h"

#include "platform/x11/YX11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace
{
// Holds one typed block of bytes for other X clients and fetches such a block from whichever
// client owns the clipboard. Set claims the selection and keeps a copy, which Answer then hands
// out for each request until a SelectionClear or Close drops it. Get either returns that copy or
// asks the foreign owner and waits, answering incoming requests itself during the wait. Open must
// come first, since the other calls use its window and atoms.
uint64_t NowMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}
} // namespace

// Closes first, so opening again drops the old window and content. The new window is never mapped;
// it only serves as the selection's owner and as the place where answers arrive.
void YX11Clipboard::Open(_XDisplay* display)
{
    Close();
    m_display = display;
    m_clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_targets = XInternAtom(display, "TARGETS", False);
    m_incr = XInternAtom(display, "INCR", False);
    m_transfer = XInternAtom(display, "YQ_SELECTION", False);
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display, m_window, PropertyChangeMask);
}

// Needs the connection to be still open, because it destroys the window there; the server then
// ends any ownership through that window. A second call does nothing.
void YX11Clipboard::Close()
{
    if (m_display == nullptr)
        return;
    XDestroyWindow(m_display, m_window);
    m_display = nullptr;
    m_window = 0;
    m_owner = false;
    m_type.clear();
    m_bytes.clear();
}

// A SelectionClear for another selection is also reported as handled, but leaves the content
// alone.
bool YX11Clipboard::Handle(const _XEvent& event)
{
    if (event.type == SelectionRequest)
    {
        Answer(event);
        return true;
    }
    if (event.type == SelectionClear)
    {
        if (event.xselectionclear.selection == m_clipboard)
        {
            m_owner = false;
            m_type.clear();
            m_bytes.clear();
        }
        return true;
    }
    return false;
}

// Replies on every path. The reply's property starts as None, which means refusal, and is filled
// in only after the data has been written, so a wrong type, lost ownership or too much data ends
// as a refusal.
void YX11Clipboard::Answer(const _XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Old clients may name no property; the ICCCM convention is then to use the target atom as the
    // property.
    const Atom property = request.property != None ? request.property : request.target;
    Display* d = m_display;
    // The requestor's window may vanish at any moment, and the trap absorbs the resulting error.
    // Run holds a lock that is not recursive, so nothing inside may call Run again.
    YX11ErrorTrap::Run(d,
                       [&]
                       {
                           if (request.selection == m_clipboard && m_owner)
                           {
                               const Atom type = XInternAtom(d, m_type.c_str(), False);
                               // Without incremental transfers an answer fits one request.
                               long limit = XExtendedMaxRequestSize(d);
                               // Zero means the server has no extended requests. Both limits count
                               // units of four bytes: 65535 gives 65535 * 4 - 256 = 261884, so at
                               // most 261883 bytes are sent, with the 256 leaving room for the
                               // request's header.
                               if (limit == 0)
                                   limit = XMaxRequestSize(d);
                               if (request.target == m_targets)
                               {
                                   // Xlib reads format 32 data as an array of longs, even where a
                                   // long has 64 bits; Atom has that width.
                                   const Atom list[2] = {m_targets, type};
                                   XChangeProperty(d, request.requestor, property, XA_ATOM, 32,
                                                   PropModeReplace,
                                                   reinterpret_cast<const unsigned char*>(list), 2);
                                   reply.xselection.property = property;
                               }
                               else if (request.target == type && long(m_bytes.size()) < limit * 4 - 256)
                               {
                                   XChangeProperty(d, request.requestor, property, type, 8, PropModeReplace,
                                                   m_bytes.data(), int(m_bytes.size()));
                                   reply.xselection.property = property;
                               }
                           }
                           XSendEvent(d, request.requestor, False, 0, &reply);
                       });
}

YDisplaySeam::Result YX11Clipboard::Set(const std::string& type, const std::vector<uint8_t>& bytes,
                                        std::string& error)
{
    if (type.empty())
    {
        error = "A clipboard type is needed.";
        return YDisplaySeam::Refused;
    }
    XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
    // XSetSelectionOwner does not report whether it succeeded, so the server is asked who owns the
    // selection now.
    if (XGetSelectionOwner(m_display, m_clipboard) != m_window)
    {
        error = "The X server did not make this display the clipboard's owner.";
        return YDisplaySeam::Refused;
    }
    // Stored only after ownership is confirmed, so a refusal leaves the earlier type and bytes as
    // they were.
    m_owner = true;
    m_type = type;
    m_bytes = bytes;
    return YDisplaySeam::Ok;
}

// Empties `bytes` first, so every result other than Ok leaves it empty. `error` is set only on
// failure.
YDisplaySeam::Result YX11Clipboard::Get(const std::string& type, std::vector<uint8_t>& bytes,
                                        int32_t timeoutMs, std::string& error)
{
    bytes.clear();
    Display* d = m_display;
    const Window owner = XGetSelectionOwner(d, m_clipboard);
    if (owner == None)
    {
        error = "The clipboard is empty.";
        return YDisplaySeam::NoData;
    }
    if (owner == m_window && m_owner)
    {
        if (type != m_type)
        {
            error = "The clipboard holds no \"" + type + "\".";
            return YDisplaySeam::NoData;
        }
        bytes = m_bytes;
        return YDisplaySeam::Ok;
    }
    const Atom target = XInternAtom(d, type.c_str(), False);
    XDeleteProperty(d, m_window, m_transfer);
    XConvertSelection(d, m_clipboard, target, m_transfer, m_window, CurrentTime);
    XFlush(d);
    const uint64_t deadline = NowMs() + uint64_t(std::max(timeoutMs, 0));
    XEvent notify{};
    for (;;)
    {
        // Moves what has arrived on the socket into Xlib's queue without blocking. The queue must
        // be searched before poll, which sees only the socket and would sleep past an event
        // already read.
        XPending(d);
        XEvent request{};
        // Another client may be waiting for this one at the same time; answering here keeps the
        // two from holding each other up.
        while (XCheckTypedEvent(d, SelectionRequest, &request))
            Answer(request);
        if (XCheckTypedWindowEvent(d, m_window, SelectionNotify, &notify))
            break;
        const uint64_t now = NowMs();
        // Tested after the queue, so a timeout of 0 or less still gets one look for an answer.
        if (now >= deadline)
        {
            error = "The clipboard's owner did not answer in time.";
            return YDisplaySeam::NoData;
        }
        pollfd descriptor{ConnectionNumber(d), POLLIN, 0};
        // An unrelated event may end the wait early; the next turn then waits only for the rest.
        // With a deadline of 5000 and a time of 4800 that is 200 ms.
        poll(&descriptor, 1, int(deadline - now));
    }
    if (notify.xselection.property == None)
    {
        error = "The clipboard holds no \"" + type + "\".";
        return YDisplaySeam::NoData;
    }
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts units of four bytes, hence the division. True deletes the property once it
    // has been read to the end.
    const int status = XGetWindowProperty(d, m_window, m_transfer, 0, LONG_MAX / 4, True, AnyPropertyType,
                                          &actual, &format, &count, &after, &data);
    YDisplaySeam::Result result = YDisplaySeam::NoData;
    // INCR is tested before the format because such an answer is not made of bytes either, and
    // would get the less exact message. An empty answer of format 8 is Ok with no bytes.
    if (status != Success || data == nullptr)
        error = "The clipboard's answer cannot be read.";
    else if (actual == m_incr)
        error = "The clipboard's content is too large (incremental transfers are not supported).";
    else if (format != 8)
        error = "The clipboard's answer is not made of bytes.";
    else
    {
        bytes.assign(data, data + count);
        result = YDisplaySeam::Ok;
    }
    if (data != nullptr)
        XFree(data);
    return result;
}
