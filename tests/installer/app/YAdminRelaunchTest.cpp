// Tests of the administrator relaunch: the pkexec argument vector, the relayed output, the refusal and
// the invoking user's home.
#include "installer/app/YAdminRelaunch.h"

#include "YPackageTestSupport.h"
#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Turns the list into standard strings, in the same order, so that EXPECT_EQ can compare whole
// vectors and print both on a mismatch.
std::vector<std::string> Texts(const YStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(YTestText(list[i]));
    return out;
}

// The inverse of Texts: the cases are written as standard strings and turned into the list type
// that the tested calls take.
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
    // The folder lives until the function returns, so the file is still there when it is read
    // back. An exception from YRelayPrivileged passes through to the caller, which the refusal
    // test relies on.
    YTemporaryFolder folder;
    int fd = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    YRelayPrivileged(List(arguments), fd);
    close(fd);
    return YTemporaryFolder::ReadFile(folder / "out");
}
} // namespace

TEST(YAdminRelaunchTest, TheArgumentVectorHandsTheDisplayToTheProgramAsItsOwnArguments)
{
    // The path holds both '=' and a blank. It must come out as one unquoted element directly after
    // pkexec; a launcher such as env would take a word with '=' for an assignment rather than a
    // command.
    const std::string program = "/opt/a=b c/setup.app/Contents/MacOS/setup.bin";
    struct Case
    {
        const char* display;
        const char* xauthority;
        std::vector<std::string> expected;
    };
    // A null and an empty value both leave out the option together with its name, so no
    // "--display" is left without a value. The role "root" comes before the options.
    const Case cases[] = {
        {":0",
         "/home/u=v/.Xauthority",
         {"/usr/bin/pkexec", program, "root", "--display", ":0", "--xauthority", "/home/u=v/.Xauthority"}},
        {":1", nullptr, {"/usr/bin/pkexec", program, "root", "--display", ":1"}},
        {"", "", {"/usr/bin/pkexec", program, "root"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(YBuildAdminRelaunchArguments(YString::FromUTF8(program.c_str()), "root", c.display,
                                                     c.xauthority)),
                  c.expected);
}

TEST(YAdminRelaunchTest, ThePrivilegedCopyTakesTheDisplayOutOfItsArguments)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> kept;
        const char* display;
        const char* xauthority;
    };
    // An option without a value, as in {"root", "--display"}, is removed but sets nothing. "ROOT"
    // counts as the role too and keeps its spelling, while "md5" leaves the whole vector and both
    // variables alone.
    const Case cases[] = {
        {{"root", "--display", ":3", "--xauthority", "/a=b/auth"}, {"root"}, ":3", "/a=b/auth"},
        {{"ROOT", "--xauthority", "/x"}, {"ROOT"}, "unchanged", "/x"},
        {{"root", "--display"}, {"root"}, "unchanged", "unchanged"},
        // Only the privileged copy's vector is read so.
        {{"md5", "--display", ":3"}, {"md5", "--display", ":3"}, "unchanged", "unchanged"},
        {{}, {}, "unchanged", "unchanged"},
    };
    for (const Case& c : cases)
    {
        // Both variables are set anew for each case, because the tested call writes to the
        // environment of this very process. The marker "unchanged" tells a variable that was left
        // alone from one that was set or removed.
        YScopedEnvironment display("DISPLAY", std::string("unchanged"));
        YScopedEnvironment xauthority("XAUTHORITY", std::string("unchanged"));
        YStringList arguments = List(c.arguments);
        YTakeRelaunchDisplay(arguments);
        EXPECT_EQ(Texts(arguments), c.kept);
        EXPECT_STREQ(std::getenv("DISPLAY"), c.display);
        EXPECT_STREQ(std::getenv("XAUTHORITY"), c.xauthority);
    }
}

