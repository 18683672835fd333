// Tests of YFileStream: opening, reading and writing at the mark, and creation through a temporary name.
#include "text/streams/YFileStream.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace
{

// The empty literal replaces a null data pointer, so that std::string gets a valid address even
// for a length of 0.
std::string Text(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData() ? bytes.GetData() : "", size_t(bytes.GetSize()));
}

YString Path(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

// Names in a folder, to see that no temporary is left behind.
int EntryCount(const std::string& folder)
{
    // Counts every entry, whatever its name, so a leftover temporary shows as a count above 1
    // without the test knowing how temporaries are named.
    int n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

// Follows one file through creation: the old contents stay readable under the real name while the
// new bytes are being written, and Close swaps them in.
TEST(YFileStreamTest, CreatingReplacesTheOldFileOnlyWhenClosed)
{
    YTemporaryFolder folder;
    std::string file = folder / "settings.xml";
    YTemporaryFolder::WriteFile(file, "old contents");
    YFileStream stream(Path(file), YFileStream::ModeWrite | YFileStream::ModeCreate);
    EXPECT_TRUE(stream.IsOpen());
    // The new file starts at size 0 although the old one, still in place, has 12 bytes.
    EXPECT_EQ(stream.GetSize(), 0);
    stream.Write("new", 3);
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "old contents");
    stream.Close();
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "new");
    EXPECT_EQ(EntryCount(folder.Path()), 1);

    // Creating and closing without a write is a valid way to empty a file; the missing data does
    // not make Close keep the old contents.
    YFileStream empty(Path(file), 6);
    empty.Close();
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "");
}

TEST(YFileStreamTest, AnErrorWhileWritingLeavesTheOldFileWhole)
{
    YTemporaryFolder folder;
    std::string file = folder / "preset.vxp";
    YTemporaryFolder::WriteFile(file, "complete old preset");
    try
    {
        YFileStream stream(Path(file), 6);
        stream.Write("half a new pre", 14);
        // The stream is a local of the try block, so the throw destroys it while the stack
        // unwinds. In that state the destructor has to drop the half-written data instead of
        // putting it in place.
        throw std::runtime_error("failure while saving");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "complete old preset");
    EXPECT_EQ(EntryCount(folder.Path()), 1);

    YFileStream discarded(Path(file), 6);
    discarded.Write("x", 1);
    // Gives up the new contents by an explicit call. It also closes the stream, and the destructor
    // at the end of the test has nothing left to put in place.
    discarded.Discard();
    EXPECT_FALSE(discarded.IsOpen());
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "complete old preset");
    EXPECT_EQ(EntryCount(folder.Path()), 1);

    // Destroyed normally, the stream keeps what it wrote.
    {
        // The same destructor as in the throwing case, but reached without an exception, so here
        // the four bytes replace the old preset.
        YFileStream kept(Path(file), 6);
        kept.Write("kept", 4);
    }
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "kept");
}

TEST(YFileStreamTest, NewFilesTakeTheUmask)
{
    YTemporaryFolder folder;
    struct Case
    {
        mode_t mask;
        mode_t expected;
    };
    // Each expected mode is 0666 with the mask bits removed: 022 leaves 0644, 077 leaves 0600 and
    // 002 leaves 0664. A temporary created with narrower rights would show up here if they were
    // carried over.
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    // The mask belongs to the whole process, so the values set in the loop would reach other tests
    // if it were not put back.
    YScopedUmask restore(022);
    for (const Case& c : cases)
    {
        umask(c.mask);
        // The mask is printed in decimal, so the names are file18, file63 and file2. They differ,
        // and each case creates a file instead of replacing one with older rights.
        std::string file = folder / ("file" + std::to_string(c.mask));
        YFileStream stream(Path(file), 6);
        // The file gets its real name on closing, so the stat below has to come after it.
        stream.Close();
        struct stat st;
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // Masking with 0777 drops the file type bits that st_mode also carries.
        EXPECT_EQ(st.st_mode & 0777, c.expected) << std::oct << c.mask;
    }
}

