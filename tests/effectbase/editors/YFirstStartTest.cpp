// Tests of a plug-in's first start in a host: the style wizard and then the platform-report question come
// as transient windows over the host's editor window, the host's idle calls go on meanwhile, and closing
// the editor or the plug-in while one is open ends it as a cancel that stores nothing, at once.
#include "core/events/YEventProcessor.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/YPluginToolbar.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YTransientWindow.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "support/YFakeClockRunLoop.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// What a host's idle or close call may take at most, in milliseconds; the sanitizers' instrumented code
// runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kCallLimit = 500.0;
#else
constexpr double kCallLimit = 100.0;
#endif

// A host process meeting its first start: fresh user data without style settings or consent, the
// build's style packages, the window system on a headless 1280 x 1024 screen with the first start
// pending, a host's top-level window on the screen, and a main run loop on the test's clock that the host's
// idle calls pump.
class FirstStartHost
{
public:
    FirstStartHost()
        : loop(&YReadTestClock, &now)
        , scope(loop)
    {
        YEffectBaseConfiguration::ForgetConsent();
        const std::string styles = YTestText(YFile::GetSystemFolder(0)) + "/YTexturedStyles";
        std::filesystem::create_directories(styles);
        std::filesystem::copy(Y_STYLES_FOLDER, styles, std::filesystem::copy_options::recursive);
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        savedMode = YEditorMode;
        savedAllowed = YStyleWizardAllowed;
        YStyleWizardAllowed = true;
        auto headless = std::make_unique<YHeadlessDisplay>();
        display = headless.get();
        display->SetWorkArea({0, 0, 1279, 1023});
        system = new YWindowSystemX11(std::move(headless));
        windows = std::make_unique<YWindows>();
        YWindowsInstance = windows.get();
        windows->Initialize(&module, nullptr, nullptr, system);
        YDisplayWindowRequest request;
        request.x = 200;
        request.y = 150;
        request.width = 900;
        request.height = 600;
        EXPECT_EQ(YDisplaySeam::Ok, display->CreateWindow(request, hostWindow));
        EXPECT_EQ(YDisplaySeam::Ok, display->ShowWindow(hostWindow, true));
    }
    ~FirstStartHost()
    {
        facade.reset();
        YEventProcessor::GetGlobal().ProcessEvents();
        windows.reset();
        YEditorMode = savedMode;
        YStyleWizardAllowed = savedAllowed;
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }

    // The plug-in opens its editor in the host's window.
    void OpenEditor()
    {
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        ASSERT_TRUE(facade->CreateEditor());
        ASSERT_TRUE(facade->AttachEditorWindow(hostWindow));
    }
    // One host idle call 100 ms after the last; its duration in milliseconds.
    double Idle()
    {
        now += 100;
        const auto start = std::chrono::steady_clock::now();
        facade->Idle();
        facade->PumpEditor();
        YEventProcessor::GetGlobal().ProcessEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The host closes the plug-in; the duration of the close in milliseconds.
    double ClosePlugin()
    {
        const auto start = std::chrono::steady_clock::now();
        facade.reset();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    YControl* Wizard() const { return windows->GetFirstStartWizard(); }
    YControl* Question() const
    {
        return facade != nullptr ? YPluginToolbar::Of(YPluginOf(*facade)).GetConsentQuestion() : nullptr;
    }
    bool StyleStored() { return YFile::FileExists(windows->GetStyleSettingsPath(true)); }
    // A press and release at the centre of `control` of a shown window.
    void Click(YControl& control)
    {
        const YRectT<int> r = control.GetWindowRect();
        for (YDisplayEventType type : {YDisplayEventType::ButtonDown, YDisplayEventType::ButtonUp})
        {
            YDisplayEvent e;
            e.type = type;
            e.window = system->GetNativeWindow(control.Window);
            e.x = (r.left + r.right) / 2;
            e.y = (r.top + r.bottom) / 2;
            e.button = YDisplayButtonLeft;
            display->PostEvent(e);
        }
    }
    // The wizard's pages clicked through to its end.
    void FinishWizard()
    {
        for (int page = 0; page < 8 && Wizard() != nullptr; ++page)
        {
            Click(*static_cast<YStyleWizard*>(Wizard())->GetNextButton());
            Idle();
        }
    }

    YEffectBaseConfiguration configuration;
    int64_t now = 0;
    YRunLoop loop;
    YMainLoopScope scope;
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path() + "/user"};
    YScopedEnvironment global{"YQ_GLOBAL_DATA_HOME", home.Path() + "/global"};
    YModule module;
    YHeadlessDisplay* display = nullptr;
    YWindowSystemX11* system = nullptr;
    std::unique_ptr<YWindows> windows;
    uint64_t hostWindow = 0;
    std::unique_ptr<YEffectPluginFacade> facade;
    int32_t savedMode = 2;
    bool savedAllowed = false;
};
} // namespace

