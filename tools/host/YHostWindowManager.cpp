// YHostWindowManager: starting a window manager for the test host, and reading what it did to windows.
#include "tools/host/YHostWindowManager.h"

#include "graphics/YBitmap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// Starts a window manager as a child process and asks the X server, through window properties and
// the window tree, what that process did to windows. The constructor spawns the program and polls
// until the display is managed or the child ends, and the destructor ends and reaps the child. The
// free functions keep no state: each reads its facts afresh from the display it is given. Moving
// and activating a window take effect in another process, so those functions send the request and
// then poll for its result. Screenshots are cut from the root window, so frames and overlapping
// windows appear in them.
extern char** environ;

namespace YHost
{
namespace
{
// The 32-bit items of a window's property (atoms, windows, cardinals); empty when it has none.
std::vector<long> LongProperty(Display* display, Window window, const char* name, Atom type)
{
    // Xlib hands out format 32 items as an array of C long, even where long has 64 bits, hence the
    // cast to long rather than to a 32-bit type. A property of another type than `type` comes back
    // with a count of 0 and so reads as empty. At most 1024 items are read.
    std::vector<long> values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    // Xlib may allocate data even for an empty property, so it is freed apart from the test above.
    if (data != nullptr)
        XFree(data);
    return values;
}

// Runs a program with `arguments` (the program's name first) and the environment `environment`, its
// output into `log` (or nowhere); its process, or -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& arguments, char** environment, const std::string& log)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument array must end with a null pointer. The other entries point into `arguments`,
    // which outlives the spawn call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* out = log.empty() ? "/dev/null" : log.c_str();
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Descriptor 2 becomes a copy of 1, so this must follow the open: in the other order, errors
    // would go to the host's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits up to `seconds` for `done`, looking every 25 ms.
template <typename TDone>
bool WaitFor(double seconds, TDone done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        // The condition is tested before the deadline, so it is looked at at least once, and a
        // slow `done` can stretch the wait beyond `seconds`.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}
} // namespace

bool WindowManagerRunning(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const std::vector<long> check = LongProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty())
        return false;
    // A window manager that ended leaves its property on the root; its own window is gone with it.
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The round trip makes the server process what this client has queued before the tree is read.
    XSync(display, False);
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0)
        return false;
    const bool alive = std::find(children, children + count, Window(check[0])) != children + count;
    if (children != nullptr)
        XFree(children);
    return alive;
}

WindowManager::WindowManager(Display* display, const std::string& program, const std::string& home)
    : m_display(display)
{
    std::error_code ignored;
    std::filesystem::create_directories(home + "/config", ignored);
    std::filesystem::create_directories(home + "/cache", ignored);
    // The window manager reads and writes under its home only.
    std::vector<std::string> variables;
    // The child gets a copy of the environment without these four variables, which are then added
    // with the new values. Leaving the old entries in would give duplicates, and which one a
    // program sees would be uncertain. The host's own environment stays as it is.
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
            text.rfind("XDG_CACHE_HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("HOME=" + home);
    variables.push_back("XDG_CONFIG_HOME=" + home + "/config");
    variables.push_back("XDG_CACHE_HOME=" + home + "/cache");
    variables.push_back("XDG_DATA_HOME=" + home + "/data");
    // These pointers reach into the strings of `variables`, so they are taken only after its last
    // push_back: growing the vector could move the strings.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    m_pid = Spawn({program, "--replace"}, environment.data(), home + "/window-manager.log");
    if (m_pid < 0)
    {
        m_error = program + " could not be started (is it installed? tools/install-deps.sh installs it)";
        return;
    }
    int status = 0;
    bool ended = false;
    m_running = WaitFor(10.0,
                        [&]
                        {
                            // With WNOHANG, waitpid gives 0 while the child runs and its pid once
                            // it has ended. That also ends the wait early, so `ended` has to be
                            // excluded from success afterwards.
                            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                                ended = true;
                            return ended || WindowManagerRunning(m_display);
                        }) &&
                !ended;
    if (ended)
    {
        // The child has been reaped and its pid may be reused, so the destructor must not signal
        // it. After a mere timeout the pid is kept, and the destructor still ends the process.
        m_pid = -1;
        m_error = program + " ended at once (see " + home + "/window-manager.log)";
    }
    else if (!m_running)
        m_error = program + " did not take the display over within ten seconds";
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    if (!WaitFor(5.0, [&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }))
    {
        // SIGKILL cannot be caught, so the blocking waitpid that follows collects the child and
        // leaves no zombie.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
}

ManagedWindow InspectWindow(Display* display, Window window)
{
    ManagedWindow facts;
    XSync(display, False);
    // Only the presence of the property counts here, so any type is accepted.
    facts.managed = !LongProperty(display, window, "WM_STATE", AnyPropertyType).empty();
    const std::vector<long> type = LongProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (!type.empty())
    {
        char* name = XGetAtomName(display, Atom(type[0]));
        if (name != nullptr)
        {
            facts.type = name;
            XFree(name);
        }
    }
    Window owner = 0;
    if (XGetTransientForHint(display, window, &owner))
        facts.transientFor = owner;
    const std::vector<long> frame = LongProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    for (size_t i = 0; i < 4 && i < frame.size(); ++i)
        facts.frame[i] = int32_t(frame[i]);
    XWindowAttributes attributes{};
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) != 0)
    {
        facts.width = attributes.width;
        facts.height = attributes.height;
        // Attributes give a position relative to the parent, which may be a frame. Translating the
        // window's own (0, 0) gives its place on the root instead.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &facts.x, &facts.y, &child);
    }
    return facts;
}

