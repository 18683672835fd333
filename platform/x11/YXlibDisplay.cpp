// YXlibDisplay: the display seam on an X server through Xlib, with GLX for OpenGL windows.
#include "platform/x11/YXlibDisplay.h"

#include "platform/x11/YGLXSurface.h"
#include "platform/x11/YX11Clipboard.h"
#include "platform/x11/YX11Display.h"
#include "platform/x11/YX11DragDrop.h"
#include "platform/x11/YX11ErrorTrap.h"
#include "platform/x11/YX11InputTranslator.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>

namespace
{
// What the display keeps for one window of its own, under the window's X id. The unique_ptr makes
// a record movable but not copyable. CreateWindow fills it, and DestroyWindow releases the GC, the
// context and the surface before it erases the record.
struct WindowRecord
{
    std::unique_ptr<YGLXSurface> gl;
    GC gc = nullptr;
    // The input context that types the window's keys in UTF-8; null without an input method.
    XIC context = nullptr;
    // Visual and depth are read back from the server after creation, since a plain window takes
    // both from its parent. UploadPixels must build its images to match them.
    Visual* visual = nullptr;
    int depth = 0;
    // Set once at creation, when the parent is the root. Window manager properties are written
    // only for such windows.
    bool topLevel = true;
    // What ShowWindow last asked for, not what the server has done; IsWindowViewable asks the
    // server.
    bool shown = false;
};

// The cursor font's shape for each standard cursor value (arrow, wait, cross, ibeam, link, no, pen,
// eraser, selection, move, size, up-down, left-right, hollow); cursorfont.h numbers.
constexpr unsigned kStandardShapes[14] = {68, 150, 34, 152, 60, 24, 86, 68, 68, 52, 108, 116, 108, 68};

// The position of a colour mask's lowest set bit, by which UploadPixels moves an 8-bit channel
// into place: 0xFF0000 gives 16, 0xFF00 gives 8 and 0xFF gives 0. An empty mask also gives 0;
// without the test for it the loop would not end.
int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

// The state behind the display's methods. `display` is null until Open succeeds. Until then
// `windows` is empty, so methods that look a window up first fail there, and the others test
// `display` themselves. `windows` and `cursors` hold the ids made here, and ids from outside are
// checked against them before use.
struct YXlibDisplay::Impl
{
    Display* display = nullptr;
    Window root = 0;
    bool shape = false;
    std::map<uint64_t, WindowRecord> windows;
    std::set<uint64_t> cursors;
    YX11InputTranslator input;
    XIM inputMethod = nullptr;
    YX11Clipboard clipboard;
    YX11DragDrop dragDrop;

    Atom wmProtocols = 0, wmDelete = 0, netWmName = 0, utf8 = 0, windowType = 0, typeNormal = 0,
         typeDialog = 0, typePopup = 0, motifHints = 0, workArea = 0, currentDesktop = 0, wmState = 0;

    // Null for an id that is not ours. The pointer stays good while other windows are added, since
    // a map does not move its entries, but DestroyWindow ends it.
    WindowRecord* Find(uint64_t window)
    {
        const auto found = windows.find(window);
        return found == windows.end() ? nullptr : &found->second;
    }

    // The window manager's window type and decoration of a top-level window: the extended hints' type,
    // and the Motif hints of an undecorated window (decorations given, none); a decorated one has none, so
    // that the window manager decorates it as its type asks.
    void WriteWindowType(Window window, YDisplayWindowType type, bool decorated)
    {
        const Atom atom = type == YDisplayWindowType::PopupMenu ? typePopup
                          : type == YDisplayWindowType::Dialog  ? typeDialog
                                                                : typeNormal;
        // Xlib takes property data of format 32 as an array of long, even where long has 64 bits.
        // That is why an Atom is passed here and the hints below are long; an array of 32-bit
        // integers would be read wrongly.
        XChangeProperty(display, window, windowType, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&atom), 1);
        if (decorated)
        {
            // The property is deleted, not just left alone, because SetWindowType can turn an
            // undecorated window back into a decorated one.
            XDeleteProperty(display, window, motifHints);
            return;
        }
        // Motif hints: flags = decorations given (2), decorations = none.
        const long hints[5] = {2, 0, 0, 0, 0};
        XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    }

    // Whether a window manager took the window on (ICCCM: it keeps WM_STATE on the windows it manages).
    bool Managed(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A length of 0 asks for no data, only whether the property exists: for a missing property
        // the call still succeeds but gives the type None. So both conditions are needed.
        const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                              &format, &count, &after, &data) == Success &&
                           type != None;
        if (data != nullptr)
            XFree(data);
        return found;
    }
};

YXlibDisplay::YXlibDisplay()
    : m_impl(std::make_unique<Impl>())
{
}

