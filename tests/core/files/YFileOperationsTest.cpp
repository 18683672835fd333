// Tests of YFile's tree moves and copies, the leave-out list, links and the current folder.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
YString OperationsString(const std::string& text)
{
    return YString::FromUTF8(text.data(), int(text.size()));
}

void MakeBundle(const std::string& bundle)
{
    std::filesystem::create_directories(bundle + "/Contents/MacOS");
    std::filesystem::create_directories(bundle + "/Contents/Resources/Empty");
    YTemporaryFolder::WriteFile(bundle + "/Contents/MacOS/setup.bin", "bin");
    YTemporaryFolder::WriteFile(bundle + "/Contents/Resources/setup.dat", "package");
    YTemporaryFolder::WriteFile(bundle + "/Contents/Resources/a.txt", "a");
}
} // namespace

TEST(YFileOperations, CopyLeavesOutTheListedEntriesWhateverTheirLetterCase)
{
    YTemporaryFolder folder;
    MakeBundle(folder / "setup.app");
    std::filesystem::create_directory_symlink("/", folder / "setup.app/Contents/root");
    YStringList leaveOut;
    leaveOut.Add("contents/resources/SETUP.DAT");
    YFile::Copy(OperationsString(folder / "setup.app"), OperationsString(folder / "copy.app"), leaveOut);
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "copy.app/Contents/MacOS/setup.bin"), "bin");
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "copy.app/Contents/Resources/a.txt"), "a");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "copy.app/Contents/Resources/Empty"));
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.app/Contents/Resources/setup.dat"));
    // A link inside the tree is not followed out of it.
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.app/Contents/root"));
}

TEST(YFileOperations, CopyListCopiesOnlyTheListedEntriesAndStopsAtTheFirstFailure)
{
    YTemporaryFolder folder;
    MakeBundle(folder / "b");
    YStringList entries;
    entries.Add("Contents");
    entries.Add("Contents/Resources");
    entries.Add("Contents/Resources/a.txt");
    YFile::CopyList(OperationsString(folder / "b"), OperationsString(folder / "c"), entries);
    EXPECT_TRUE(std::filesystem::exists(folder / "c/Contents/Resources/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "c/Contents/MacOS"));
    entries.Add("Contents/missing.txt");
    entries.Add("Contents/Resources/later.txt");
    YTemporaryFolder::WriteFile(folder / "b/Contents/Resources/later.txt", "l");
    EXPECT_THROW(YFile::CopyList(OperationsString(folder / "b"), OperationsString(folder / "d"), entries),
                 YException);
    EXPECT_TRUE(std::filesystem::exists(folder / "d/Contents/Resources/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "d/Contents/Resources/later.txt"));
}

TEST(YFileOperations, MoveCarriesATreeAndRemovesTheEmptiedSource)
{
    YTemporaryFolder folder;
    MakeBundle(folder / "from");
    YFile::Move(OperationsString(folder / "from"), OperationsString(folder / "to/inner"));
    EXPECT_FALSE(std::filesystem::exists(folder / "from"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "to/inner/Contents/Resources/setup.dat"), "package");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "to/inner/Contents/Resources/Empty"));

    // A file whose target name a folder holds can neither be renamed nor copied: that failure propagates
    // and the file stays.
    MakeBundle(folder / "again");
    std::filesystem::create_directories(folder / "busy/Contents/MacOS/setup.bin");
    YFile::Move(OperationsString(folder / "again/Contents/Resources"),
                OperationsString(folder / "busy/Contents/Resources"));
    EXPECT_FALSE(std::filesystem::exists(folder / "again/Contents/Resources"));
    EXPECT_THROW(YFile::Move(OperationsString(folder / "again/Contents/MacOS/setup.bin"),
                             OperationsString(folder / "busy/Contents/MacOS/setup.bin")),
                 YException);
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "again/Contents/MacOS/setup.bin"), "bin");
}

TEST(YFileOperations, LinksAreMadeDanglingAndDeletedByTheirUrlFileFirst)
{
    YTemporaryFolder folder;
    YFile::CreateLink("https://example.org/", OperationsString(folder / "web"));
    EXPECT_EQ(std::filesystem::read_symlink(folder / "web").string(), "https://example.org/");
    YException failure(YString(), YString(), 0);
    try
    {
        YFile::CreateLink("/x", OperationsString(folder / "missing/link"));
    }
    catch (const YException& e)
    {
        failure = e;
    }
    EXPECT_EQ(failure.message, OperationsString("Could not create file link at \"" + folder / "missing/link" +
                                                "\" to \"/x\"."));

    YTemporaryFolder::WriteFile(folder / "web.url", "url");
    YFile::DeleteLink(OperationsString(folder / "web"));
    EXPECT_FALSE(std::filesystem::exists(folder / "web.url"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "web"));
    YTemporaryFolder::WriteFile(folder / "target", "t");
    std::filesystem::remove(folder / "web");
    std::filesystem::create_symlink(folder / "target", folder / "web");
    YFile::DeleteLink(OperationsString(folder / "web"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "web"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "target"), "t");
    EXPECT_THROW(YFile::DeleteLink(OperationsString(folder / "web")), YException);
}

TEST(YFileOperations, ChangeDirectoryMovesTheCurrentFolderAndIgnoresFailures)
{
    YTemporaryFolder folder;
    const std::string before = std::filesystem::current_path().string();
    YFile::ChangeDirectory(OperationsString(folder.Path()));
    EXPECT_EQ(std::filesystem::current_path().string(), std::filesystem::canonical(folder.Path()).string());
    YFile::ChangeDirectory(OperationsString(folder / "missing"));
    EXPECT_EQ(std::filesystem::current_path().string(), std::filesystem::canonical(folder.Path()).string());
    YFile::ChangeDirectory(OperationsString(before));
}
