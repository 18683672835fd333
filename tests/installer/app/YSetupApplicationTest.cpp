// Tests of YSetupApplication's main flow: which mode runs for which arguments and files, and the statuses.
#include "installer/app/YSetupApplication.h"

#include "YSetupTestSupport.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "gui/controls/YStyle.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "installer/engine/YInterruptedRunSupport.h"
#include "platform/x11/YHeadlessDisplay.h"
#include "support/YTemporaryFolder.h"
#include "tests/gui/YTestStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Relaunch = YRecordingSetupApplication::Relaunch;

// Expected when the run finds no package to work with, and also after a failed update manager in a
// bundle that has none.
const char* const kNoData =
    "error There are no installer data availble. The installer is probably corrupt, please "
    "download it again.";
// Expected when the relaunch is refused. It is a message and not a question, so the run goes on
// without waiting for a decision.
const char* const kNoRights =
    "message Setup was unable to get administrator permissions and will try to perform "
    "the installation without them.\n\nError message: Cannot get admin rights.";

// What WritePackage puts into the bundle's setup.dat. The content, not the file name, steers the
// main flow to the wizard, the update package or the downloader.
enum class Package
{
    None,
    Library,
    UpdateLibrary,
    NamelessLibrary,
    Download,
};

// One row of the mode table: the start conditions, then the expected exit status and the exact
// order of the recorded steps. The bundle name comes last with a default, so rows can leave it out
// unless the name itself chooses the mode.
struct Case
{
    const char* name;
    std::vector<std::string> arguments;
    Relaunch relaunch;
    // Whether a setup.state file lies beside the bundle, which makes the application act as the
    // installed copy.
    bool installed;
    Package package;
    // In the table, 1 appears where the relaunch has done the work and this process only ends;
    // runs that go on in this process give 0, even when they show an error.
    int32_t status;
    std::vector<std::string> log;
    const char* bundleName = "setup.app";
};

// Writes the chosen kind of package into the bundle's resources, or nothing for None, so that the
// application finds no package there.
void WritePackage(const YTestBundle& bundle, Package package)
{
    const std::string path = bundle.resources + "/setup.dat";
    switch (package)
    {
    case Package::None:
        break;
    case Package::Library:
        YTemporaryFolder::WriteFile(path, YWriteTestPackage({{"a", "x"}}, YPackageOptions()));
        break;
    // The extra element in the root is the only difference from Library, and it is enough to send
    // the run to the update package instead of the wizard.
    case Package::UpdateLibrary:
        YTemporaryFolder::WriteFile(
            path, YWriteTestPackage({{"a", "x"}}, YPackageOptions(), "<updateinformation/>"));
        break;
    // Built by hand because YWriteTestPackage sets the name attribute on its root. The result is a
    // readable package whose definition lacks the name, which makes the wizard step fail and leads
    // to the downloader.
    case Package::NamelessLibrary:
    {
        YXmlItem definition("installation");
        YMemoryStream out;
        YPackageWriter writer(out, YPackageOptions());
        writer.Finish(definition);
        YTemporaryFolder::WriteFile(
            path, std::string(static_cast<const char*>(out.GetData()), size_t(out.GetSize())));
        break;
    }
    // Plain text that cannot be opened as a resource library, so the run goes to the downloader
    // without trying the wizard.
    case Package::Download:
        YTemporaryFolder::WriteFile(path, "<download>no resource library</download>");
        break;
    }
}
} // namespace