TEST(YFirstStartTest, TheWizardAndThenTheQuestionComeOverTheHostsWindowWhileTheHostKeepsIdling)
{
    FirstStartHost host;
    host.OpenEditor();
    EXPECT_EQ(nullptr, host.Wizard()) << "nothing is shown inside the calls that open the editor";
    // The idle call whose tick builds and shows the wizard; the later ones while it is open are timed.
    host.Idle();
    ASSERT_NE(nullptr, host.Wizard());
    EXPECT_LE(host.Wizard()->GetEffectiveSize().x, 1152);
    EXPECT_EQ(YGetStyleName(), "Default");
    // The wizard is a transient window of the host's window and holds nothing: idle calls return at once,
    // and the question waits for the wizard's end.
    const YHeadlessDisplay::Window* native =
        host.display->FindWindow(host.system->GetNativeWindow(host.Wizard()));
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(host.hostWindow, native->transientFor);
    double slowest = 0.0;
    for (int i = 0; i < 3; ++i)
        slowest = std::max(slowest, host.Idle());
    EXPECT_EQ(nullptr, host.Question());
    host.FinishWizard();
    EXPECT_EQ(nullptr, host.Wizard());
    ASSERT_TRUE(host.StyleStored());
    YXmlItem stored;
    stored.LoadFromFile(host.windows->GetStyleSettingsPath(true), YXmlItem::DataFileLimits());
    EXPECT_EQ("Default", YTestText(stored.GetAttribute("Style", "")));

    host.Idle();
    YControl* question = host.Question();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("Question", YTestText(question->GetCaption()));
    native = host.display->FindWindow(host.system->GetNativeWindow(question));
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(host.hostWindow, native->transientFor);
    EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting()) << "asked, not yet answered";
    for (int i = 0; i < 3; ++i)
        slowest = std::max(slowest, host.Idle());
    EXPECT_LT(slowest, kCallLimit);
    // "No".
    host.Click(*static_cast<YMessageDialogWindow*>(question)->GetButton(1));
    host.Idle();
    EXPECT_EQ(nullptr, host.Question());
    EXPECT_EQ(0, YAudioPluginConfiguration::LoadPlatformReportSetting());
    host.Idle();
    EXPECT_EQ(nullptr, host.Question()) << "asked once";
}

TEST(YFirstStartTest, ClosingTheEditorOrThePluginWhileAWindowIsOpenEndsItAtOnceAndStoresNothing)
{
    enum class Open
    {
        Wizard,
        Question,
    };
    struct Case
    {
        Open open;
        bool closePlugin;
    };
    for (const Case c : {Case{Open::Wizard, true}, Case{Open::Question, true}, Case{Open::Wizard, false},
                         Case{Open::Question, false}})
    {
        SCOPED_TRACE(std::string(c.open == Open::Wizard ? "wizard" : "question") +
                     (c.closePlugin ? ", the plug-in closes" : ", the editor closes"));
        FirstStartHost host;
        host.OpenEditor();
        host.Idle();
        ASSERT_NE(nullptr, host.Wizard());
        if (c.open == Open::Question)
        {
            host.FinishWizard();
            host.Idle();
            ASSERT_NE(nullptr, host.Question());
        }
        const bool styleStored = host.StyleStored();
        EXPECT_EQ(c.open == Open::Question, styleStored);
        EXPECT_EQ(1, YTransientWindow::CountOpen());
        if (c.closePlugin)
            EXPECT_LT(host.ClosePlugin(), kCallLimit);
        else
            host.facade->SetEditorOpen(false);
        EXPECT_EQ(0, YTransientWindow::CountOpen());
        EXPECT_EQ(nullptr, host.Wizard());
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting()) << "nothing was answered";
        EXPECT_EQ(styleStored, host.StyleStored()) << "nothing more was stored";
        EXPECT_EQ(c.open == Open::Wizard, host.windows->IsFirstStartPending());
        if (c.closePlugin)
            continue;
        // Asked again when the editor opens again.
        ASSERT_TRUE(host.facade->AttachEditorWindow(host.hostWindow));
        host.Idle();
        EXPECT_NE(nullptr, c.open == Open::Wizard ? host.Wizard() : host.Question());
    }
}

