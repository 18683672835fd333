// Tests of YFile's path text, absolute paths, system folders and the creation of folder paths.
#include "core/files/YFile.h"

#include "core/YException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{

std::string FileText(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData() ? bytes.GetData() : "", size_t(bytes.GetSize()));
}

YString FilePath(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

struct TextCase
{
    const char* input;
    const char* expected;
};

} // namespace

TEST(YFileTest, PathTextSplitsAtTheLastSeparator)
{
    const TextCase parents[] = {{"file", "/"},     {"/file", "/"},  {"/a/b", "/a"},
                                {"/a/b/", "/a/b"}, {"a\\b/c", "a"}, {"a/b\\c", "a/b"}};
    for (const TextCase& c : parents)
        EXPECT_EQ(FileText(YFile::GetParentPath(c.input)), c.expected) << c.input;
    const TextCase names[] = {{"/a/b.txt", "b.txt"}, {"name", "name"}, {"a\\b/c", "b/c"}, {"/a/", ""}};
    for (const TextCase& c : names)
        EXPECT_EQ(FileText(YFile::GetFileName(c.input)), c.expected) << c.input;
    const TextCase stems[] = {{"/a/b.tar.gz", "b.tar"}, {"/a.b/c", "c"}, {".cfg", ""}, {"x", "x"}};
    for (const TextCase& c : stems)
        EXPECT_EQ(FileText(YFile::GetFileNameWithoutExtension(c.input)), c.expected) << c.input;
    const TextCase extensions[] = {{"/a/b.tar.gz", "gz"}, {"/a.b/c", ""}, {"x.", ""}, {".cfg", "cfg"}};
    for (const TextCase& c : extensions)
        EXPECT_EQ(FileText(YFile::GetExtension(c.input)), c.expected) << c.input;
}

