// Tests of YFile's file-system operations: tests, sizes, times, permissions, folders, rename, copy, delete.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "text/locale/YDateTime.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace
{

std::string SystemText(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData() ? bytes.GetData() : "", size_t(bytes.GetSize()));
}

YString SystemPath(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t Mode(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

} // namespace

TEST(YFileSystemTest, ExistenceAndFolderTestsFollowLinks)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "file", "abcd");
    std::filesystem::create_directory(folder / "dir");
    std::filesystem::create_directory_symlink(folder / "dir", folder / "dirlink");
    std::filesystem::create_symlink(folder / "gone", folder / "dangling");
    struct Case
    {
        std::string path;
        bool exists;
        bool directory;
        int64_t size;
    };
    const Case cases[] = {
        {folder / "file", true, false, 4},      {folder / "dir", true, true, -1},
        {folder / "dirlink", true, true, -1},   {folder / "dangling", false, false, -1},
        {folder / "missing", false, false, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(YFile::PathExists(SystemPath(c.path)), c.exists) << c.path;
        EXPECT_EQ(YFile::IsDirectory(SystemPath(c.path)), c.directory) << c.path;
        EXPECT_EQ(YFile::FileExists(SystemPath(c.path)), c.exists && !c.directory) << c.path;
        EXPECT_EQ(YFile::GetFileSize(SystemPath(c.path)), c.size) << c.path;
    }
}