// Input contexts must go before the input method they belong to, so the windows are destroyed
// first and XCloseIM comes after.
YXlibDisplay::~YXlibDisplay()
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return;
    // DestroyWindow erases the entry it is given, which is what ends this loop. A range-for over
    // the map would be left with an invalid iterator.
    while (!s.windows.empty())
        DestroyWindow(s.windows.begin()->first);
    for (const uint64_t cursor : s.cursors)
        XFreeCursor(s.display, Cursor(cursor));
    s.clipboard.Close();
    if (s.inputMethod != nullptr)
        XCloseIM(s.inputMethod);
    // The connection is not closed here. The sync sends the buffered requests and waits until the
    // server has worked through them; False keeps the queued events.
    XSync(s.display, False);
}

// Keeps the text and hands the code back, so that a method can fail in one return statement. Open,
// CreateWindow and the clipboard methods clear the text when they succeed and the other methods
// leave it, so success is told by the result and not by an empty text.
YDisplaySeam::Result YXlibDisplay::Fail(Result code, const std::string& text)
{
    m_error = text;
    return code;
}

// A second call on an open display does nothing and gives Ok. A failed one leaves `display` null,
// so Open can be tried again.
YDisplaySeam::Result YXlibDisplay::Open()
{
    Impl& s = *m_impl;
    if (s.display != nullptr)
        return Ok;
    std::string error;
    Display* display = YX11Display::Open(error);
    if (display == nullptr)
        return Fail(NoDisplay, error);
    s.display = display;
    s.root = DefaultRootWindow(display);
    // False makes the server create a name it does not know yet, so these atoms can be compared
    // and written even when no window manager has used them.
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    s.wmProtocols = atom("WM_PROTOCOLS");
    s.wmDelete = atom("WM_DELETE_WINDOW");
    s.netWmName = atom("_NET_WM_NAME");
    s.utf8 = atom("UTF8_STRING");
    s.windowType = atom("_NET_WM_WINDOW_TYPE");
    s.typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
    s.typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
    s.typePopup = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    s.motifHints = atom("_MOTIF_WM_HINTS");
    s.workArea = atom("_NET_WORKAREA");
    s.currentDesktop = atom("_NET_CURRENT_DESKTOP");
    s.wmState = atom("WM_STATE");
    int eventBase = 0;
    int errorBase = 0;
    s.shape = XShapeQueryExtension(display, &eventBase, &errorBase) != 0;
    Bool supported = False;
    // Without this the server sends a release before each repeated press. The translator would
    // then clear the key's bit each time and no press would be marked as a repeat.
    XkbSetDetectableAutoRepeat(display, True, &supported);
    s.clipboard.Open(display);
    s.dragDrop.Open(display);
    // The local input method (no input method server is asked for): UTF-8 text for every keyboard
    // layout. Without it keys type Latin-1 text.
    s.inputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
    m_error.clear();
    return Ok;
}

