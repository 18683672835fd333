// Tests of YStream: the default operations and the helpers built on Read and Write.
#include "text/streams/YStream.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A stream that provides only Read and Write (and, when asked, a position and a size), recording calls.
class ByteStream : public YStream
{
public:
    explicit ByteStream(std::string data = std::string(), bool knowsPosition = true)
        : m_data(std::move(data))
        , m_knowsPosition(knowsPosition)
    {
    }
    int32_t Read(void* buffer, int32_t count) override
    {
        ++reads;
        size_t n = std::min<size_t>(size_t(count), m_data.size() - m_position);
        m_data.copy(static_cast<char*>(buffer), n, m_position);
        m_position += n;
        return int32_t(n);
    }
    void Write(const void* bytes, int32_t count) override
    {
        writes.push_back(count);
        written.append(static_cast<const char*>(bytes), size_t(count));
    }
    int64_t GetPosition() override
    {
        if (!m_knowsPosition)
            return YStream::GetPosition();
        return int64_t(m_position);
    }
    int64_t GetSize() override { return int64_t(m_data.size()); }

    int reads = 0;
    std::vector<int32_t> writes;
    std::string written;

private:
    std::string m_data;
    size_t m_position = 0;
    bool m_knowsPosition;
};

} // namespace

TEST(YStreamTest, OperationsNotProvidedThrowTheirServiceText)
{
    struct Case
    {
        const char* service;
        std::function<void(YStream&)> call;
    };
    const Case cases[] = {
        {"return substream", [](YStream& s) { s.GetSubStream(); }},
        {"write to stream", [](YStream& s) { s.Write("x", 1); }},
        {"read from stream",
         [](YStream& s)
         {
             char b;
             s.Read(&b, 1);
         }},
        {"get stream position", [](YStream& s) { s.GetPosition(); }},
        {"flush stream", [](YStream& s) { s.Flush(); }},
        {"end of stream test", [](YStream& s) { s.IsEnd(); }},
        {"truncate stream", [](YStream& s) { s.Truncate(); }},
        {"stream size detection", [](YStream& s) { s.GetSize(); }},
    };
    for (const Case& c : cases)
    {
        YStream stream;
        YException e = YCatchException([&] { c.call(stream); });
        EXPECT_EQ(e.code, YException::CodeNotImplemented) << c.service;
        EXPECT_EQ(YTestText(e.message), std::string("Service \"") + c.service + "\" is not implemented.");
    }
    YStream stream;
    EXPECT_TRUE(stream.IsOpen());
}

TEST(YStreamTest, ForwardSeekReadsAndBackwardSeekOrUnknownOriginThrows)
{
    ByteStream stream(std::string(3000, 'a'));
    EXPECT_EQ(stream.Seek(0, YStream::SeekCurrent), -1);
    EXPECT_EQ(stream.reads, 0);
    EXPECT_EQ(stream.Seek(2500, YStream::SeekBegin), 2500);
    EXPECT_EQ(stream.GetPosition(), 2500);
    EXPECT_EQ(stream.reads, 3); // 1024 + 1024 + 452
    EXPECT_EQ(stream.Seek(-100, YStream::SeekEnd), 2900);

    YException backward = YCatchException([&] { stream.Seek(0, YStream::SeekBegin); });
    EXPECT_EQ(backward.code, YException::CodeNotImplemented);
    EXPECT_EQ(YTestText(backward.message), "Service \"backward seek in a stream\" is not implemented.");

    // The origin is checked before anything else, so even a stream without a position says so.
    ByteStream blind("abc", false);
    YException origin = YCatchException([&] { blind.Seek(0, 3); });
    EXPECT_EQ(origin.code, YException::CodeBadEnumeration);
    EXPECT_EQ(YTestText(origin.message), "Invalid seek origin.");
    EXPECT_EQ(blind.reads, 0);

    // Seeking past the end stops at the end of the data.
    ByteStream shortStream("abc");
    EXPECT_EQ(shortStream.Seek(10, YStream::SeekBegin), 3);
}

TEST(YStreamTest, CopyStreamStopsAfterTheFirstShortRead)
{
    struct Case
    {
        size_t size;
        std::vector<int32_t> writes;
        int reads;
    };
    const Case cases[] = {
        {0, {}, 1}, {100, {100}, 1}, {4096, {4096}, 2}, {4097, {4096, 1}, 2}, {8192, {4096, 4096}, 3},
    };
    for (const Case& c : cases)
    {
        std::string data(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i)
            data[i] = char(i * 7);
        ByteStream source(data);
        ByteStream target;
        YStream::CopyStream(source, target);
        EXPECT_EQ(target.writes, c.writes) << c.size;
        EXPECT_EQ(source.reads, c.reads) << c.size;
        EXPECT_EQ(target.written, data);
    }
}

TEST(YStreamTest, CopyStreamLargeCopiesInBlocksOfOneMebibyte)
{
    const int32_t block = 1 << 20;
    for (size_t size : {size_t(0), size_t(5), size_t(block), size_t(block) * 2 + 3})
    {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i)
            data[i] = char(i * 13 + (i >> 20));
        ByteStream source(data);
        ByteStream target;
        YStream::CopyStreamLarge(source, target);
        EXPECT_EQ(target.written, data) << size;
        for (int32_t written : target.writes)
            EXPECT_LE(written, block);
        EXPECT_EQ(source.reads, int(size / size_t(block)) + 1) << size;
    }
}

