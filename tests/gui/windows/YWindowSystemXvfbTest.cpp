// Tests of the window system on a real X server (run under xvfb-run): a window shows its painted bitmap,
// XTest input arrives as messages, and the clipboard reaches a second client.
#include "core/YClipboard.h"
#include "core/containers/YStringList.h"
#include "core/module/YModule.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YX11TestSupport.h"
#include "platform/x11/YX11Display.h"
#include "platform/x11/YXlibDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records the files it is given.
class YFileTaker : public YControl
{
public:
    using YControl::YControl;
    bool AcceptFiles(const YStringList& list) override
    {
        for (int i = 0; i < list.GetCount(); ++i)
        {
            const YCHARBuffer bytes = list[i].ToUTF8(false);
            names.emplace_back(bytes.GetData(), size_t(bytes.GetCount()));
        }
        return true;
    }
    std::vector<std::string> names;
};

// The messages the window system would show in a box: nobody is there to close one, so a test that
// made the system show a message would wait forever instead of failing.
std::vector<std::string> g_messages;

void RecordMessage(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    g_messages.emplace_back(bytes.GetData(), size_t(bytes.GetCount()));
}

class YWindowSystemXvfbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        auto xlib = std::make_unique<YXlibDisplay>();
        ASSERT_EQ(xlib->Open(), YDisplaySeam::Ok)
            << xlib->GetErrorText() << " (DISPLAY=" << (display ? display : "unset")
            << "; run the x11 tests under xvfb-run)";
        YGPUMode = 0;
        m_system = new YWindowSystemX11(std::move(xlib));
        m_windows = std::make_unique<YWindows>();
        YWindowsInstance = m_windows.get();
        m_windows->Initialize(nullptr, nullptr, new YTestStyle(), m_system);
        m_x = YX11Display::Get();
        g_messages.clear();
        m_previousMessageBox = YModule::SetMessageBoxHook(&RecordMessage);
    }
    void TearDown() override
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        YModule::SetMessageBoxHook(m_previousMessageBox);
        EXPECT_TRUE(g_messages.empty()) << "shown: " << g_messages.front();
        m_windows.reset();
        YGPUMode = 1;
    }

    // Pumps the window system and the posted events until `done` or two seconds passed.
    bool PumpUntil(const std::function<bool()>& done)
    {
        YDisplaySeam& display = m_system->GetDisplay();
        const uint64_t deadline = display.Now() + 10000;
        while (display.Now() < deadline)
        {
            m_windows->OnTimer();
            m_system->ProcessEvents();
            YEventProcessor::GetGlobal().ProcessEvents();
            if (done())
                return true;
            display.Wait(10);
        }
        return false;
    }

    std::unique_ptr<YWindow> MakeShownWindow(YVector2DT<int> position, YProbeControl*& child)
    {
        auto window = std::make_unique<YWindow>(nullptr, YString("w"), YString("Xvfb"), 1);
        window->Flags.Clear(MoveToScreenCenter);
        window->Flags.Clear(AutoDetectMinimalSize);
        window->Flags.Clear(AutoSize);
        window->Size = {160, 90};
        window->SetWindowPosition(position);
        child = new YProbeControl(window.get(), YString("child"));
        child->Position = {20, 20};
        child->Size = {60, 40};
        window->ShowWindow();
        YWindow* shown = window.get();
        EXPECT_TRUE(PumpUntil([&] { return m_system->IsVisible(shown); }));
        return window;
    }

    YWindowSystemX11* m_system = nullptr;
    std::unique_ptr<YWindows> m_windows;
    Display* m_x = nullptr;
    YMessageBoxHook m_previousMessageBox = nullptr;
};
} // namespace

TEST_F(YWindowSystemXvfbTest, AShownWindowShowsItsPaintedBitmap)
{
    YProbeControl* child = nullptr;
    auto window = MakeShownWindow({250, 60}, child);
    YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(window.get());
    ASSERT_NE(d, nullptr);
    const Window native = Window(d->window);
    // The server exposes the window, the window system uploads what it painted.
    ASSERT_TRUE(PumpUntil([&] { return d->dirty.IsEmpty() && d->bitmap.GetWidth() == 160; }));
    const int wrong =
        YCountDifferingPixels(m_x, native, reinterpret_cast<const uint8_t*>(d->bitmap.GetPixels()), 160, 90);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(d->bitmap.GetPixels()[40 * 160 + 40], YColor(200, 140, 60, 255));
}

