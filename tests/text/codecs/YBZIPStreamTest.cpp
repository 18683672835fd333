// Tests of YBZIPStream: bzip2 data inflated as it is read, and every way the data can be damaged.
#include "text/codecs/YBZIPStream.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <bzlib.h>

#include <string>
#include <vector>

namespace
{
// Packs repeatable sample text with the bzip2 library and reads it back through YBZIPStream.
// Compress and Sample make the input, and ReadAll calls Read until it returns less than was asked
// for. Intact data must come back unchanged in different piece sizes, while damaged, cut or
// over-limit data must make Read throw one and the same error.
std::string Compress(const std::string& plain)
{
    // The bzip2 library asks for room for the input plus 1 percent plus 600 bytes, so this is
    // enough even for text that does not shrink.
    std::vector<char> out(plain.size() + plain.size() / 100 + 700);
    // Holds the capacity before the call and the packed length after it.
    unsigned size = unsigned(out.size());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(plain.data()),
                                       unsigned(plain.size()), 9, 0, 0),
              BZ_OK);
    return std::string(out.data(), size);
}

// The numbers run 0, 919, 838 and so on, so the text varies but is the same in each run. The last
// line is cut to hit the size exactly.
std::string Sample(size_t size)
{
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += "line " + std::to_string(i * 7919 % 1000) + "\n";
    text.resize(size);
    return text;
}

// Reads everything in pieces of `piece` bytes.
std::string ReadAll(YBZIPStream& stream, int32_t piece)
{
    std::string out;
    std::vector<char> buffer(static_cast<size_t>(piece));
    for (;;)
    {
        int32_t got = stream.Read(buffer.data(), piece);
        out.append(buffer.data(), size_t(got));
        // A short read marks the end. When the data is a multiple of piece, one more call returns
        // 0: 4096 bytes in pieces of 1 take 4097 calls.
        if (got < piece)
            return out;
    }
}
} // namespace

TEST(YBZIPStreamTest, InflatesWhatBZip2WroteInAnyPieceSize)
{
    for (size_t size : {size_t(0), size_t(1), size_t(4096), size_t(300000)})
    {
        const std::string plain = Sample(size);
        const std::string packed = Compress(plain);
        for (int32_t piece : {1, 777, 65536})
        {
            if (piece == 1 && size > 5000)
                continue;
            YMemoryStream source;
            source.Attach(packed.data(), int32_t(packed.size()));
            YBZIPStream stream;
            stream.Init(&source, false, 100);
            EXPECT_EQ(ReadAll(stream, piece), plain) << size << " " << piece;
            EXPECT_TRUE(stream.IsEnd());
            // The position counts inflated bytes, not the packed bytes taken from the source.
            EXPECT_EQ(stream.GetPosition(), int64_t(size));
            char byte;
            EXPECT_EQ(stream.Read(&byte, 1), 0);
        }
    }
}

TEST(YBZIPStreamTest, DamagedTruncatedOrOversizedDataFailsWithTheStreamError)
{
    const std::string plain = Sample(20000);
    const std::string packed = Compress(plain);
    std::string flipped = packed;
    // XOR with a value other than zero is certain to change the byte.
    flipped[packed.size() / 2] ^= 0x55;
    struct Case
    {
        const char* name;
        std::string data;
        int64_t limit;
    };
    // The last row holds undamaged data: 20000 inflated bytes against a limit of 1000 give the
    // same error as damage.
    const Case cases[] = {
        {"flipped", flipped, YBZIPStream::kDefaultOutputLimit},
        {"truncated", packed.substr(0, packed.size() - 9), YBZIPStream::kDefaultOutputLimit},
        {"header only", packed.substr(0, 4), YBZIPStream::kDefaultOutputLimit},
        {"empty", std::string(), YBZIPStream::kDefaultOutputLimit},
        {"no bzip2", std::string("plain text, not compressed"), YBZIPStream::kDefaultOutputLimit},
        {"over the cap", packed, 1000},
    };
    for (const Case& c : cases)
    {
        YMemoryStream source;
        source.Attach(c.data.data(), int32_t(c.data.size()));
        YBZIPStream stream;
        stream.Init(&source, false, 100);
        stream.SetOutputLimit(c.limit);
        // Init and SetOutputLimit stay outside the catch, so bad data must not make them throw;
        // the error has to come from reading.
        YException error = YCatchException([&] { ReadAll(stream, 4096); });
        EXPECT_EQ(error.message, YString("Source compressed stream has invalid content.")) << c.name;
        EXPECT_EQ(error.code, YException::CodeStreamData) << c.name;
    }
}

TEST(YBZIPStreamTest, ADetachedStreamHasNoDecompressor)
{
    YBZIPStream stream;
    stream.Init(nullptr, false, 100);
    EXPECT_EQ(stream.GetSubStream(), nullptr);
    char byte;
    EXPECT_EQ(YCatchException([&] { stream.Read(&byte, 1); }).code, YException::CodeNotImplemented);
    EXPECT_EQ(YCatchException([&] { stream.Init(nullptr, true, 100); }).code, YException::CodeNotImplemented);
    // Closing with no stream attached must not throw, or the test would fail here.
    stream.Close();
}
