// Tests of YMemoryStream: growth, reading, lines, seeking and the shared or attached storage.
#include "text/streams/YMemoryStream.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The caller gives the size, and it must not be larger than what the stream holds, because the
// pointer is read for that many bytes unchecked.
std::string Contents(const YMemoryStream& stream, int64_t size)
{
    return std::string(static_cast<const char*>(stream.GetData()), size_t(size));
}

} // namespace

TEST(YMemoryStreamTest, CapacityStartsAtTheFirstWriteAndGrowsToPowersOfTwo)
{
    struct Case
    {
        std::vector<int32_t> writes;
        int32_t capacity;
        int32_t size;
    };
    // The first write allocates exactly what it needs, 10 for 10. Outgrowing that goes to the next
    // power of two: 11 bytes need 16, 3 need 4 and 200 need 256. A write of 0 bytes changes
    // nothing, so 5 stays 5.
    const Case cases[] = {
        {{}, 0, 0},     {{10}, 10, 10},    {{10, 1}, 16, 11},      {{1}, 1, 1},
        {{1, 1}, 2, 2}, {{1, 1, 1}, 4, 3}, {{100, 100}, 256, 200}, {{5, 0}, 5, 5},
    };
    for (const Case& c : cases)
    {
        YMemoryStream stream;
        // The temporary string lives until the end of the whole statement, so its data is valid
        // during the call.
        for (int32_t n : c.writes)
            stream.Write(std::string(size_t(n), 'x').data(), n);
        EXPECT_EQ(stream.GetCapacity(), c.capacity);
        EXPECT_EQ(stream.GetSize(), c.size);
        EXPECT_EQ(stream.GetPosition(), c.size);
        EXPECT_TRUE(stream.IsEnd());
    }
}

TEST(YMemoryStreamTest, ReadsBackWhatWasWrittenAndStopsAtTheEnd)
{
    YMemoryStream stream;
    stream.Write("hello world", 11);
    stream.Seek(6, YStream::SeekBegin);
    // Overwrites the last five bytes in place: 6 + 5 = 11 is the old size, so the stream does not
    // grow.
    stream.Write("there", 5);
    EXPECT_EQ(stream.GetSize(), 11);
    EXPECT_EQ(Contents(stream, 11), "hello there");
    stream.Seek(0, YStream::SeekBegin);
    char buffer[32] = {};
    EXPECT_EQ(stream.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // Six bytes are left after "hello", so a request for 32 gives 6 and the one after it gives 0.
    EXPECT_EQ(stream.Read(buffer, 32), 6);
    EXPECT_EQ(stream.Read(buffer, 32), 0);
    EXPECT_TRUE(stream.IsEnd());
}

TEST(YMemoryStreamTest, SeekClampsToTheData)
{
    struct Case
    {
        int64_t offset;
        int32_t origin;
        int64_t expected;
    };
    // Targets outside the 11 bytes are pulled to the nearest end: -5 becomes 0 and 100 from the
    // end becomes 11. Inside the range the sum is used as it is, such as 11 - 3 = 8.
    const Case cases[] = {
        {-5, YStream::SeekBegin, 0}, {100, YStream::SeekEnd, 11},  {-3, YStream::SeekEnd, 8},
        {4, YStream::SeekBegin, 4},  {2, YStream::SeekCurrent, 6}, {-100, YStream::SeekCurrent, 0},
    };
    YMemoryStream stream;
    stream.Write("abcdefghijk", 11);
    stream.Seek(4, YStream::SeekBegin);
    for (const Case& c : cases)
    {
        // Relative cases start from 4 again, so their results do not depend on the row before: 4 +
        // 2 = 6, and 4 - 100 is clamped to 0.
        if (c.origin == YStream::SeekCurrent)
            stream.Seek(4, YStream::SeekBegin);
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected);
        EXPECT_EQ(stream.GetPosition(), c.expected);
    }
    // An offset is clamped, but an unknown origin is an error.
    YException e = YCatchException([&] { stream.Seek(0, 7); });
    EXPECT_EQ(e.code, YException::CodeBadEnumeration);
    EXPECT_EQ(YTestText(e.message), "Invalid seek origin.");
}

TEST(YMemoryStreamTest, NegativeCountsThrowUntranslatedGeneralErrors)
{
    YMemoryStream stream;
    char buffer[4];
    struct Case
    {
        const char* message;
        std::function<void()> call;
    };
    // Each call passes -1 and is checked for its own message, which tells the three operations
    // apart although they share one code.
    const Case cases[] = {
        {"Trying to write a block of negative size.", [&] { stream.Write(buffer, -1); }},
        {"Trying to read a block of negative size.", [&] { stream.Read(buffer, -1); }},
        {"Trying to read a string of negative size.", [&] { stream.ReadLine(buffer, -1); }},
    };
    for (const Case& c : cases)
    {
        YException e = YCatchException(c.call);
        EXPECT_EQ(e.code, YException::CodeGeneral);
        EXPECT_EQ(YTestText(e.message), c.message);
    }
}

