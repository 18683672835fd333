// Tests of the YFile listings: file lists with filters, recursion, tree copy and tree removal.
#include "core/files/YFileList.h"

#include "core/YException.h"
#include "platform/posix/YPosixUser.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Runs the YFile listing, copying and removing functions on real files in a temporary folder for
// each test. Most tests build the same small tree with MakeTree, call the function under test and
// compare the list as one comma-separated string, or look at the disk through std::filesystem. Y
// and Joined convert between std::string and YString on the way in and out. The volume tests
// redirect the system root through an environment variable, so the media folders of the machine
// are not used.
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.data(), int(text.size()));
}

// Joins the entries with commas and no spaces. The separator depends on the text so far, so an
// empty first entry would leave no trace in the result.
std::string Joined(const YStringList& list)
{
    std::string out;
    for (const YString& text : list)
    {
        // Kept in a named variable because the string below is built from its pointer and size.
        const YCHARBuffer bytes = text.ToUTF8(false);
        out += (out.empty() ? "" : ",") +
               std::string(static_cast<const char*>(bytes.GetBytes()), size_t(bytes.GetSize()));
    }
    return out;
}

// folder/  b.txt  A.xml  c.XML  sub/ (d.txt, deeper/ (e.xml))
void MakeTree(const YTemporaryFolder& folder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder / "tree/sub/deeper");
    for (const char* name :
         {"tree/b.txt", "tree/A.xml", "tree/c.XML", "tree/sub/d.txt", "tree/sub/deeper/e.xml"})
        YTemporaryFolder::WriteFile(folder / name, name);
}

// Lists relative to the tree with the given options.
std::string List(const YTemporaryFolder& folder, bool folders, bool files, bool recurse,
                 const YFile::FileFilterList* filters = nullptr)
{
    YStringList list;
    // The base is the tree itself, so entries come out relative to it, such as "sub/d.txt". It is
    // a variable because GetFileList may write to it, as the single-file test shows.
    YString base = Y(folder / "tree");
    YFile::GetFileList(folders, files, base, Y(folder / "tree"), recurse, list, filters);
    return Joined(list);
}

TEST(YFileListTest, NonRecursiveListsAreSorted)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    // Case is ignored in the order: by plain byte values A.xml would be followed by b.txt and
    // c.XML too, but sub stands among them as one more name, not in a group of folders.
    EXPECT_EQ(List(folder, true, true, false), "A.xml,b.txt,c.XML,sub");
    EXPECT_EQ(List(folder, false, true, false), "A.xml,b.txt,c.XML");
    EXPECT_EQ(List(folder, true, false, false), "sub");
}

TEST(YFileListTest, RecursiveListsPutFoldersBeforeTheirContents)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    const std::string all = List(folder, true, true, true);
    // The comma makes this match the folder entry itself and not the start of "sub/d.txt". Were
    // the entry missing, find would give npos, the largest value, and the comparison would fail.
    EXPECT_LT(all.find("sub,"), all.find("sub/d.txt"));
    EXPECT_LT(all.find("sub/deeper,"), all.find("sub/deeper/e.xml"));
    for (const char* entry : {"A.xml", "b.txt", "c.XML", "sub/d.txt", "sub/deeper/e.xml"})
        EXPECT_NE(all.find(entry), std::string::npos) << entry;
}

TEST(YFileListTest, FiltersChooseByExtensionIgnoringCase)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    YFile::FileFilter xml("xml");
    // Without extensions the filter accepts every file.
    YFile::FileFilter everything;
    YFile::FileFilter nothingMatches("wav;aiff");
    YFile::FileFilterList onlyXml;
    onlyXml.Add(&xml);
    YFile::FileFilterList open;
    open.Add(&everything);
    YFile::FileFilterList none;
    none.Add(&nothingMatches);
    EXPECT_EQ(List(folder, false, true, false, &onlyXml), "A.xml,c.XML");
    EXPECT_EQ(List(folder, false, true, false, &open), "A.xml,b.txt,c.XML");
    // Filters apply to files alone: no file passes, but the folder is still listed.
    EXPECT_EQ(List(folder, true, true, false, &none), "sub");
    // The text is split at the semicolon into wav and aiff.
    EXPECT_EQ(nothingMatches.GetExtensions().GetCount(), 2);
}

TEST(YFileListTest, ASingleFileIsListedWhenAccepted)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    YFile::FileFilter wav("wav");
    YFile::FileFilterList filters;
    filters.Add(&wav);
    YStringList list;
    YString base;
    YFile::GetFileList(false, true, base, Y(folder / "tree/b.txt"), false, list, &filters);
    EXPECT_EQ(list.GetCount(), 0);
    // The call filled in the empty base, even though the filter rejected the file.
    EXPECT_EQ(base, Y(folder / "tree/b.txt")) << "without a base the prefix is the path itself";
    // The previous call wrote to base, so it is cleared before each new call; a leftover base
    // would change how the entries are written.
    base.Clear();
    YFile::GetFileList(false, true, base, Y(folder / "tree/b.txt"), false, list);
    EXPECT_EQ(Joined(list), folder / "tree/b.txt");
    base.Clear();
    YFile::GetFileList(true, true, base, Y(folder / "missing"), true, list);
    // The one entry is still b.txt from the call before; the list is added to, not emptied.
    EXPECT_EQ(list.GetCount(), 1) << "a missing path adds nothing";
}

