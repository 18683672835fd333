// Tests of the first start of the window system: the style wizard shown over an editor window as a
// transient window, its width on common screens, and how it ends (confirmed, cancelled, abandoned with its
// owner), the plug-in's default colour scheme, with the built style packages and their colour schemes on the
// headless display (build/screenshots/first-start-*.png).
#include "core/events/YEventProcessor.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YFindControl.h"
#include "gui/dialogs/YTransientWindow.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A first start on a headless screen of the given size: fresh user data but for the build's colour schemes
// (as installed for a user), the build's style packages in the global data folder, no style settings, the
// wizard allowed; the window system's own style is loaded with the plug-in's default settings `defaults`
// as a plug-in's first editor loads it. An editor window of 500 x 300 stands with its centre 40 pixels right
// of and 20 below the screen's.
class FirstStartScreen
{
public:
    FirstStartScreen(int32_t screenWidth, int32_t screenHeight, YXmlItem* defaults = nullptr)
    {
        const std::string styles = YTestText(YFile::GetSystemFolder(0)) + "/YTexturedStyles";
        std::filesystem::create_directories(styles);
        std::filesystem::copy(Y_STYLES_FOLDER, styles, std::filesystem::copy_options::recursive);
        const std::filesystem::path product = home.Path() + "/user/Vornaxis/YQuandel";
        std::filesystem::create_directories(product);
        for (const auto& file : std::filesystem::directory_iterator(Y_STYLES_FOLDER))
            if (file.path().filename().string().starts_with("StyleSettings_"))
                std::filesystem::copy(file.path(), product / file.path().filename());
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        savedMode = YEditorMode;
        savedAllowed = YStyleWizardAllowed;
        YStyleWizardAllowed = true;
        auto headless = std::make_unique<YHeadlessDisplay>();
        display = headless.get();
        display->SetWorkArea({0, 0, screenWidth - 1, screenHeight - 1});
        system = new YWindowSystemX11(std::move(headless));
        windows = std::make_unique<YWindows>();
        YWindowsInstance = windows.get();
        windows->Initialize(&module, defaults, nullptr, system);
        editor = std::make_unique<YWindow>(nullptr, YString("Editor"), YString("Editor"), 1);
        editor->Flags.Clear(MoveToScreenCenter);
        editor->Flags.Clear(AutoDetectMinimalSize);
        editor->Flags.Clear(AutoSize);
        editor->Size = {500, 300};
        editor->SetWindowPosition({screenWidth / 2 - 210, screenHeight / 2 - 130});
        editor->ShowWindow();
    }
    ~FirstStartScreen()
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        editor.reset();
        windows.reset();
        YEditorMode = savedMode;
        YStyleWizardAllowed = savedAllowed;
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }

    YStyleWizard* Wizard() const { return dynamic_cast<YStyleWizard*>(windows->GetFirstStartWizard()); }
    void Pump()
    {
        system->ProcessEvents();
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    bool Stored(bool perProduct) { return YFile::FileExists(windows->GetStyleSettingsPath(perProduct)); }
    // What the display shows of `window`, saved as build/screenshots/<name>.png.
    void Shoot(YControl& window, const std::string& name)
    {
        const YHeadlessDisplay::Window* native = display->FindWindow(system->GetNativeWindow(&window));
        ASSERT_NE(native, nullptr);
        const YVector2DT<int> size = window.Size;
        YBitmap shot(size);
        if (native->pixels.size() >= size_t(size.x * size.y) * 4)
            for (int i = 0; i < size.x * size.y; ++i)
                shot.GetPixels()[i] = YColor(native->pixels[size_t(i) * 4], native->pixels[size_t(i) * 4 + 1],
                                             native->pixels[size_t(i) * 4 + 2], 255);
        YSaveScreenshot(shot, name);
    }
    YString StoredStyle()
    {
        YXmlItem item;
        item.LoadFromFile(windows->GetStyleSettingsPath(true), YXmlItem::DataFileLimits());
        return item.GetAttribute("Style", "");
    }

    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path() + "/user"};
    YScopedEnvironment global{"YQ_GLOBAL_DATA_HOME", home.Path() + "/global"};
    YModule module;
    YHeadlessDisplay* display = nullptr;
    YWindowSystemX11* system = nullptr;
    std::unique_ptr<YWindows> windows;
    std::unique_ptr<YWindow> editor;
    int32_t savedMode = 2;
    bool savedAllowed = false;
};
} // namespace

