// Tests of the GPU page: the box of the current mode, storing a change with its notice, closing without
// one, and its picture in both packages (build/screenshots/gpu-settings-<name>.png).
#include "gui/windows/YGPUSettingsPage.h"

#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/widgets/YStatic.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// The build's package `name` as the windows' style.
void UsePackage(YHeadlessWindows& gui, const char* name)
{
    gui.windows->CreateStyle(YLoadBuiltStyle(name), nullptr);
    gui.style = nullptr;
}

// Gives each test a temporary user data folder, a registered module and a running font library,
// and puts the global GPU mode back afterwards.
class YGPUSettingsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        // The mode is a global that the tests overwrite, so its value is kept for TearDown.
        saved = YGPUMode;
    }
    // Runs after the test body's windows are destroyed, so the font library is not stopped under
    // them. The module is unregistered here because it is a member and dies with the fixture.
    void TearDown() override
    {
        YGPUMode = saved;
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }
    // Has to stand before the environment member, whose initialiser reads its path; destruction in
    // reverse order then ends the variable before the folder goes.
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
    int32_t saved = 1;
};
} // namespace

TEST_F(YGPUSettingsPageTest, ACheckedModeIsStoredWithItsNoticeAndAnUnchangedOneWritesNothing)
{
    const struct
    {
        int32_t start;
        int32_t click; // -1: close without a change
        bool changed;
        const char* notice;
    } cases[] = {
        {1, 0, true,
         "GPU acceleration has been disabled. Please restart your host. Note that non-accelerated graphics "
         "will require much more CPU power and will probably look slightly different."},
        {1, -1, false, ""},
        {0, 2, true, "Basic GPU acceleration has been enabled. Please restart your host."},
        {2, 1, true, "GPU acceleration has been enabled. Please restart your host."},
    };
    // One set of windows serves all the cases, so the count of modal timeouts at the end adds up
    // over them: three of the four change the mode and show a notice.
    YHeadlessWindows gui(&module);
    UsePackage(gui, "Default");
    YModalScript script(gui);
    const YString path = gui.windows->GetGPUSettingsPath();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.click);
        // Removes what the case before stored, so a file found afterwards was written by this one.
        if (YFile::FileExists(path))
            YFile::Delete(path);
        YGPUMode = c.start;
        bool startChecked = false;
        // Armed before the page is opened, because ShowGPUSettings comes back only when the page
        // has closed; the clicks have to happen from inside.
        script.Arm(
            [&](YControl& window)
            {
                auto* page = dynamic_cast<YGPUSettingsPage*>(&window);
                // A failure here leaves just the lambda, not the test. The flag startChecked then
                // stays false and is caught after the call, as it is if the lambda never runs.
                ASSERT_NE(page, nullptr);
                startChecked =
                    page->GetSelectedMode() == c.start && page->GetBox(c.start)->GetStateValue() == 1;
                if (c.click >= 0)
                {
                    script.Click(*page->GetBox(c.click));
                    gui.Pump();
                    EXPECT_EQ(page->GetSelectedMode(), c.click);
                }
                window.CloseWindow(2);
            });
        EXPECT_EQ(gui.windows->ShowGPUSettings(nullptr), c.changed);
        EXPECT_TRUE(startChecked);
        // Without a change the click is -1 and no mode at all, so the starting mode is expected
        // instead.
        EXPECT_EQ(YGPUMode, c.changed ? c.click : c.start);
        EXPECT_EQ(YFile::FileExists(path), c.changed);
        if (c.changed)
        {
            YXmlItem stored;
            stored.LoadFromFile(path);
            // The mode is stored as its number in text, so choosing basic acceleration gives "2".
            EXPECT_EQ(stored.GetAttribute("Enable", ""), YString::FromInteger(c.click));
            EXPECT_EQ(YTestText(YGPUSettingsPage::NoticeOf(c.click)), c.notice);
        }
    }
    // Each notice box ran until the idle limit ended it (nothing clicks it away); no other run did.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 3);
}

TEST_F(YGPUSettingsPageTest, ThePageStacksItsOptionsAboveTheCloseButtonInBothPackages)
{
    for (const char* name : {"Default", "Minimalistic"})
    {
        SCOPED_TRACE(name);
        YHeadlessWindows gui(&module);
        UsePackage(gui, name);
        // Set before the page is constructed, which takes its checked box from the current mode.
        YGPUMode = 2;
        YGPUSettingsPage page(nullptr);
        page.Flags.Clear(MoveToScreenCenter);
        page.ShowWindow();
        const YBitmap shot = YShootDialog(gui, page, std::string("gpu-settings-") + name);
        // The order from top to bottom is mode 1, 2, 0, which differs from the numeric order; the
        // tops are compared to pin it down.
        const int32_t full = page.GetBox(1)->GetWindowRect().top;
        const int32_t basic = page.GetBox(2)->GetWindowRect().top;
        const int32_t disabled = page.GetBox(0)->GetWindowRect().top;
        EXPECT_LT(full, basic);
        EXPECT_LT(basic, disabled);
        EXPECT_EQ(page.GetSelectedMode(), 2);
        for (int32_t mode = 0; mode < 3; ++mode)
        {
            // One box is checked and the other two are not, whatever the package.
            EXPECT_EQ(page.GetBox(mode)->GetStateValue(), mode == 2 ? 1 : 0);
            // The explanation is readable: its text stands out from the band it lies on.
            const YRectT<int> r = page.GetBox(mode)->GetWindowRect();
            int32_t darkest = 255;
            int32_t brightest = 0;
            for (int32_t y = r.top; y <= r.bottom; ++y)
                for (int32_t x = r.left; x <= r.right; ++x)
                {
                    const YColor c = shot.GetPixels()[y * shot.GetSize().x + x];
                    // The brightest channel stands for the pixel. Text at 230 on a band at 40
                    // differs by 190 and passes; a box drawn in a single colour gives 0 and fails.
                    const int32_t v = std::max({c.red, c.green, c.blue});
                    darkest = std::min(darkest, v);
                    brightest = std::max(brightest, v);
                }
            EXPECT_GT(brightest - darkest, 150) << mode;
        }
    }
}
