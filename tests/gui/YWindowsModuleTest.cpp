// Tests of YWindowsModule: its services, its 25 ms timer and the tick that drains posted events.
#include "gui/YWindowsModule.h"

#include "core/YException.h"
#include "core/events/YEvent.h"
#include "core/sync/YLock.h"
#include "core/threads/YRunLoop.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YHeadlessDisplay.h"
#include "support/YFakeClockRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// Counts the timer event and the posted event through separate handlers, so a test can tell a tick
// that ran from a delivery made during it.
class Listener : public YEventTarget
{
public:
    void OnEvent(YOnNotifyParams*) { ++delivered; }
    void OnTick(YOnNotifyParams*) { ++ticks; }
    int delivered = 0;
    int ticks = 0;
};

using YWindowsModuleTest = YFakeClockRunLoopTest;
} // namespace

TEST_F(YWindowsModuleTest, InitializeRegistersTheServicesAndStartsTheTimer)
{
    YWindowsModule module;
    // Set before Initialize, because the name checked below is this path without its directory and
    // its .so ending.
    module.Path = "/opt/vst/YQuandel.so";
    module.Initialize();
    ASSERT_EQ(module.GetServiceCount(), 3);
    EXPECT_STREQ(module.GetService(0).Name, "YWindowsConfiguration");
    EXPECT_STREQ(module.GetService(1).Name, "YWindowsCreateStyle");
    EXPECT_STREQ(module.GetService(2).Name, "YWindowsRegisterStyle");
    EXPECT_EQ(module.Name, YString("YQuandel"));
    EXPECT_TRUE(module.IsInstalled());

    // The first two names differ in case from the registered ones, yet their lookups must return 0
    // just like the exact third.
    EXPECT_EQ(module.AccessService("ywindowsconfiguration", nullptr), 0);
    char name[] = "Default";
    EXPECT_EQ(module.AccessService("YWINDOWSCREATESTYLE", name), 0);
    EXPECT_EQ(module.AccessService("YWindowsRegisterStyle", name), 0);
}

TEST_F(YWindowsModuleTest, TickCallsHandlersAndDeliversPostedEventsEvery25Milliseconds)
{
    YWindowsModule module;
    module.Initialize();
    Listener listener;
    module.OnTimerEvent.AddHandler(&listener, &Listener::OnTick);
    YEvent<YOnNotifyParams> event;
    event.AddHandler(&listener, &Listener::OnEvent);
    // Post only queues the event: at 24 ms delivered is still 0, and the tick at 25 ms hands it
    // over.
    event.Post(YOnNotifyParams{nullptr, nullptr});

    EXPECT_EQ(PumpAt(24), 0);
    EXPECT_EQ(listener.delivered, 0);
    EXPECT_EQ(PumpAt(25), 1);
    EXPECT_EQ(listener.ticks, 1);
    EXPECT_EQ(listener.delivered, 1);
    EXPECT_EQ(PumpAt(50), 1);
    EXPECT_EQ(listener.ticks, 2);
    // The first tick emptied the queue, so the second one raises ticks to 2 but delivers nothing
    // again.
    EXPECT_EQ(listener.delivered, 1);
}

TEST_F(YWindowsModuleTest, TickIsSkippedWhileItsLockIsBusy)
{
    YWindowsModule module;
    module.Initialize();
    Listener listener;
    module.OnTimerEvent.AddHandler(&listener, &Listener::OnTick);
    YEvent<YOnNotifyParams> event;
    event.AddHandler(&listener, &Listener::OnEvent);
    event.Post(YOnNotifyParams{nullptr, nullptr});

    // Handshake between the threads: 1 means the holder has the lock, 2 asks it to let go, 3 says
    // the lock is free again.
    std::atomic<int> phase{0};
    std::thread holder(
        [&]
        {
            YWindowsModule::GetTickLock().Lock();
            phase = 1;
            while (phase != 2)
                std::this_thread::yield();
            YWindowsModule::GetTickLock().Unlock();
            phase = 3;
        });
    // Without this wait the pump could run before the holder has the lock, and the tick would go
    // through.
    while (phase != 1)
        std::this_thread::yield();
    // The timer still fires and is counted by the pump; only the work inside the tick is skipped.
    EXPECT_EQ(PumpAt(25), 1);
    EXPECT_EQ(listener.ticks, 0);
    EXPECT_EQ(listener.delivered, 0);
    phase = 2;
    while (phase != 3)
        std::this_thread::yield();
    holder.join();
    // The skipped tick is not made up for, so ticks is 1 and not 2, but the event stayed queued
    // and arrives now.
    EXPECT_EQ(PumpAt(50), 1);
    EXPECT_EQ(listener.ticks, 1);
    EXPECT_EQ(listener.delivered, 1);
}

TEST_F(YWindowsModuleTest, TheTickRunsTheWindowWorkAndTheModuleOwnsTheYWindowsItMade)
{
    {
        // The inner block ends the module's life before the last check. The window below is
        // declared later and is therefore destroyed first, while the module still exists.
        YWindowsModule module;
        module.Initialize();
        YHeadlessDisplay* display = nullptr;
        auto headless = std::make_unique<YHeadlessDisplay>();
        display = headless.get();
        module.InitializeYWindows(nullptr, new YTestStyle(), new YWindowSystemX11(std::move(headless)));
        ASSERT_NE(YWindowsInstance, nullptr);
        EXPECT_TRUE(module.OwnsYWindows());
        YWindows* made = YWindowsInstance;
        // With a YWindows already in place, a second call leaves it alone, even with null
        // arguments.
        module.InitializeYWindows(nullptr, nullptr, nullptr);
        EXPECT_EQ(YWindowsInstance, made);

        YWindow window(nullptr, YString("w"), YString("w"), 1);
        window.Flags.Clear(AutoDetectMinimalSize);
        window.Size = {40, 30};
        window.ShowWindow();
        window.InvalidateRect({0, 0, 9, 9});
        EXPECT_EQ(window.PaintingInfo.HasWindowRect, 1);
        // Called directly, without the clock: the tick's window work must use up the rectangle
        // that InvalidateRect left pending.
        module.OnTimer();
        EXPECT_EQ(window.PaintingInfo.HasWindowRect, 0);
        EXPECT_NE(display, nullptr);

        // A loaded library is handed the loader's YWindows through its configuration service.
        YWindowsInstance = nullptr;
        void* arguments[4] = {made, nullptr, nullptr, nullptr};
        EXPECT_EQ(module.AccessService("YWindowsConfiguration", arguments), 0);
        EXPECT_EQ(YWindowsInstance, made);
    }
    // Destroying the module also clears the global pointer, so a later test starts without a
    // YWindows.
    EXPECT_EQ(YWindowsInstance, nullptr);
}