// Makes a hidden window, which ShowWindow maps later. `window` stays 0 unless everything needed
// succeeded. An OpenGL window is made by its surface under the root and then moved to its parent;
// a plain one is made in its parent directly. From there on both take the same path.
YDisplaySeam::Result YXlibDisplay::CreateWindow(const YDisplayWindowRequest& request, uint64_t& window)
{
    window = 0;
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    if (request.width < 1 || request.height < 1)
        return Fail(Refused, "A window needs a size of at least 1 x 1.");
    Display* d = s.display;
    const Window parent = request.parent != 0 ? Window(request.parent) : s.root;
    WindowRecord record;
    // A request that names the root as its parent counts as top-level too, just like one with
    // parent 0.
    record.topLevel = parent == s.root;
    Window made = 0;
    bool ok = true;
    if (request.openGL)
    {
        // Every OpenGL window shares its objects (textures) with the others.
        const YGLXSurface* share = nullptr;
        // Any one surface will do, as sharing carries over from context to context; the loop ends
        // with the last one in the map. The first OpenGL window finds none and passes null.
        for (const auto& [id, other] : s.windows)
            if (other.gl)
                share = other.gl.get();
        record.gl = std::make_unique<YGLXSurface>();
        if (record.gl->Create(request.width, request.height, YGLXSurface::Kind::Window, share) !=
            YGLXSurface::Ok)
            return Fail(NoOpenGL, record.gl->GetErrorText());
        made = record.gl->GetWindow();
        // The parent can be another program's window and may be gone by now. X reports that as an
        // error later on, and Xlib's default handler would end the process, so requests that name
        // such a window go through the trap.
        ok = YX11ErrorTrap::Run(d,
                                [&]
                                {
                                    if (parent != s.root)
                                        XReparentWindow(d, made, parent, request.x, request.y);
                                    else
                                        XMoveWindow(d, made, request.x, request.y);
                                });
    }
    else
    {
        ok = YX11ErrorTrap::Run(d,
                                [&]
                                {
                                    XSetWindowAttributes a{};
                                    // No background: the window keeps what was put into it until the
                                    // next upload, without a flash of the background on exposure.
                                    a.background_pixmap = None;
                                    a.border_pixel = 0;
                                    // On a resize the server keeps the old pixels at the top left
                                    // corner. The default gravity would discard them.
                                    a.bit_gravity = NorthWestGravity;
                                    made = XCreateWindow(d, parent, request.x, request.y,
                                                         unsigned(request.width), unsigned(request.height), 0,
                                                         CopyFromParent, InputOutput, CopyFromParent,
                                                         CWBackPixmap | CWBorderPixel | CWBitGravity, &a);
                                });
    }
    if (!ok || made == 0)
    {
        // The record is not in the map yet, so DestroyWindow could not find it; the window is
        // taken down here by whichever side made it.
        if (record.gl)
            record.gl->Destroy();
        else if (made != 0)
            YX11ErrorTrap::Run(d, [&] { XDestroyWindow(d, made); });
        return Fail(Refused, "The X server refused the window (is the parent window valid?).");
    }
    // Selected while the window is still unmapped, so that the first exposure and configuration
    // are not missed. NextEvent has a case for the kinds of these events it passes on and skips
    // the rest, such as map notices.
    XSelectInput(d, made,
                 ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                     ButtonReleaseMask | PointerMotionMask | FocusChangeMask);
    XWindowAttributes attributes{};
    XGetWindowAttributes(d, made, &attributes);
    record.visual = attributes.visual;
    record.depth = attributes.depth;
    record.gc = XCreateGC(d, made, 0, nullptr);
    // The context is tied to this one window, for both client and focus. XCreateIC may give null;
    // the window's keys then type Latin-1 text.
    if (s.inputMethod != nullptr)
        record.context = XCreateIC(s.inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                   XNClientWindow, made, XNFocusWindow, made, nullptr);
    if (record.topLevel)
    {
        // With WM_DELETE_WINDOW announced, the window manager sends a message when the user closes
        // the window, and NextEvent turns it into CloseRequest. Without it the window manager
        // would cut the client's connection instead.
        Atom protocols[1] = {s.wmDelete};
        XSetWMProtocols(d, made, protocols, 1);
        s.WriteWindowType(made, request.type, !request.undecorated);
        // The window manager keeps the position asked for, as the window's own (static gravity): a frame
        // it adds goes around the window, so that a move to the place the window reported puts it where it
        // was.
        XSizeHints size{};
        size.flags = USPosition | USSize | PWinGravity;
        size.win_gravity = StaticGravity;
        size.x = request.x;
        size.y = request.y;
        size.width = request.width;
        size.height = request.height;
        XSetWMNormalHints(d, made, &size);
    }
    window = made;
    // The record must be in the map before SetTitle, which looks the window up and would fail with
    // UnknownId otherwise. `record` is moved from and must not be used after this.
    s.windows.emplace(window, std::move(record));
    SetTitle(window, request.title);
    XFlush(d);
    m_error.clear();
    return Ok;
}

// Releases what hangs on the window first, then the window, then the record. `w` points into the
// map and is invalid after the erase.
YDisplaySeam::Result YXlibDisplay::DestroyWindow(uint64_t window)
{
    Impl& s = *m_impl;
    WindowRecord* w = s.Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    Display* d = s.display;
    XFreeGC(d, w->gc);
    if (w->context != nullptr)
        XDestroyIC(w->context);
    // An embedding host may have destroyed its window, and ours with it.
    if (w->gl)
        w->gl->Destroy();
    else
        YX11ErrorTrap::Run(d, [&] { XDestroyWindow(d, Window(window)); });
    s.windows.erase(window);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::ShowWindow(uint64_t window, bool show)
{
    Impl& s = *m_impl;
    WindowRecord* w = s.Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (show)
        XMapWindow(s.display, Window(window));
    else
        XUnmapWindow(s.display, Window(window));
    XFlush(s.display);
    w->shown = show;
    return Ok;
}

// Answers from the record without asking the server; false for an unknown window.
bool YXlibDisplay::IsWindowShown(uint64_t window) const
{
    const auto found = m_impl->windows.find(window);
    return found != m_impl->windows.end() && found->second.shown;
}

bool YXlibDisplay::IsWindowViewable(uint64_t window) const
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return false;
    // The server knows the windows above ours, a host's included, which may still wait to be shown or to
    // take ours in.
    XWindowAttributes attributes{};
    const bool ok =
        YX11ErrorTrap::Run(s.display, [&] { XGetWindowAttributes(s.display, Window(window), &attributes); });
    // IsViewable means that the window and its ancestors are all mapped. A window that was shown
    // inside a host still hidden is therefore not viewable yet.
    return ok && attributes.map_state == IsViewable;
}