TEST(YFirstStartWizardTest, OnCommonScreensTheWizardKeepsToNinetyPercentOfTheWidthAndTheDefaultStyle)
{
    struct Case
    {
        int32_t width, height;
    };
    for (const Case c : {Case{1280, 1024}, Case{1366, 768}, Case{1920, 1080}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FirstStartScreen start(c.width, c.height);
        ASSERT_TRUE(start.windows->IsFirstStartPending());
        EXPECT_EQ(YGetStyleName(), "Default");
        ASSERT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get()));
        YStyleWizard* wizard = start.Wizard();
        ASSERT_NE(nullptr, wizard);
        EXPECT_LE(wizard->GetEffectiveSize().x, c.width * 9 / 10);
        EXPECT_EQ(YGetStyleName(), "Default") << "the wizard fits: the style stays";
        // A transient window of the editor, centred on it (kept inside the screen).
        const YHeadlessDisplay::Window* native =
            start.display->FindWindow(start.system->GetNativeWindow(wizard));
        ASSERT_NE(nullptr, native);
        EXPECT_TRUE(native->shown);
        EXPECT_EQ(start.system->GetNativeWindow(start.editor.get()), native->transientFor);
        const YRectT<int> frame = start.system->GetFrameOnScreen(wizard);
        const int32_t width = frame.right + 1 - frame.left;
        const int32_t height = frame.bottom + 1 - frame.top;
        // Centred on the editor; a window that would leave the screen is moved back onto it.
        const int32_t centreX = c.width / 2 + 40;
        const int32_t centreY = c.height / 2 + 20;
        EXPECT_NEAR(std::clamp(centreX - width / 2, 0, c.width - width), frame.left, 1);
        EXPECT_NEAR(std::clamp(centreY - height / 2, 0, c.height - height), frame.top, 1);
        // The editor waits while the wizard is open.
        EXPECT_EQ(wizard, start.editor->GetBlockingModalWindow());
        if (c.width == 1280)
        {
            while (wizard->GetCurrentPage() < 3)
            {
                wizard->GetNextButton()->OnClick.Call(YOnClickParams());
                start.Pump();
            }
            start.windows->OnTimer();
            wizard->UpdateNow();
            start.Shoot(*wizard, "first-start-wizard-1280");
        }
        // Finished: the Default style is what both files keep.
        while (start.Wizard() != nullptr)
        {
            start.Wizard()->GetNextButton()->OnClick.Call(YOnClickParams());
            start.Pump();
        }
        EXPECT_FALSE(start.windows->IsFirstStartPending());
        ASSERT_TRUE(start.Stored(true));
        EXPECT_EQ(YTestText(start.StoredStyle()), "Default");
    }
}

TEST(YFirstStartWizardTest, TheWizardEndsConfirmedCancelledOrAbandonedWithItsEditorAndStoresOnlyTheUsersEnd)
{
    enum class End
    {
        Finish,
        CloseButton,
        EditorGoes,
    };
    struct Case
    {
        End end;
        bool pendingAfter;
        bool productFile;
        bool sharedFile;
        int endedCalls;
    };
    const Case cases[] = {
        {End::Finish, false, true, true, 1},
        {End::CloseButton, false, true, false, 1},
        // The editor's window goes while the wizard is open: nothing is stored, the size chosen in it goes
        // back, and the next editor shows the wizard again.
        {End::EditorGoes, true, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.end));
        FirstStartScreen start(1920, 1080);
        int ended = 0;
        bool confirmed = false;
        ASSERT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get(),
                                                        [&](bool ok)
                                                        {
                                                            ++ended;
                                                            confirmed = ok;
                                                        }));
        EXPECT_FALSE(start.windows->ShowFirstStartWizard(start.editor.get())) << "one wizard at a time";
        EXPECT_EQ(1, YTransientWindow::CountOpen());
        YStyleWizard* wizard = start.Wizard();
        ASSERT_NE(nullptr, wizard);
        // "140%": the style follows at once.
        wizard->GetResizeSelector()->SetSelectedValue(YValueRef<int32_t>(4), false);
        wizard->OnResizeChange(nullptr);
        auto* style = dynamic_cast<YTexturedStyle*>(start.windows->GetStyle());
        ASSERT_NE(nullptr, style);
        EXPECT_NEAR(1.4, style->GetResizeX(), 1e-6);
        switch (c.end)
        {
        case End::Finish:
            while (start.Wizard() != nullptr)
            {
                start.Wizard()->GetNextButton()->OnClick.Call(YOnClickParams());
                start.Pump();
            }
            break;
        case End::CloseButton:
        {
            YDisplayEvent close;
            close.type = YDisplayEventType::CloseRequest;
            close.window = start.system->GetNativeWindow(wizard);
            start.display->PostEvent(close);
            start.Pump();
            break;
        }
        case End::EditorGoes:
            YTransientWindow::AbandonAllOver(start.editor.get());
            break;
        }
        EXPECT_EQ(nullptr, start.Wizard());
        EXPECT_EQ(0, YTransientWindow::CountOpen());
        EXPECT_EQ(nullptr, start.editor->GetBlockingModalWindow()) << "the editor takes input again";
        EXPECT_EQ(c.pendingAfter, start.windows->IsFirstStartPending());
        EXPECT_EQ(c.productFile, start.Stored(true));
        EXPECT_EQ(c.sharedFile, start.Stored(false));
        EXPECT_EQ(c.endedCalls, ended);
        EXPECT_EQ(c.end == End::Finish, confirmed);
        EXPECT_NEAR(c.end == End::EditorGoes ? 1.0 : 1.4, style->GetResizeX(), 1e-6);
        if (c.pendingAfter)
        {
            EXPECT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get())) << "asked again";
        }
    }
}

