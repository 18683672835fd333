// Tests of the start of `setup`: the executable and bundle paths, and the exit statuses of the program.
#include "YSetupTestSupport.h"
#include "installer/app/YSetupApplication.h"
#include "platform/posix/YPosixProcess.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
