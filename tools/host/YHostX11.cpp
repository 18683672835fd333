// YHost's X11 aids: XTest pointer and keys, window pictures, top-level windows and geometry files.
#include "tools/host/YHostX11.h"

#include "graphics/YBitmap.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace YHost
{
void MovePointer(Display* display, Window window, int32_t x, int32_t y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
}

// A left click at (x, y) of a window.
void Click(Display* display, Window window, int32_t x, int32_t y)
{
    MovePointer(display, window, x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void TypeKey(Display* display, KeySym symbol)
{
    const KeyCode key = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
}

// A window's pixels as RGB words, row by row; empty when they could not be read.
std::vector<uint32_t> Pixels(Display* display, Window window, int32_t width, int32_t height)
{
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

// Writes a window's pixels as PNG and returns them; empty when they could not be read or written.
std::vector<uint32_t> Screenshot(Display* display, Window window, const std::string& path, int32_t width,
                                 int32_t height)
{
    std::vector<uint32_t> pixels = Pixels(display, window, width, height);
    if (pixels.empty())
        return pixels;
    YBitmap bitmap(YVector2DT<int>{width, height});
    YColor* target = bitmap.GetPixels();
    for (size_t i = 0; i < pixels.size(); ++i)
        target[i] = YColor(uint8_t(pixels[i] >> 16), uint8_t(pixels[i] >> 8), uint8_t(pixels[i]), 255);
    try
    {
        bitmap.SaveToPNGFile(YString(path.c_str()));
    }
    catch (...)
    {
        return {};
    }
    return pixels;
}
// The demo editor's "id left top width height" lines (YQ_DEMO_GEOMETRY); ids may hold blanks.
std::map<std::string, ControlRect> ReadGeometry(const std::string& path)
{
    std::map<std::string, ControlRect> controls;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.size() < 5)
            continue;
        ControlRect rect;
        const size_t n = words.size();
        try
        {
            rect = {std::stoi(words[n - 4]), std::stoi(words[n - 3]), std::stoi(words[n - 2]),
                    std::stoi(words[n - 1])};
        }
        catch (...)
        {
            continue;
        }
        std::string id = words[0];
        for (size_t i = 1; i + 4 < n; ++i)
            id += " " + words[i];
        controls[id] = rect;
    }
    return controls;
}

// The pixels of a rectangle of a picture `width` pixels wide; empty when the picture is.
std::vector<uint32_t> Region(const std::vector<uint32_t>& pixels, int32_t width, const ControlRect& rect)
{
    std::vector<uint32_t> region;
    if (pixels.empty() || width <= 0)
        return region;
    const int32_t height = int32_t(pixels.size() / size_t(width));
    for (int32_t y = std::max(0, rect.y); y < std::min(height, rect.y + rect.height); ++y)
        for (int32_t x = std::max(0, rect.x); x < std::min(width, rect.x + rect.width); ++x)
            region.push_back(pixels[size_t(y) * size_t(width) + size_t(x)]);
    return region;
}

// Two pictures of the same size whose channels differ by at most 2 anywhere: a texture repainted in a
// smaller clip may round its gradient a step differently.
bool SamePicture(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 2)
                return false;
    return true;
}

namespace
{
bool HasWmState(Display* display, Window window)
{
    static const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data) == Success &&
                       type != None;
    if (data != nullptr)
        XFree(data);
    return found;
}

// The window below `window` (itself included) that holds WM_STATE, searched `depth` levels down; 0 for none.
Window FindManaged(Display* display, Window window, int depth)
{
    if (HasWmState(display, window))
        return window;
    if (depth == 0)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = FindManaged(display, children[i], depth - 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

// The window a window manager names on the root to tell it runs (_NET_SUPPORTING_WM_CHECK), 0 for none.
Window SupportingWindow(Display* display)
{
    static const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        window = Window(reinterpret_cast<long*>(data)[0]);
    if (data != nullptr)
        XFree(data);
    return window;
}
} // namespace

Window ClientWindow(Display* display, Window child)
{
    const Window client = FindManaged(display, child, 3);
    return client != 0 ? client : child;
}

// A viewable top-level window with the title, or 0; its size into `width` and `height`.
Window FindTopLevel(Display* display, const char* title, int32_t& width, int32_t& height)
{
    Window found = 0;
    for (const Window window : TopLevels(display))
    {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (found == 0 && XFetchName(display, window, &name) != 0 && name != nullptr)
        {
            if (std::strcmp(name, title) == 0 && XGetWindowAttributes(display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable)
            {
                found = window;
                width = attributes.width;
                height = attributes.height;
            }
            XFree(name);
        }
    }
    return found;
}

// Waits up to five seconds for a viewable top-level window with the title (FindTopLevel); 0 without one.
Window WaitForTopLevel(Display* display, const char* title, int32_t& width, int32_t& height)
{
    Window window = 0;
    for (int round = 0; round < 200 && window == 0; ++round)
    {
        window = FindTopLevel(display, title, width, height);
        if (window == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return window;
}

// Whether a viewable top-level window with the title is still there.
bool TopLevelShown(Display* display, const char* title)
{
    int32_t width = 0;
    int32_t height = 0;
    return FindTopLevel(display, title, width, height) != 0;
}

std::vector<Window> TopLevels(Display* display)
{
    std::vector<Window> windows;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XSync(display, False);
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return windows;
    // A window manager's own window (the one that tells it runs) is no program's.
    const Window manager = SupportingWindow(display);
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (children[i] == manager || XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        const Window client = ClientWindow(display, children[i]);
        if (client == children[i] ||
            (XGetWindowAttributes(display, client, &attributes) != 0 && attributes.map_state == IsViewable))
            windows.push_back(client);
    }
    if (children != nullptr)
        XFree(children);
    return windows;
}

Window NewTopLevel(Display* display, const std::vector<Window>& before, int32_t& width, int32_t& height)
{
    const std::vector<Window> now = TopLevels(display);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, *it, &attributes) == 0)
                continue;
            width = attributes.width;
            height = attributes.height;
            return *it;
        }
    return 0;
}

// Asks a window to close as a window manager does (WM_DELETE_WINDOW).
void AskToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace YHost