YDisplaySeam::Result YXlibDisplay::RaiseWindow(uint64_t window, bool focus)
{
    Impl& s = *m_impl;
    WindowRecord* w = s.Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    const bool ok =
        YX11ErrorTrap::Run(s.display,
                           [&]
                           {
                               XRaiseWindow(s.display, Window(window));
                               // X gives an error for focus on a window that is not viewable, so a
                               // window that was not shown is raised only. One that was shown but
                               // is not viewable yet still meets that error, which the trap turns
                               // into Refused.
                               if (focus && w->shown)
                                   XSetInputFocus(s.display, Window(window), RevertToParent, CurrentTime);
                           });
    return ok ? Ok : Fail(Refused, "The X server refused to raise or focus the window (is it viewable?).");
}

// The position is relative to the parent, so for an embedded window it is not a place on the
// screen. The request is only sent here; the place the window really gets arrives as a Configure
// event.
YDisplaySeam::Result YXlibDisplay::MoveWindow(uint64_t window, int32_t x, int32_t y)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    XMoveWindow(s.display, Window(window), x, y);
    XFlush(s.display);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::ResizeWindow(uint64_t window, int32_t width, int32_t height)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // X does not allow a width or height of 0, and a negative number would become a huge one in
    // the unsigned casts below.
    if (width < 1 || height < 1)
        return Fail(Refused, "A window needs a size of at least 1 x 1.");
    XResizeWindow(s.display, Window(window), unsigned(width), unsigned(height));
    XFlush(s.display);
    return Ok;
}

// Gives the window's place on the root without any frame, whatever it is nested in. NextEvent uses
// it for Configure records and for drops.
YDisplaySeam::Result YXlibDisplay::GetWindowRect(uint64_t window, YDisplayRect& rect)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    const bool ok =
        YX11ErrorTrap::Run(s.display,
                           [&]
                           {
                               XGetWindowAttributes(s.display, Window(window), &attributes);
                               // The attributes hold a position relative to the parent, which may
                               // be a window manager's frame. Translating the window's own corner
                               // 0, 0 to the root gives the place on the screen.
                               XTranslateCoordinates(s.display, Window(window), s.root, 0, 0, &x, &y, &child);
                           });
    if (!ok)
        return Fail(Refused, "The window is gone from the X server.");
    // Right and bottom are the last pixels inside: a window of 640 x 480 at 100, 50 gives {100,
    // 50, 739, 529}.
    rect = {x, y, x + attributes.width - 1, y + attributes.height - 1};
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::SetTitle(uint64_t window, const std::string& title)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // WM_NAME in Latin-1 terms for old window managers, _NET_WM_NAME in UTF-8 for the others.
    XStoreName(s.display, Window(window), title.c_str());
    // Format 8 counts bytes, so the length is the size of the UTF-8 text and not its number of
    // characters.
    XChangeProperty(s.display, Window(window), s.netWmName, s.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    XFlush(s.display);
    return Ok;
}

// Ties the window to an owner for the window manager, or unties it when the owner is 0. The owner
// may be embedded deep in another program's window, while the hint has to name a window that the
// window manager knows, so the owner's ancestors are searched for it.
YDisplaySeam::Result YXlibDisplay::SetTransientFor(uint64_t window, uint64_t owner)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // The whole walk runs under the trap, as the windows on the way can belong to other programs
    // and vanish between two requests.
    const bool ok =
        YX11ErrorTrap::Run(s.display,
                           [&]
                           {
                               if (owner == 0)
                               {
                                   XDeleteProperty(s.display, Window(window), XA_WM_TRANSIENT_FOR);
                                   return;
                               }
                               // Up to the window the window manager took on; a reparenting window
                               // manager puts it into a frame of its own, a child of the root that
                               // names no client. Without a window manager, the child of the root.
                               Window top = Window(owner);
                               // An owner that is managed itself ends the loop at once. The limit
                               // of 64 levels keeps the walk finite.
                               for (int depth = 0; depth < 64 && !s.Managed(top); ++depth)
                               {
                                   Window root = 0;
                                   Window parent = 0;
                                   Window* children = nullptr;
                                   unsigned count = 0;
                                   if (XQueryTree(s.display, top, &root, &parent, &children, &count) == 0)
                                       break;
                                   // Xlib allocates the list of children, and it must be freed on
                                   // each step even though only the parent is of interest.
                                   if (children != nullptr)
                                       XFree(children);
                                   if (parent == 0 || parent == root)
                                       break;
                                   top = parent;
                               }
                               XSetTransientForHint(s.display, Window(window), top);
                           });
    return ok ? Ok : Fail(Refused, "The X server refused the owner window.");
}

