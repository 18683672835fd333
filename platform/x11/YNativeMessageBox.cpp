// YNativeMessageBox: a plain modal message box drawn with Xlib, the last resort for messages.
#include "platform/x11/YNativeMessageBox.h"

#include "platform/x11/YX11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace
{
// Shows the text in a window of its own and runs a private event loop until the user dismisses it.
// The text is split into lines and measured first, because the window size and the button position
// both follow from those measurements. One Box value carries the connection, font, lines and sizes
// from that setup to the painting and the hit test. The loop takes only this window's events from
// the shared connection and blocks its caller meanwhile. At the end the window, graphics context
// and font are freed, while the connection stays open.
constexpr int kMargin = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

// At most one of fontSet and font is set. With neither, the starting lineHeight of 14 and ascent
// of 11 stay in force. Box frees nothing itself; YNativeMessageBox releases what it holds.
struct Box
{
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
    XFontSet fontSet = nullptr;
    XFontStruct* font = nullptr;
    GC gc = nullptr;
    std::vector<std::string> lines;
    int lineHeight = 14;
    int ascent = 11;
    int width = 0;
    int height = 0;

    // Without any font each byte counts as 7 pixels, so "OK" measures 14.
    int TextWidth(const std::string& text) const
    {
        if (fontSet != nullptr)
            return Xutf8TextEscapement(fontSet, text.data(), int(text.size()));
        return font != nullptr ? XTextWidth(font, text.data(), int(text.size())) : 7 * int(text.size());
    }
    void DrawText(int x, int y, const std::string& text) const
    {
        if (fontSet != nullptr)
            Xutf8DrawString(display, window, fontSet, gc, x, y, text.data(), int(text.size()));
        else
            XDrawString(display, window, gc, x, y, text.data(), int(text.size()));
    }
    int ButtonLeft() const { return (width - kButtonWidth) / 2; }
    // Measured from the bottom edge, so the button stays in view when the height is capped to the
    // screen. One line of height 14 gives a box of 14 + 40 + 24 = 78 and a button top of 78 - 10 -
    // 24 = 44, 10 pixels below the text.
    int ButtonTop() const { return height - kMargin / 2 - kButtonHeight; }
    // The right and bottom edges are exclusive: in a box 120 wide the button takes x from 20 to
    // 99.
    bool InButton(int x, int y) const
    {
        return x >= ButtonLeft() && x < ButtonLeft() + kButtonWidth && y >= ButtonTop() &&
               y < ButtonTop() + kButtonHeight;
    }
    void Paint() const
    {
        const int screen = DefaultScreen(display);
        XSetForeground(display, gc, WhitePixel(display, screen));
        XFillRectangle(display, window, gc, 0, 0, unsigned(width), unsigned(height));
        XSetForeground(display, gc, BlackPixel(display, screen));
        for (size_t i = 0; i < lines.size(); ++i)
            DrawText(kMargin, kMargin + int(i) * lineHeight + ascent, lines[i]);
        // XDrawRectangle covers one pixel more than the size it is given, so the outline needs the
        // - 1 to match InButton.
        XDrawRectangle(display, window, gc, ButtonLeft(), ButtonTop(), kButtonWidth - 1, kButtonHeight - 1);
        const std::string ok = "OK";
        // y is the text's baseline: with an ascent of 11 it lies (24 + 11) / 2 - 1 = 16 pixels
        // below the button's top.
        DrawText(ButtonLeft() + (kButtonWidth - TextWidth(ok)) / 2,
                 ButtonTop() + (kButtonHeight + ascent) / 2 - 1, ok);
        XFlush(display);
    }
};

// XIfEvent removes only an event this accepts. It runs while Xlib holds the display's lock, so it
// must not call Xlib functions.
Bool IsForBox(Display*, XEvent* event, XPointer box)
{
    return event->xany.window == reinterpret_cast<Box*>(box)->window ? True : False;
}
} // namespace

