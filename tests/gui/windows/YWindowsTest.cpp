// Tests of YWindows: "GPU.xml", the first start's style wizard, the invalidators of other threads and the
// timer work.
#include "gui/windows/YWindows.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YAllocationCounter.h"
#include "support/YHostileDocument.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <filesystem>
#include <thread>

namespace
{
// The process-wide GPU values, put back after each case.
struct GPUValues
{
    // Resetting at both ends lets a case start from the same values whatever ran before it, and
    // the destructor still runs when a failed assertion leaves the test early. Reset writes fixed
    // values; it does not restore those found at the start.
    GPUValues() { Reset(); }
    ~GPUValues() { Reset(); }
    static void Reset()
    {
        // These are also the values the table in GPUSettingsAreReadAsTheFileSays expects for an
        // attribute the file leaves out, so changing one here changes the expected rows there.
        YGPUMode = 1;
        YEnablePluginKeyboardInput = true;
        YDocumentationMode = YGenerateScreenshots = YGenerateDocumentation = false;
    }
};

// A product module whose data folders are a temporary folder's and whose styles are the build's
// packages (the folder beside the library); the style switches are put back afterwards.
class YWindowsStartTest : public ::testing::Test
{
protected:
    // The module gets its name and path before it becomes the process's instance. Start relies on
    // all of this: it builds YWindows from the same module and posts m_event, whose handler is
    // attached here.
    YWindowsStartTest()
    {
        YStartFontLibrary();
        module.Name = "YQuandel";
        module.Path = YString::FromUTF8(Y_STYLES_FOLDER "/YQuandel.so");
        YSetModuleInstance(&module);
        m_target.test = this;
        m_event.AddHandler(&m_target, &Target::Run);
    }
    // Puts back the switches that m_wizard and m_mode recorded. The instance pointers are cleared
    // here as well, because a test that ends at a failed ASSERT does not reach Stop.
    ~YWindowsStartTest() override
    {
        YStyleWizardAllowed = m_wizard;
        YEditorMode = m_mode;
        YWindowsInstance = nullptr;
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }

    // Starts a YWindows on a headless display as the editor's start does (no style given: the textured
    // one with the module's settings). `answer` runs on the first modal window once its run started; a
    // run nobody answers ends after a few idle rounds and counts as a time-out.
    void Start(const std::function<void(YControl&)>& answer)
    {
        auto headless = std::make_unique<YHeadlessDisplay>();
        // The plain pointer is taken before the move. Afterwards the window system holds the
        // display, and the tests still need it for posting events.
        display = headless.get();
        system = new YWindowSystemX11(std::move(headless));
        system->SetModalIdleLimit(100);
        windows = std::make_unique<YWindows>(&module);
        // Set before Initialize, since Target::Run goes through YWindowsInstance and may be called
        // while Initialize is still running.
        YWindowsInstance = windows.get();
        m_answer = answer;
        // Posted ahead of Initialize, so that the notification is already waiting if a modal loop
        // starts inside it. m_answer has to be in place by then.
        m_event.Post(YOnNotifyParams());
        try
        {
            windows->Initialize(&module, nullptr, nullptr, system);
        }
        catch (const YException& e)
        {
            FAIL() << YTestText(e.message);
        }
    }
    void Stop()
    {
        // Start's notification may still be queued when no modal window ran. It is delivered while
        // YWindowsInstance is valid, because Target::Run dereferences that pointer without a
        // check.
        YEventProcessor::GetGlobal().ProcessEvents();
        windows.reset();
        YWindowsInstance = nullptr;
    }
    // True asks for the product's own settings file, false for the shared one. It needs a live
    // YWindows, so it can be called between Start and Stop.
    bool Exists(bool perProduct) { return YFile::FileExists(windows->GetStyleSettingsPath(perProduct)); }