// Drives PerformMain through the combinations of arguments, relaunch result, installed state and
// package, and compares both the status and the full log, so an extra step fails as surely as a
// missing one.
TEST(YSetupApplicationTest, TheFirstArgumentAndTheFilesBesideTheBundleChooseTheMode)
{
    // "ROOT" and "UpdateSetup" show that case is ignored, and {"x", "root"} shows that the
    // privileged marker counts only as the first argument. With {"root", "md5"} the wizard still
    // runs. The refused relaunch differs from the already-admin one only by the extra message.
    const std::vector<Case> cases = {
        {"plain start relaunches", {}, Relaunch::Done, false, Package::Library, 1, {"relaunch"}},
        {"privileged copy done: status 1", {"update"}, Relaunch::Done, true, Package::None, 1, {"relaunch"}},
        {"ROOT is the privileged copy",
         {"ROOT"},
         Relaunch::Done,
         false,
         Package::Library,
         0,
         {"wizard", "style"}},
        {"root second is not", {"x", "root"}, Relaunch::Done, false, Package::Library, 1, {"relaunch"}},
        {"already admin goes on",
         {},
         Relaunch::AlreadyAdmin,
         false,
         Package::Library,
         0,
         {"relaunch", "wizard", "style"}},
        {"refused goes on with a message",
         {},
         Relaunch::Refused,
         false,
         Package::Library,
         0,
         {"relaunch", kNoRights, "wizard", "style"}},
        {"md5 without relaunch",
         {"md5"},
         Relaunch::AlreadyAdmin,
         false,
         Package::None,
         0,
         {"relaunch", "md5"}},
        {"md5 in the privileged copy is ignored",
         {"root", "md5"},
         Relaunch::Done,
         false,
         Package::Library,
         0,
         {"wizard", "style"}},
        {"installed copy uninstalls",
         {"root"},
         Relaunch::Done,
         true,
         Package::Library,
         0,
         {"uninstaller", "style"}},
        {"installed copy with update",
         {"update"},
         Relaunch::Refused,
         true,
         Package::None,
         0,
         {"relaunch", kNoRights, "update manager"}},
        {"installed copy with updatesetup",
         {"UpdateSetup"},
         Relaunch::AlreadyAdmin,
         true,
         Package::None,
         0,
         {"relaunch", "self-update"}},
        {"a bundle named updatesetup",
         {"root"},
         Relaunch::Done,
         true,
         Package::None,
         0,
         {"self-update"},
         "updatesetup.app"},
        {"update package",
         {"root"},
         Relaunch::Done,
         false,
         Package::UpdateLibrary,
         0,
         {"update package", "style"}},
        {"no resource library",
         {"root"},
         Relaunch::Done,
         false,
         Package::Download,
         0,
         {"downloader at 0", "style"}},
        {"a wizard failure runs the downloader",
         {"root"},
         Relaunch::Done,
         false,
         Package::NamelessLibrary,
         0,
         {"wizard", "downloader at 0", "style"}},
        {"no package", {"root"}, Relaunch::Done, false, Package::None, 0, {kNoData, "style"}},
    };
    for (const Case& c : cases)
    {
        YTestBundle bundle(c.bundleName);
        // The state file goes beside the bundle, not into it, and must exist before PerformMain
        // looks for it.
        if (c.installed)
            YTemporaryFolder::WriteFile(bundle.folder + "/setup.state", "<state/>");
        WritePackage(bundle, c.package);
        YRecordingSetupApplication application;
        // Sets the outcome the recorded relaunch reports. Rows that start with "root" skip the
        // relaunch, so for them the value has no effect on the log.
        application.relaunch = c.relaunch;
        bundle.Use(application, c.arguments);
        EXPECT_EQ(application.PerformMain(), c.status) << c.name;
        EXPECT_EQ(application.log, c.log) << c.name;
    }
}

