// Tests of the installed copy's uninstaller through the application, without and with its window.
#include "YSetupTestSupport.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "installer/app/YSetupApplication.h"
#include "installer/windows/YUninstallWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(YSetupApplicationUninstallTest, TheInstalledCopyRemovesItsInstallationOnlyAfterYes)
{
    for (bool yes : {false, true})
    {
        YTestBundle bundle;
        const std::string files = bundle.folder + "/files";
        std::filesystem::create_directories(files);
        YTemporaryFolder::WriteFile(files + "/a.txt", "a");
        YTemporaryFolder::WriteFile(bundle.folder + "/setup.state",
                                    "<installation name=\"Quandel\" mainpath=\"" + bundle.folder +
                                        "\" adminrights=\"0\"><files enabled=\"1\" currentpath=\"" + files +
                                        "\"><file name=\"a.txt\" op=\"create\"/></files></installation>");
        YRecordingSetupApplication application;
        application.SetAnswer(yes);
        bundle.Use(application, {"root"});
        std::filesystem::current_path(bundle.folder);
        testing::internal::CaptureStdout();
        application.YSetupApplication::RunUninstaller();
        const std::string console = testing::internal::GetCapturedStdout();

        std::vector<std::string> expected = {"question Are you sure you want to uninstall Quandel?"};
        if (yes)
            expected.push_back("message Uninstallation has been completed.");
        EXPECT_EQ(application.log, expected);
        // The outcome is on the console too, for a terminal or a script that started the program.
        EXPECT_EQ(console, yes ? "setup: Uninstallation has been completed.\n" : "");
        EXPECT_EQ(std::filesystem::exists(files + "/a.txt"), !yes);
        EXPECT_EQ(std::filesystem::exists(bundle.folder + "/setup.state"), !yes);
        EXPECT_EQ(std::filesystem::exists(bundle.bundle), !yes);
    }
}

TEST(YSetupApplicationUninstallTest, AMissingStateFileIsShown)
{
    YTestBundle bundle;
    YRecordingSetupApplication application;
    std::filesystem::current_path(bundle.folder);
    application.YSetupApplication::RunUninstaller();
    EXPECT_EQ(application.log,
              std::vector<std::string>{"error Sorry. The software definition file has not been found."});
}

TEST(YSetupApplicationUninstallTest, WithTheWindowSystemTheWindowAsksAndUpdateRunsTheUpdateManager)
{
    YHeadlessWindows gui;
    YTestBundle bundle;
    YTemporaryFolder::WriteFile(bundle.folder + "/setup.state", "<installation name=\"Quandel\" mainpath=\"" +
                                                                    bundle.folder +
                                                                    "\" adminrights=\"0\" update=\"1\"/>");
    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    std::filesystem::current_path(bundle.folder);
    YModalScript script(gui);
    std::string title;
    script.Arm(
        [&](YControl& window)
        {
            title = YTestText(window.Id);
            static_cast<YUninstallWindow&>(window).OnUpdate(nullptr);
        });
    application.YSetupApplication::RunUninstaller();
    EXPECT_EQ(title, "uninstaller");
    EXPECT_EQ(application.log, std::vector<std::string>{"update manager"});
    EXPECT_TRUE(std::filesystem::exists(bundle.folder + "/setup.state"));
}