// Renaming a temporary over the link's own path would turn the link into a plain file. The stream
// has to replace the file the link leads to, so both the link and the target's contents are
// checked.
TEST(YFileStreamTest, WritingThroughALinkKeepsTheLink)
{
    YTemporaryFolder folder;
    std::string real = folder / "real.cfg";
    std::string link = folder / "link.cfg";
    YTemporaryFolder::WriteFile(real, "before");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    YFileStream stream(Path(link), 6);
    stream.Write("after", 5);
    stream.Close();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(YTemporaryFolder::ReadFile(real), "after");
}

TEST(YFileStreamTest, OpeningFailuresNameTheAbsolutePath)
{
    YTemporaryFolder folder;
    std::string readOnly = folder / "locked.txt";
    YTemporaryFolder::WriteFile(readOnly, "x");
    // Replacing a file by renaming needs rights on the folder, not on the file. Write protection
    // is therefore something the stream must respect by itself when it creates.
    chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directory(folder / "sub");
    // A link that points to itself cannot be resolved, which gives the symbolic link loop cases
    // below.
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    const std::string missingRelative = "no-such-file-for-yfilestream-test";
    struct Case
    {
        std::string path;
        int32_t mode;
        std::string message;
    };
    // A relative name is reported with the current folder in front, so the expected text is built
    // from the folder the test runs in.
    const std::string cwd = std::filesystem::current_path().string();
    const std::string openText = "\" could not be open. Make sure it exists.";
    const std::string createText =
        "\" could not be created. Make sure there is no write-protected file already existing.";
    // In these expressions the slash binds tighter than the plus, so folder and name are joined
    // before the message text is added. The table pairs each cause with its own wording, once for
    // opening and once for creating where both apply.
    const Case cases[] = {
        {missingRelative, 1, "File \"" + cwd + "/" + missingRelative + openText},
        {folder / "missing.txt", 1, "File \"" + folder / "missing.txt" + openText},
        {folder / "sub", 1, "File \"" + folder / "sub" + "\" could not be open: a folder has that name."},
        {folder / "no-folder/new.txt", 6, "File \"" + folder / "no-folder/new.txt" + createText},
        {readOnly, 6, "File \"" + readOnly + createText},
        {folder / "sub", 6, "File \"" + folder / "sub" + "\" could not be created: a folder has that name."},
        {readOnly + "/new.txt", 6,
         "File \"" + readOnly +
             "/new.txt\" could not be created: a part of its path is a file, not a folder."},
        {folder / "loop/new.txt", 6,
         "File \"" + folder / "loop/new.txt" +
             "\" could not be created: its path loops through symbolic links."},
        {folder / "loop", 1,
         "File \"" + folder / "loop" + "\" could not be open: its path loops through symbolic links."},
    };
    for (const Case& c : cases)
    {
        // A new stream for each case, so that IsOpen below reports on this failed Open alone.
        YFileStream stream;
        YException e = YCatchException([&] { stream.Open(Path(c.path), c.mode); });
        EXPECT_EQ(e.code, YException::CodeCannotOpen) << c.path;
        EXPECT_EQ(Text(e.message), c.message);
        EXPECT_FALSE(stream.IsOpen());
    }
    // The refused creations must also have left the protected file's contents alone.
    EXPECT_EQ(YTemporaryFolder::ReadFile(readOnly), "x");
}