    // Must stay declared ahead of the two environment overrides, whose initialisers read its path.
    // Members are destroyed in reverse order, so the overrides end before the folder goes.
    YTemporaryFolder folder;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", folder.Path() + "/user"};
    YScopedEnvironment global{"YQ_GLOBAL_DATA_HOME", folder.Path() + "/global"};
    YModule module;
    YHeadlessDisplay* display = nullptr;
    YWindowSystemX11* system = nullptr;
    std::unique_ptr<YWindows> windows;
    // The wizard that ran modally, null when none did.
    YStyleWizard* wizard = nullptr;

private:
    struct Target : YEventTarget
    {
        // Answers the first window flagged as being in a modal run and stops there. `wizard`
        // becomes null if that window is of another class, and with no modal window the
        // notification does nothing.
        void Run(YOnNotifyParams*)
        {
            for (YControl* window : YWindowsInstance->GetWindows())
                if (window->Flags.Get(InDialogRun))
                {
                    test->wizard = dynamic_cast<YStyleWizard*>(window);
                    test->m_answer(*window);
                    return;
                }
        }
        YWindowsStartTest* test = nullptr;
    };
    Target m_target;
    YOnNotifyEvent m_event;
    std::function<void(YControl&)> m_answer;
    // The two initialisers read the switches while the fixture is being built, before the test
    // body can change them, so the destructor has the earlier values to put back.
    bool m_wizard = YStyleWizardAllowed;
    int32_t m_mode = YEditorMode;
};
} // namespace

TEST_F(YWindowsStartTest, AFirstStartShowsTheStyleWizardOverAnEditorAndWritesTheProductsSettingsEitherWay)
{
    for (const bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        // The first round leaves the product's settings file behind. Without removing it the
        // second round would find stored settings and would not be a first start.
        std::filesystem::remove_all(folder.Path() + "/user");
        YStyleWizardAllowed = true;
        // Starting runs nothing modally: the wizard waits for an editor to show it over.
        Start([](YControl&) { ADD_FAILURE() << "a modal window ran"; });
        EXPECT_TRUE(windows->IsFirstStartPending());
        EXPECT_FALSE(Exists(true));
        YWindow editor(nullptr, YString("Editor"), YString("Editor"), 1);
        editor.ShowWindow();
        ASSERT_TRUE(windows->ShowFirstStartWizard(&editor));
        // Showing the wizard returns at once with the wizard open, so the test can drive it from
        // here. The cast also proves that the pending window is a style wizard.
        auto* run = dynamic_cast<YStyleWizard*>(windows->GetFirstStartWizard());
        ASSERT_NE(run, nullptr) << "no style wizard is shown";
        EXPECT_EQ(run->Owner, &editor);
        if (!confirm)
        {
            // Escape cancels the wizard.
            for (YDisplayEventType type : {YDisplayEventType::KeyDown, YDisplayEventType::KeyUp})
            {
                // Both events go to the wizard's native window and carry the key's symbol and its
                // character, as a real Escape would. They wait in the headless display until
                // ProcessEvents below.
                YDisplayEvent e;
                e.type = type;
                e.window = system->GetNativeWindow(run);
                e.keysym = XK_Escape;
                e.text = "\x1b";
                display->PostEvent(e);
            }
        }
        else
        {
            // "Next" through the five pages; on the last it finishes.
            for (int32_t page = 0; page < run->GetPageCount(); ++page)
                run->GetNextButton()->OnClick.Call(YOnClickParams());
        }
        // The display's events come first, since handling Escape may post further work; the global
        // queue then runs that work. After both the wizard has to be gone.
        system->ProcessEvents();
        YEventProcessor::GetGlobal().ProcessEvents();
        EXPECT_EQ(windows->GetFirstStartWizard(), nullptr);
        EXPECT_FALSE(windows->IsFirstStartPending());
        EXPECT_EQ(system->GetModalTimeouts(), 0);
        // Minus one stands for a start that found no stored settings. Writing the files afterwards
        // does not change it.
        EXPECT_EQ(windows->GetStyleSettingsSource(), -1);
        EXPECT_TRUE(Exists(true));
        // The shared file tells the two endings apart: cancelling leaves it unwritten, finishing
        // writes it.
        EXPECT_EQ(Exists(false), confirm);
        // The style the wizard showed is the window system's.
        EXPECT_NE(windows->GetStyle(), nullptr);
        EXPECT_EQ(windows->GetStyle()->GetOwner(), &windows->GetStyles());
        Stop();
    }
}