TEST(YFileTest, ChangeExtensionReplacesOnlyTheFileNamesExtension)
{
    const TextCase cases[] = {
        {"a.b/c", "a.b/c.yrf"}, {".cfg", ".yrf"},       {"/x/y.txt", "/x/y.yrf"},
        {"y.", "y.yrf"},        {"plain", "plain.yrf"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FileText(YFile::ChangeExtension(c.input, "yrf")), c.expected) << c.input;
}

TEST(YFileTest, RemoveExtensionCutsOnlyANonEmptyExtensionOfTheFileName)
{
    const TextCase cases[] = {
        {"preset.xml", "preset"},
        {"archive.tar.gz", "archive.tar"},
        {"folder.d/readme", "folder.d/readme"},
        {"y.", "y."},
        {"/a/b.wav", "/a/b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FileText(YFile::RemoveExtension(c.input)), c.expected) << c.input;
}

TEST(YFileTest, CombinePathResolvesLeadingParentParts)
{
    struct Case
    {
        const char* folder;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b", "../c", "/a/c"},        {"/a", "../../c", "/../c"}, {"../", "../x", "../../x"},
        {"", "rel/x", "rel/x"},          {"/a", "", "/a"},           {"/a/", "/b", "/a/b"},
        {"/a/b/c", "../../d", "/a/d"},   {"/a/b", "..", "/a/"},      {"a", "../b", "b"},
        {"/a/b", "..x/y", "/a/b/..x/y"}, {"/", "../x", "/../x"},     {"x/..", "../y", "x/../../y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileText(YFile::CombinePath(c.folder, c.relative)), c.expected)
            << c.folder << " + " << c.relative;
}

TEST(YFileTest, GetRelativePathWalksUpFromTheBase)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/c", "/a/d", "../b/c"}, {"/A/B", "/a/b", ""},      {"/x/y", "/z", "/x/y"},
        {"/a/b/c", "/a", "b/c"},      {"/a", "/a/b/c", "../.."}, {"/\u00C1/x", "/a", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileText(YFile::GetRelativePath(FilePath(c.path), FilePath(c.base))), c.expected) << c.path;
}

TEST(YFileTest, GetAbsolutePathNormalisesWithoutResolvingDots)
{
    YScopedEnvironment home("HOME", std::string("/home/t\u00E9st"));
    const std::string cwd = std::filesystem::current_path().string();
    struct Case
    {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"", "/"},
        {"a\\b\\", cwd + "/a/b"},
        {"/x/", "/x"},
        {"/", "/"},
        {"~", "/home/t\u00E9st"},
        {"~/Music", "/home/t\u00E9st/Music"},
        {"~x", "/home/t\u00E9stx"},
        {"name", cwd + "/name"},
        {"/a/../b/./c", "/a/../b/./c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileText(YFile::GetAbsolutePath(FilePath(c.input))), c.expected) << c.input;
    EXPECT_EQ(FileText(YFile::GetCurrentDirectory()), cwd);

    YScopedEnvironment noHome("HOME", std::nullopt);
    EXPECT_EQ(FileText(YFile::GetAbsolutePath("~/x")), "/x");
}

TEST(YFileTest, ADataFolderVariableInAnotherEncodingKeepsItsBytes)
{
    YTemporaryFolder folder;
    // "caf\xe9" in Latin-1 is no UTF-8: decoded lossily it would name another folder.
    const std::string root = folder / "caf\xe9";
    YScopedEnvironment user("YQ_USER_DATA_HOME", root);
    const YString data = YFile::GetSystemFolder(1);
    EXPECT_EQ(root + "/Vornaxis", std::string(data.ToUTF8(true).GetData()));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/Vornaxis"));
    YFile::CreatePath(YFile::CombinePath(data, "Sub"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/Vornaxis/Sub"));
    // Valid UTF-8 and stray bytes of every kind come back as they were.
    for (const char* text : {"/a/caf\xc3\xa9", "/a/\xff\xfe", "/a/\xc3", "/a/\xe2\x82", "/a/\xed\xa0\x80",
                             "/a/\xc0\xaf", "/a/\xf4\x90\x80\x80"})
        EXPECT_EQ(text, std::string(YString::FromNativeBytes(text).ToUTF8(true).GetData()));
    EXPECT_EQ("caf\u00E9", FileText(YString::FromNativeBytes("caf\xc3\xa9")));
}

TEST(YFileTest, SystemFolderPathsAreNotMade)
{
    YTemporaryFolder folder;
    YScopedEnvironment home("HOME", folder / "home");
    YScopedEnvironment user("YQ_USER_DATA_HOME", folder / "user");
    EXPECT_EQ(FileText(YFile::GetSystemFolderPath(15)), folder / "home/Downloads");
    EXPECT_EQ(FileText(YFile::GetSystemFolderPath(20)), folder / "user/Vornaxis/!temp");
    EXPECT_FALSE(std::filesystem::exists(folder / "home"));
    EXPECT_FALSE(std::filesystem::exists(folder / "user"));
    EXPECT_EQ(FileText(YFile::GetSystemFolderPath(-1)), "");
}

TEST(YFileTest, SystemFoldersFollowTheOverridesAndAreMade)
{
    YTemporaryFolder folder;
    YScopedEnvironment home("HOME", folder / "home");
    YScopedEnvironment user("YQ_USER_DATA_HOME", folder / "user");
    YScopedEnvironment global("YQ_GLOBAL_DATA_HOME", folder / "global");
    struct Case
    {
        int32_t index;
        std::string path;
    };
    const Case cases[] = {
        {0, folder / "global/Vornaxis"},
        {1, folder / "user/Vornaxis"},
        {2, folder / "home"},
        {3, folder / "global/Documents"},
        {4, folder / "home/Documents"},
        {7, folder / "global/Vornaxis/Menu"},
        {8, folder / "user/Vornaxis/Menu"},
        {9, folder / "global/Vornaxis/Menu"},
        {10, folder / "user/Vornaxis/Menu"},
        {11, folder / "home/Desktop"},
        {12, folder / "home/Desktop"},
        {15, folder / "home/Downloads"},
        {16, folder / "home/Music"},
        {17, folder / "home/Videos"},
        {18, folder / "home/Pictures"},
        {19, folder / "global/Vornaxis/tmp"},
        {20, folder / "user/Vornaxis/!temp"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FileText(YFile::GetSystemFolder(c.index)), c.path) << c.index;
        EXPECT_TRUE(std::filesystem::is_directory(c.path)) << c.index;
    }
    EXPECT_EQ(FileText(YFile::GetSystemFolder(21)), "");
    EXPECT_EQ(FileText(YFile::GetSystemFolderPath(21)), "");
    EXPECT_EQ(FileText(YFile::GetSystemFolder(-1)), "");

    // Without the project's override the XDG variable holds, then the default under the home folder.
    YScopedEnvironment noUser("YQ_USER_DATA_HOME", std::nullopt);
    YScopedEnvironment xdg("XDG_DATA_HOME", folder / "xdg");
    EXPECT_EQ(FileText(YFile::GetSystemFolder(1)), folder / "xdg/Vornaxis");
    YScopedEnvironment relativeXdg("XDG_DATA_HOME", std::string("relative/ignored"));
    EXPECT_EQ(FileText(YFile::GetSystemFolder(1)), folder / "home/.local/share/Vornaxis");
}

TEST(YFileTest, UserTemporaryFolderReportsItsFailure)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "blocked", "a file where a folder should be");
    YScopedEnvironment user("YQ_USER_DATA_HOME", folder / "blocked");
    EXPECT_THROW(YFile::GetSystemFolder(20), YException);
    // The other indices return their path all the same.
    EXPECT_EQ(FileText(YFile::GetSystemFolder(1)), folder / "blocked/Vornaxis");
}

TEST(YFileTest, CreatePathMakesEveryMissingFolderWithoutRecursion)
{
    YTemporaryFolder folder;
    std::string deep = folder.Path();
    for (int i = 0; i < 300; ++i)
        deep += "/d";
    std::string target = folder / "a/b/c";
    YFile::CreatePath(FilePath(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    YFile::CreatePath(FilePath(target));
    YFile::CreatePath(YString());

    YFile::CreatePath(FilePath(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));

    YTemporaryFolder::WriteFile(folder / "file", "x");
    try
    {
        YFile::CreatePath(FilePath(folder / "file/sub/x"));
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeGeneral);
        EXPECT_EQ(FileText(e.message), "Could not create path \"" + folder / "file" + "\".");
    }
}