TEST_F(YWindowSystemXvfbTest, XTestInputArrivesAsMessagesAndClicks)
{
    const YX11InputLock input;
    YProbeControl* child = nullptr;
    auto window = MakeShownWindow({120, 140}, child);
    YClickLog clicks;
    clicks.Watch(*child);
    XTestFakeMotionEvent(m_x, DefaultScreen(m_x), 120 + 40, 140 + 30, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XSync(m_x, False);
    ASSERT_TRUE(PumpUntil([&] { return !clicks.log.empty(); }));
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(child->HasFocus());

    child->seen.clear();
    // Other test processes on the shared server show windows, and a shown window takes the keyboard focus:
    // the keys go to this window as the click left it.
    const YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(window.get());
    ASSERT_NE(d, nullptr);
    XSetInputFocus(m_x, Window(d->window), RevertToParent, CurrentTime);
    const KeyCode a = XKeysymToKeycode(m_x, XK_a);
    XTestFakeKeyEvent(m_x, a, True, 0);
    XTestFakeKeyEvent(m_x, a, False, 0);
    XSync(m_x, False);
    ASSERT_TRUE(PumpUntil([&] { return child->Types().size() >= 3; }));
    ASSERT_EQ(child->Types(),
              (std::vector<YControlMessageType>{YControlMessageType::Character, YControlMessageType::KeyDown,
                                                YControlMessageType::KeyUp}));
    EXPECT_EQ(child->seen[0].character, 97);
    EXPECT_EQ(child->seen[1].key, 65);
}

TEST_F(YWindowSystemXvfbTest, TheClipboardTextRoundTripsWithASecondClient)
{
    const YX11InputLock input;
    YProbeControl* child = nullptr;
    auto window = MakeShownWindow({400, 300}, child);
    YClipboard::SetText(YString::FromUTF8("h\xC3\xA9llo"));
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(other, "TEST_SELECTION", False);
    XConvertSelection(other, XInternAtom(other, "CLIPBOARD", False), XInternAtom(other, "UTF8_STRING", False),
                      property, otherWindow, CurrentTime);
    XFlush(other);
    XEvent notify{};
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            XSync(other, False);
            return XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &notify) != 0;
        }));
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(other, otherWindow, property, 0, 1024, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "h\xC3\xA9llo");
    XFree(data);

    // The other client takes the clipboard; the framework reads its text.
    XSetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False), otherWindow, CurrentTime);
    XSync(other, False);
    std::thread owner =
        YAnswerOneSelectionRequest(other, otherWindow, XInternAtom(other, "UTF8_STRING", False),
                                   "r\xC3\xBC"
                                   "ck");
    const YString back = YClipboard::GetText();
    owner.join();
    EXPECT_EQ(back, YString::FromUTF8("r\xC3\xBC"
                                      "ck"));
    XDestroyWindow(other, otherWindow);
    XCloseDisplay(other);
}

TEST_F(YWindowSystemXvfbTest, InGPUModeAWindowPaintsWithOpenGLAndItsScreenShotShowsTheControls)
{
    YGPUMode = 1;
    YProbeControl* child = nullptr;
    auto window = MakeShownWindow({500, 400}, child);
    YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(window.get());
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->openGL) << "Mesa's GLX made no context";
    EXPECT_EQ(YGPUMode, 1);
    YBitmap shot;
    ASSERT_TRUE(m_system->GetScreenShot(window.get(), shot));
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{160, 90}));
    EXPECT_EQ(shot.GetPixels()[40 * 160 + 40], YColor(200, 140, 60, 255));
    EXPECT_EQ(shot.GetPixels()[80 * 160 + 120], YColor(40, 44, 52, 255));
    // The bitmap of CPU mode is never made.
    EXPECT_EQ(d->bitmap.GetWidth(), 0);
}

