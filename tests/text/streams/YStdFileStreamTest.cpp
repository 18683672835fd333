// Tests of YStdFileStream and YConsoleStream: C library files as streams.
#include "text/streams/YStdFileStream.h"

#include "core/YException.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
YString StdPath(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}
} // namespace

TEST(YStdFileStreamTest, WritesReadsSeeksAndTruncates)
{
    YTemporaryFolder folder;
    std::string file = folder / "std.bin";
    YTemporaryFolder::WriteFile(file, "previous contents");
    YStdFileStream stream;
    stream.Open(StdPath(file), YStdFileStream::ModeWrite | YStdFileStream::ModeCreate);
    EXPECT_EQ(stream.GetSize(), 0);
    stream.Write("0123456789", 10);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(stream.Seek(2, YStream::SeekBegin), 2);
    char buffer[16];
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(stream.GetPosition(), 5);
    stream.Truncate();
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_EQ(stream.GetSize(), 5);
    EXPECT_THROW(stream.Write("x", 1), YException);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(YTemporaryFolder::ReadFile(file), "01234");

    // An empty path reopens the name kept before.
    stream.Open(YString(), YStdFileStream::ModeRead);
    EXPECT_EQ(stream.Read(buffer, 16), 5);
    EXPECT_TRUE(stream.IsEnd());
}

TEST(YStdFileStreamTest, FailuresCarryTheirMessagesAndCodes)
{
    YTemporaryFolder folder;
    YStdFileStream stream;
    struct Case
    {
        std::string path;
        int32_t mode;
        std::string tail;
    };
    const Case cases[] = {
        {folder / "missing", 1, "\" could not be open. Make sure it exists."},
        {folder.Path(), 1, "\" could not be open. Make sure it exists."},
        {folder / "no/such/folder", 6,
         "\" could not be created. Make sure there is no write-protected file already existing."},
    };
    for (const Case& c : cases)
    {
        try
        {
            stream.Open(StdPath(c.path), c.mode);
            ADD_FAILURE() << c.path;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.code, YException::CodeCannotOpen);
            EXPECT_TRUE(e.message == StdPath("File \"" + c.path + c.tail)) << c.path;
        }
    }
    char byte;
    try
    {
        stream.Read(&byte, 1);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeNotInitialized);
    }
}

TEST(YStdFileStreamTest, ConsoleStreamLeavesTheStandardFilesOpen)
{
    {
        YConsoleStream console;
        EXPECT_TRUE(console.IsOpen());
        console.Flush();
    }
    EXPECT_NE(std::fflush(stdout), EOF);
}