TEST(YFileListTest, WithoutBaseEntriesCarryFullPaths)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    YStringList list;
    YString base;
    // With an empty base no prefix is cut off, so the entry is the whole path of sub.
    YFile::GetFileList(true, false, base, Y(folder / "tree"), false, list);
    EXPECT_EQ(Joined(list), folder / "tree/sub");
    EXPECT_EQ(Joined(YStringList()), "");
}

TEST(YFileListTest, NamesInAnotherEncodingAreWalkedIntoWithTheirBytes)
{
    YTemporaryFolder folder;
    // The byte 0xe9 followed by t is not valid UTF-8, so the walk can open this folder only if the
    // name keeps its exact bytes.
    std::filesystem::create_directories(folder / "top/\xe9t\xe9");
    YTemporaryFolder::WriteFile(folder / "top/\xe9t\xe9/inner.txt", "x");
    YTemporaryFolder::WriteFile(folder / "top/z.txt", "y");
    YStringList list;
    YString base;
    // The start path is handed over as native bytes instead of through Y, which expects UTF-8.
    YFile::GetFileList(false, true, base, YString::FromNativeBytes((folder / "top").c_str()), true, list,
                       nullptr);
    ASSERT_EQ(2, list.GetCount());
    std::vector<std::string> found;
    // Joined passes false to ToUTF8; here true is passed, and the comparisons below expect the
    // original 0xe9 bytes back.
    for (const YString& path : list)
        found.push_back(path.ToUTF8(true).GetData());
    // Sorted by bytes so that the check does not depend on the order of the walk; z (0x7a) comes
    // before 0xe9.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(folder / "top/z.txt", found[0]);
    EXPECT_EQ(folder / "top/\xe9t\xe9/inner.txt", found[1]);
}

TEST(YFileListTest, FolderFilterKeepsFoldersOut)
{
    class SkipSub : public YFile::FolderFilter
    {
    public:
        // Compares just the last part of the path, so a folder named sub is refused at any depth.
        bool AcceptFolder(const YString& path) override { return YFile::GetFileName(path) != YString("sub"); }
    };
    YTemporaryFolder folder;
    MakeTree(folder);
    SkipSub skip;
    YStringList list;
    YString base = Y(folder / "tree");
    YFile::GetFileList(true, true, base, Y(folder / "tree"), true, list, nullptr, &skip);
    // The filter stops the walk from entering sub, so nothing below it appears, while the folder
    // itself is still listed, as the next check shows.
    EXPECT_EQ(Joined(list).find("sub/"), std::string::npos);
    EXPECT_NE(Joined(list).find("sub"), std::string::npos);
}

TEST(YFileListTest, FinderThrowsForWhatItCannotOpen)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    // A plain file and a missing path fail in the same way, with the same message.
    for (const std::string& path : {folder / "tree/b.txt", folder / "missing"})
    {
        try
        {
            YFile::FileFinder finder(Y(path), true, true, nullptr);
            // Reached when the constructor does not throw; without it such a run would pass
            // unnoticed.
            FAIL() << "no exception for " << path;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, Y("Could not access path \"" + path + "\" to get file list."));
        }
    }
}

TEST(YFileListTest, CopyTreeCopiesFilesAndWholeFolders)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    YFile::CopyTree(Y(folder / "tree/b.txt"), Y(folder / "single.txt"));
    // MakeTree writes each file's relative name as its content, so the content shows which source
    // file was copied.
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "single.txt"), "tree/b.txt");
    // The folders copy and copy/of do not exist yet, so the copy has to create them.
    YFile::CopyTree(Y(folder / "tree"), Y(folder / "copy/of/tree"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "copy/of/tree/sub/deeper/e.xml"), "tree/sub/deeper/e.xml");
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "copy/of/tree/A.xml"), "tree/A.xml");
}

TEST(YFileListTest, CopyTreeRefusesToCopyAFolderIntoItself)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    // The target lies inside the source, so a walk could meet its own output and copy it again.
    EXPECT_THROW(YFile::CopyTree(Y(folder / "tree"), Y(folder / "tree/sub/again")), YException);
    // The refusal has to come before anything is created in the tree.
    EXPECT_FALSE(std::filesystem::exists(folder / "tree/sub/again"));
}