TEST(YFirstStartWizardTest, TheWizardStaysOpenWhileTheHostTakesTheFocusOrItsEditorIsClicked)
{
    // The product closes its pop-up windows when they lose the focus; the wizard over the editor is no
    // pop-up: using the host beside it (the focus goes there) or clicking the editor it holds off leaves it
    // open and the first start unanswered.
    struct CloseOnDeactivate
    {
        CloseOnDeactivate() { YControl::SetCloseOnDeactivateDefault(true); }
        ~CloseOnDeactivate() { YControl::SetCloseOnDeactivateDefault(false); }
    } product;
    {
        FirstStartScreen start(1920, 1080);
        ASSERT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get()));
        ASSERT_NE(nullptr, start.Wizard());
        YDisplayEvent lost;
        lost.type = YDisplayEventType::FocusLost;
        lost.window = start.system->GetNativeWindow(start.Wizard());
        start.display->PostEvent(lost);
        start.Pump();
        EXPECT_NE(nullptr, start.Wizard()) << "the host took the focus";
        YDisplayEvent press;
        press.type = YDisplayEventType::ButtonDown;
        press.window = start.system->GetNativeWindow(start.editor.get());
        press.button = YDisplayButtonLeft;
        press.clickCount = 1;
        press.x = 20;
        press.y = 20;
        start.display->PostEvent(press);
        start.Pump();
        EXPECT_NE(nullptr, start.Wizard()) << "the editor was clicked";
        EXPECT_EQ(1, YTransientWindow::CountOpen());
        EXPECT_TRUE(start.windows->IsFirstStartPending());
        EXPECT_FALSE(start.Stored(true));
        EXPECT_FALSE(start.Stored(false));
    }
}