bool YNativeMessageBox(const std::string& text)
{
    std::string error;
    Display* display = YX11Display::Open(error);
    if (display == nullptr)
        return false;
    Box box;
    box.display = display;
    // Adds at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
    // line.
    for (size_t start = 0;;)
    {
        const size_t end = text.find('\n', start);
        box.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    char** missing = nullptr;
    int missingCount = 0;
    char* fallback = nullptr;
    box.fontSet = XCreateFontSet(display, "-*-fixed-medium-r-*-*-13-*-*-*-*-*-*-*,fixed", &missing,
                                 &missingCount, &fallback);
    // Xlib can return this list even when the font set was created, so it is freed in both cases.
    if (missing != nullptr)
        XFreeStringList(missing);
    if (box.fontSet != nullptr)
    {
        const XFontSetExtents* extents = XExtentsOfFontSet(box.fontSet);
        box.lineHeight = std::max<int>(extents->max_logical_extent.height, 1);
        // The extent's y is the offset from the baseline up to the top, a negative number, hence
        // the sign change.
        box.ascent = -extents->max_logical_extent.y;
    }
    else if ((box.font = XLoadQueryFont(display, "fixed")) != nullptr)
    {
        box.lineHeight = box.font->ascent + box.font->descent;
        box.ascent = box.font->ascent;
    }
    // Starting from the button's width keeps the box at least 80 + 2 * 20 = 120 wide on a screen
    // that has the room.
    int textWidth = kButtonWidth;
    for (const std::string& line : box.lines)
        textWidth = std::max(textWidth, box.TextWidth(line));
    const int screen = DefaultScreen(display);
    box.width = std::min(textWidth + 2 * kMargin, DisplayWidth(display, screen));
    box.height = std::min(int(box.lines.size()) * box.lineHeight + 2 * kMargin + kButtonHeight,
                          DisplayHeight(display, screen));
    const int x = std::max(0, (DisplayWidth(display, screen) - box.width) / 2);
    const int y = std::max(0, (DisplayHeight(display, screen) - box.height) / 2);
    box.window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, unsigned(box.width),
                                     unsigned(box.height), 1, BlackPixel(display, screen),
                                     WhitePixel(display, screen));
    XStoreName(display, box.window, kYNativeMessageBoxTitle);
    // Registering this protocol turns the close button into a ClientMessage. Without it a window
    // manager may cut the connection, which the whole process shares.
    box.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, box.window, &box.deleteWindow, 1);
    XSizeHints hints{};
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    // Equal minimum and maximum ask the window manager to keep the size, since the layout is
    // computed only once.
    hints.min_width = hints.max_width = box.width;
    hints.min_height = hints.max_height = box.height;
    XSetWMNormalHints(display, box.window, &hints);
    // Events are selected before the window is mapped, so that the first Expose is not lost.
    XSelectInput(display, box.window, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask);
    box.gc = XCreateGC(display, box.window, 0, nullptr);
    if (box.font != nullptr)
        XSetFont(display, box.gc, box.font->fid);
    XMapRaised(display, box.window);
    XFlush(display);

    for (bool done = false; !done;)
    {
        XEvent event{};
        XIfEvent(display, &event, IsForBox, reinterpret_cast<XPointer>(&box));
        switch (event.type)
        {
        case Expose:
            // count tells how many Expose events still follow; waiting for 0 paints the whole box
            // once per series.
            if (event.xexpose.count == 0)
                box.Paint();
            break;
        case ButtonRelease:
            done = event.xbutton.button == Button1 && box.InButton(event.xbutton.x, event.xbutton.y);
            break;
        case KeyPress:
        {
            // Index 0 takes the key without modifiers, so Shift+Return also ends the box.
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            done = key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
            break;
        }
        case ClientMessage:
            done = Atom(event.xclient.data.l[0]) == box.deleteWindow;
            break;
        default:
            break;
        }
    }
    XFreeGC(display, box.gc);
    XDestroyWindow(display, box.window);
    if (box.fontSet != nullptr)
        XFreeFontSet(display, box.fontSet);
    if (box.font != nullptr)
        XFreeFont(display, box.font);
    // Sends the destroy request now, as no later Xlib call is certain to push it out.
    XFlush(display);
    return true;
}