TEST_F(YWindowsStartTest, NoWizardRunsWhenItIsNotAllowedOrSettingsAreStored)
{
    // Each row leaves one reason for the wizard to stay away: in the first it is not allowed
    // though nothing is stored, in the second it is allowed but settings exist.
    const struct
    {
        bool allowed;
        bool stored;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove_all(folder.Path() + "/user");
        if (c.stored)
        {
            // The file goes into the shared folder and not the product's, which is why the source
            // is expected to be 0 and Exists(true) stays false.
            const std::string shared = folder.Path() + "/user/Vornaxis";
            std::filesystem::create_directories(shared);
            YXmlItem item("StyleConfiguration");
            item.SetAttribute("EditorMode", "Knobs");
            item.SaveToFile(YString::FromUTF8((shared + "/StyleSettings.cfg").c_str()), false, "utf-8");
        }
        YStyleWizardAllowed = c.allowed;
        Start([](YControl&) { ADD_FAILURE() << "a modal window ran"; });
        EXPECT_EQ(system->GetModalTimeouts(), 0);
        EXPECT_EQ(windows->GetStyleSettingsSource(), c.stored ? 0 : -1);
        // "Knobs" from the stored file is read as mode 1; with nothing stored the mode is 2.
        EXPECT_EQ(YEditorMode, c.stored ? 1 : 2);
        // The second row starts with the switch on, so this shows that a start turns it off even
        // when no wizard was due.
        EXPECT_FALSE(YStyleWizardAllowed);
        EXPECT_FALSE(Exists(true));
        Stop();
    }
}

TEST(YWindowsTest, GPUSettingsAreReadAsTheFileSays)
{
    struct Case
    {
        const char* file;
        int32_t mode;
        bool keyboard;
        bool doc;
        bool screenshots;
    };
    // Attributes a row leaves out keep the values of Reset: the third row says nothing of the
    // keyboard, so it stays true. The fifth row is a tag that is cut off, and its Enable="0" must
    // not be taken, so the mode stays 1. The last row shows that the name of the root element is
    // not checked.
    const Case cases[] = {
        {nullptr, 1, true, false, false},
        {"<GPU Enable=\"0\" EnablePluginKeyboardInput=\"0\"/>", 0, false, false, false},
        {"<GPU Enable=\"2\" GenerateScreenshots=\"1\"/>", 2, true, false, false},
        {"<GPU Doc=\"1\" GenerateScreenshots=\"1\"/>", 1, true, true, true},
        {"<GPU Enable=\"0\"", 1, true, false, false},
        {"<Other Enable=\"2\"/>", 2, true, false, false},
    };
    YTemporaryFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        // Made anew in each round; otherwise the mode 0 of the second row would still stand where
        // a later row expects the default 1.
        GPUValues values;
        const std::string path = folder / "GPU.xml";
        // Clears the file of the round before. In the first round there is nothing to remove, and
        // the failure std::remove then returns does not matter.
        std::remove(path.c_str());
        if (c.file != nullptr)
            YTemporaryFolder::WriteFile(path, c.file);
        YWindows::ReadGPUSettings(YString::FromUTF8(path.c_str()));
        EXPECT_EQ(YGPUMode, c.mode);
        EXPECT_EQ(YEnablePluginKeyboardInput, c.keyboard);
        EXPECT_EQ(YDocumentationMode, c.doc);
        EXPECT_EQ(YGenerateScreenshots, c.screenshots);
    }
}

TEST(YWindowsTest, WritingGPUSettingsKeepsTheAttributesItDoesNotKnow)
{
    GPUValues values;
    YTemporaryFolder folder;
    // The override has to be in place before the path is asked for, or the test would write into
    // the user's real data folder.
    YScopedEnvironment data("YQ_USER_DATA_HOME", folder.Path());
    YModule module;
    module.Name = "YQuandel";
    YWindows windows(&module);
    const YString path = windows.GetGPUSettingsPath();
    {
        YXmlItem item("GPU");
        // YDocumentationMode is false in memory while the file says "1". If the attribute still
        // reads "1" at the end, it was carried over from the file and not written from the value.
        item.SetAttribute("Doc", YString("1"));
        item.SaveToFile(path, false);
    }
    YGPUMode = 2;
    YEnablePluginKeyboardInput = false;
    windows.WriteGPUSettings();
    YXmlItem read;
    read.LoadFromFile(path);
    // The default is an empty string, so an attribute that was not written fails the comparison
    // too.
    EXPECT_EQ(read.GetAttribute("Enable", ""), YString("2"));
    EXPECT_EQ(read.GetAttribute("EnablePluginKeyboardInput", ""), YString("0"));
    EXPECT_EQ(read.GetAttribute("Doc", ""), YString("1"));
}

