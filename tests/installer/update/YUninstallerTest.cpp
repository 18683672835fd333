// Tests of the uninstaller's logic: the note of reasons and the removal of an installation.
#include "installer/update/YUninstaller.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YInstallationRecords.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}
} // namespace

TEST(YUninstallerTest, TheNoteCarriesTheCheckedReasonsAndTheTrimmedComments)
{
    const bool none[7] = {};
    const bool twoAndFive[7] = {false, false, true, false, false, true, false};
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(none, Y(" \n\t "))), "");
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(twoAndFive, Y("  Ardour \n"))),
              "It is too slow.\nI use another software... <i>(please specify)</i>\n\n\nArdour");
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(none, Y("hi"))), "\n\nhi");
}

TEST(YUninstallerTest, RemovalTakesWhatWasInstalledAndLeavesWhatTheUserAdded)
{
    YEngineRoot root;
    const std::string main = root / "main";
    std::filesystem::create_directories(main + "/setup.app/Contents/MacOS");
    std::filesystem::create_directories(main + "/files");
    std::filesystem::create_directories(main + "/kept");
    YTemporaryFolder::WriteFile(main + "/files/a.txt", "a");
    YTemporaryFolder::WriteFile(main + "/kept/k.txt", "k");
    YTemporaryFolder::WriteFile(main + "/setup.app/Contents/MacOS/setup.bin", "bin");
    YTemporaryFolder::WriteFile(
        main + "/setup.state",
        YWithRoot(R"(<installation name="Quandel" mainpath="@ROOT@/main" adminrights="0" update="1">
<files enabled="1" currentpath="@ROOT@/main/files"><file name="a.txt" op="create"/></files>
<files enabled="1" uninstall="0" currentpath="@ROOT@/main/kept"><file name="k.txt" op="create"/></files>
<shortcutdirectory name="Vornaxis"><shortcut name="Quandel"/><shortcut name="../escape"/></shortcutdirectory>
</installation>)",
                  root.Path()));
    const YString menu = YFile::GetSystemFolder(10);
    std::filesystem::create_directories(YTestText(menu) + "/Vornaxis");
    std::filesystem::create_symlink(main + "/files/a.txt", YTestText(menu) + "/Vornaxis/Quandel");
    // A link next to the menu folder, which a shortcut name must not reach.
    YTemporaryFolder::WriteFile(YTestText(menu) + "/escape", "stays");
    ASSERT_TRUE(YInstallationRecords::WriteRecord(Y("Quandel"), Y(main)));
    ASSERT_TRUE(YInstallationRecords::WriteRecord(Y("Other"), Y(root / "other")));

    YUninstaller uninstaller(Y(main), nullptr);
    EXPECT_TRUE(uninstaller.OffersUpdate());
    EXPECT_EQ(YTestText(uninstaller.GetNoteSubject()), "UNINSTALLATION - Quandel");
    uninstaller.PerformUninstallation();

    EXPECT_FALSE(std::filesystem::exists(main + "/files/a.txt"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(main + "/kept/k.txt"), "k");
    EXPECT_FALSE(std::filesystem::exists(YTestText(menu) + "/Vornaxis"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(YTestText(menu) + "/escape"), "stays");
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.state"));
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.app"));
    // The folder holds what the user kept, so it stays.
    EXPECT_TRUE(std::filesystem::exists(main));
    const std::string records =
        YTemporaryFolder::ReadFile(YTestText(YInstallationRecords::GetInstallationsPath()));
    EXPECT_EQ(records.find("Quandel"), std::string::npos);
    EXPECT_NE(records.find("Other"), std::string::npos);
}

TEST(YUninstallerTest, AMissingStateFileIsReported)
{
    YEngineRoot root;
    try
    {
        YUninstaller uninstaller(Y(root.Path()), nullptr);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YTestText(e.message), "Sorry. The software definition file has not been found.");
    }
}