// Covers two exceptions that PerformMain must turn into a shown error with status 0. A failed
// update manager falls through to the package lookup, which finds nothing here and reports that; a
// failed update package shows its own text and starts nothing else.
TEST(YSetupApplicationTest, FailuresOfTheInstalledCopyAndTheUpdatePackageAreShown)
{
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.folder + "/setup.state", "<state/>");
        YRecordingSetupApplication application;
        application.updateManagerThrows = true;
        // The relaunch result stays at its default, and the expected log shows that the run goes
        // on without the message about missing rights.
        bundle.Use(application, {"update"});
        EXPECT_EQ(application.PerformMain(), 0);
        EXPECT_EQ(application.log,
                  (std::vector<std::string>{"relaunch", "update manager", kNoData, "style"}));
    }
    {
        YTestBundle bundle;
        WritePackage(bundle, Package::UpdateLibrary);
        YRecordingSetupApplication application;
        application.updatePackageThrows = true;
        bundle.Use(application, {"root"});
        EXPECT_EQ(application.PerformMain(), 0);
        EXPECT_EQ(application.log,
                  (std::vector<std::string>{"update package", "error no installation to update", "style"}));
    }
}

// The first row meets the conditions for starting the update manager, and the others break one
// each: the element disabled, a value other than 1, no address, no installed path, or no such
// element.
TEST(YSetupApplicationTest, TheWizardRunsTheUpdateManagerOnlyWhenTheDefinitionAndTheInstallationAskForIt)
{
    // The expected result is true only when the definition has the enabled element and an update
    // address and the installation gives a setup path.
    struct WizardCase
    {
        const char* extra;
        bool withAddress;
        const char* installed;
        bool updateManager;
    };
    const WizardCase cases[] = {
        {"<executeupdate enabled=\"1\"/>", true, "/opt/Vornaxis/YQuandel/setup.app", true},
        {"<executeupdate enabled=\"0\"/>", true, "/opt/Vornaxis/YQuandel/setup.app", false},
        {"<executeupdate enabled=\"yes\"/>", true, "/opt/Vornaxis/YQuandel/setup.app", false},
        {"<executeupdate enabled=\"1\"/>", false, "/opt/Vornaxis/YQuandel/setup.app", false},
        {"<executeupdate enabled=\"1\"/>", true, "", false},
        {"<other/>", true, "/opt/Vornaxis/YQuandel/setup.app", false},
    };
    for (const WizardCase& c : cases)
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat",
                                    YWriteTestPackage({{"a", "x"}}, YPackageOptions(), c.extra));
        YRecordingSetupApplication application;
        application.installedSetupPath = YString::FromUTF8(c.installed);
        bundle.Use(application, {"root"});
        // RunWizard is called directly, so the test itself does what comes before it in a normal
        // run: the check sets PackageStream, and opening the library from it fills the definition.
        ASSERT_TRUE(!application.CheckAndOpenPackage());
        application.Library.Open(application.PackageStream);
        // The address is added after opening, because it goes into the definition that was read
        // from the package and not into the package file.
        if (c.withAddress)
            application.Library.Definition.SetAttribute("updateaddress", "updates.example");
        application.RunWizard();
        std::vector<std::string> expected = {"wizard"};
        if (c.updateManager)
            expected.push_back("update manager");
        EXPECT_EQ(application.log, expected) << c.extra << " " << c.installed;
    }
}

// Uses the production class, so real files are copied from updatesetup.app to the setup.app beside
// it. The old program must be replaced, the nested folder carried over, and the package left out.
TEST(YSetupApplicationTest, TheSelfUpdateCopiesTheBundleWithoutItsPackageAndMakesItsProgramExecutable)
{
    YTestBundle bundle("updatesetup.app");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/MacOS/setup.bin", "new program");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/Resources/setup.dat", "package");
    std::filesystem::create_directories(bundle.bundle + "/Contents/Resources/more");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/Resources/more/readme.txt", "text");
    std::filesystem::create_directories(bundle.folder + "/setup.app/Contents/MacOS");
    YTemporaryFolder::WriteFile(bundle.folder + "/setup.app/Contents/MacOS/setup.bin", "old program");
    YSetupApplication application;
    bundle.Use(application, {});
    application.RunSelfUpdate();
    const std::string target = bundle.folder + "/setup.app";
    EXPECT_EQ(YTemporaryFolder::ReadFile(target + "/Contents/MacOS/setup.bin"), "new program");
    EXPECT_EQ(YTemporaryFolder::ReadFile(target + "/Contents/Resources/more/readme.txt"), "text");
    EXPECT_FALSE(std::filesystem::exists(target + "/Contents/Resources/setup.dat"));
    struct stat status;
    // Stops the test if the file is missing, since status would hold no valid data for the next
    // line.
    ASSERT_EQ(stat((target + "/Contents/MacOS/setup.bin").c_str(), &status), 0);
    // The mask drops the file type and keeps the permission and special bits, so 0755 has to match
    // exactly.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
}