TEST(YMemoryStreamTest, ReadLineWorksInPlace)
{
    YMemoryStream stream;
    stream.Write("abcdef\nx\r\ny", 11);
    stream.Seek(0, YStream::SeekBegin);
    // Room for three characters and the terminating zero, so "abcdef" cannot fit in one call.
    char buffer[4];
    // A full buffer leaves the rest of the line in the stream, and the next call goes on with
    // "def" and reports the line as complete.
    EXPECT_EQ(stream.ReadLine(buffer, 4), YStream::LineBufferFull);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(stream.ReadLine(buffer, 4), YStream::LineComplete);
    EXPECT_STREQ(buffer, "def");
    // Both characters of the "\r\n" end are taken off, leaving "x".
    EXPECT_EQ(stream.ReadLine(buffer, 4), YStream::LineComplete);
    EXPECT_STREQ(buffer, "x");
    // The last line has no line end. Reaching the end of the data completes it, and the end of the
    // stream is reported by the following call.
    EXPECT_EQ(stream.ReadLine(buffer, 4), YStream::LineComplete);
    EXPECT_STREQ(buffer, "y");
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_EQ(stream.Read(buffer, 1), 0);
    EXPECT_EQ(stream.ReadLine(buffer, 4), YStream::LineEndOfStream);
    EXPECT_STREQ(buffer, "");

    stream.Seek(0, YStream::SeekBegin);
    // With size 0 there is no room even for the terminator, and with size 1 there is room for
    // nothing else. Neither call may use up any of the line, so the position is still 0.
    EXPECT_EQ(stream.ReadLine(buffer, 0), YStream::LineComplete);
    EXPECT_EQ(stream.ReadLine(buffer, 1), YStream::LineBufferFull);
    EXPECT_EQ(stream.GetPosition(), 0);

    YString line;
    // The YString form has no fixed buffer, so the whole line comes back in one call.
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(YTestText(line), "abcdef");
}

TEST(YMemoryStreamTest, SharedBufferIsCopiedBeforeTheFirstWrite)
{
    YBuffer source("0123456789", 10);
    YMemoryStream stream;
    // The stream takes the buffer's block by sharing it, which the count of 2 shows, and no bytes
    // are copied yet.
    stream.SetBuffer(source);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(source.GetReferenceCount(), 2);
    stream.Seek(2, YStream::SeekBegin);
    // The write first gives the stream its own copy, so source keeps its digits and its count
    // drops back to 1.
    stream.Write("ab", 2);
    EXPECT_EQ(std::string(static_cast<const char*>(source.GetBytes()), 10), "0123456789");
    EXPECT_EQ(Contents(stream, 10), "01ab456789");
    EXPECT_EQ(source.GetReferenceCount(), 1);
}

TEST(YMemoryStreamTest, AttachedBlockIsReadInPlaceAndNeverWritten)
{
    const char outside[] = "outside bytes";
    YMemoryStream stream;
    // The length 13 leaves out the terminating zero, which would otherwise count as data.
    stream.Attach(outside, 13);
    EXPECT_EQ(stream.GetData(), static_cast<const void*>(outside));
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 7), 7);
    EXPECT_EQ(std::string(buffer, 7), "outside");
    // The mark stands at 7 after the read, so "!!" replaces the space and the 'b'. It would still
    // fit in the 13 attached bytes, but writing forces a private copy. The next 9 bytes then bring
    // the size to 9 + 9 = 18.
    stream.Write("!!", 2);
    stream.Write(" and more", 9);
    EXPECT_STREQ(outside, "outside bytes");
    EXPECT_EQ(Contents(stream, stream.GetSize()), "outside!! and more");
    EXPECT_NE(stream.GetData(), static_cast<const void*>(outside));
}

TEST(YMemoryStreamTest, SetSizeReserveAndCompactFollowTheCapacityRule)
{
    YMemoryStream stream;
    stream.SetSize(5);
    EXPECT_EQ(stream.GetCapacity(), 5);
    EXPECT_EQ(stream.GetSize(), 5);
    // SetSize left the mark at 0, so the current data pointer is the start of the block and the
    // five letters fill it.
    std::memcpy(stream.GetCurrentData(), "abcde", 5);
    // One byte more than the capacity of 5 follows the same growth as a write, to 8.
    stream.SetSize(6);
    EXPECT_EQ(stream.GetCapacity(), 8);
    stream.Seek(0, YStream::SeekEnd);
    // Called with the mark at 6. The size drops to 3 and pulls the mark back with it, while the
    // capacity of 8 is kept.
    stream.Reserve(3);
    EXPECT_EQ(stream.GetCapacity(), 8);
    EXPECT_EQ(stream.GetSize(), 3);
    EXPECT_EQ(stream.GetPosition(), 3);
    // Gives back the unused room: the capacity shrinks from 8 to the 3 bytes in use, and the
    // contents stay.
    stream.Compact();
    EXPECT_EQ(stream.GetCapacity(), 3);
    EXPECT_EQ(Contents(stream, 3), "abc");
    stream.SetSize(0);
    // Compacting with no data releases the block altogether.
    stream.Compact();
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetSize(), 0);
}

TEST(YMemoryStreamTest, GetBufferHoldsExactlyTheData)
{
    YMemoryStream stream;
    // The three writes take the capacity through 3 and 4 to 8, so the block has more room than the
    // 5 bytes of data that the returned buffer must show.
    stream.Write("abc", 3);
    stream.Write("d", 1);
    stream.Write("e", 1);
    YBuffer buffer = stream.GetBuffer();
    EXPECT_EQ(buffer.GetSize(), 5);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer.GetBytes()), 5), "abcde");
    // Resetting the stream empties it but must not take the bytes from the buffer handed out
    // earlier.
    stream.Reset();
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer.GetBytes()), 5), "abcde");
}

TEST(YMemoryStreamTest, TruncateAndSubStreamAreNotProvided)
{
    YMemoryStream stream;
    EXPECT_EQ(YCatchException([&] { stream.Truncate(); }).code, YException::CodeNotImplemented);
    EXPECT_EQ(YCatchException([&] { stream.GetSubStream(); }).code, YException::CodeNotImplemented);
    EXPECT_TRUE(stream.IsOpen());
    // There is nothing to pass on for memory, so the call just has to return without an exception.
    stream.Flush();
}
