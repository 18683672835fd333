// The Audio Unit and AAX harnesses embed the demo editor of the library's test copy in an X window of
// theirs: the Audio Unit view factory named by the unit's Cocoa view property, and the AAX GUI given an
// "NSView" container holding an X window id. Needs an X display (label x11).
#include "formats/YAAXHost.h"
#include "formats/YAUAAXLibrary.h"
#include "formats/YAUHost.h"
#include "graphics/YScreenshot.h"
#include "gui/windows/YX11TestSupport.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tools/host/YHostSession.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 500;

// The host's own top-level window on a display connection of its own.
class HostWindow
{
public:
    HostWindow()
    {
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~HostWindow()
    {
        if (display == nullptr)
            return;
        if (window != 0)
            XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    std::vector<uint32_t> Pixels()
    {
        XSync(display, False);
        XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + size_t(x)] = uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // Waits until the window shows something other than `before` (the library's own thread paints),
    // then saves it as "<name>.png"; false when nothing changed within the wait's limit.
    bool WaitForChange(const std::vector<uint32_t>& before, const std::string& name)
    {
        std::vector<uint32_t> now;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            now = Pixels();
        } while ((now.empty() || now == before) && std::chrono::steady_clock::now() < limit);
        if (now.empty() || now == before)
            return false;
        YBitmap bitmap(YVector2DT<int>{kWidth, kHeight});
        for (size_t i = 0; i < now.size(); ++i)
            bitmap.GetPixels()[i] = YColor(uint8_t(now[i] >> 16), uint8_t(now[i] >> 8), uint8_t(now[i]), 255);
        YSaveScreenshot(bitmap, name);
        shown = now;
        return true;
    }

    // A left click in the middle of the window's lower half, on the demo's big button.
    void Click()
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), kWidth / 2, kHeight * 3 / 4, &x,
                              &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }

    Display* display = nullptr;
    Window window = 0;
    std::vector<uint32_t> shown;
};

// An AAX host's "NSView" container whose pointer is the X window id.
class XWindowContainer : public AAX_IViewContainer
{
public:
    explicit XWindowContainer(Window window)
        : m_window(window)
    {
    }
    int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return reinterpret_cast<void*>(uintptr_t(m_window)); }
    AAX_Result SetViewSize(AAX_Point&) override { return AAX_SUCCESS; }

private:
    Window m_window;
};

template <typename T>
struct YDelete
{
    void operator()(T* object) const { delete object; }
};

// The demo's AAX effect and its GUI, made and initialized as an AAX host makes them; destroyed GUI first.
struct AAXDemoInstance
{
    YAAXHost aax;
    std::unique_ptr<AAX_CCollection> definition;
    std::unique_ptr<AAX_IEffectParameters, YDelete<AAX_IEffectParameters>> effect;
    std::unique_ptr<AAX_IEffectGUI, YDelete<AAX_IEffectGUI>> gui;
};

void MakeAAXDemoInstance(YAUAAXLibrary& library, AAXDemoInstance& made)
{
    AAX_CCollection* registered = nullptr;
    ASSERT_EQ(library.registerPlugin(nullptr, &registered), ACF_OK);
    made.definition.reset(registered);
    AAX_IClassFactory* factory = nullptr;
    ASSERT_EQ(library.getClassFactory(nullptr, kAAX_ProcPtrID_Create_EffectParameters, &factory), ACF_OK);
    void* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(&object), ACF_OK);
    delete factory;
    made.effect.reset(static_cast<AAX_IEffectParameters*>(object));
    ASSERT_EQ(made.effect->Initialize(made.aax.Interfaces()), AAX_SUCCESS);
    ASSERT_EQ(library.getClassFactory(nullptr, kAAX_ProcPtrID_Create_EffectGUI, &factory), ACF_OK);
    ASSERT_EQ(factory->CreateInstance(&object), ACF_OK);
    delete factory;
    made.gui.reset(static_cast<AAX_IEffectGUI*>(object));
    ASSERT_EQ(made.gui->Initialize(made.effect.get(), &made.aax.controller), AAX_SUCCESS);
}
} // namespace