TEST(YFileStreamTest, ReadingPastTheEndReturnsWhatIsThere)
{
    YTemporaryFolder folder;
    std::string file = folder / "four.bin";
    YTemporaryFolder::WriteFile(file, "abcd");
    YFileStream stream(Path(file), 1);
    char buffer[10];
    EXPECT_FALSE(stream.IsEnd());
    // Asking for 10 bytes of a 4-byte file gives the 4 that exist. Running out of data is reported
    // by the count, not by an exception, and the next read gives 0.
    EXPECT_EQ(stream.Read(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(stream.Read(buffer, 10), 0);
    EXPECT_TRUE(stream.IsEnd());
    // The mode given here allows reading alone, so writing has to throw.
    EXPECT_THROW(stream.Write("x", 1), YException);
}

TEST(YFileStreamTest, SeekMovesTheMarkWithinTheFile)
{
    YTemporaryFolder folder;
    std::string file = folder / "data.bin";
    YTemporaryFolder::WriteFile(file, "0123456789");
    YFileStream stream(Path(file), YFileStream::ModeRead | YFileStream::ModeWrite);
    struct Case
    {
        int64_t offset;
        int32_t origin;
        int64_t expected;
    };
    // The order matters, as the second case starts where the first stopped: 3 + 2 = 5. Then -1
    // from the end of 10 bytes gives 9. The unknown origin 9 is taken from the beginning, and 10,
    // just after the last byte, is still a valid place.
    const Case cases[] = {{3, YStream::SeekBegin, 3},
                          {2, YStream::SeekCurrent, 5},
                          {-1, YStream::SeekEnd, 9},
                          {10, 9, 10},
                          {0, YStream::SeekBegin, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected);
    // One step outside the file on either side: -1 lies before the start and 11 is past the size
    // of 10. Such positions throw and are not clamped.
    for (int64_t bad : {int64_t(-1), int64_t(11)})
    {
        YException e = YCatchException([&] { stream.Seek(bad, YStream::SeekBegin); });
        EXPECT_EQ(e.code, YException::CodeStreamData);
        EXPECT_EQ(Text(e.message), "Could not perform file seek.");
    }
    stream.Seek(4, YStream::SeekBegin);
    stream.Write("ab", 2);
    // The cut is made at the mark, which stands at 4 + 2 = 6 after the write, so the old bytes 6
    // to 9 go away.
    stream.Truncate();
    EXPECT_EQ(stream.GetSize(), 6);
    stream.Close();
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "0123ab");
}

TEST(YFileStreamTest, ClosedStreamRefusesDataOperations)
{
    YTemporaryFolder folder;
    std::string file = folder / "closed.bin";
    YTemporaryFolder::WriteFile(file, "abc");
    YFileStream stream(Path(file), 1);
    stream.Close();
    // A second Close has to be harmless, as nothing here catches an exception.
    stream.Close();
    char buffer[4];
    // Wrapped as functions so that one loop can check every operation that needs an open file for
    // the same code and message.
    const std::function<void()> calls[] = {
        [&] { stream.Read(buffer, 1); }, [&] { stream.Write(buffer, 1); }, [&] { stream.Seek(0, 0); },
        [&] { stream.GetPosition(); },   [&] { stream.Flush(); },          [&] { stream.IsEnd(); },
        [&] { stream.Truncate(); },      [&] { stream.GetSize(); },
    };
    for (const auto& call : calls)
    {
        YException e = YCatchException(call);
        EXPECT_EQ(e.code, YException::CodeNotInitialized);
        EXPECT_EQ(Text(e.message), "File stream is not initialized.");
    }
    EXPECT_FALSE(stream.IsOpen());
    // The name outlives the closing, so it can still be used in messages afterwards.
    EXPECT_EQ(Text(stream.GetName()), file);
}

TEST(YFileStreamTest, CreatedFileCanBeReadBackBeforeClosing)
{
    YTemporaryFolder folder;
    std::string file = folder / "both.bin";
    // Reading is asked for along with creating, so the bytes can be read back while they are still
    // under the temporary name.
    YFileStream stream(Path(file), YFileStream::ModeRead | YFileStream::ModeWrite | YFileStream::ModeCreate);
    stream.WriteLine("line one");
    stream.Seek(0, YStream::SeekBegin);
    YString line;
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(Text(line), "line one");
    // No file existed before, and none may appear under the real name until Close.
    EXPECT_FALSE(std::filesystem::exists(file));
    stream.Close();
    // The line end that ReadLine took off is in the file: WriteLine added it.
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "line one\n");
}

TEST(YFileStreamTest, OpenForAppendWritesAfterTheEndOrCreatesTheFile)
{
    YTemporaryFolder folder;
    const YString path = Path(folder / "part.bin");
    {
        YFileStream created;
        // The file does not exist yet, so this call has to create it and start at position 0.
        created.OpenForAppend(path);
        created.WriteString(YString("abc"));
        created.Close();
    }
    YFileStream appended;
    appended.OpenForAppend(path);
    // Opened again, the mark stands after the three existing bytes, so the next write extends the
    // file instead of overwriting it.
    EXPECT_EQ(appended.GetPosition(), 3);
    appended.WriteString(YString("de"));
    appended.Close();
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "part.bin"), "abcde");
}
