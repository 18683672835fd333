// Tests of the style wizard: its size table, its choices applied to the style, the demonstration
// controls and pictures of its five pages in both packages (build/screenshots/style-wizard-*.png).
#include "gui/styles/YStyleWizard.h"

#include "core/YException.h"
#include "core/events/YEvent.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/styles/YStyleTestPackage.h"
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

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Drives the wizard against a style that a headless window system holds, and checks that a choice
// reaches both the wizard's stored settings and the running style. UseStyle has to come before
// MakeWizard, because the wizard takes its first selections from the style in use. The tests then
// set a selector and call the matching handler by hand. The font library, the module instance and
// the editor mode are shared by the whole process, so SetUp and TearDown bracket them. The last
// test goes through YWindowsStyles instead, without a headless window system.
class YStyleWizardTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        // The choices test leaves the process-wide mode at 1; without this copy later tests would
        // start with it.
        savedMode = YEditorMode;
    }
    void TearDown() override
    {
        YEditorMode = savedMode;
        // The instance points at a member of this fixture, so it has to be taken back before the
        // fixture is destroyed.
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }
    // The build's package `name` with "ResizeX" and "ResizeY" set to `resize`, as the headless
    // window system's style.
    YTexturedStyle* UseStyle(YHeadlessWindows& gui, const char* name, double resize)
    {
        YTexturedStyle* style = YLoadBuiltStyle(name);
        YXmlItem settings("StyleConfiguration");
        // Storing first gives a complete set of settings, so loading them again changes the two
        // size factors and nothing else.
        style->StoreSettings(settings);
        settings.SetAttribute(YString("ResizeX"), resize);
        settings.SetAttribute(YString("ResizeY"), resize);
        style->LoadSettings(settings);
        style->Initialize(nullptr);
        // From here the windows own the style. The returned pointer is for looking at it and must
        // not be deleted.
        gui.windows->CreateStyle(style, nullptr);
        gui.style = nullptr;
        return style;
    }
    static std::unique_ptr<YStyleWizard> MakeWizard()
    {
        try
        {
            return std::make_unique<YStyleWizard>(YString("StyleWizard"));
        }
        catch (const YException& e)
        {
            // ADD_FAILURE records the message and goes on; FAIL would not compile in a function
            // that returns a value. The caller gets null and has to check for it.
            ADD_FAILURE() << YTestText(e.message);
        }
        return nullptr;
    }
    YTemporaryFolder home;
    // Declared after the folder whose path it takes, so it is also destroyed before the folder.
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
    int32_t savedMode = 2;
};
} // namespace

// TEST_F on a fixture with a parameter: it runs once and must not call GetParam(), which has no
// value here.
TEST_F(YStyleWizardTest, AStoredSizeChoosesTheFirstChoiceAtLeastItsPercentage)
{
    YHeadlessWindows gui;
    // 0.95 is 95 %, and the first choice not below it is 100%; 0.85 goes up to 90% in the same
    // way. 0.8 and 1.4 are choices themselves. No choice reaches 300 %, so 3.0 shows 100%.
    const struct
    {
        double resize;
        const char* shown;
    } cases[] = {{0.95, "100%"}, {0.85, "90%"}, {0.8, "80%"}, {3.0, "100%"}, {1.4, "140%"}};
    for (const auto& c : cases)
    {
        UseStyle(gui, "Minimalistic", c.resize);
        // Destroyed at the end of each round, before the next UseStyle puts another style in
        // place.
        std::unique_ptr<YStyleWizard> wizard = MakeWizard();
        ASSERT_NE(wizard, nullptr);
        YSelector* resize = wizard->GetResizeSelector();
        ASSERT_NE(resize, nullptr);
        ASSERT_EQ(resize->GetItemCount(), 9);
        EXPECT_EQ(YTestText(resize->Items.GetAt(resize->GetSelectedIndex()).GetText()), c.shown) << c.resize;
    }
}