TEST(YDemoEditorHarnessTest, TheAudioUnitViewFactoryGivesTheEditorsViewThatAHostWindowShowsAndClicks)
{
    // The click moves the server's pointer: test processes beside it take turns.
    const YX11InputLock input;
    // The editor's window state goes to a folder of this test, never to the real home, and none of an
    // earlier run comes back. Stored style settings spare the first editor the style wizard.
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    ASSERT_TRUE(YHost::SeedStyleSettings(home.Path()));
    YAUAAXLibrary& library = YAUAAXLibrary::GetDemo();
    ASSERT_TRUE(library.Loaded()) << library.Error();
    HostWindow host;
    ASSERT_NE(host.display, nullptr) << "no X display";
    YCallRecorder recorder;
    YAUHost system(recorder);
    // The unit made through the Component Manager entry and through the AudioComponent factory: the view
    // factory finds the unit's adapter either way.
    for (const bool factoryPath : {false, true})
    {
        SCOPED_TRACE(factoryPath ? "factory" : "component manager");
        std::unique_ptr<YAUHostUnit> unit = factoryPath
                                                ? std::make_unique<YAUHostUnit>(system, library.auFactory)
                                                : std::make_unique<YAUHostUnit>(system, library.auEntry);
        ASSERT_TRUE(unit->Opened());
        AudioUnitCocoaViewInfo info{};
        ASSERT_EQ(unit->Get(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info), noErr);
        const std::string name = CFStringGetCStringPtr(info.mCocoaAUViewClass[0], kCFStringEncodingUTF8);
        CFRelease(info.mCocoaAUViewClass[0]);
        CFRelease(info.mCocoaAUViewBundleLocation);
        EXPECT_EQ(name, "YQuandelCocoaView");
        EXPECT_EQ(library.createViewFactory("NoSuchView"), nullptr);
        std::unique_ptr<AUCocoaUIBase> factory(library.createViewFactory(name.c_str()));
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->interfaceVersion(), 0u);
        EXPECT_STREQ(factory->description(), " Cocoa View");

        const std::vector<uint32_t> empty = host.Pixels();
        const uint64_t view = factory->uiViewForAudioUnit(unit->Unit(), NSSize{});
        ASSERT_NE(view, 0u);
        XReparentWindow(host.display, Window(view), host.window, 0, 0);
        XMapWindow(host.display, Window(view));
        const std::string shot = factoryPath ? "au-factory-view-open" : "au-view-open";
        ASSERT_TRUE(host.WaitForChange(empty, shot.c_str()));
        const std::vector<uint32_t> opened = host.shown;
        host.Click();
        EXPECT_TRUE(host.WaitForChange(opened, factoryPath ? "au-factory-view-clicked" : "au-view-clicked"));
        // The unit closes (and its editor with it) before the host's window goes.
        unit.reset();
    }
}

TEST(YDemoEditorHarnessTest, TheAAXGUIEmbedsTheEditorInTheXWindowOfItsViewContainer)
{
    const YX11InputLock input;
    // The editor's window state goes to a folder of this test, never to the real home, and none of an
    // earlier run comes back.
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YAUAAXLibrary& library = YAUAAXLibrary::GetDemo();
    ASSERT_TRUE(library.Loaded()) << library.Error();
    HostWindow host;
    ASSERT_NE(host.display, nullptr) << "no X display";
    AAXDemoInstance instance;
    ASSERT_NO_FATAL_FAILURE(MakeAAXDemoInstance(library, instance));
    std::unique_ptr<AAX_IEffectParameters, YDelete<AAX_IEffectParameters>>& effect = instance.effect;
    std::unique_ptr<AAX_IEffectGUI, YDelete<AAX_IEffectGUI>>& gui = instance.gui;
    AAX_Point size;
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    // The editor is at least as large as its content needs (the demo's rows and the parameter panel).
    EXPECT_GE(size.horz, float(kWidth));
    EXPECT_GE(size.vert, float(kHeight));

    const std::vector<uint32_t> empty = host.Pixels();
    XWindowContainer container(host.window);
    ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
    ASSERT_TRUE(host.WaitForChange(empty, "aax-view-open"));
    const std::vector<uint32_t> opened = host.shown;
    host.Click();
    EXPECT_TRUE(host.WaitForChange(opened, "aax-view-clicked"));
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    gui.reset();
    effect.reset();
}

TEST(YDemoEditorHarnessTest, AHostThatDestroysTheParentWindowUnderAnOpenEditorKeepsRunning)
{
    // The editor's window state goes to a folder of this test.
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YAUAAXLibrary& library = YAUAAXLibrary::GetDemo();
    ASSERT_TRUE(library.Loaded()) << library.Error();
    HostWindow host;
    ASSERT_NE(host.display, nullptr) << "no X display";
    AAXDemoInstance instance;
    ASSERT_NO_FATAL_FAILURE(MakeAAXDemoInstance(library, instance));
    std::unique_ptr<AAX_IEffectParameters, YDelete<AAX_IEffectParameters>>& effect = instance.effect;
    std::unique_ptr<AAX_IEffectGUI, YDelete<AAX_IEffectGUI>>& gui = instance.gui;
    const std::vector<uint32_t> empty = host.Pixels();
    XWindowContainer container(host.window);
    ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
    ASSERT_TRUE(host.WaitForChange(empty, "aax-view-before-the-host-window-goes"));

    // The host destroys its window while the editor is open and drawing into it; the library's own
    // thread goes on painting into a window the server no longer has. A second editor opens meanwhile in
    // a new host window, and both close afterwards as usual. Xlib's default handler would end this process
    // at the first error the library's calls met.
    XDestroyWindow(host.display, host.window);
    XSync(host.display, False);
    host.window = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    AAX_Point size;
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);

    HostWindow second;
    ASSERT_NE(second.display, nullptr);
    const std::vector<uint32_t> blank = second.Pixels();
    XWindowContainer again(second.window);
    ASSERT_EQ(gui->SetViewContainer(&again), AAX_SUCCESS);
    EXPECT_TRUE(second.WaitForChange(blank, "aax-view-after-the-host-window-went"));
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    gui.reset();
    effect.reset();
}
