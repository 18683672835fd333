// Tests of the installer's update modes through the application: the recorded installation is updated
// from the running package (and its installer copy refreshed), or, with the window system, from the
// record's service in the update manager window.
#include "YSetupTestSupport.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "installer/app/YSetupApplication.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/update/YUpdateTestSupport.h"
#include "installer/windows/YUpdateInstallerWindow.h"
#include "installer/windows/YWindowTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

const char* const kPackage = R"(<installation name="Quandel">
<updateinformation name="Patch" time="2024-02-01 10:00:00" showinfo="Read me"/>
<files><file name="new.txt" op="create"/></files>
</installation>)";

// Opens the bundle's package as the flow does.
void OpenPackage(YSetupApplication& application, const YTestBundle& bundle)
{
    application.PackageFile.Open(Y(bundle.resources + "/setup.dat"), YFileStream::ModeRead);
    application.PackageStream = &application.PackageFile;
    application.Library.Open(application.PackageStream);
}
} // namespace

TEST(YSetupApplicationUpdateTest, AnUpdatePackageInstallsOverTheRecordedInstallationAndRefreshesItsInstaller)
{
    YTestBundle bundle;
    YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat",
                                YPackageBytes(kPackage, {{"new.txt", "fresh"}}));
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/MacOS/setup.bin", "#!/bin/sh\n");
    const std::string main = bundle.Root() / "main";
    std::filesystem::create_directories(main + "/files");
    YTemporaryFolder::WriteFile(main + "/setup.state",
                                "<installation name=\"Quandel\" mainpath=\"" + main +
                                    "\" time=\"2024-01-01 00:00:00\"><files enabled=\"1\" currentpath=\"" +
                                    main + "/files\"/></installation>");
    ASSERT_TRUE(YInstallationRecords::WriteRecord(Y("Quandel"), Y(main)));

    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    OpenPackage(application, bundle);
    application.YSetupApplication::RunUpdatePackage();

    EXPECT_EQ(application.log, (std::vector<std::string>{
                                   "message Read me", "message Updates has been successfully installed."}));
    EXPECT_EQ(YTemporaryFolder::ReadFile(main + "/files/new.txt"), "fresh");
    EXPECT_NE(YTemporaryFolder::ReadFile(main + "/setup.state").find("time=\"2024-02-01 10:00:00\""),
              std::string::npos);
    const std::string program = main + "/setup.app/Contents/MacOS/setup.bin";
    EXPECT_EQ(YTemporaryFolder::ReadFile(program), "#!/bin/sh\n");
    EXPECT_EQ(std::filesystem::status(program).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755));
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.app/Contents/Resources/setup.dat"));
}

TEST(YSetupApplicationUpdateTest, WithoutAnInstallationTheUpdatePackageEndsWithTheMissingRecord)
{
    YTestBundle bundle;
    YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat",
                                YPackageBytes(kPackage, {{"new.txt", "fresh"}}));
    YScopedEnvironment system("YQ_SYSTEM_ROOT", bundle.Root() / "system");
    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    OpenPackage(application, bundle);
    // The flow has made the bundle's folder current, and it holds no record.
    std::filesystem::current_path(bundle.folder);
    try
    {
        application.YSetupApplication::RunUpdatePackage();
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YTestText(e.message),
                  "Software definition file has not been found. Please reinstall the application.");
    }
    EXPECT_EQ(application.log,
              (std::vector<std::string>{"question No installation has been found on this computer. "
                                        "Would you like to select the installation directory "
                                        "manually?"}));
}

TEST(YSetupApplicationUpdateTest, WithTheWindowSystemTheUpdateManagerInstallsFromTheRecordsService)
{
    YHeadlessWindows gui;
    YUpdateFixture f;
    // The record names its service: host, port and path.
    YTemporaryFolder::WriteFile(f.root / "main/setup.state",
                                YWithRoot("<installation name=\"Quandel\" mainpath=\"@ROOT@/main\" "
                                          "time=\"2024-01-01 10:00:00\" updateaddress=\"" +
                                              f.service.Host() +
                                              "/update/\"><files enabled=\"1\" "
                                              "currentpath=\"@ROOT@/main/files\"/></installation>",
                                          f.root.Path()));
    YXmlItem index;
    YParseXmlText(index, "<index><update name=\"Patch 1.5\" time=\"2024-02-01 10:00:00\" size=\"100\" "
                         "filename=\"Patch.1.5.zip\"/></index>");
    f.key.SignEntry(*index.GetSubItemAt(0), &f.data);
    f.service.Set("/update/mac/?op=getindex", YTestWebService::Ok(YXmlText(index)));
    f.service.Set("/update/mac/?op=getupdate&updatename=Patch.1.5", YTestWebService::Ok(f.data));

    YRecordingSetupApplication application;
    YCurrentFolder current(f.root / "main");
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0});
    // The worker installs while the modal loop goes round.
    gui.system->SetModalIdleLimit(5000000);
    script.Arm([&](YControl& window) { static_cast<YUpdateInstallerWindow&>(window).OnProcess(nullptr); });
    application.YSetupApplication::RunUpdateManager();
    EXPECT_EQ(answers.texts, std::vector<std::string>{"Updates has been successfully installed."});
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/new.txt"), "fresh");
    EXPECT_NE(f.State().find("time=\"2024-02-01 10:00:00\""), std::string::npos);
}

