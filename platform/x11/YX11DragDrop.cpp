// YX11DragDrop: XDND enter, position, drop and leave, and the transfer of the uri list.
#include "platform/x11/YX11DragDrop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

// Follows one drag at a time from enter to drop and turns the drop into a single event. Enter
// records the source, the target and whether a uri list is offered; each position is answered from
// that record. A drop with a list asks for the data and completes when the SelectionNotify
// arrives, while one without completes at once. Dropped then moves the two windows into the finish
// pair, where they wait until Finish answers the source. Open must run first, as Handle, MakeAware
// and Finish do nothing without a display.
void YX11DragDrop::Open(_XDisplay* display)
{
    m_display = display;
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    m_aware = atom("XdndAware");
    m_enter = atom("XdndEnter");
    m_position = atom("XdndPosition");
    m_status = atom("XdndStatus");
    m_leave = atom("XdndLeave");
    m_drop = atom("XdndDrop");
    m_finished = atom("XdndFinished");
    m_selection = atom("XdndSelection");
    m_typeList = atom("XdndTypeList");
    m_copy = atom("XdndActionCopy");
    m_uriList = atom("text/uri-list");
    m_property = atom("YQ_XDND_DATA");
}

void YX11DragDrop::MakeAware(unsigned long window, bool aware)
{
    if (m_display == nullptr)
        return;
    if (!aware)
    {
        XDeleteProperty(m_display, window, m_aware);
        return;
    }
    // Held in an Atom because Xlib expects format 32 data as longs.
    const Atom version = 5;
    XChangeProperty(m_display, window, m_aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
}

// The message goes to `source`, but l[0] names this side's window, as XDND asks of a target's
// replies. l[3] stays 0.
void YX11DragDrop::Send(unsigned long source, unsigned long target, unsigned long type, long l1, long l2,
                        long l4)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = m_display;
    e.xclient.window = source;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(target);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[4] = l4;
    XSendEvent(m_display, source, False, NoEventMask, &e);
    XFlush(m_display);
}

// The zero l[2] and l[3] describe an empty rectangle, so there is no area in which the source may
// stop sending positions.
void YX11DragDrop::SendStatus(bool accept)
{
    Send(m_source, m_target, m_status, accept ? 1 : 0, 0, accept ? long(m_copy) : 0);
}

// Clears the pair after sending, so a second call for the same drop sends nothing.
void YX11DragDrop::Finish(unsigned long window, bool accepted)
{
    if (m_display == nullptr || m_finishSource == 0 || m_finishTarget != window)
        return;
    Send(m_finishSource, m_finishTarget, m_finished, accepted ? 1 : 0, accepted ? long(m_copy) : 0, 0);
    m_finishSource = 0;
    m_finishTarget = 0;
}

void YX11DragDrop::Dropped(YDisplayEvent& out, const std::string& bytes)
{
    out.type = YDisplayEventType::FilesDropped;
    out.window = m_target;
    out.text = bytes;
    out.rootX = m_rootX;
    out.rootY = m_rootY;
    // Copied before Reset, which zeroes the running drag's windows.
    m_finishSource = m_source;
    m_finishTarget = m_target;
    Reset();
}

// Leaves the finish pair alone: a new drag may enter while the last drop still waits for its
// answer.
void YX11DragDrop::Reset()
{
    m_source = 0;
    m_target = 0;
    m_offered = false;
    m_waiting = false;
}

int YX11DragDrop::Handle(const _XEvent& event, YDisplayEvent& out)
{
    if (m_display == nullptr)
        return 0;
    if (event.type == SelectionNotify)
    {
        const XSelectionEvent& notify = event.xselection;
        // An answer for another selection or window, such as the clipboard's, is left for other
        // handlers.
        if (!m_waiting || notify.selection != m_selection || notify.requestor != m_target)
            return 0;
        std::string bytes;
        // None means the source refused. The drop is still reported, with empty bytes, so that
        // Finish can release the source.
        if (notify.property != None)
        {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // The length counts units of four bytes: 1048576 / 4 = 262144.
            if (XGetWindowProperty(m_display, m_target, m_property, 0, kMaxListBytes / 4, True,
                                   AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                data != nullptr)
            {
                if (format == 8)
                    bytes.assign(reinterpret_cast<const char*>(data), count);
                XFree(data);
            }
        }
        Dropped(out, bytes);
        return 2;
    }
    if (event.type != ClientMessage)
        return 0;
    const XClientMessageEvent& message = event.xclient;
    const unsigned long type = message.message_type;
    if (type == m_enter)
    {
        // Clears a drag whose leave never came, so its offer does not carry over to this one.
        Reset();
        m_source = static_cast<unsigned long>(message.data.l[0]);
        m_target = message.window;
        // More than three types: they are in the source's XdndTypeList.
        if ((message.data.l[1] & 1) != 0)
        {
            Atom listType = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // False leaves the property in place, since it belongs to the source. The atoms come
            // back as longs, which is why the cast below fits.
            if (XGetWindowProperty(m_display, m_source, m_typeList, 0, 256, False, XA_ATOM, &listType,
                                   &format, &count, &after, &data) == Success &&
                data != nullptr)
            {
                const Atom* atoms = reinterpret_cast<const Atom*>(data);
                for (unsigned long i = 0; i < count; ++i)
                    m_offered = m_offered || atoms[i] == m_uriList;
                XFree(data);
            }
        }
        // The message itself has room for three types. Unused places are 0, which no interned atom
        // equals.
        for (int i = 2; i < 5; ++i)
            m_offered = m_offered || static_cast<unsigned long>(message.data.l[i]) == m_uriList;
        return 1;
    }
    // Without an enter, or from another source, the drag messages are consumed with no effect;
    // other messages are passed on.
    if (m_source == 0 || static_cast<unsigned long>(message.data.l[0]) != m_source)
        return type == m_position || type == m_drop || type == m_leave ? 1 : 0;
    if (type == m_position)
    {
        // x is in the upper 16 bits and y in the lower: 0x012C00C8 gives 300 and 200.
        m_rootX = int((message.data.l[2] >> 16) & 0xffff);
        m_rootY = int(message.data.l[2] & 0xffff);
        SendStatus(m_offered);
        return 1;
    }
    if (type == m_leave)
    {
        Reset();
        return 1;
    }
    if (type == m_drop)
    {
        if (!m_offered)
        {
            // Nothing we can read: reported as a drop without data.
            Dropped(out, std::string());
            return 2;
        }
        // Lets the SelectionNotify branch accept the answer. Source and target must stay set until
        // then, because that branch and Dropped use them. The drop's own timestamp goes into the
        // request.
        m_waiting = true;
        XConvertSelection(m_display, m_selection, m_uriList, m_property, m_target, Time(message.data.l[2]));
        XFlush(m_display);
        return 1;
    }
    return 0;
}