TEST(YAdminRelaunchTest, TheRelaunchVectorRunsTheProgramAtAPathWithAnEqualsSign)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the program would relaunch itself through pkexec";
    // The built program in a bundle under a folder whose name holds '=', with a package to open; the vector
    // runs without its launcher (pkexec only clears the environment before it executes the rest).
    YTemporaryFolder folder;
    const std::string bundle = folder / "a=b/setup.app";
    std::filesystem::create_directories(bundle + "/Contents/MacOS");
    std::filesystem::create_directories(bundle + "/Contents/Resources");
    const std::string program = bundle + "/Contents/MacOS/setup.bin";
    std::filesystem::copy_file(YQ_SETUP_PATH, program);
    YTemporaryFolder::WriteFile(bundle + "/Contents/Resources/setup.dat",
                                YWriteTestPackage({{"a", "payload"}}, YPackageOptions()));
    YScopedEnvironment home("HOME", folder / "home");
    YScopedEnvironment user("YQ_USER_DATA_HOME", folder / "data");
    YScopedEnvironment global("YQ_GLOBAL_DATA_HOME", folder / "global");
    YStringList arguments = YBuildAdminRelaunchArguments(YString::FromUTF8(program.c_str()), "root", ":59999",
                                                         (folder / "x=y/.Xauthority").c_str());
    // Element 0 is the launcher. Without it the vector starts with the program's own path, which
    // is then executed directly with "root" and the display options as its arguments.
    arguments.RemoveAt(0);
    // The display named cannot be opened, so the wizard says it needs one: the program ran its flow.
    EXPECT_NE(Relay(Texts(arguments)).find("the installation wizard needs the window system"),
              std::string::npos);
}

TEST(YAdminRelaunchTest, TheOutputArrivesWholeAndInOrder)
{
    // The lines add up to 18 + 270 + 1204 = 1492 bytes, for the numbers of one, two and three
    // digits, so a lost, doubled or swapped piece shows up in the comparison.
    std::string expected;
    for (int i = 1; i <= 400; ++i)
        expected += std::to_string(i) + "\n";
    EXPECT_EQ(Relay({"/usr/bin/seq", "1", "400"}), expected);
}

TEST(YAdminRelaunchTest, AProgramThatClosesItsOutputEndsTheWaitThen)
{
    // The program says goodbye, closes its output and stays a while: the relay ends with the output.
    const auto start = std::chrono::steady_clock::now();
    // "exec >&-" closes the shell's output, and sleep, started afterwards, does not inherit it. A
    // relay that waited for the process to exit would need at least 20 seconds and miss the bound
    // of 15.
    EXPECT_EQ(Relay({"/bin/sh", "-c", "echo bye; exec >&-; sleep 20"}), "bye\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST(YAdminRelaunchTest, ARefusalWithoutOutputMeansNoAdminRights)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    // In the first two cases env starts but cannot execute its target and complains on stderr
    // only, so no output arrives. In the last two the launcher itself cannot be run, and the
    // message names the second element, the program. A relative launcher path counts as one that
    // cannot be run.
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
    // getpwnam returns a pointer to storage that a later lookup may overwrite, so the id and the
    // folder are copied before the tested functions run. The cases below point into uid, which
    // outlives them.
    const std::string uid = std::to_string(nobody->pw_uid);
    const std::string home = nobody->pw_dir;
    struct Case
    {
        const char* pkexec;
        const char* sudo;
        std::string expected;
    };
    // An empty PKEXEC_UID falls through to SUDO_UID. Text with trailing letters, a negative number
    // and 4000000000, which fits an unsigned 32-bit id, give an empty home.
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
        // The marker shows whether HOME was replaced: YAdoptInvokingUser must keep it when no home
        // was found, rather than set it to an empty string.
        YScopedEnvironment homeVariable("HOME", std::string("/tmp/yq-unchanged"));
        EXPECT_EQ(YTestText(YGetInvokingUserHome()), c.expected);
        YAdoptInvokingUser();
        EXPECT_EQ(std::string(std::getenv("HOME")), c.expected.empty() ? "/tmp/yq-unchanged" : c.expected);
    }
}