bool MoveWithTool(Display* display, Window window, int32_t dx, int32_t dy)
{
    const ManagedWindow before = InspectWindow(display, window);
    // Towards the middle of the screen, so that the window stays on it.
    const int screen = DefaultScreen(display);
    // On a screen 1000 wide, a window at x 600 with width 200 has its middle at 700, beyond 500,
    // so a dx of 50 becomes -50 and the target x is 550.
    if (before.x + before.width / 2 > DisplayWidth(display, screen) / 2)
        dx = -dx;
    if (before.y + before.height / 2 > DisplayHeight(display, screen) / 2)
        dy = -dy;
    const int32_t x = before.x + dx;
    const int32_t y = before.y + dy;
    const pid_t pid =
        Spawn({"xdotool", "windowmove", std::to_string(window), std::to_string(x), std::to_string(y)},
              environ, std::string());
    if (pid < 0)
        return false;
    int status = 0;
    // This reaps the tool and gives its exit status. Success only means the request was made, so
    // the position is polled below.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return WaitFor(2.0,
                   [&]
                   {
                       const ManagedWindow now = InspectWindow(display, window);
                       return std::abs(now.x - x) <= 2 && std::abs(now.y - y) <= 2;
                   });
}

std::vector<Window> Stacking(Display* display)
{
    std::vector<Window> windows;
    XSync(display, False);
    for (const long window :
         LongProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        windows.push_back(Window(window));
    return windows;
}

// A later place in the list is higher: with the order {A, B, C}, C stands above A. A window
// missing from the list gives false, whichever of the two it is.
bool StandsAbove(Display* display, Window upper, Window lower)
{
    const std::vector<Window> order = Stacking(display);
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

bool Activate(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // From a pager or task bar (2): a window manager follows it without asking whose turn it is.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // The event goes to the root with the substructure masks because a window manager selects
    // these there; `window` is only named inside the message.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    const bool active = WaitFor(2.0,
                                [&]
                                {
                                    const std::vector<long> now =
                                        LongProperty(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
                                    return !now.empty() && Window(now[0]) == window;
                                });
    // The window manager restacks with the activation; the stacking list follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return active;
}

namespace
{
// Writes a part of the screen as PNG.
bool ScreenshotRoot(Display* display, int32_t left, int32_t top, int32_t width, int32_t height,
                    const std::string& path)
{
    const int screen = DefaultScreen(display);
    // XGetImage on an area beyond the root raises an X error, which by default ends the process,
    // so such a rectangle is refused first.
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > DisplayWidth(display, screen) ||
        top + height > DisplayHeight(display, screen))
        return false;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    YBitmap bitmap(YVector2DT<int>{width, height});
    YColor* target = bitmap.GetPixels();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // The pixel is taken as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
            // Alpha is set to opaque.
            const unsigned long pixel = XGetPixel(image, x, y);
            target[size_t(y) * size_t(width) + size_t(x)] =
                YColor(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255);
        }
    XDestroyImage(image);
    try
    {
        bitmap.SaveToPNGFile(YString(path.c_str()));
    }
    catch (...)
    {
        return false;
    }
    return true;
}
} // namespace

// A window at (100, 80) of 400 by 300 with the frame {1, 1, 20, 5} gives the rectangle at (99, 60)
// of 402 by 325. If the framed window reaches beyond the screen, the result is false and nothing
// is written.
bool ScreenshotFramed(Display* display, Window window, const std::string& path)
{
    const ManagedWindow facts = InspectWindow(display, window);
    return ScreenshotRoot(display, facts.x - facts.frame[0], facts.y - facts.frame[2],
                          facts.width + facts.frame[0] + facts.frame[1],
                          facts.height + facts.frame[2] + facts.frame[3], path);
}

bool ScreenshotScreen(Display* display, const std::string& path)
{
    const int screen = DefaultScreen(display);
    return ScreenshotRoot(display, 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), path);
}
} // namespace YHost