TEST_F(YWindowSystemXvfbTest, InGPUModeAnOwnedWindowShownWithoutAModalRunShowsItsWholeFrameOnTheServer)
{
    // Both windows are made at 16 x 16 and sized before they show, as every window is, and each is
    // painted once on its exposure: the server must show the whole frame, not the first size's corner.
    // Far from where the tests that click and type place their windows, which these must not cover.
    YGPUMode = 1;
    YProbeControl* child = nullptr;
    auto owner = MakeShownWindow({1000, 800}, child);
    YProbeControl* ownedChild = nullptr;
    auto owned = MakeShownWindow({1100, 900}, ownedChild);
    owned->SetOwnerWindow(owner.get());
    YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(owned.get());
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->openGL) << "Mesa's GLX made no context";
    ASSERT_TRUE(PumpUntil([&] { return d->dirty.IsEmpty(); }));
    // What the server shows now, before the screen shot paints the window once more.
    const std::vector<uint8_t> shown = YReadWindowPixels(m_x, Window(d->window), 160, 90);
    ASSERT_EQ(shown.size(), size_t(160 * 90 * 4));
    YBitmap shot;
    ASSERT_TRUE(m_system->GetScreenShot(owned.get(), shot));
    ASSERT_EQ(shot.GetSize(), (YVector2DT<int>{160, 90}));
    EXPECT_EQ(shot.GetPixels()[80 * 160 + 120], YColor(40, 44, 52, 255));
    int wrong = 0;
    for (int i = 0; i < 160 * 90; ++i)
        wrong += YColor(shown[size_t(i * 4)], shown[size_t(i * 4 + 1)], shown[size_t(i * 4 + 2)], 255) !=
                 shot.GetPixels()[i];
    EXPECT_EQ(wrong, 0);
}

TEST_F(YWindowSystemXvfbTest, FilesDroppedByASecondClientReachTheControlThatAcceptsThem)
{
    // The control under the pointer takes the files: the pointer is moved there first. The dropping
    // client hears whether they were taken.
    const YX11InputLock input;
    YProbeControl* child = nullptr;
    auto window = MakeShownWindow({200, 160}, child);
    auto* files = new YFileTaker(child, YString("files"));
    files->Size = {60, 40};
    files->Flags.Set(AcceptsFiles);
    window->Flags.Set(AcceptsFiles);
    window->ShowWindow();
    window->RecomputeLayout();
    YProbeControl* otherChild = nullptr;
    auto plain = MakeShownWindow({700, 160}, otherChild);

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const auto atom = [other](const char* name) { return XInternAtom(other, name, False); };
    // Only the window whose controls take files announces itself to the dragging program.
    const auto announces = [&](YControl* w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(other, Window(m_system->GetNativeWindow(w)), atom("XdndAware"), 0, 1, False,
                           XA_ATOM, &type, &format, &count, &after, &data);
        if (data != nullptr)
            XFree(data);
        return count == 1;
    };
    EXPECT_TRUE(announces(window.get()));
    EXPECT_FALSE(announces(plain.get()));

    struct Case
    {
        const char* name;
        YVector2DT<int> at;
        std::vector<std::string> names;
        long finished;
    };
    const Case cases[] = {
        {"on the control that takes them", {30, 30}, {"/tmp/take me.wav"}, 1},
        {"beside it", {120, 70}, {}, 0},
    };
    const Window source = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        files->names.clear();
        XWarpPointer(m_x, None, DefaultRootWindow(m_x), 0, 0, 0, 0, 200 + c.at.x, 160 + c.at.y);
        XSync(m_x, False);
        YSendXdndDrop(other, source, Window(m_system->GetNativeWindow(window.get())), 200 + c.at.x,
                      160 + c.at.y);
        std::atomic<bool> answered{false};
        std::thread owner = YAnswerOneSelectionRequest(other, source, atom("text/uri-list"),
                                                       "file:///tmp/take%20me.wav\r\n", &answered);
        const bool sent = PumpUntil([&] { return answered.load(); });
        owner.join();
        ASSERT_TRUE(sent);
        // The drop has ended for the dropping client when it hears XdndFinished.
        XEvent finished{};
        const bool heard = PumpUntil(
            [&]
            {
                XSync(other, False);
                return XCheckTypedWindowEvent(other, source, ClientMessage, &finished) &&
                       finished.xclient.message_type == atom("XdndFinished");
            });
        ASSERT_TRUE(heard);
        EXPECT_EQ(finished.xclient.data.l[1] & 1, c.finished);
        EXPECT_EQ(files->names, c.names);
    }
    XDestroyWindow(other, source);
    XCloseDisplay(other);
}
