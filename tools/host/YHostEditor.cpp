// YHostEditor: the test host's editor command: opens a plug-in's editor in an X window of its own.
#include "tools/host/YHostEditor.h"

#include "graphics/YBitmap.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"
#include "tools/host/YHostVst3Objects.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace YHost
{
namespace
{
// The host's top-level window and the display it lives on.
class EditorWindow
{
public:
    EditorWindow(Display* display, int32_t width, int32_t height)
        : m_display(display)
    {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width),
                                     unsigned(height), 0, 0, 0);
        XStoreName(display, window, "yqhost editor");
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~EditorWindow() { XDestroyWindow(m_display, window); }

    // The number of child windows the editor put into this one.
    int Children()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XSync(m_display, False);
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree(children);
        return int(count);
    }

    // Runs `idle` every 25 ms for `rounds` rounds.
    void Run(const std::function<void()>& idle, int rounds)
    {
        for (int round = 0; round < rounds; ++round)
        {
            idle();
            XSync(m_display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    // A left click at (x, y) of the window.
    void Click(int32_t x, int32_t y)
    {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }

    // The key "a", typed where the keyboard focus is.
    void Type()
    {
        const KeyCode key = XKeysymToKeycode(m_display, XK_a);
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        XSync(m_display, False);
    }

    // The window's pixels as RGB words, row by row; empty when they could not be read.
    std::vector<uint32_t> Pixels(int32_t width, int32_t height)
    {
        XImage* image =
            XGetImage(m_display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // Writes the window's pixels as PNG and returns them; empty when they could not be read or written.
    std::vector<uint32_t> Screenshot(const std::string& path, int32_t width, int32_t height)
    {
        std::vector<uint32_t> pixels = Pixels(width, height);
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

    Window window = 0;

private:
    Display* m_display;
};

// How a format opens, drives and closes its editor in a host window.
struct EditorCalls
{
    // Opens the editor in the window; true when it answered so.
    std::function<bool(void* parent)> open;
    // One idle call or run loop timer round.
    std::function<void()> idle;
    // Closes the editor; true when the format let go of what it held for it.
    std::function<bool()> close;
};

// Opens the editor, clicks and types into it, closes and reopens it; screenshots "<format>-open.png",
// "<format>-input.png" (the input changed the picture) and "<format>-reopened.png" (the editor kept its tree:
// the picture after the input again).
void Exercise(Display* display, const std::string& format, int32_t width, int32_t height,
              const EditorCalls& calls, const std::string& folder, YCheckLog& log)
{
    if (!log.Check(format + " editor size", width > 0 && height > 0))
        return;
    EditorWindow window(display, width, height);
    void* parent = reinterpret_cast<void*>(uintptr_t(window.window));
    log.Check(format + " editor opens", calls.open(parent));
    window.Run(calls.idle, 8);
    log.Check(format + " editor embedded", window.Children() == 1);
    const std::vector<uint32_t> opened =
        window.Screenshot(folder + "/" + format + "-open.png", width, height);
    log.Check(format + " screenshot", !opened.empty());
    // The editor takes the keyboard with the press, so the key follows once the press was handled.
    window.Click(width / 2, height / 2);
    window.Run(calls.idle, 4);
    window.Type();
    window.Run(calls.idle, 8);
    const std::vector<uint32_t> input =
        window.Screenshot(folder + "/" + format + "-input.png", width, height);
    log.Check(format + " screenshot after input", !input.empty());
    log.Check(format + " input changes the editor", input != opened);
    log.Check(format + " editor closes", calls.close() && window.Children() == 0);
    log.Check(format + " editor reopens", calls.open(parent) && window.Children() == 1);
    window.Run(calls.idle, 8);
    const std::vector<uint32_t> reopened =
        window.Screenshot(folder + "/" + format + "-reopened.png", width, height);
    log.Check(format + " reopened editor kept its state", !reopened.empty() && reopened == input);
    calls.close();
}

void EditVst2(Display* display, const std::string& path, const std::string& folder, YCheckLog& log)
{
    YVst2Library library;
    std::string error;
    if (!log.Check("vst2 load", library.Load(path, error), error))
        return;
    YVst2Instance instance;
    if (!log.Check("vst2 create", instance.Create(library)))
        return;
    if (log.Check("vst2 has editor", (instance.effect->flags & Vst2::effFlagsHasEditor) != 0))
    {
        Vst2::ERect* rect = nullptr;
        instance.Dispatch(Vst2::EffectOpcode::effEditGetRect, 0, 0, &rect);
        EditorCalls calls;
        calls.open = [&](void* parent)
        { return instance.Dispatch(Vst2::EffectOpcode::effEditOpen, 0, 0, parent) == 1; };
        calls.idle = [&] { instance.Dispatch(Vst2::EffectOpcode::effEditIdle); };
        calls.close = [&]
        {
            instance.Dispatch(Vst2::EffectOpcode::effEditClose);
            return true;
        };
        Exercise(display, "vst2", rect != nullptr ? rect->right - rect->left : 0,
                 rect != nullptr ? rect->bottom - rect->top : 0, calls, folder, log);
    }
    instance.Close();
}

void EditVst3(Display* display, const std::string& path, const std::string& folder, YCheckLog& log)
{
    YVst3Module module;
    std::string error;
    if (!log.Check("vst3 load", module.Load(path, error), error))
        return;
    YVst3Instance instance;
    if (!log.Check("vst3 create", instance.Create(module, error), error))
        return;
    IPlugView* view = instance.controller != nullptr ? instance.controller->createView("editor") : nullptr;
    if (log.Check("vst3 view", view != nullptr))
    {
        ViewRect size{};
        view->getSize(&size);
        YHostRunLoop loop;
        YHostPlugFrame frame;
        frame.runLoop = &loop;
        view->setFrame(&frame);
        EditorCalls calls;
        // Attached means embedded and on the host's run loop with a 25 ms timer.
        calls.open = [&](void* parent)
        {
            return view->attached(parent, "X11EmbedWindowID") == kResultOk && loop.timer != nullptr &&
                   loop.interval == 25;
        };
        calls.idle = [&] { loop.Fire(); };
        calls.close = [&]
        {
            view->removed();
            return loop.timer == nullptr && loop.events == nullptr;
        };
        Exercise(display, "vst3", size.right - size.left, size.bottom - size.top, calls, folder, log);
        view->setFrame(nullptr);
        view->release();
    }
    instance.Destroy();
}
} // namespace

bool DisplayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

int EditorCommand(const std::string& library, const std::string& bundle, const std::string& folder)
{
    YCheckLog log;
    Display* display = XOpenDisplay(nullptr);
    if (!log.Check("display", display != nullptr, "no X display (DISPLAY unset or unreachable)"))
        return 1;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    EditVst2(display, library, folder, log);
    EditVst3(display, bundle, folder, log);
    XCloseDisplay(display);
    std::printf("%d passed, %d failed\n", log.passed, log.failed);
    return log.failed == 0 ? 0 : 1;
}
} // namespace YHost
