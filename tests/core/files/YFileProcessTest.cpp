// Tests of YFile's program start, address and mail operations: arguments reach the program as they are.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "support/YFakeDesktopHelpers.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace
{

YString Path(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

std::string Text(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData() ? bytes.GetData() : "", size_t(bytes.GetSize()));
}

using FakeHelpers = YFakeDesktopHelpers;

} // namespace

TEST(YFileProcessTest, ExecuteWaitsAndReportsTheStatus)
{
    struct Case
    {
        const char* program;
        int status;
    };
    const Case cases[] = {{"true", 0}, {"false", 1 << 8}};
    for (const Case& c : cases)
        EXPECT_EQ(YFile::Execute(c.program, nullptr, YString(), true), c.status) << c.program;
    EXPECT_EQ(YFile::Execute("true", nullptr, YString(), false), 0);
}

TEST(YFileProcessTest, ExecutePassesArgumentsLiterallyInTheWorkingFolder)
{
    YTemporaryFolder folder;
    const std::string hostile = "$(touch pwned); `touch pwned` | > & ' \"";
    YStringList arguments;
    arguments.Add("-c");
    arguments.Add("printf '%s' \"$1\" > argument.txt; pwd > folder.txt");
    arguments.Add("sh");
    arguments.Add(Path(hostile));
    EXPECT_EQ(YFile::Execute("/bin/sh", &arguments, Path(folder.Path()), true), 0);
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "argument.txt"), hostile);
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "folder.txt"), folder.Path() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(YFileProcessTest, ExecuteFailuresThrowTheExecuteMessage)
{
    YTemporaryFolder folder;
    YStringList exit120;
    exit120.Add("-c");
    exit120.Add("exit 120");
    struct Case
    {
        std::string program;
        const YStringList* arguments;
        std::string folder;
    };
    const Case cases[] = {
        {"no-such-program-for-yfile-test", nullptr, ""},
        {folder / "missing-program", nullptr, ""},
        {"/bin/sh", &exit120, ""},
        {"true", nullptr, folder / "missing-folder"},
    };
    for (const Case& c : cases)
    {
        try
        {
            YFile::Execute(Path(c.program), c.arguments, Path(c.folder), true);
            ADD_FAILURE() << c.program;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(Text(e.message), "Could not execute file \"" + c.program + "\".");
        }
    }
}

TEST(YFileProcessTest, OpenURLHandsTheAddressOverAsOneArgument)
{
    FakeHelpers helpers;
    YFile::OpenURL(YString());
    YFile::OpenURL("--help");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(helpers.HasLog("xdg-open"));

    struct Case
    {
        const char* address;
        const char* argument;
    };
    const Case cases[] = {
        {"/tmp/some file.txt", "file:///tmp/some file.txt"},
        {"https://example.com/?q=$(id);x&y", "https://example.com/?q=$(id);x&y"},
    };
    for (const Case& c : cases)
    {
        YFile::OpenURL(c.address);
        EXPECT_EQ(helpers.Log("xdg-open"), std::string(c.argument) + "\n");
    }
}

TEST(YFileProcessTest, ExecuteOfAFolderOpensIt)
{
    FakeHelpers helpers;
    YTemporaryFolder folder;
    EXPECT_EQ(YFile::Execute(Path(folder.Path()), nullptr, YString(), true), 0);
    EXPECT_EQ(helpers.Log("xdg-open"), folder.Path() + "\n");
}

TEST(YFileProcessTest, ExecuteMailKeepsSubjectAndAddressApart)
{
    FakeHelpers helpers;
    YFile::ExecuteMail("support@example.com", "Hello & goodbye?attach=/etc/passwd");
    EXPECT_EQ(helpers.Log("xdg-email"),
              "--subject\nHello & goodbye?attach=/etc/passwd\nsupport@example.com\n");
    YFile::ExecuteMail("someone@example.com", YString());
    EXPECT_EQ(helpers.Log("xdg-email"), "someone@example.com\n");
}
