// Tests of the processing page: folders prepared from the directories, the run, and where it leads.
#include "installer/wizard/YProcessingSetupPage.h"

#include "YSetupWizardTestSupport.h"
#include "gui/widgets/YProgressBar.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(YProcessingSetupPageTest, TheAvailableDirectoriesBecomeFoldersAndMacrosAndTheRunInstalls)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    std::filesystem::create_directories(root / "bundle/setup.app/Contents/MacOS");
    YTemporaryFolder::WriteFile(root / "bundle/setup.app/Contents/MacOS/setup.bin", "program");
    YWizardPackage package(
        YWithRoot("<installation name=\"Test\">"
                  "<directory id=\"destination\" name=\"Program\" default=\"@ROOT@/apps/Test\"/>"
                  "<directory id=\"presets\" name=\"Presets\" default=\"@ROOT@/presets\"/>"
                  "<directory id=\"unused\" name=\"Unused\" default=\"@ROOT@/unused\"/>"
                  "<files name=\"Core\" destination=\"{destination}\"><file name=\"a.txt\" op=\"create\" "
                  "content=\"alpha\"/></files>"
                  "<files name=\"Sounds\" destination=\"{presets}/Sounds\"><file name=\"b.txt\" "
                  "op=\"create\" content=\"beta\"/></files>"
                  "<onsuccess><info type=\"success\"/></onsuccess></installation>",
                  root.Path()));
    YSetupWindow window(package.Library, YString::FromUTF8((root / "bundle/setup.app").c_str()));
    auto* page = static_cast<YProcessingSetupPage*>(window.FindPage("processing"));
    std::vector<std::string> seen;
    const int32_t result = YRunWizard(gui, window,
                                      [&]
                                      {
                                          seen.push_back(YWizardState(window));
                                          YWizardClick(gui, *window.GetNextButton());
                                          YWizardClick(gui, *window.GetNextButton());
                                          seen.push_back(YWizardState(window));
                                          YShootDialog(gui, window, "installer-wizard-success-page");
                                          YWizardClick(gui, *window.GetExitButton());
                                      });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"components prev:v- next:ve exit:v",
                                              "onsuccess prev:-e next:-e exit:v"}));
    EXPECT_EQ(YTestText(page->GetMainInstallationPath()), root / "apps/Test");
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "apps/Test/a.txt"), "alpha");
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "presets/Sounds/b.txt"), "beta");
    EXPECT_TRUE(std::filesystem::exists(root / "apps/Test/setup.state"));
    EXPECT_EQ(YTestText(window.InstalledSetupPath), root / "apps/Test/setup.app");
    EXPECT_FALSE(std::filesystem::exists(root / "unused"));
    EXPECT_EQ(YTestText(window.GetPathMacros().Expand(YString("{presets}"))), root / "presets");
    for (YControl* child : page->Children)
        if (YTestText(child->Id) == "TotalProgess")
        {
            EXPECT_EQ(static_cast<YProgressBar*>(child)->GetPercent(), 100);
        }
}

TEST(YProcessingSetupPageTest, AFailedRunShowsItsMessageAndTheErrorPage)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    // The destination is a file: the folder cannot be made, and the run cannot write into it.
    YTemporaryFolder::WriteFile(root / "blocked", "file");
    YWizardPackage package(
        YWithRoot("<installation name=\"Test\">"
                  "<directory id=\"destination\" name=\"Program\" default=\"@ROOT@/blocked\"/>"
                  "<files name=\"Core\" required=\"1\" destination=\"{destination}/sub\">"
                  "<file name=\"a.txt\" op=\"create\" content=\"alpha\"/></files>"
                  "<onerror><info type=\"error\"/></onerror></installation>",
                  root.Path()));
    YSetupWindow window(package.Library);
    std::string shown;
    YWizardBoxAnswers answers(gui, {0, 0});
    YRunWizard(gui, window,
               [&]
               {
                   YWizardClick(gui, *window.GetNextButton());
                   YWizardClick(gui, *window.GetNextButton());
                   shown = YWizardState(window);
               });
    EXPECT_EQ(shown, "onerror prev:-e next:-- exit:v");
    // The folder's error from the preparation, then the run's.
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_NE(answers.texts[0].find("blocked"), std::string::npos) << answers.texts[0];
}