TEST(YFirstStartTest, AQuestionEndedWithItsEditorWaitsForTheNextEditorAsADialogOfItsWindow)
{
    FirstStartHost host;
    host.OpenEditor();
    host.Idle();
    host.FinishWizard();
    host.Idle();
    YControl* question = host.Question();
    ASSERT_NE(nullptr, question);
    // A dialog of the host's window, which the window manager frames with a title bar that moves it.
    const YHeadlessDisplay::Window* native = host.display->FindWindow(host.system->GetNativeWindow(question));
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(YDisplayWindowType::Dialog, native->request.type);
    EXPECT_FALSE(native->request.undecorated);
    EXPECT_EQ(host.hostWindow, native->transientFor);
    // The host closes the editor window and keeps the plug-in; the editor's timer goes on meanwhile (the
    // library's message thread drives the main loop while no host call does).
    host.facade->SetEditorOpen(false);
    for (int tick = 0; tick < 10; ++tick)
    {
        host.now += 100;
        host.loop.Pump();
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    EXPECT_EQ(nullptr, host.Question()) << "no question without its editor";
    EXPECT_EQ(0, YTransientWindow::CountOpen());
    for (uint64_t window : host.display->GetStacking())
    {
        if (window != host.hostWindow)
        {
            EXPECT_FALSE(host.display->FindWindow(window)->shown)
                << "a window of the plug-in outlives its editor";
        }
    }
    EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting()) << "nothing was answered";
    // The next editor asks again, over itself.
    ASSERT_TRUE(host.facade->AttachEditorWindow(host.hostWindow));
    host.Idle();
    question = host.Question();
    ASSERT_NE(nullptr, question);
    native = host.display->FindWindow(host.system->GetNativeWindow(question));
    ASSERT_NE(nullptr, native);
    EXPECT_TRUE(native->shown);
    EXPECT_EQ(host.hostWindow, native->transientFor);
}

TEST(YFirstStartTest, TheWizardAndTheQuestionWaitForTheHostToShowTheWindowThatHoldsTheEditor)
{
    // A host may attach the editor to a window it shows only later (Ardour takes the window it gave a VST 2
    // editor into its own afterwards): over a window not on the screen, the window manager would neither
    // place nor keep them above the editor.
    for (const bool question : {false, true})
    {
        SCOPED_TRACE(question ? "the question" : "the wizard");
        FirstStartHost host;
        const auto shown = [&] { return question ? host.Question() : host.Wizard(); };
        if (question)
        {
            host.OpenEditor();
            host.Idle();
            ASSERT_NE(nullptr, host.Wizard());
            ASSERT_EQ(YDisplaySeam::Ok, host.display->ShowWindow(host.hostWindow, false));
            host.FinishWizard();
            ASSERT_EQ(nullptr, host.Wizard());
        }
        else
        {
            ASSERT_EQ(YDisplaySeam::Ok, host.display->ShowWindow(host.hostWindow, false));
            host.OpenEditor();
        }
        for (int i = 0; i < 5; ++i)
            host.Idle();
        EXPECT_EQ(nullptr, shown()) << "nothing over an editor that is not on the screen";
        EXPECT_EQ(0, YTransientWindow::CountOpen());
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting());
        // The host shows its window: the next tick shows the window over it.
        ASSERT_EQ(YDisplaySeam::Ok, host.display->ShowWindow(host.hostWindow, true));
        host.Idle();
        ASSERT_NE(nullptr, shown());
        const YHeadlessDisplay::Window* native =
            host.display->FindWindow(host.system->GetNativeWindow(shown()));
        ASSERT_NE(nullptr, native);
        EXPECT_TRUE(native->shown);
        EXPECT_EQ(host.hostWindow, native->transientFor);
    }
}