YDisplaySeam::Result YXlibDisplay::SetWindowType(uint64_t window, YDisplayWindowType type, bool decorated)
{
    Impl& s = *m_impl;
    WindowRecord* w = s.Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // An embedded window is not the window manager's concern, so the call succeeds without writing
    // anything.
    if (!w->topLevel)
        return Ok;
    s.WriteWindowType(Window(window), type, decorated);
    XFlush(s.display);
    return Ok;
}

// Cuts the window to the pixels whose mask byte is 128 or more; a null mask makes it a full
// rectangle again. The mask has one byte for each pixel and no padding, so a row starts `width`
// bytes after the one before. Its size is not compared with the window's.
YDisplaySeam::Result YXlibDisplay::SetShape(uint64_t window, const uint8_t* mask, int32_t width,
                                            int32_t height)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (!s.shape)
        return Fail(Refused, "The X server has no Shape extension.");
    Display* d = s.display;
    if (mask == nullptr)
    {
        XShapeCombineMask(d, Window(window), ShapeBounding, 0, 0, None, ShapeSet);
        XFlush(d);
        return Ok;
    }
    if (width < 1 || height < 1)
        return Fail(Refused, "A shape mask needs a size of at least 1 x 1.");
    // One rectangle for each run of shown pixels of a row, in rows from the top (YXBanded order).
    std::vector<XRectangle> runs;
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = mask + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width;)
        {
            if (row[x] < 128)
            {
                ++x;
                continue;
            }
            // A row of 0, 255, 255, 0, 200 gives two runs: one at x 1, 2 wide, and one at x 4, 1
            // wide. The bound must be tested before the pixel, or the last run of a row would read
            // past it.
            const int32_t start = x;
            while (x < width && row[x] >= 128)
                ++x;
            runs.push_back({short(start), short(y), static_cast<unsigned short>(x - start), 1});
        }
    }
    // YXBanded promises the server that the rectangles are sorted by y and then by x, which the
    // order of the loops provides. With no runs the shape is empty and nothing of the window
    // shows.
    XShapeCombineRectangles(d, Window(window), ShapeBounding, 0, 0, runs.data(), int(runs.size()), ShapeSet,
                            YXBanded);
    XFlush(d);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::SetDropTarget(uint64_t window, bool on)
{
    Impl& s = *m_impl;
    const auto* record = s.Find(window);
    if (record == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // File managers look for the announcement on the top-level window they drag over.
    if (!record->topLevel)
        return Ok;
    s.dragDrop.MakeAware(Window(window), on);
    XFlush(s.display);
    return Ok;
}

void YXlibDisplay::FinishDrop(uint64_t window, bool accepted)
{
    m_impl->dragDrop.Finish(Window(window), accepted);
}

// Puts the dirty part of an RGBA buffer into the window at the same coordinates. `stride` is in
// bytes and may be larger than a row; `dirty` includes its right and bottom edges. The alpha byte
// is not used.
YDisplaySeam::Result YXlibDisplay::UploadPixels(uint64_t window, const uint8_t* rgba, int32_t width,
                                                int32_t height, int32_t stride, const YDisplayRect& dirty)
{
    Impl& s = *m_impl;
    WindowRecord* w = s.Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (rgba == nullptr || width < 0 || height < 0 || stride < width * 4)
        return Fail(Refused, "The pixel buffer is malformed.");
    const int32_t left = std::max(dirty.left, 0);
    const int32_t top = std::max(dirty.top, 0);
    const int32_t right = std::min(dirty.right, width - 1);
    const int32_t bottom = std::min(dirty.bottom, height - 1);
    // Clipping can leave nothing, for a dirty part outside the buffer or an empty buffer. That
    // counts as success, and no image is made.
    if (left > right || top > bottom)
        return Ok;
    const int32_t w32 = right - left + 1;
    const int32_t h32 = bottom - top + 1;
    Visual* visual = w->visual;
    const int rs = ShiftOf(visual->red_mask);
    const int gs = ShiftOf(visual->green_mask);
    const int bs = ShiftOf(visual->blue_mask);
    // Created without data: the padding to 32 bits and a bytes_per_line of 0 let Xlib work out the
    // row length, from which the buffer below is sized.
    XImage* image = XCreateImage(s.display, visual, unsigned(w->depth), ZPixmap, 0, nullptr, unsigned(w32),
                                 unsigned(h32), 32, 0);
    if (image == nullptr)
        return Fail(Refused, "Xlib cannot make an image of the window's visual.");
    std::vector<char> data(size_t(image->bytes_per_line) * size_t(h32));
    image->data = data.data();
    // With 32 bits per pixel whole words are stored directly. Other formats go through XPutPixel,
    // which knows the image's layout but costs a call for each pixel.
    const bool direct = image->bits_per_pixel == 32;
    if (direct)
    {
        // Pixels in the host's byte order; Xlib swaps them for the server when it needs to.
        const uint16_t probe = 1;
        image->byte_order = *reinterpret_cast<const uint8_t*>(&probe) == 1 ? LSBFirst : MSBFirst;
    }
    for (int32_t y = 0; y < h32; ++y)
    {
        // The source skips to the dirty corner while the target starts at 0: with left 10 and top
        // 5, the first pixel is read at 5 * stride + 40.
        const uint8_t* source = rgba + size_t(top + y) * size_t(stride) + size_t(left) * 4;
        auto* target = reinterpret_cast<uint32_t*>(data.data() + size_t(y) * size_t(image->bytes_per_line));
        for (int32_t x = 0; x < w32; ++x, source += 4)
        {
            // With red at 16, green at 8 and blue at 0, the bytes 0x12, 0x34, 0x56 give 0x123456.
            const unsigned long pixel = (unsigned long)(source[0]) << rs | (unsigned long)(source[1]) << gs |
                                        (unsigned long)(source[2]) << bs;
            if (direct)
                target[x] = uint32_t(pixel);
            else
                XPutPixel(image, x, y, pixel);
        }
    }
    XPutImage(s.display, Window(window), w->gc, image, 0, 0, left, top, unsigned(w32), unsigned(h32));
    // XDestroyImage frees the data an image points to, but this buffer belongs to the vector. It
    // must be taken out first, or it would be freed twice.
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(s.display);
    return Ok;
}

// Plain windows have no surface, so they get NoOpenGL, as unknown ids do.
YDisplaySeam::Result YXlibDisplay::MakeCurrent(uint64_t window)
{
    WindowRecord* w = m_impl->Find(window);
    if (w == nullptr || !w->gl)
        return Fail(NoOpenGL, "The window has no OpenGL context.");
    if (w->gl->MakeCurrent() != YGLXSurface::Ok)
        return Fail(NoOpenGL, w->gl->GetErrorText());
    return Ok;
}

void YXlibDisplay::ReleaseCurrent(uint64_t window)
{
    WindowRecord* w = m_impl->Find(window);
    if (w != nullptr && w->gl)
        w->gl->ReleaseCurrent();
}

void YXlibDisplay::SwapBuffers(uint64_t window)
{
    WindowRecord* w = m_impl->Find(window);
    if (w != nullptr && w->gl)
        w->gl->SwapBuffers();
}

YDisplaySeam::Result YXlibDisplay::CreateImageCursor(const uint8_t* rgba, int32_t width, int32_t height,
                                                     int32_t hotX, int32_t hotY, uint64_t& cursor)
{
    cursor = 0;
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    // The hot spot is a pixel of the image, so it is at most width - 1, height - 1.
    if (rgba == nullptr || width < 1 || height < 1 || hotX < 0 || hotY < 0 || hotX >= width || hotY >= height)
        return Fail(Refused, "A cursor image needs pixels and a hot spot inside them.");
    XcursorImage* image = XcursorImageCreate(width, height);
    if (image == nullptr)
        return Fail(Refused, "Xcursor cannot make an image of that size.");
    image->xhot = unsigned(hotX);
    image->yhot = unsigned(hotY);
    // Xcursor pixels are premultiplied ARGB.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
    {
        const uint8_t* p = rgba + i * 4;
        const unsigned a = p[3];
        // Each channel is scaled by the alpha, rounding down: 200 at alpha 128 gives 200 * 128 /
        // 255 = 100. A fully transparent pixel becomes 0.
        image->pixels[i] =
            XcursorPixel(a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255));
    }
    const Cursor made = XcursorImageLoadCursor(s.display, image);
    // The server has its own cursor by now, so the image is released whether or not the load
    // worked.
    XcursorImageDestroy(image);
    if (made == 0)
        return Fail(Refused, "The X server refused the cursor image.");
    cursor = made;
    // Being in this set is what lets SetCursor accept the id and makes FreeCursor or the
    // destructor free it.
    s.cursors.insert(cursor);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::CreateStandardCursor(int32_t standard, uint64_t& cursor)
{
    cursor = 0;
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    // The bound matches the 14 entries of kStandardShapes; value 3, the ibeam, gives shape 152.
    if (standard < 0 || standard > 13)
        return Fail(Refused, "There is no standard cursor " + std::to_string(standard) + ".");
    const Cursor made = XCreateFontCursor(s.display, kStandardShapes[standard]);
    if (made == 0)
        return Fail(Refused, "The X server refused the cursor.");
    cursor = made;
    s.cursors.insert(cursor);
    return Ok;
}

void YXlibDisplay::FreeCursor(uint64_t cursor)
{
    Impl& s = *m_impl;
    // Only an id still in the set is freed, so an unknown id, or a second call with the same one,
    // does nothing. Windows that show the cursor keep it, as the server drops it when its last use
    // ends.
    if (s.cursors.erase(cursor) != 0)
        XFreeCursor(s.display, Cursor(cursor));
}

YDisplaySeam::Result YXlibDisplay::SetCursor(uint64_t window, uint64_t cursor)
{
    Impl& s = *m_impl;
    if (s.Find(window) == nullptr || (cursor != 0 && s.cursors.count(cursor) == 0))
        return Fail(UnknownId, "The window or the cursor is unknown.");
    // Cursor 0 takes the window's own cursor away, and the window then shows its parent's.
    if (cursor == 0)
        XUndefineCursor(s.display, Window(window));
    else
        XDefineCursor(s.display, Window(window), Cursor(cursor));
    XFlush(s.display);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::QueryPointer(int32_t& rootX, int32_t& rootY, uint32_t& buttons,
                                                uint32_t& modifiers)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    Window rootReturn = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned state = 0;
    // The outputs are written only after this succeeds. The coordinates relative to the window are
    // ignored, as the root was asked.
    if (!XQueryPointer(s.display, s.root, &rootReturn, &child, &x, &y, &wx, &wy, &state))
        return Fail(Refused, "The pointer is on another screen.");
    rootX = x;
    rootY = y;
    buttons = YX11InputTranslator::Buttons(state);
    modifiers = YX11InputTranslator::Modifiers(state);
    return Ok;
}

YDisplaySeam::Result YXlibDisplay::WarpPointer(int32_t rootX, int32_t rootY)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    // With a destination window given, the coordinates count from its corner, here the root's.
    // With None there, they would be an offset from the pointer's present place.
    XWarpPointer(s.display, None, s.root, 0, 0, 0, 0, rootX, rootY);
    XFlush(s.display);
    return Ok;
}