TEST(YWindowsTest, AHugeGPUFileIsRefusedAtOnceKeptAsideAndNeverWrittenBack)
{
    // The larger size is 60 * 1048576 = 62914560 bytes, the smaller 1900000, so the refusal is
    // checked for a file far smaller than the first as well.
    for (const int64_t bytes : {int64_t(60) << 20, int64_t(1900000)})
    {
        SCOPED_TRACE(bytes);
        GPUValues values;
        YTemporaryFolder folder;
        YScopedEnvironment data("YQ_USER_DATA_HOME", folder.Path());
        YModule module;
        module.Name = "YQuandel";
        YWindows windows(&module);
        const YCHARBuffer native = windows.GetGPUSettingsPath().ToUTF8(false);
        const std::string path(native.GetData(), size_t(native.GetSize()));
        const int64_t size = YWriteManyElements(path, "GPU", bytes);
        YGPUMode = 2;
        // The probe starts after the big file was written, so its time and memory cover
        // WriteGPUSettings alone, which looks at the existing file before it writes.
        const YCostProbe cost;
        windows.WriteGPUSettings();
        EXPECT_LT(cost.Seconds(), 1.0);
        EXPECT_LT(cost.PeakGrowth(), int64_t(100) << 20);
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
        // The new file starts from nothing: one GPU element with the current mode and none of the
        // many elements of the refused file.
        YXmlItem written;
        written.LoadFromFile(windows.GetGPUSettingsPath());
        EXPECT_EQ(written.GetName(), YString("GPU"));
        EXPECT_EQ(written.GetAttribute("Enable", ""), YString("2"));
        EXPECT_EQ(written.GetSubItemCount(), 0);

        // Read back as a hostile file again: refused at once, the values stay.
        YWriteManyElements(path, "GPU", bytes);
        // Neither the default 1 nor the 2 written above, so a reset as well as a value taken from
        // a file would show in the check below.
        YGPUMode = 3;
        const YCostProbe reading;
        YWindows::ReadGPUSettings(windows.GetGPUSettingsPath());
        EXPECT_LT(reading.Seconds(), 1.0);
        EXPECT_EQ(YGPUMode, 3);
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
    }
}

TEST(YWindowsTest, AnInvalidatorOfAnotherThreadRepaintsItsWholeControlAtTheNextTick)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {120, 80});
    auto* child = new YProbeControl(window.get(), YString("meter"));
    child->Position = {10, 10};
    child->Size = {24, 24};
    window->ShowWindow();
    gui.Tick();
    const YHeadlessDisplay::Window* native =
        gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
    // Four bytes a pixel in rows of the window's 120 pixels: (20, 20) starts at byte (20 * 120 +
    // 20) * 4 = 9680. That point lies inside the child, which covers 10 to 33 both ways.
    auto pixel = [&](int32_t x, int32_t y)
    {
        const uint8_t* p = &native->pixels[size_t(y * 120 + x) * 4];
        return YColor(p[0], p[1], p[2], 255);
    };
    {
        YControlInvalidator invalidator(child);
        EXPECT_TRUE(invalidator.IsRegistered());
        // A change the control's owner makes without asking for a repaint shows only after one.
        child->ControlType = int32_t(YControlType::Static);
        gui.Tick();
        EXPECT_EQ(pixel(20, 20), YColor(200, 140, 60, 255));
        // Joining before the tick makes sure the request is in, so the test needs no waiting. The
        // painting is then done by OnTimer on this thread.
        std::thread([&] { invalidator.InvalidateAll(); }).join();
        gui.windows->OnTimer();
        EXPECT_EQ(pixel(20, 20), YColor(120, 170, 110, 255));
        EXPECT_TRUE(YWindowSystemX11::FindDescriptor(window.get())->dirty.IsEmpty());
        // Processed once: the next tick repaints nothing.
        child->ControlType = int32_t(YControlType::Control);
        gui.windows->OnTimer();
        EXPECT_EQ(pixel(20, 20), YColor(120, 170, 110, 255));
    }
    // A destroyed invalidator is no longer processed (the tick would touch freed memory).
    gui.windows->OnTimer();
}

TEST(YWindowsTest, AskingForARepaintFromTheAudioThreadAllocatesNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {50, 50});
    YControlInvalidator invalidator(window.get());
    // Created after the window and the invalidator, whose own allocations are therefore not
    // counted. The thousand requests come without a tick between them, so asking again while a
    // request is pending must not allocate either.
    const YAllocationProbe probe;
    for (int i = 0; i < 1000; ++i)
        invalidator.InvalidateAll();
    EXPECT_EQ(probe.Count(), 0);
}
