// Tests of starting what an "execute" item names: as the invoking user when there is one.
#include "installer/wizard/YSetupExecute.h"

#include "core/YException.h"
#include "installer/engine/YEngineTestSupport.h"
#include "platform/posix/YPosixProcess.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace
{
// A program that writes its user id, group id and HOME into the file.
std::string WriteIdProgram(const YEngineRoot& root, const std::string& output)
{
    const std::string path = root / "id.sh";
    YTemporaryFolder::WriteFile(path, "#!/bin/sh\necho \"$(id -u) $(id -g) $HOME\" > \"" + output + "\"\n");
    chmod(path.c_str(), 0755);
    return path;
}
} // namespace

TEST(YSetupExecuteTest, AProgramRunsAsTheInvokingUserWithThatUsersHome)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs administrator rights to start a program as another user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    YEngineRoot root;
    chmod(root.Path().c_str(), 0777);
    const std::string output = root / "out.txt";
    const std::string program = WriteIdProgram(root, output);
    const std::string expected =
        std::to_string(nobody->pw_uid) + " " + std::to_string(nobody->pw_gid) + " " + nobody->pw_dir + "\n";
    YScopedEnvironment user("PKEXEC_UID", std::to_string(nobody->pw_uid));
    YSetupExecute(YString::FromUTF8(program.c_str()), true);
    EXPECT_EQ(YTemporaryFolder::ReadFile(output), expected);
}

TEST(YSetupExecuteTest, TheRunAsStartRefusesRelativePathsAndUnknownUsers)
{
    const char* relative[] = {"sh", nullptr};
    EXPECT_NE(YPosixSpawnAsUser(relative, nullptr, true, uint32_t(getuid())).Error, 0);
    const char* absolute[] = {"/bin/true", nullptr};
    EXPECT_NE(YPosixSpawnAsUser(absolute, nullptr, true, 0xFFFFFFF0u).Error, 0);
    // The process's own user: the start succeeds without rights to change.
    if (geteuid() == 0)
    {
        EXPECT_EQ(YPosixSpawnAsUser(absolute, nullptr, true, 0).ExitCode, 0);
    }
}

TEST(YSetupExecuteTest, AMissingProgramIsAnError)
{
    YEngineRoot root;
    const std::string path = root / "broken.sh";
    YTemporaryFolder::WriteFile(path, "#!/nonexistent/interpreter\n");
    chmod(path.c_str(), 0755);
    EXPECT_THROW(YSetupExecute(YString::FromUTF8(path.c_str()), true), YException);
}