TEST(YStreamTest, ByteLineReaderAnswersCompleteFullOrEnd)
{
    struct Step
    {
        int32_t answer;
        const char* text;
    };
    struct Case
    {
        std::string data;
        int32_t size;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"abcdefg\n", 5, {{YStream::LineBufferFull, "abcd"}, {YStream::LineComplete, "efg"}}},
        {"ab\r\n", 5, {{YStream::LineComplete, "ab"}, {YStream::LineEndOfStream, ""}}},
        {"", 5, {{YStream::LineEndOfStream, ""}}},
        {"ab", 5, {{YStream::LineComplete, "ab"}, {YStream::LineEndOfStream, ""}}},
        {std::string("a\0b", 3), 5, {{YStream::LineComplete, "a"}, {YStream::LineComplete, "b"}}},
        {"abc", 1, {{YStream::LineBufferFull, ""}}},
    };
    for (const Case& c : cases)
    {
        ByteStream stream(c.data);
        for (const Step& step : c.steps)
        {
            char buffer[16] = "garbage";
            EXPECT_EQ(stream.ReadLine(buffer, c.size), step.answer) << c.data;
            EXPECT_STREQ(buffer, step.text) << c.data;
        }
    }
    ByteStream untouched("abc");
    char buffer[4];
    EXPECT_EQ(untouched.ReadLine(buffer, 1), YStream::LineBufferFull);
    EXPECT_EQ(untouched.reads, 0);
}

TEST(YStreamTest, StringLineReaderJoinsLongLinesAndReportsTheEnd)
{
    std::string longLine(600, 'x');
    ByteStream stream("\n" + longLine + "\nlast");
    YString line("stale");
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(YTestText(line), longLine);
    EXPECT_EQ(YTestText(stream.LoadLine()), "last");
    EXPECT_FALSE(stream.ReadLine(line));
    EXPECT_TRUE(line.IsEmpty());
    YException e = YCatchException([&] { stream.LoadLine(); });
    EXPECT_EQ(e.code, YException::CodeStreamData);
    EXPECT_EQ(YTestText(e.message), "Could not load a line from stream.");
}

TEST(YStreamTest, HighBytesOfALineAreWidenedAsSignedCharacters)
{
    ByteStream stream("\xE9\n");
    YString line;
    ASSERT_TRUE(stream.ReadLine(line));
    ASSERT_EQ(line.GetLength(), 1);
    EXPECT_EQ(line[0], char16_t(0xFFE9));
}

TEST(YStreamTest, WriteStringWritesUTF8WithoutTerminator)
{
    ByteStream stream;
    stream.WriteString(YString(u"\u00E9"));
    EXPECT_EQ(stream.written, "\xC3\xA9");
    stream.WriteLine(YString());
    EXPECT_EQ(stream.written, "\xC3\xA9\n");
    stream.WriteLine("ab");
    EXPECT_EQ(stream.written, "\xC3\xA9\nab\n");
    // A literal's high byte is the character U+FFE9 to every codec, so it is written as UTF-8 too.
    static const char literal[] = "\xE9";
    ByteStream widened;
    widened.WriteString(YString::Borrow(literal));
    EXPECT_EQ(widened.written, "\xEF\xBF\xA9");
}

TEST(YStreamTest, WritePaddingWritesZerosInPiecesOf1024)
{
    ByteStream stream;
    stream.WritePadding(0);
    stream.WritePadding(-5);
    EXPECT_TRUE(stream.writes.empty());
    stream.WritePadding(2500);
    EXPECT_EQ(stream.writes, (std::vector<int32_t>{1024, 1024, 452}));
    EXPECT_EQ(stream.written, std::string(2500, '\0'));
}

TEST(YStreamTest, HexTextRoundTrips)
{
    ByteStream stream(std::string("\x00\xAB\x1F", 3));
    EXPECT_EQ(YTestText(stream.GetHexText(false)), "00AB1F");

    ByteStream target;
    target.WriteHexText(YString("0a1"));
    EXPECT_EQ(target.written, "\x0A");
    target.WriteHexText(YString("fF00"));
    EXPECT_EQ(target.written, std::string("\x0A\xFF\x00", 3));

    ByteStream failing;
    YException e = YCatchException([&] { failing.WriteHexText(YString("0G")); });
    EXPECT_EQ(e.code, YException::CodeGeneral);
    EXPECT_EQ(YTestText(e.message), "Invalid character to be converted to a number.");
    EXPECT_TRUE(failing.written.empty());

    ByteStream partly;
    YCatchException([&] { partly.WriteHexText(YString("41zz")); });
    EXPECT_EQ(partly.written, "A");
}

TEST(YStreamTest, ReadAllTextTurnsZerosIntoLineFeedsAndDropsControls)
{
    ByteStream stream(std::string("\x61\x00\x62\x0D\x0A\x07\x09", 7));
    EXPECT_EQ(YTestText(stream.ReadAllText(false)), "a\nb\n\t");
}
