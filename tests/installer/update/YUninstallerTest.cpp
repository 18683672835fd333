// Tests of the uninstaller's logic: the note of reasons and the removal of an installation.
#include "installer/update/YUninstaller.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/engine/YInstallationRecords.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Places installations on disk beneath a test root, lets YUninstaller remove them and checks what
// is gone, what is left and what was reported. An installation is described by its setup.state,
// which has to be written before the uninstaller is constructed, because the constructor reads it
// and throws when it is missing. PerformUninstallation then does the removal, with an optional
// YInstallProgress as its listener. GetNoteText stands apart and needs no installation.
YString UninstallerString(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// What the uninstaller shows: its status texts, the item texts and the bar's steps.
class UninstallProgressRecorder : public YInstallProgress
{
public:
    void SetPhase(const YString& text) override { phases.push_back(YTestText(text)); }
    void SetItem(const YString& text) override { items.push_back(YTestText(text)); }
    // Counted without its values, since the removal is expected not to call it.
    void SetFileProgress(uint64_t, uint64_t) override { ++fileSteps; }
    void SetTotalProgress(uint64_t value, uint64_t maximum) override
    {
        totals.push_back(std::to_string(value) + "/" + std::to_string(maximum));
    }
    void PumpEvents() override {}
    std::vector<std::string> phases;
    std::vector<std::string> items;
    std::vector<std::string> totals;
    int fileSteps = 0;
};
} // namespace

TEST(YUninstallerTest, TheNoteCarriesTheCheckedReasonsAndTheTrimmedComments)
{
    const bool none[7] = {};
    // The position in the array is the number of the reason, counted from 0, so these are the
    // third and the sixth of seven.
    const bool twoAndFive[7] = {false, false, true, false, false, true, false};
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(none, UninstallerString(" \n\t "))), "");
    // A reason ends with its own line break and the comment is set off by two more, which gives
    // the three breaks in a row. The spaces and the line break around the comment are gone.
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(twoAndFive, UninstallerString("  Ardour \n"))),
              "It is too slow.\nI use another software... <i>(please specify)</i>\n\n\nArdour");
    // The two breaks before a comment are written without a reason too.
    EXPECT_EQ(YTestText(YUninstaller::GetNoteText(none, UninstallerString("hi"))), "\n\nhi");
}