TEST(YFirstStartWizardTest, ThePluginsDefaultSchemeIsWhatTheEditorTheSelectorAndTheDemonstrationShow)
{
    // The plug-in asks for a scheme of the style the screen chooses, without naming the style; choosing
    // another scheme in the wizard applies it at once.
    struct Case
    {
        int32_t defaultScheme, chosenScheme;
    };
    for (const Case c : {Case{1, 2}, Case{2, 0}})
    {
        SCOPED_TRACE(c.defaultScheme);
        YXmlItem defaults("DefaultSettings");
        defaults.SetAttributeInt("ColorScheme", c.defaultScheme);
        defaults.SetAttributeInt("SetDefaultColors", 1);
        FirstStartScreen start(1280, 1024, &defaults);
        auto* style = dynamic_cast<YBaseStyle*>(start.windows->GetStyle());
        ASSERT_NE(nullptr, style);
        YBaseStylePresetManager presets;
        presets.SetStyle(YGetStyleName());
        const auto scheme = [&](int32_t index)
        {
            YXmlItem preset;
            presets.GetPresetItem(index, preset);
            YColor main;
            main.FromText(preset.GetAttribute("MainColor3", ""));
            return main;
        };
        EXPECT_EQ(scheme(c.defaultScheme), style->GetUserMainColor(3)) << "the editor's scheme";

        ASSERT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get()));
        YStyleWizard* wizard = start.Wizard();
        ASSERT_NE(nullptr, wizard);
        ASSERT_EQ(4, wizard->GetColorSchemeSelector()->GetItemCount());
        EXPECT_EQ(c.defaultScheme, wizard->GetColorSchemeSelector()->GetSelectedIndex());
        wizard->GetNextButton()->OnClick.Call(YOnClickParams());
        start.Pump();
        ASSERT_EQ(1, wizard->GetCurrentPage());
        // The scheme whose main colour is nearest to the demonstration's volume slider where it is filled
        // (a quarter of its width from the left, the fill being 70%; the fill is shaded, so not equal).
        const auto shownScheme = [&](const std::string& name)
        {
            start.windows->OnTimer();
            wizard->UpdateNow();
            start.Shoot(*wizard, name);
            YControl* slider = YFindControlById(YFindControlById(wizard->GetPage(1), "Show"), "Volume");
            const YHeadlessDisplay::Window* native =
                start.display->FindWindow(start.system->GetNativeWindow(wizard));
            EXPECT_TRUE(slider != nullptr && native != nullptr);
            if (slider == nullptr || native == nullptr)
                return -1;
            const YRectT<int> r = slider->GetWindowRect();
            const size_t at = (size_t((r.top + r.bottom) / 2) * size_t(wizard->Size.x) +
                               size_t(r.left + (r.right - r.left) / 4)) *
                              4;
            EXPECT_LT(at + 2, native->pixels.size());
            if (at + 2 >= native->pixels.size())
                return -1;
            int32_t nearest = -1;
            int32_t least = INT32_MAX;
            for (int32_t i = 0; i < 4; ++i)
            {
                const YColor main = scheme(i);
                const int32_t distance = std::abs(int32_t(native->pixels[at]) - main.red) +
                                         std::abs(int32_t(native->pixels[at + 1]) - main.green) +
                                         std::abs(int32_t(native->pixels[at + 2]) - main.blue);
                if (distance < least)
                {
                    least = distance;
                    nearest = i;
                }
            }
            return nearest;
        };
        EXPECT_EQ(c.defaultScheme, shownScheme("first-start-scheme-" + std::to_string(c.defaultScheme)))
            << "the demonstration's scheme";

        wizard->GetColorSchemeSelector()->SetSelectedValue(YValueRef<int32_t>(c.chosenScheme), false);
        wizard->OnStyleChange(nullptr);
        start.Pump();
        EXPECT_EQ(scheme(c.chosenScheme), style->GetUserMainColor(3));
        EXPECT_EQ(c.chosenScheme, shownScheme("first-start-scheme-" + std::to_string(c.defaultScheme) +
                                              "-chosen-" + std::to_string(c.chosenScheme)));
    }
}

TEST(YFirstStartWizardTest, TheWizardIsAFramedDialogOfItsEditorAsWideAsTheEditorWhereItsPagesFit)
{
    // On a 1920 screen, whose 90 % are 1728 pixels: the pages' own width (the editor-mode choices side by
    // side) is about 1700, their least (the choices wrapped) about 760.
    struct Case
    {
        int32_t editorWidth;
        int32_t least, most;
    };
    for (const Case c : {Case{500, 600, 1000}, Case{1200, 1100, 1200}, Case{3000, 1500, 1728}})
    {
        SCOPED_TRACE("an editor " + std::to_string(c.editorWidth) + " pixels wide");
        FirstStartScreen start(1920, 1080);
        start.editor->Size = {c.editorWidth, 600};
        start.editor->LayoutWindow();
        ASSERT_TRUE(start.windows->ShowFirstStartWizard(start.editor.get()));
        YStyleWizard* wizard = start.Wizard();
        ASSERT_NE(nullptr, wizard);
        const int32_t width = wizard->GetEffectiveSize().x;
        EXPECT_GE(width, c.least);
        EXPECT_LE(width, c.most);
        wizard->ComputeMinimalSizes();
        EXPECT_LE(wizard->MinimalSize.x, width) << "every page fits";
        // A dialog of the editor's window that the window manager frames (the wizard draws no caption of
        // its own: the window manager's title bar carries its title and moves it).
        const YHeadlessDisplay::Window* native =
            start.display->FindWindow(start.system->GetNativeWindow(wizard));
        ASSERT_NE(nullptr, native);
        EXPECT_EQ(YDisplayWindowType::Dialog, native->request.type);
        EXPECT_FALSE(native->request.undecorated);
        EXPECT_EQ(start.system->GetNativeWindow(start.editor.get()), native->transientFor);
        if (c.editorWidth == 1200)
        {
            wizard->UpdateNow();
            start.Shoot(*wizard, "first-start-wizard-dialog-1200");
        }
    }
}
