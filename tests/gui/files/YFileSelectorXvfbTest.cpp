// A file dropped from a second X client onto a file selector on a real X server (run under xvfb-run).
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YX11TestSupport.h"
#include "platform/x11/YX11Display.h"
#include "platform/x11/YXlibDisplay.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace
{
// Drops a file from a second X connection onto a file selector in a real window and waits until
// the list has selected it. SetUp builds the window system on an Xlib display and TearDown takes
// it apart again. Nothing runs by itself in between: PumpUntil has to turn the event loop while
// the test waits. The second connection sends the drop, and a helper thread answers the request
// for the dropped data.
class YFileSelectorXvfbTest : public ::testing::Test
{
protected:
    // A display that does not open is a fatal failure, so the test body is skipped. TearDown still
    // runs then, with m_windows empty.
    void SetUp() override
    {
        auto xlib = std::make_unique<YXlibDisplay>();
        ASSERT_EQ(xlib->Open(), YDisplaySeam::Ok) << xlib->GetErrorText() << " (run under xvfb-run)";
        YGPUMode = 0;
        m_system = new YWindowSystemX11(std::move(xlib));
        m_windows = std::make_unique<YWindows>();
        YWindowsInstance = m_windows.get();
        m_windows->Initialize(nullptr, nullptr, new YTestStyle(), m_system);
        m_x = YX11Display::Get();
    }
    void TearDown() override
    {
        // Delivers what is still posted while the windows object exists, before it is destroyed.
        YEventProcessor::GetGlobal().ProcessEvents();
        m_windows.reset();
        YGPUMode = 1;
    }
    // Pumps the window system and the posted events until `done` or ten seconds passed.
    bool PumpUntil(const std::function<bool()>& done)
    {
        YDisplaySeam& display = m_system->GetDisplay();
        const uint64_t deadline = display.Now() + 10000;
        while (display.Now() < deadline)
        {
            m_windows->OnTimer();
            m_system->ProcessEvents();
            YEventProcessor::GetGlobal().ProcessEvents();
            // Asked after a whole round, so the condition sees the effects of X events and of the
            // notifications they posted.
            if (done())
                return true;
            display.Wait(10);
        }
        return false;
    }

    YWindowSystemX11* m_system = nullptr;
    std::unique_ptr<YWindows> m_windows;
    Display* m_x = nullptr;
};
} // namespace

TEST_F(YFileSelectorXvfbTest, AFileDroppedByASecondClientIsSelected)
{
    const YX11InputLock input;
    YTemporaryFolder folder;
    std::filesystem::create_directories(folder / "root/sounds");
    YTemporaryFolder::WriteFile(folder / "root/sounds/a.wav", "x");
    YTemporaryFolder::WriteFile(folder / "root/sounds/b.wav", "x");

    auto window = std::make_unique<YWindow>(nullptr, YString("w"), YString("Xvfb"), 1);
    // These flags would let the window choose its own place or size, but the drop point below is
    // computed from the position set here.
    window->Flags.Clear(MoveToScreenCenter);
    window->Flags.Clear(AutoDetectMinimalSize);
    window->Flags.Clear(AutoSize);
    window->Size = {300, 200};
    window->SetWindowPosition({100, 100});
    const std::string root = folder / "root";
    auto* selector = new YFileSelector(window.get(), YString("files"),
                                       YString::FromUTF8(root.data(), int(root.size())), nullptr, 0);
    window->SetClientControl(selector);
    window->ShowWindow();
    YWindow* shown = window.get();
    ASSERT_TRUE(PumpUntil([&] { return m_system->IsVisible(shown); }));
    const YRectT<int> list = selector->GetList()->GetWindowRect();
    // The list's rectangle is relative to the window, so the window's 100 is added: edges at 100
    // and 300 would give 300 on the screen.
    const int x = 100 + (list.left + list.right) / 2;
    const int y = 100 + (list.top + list.bottom) / 2;
    XWarpPointer(m_x, None, DefaultRootWindow(m_x), 0, 0, 0, 0, x, y);
    // Waits until the server has handled the pointer move, since the drop comes over another
    // connection with no ordering between the two.
    XSync(m_x, False);

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window source = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    YSendXdndDrop(other, source, Window(m_system->GetNativeWindow(window.get())), x, y);
    // The selector asks for the data while this thread is busy pumping, so the answer must come
    // from another one. Entries of a URI list end with CR and LF.
    std::thread owner = YAnswerOneSelectionRequest(other, source, XInternAtom(other, "text/uri-list", False),
                                                   "file://" + folder / "root/sounds/b.wav" + "\r\n");
    const bool taken =
        PumpUntil([&] { return YTestText(selector->GetList()->GetSelectedFileName()) == "b.wav"; });
    // Joined before the result is checked and before the connection is closed, because the thread
    // uses that connection and a std::thread destroyed unjoined ends the program.
    owner.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(YTestText(selector->GetTree()->GetSelectedPath()), folder / "root/sounds");
    XDestroyWindow(other, source);
    XCloseDisplay(other);
}