TEST(YUninstallerTest, RemovalTakesWhatWasInstalledAndLeavesWhatTheUserAdded)
{
    YEngineRoot root;
    const std::string main = root / "main";
    std::filesystem::create_directories(main + "/setup.app/Contents/MacOS");
    std::filesystem::create_directories(main + "/files");
    std::filesystem::create_directories(main + "/kept");
    YTemporaryFolder::WriteFile(main + "/files/a.txt", "a");
    // This file is listed in a set with uninstall="0", so it has to survive although the installer
    // created it.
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
    // The menu folder is asked for after the root has been made, and the same number is what leads
    // the uninstaller's shortcuts there.
    const YString menu = YFile::GetSystemFolder(10);
    std::filesystem::create_directories(YTestText(menu) + "/Vornaxis");
    // The shortcut is a link to a file that the uninstallation removes as well.
    std::filesystem::create_symlink(main + "/files/a.txt", YTestText(menu) + "/Vornaxis/Quandel");
    // A link next to the menu folder, which a shortcut name must not reach.
    YTemporaryFolder::WriteFile(YTestText(menu) + "/escape", "stays");
    // Two records are written, so that the test can tell the removal of one from the loss of the
    // complete list.
    ASSERT_TRUE(YInstallationRecords::WriteRecord(UninstallerString("Quandel"), UninstallerString(main)));
    ASSERT_TRUE(
        YInstallationRecords::WriteRecord(UninstallerString("Other"), UninstallerString(root / "other")));

    // No listener is passed; the uninstaller has to work with null here.
    YUninstaller uninstaller(UninstallerString(main), nullptr);
    // Follows from update="1" in the state file.
    EXPECT_TRUE(uninstaller.OffersUpdate());
    EXPECT_EQ(YTestText(uninstaller.GetNoteSubject()), "UNINSTALLATION - Quandel");
    uninstaller.PerformUninstallation();

    EXPECT_FALSE(std::filesystem::exists(main + "/files/a.txt"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(main + "/kept/k.txt"), "k");
    // The folder is tested instead of the link in it: exists follows links, so a link left behind
    // would look removed once its target a.txt is gone.
    EXPECT_FALSE(std::filesystem::exists(YTestText(menu) + "/Vornaxis"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(YTestText(menu) + "/escape"), "stays");
    // The state file goes as well, although no set lists it.
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.state"));
    // No set of this state file names setup.app, so the uninstaller removes its own bundle without
    // being told to.
    EXPECT_FALSE(std::filesystem::exists(main + "/setup.app"));
    // The folder holds what the user kept, so it stays.
    EXPECT_TRUE(std::filesystem::exists(main));
    const std::string records =
        YTemporaryFolder::ReadFile(YTestText(YInstallationRecords::GetInstallationsPath()));
    // The name is searched in the raw text of the records, so it must not appear anywhere in it,
    // while the other product's record stays.
    EXPECT_EQ(records.find("Quandel"), std::string::npos);
    EXPECT_NE(records.find("Other"), std::string::npos);
}

TEST(YUninstallerTest, OnlyWhatCouldNotBeDeletedCountsAsAFailure)
{
    // Each case: the "files" sets of the state file (beside the installer's own set, whose folder is the
    // main folder and so holds "setup.state" while the sets are processed), the files put in place first,
    // the failures expected and what must be left afterwards.
    struct Case
    {
        const char* name;
        const char* sets;
        // Paths beneath the root, not beneath the main folder; the sets point to the same places.
        std::vector<std::string> files;
        int32_t errors;
        // A subset of the files above. What is not named here has to be gone.
        std::vector<std::string> left;
    };
    // A set's own folder that stays because another product uses it is no failure, and neither is
    // one that no longer exists. "Styles" is different: the package created it with op="create",
    // so it is to be deleted, and the user's file in it makes that fail once while a.ystyle is
    // still removed.
    const Case cases[] = {
        {"every installed file removed",
         R"(<files enabled="1" currentpath="@ROOT@/vst">
             <file name="Q.so" op="create"/></files>)",
         {"vst/Q.so"},
         0,
         {}},
        {"a shared folder holding another product's plug-in",
         R"(<files enabled="1" currentpath="@ROOT@/vst">
             <file name="Q.so" op="create"/></files>)",
         {"vst/Q.so", "vst/Other.so"},
         0,
         {"vst/Other.so"}},
        {"a set folder removed before",
         R"(<files enabled="1" currentpath="@ROOT@/gone">
             <file name="Q.so" op="create"/></files>)",
         {},
         0,
         {}},
        {"a file that cannot be deleted",
         R"(<files enabled="1" currentpath="@ROOT@/vst">
             <file name="Q.so" op="create"/></files>)",
         {"vst/Q.so/inside"},
         1,
         {"vst/Q.so/inside"}},
        {"a folder of the package holding the user's file",
         R"(<files enabled="1" currentpath="@ROOT@/data">
             <dir name="Styles" op="create"><file name="a.ystyle" op="create"/></dir></files>)",
         {"data/Styles/a.ystyle", "data/Styles/mine.ystyle"},
         1,
         {"data/Styles/mine.ystyle"}},
    };
    for (const Case& c : cases)
    {
        // A new root for a case keeps the leftovers of the one before out of the counts.
        YEngineRoot root;
        const std::string main = root / "main";
        std::filesystem::create_directories(main + "/setup.app/Contents/MacOS");
        YTemporaryFolder::WriteFile(main + "/setup.app/Contents/MacOS/setup.bin", "bin");
        for (const std::string& file : c.files)
        {
            // For "vst/Q.so/inside" the parent is "vst/Q.so", so Q.so becomes a folder with
            // something in it. Deleting it as a file then fails, whatever rights the test runs
            // with.
            std::filesystem::create_directories(std::filesystem::path(root / file).parent_path());
            YTemporaryFolder::WriteFile(root / file, "x");
        }
        // The case's sets come first and the installer's own set last, as the uninstaller finds
        // them in the file.
        YTemporaryFolder::WriteFile(
            main + "/setup.state",
            YWithRoot(std::string(R"(<installation name="Quandel" mainpath="@ROOT@/main" adminrights="0">)") +
                          c.sets + R"(<files enabled="1" currentpath="@ROOT@/main">
<dir name="setup.app" op="create"><dir name="Contents" op="create"><dir name="MacOS" op="create">
<file name="setup.bin" op="create"/></dir></dir></dir></files></installation>)",
                      root.Path()));

        YUninstaller uninstaller(UninstallerString(main), nullptr);
        uninstaller.PerformUninstallation();

        EXPECT_EQ(uninstaller.GetErrorCount(), c.errors) << c.name;
        // The folders of the cases lie beside the main folder, so even a case with a failure has
        // to end with the main folder gone.
        EXPECT_FALSE(std::filesystem::exists(main)) << c.name;
        for (const std::string& file : c.files)
        {
            // Compared in both directions: a file named in left must exist, and any other must
            // not.
            const bool kept = std::find(c.left.begin(), c.left.end(), file) != c.left.end();
            EXPECT_EQ(std::filesystem::exists(root / file), kept) << c.name << ": " << file;
        }
    }
}

TEST(YUninstallerTest, TheStatusSaysRemovingFilesUntilDoneWhileTheBarCountsTheFiles)
{
    YEngineRoot root;
    const std::string main = root / "main";
    std::filesystem::create_directories(main + "/files");
    YTemporaryFolder::WriteFile(main + "/files/a.txt", "a");
    YTemporaryFolder::WriteFile(main + "/files/b.txt", "b");
    YTemporaryFolder::WriteFile(
        main + "/setup.state",
        YWithRoot(R"(<installation name="Quandel" mainpath="@ROOT@/main" adminrights="0">
<files enabled="1" currentpath="@ROOT@/main/files"><file name="a.txt" op="create"/>
<file name="b.txt" op="create"/></files></installation>)",
                  root.Path()));
    UninstallProgressRecorder progress;
    // The uninstaller reports to the recorder, which is declared before it and so outlives it.
    YUninstaller uninstaller(UninstallerString(main), &progress);
    uninstaller.PerformUninstallation();

    // The file installer's own phases ("Checking installation...", "Copying files...") are no status of
    // a removal; only the bar follows it.
    EXPECT_EQ(progress.phases, (std::vector<std::string>{"Removing files...", "Done."}));
    EXPECT_TRUE(progress.items.empty());
    EXPECT_EQ(progress.fileSteps, 0);
    // Two files give two steps counted from 0, so the bar ends at "1/2" and the end is told by the
    // text "Done." instead.
    EXPECT_EQ(progress.totals, (std::vector<std::string>{"0/2", "1/2"}));
    EXPECT_FALSE(std::filesystem::exists(main));
}

TEST(YUninstallerTest, AMissingStateFileIsReported)
{
    YEngineRoot root;
    try
    {
        // The root exists but holds no setup.state. The constructor has to throw, so the next line
        // is reached only when it does not.
        YUninstaller uninstaller(UninstallerString(root.Path()), nullptr);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YTestText(e.message), "Sorry. The software definition file has not been found.");
    }
}