TEST(YFileListTest, RemoveDirectoryTreeDeletesEverythingBelow)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    YFile::RemoveDirectoryTree(Y(folder / "tree"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tree"));
    // The tree is gone by now, and removing a missing folder is an error, not a silent success.
    EXPECT_THROW(YFile::RemoveDirectoryTree(Y(folder / "tree")), YException);
}

TEST(YFileListTest, LinksAreRemovedAndNeverFollowed)
{
    YTemporaryFolder folder;
    MakeTree(folder);
    std::filesystem::create_directories(folder / "victim");
    YTemporaryFolder::WriteFile(folder / "victim/keep.txt", "keep");
    // One link sits inside the tree and one stands alone, both pointing to a folder outside that
    // has to survive.
    std::filesystem::create_directory_symlink(folder / "victim", folder / "tree/sub/link");
    std::filesystem::create_directory_symlink(folder / "victim", folder / "top-link");

    YFile::CopyTree(Y(folder / "tree"), Y(folder / "copy"));
    // Nothing of the linked folder may be reachable through the copy.
    EXPECT_FALSE(std::filesystem::exists(folder / "copy/sub/link/keep.txt"));

    YFile::RemoveDirectoryTree(Y(folder / "top-link"));
    // symlink_status looks at the link itself. A plain exists would follow it and report a
    // dangling link as gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "top-link")));
    YFile::RemoveDirectoryTree(Y(folder / "tree"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tree"));
    // The file behind both links outlived the two removals, so neither of them went through a
    // link.
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "victim/keep.txt"), "keep");
}

TEST(YFileListTest, DeepFoldersAreWalkedWithoutRecursion)
{
    YTemporaryFolder folder;
    std::string path = folder / "deep";
    for (int i = 0; i < 300; ++i)
        path += "/d";
    std::filesystem::create_directories(path);
    YTemporaryFolder::WriteFile(path + "/f", "x");
    YStringList list;
    YString base;
    YFile::GetFileList(true, true, base, Y(folder / "deep"), true, list);
    // 300 nested folders and the one file at the bottom make 301 entries.
    EXPECT_EQ(list.GetCount(), 301);
    YFile::CopyTree(Y(folder / "deep"), Y(folder / "deep-copy"));
    YFile::RemoveDirectoryTree(Y(folder / "deep"));
    EXPECT_FALSE(std::filesystem::exists(folder / "deep"));
    // Checks the top levels of the copy, which must outlast the removal of the original.
    EXPECT_TRUE(std::filesystem::exists(folder / "deep-copy/d/d/d"));
}

TEST(YFileListTest, VolumesAreTheEntriesOfTheUsersMediaFoldersEachAFolder)
{
    YTemporaryFolder folder;
    // The media folders are looked up below this root, so the test decides which volumes exist.
    YScopedEnvironment root("YQ_SYSTEM_ROOT", folder / "system");
    // The media folders contain a subfolder named after the user, so the tree has to be built with
    // the real name of the effective user.
    const std::string user = YPosixGetUserName(YPosixGetEffectiveUserId());
    ASSERT_FALSE(user.empty());
    std::filesystem::create_directories(folder / ("system/run/media/" + user + "/USB STICK"));
    std::filesystem::create_directories(folder / ("system/media/" + user + "/CDROM"));
    // An entry that shows as a plain file (an unmounted point, say) still counts as a volume.
    YTemporaryFolder::WriteFile(folder / ("system/media/" + user + "/odd"), "x");

    YStringList folders;
    YFile::GetVolumeFolders(folders);
    // Both per-user folders are reported, with media before run/media.
    EXPECT_EQ(Joined(folders),
              (folder / ("system/media/" + user)) + "," + (folder / ("system/run/media/" + user)));

    YStringList list;
    YFile::GetVolumes(list);
    // The entries of both folders form one list of full paths: CDROM and odd from media, then USB
    // STICK from run/media.
    EXPECT_EQ(Joined(list), (folder / ("system/media/" + user + "/CDROM")) + "," +
                                (folder / ("system/media/" + user + "/odd")) + "," +
                                (folder / ("system/run/media/" + user + "/USB STICK")));
}

TEST(YFileListTest, NoVolumesWhenTheMediaFoldersAreMissing)
{
    YTemporaryFolder folder;
    // This folder is not created, so neither media folder can be opened; that has to give an empty
    // list, not an exception.
    YScopedEnvironment root("YQ_SYSTEM_ROOT", folder / "nothing");
    YStringList list;
    EXPECT_NO_THROW(YFile::GetVolumes(list));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(YFileListTest, FiltersCarryTheirDescription)
{
    const YFile::FileFilter filter(Y("Audio files"), Y("wav;aif"));
    EXPECT_EQ(filter.GetDescription(), Y("Audio files"));
    // Given as "wav;aif" but read back as aif, wav: the extensions are kept sorted.
    EXPECT_EQ(Joined(filter.GetExtensions()), "aif,wav");
    // The constructor with one argument takes extensions, not a description.
    EXPECT_TRUE(YFile::FileFilter(Y("xml")).GetDescription().IsEmpty());
}
} // namespace
