// Tests of YTextReader and YTextWriter: buffered line reading and writing through the codecs.
#include "text/streams/YTextReader.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YTextWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::u16string Units(const YString& text)
{
    std::u16string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i];
    return out;
}

void FillReader(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, YStream::SeekBegin);
}

// A stream that counts its writes.
class CountingStream : public YMemoryStream
{
public:
    void Write(const void* bytes, int32_t count) override
    {
        writes.push_back(count);
        YMemoryStream::Write(bytes, count);
    }
    std::vector<int32_t> writes;
};

} // namespace

TEST(YTextReaderTest, ReadsLinesInEachEncodingWhateverTheBufferSize)
{
    struct Case
    {
        const char* encoding;
        std::string bytes;
        std::vector<std::u16string> lines;
    };
    std::string longLine(300, 'x');
    const Case cases[] = {
        {"utf-8", "first\nsecond", {u"first", u"second"}},
        {"utf-8", "a\r\n\r\nb\n", {u"a", u"", u"b"}},
        {"utf-8", "\xEF\xBB\xBFz\xC3\xA9\n\xF0\x9F\x98\x80", {u"z\u00E9", u"\xD83D\xDE00"}},
        {"utf-8", "a\xC3\nb", {u"a\u0001b"}},
        {"utf-8", std::string("a\0b", 3), {u"a", u"b"}},
        {"utf-8", longLine + "\n", {std::u16string(300, u'x')}},
        // A line past the room a reader keeps between lines, then a short one.
        {"utf-8", std::string(70000, 'y') + "\n\xC3\xA9", {std::u16string(70000, u'y'), u"\u00E9"}},
        {"utf-16", std::string("\xFF\xFE\x0D\x0A\x41\x00\x0A\x00\x42\x00", 10), {u"\u0A0DA", u"B"}},
        {"utf-16", std::string("\xFF\xFE\x41\x00\x42", 5), {u"A"}},
        {"windows-1251", "\xC6\xE8\n", {u"\u0416\u0438"}},
        {"", "\xE9", {u"\xFFE9"}},
    };
    for (int32_t bufferSize : {1, 2, 3, 1024})
    {
        for (const Case& c : cases)
        {
            YMemoryStream stream;
            FillReader(stream, c.bytes);
            YTextReader reader(&stream, c.encoding, bufferSize);
            YString line;
            for (const std::u16string& expected : c.lines)
            {
                EXPECT_TRUE(reader.ReadLine(line)) << c.encoding << " " << bufferSize;
                EXPECT_EQ(Units(line), expected) << c.encoding << " " << bufferSize;
            }
            EXPECT_FALSE(reader.ReadLine(line)) << c.encoding << " " << bufferSize;
            EXPECT_TRUE(line.IsEmpty());
        }
    }
}

TEST(YTextReaderTest, CodecCanChangeBetweenLines)
{
    YMemoryStream stream;
    FillReader(stream, "\xC3\xA9\n\xC3\xA9\n");
    YTextReader reader(&stream, "utf-8", 1);
    YString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(Units(line), u"\u00E9");
    reader.SetCodec(YEncoding::GetCodec("windows-1252"));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(Units(line), u"\u00C3\u00A9");
}

TEST(YTextReaderTest, EnsureDataThrowsWhenTheStreamHasNoMore)
{
    YMemoryStream stream;
    FillReader(stream, "ab");
    YTextReader reader(&stream, "utf8", 4);
    reader.EnsureBytes(2);
    EXPECT_EQ(reader.GetBuffer().TakeByte(), 'a');
    EXPECT_EQ(reader.GetBuffer().TakeByte(), 'b');
    try
    {
        reader.EnsureData();
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeStreamData);
        EXPECT_TRUE(e.message == YString("No more data in source stream."));
    }
    EXPECT_THROW(reader.EnsureBytes(1), YException);
    EXPECT_THROW(YTextReader(&stream, "no-such-encoding", 4), YException);
}

TEST(YTextReaderTest, WriterBuffersAKilobyteAndFlushesOnDetach)
{
    CountingStream stream;
    {
        YTextWriter writer(&stream, "utf-8");
        writer.WriteString(YString::FromUTF8(std::string(1500, 'a').c_str()));
        EXPECT_EQ(stream.writes, std::vector<int32_t>{1024});
        writer.WriteLine(YString(u"\u00E9"));
        writer.Detach();
        EXPECT_EQ(stream.writes, (std::vector<int32_t>{1024, 479}));
        writer.WriteString("ignored while detached");
    }
    EXPECT_EQ(stream.GetSize(), 1503);
    std::string tail(static_cast<const char*>(stream.GetData()) + 1500, 3);
    EXPECT_EQ(tail, "\xC3\xA9\n");
}

TEST(YTextReaderTest, WriterDestructionWritesPendingBytes)
{
    YMemoryStream stream;
    {
        YTextWriter writer(&stream, "ISO-8859-2");
        writer.WriteLine(YString(u"\u0104x"));
    }
    EXPECT_EQ(std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize())), "\xA1x\n");
}

TEST(YTextReaderTest, UTF16WriterNeverSplitsAUnitAcrossBlocks)
{
    CountingStream stream;
    YTextWriter writer(&stream, "utf-16");
    std::u16string text(700, u'\u0416');
    writer.WriteString(YString(text.data(), int(text.size())));
    writer.Detach();
    // The mark goes straight to the stream; units follow in even-sized blocks.
    ASSERT_GE(stream.writes.size(), 3u);
    EXPECT_EQ(stream.writes[0], 1);
    EXPECT_EQ(stream.writes[1], 1);
    for (size_t i = 2; i < stream.writes.size(); ++i)
        EXPECT_EQ(stream.writes[i] % 2, 0);
    stream.Seek(0, YStream::SeekBegin);
    YTextReader reader(&stream, "utf-16", 7);
    YString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(Units(line), text);
}