// Gives the part of the screen that the window manager leaves to windows on the current desktop,
// read from properties of the root. When these are missing or too short, or the area is empty, it
// gives the whole screen.
YDisplaySeam::Result YXlibDisplay::GetWorkArea(YDisplayRect& area)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    Display* d = s.display;
    const auto cardinals = [&](Atom property, std::vector<long>& out)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        out.clear();
        if (XGetWindowProperty(d, s.root, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr && format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        if (data != nullptr)
            XFree(data);
    };
    std::vector<long> desktop;
    std::vector<long> areas;
    cardinals(s.currentDesktop, desktop);
    cardinals(s.workArea, areas);
    const size_t index = desktop.empty() ? 0 : size_t(desktop[0]);
    // The property holds x, y, width and height for each desktop in turn, so desktop 1 needs at
    // least 8 numbers and starts at the fifth.
    if (areas.size() >= (index + 1) * 4 && areas[index * 4 + 2] > 0 && areas[index * 4 + 3] > 0)
    {
        const long* a = &areas[index * 4];
        // From a size to inclusive edges: 0, 27, 1920, 1053 becomes {0, 27, 1919, 1079}.
        area = {int32_t(a[0]), int32_t(a[1]), int32_t(a[0] + a[2] - 1), int32_t(a[1] + a[3] - 1)};
        return Ok;
    }
    const int screen = DefaultScreen(d);
    area = {0, 0, DisplayWidth(d, screen) - 1, DisplayHeight(d, screen) - 1};
    return Ok;
}