// Makes the copy fail only at its last file, after the others have been written. This is the
// moment when a copy made straight into the installed bundle would leave it half new and half old.
TEST(YSetupApplicationTest, ASelfUpdateThatFailsPartWayLeavesTheInstalledCopyWhole)
{
    YTestBundle bundle("updatesetup.app");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/MacOS/setup.bin", "#!/bin/sh\necho new\n");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/Info.plist", "<plist/>");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/Resources/styles.dat", "styles");
    // The file the copy reaches last (in the folders' listing order) is too large for the disk.
    {
        const YString path = YString::FromUTF8(bundle.bundle.c_str());
        YString base = path;
        YStringList entries;
        // Lists the files in the order of the application's own file helper, so the oversized one
        // can be placed at the end without assuming how the disk orders its folders.
        YFile::GetFileList(false, true, base, path, true, entries);
        ASSERT_EQ(entries.GetCount(), 3);
        YCHARBuffer last = entries[entries.GetCount() - 1].ToUTF8(true);
        // The file has 3 MiB against a limit of 1 MiB in the child, so writing its copy must fail,
        // while the two small files stay far below the limit.
        YTemporaryFolder::WriteFile(bundle.bundle + "/" + last.GetData(), std::string(3 << 20, 's'));
    }
    const std::string target = bundle.folder + "/setup.app";
    std::filesystem::create_directories(target + "/Contents/MacOS");
    YTemporaryFolder::WriteFile(target + "/Contents/MacOS/setup.bin", "#!/bin/sh\necho old\n");
    // Gives the old program a known mode, so the check at the end shows that the failed update
    // left the permissions alone too.
    std::filesystem::permissions(target + "/Contents/MacOS/setup.bin", std::filesystem::perms(0755));
    // The size limit applies to a whole process, so it is set in a child and the test process can
    // go on writing its own files.
    const YChildEnd end = YRunInChild(
        [&]
        {
            // Every file beyond 1 MiB fails to be written, as on a full disk.
            YLimitFileSize(1 << 20);
            YSetupApplication application;
            bundle.Use(application, {});
            // Two attempts 1 ms apart keep the test short and still cover a retry after a failed
            // first attempt.
            application.SelfUpdateAttempts = 2;
            application.SelfUpdateWaitMilliseconds = 1;
            application.RunSelfUpdate();
        });
    // The failure must stay inside RunSelfUpdate: the child has to come to its normal end and not
    // die from the limit or an exception.
    EXPECT_EQ(end, YChildEnd::Finished);
    // The installed copy is the old one, whole and runnable, and nothing of the new one is left.
    EXPECT_EQ(YFilesBelow(target),
              (std::map<std::string, std::string>{{"Contents/MacOS/setup.bin", "#!/bin/sh\necho old\n"}}));
    struct stat status;
    ASSERT_EQ(stat((target + "/Contents/MacOS/setup.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Looks for leftovers beside the bundles, such as a partly written copy under another name.
    for (const auto& entry : std::filesystem::directory_iterator(bundle.folder))
        EXPECT_TRUE(entry.path().filename() == "setup.app" || entry.path().filename() == "updatesetup.app")
            << entry.path();
}

// The obstacle stays in place, so no retry can succeed. Reaching the last line shows that the
// attempts are bounded and that the final failure does not leave the call as an exception.
TEST(YSetupApplicationTest, TheSelfUpdateGivesUpAfterItsAttempts)
{
    YTestBundle bundle("updatesetup.app");
    YTemporaryFolder::WriteFile(bundle.bundle + "/Contents/MacOS/setup.bin", "new program");
    // A file where the target folder should be: every copy fails.
    YTemporaryFolder::WriteFile(bundle.folder + "/setup.app", "in the way");
    YSetupApplication application;
    bundle.Use(application, {});
    application.SelfUpdateAttempts = 3;
    application.SelfUpdateWaitMilliseconds = 1;
    application.RunSelfUpdate();
    // The file in the way must survive: giving up may not delete or replace what stood at the
    // target.
    EXPECT_EQ(YTemporaryFolder::ReadFile(bundle.folder + "/setup.app"), "in the way");
}

TEST(YSetupApplicationTest, TheProductionApplicationRunsThePackageCheckAndReportsTheMissingWizard)
{
    // The production class as the program runs it in CI (as administrator, so no relaunch), with only
    // the screen replaced.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs administrator rights: a plain start would relaunch through pkexec";
    YTestBundle bundle;
    // Without a display the wizard reports that it needs the window system.
    YScopedEnvironment display("DISPLAY", std::nullopt);
    WritePackage(bundle, Package::Library);
    std::vector<std::string> log;
    YSetupApplication application;
    application.SetInteraction(std::make_unique<YRecordingInteraction>(log));
    bundle.Use(application, {});
    EXPECT_EQ(application.PerformMain(), 0);
    // Nothing may reach the interaction, neither an integrity question, as the package has no
    // digest file, nor an error box for the wizard.
    EXPECT_TRUE(log.empty());
    // These two checks show that the run got past the package check and read the definition before
    // it ended at the wizard.
    EXPECT_EQ(application.PackageStream, &application.PackageFile);
    EXPECT_EQ(YTestText(application.Library.Definition.GetAttribute("name", YString())), "Test");
}

// Runs once with a window system the application made and once with a foreign one. DestroyStyle
// may release the style only in the first case, as the other owner still uses it.
TEST(YSetupApplicationTest, DestroyStyleReleasesTheBaseStyleOfTheWindowSystemItMade)
{
    for (const bool made : {true, false})
    {
        SCOPED_TRACE(made ? "made by the application" : "made by someone else");
        // The data folders in a temporary folder.
        YTestBundle bundle;
        YSetupApplication application;
        std::unique_ptr<YWindows> other;
        if (made)
            application.InitializeYWindows(nullptr, new YTestStyle(),
                                           new YWindowSystemX11(std::make_unique<YHeadlessDisplay>()));
        else
        {
            // Here the test owns the window system and sets the global instance itself, so the
            // application has no part in creating it.
            other = std::make_unique<YWindows>();
            YWindowsInstance = other.get();
            other->Initialize(nullptr, nullptr, new YTestStyle(),
                              new YWindowSystemX11(std::make_unique<YHeadlessDisplay>()));
        }
        ASSERT_NE(YWindowsInstance, nullptr);
        YStyle* style = YWindowsInstance->GetStyle();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(YGetDefaultStyle(), style);
        application.DestroyStyle();
        // Both comparisons flip with the case: for made = true the style and the default style
        // must be gone, for made = false both must still be there.
        EXPECT_EQ(YWindowsInstance->GetStyle() == nullptr, made);
        EXPECT_EQ(YGetDefaultStyle() == nullptr, made);
        // A repeated call must do no harm, also when the first one has already released the style.
        application.DestroyStyle();
        if (other)
        {
            // The test destroys its own window system and then clears the global, which would
            // otherwise point to a destroyed object.
            other.reset();
            YWindowsInstance = nullptr;
        }
    }
    EXPECT_EQ(YWindowsInstance, nullptr);
}
