// Tests of the start of `setup`: the executable and bundle paths, and the exit statuses of the program.
#include "YSetupTestSupport.h"
#include "installer/app/YSetupApplication.h"
#include "platform/posix/YPosixProcess.h"
#include "support/YHostileDocument.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
YString Path(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

// Runs a copy of the built program inside a bundle of the test folder; returns its exit code.
int RunSetup(const YTestBundle& bundle, const std::vector<std::string>& arguments)
{
    const std::string program = bundle.bundle + "/Contents/MacOS/setup.bin";
    std::filesystem::copy_file(YQ_SETUP_PATH, program, std::filesystem::copy_options::overwrite_existing);
    std::vector<const char*> argv = {program.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    YPosixSpawnResult result = YPosixSpawn(argv.data(), bundle.folder.c_str(), true);
    EXPECT_EQ(result.Error, 0);
    return result.ExitCode;
}

// RunSetup without a display, with what the program writes to its standard error output in `errors`.
int RunSetupWithoutScreen(const YTestBundle& bundle, const std::vector<std::string>& arguments,
                          std::string& errors)
{
    const YScopedEnvironment noDisplay("DISPLAY", std::nullopt);
    YTemporaryFolder folder;
    const std::string path = folder / "stderr";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    const int status = RunSetup(bundle, arguments);
    dup2(saved, STDERR_FILENO);
    close(saved);
    errors = YTemporaryFolder::ReadFile(path);
    return status;
}
} // namespace

TEST(YSetupStartTest, TheKernelsNameWinsAndArgvZeroIsFoundAlongPath)
{
    YTemporaryFolder folder;
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "app.app/Contents/MacOS");
    YTemporaryFolder::WriteFile(folder / "app.app/Contents/MacOS/setup.bin", "x");
    std::filesystem::create_symlink(folder / "app.app/Contents/MacOS/setup.bin", folder / "bin/setup.bin");
    YScopedEnvironment path("PATH", "/nonexistent::" + (folder / "bin"));
    const YString real =
        Path(std::filesystem::canonical(folder / "app.app/Contents/MacOS/setup.bin").string());
    EXPECT_EQ(YFindSetupExecutable("setup.bin", YString()), real);
    EXPECT_EQ(YFindSetupExecutable("whatever", real), real);
    EXPECT_EQ(YFindSetupExecutable("missing.bin", YString()), YString());
    EXPECT_EQ(YFindSetupExecutable(YString(), YString()), YString());
    // A relative path with a '/' is taken from the current folder, not from PATH.
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(YFindSetupExecutable("bin/setup.bin", YString()), real);
    EXPECT_EQ(YFindSetupExecutable("./setup.bin", YString()), YString());
    std::filesystem::current_path(current);
}

TEST(YSetupStartTest, TheBundleIsThePathBeforeContentsMacOS)
{
    EXPECT_EQ(YGetSetupBundlePath("/opt/V/setup.app/Contents/MacOS/setup.bin"), YString("/opt/V/setup.app"));
    EXPECT_EQ(YGetSetupBundlePath("/opt/V/setup.app/contents/macos/setup.bin"), YString("/opt/V/setup.app"));
    EXPECT_EQ(YGetSetupBundlePath("/usr/bin/setup"), YString("/usr/bin/setup"));
}

TEST(YSetupStartTest, TheProgramEndsWithTheStatusOfItsFlow)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a plain start without administrator rights would relaunch through pkexec";
    const std::string package = YWriteTestPackage({{"a", "payload"}}, YPackageOptions());
    {
        // The MD5 mode, then a plain start that checks the package against the file it wrote.
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", package);
        EXPECT_EQ(RunSetup(bundle, {"md5", bundle.resources + "/setup.dat"}), 0);
        EXPECT_EQ(std::filesystem::file_size(bundle.resources + "/setup.dat.md5"), 33u);
        EXPECT_EQ(RunSetup(bundle, {}), 0);
        // A corrupt package: a run without a screen answers "No", and the status is 255.
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat.md5", std::string(32, '0') + "\n");
        EXPECT_EQ(RunSetup(bundle, {"root"}), 255);
    }
}

TEST(YSetupStartTest, ADamagedPackageEndsWithItsReasonOnTheConsoleAndStatus255)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a plain start without administrator rights would relaunch through pkexec";
    YPackageOptions options;
    options.EntriesCompressed = true;
    const std::string package = YWriteTestPackage({{"a", std::string(20000, 'p')}}, options);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool digest; // a ".md5" file of the intact package beside it
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"cut short, no digest",
         package.substr(0, package.size() / 2),
         false,
         {"Error: The installer package is damaged (", "). Please download the installer again."}},
        {"cut in the index, no digest",
         package.substr(0, package.size() - 40),
         false,
         {"Error: The installer package is damaged ("}},
        {"damaged, with its digest",
         package.substr(0, package.size() - 1) + "x",
         true,
         {"We are very sorry, but the installer is corrupt.",
          "Answered \"No\": there is no screen to ask on."}},
        // 64 kB whose index inflates to 63 MB of empty elements: refused before it is read.
        {"an index of 63 MB, no digest",
         YPackageAroundIndex(YManyEmptyElements(63 << 20), false),
         false,
         {"Error: The installer package is damaged (Invalid large resource library format.). Please download "
          "the installer again."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", package);
        if (c.digest)
            YWritePackageDigestFile(YString::FromUTF8((bundle.resources + "/setup.dat").c_str()));
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", c.bytes);
        std::string errors;
        const YCostProbe cost;
        EXPECT_EQ(RunSetupWithoutScreen(bundle, {"root"}, errors), 255);
        EXPECT_LT(cost.PeakGrowth(), int64_t(64) << 20);
        for (const std::string& text : c.said)
            EXPECT_NE(errors.find(text), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Text outside of any element"), std::string::npos) << errors;
    }
}