// Reads events until one gives a record, and returns that one; false means that the queue ran dry,
// not that an error occurred. The clipboard and the drag and drop see each event first, because
// their traffic has to be answered even when it brings the caller nothing. `event` is written only
// when the result is true.
bool YXlibDisplay::NextEvent(YDisplayEvent& event)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return false;
    Display* d = s.display;
    while (XPending(d) > 0)
    {
        XEvent xe{};
        XNextEvent(d, &xe);
        if (s.clipboard.Handle(xe))
            continue;
        YDisplayEvent dropped;
        if (const int xdnd = s.dragDrop.Handle(xe, dropped); xdnd != 0)
        {
            // A result of 1 means that the event was used up without a record; with any other
            // result but 0, `dropped` holds one to deliver.
            if (xdnd == 1)
                continue;
            YDisplayRect frame;
            if (s.Find(dropped.window) == nullptr || GetWindowRect(dropped.window, frame) != Ok)
            {
                // A drop that cannot be delivered is finished here as not accepted, since the
                // caller will not see it and so cannot call FinishDrop for it.
                s.dragDrop.Finish(Window(dropped.window), false);
                continue;
            }
            dropped.time = Now();
            // The drop is known in root coordinates, so the window's corner is subtracted: root x
            // 500 in a window whose left is 420 gives 80.
            dropped.x = dropped.rootX - frame.left;
            dropped.y = dropped.rootY - frame.top;
            event = std::move(dropped);
            return true;
        }
        YDisplayEvent out;
        out.window = xe.xany.window;
        out.time = Now();
        switch (xe.type)
        {
        // A keyboard mapping notice belongs to no window and would be dropped by the lookup below,
        // so it is handled before. Otherwise Xlib would go on translating keys with the old
        // layout.
        case MappingNotify:
            XRefreshKeyboardMapping(&xe.xmapping);
            continue;
        default:
            break;
        }
        // Events can still be queued for a window that was destroyed meanwhile. From here on the
        // window is known, so the lookups below need no null test.
        if (s.Find(out.window) == nullptr)
            continue;
        switch (xe.type)
        {
        case MotionNotify:
        case ButtonPress:
        case ButtonRelease:
        case KeyPress:
        case KeyRelease:
        case FocusIn:
        case FocusOut:
            // In this switch `continue` drops the event and reads the next one, while `break` goes
            // on to deliver `out`.
            if (!s.input.Translate(xe, out, s.Find(out.window)->context))
                continue;
            break;
        case Expose:
            out.type = YDisplayEventType::Damage;
            // Each exposed rectangle gives its own Damage record, with inclusive edges: x 10 and
            // width 20 end at 29.
            out.rect = {xe.xexpose.x, xe.xexpose.y, xe.xexpose.x + xe.xexpose.width - 1,
                        xe.xexpose.y + xe.xexpose.height - 1};
            break;
        case ConfigureNotify:
            if (const auto& gl = s.Find(out.window)->gl)
                gl->SetWindowSize(xe.xconfigure.width, xe.xconfigure.height);
            out.type = YDisplayEventType::Configure;
            // The event's own position can be relative to a window manager's frame, so the
            // rectangle is asked from the server. It is the present one and may be newer than the
            // event.
            if (GetWindowRect(out.window, out.rect) != Ok)
                continue;
            break;
        case ClientMessage:
            // The window is not closed here; the caller gets the request and decides whether to
            // call DestroyWindow.
            if (xe.xclient.message_type != s.wmProtocols || Atom(xe.xclient.data.l[0]) != s.wmDelete)
                continue;
            out.type = YDisplayEventType::CloseRequest;
            break;
        default:
            continue;
        }
        event = std::move(out);
        return true;
    }
    return false;
}