TEST(YSetupApplicationUpdateTest, WithTheWindowSystemAnUpdatePackageRunsTheUpdateManagerInPackageMode)
{
    YHeadlessWindows gui;
    YTestBundle bundle;
    YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat",
                                YPackageBytes(kPackage, {{"new.txt", "fresh"}}));
    const std::string main = bundle.Root() / "main";
    std::filesystem::create_directories(main + "/files");
    YTemporaryFolder::WriteFile(main + "/setup.state",
                                "<installation name=\"Quandel\" mainpath=\"" + main +
                                    "\" time=\"2024-01-01 00:00:00\"><files enabled=\"1\" currentpath=\"" +
                                    main + "/files\"/></installation>");
    ASSERT_TRUE(YInstallationRecords::WriteRecord(Y("Quandel"), Y(main)));
    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    OpenPackage(application, bundle);
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0, 0});
    gui.system->SetModalIdleLimit(5000000);
    std::string id;
    script.Arm(
        [&](YControl& window)
        {
            id = YTestText(window.Id);
            static_cast<YUpdateInstallerWindow&>(window).OnProcess(nullptr);
        });
    application.YSetupApplication::RunUpdatePackage();
    EXPECT_EQ(id, "updateinstaller");
    EXPECT_EQ(answers.texts,
              (std::vector<std::string>{"Read me", "Updates has been successfully installed."}));
    EXPECT_EQ(YTemporaryFolder::ReadFile(main + "/files/new.txt"), "fresh");
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.app/Contents/Resources/setup.dat"));
}

TEST(YSetupApplicationUpdateTest, WithTheWindowSystemTheInstallationIsChosenByHandUntilAFolderHoldsARecord)
{
    for (bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel ? "cancelled" : "chosen");
        YHeadlessWindows gui;
        YTestBundle bundle;
        YScopedEnvironment system("YQ_SYSTEM_ROOT", bundle.Root() / "system");
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat",
                                    YPackageBytes(kPackage, {{"new.txt", "fresh"}}));
        const std::string main = bundle.Root() / "main";
        std::filesystem::create_directories(main + "/files");
        YTemporaryFolder::WriteFile(
            main + "/setup.state", "<installation name=\"Quandel\" mainpath=\"" + main +
                                       "\" time=\"2024-01-01 00:00:00\"><files enabled=\"1\" currentpath=\"" +
                                       main + "/files\"/></installation>");
        YRecordingSetupApplication application;
        application.SetAnswer(true);
        bundle.Use(application, {"root"});
        OpenPackage(application, bundle);
        std::filesystem::current_path(bundle.folder);
        std::vector<std::string> ids;
        auto choose = [&](const std::string& folder)
        {
            return [&, folder](YControl& window)
            {
                ids.push_back(YTestText(window.Id));
                static_cast<YDirectoryDialog&>(window).GetTree()->SelectFullPath(Y(folder), false);
                window.CloseWindow(1);
            };
        };
        auto close = [&](YControl& window)
        {
            ids.push_back(YTestText(window.Id));
            window.CloseWindow(cancel ? 2 : 1);
        };
        std::vector<YModalSteps::Step> steps;
        if (cancel)
            steps = {close};
        else
            steps = {choose(bundle.folder), choose(main),
                     [&](YControl& window)
                     {
                         ids.push_back(YTestText(window.Id));
                         static_cast<YUpdateInstallerWindow&>(window).OnProcess(nullptr);
                     },
                     close, close};
        YModalSteps script(gui, steps);
        gui.system->SetModalIdleLimit(5000000);
        try
        {
            application.YSetupApplication::RunUpdatePackage();
            EXPECT_FALSE(cancel);
        }
        catch (const YException& e)
        {
            EXPECT_TRUE(cancel);
            EXPECT_EQ(YTestText(e.message), "Update installation has been cancelled.");
        }
        std::vector<std::string> log = {"question No installation has been found on this computer. Would you "
                                        "like to select the installation directory manually?"};
        if (!cancel)
            log.push_back("error Sorry, there is no installation present in specified directory.");
        EXPECT_EQ(application.log, log);
        EXPECT_EQ(script.done, steps.size());
        EXPECT_EQ(std::filesystem::exists(main + "/files/new.txt"), !cancel);
        if (!cancel)
        {
            ids.resize(3);
            EXPECT_EQ(ids, (std::vector<std::string>{"Directory_SelectInstallation",
                                                     "Directory_SelectInstallation", "updateinstaller"}));
        }
    }
}