TEST_P(YStyleWizardTest, ChoicesApplyToTheStyleAtOnceAndThePagesArePictured)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = UseStyle(gui, GetParam(), 1.0);
    std::unique_ptr<YStyleWizard> wizard = MakeWizard();
    ASSERT_NE(wizard, nullptr);
    wizard->Flags.Clear(MoveToScreenCenter);
    ASSERT_EQ(wizard->GetPageCount(), 5);
    ASSERT_EQ(wizard->GetStyleNames().GetCount(), 2);
    // The selected index is used directly in the list of names, so the selector and the list must
    // keep the same order.
    EXPECT_EQ(wizard->GetStyleNames().GetAt(wizard->GetStyleSelector()->GetSelectedIndex()), GetParam());
    EXPECT_GE(wizard->GetColorSchemeSelector()->GetItemCount(), 1);
    EXPECT_EQ(wizard->GetEditorModeSelector()->GetItemCount(), 3);
    ASSERT_EQ(wizard->GetDemoControls().size(), 12u);

    // "140%" stores both factors and the style follows at once.
    wizard->GetResizeSelector()->SetSelectedValue(YValueRef<int32_t>(4), false);
    wizard->OnResizeChange(nullptr);
    EXPECT_NEAR(wizard->GetSettings().GetAttribute(YString("ResizeX"), YString()).ToDouble(), 1.4, 1e-9);
    // The wider tolerance would also accept a single-precision 1.4, which is about 2.4e-8 off.
    EXPECT_NEAR(style->GetResizeX(), 1.4, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.4, 1e-6);
    // Back to 100 %, so that the pictures below are taken at the normal size.
    wizard->GetResizeSelector()->SetSelectedValue(YValueRef<int32_t>(2), false);
    wizard->OnResizeChange(nullptr);
    EXPECT_NEAR(style->GetResizeX(), 1.0, 1e-6);

    // "Knobs" changes the process-wide mode only.
    wizard->GetEditorModeSelector()->SetSelectedValue(YValueRef<int32_t>(1), false);
    wizard->OnEditorModeChange(nullptr);
    EXPECT_EQ(YEditorMode, 1);
    EXPECT_EQ(YTestText(wizard->GetSettings().GetAttribute(YString("EditorMode"), YString())), "Knobs");

    // Choosing a colour scheme stores it with "SetDefaultColors" and keeps the style.
    wizard->OnStyleChange(nullptr);
    EXPECT_EQ(YTestText(wizard->GetSettings().GetAttribute(YString("SetDefaultColors"), YString())), "1");
    // No selection was changed before the handler ran, so the stored name has to be that of the
    // package in use.
    EXPECT_EQ(YTestText(wizard->GetSettings().GetAttribute(YString("Style"), YString())), GetParam());
    // Read through the pointer from before the change, so the style object must not have been
    // replaced.
    EXPECT_EQ(style->GetStyleName(), GetParam());

    wizard->ShowWindow();
    gui.Tick();
    for (int32_t page = 0; page < wizard->GetPageCount(); ++page)
    {
        // Page 0 is already showing and needs no click; later pages are reached through the
        // wizard's own button.
        while (wizard->GetCurrentPage() < page)
        {
            wizard->GetNextButton()->OnClick.Call(YOnClickParams());
            gui.Tick();
        }
        wizard->UpdateNow();
        // Files count pages from 1: page 0 of Default becomes style-wizard-Default-1.
        YShootWindow(gui, *wizard,
                     std::string("style-wizard-") + GetParam() + "-" + std::to_string(page + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, YStyleWizardTest, ::testing::Values("Default", "Minimalistic"));

TEST_F(YStyleWizardTest, TheOwnersWizardWithoutADisplayEndsCancelledAndWritesNothing)
{
    YWindowsStyles owner;
    // The unique_ptr hands the style to the owner, which makes it the current style before the
    // wizard is asked for.
    owner.CreateStyle(std::unique_ptr<YStyle>(YLoadBuiltStyle("Minimalistic")), nullptr);
    EXPECT_FALSE(owner.RunStyleWizard(nullptr, 1));
    EXPECT_FALSE(std::filesystem::exists(YTestText(owner.GetStyleSettingsPath(true))));
}