TEST(YFileSystemTest, FileTimesAreUTCDatesAndTimes)
{
    YTemporaryFolder folder;
    std::string file = folder / "timed";
    YTemporaryFolder::WriteFile(file, "x");
    // 2001-02-03 04:05:06 UTC modified, 1999-12-31 23:59:59 UTC accessed.
    struct timeval times[2] = {{946684799, 0}, {981173106, 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    YDateTime created, modified, accessed;
    YFile::GetFileTime(SystemPath(file), &created, &modified, &accessed);
    EXPECT_EQ(SystemText(modified.ToText()), "2001-02-03 04:05:06");
    EXPECT_EQ(SystemText(accessed.ToText()), "1999-12-31 23:59:59");
    EXPECT_GE(created.year, 2020);
    EXPECT_EQ(modified.fraction, 0);
    YFile::GetFileTime(SystemPath(file), nullptr, nullptr, nullptr);

    YException e = YCatchException(
        [&] { YFile::GetFileTime(SystemPath(folder / "missing"), &created, nullptr, nullptr); });
    EXPECT_EQ(SystemText(e.message), "Cannot retrieve file time of  \"" + folder / "missing" + "\".");
}

TEST(YFileSystemTest, SetAttributesChangesPermissionsOfExistingPathsOnly)
{
    YTemporaryFolder folder;
    std::string file = folder / "file";
    YTemporaryFolder::WriteFile(file, "x");
    YFile::SetAttributes(SystemPath(file), 0640);
    EXPECT_EQ(Mode(file), 0640u);
    YFile::SetAttributes(SystemPath(folder / "missing"), 0777);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(YFileSystemTest, NewFoldersTakeTheUmask)
{
    YTemporaryFolder folder;
    struct Case
    {
        mode_t mask;
        mode_t mode;
    };
    const Case cases[] = {{022, 0755}, {077, 0700}, {002, 0775}};
    for (const Case& c : cases)
    {
        YScopedUmask mask(c.mask);
        std::string dir = folder / ("dir" + std::to_string(c.mask));
        YFile::CreateDir(SystemPath(dir));
        EXPECT_EQ(Mode(dir), c.mode);
        YFile::CreateDir(SystemPath(dir));
        std::string deep = dir + "/x/y";
        YFile::CreatePath(SystemPath(deep));
        EXPECT_EQ(Mode(dir + "/x"), c.mode);
        EXPECT_EQ(Mode(deep), c.mode);
    }
    YException e = YCatchException([&] { YFile::CreateDir(SystemPath(folder / "no/parent")); });
    EXPECT_EQ(SystemText(e.message), "Could not create path \"" + folder / "no/parent" + "\".");
}

TEST(YFileSystemTest, OnlyARealFolderWithoutEntriesIsAnEmptyDirectory)
{
    YTemporaryFolder folder;
    std::filesystem::create_directory(folder / "empty");
    std::filesystem::create_directories(folder / "withFolder/inner");
    std::filesystem::create_directory(folder / "withFile");
    YTemporaryFolder::WriteFile(folder / "withFile/.hidden", "x");
    YTemporaryFolder::WriteFile(folder / "file", "x");
    std::filesystem::create_directory_symlink(folder / "empty", folder / "link");
    const struct
    {
        const char* name;
        bool empty;
    } cases[] = {{"empty", true}, {"withFolder", false}, {"withFile", false},
                 {"file", false}, {"link", false},       {"missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(YFile::IsEmptyDirectory(SystemPath(folder / c.name)), c.empty) << c.name;
}

TEST(YFileSystemTest, DeleteAndRemoveDirectoryReportFailures)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "file", "x");
    std::filesystem::create_directories(folder / "full/inner");
    std::filesystem::create_directory(folder / "empty");
    YFile::Delete(SystemPath(folder / "file"));
    YFile::RemoveDirectory(SystemPath(folder / "empty"));
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"full"});
    YException deleting = YCatchException([&] { YFile::Delete(SystemPath(folder / "file")); });
    EXPECT_EQ(SystemText(deleting.message), "Could not delete file \"" + folder / "file" + "\".");
    YException removing = YCatchException([&] { YFile::RemoveDirectory(SystemPath(folder / "full")); });
    EXPECT_EQ(SystemText(removing.message), "Could not remove directory \"" + folder / "full" + "\".");
    EXPECT_TRUE(std::filesystem::exists(folder / "full/inner"));
}

TEST(YFileSystemTest, RenameCarriesOutCaseAndAccentChanges)
{
    struct Case
    {
        const char* from;
        const char* to;
        std::set<std::string> after;
    };
    const Case cases[] = {
        {"a.txt", "b.txt", {"b.txt", "sub"}},
        {"a.txt", "A.txt", {"A.txt", "sub"}},
        {"a.txt", "\u00E1.txt", {"\u00E1.txt", "sub"}},
        {"a.txt", "a.txt", {"a.txt", "sub"}},
        {"a.txt", "sub/a.txt", {"sub"}},
    };
    for (const Case& c : cases)
    {
        YTemporaryFolder folder;
        YTemporaryFolder::WriteFile(folder / "a.txt", "content");
        std::filesystem::create_directory(folder / "sub");
        YFile::Rename(SystemPath(folder / c.from), SystemPath(folder / c.to));
        EXPECT_EQ(Names(folder.Path()), c.after) << c.to;
        EXPECT_EQ(YTemporaryFolder::ReadFile(folder / c.to), "content") << c.to;
    }
}

TEST(YFileSystemTest, RenameNeverReplacesAnExistingTarget)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "a", "first");
    YTemporaryFolder::WriteFile(folder / "b", "second");
    YException e =
        YCatchException([&] { YFile::Rename(SystemPath(folder / "a"), SystemPath(folder / "b")); });
    EXPECT_EQ(SystemText(e.message), "Could not rename file \"" + folder / "a" + "\" to \"" + folder / "b" +
                                         "\" (code " + std::to_string(EEXIST) + ").");
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "a"), "first");
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "b"), "second");

    // Two hard links of one file are two names, not one spelling.
    ASSERT_EQ(link((folder / "a").c_str(), (folder / "c").c_str()), 0);
    EXPECT_THROW(YFile::Rename(SystemPath(folder / "a"), SystemPath(folder / "c")), YException);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"a", "b", "c"}));

    EXPECT_THROW(YFile::Rename(SystemPath(folder / "missing"), SystemPath(folder / "d")), YException);
}

TEST(YFileSystemTest, CopyFileTakesTheUmaskAndFailsQuietly)
{
    YTemporaryFolder folder;
    YScopedUmask mask(022);
    YTemporaryFolder::WriteFile(folder / "plain", "plain data");
    YTemporaryFolder::WriteFile(folder / "tool", "#!/bin/true\n");
    chmod((folder / "tool").c_str(), 0700);
    YTemporaryFolder::WriteFile(folder / "existing", "old");

    YFile::CopyFile(SystemPath(folder / "plain"), SystemPath(folder / "copy"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "copy"), "plain data");
    EXPECT_EQ(Mode(folder / "copy"), 0644u);
    YFile::CopyFile(SystemPath(folder / "tool"), SystemPath(folder / "tool-copy"));
    EXPECT_EQ(Mode(folder / "tool-copy"), 0755u);
    YFile::CopyFile(SystemPath(folder / "plain"), SystemPath(folder / "existing"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "existing"), "plain data");

    YFile::CopyFile(SystemPath(folder / "missing"), SystemPath(folder / "plain"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "plain"), "plain data");
    YFile::CopyFile(SystemPath(folder / "plain"), SystemPath(folder / "no/such/folder"));
    EXPECT_EQ(Names(folder.Path()),
              (std::set<std::string>{"copy", "existing", "plain", "tool", "tool-copy"}));
}