// Tells whether X events are waiting, after at most `timeoutMs`; a negative timeout counts as 0.
// True does not promise a record, as NextEvent may use up or drop what came.
bool YXlibDisplay::Wait(int32_t timeoutMs)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return false;
    // Events that Xlib has already read into its queue no longer make the socket readable, so poll
    // alone could sleep while they wait. XPending also sends the buffered requests, whose answers
    // may be what is waited for.
    if (XPending(s.display) > 0)
        return true;
    pollfd descriptor{ConnectionNumber(s.display), POLLIN, 0};
    if (poll(&descriptor, 1, std::max(timeoutMs, 0)) <= 0)
        return false;
    // Readable bytes need not be an event, so the queue is checked again.
    return XPending(s.display) > 0;
}

// Milliseconds of a clock that does not jump when the system time is set. It has no fixed relation
// to the X server's time, by which double clicks are counted, so the two must not be compared.
uint64_t YXlibDisplay::Now() const
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

int YXlibDisplay::GetDescriptor() const
{
    return m_impl->display != nullptr ? ConnectionNumber(m_impl->display) : -1;
}

YDisplaySeam::Result YXlibDisplay::SetClipboard(const std::string& type, const std::vector<uint8_t>& bytes)
{
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    // The clipboard writes its error text straight into m_error, so its result is returned as it
    // is, without Fail.
    const Result result = s.clipboard.Set(type, bytes, m_error);
    if (result == Ok)
        m_error.clear();
    return result;
}

YDisplaySeam::Result YXlibDisplay::GetClipboard(const std::string& type, std::vector<uint8_t>& bytes,
                                                int32_t timeoutMs)
{
    // Cleared before the first check, so that a failure with no open display does not leave old
    // bytes with the caller.
    bytes.clear();
    Impl& s = *m_impl;
    if (s.display == nullptr)
        return Fail(NoDisplay, "The display is not open.");
    const Result result = s.clipboard.Get(type, bytes, timeoutMs, m_error);
    if (result == Ok)
        m_error.clear();
    return result;
}
