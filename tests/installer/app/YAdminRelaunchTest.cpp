// Tests of the administrator relaunch: the pkexec argument vector, the relayed output, the refusal and
// the invoking user's home.
#include "installer/app/YAdminRelaunch.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const YStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(YTestText(list[i]));
    return out;
}

YStringList List(const std::vector<std::string>& texts)
{
    YStringList list;
    for (const std::string& text : texts)
        list.Add(YString::FromUTF8(text.c_str()));
    return list;
}

// Runs the vector with its output into a file; returns what arrived.
std::string Relay(const std::vector<std::string>& arguments)
{
    YTemporaryFolder folder;
    int fd = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    YRelayPrivileged(List(arguments), fd);
    close(fd);
    return YTemporaryFolder::ReadFile(folder / "out");
}
} // namespace

TEST(YAdminRelaunchTest, TheArgumentVectorHandsTheDisplayToTheProgramThroughEnv)
{
    struct Case
    {
        const char* display;
        const char* xauthority;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {":0",
         "/home/u/.Xauthority",
         {"/usr/bin/pkexec", "/usr/bin/env", "DISPLAY=:0", "XAUTHORITY=/home/u/.Xauthority",
          "/opt/a b/setup.app/Contents/MacOS/setup.bin", "root"}},
        {":1",
         nullptr,
         {"/usr/bin/pkexec", "/usr/bin/env", "DISPLAY=:1", "/opt/a b/setup.app/Contents/MacOS/setup.bin",
          "root"}},
        {"", "", {"/usr/bin/pkexec", "/usr/bin/env", "/opt/a b/setup.app/Contents/MacOS/setup.bin", "root"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(YBuildAdminRelaunchArguments("/opt/a b/setup.app/Contents/MacOS/setup.bin", "root",
                                                     c.display, c.xauthority)),
                  c.expected);
}

TEST(YAdminRelaunchTest, TheOutputArrivesWholeAndInOrder)
{
    std::string expected;
    for (int i = 1; i <= 400; ++i)
        expected += std::to_string(i) + "\n";
    EXPECT_EQ(Relay({"/usr/bin/seq", "1", "400"}), expected);
}

TEST(YAdminRelaunchTest, ARefusalWithoutOutputMeansNoAdminRights)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"/usr/bin/env", "/nonexistent/setup.bin"}, "Cannot get admin rights."},
        {{"/usr/bin/env", "/dev/null", "root"}, "Cannot get admin rights."},
        {{"/nonexistent/pkexec", "/opt/setup.bin", "root"}, "Cannot run /opt/setup.bin"},
        {{"relative/pkexec", "/opt/setup.bin", "root"}, "Cannot run /opt/setup.bin"},
    };
    for (const Case& c : cases)
    {
        YException error = YCatchException([&] { Relay(c.arguments); });
        EXPECT_EQ(YTestText(error.message), c.message);
        EXPECT_EQ(error.code, 0);
    }
}

TEST(YAdminRelaunchTest, TheInvokingUserGivesTheHomeFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only a process with administrator rights takes over the invoking user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string uid = std::to_string(nobody->pw_uid);
    const std::string home = nobody->pw_dir;
    struct Case
    {
        const char* pkexec;
        const char* sudo;
        std::string expected;
    };
    const Case cases[] = {
        {uid.c_str(), nullptr, home}, {nullptr, uid.c_str(), home}, {"", uid.c_str(), home},
        {"12x", nullptr, ""},         {"-1", nullptr, ""},          {nullptr, nullptr, ""},
        {"4000000000", nullptr, ""},
    };
    for (const Case& c : cases)
    {
        YScopedEnvironment pkexec("PKEXEC_UID",
                                  c.pkexec ? std::optional<std::string>(c.pkexec) : std::nullopt);
        YScopedEnvironment sudo("SUDO_UID", c.sudo ? std::optional<std::string>(c.sudo) : std::nullopt);
        YScopedEnvironment homeVariable("HOME", std::string("/tmp/yq-unchanged"));
        EXPECT_EQ(YTestText(YGetInvokingUserHome()), c.expected);
        YAdoptInvokingUser();
        EXPECT_EQ(std::string(std::getenv("HOME")), c.expected.empty() ? "/tmp/yq-unchanged" : c.expected);
    }
}
