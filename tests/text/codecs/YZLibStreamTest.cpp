// Tests of YZLibStream: deflating into and inflating from another stream, levels, damage and the cap.
#include "text/codecs/YZLibStream.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

namespace
{

// Compares what YZLibStream writes with the output of zlib's own one-call compression, and reads
// packed documents back. Deflate collects a packed document in memory, Reference makes the
// expected bytes, and InflateFailure reads bad data until it throws. A stream is first bound to an
// inner stream and a direction by Initialize. When deflating, Finish has to come before Close,
// which otherwise throws.
std::string Contents(YMemoryStream& stream)
{
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

// What zlib's one-call compression gives at a level, as a reference.
std::string Reference(const std::string& data, int level)
{
    // compressBound gives the largest size the result can have. The variable then receives the
    // real length, to which the text is cut.
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

// The default piece is larger than any sample used here, so the document goes in with one Write.
// An empty document makes no Write call at all, just Finish. The piece must be positive or the
// loop would not advance.
std::string Deflate(const std::string& data, int32_t quality, int32_t piece = 1 << 30)
{
    YMemoryStream target;
    YZLibStream zip;
    zip.Initialize(&target, YZLibStream::ModeDeflate, quality);
    for (size_t at = 0; at < data.size(); at += size_t(piece))
        zip.Write(data.data() + at, int32_t(std::min(data.size() - at, size_t(piece))));
    zip.Finish();
    zip.Close();
    return Contents(target);
}

std::string SampleDocument(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    const char* words[] = {"<settings ", "a=\"1\" ", "<b/>\n", "value", "0.5", "\t", "</c>\n"};
    std::string text;
    while (text.size() < size)
        text += words[random() % 7];
    text.resize(size);
    return text;
}

YException InflateFailure(const std::string& bytes)
{
    YMemoryStream source;
    source.Write(bytes.data(), int32_t(bytes.size()));
    source.Seek(0, YStream::SeekBegin);
    YZLibStream zip;
    zip.Initialize(&source, YZLibStream::ModeInflate);
    char buffer[4096];
    try
    {
        // The data itself is dropped. The loop goes on while the buffer is filled completely and
        // ends with a short read or with the expected exception.
        while (zip.Read(buffer, sizeof buffer) == int32_t(sizeof buffer))
        {
        }
    }
    catch (const YException& e)
    {
        return e;
    }
    ADD_FAILURE() << "inflating did not fail";
    // ADD_FAILURE records the failure but does not leave the function, so an exception object
    // still has to be returned.
    return YException(YString(), YString(), -1);
}

} // namespace

TEST(YZLibStreamTest, QualityMapsToTheZlibLevel)
{
    struct Case
    {
        int32_t quality;
        int level;
    };
    // The rows follow (quality - 1) / 10 in whole numbers, held at 9: 10 gives 0, 11 gives 1, 90
    // gives 8, 91 gives 9 and 250 stays at 9.
    const Case cases[] = {{0, 0}, {5, 0}, {10, 0}, {11, 1}, {55, 5}, {90, 8}, {91, 9}, {100, 9}, {250, 9}};
    std::string document = SampleDocument(20000, 1);
    for (const Case& c : cases)
        EXPECT_EQ(Deflate(document, c.quality), Reference(document, c.level)) << c.quality;
}

TEST(YZLibStreamTest, OutputDoesNotDependOnHowTheInputIsCut)
{
    std::string document = SampleDocument(50000, 2);
    std::string whole = Deflate(document, 100);
    // 50000 writes of one byte must give the same stream as one write, so Write may not flush the
    // compressor after each call.
    EXPECT_EQ(Deflate(document, 100, 1), whole);
    EXPECT_EQ(Deflate(document, 100, 4095), whole);
}

TEST(YZLibStreamTest, EmptyInputMakesACompleteStreamThatInflatesToNothing)
{
    std::string empty = Deflate(std::string(), 100);
    // Even without input, Finish has to write the header and the trailer, as zlib does.
    EXPECT_EQ(empty, Reference(std::string(), 9));
    YMemoryStream source;
    source.Write(empty.data(), int32_t(empty.size()));
    source.Seek(0, YStream::SeekBegin);
    YZLibStream zip;
    zip.Initialize(&source, YZLibStream::ModeInflate);
    char buffer[16];
    EXPECT_EQ(zip.Read(buffer, 16), 0);
}

TEST(YZLibStreamTest, OneByteReadsGiveTheDocumentBack)
{
    std::string document = SampleDocument(30000, 3);
    std::string packed = Deflate(document, 100);
    YMemoryStream source;
    source.Write(packed.data(), int32_t(packed.size()));
    // Writing left the position at the end, so without the rewind the inflater would find no data.
    source.Seek(0, YStream::SeekBegin);
    YZLibStream zip;
    zip.Initialize(&source, YZLibStream::ModeInflate);
    std::string back;
    char byte;
    while (zip.Read(&byte, 1) == 1)
        back += byte;
    EXPECT_EQ(back, document);
    // Counts the bytes handed out, not the packed bytes consumed.
    EXPECT_EQ(zip.GetPosition(), int64_t(document.size()));
    // Reads after the end keep answering 0, also when the last request was filled exactly.
    EXPECT_EQ(zip.Read(&byte, 1), 0);
    EXPECT_EQ(zip.Read(&byte, 1), 0);
    EXPECT_EQ(zip.GetSubStream(), &source);
}

TEST(YZLibStreamTest, SeekForwardSkipsUncompressedBytes)
{
    std::string document = SampleDocument(10000, 4);
    std::string packed = Deflate(document, 100);
    YMemoryStream source;
    source.Write(packed.data(), int32_t(packed.size()));
    source.Seek(0, YStream::SeekBegin);
    YZLibStream zip;
    zip.Initialize(&source, YZLibStream::ModeInflate);
    // Nothing has been read yet, so skipping 5000 bytes from here leads to offset 5000 of the
    // document.
    zip.Seek(5000, YStream::SeekCurrent);
    char buffer[10];
    // Stops on a short read, because the next line uses all 10 bytes of the buffer.
    ASSERT_EQ(zip.Read(buffer, 10), 10);
    EXPECT_EQ(std::string(buffer, 10), document.substr(5000, 10));
    // Going back to the start is refused while inflating.
    EXPECT_THROW(zip.Seek(0, YStream::SeekBegin), YException);
}

TEST(YZLibStreamTest, DamagedOrTruncatedDataThrowsTheInvalidContentError)
{
    std::string packed = Deflate(SampleDocument(20000, 5), 100);
    struct Case
    {
        const char* name;
        std::string bytes;
        int32_t code;
    };
    std::string flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    // The message is the same for all rows, but the code differs: data that merely ends too early
    // gives CodeGeneral, and data that is wrong gives CodeStreamData. The length 6 in the last row
    // keeps the zero bytes in the string.
    const Case cases[] = {
        {"plain text", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings/>\n",
         YException::CodeStreamData},
        {"first half", packed.substr(0, packed.size() / 2), YException::CodeGeneral},
        {"empty", std::string(), YException::CodeGeneral},
        {"flipped byte", flipped, YException::CodeStreamData},
        {"preset dictionary", std::string("\x78\xBB\x00\x00\x00\x01", 6), YException::CodeStreamData},
    };
    for (const Case& c : cases)
    {
        YException e = InflateFailure(c.bytes);
        EXPECT_EQ(e.code, c.code) << c.name;
        EXPECT_TRUE(e.message == YString("Source compressed stream has invalid content.")) << c.name;
    }
}

TEST(YZLibStreamTest, InflatedOutputBeyondTheCapFailsLikeDamagedData)
{
    // 3 MiB of zeros, which shrink to less than 10000 bytes.
    std::string bomb = Deflate(std::string(3 << 20, '\0'), 100);
    EXPECT_LT(bomb.size(), 10000u);
    struct Case
    {
        int64_t limit;
        bool fails;
    };
    // The limit is inclusive: exactly 3 << 20 bytes may come out, and a limit one byte lower
    // fails.
    const Case cases[] = {
        {1 << 20, true}, {(3 << 20) - 1, true}, {3 << 20, false}, {YZLibStream::kDefaultOutputLimit, false}};
    for (const Case& c : cases)
    {
        YMemoryStream source;
        source.Write(bomb.data(), int32_t(bomb.size()));
        source.Seek(0, YStream::SeekBegin);
        YZLibStream zip;
        zip.Initialize(&source, YZLibStream::ModeInflate);
        zip.SetOutputLimit(c.limit);
        std::string buffer(1 << 16, '\0');
        int64_t total = 0;
        bool failed = false;
        try
        {
            int32_t got;
            // 3 MiB are exactly 48 buffers of 64 KiB, so the intact case ends with a read of 0 and
            // not with a short one.
            while ((got = zip.Read(buffer.data(), int32_t(buffer.size()))) > 0)
            {
                total += got;
                if (got < int32_t(buffer.size()))
                    break;
            }
        }
        catch (const YException& e)
        {
            failed = true;
            EXPECT_EQ(e.code, YException::CodeStreamData);
        }
        EXPECT_EQ(failed, c.fails) << c.limit;
        // Also checked after a failure: the bytes handed out before the exception must stay within
        // the limit.
        EXPECT_LE(total, c.limit);
    }
}

TEST(YZLibStreamTest, ClosingAnUnfinishedDeflatingStreamThrows)
{
    YMemoryStream target;
    {
        // The inner scope destroys the stream while its data is still unfinished.
        YZLibStream zip;
        zip.Initialize(&target, YZLibStream::ModeDeflate, 100);
        zip.Write("abc", 3);
        try
        {
            zip.Close();
            ADD_FAILURE();
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.code, YException::CodeStreamData);
            EXPECT_TRUE(e.message == YString("ZLIB stream has not been terminated."));
        }
        // The failed Close must leave the inner stream attached.
        EXPECT_EQ(zip.GetSubStream(), &target);
        // Destruction drops the unfinished data without throwing.
    }
    // A stream that was never initialized can be closed, and it has no inner stream.
    YZLibStream detached;
    detached.Close();
    EXPECT_EQ(detached.GetSubStream(), nullptr);
}

TEST(YZLibStreamTest, WrongDirectionIsNotProvided)
{
    YMemoryStream inner;
    YZLibStream zip;
    zip.Initialize(&inner, YZLibStream::ModeInflate);
    try
    {
        zip.Write("x", 1);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeNotImplemented);
    }
    YZLibStream writer;
    writer.Initialize(&inner, YZLibStream::ModeDeflate, 100);
    char byte;
    EXPECT_THROW(writer.Read(&byte, 1), YException);
    // The refused Read must leave the writer usable, because an exception from Finish would fail
    // the test.
    writer.Finish();
}
