// Tests of YBufferingStream: block collection, flushing, hand-out and the default and CBC processors.
#include "text/streams/YBufferingStream.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// A toy block code: each byte is XORed with a mask and rotated by its index within the block, so that
// encoded blocks differ from plain ones and the byte order inside a block matters.
class XorStream : public YBufferingStream
{
public:
    // A null processor selects the stream's default one. Plain and encoded blocks get the same
    // size, so an encoded block can be compared with its plain block index by index.
    XorStream(YStream* inner, int32_t mode, bool cbc, int32_t size = 8)
        : YBufferingStream(inner, mode)
    {
        SetBlockProcessor(cbc ? new CBCBlockModification() : nullptr);
        SetBlockSizes(size, size);
    }
    // A stream whose block sizes were never set.
    explicit XorStream(YStream* inner)
        : YBufferingStream(inner, 0)
    {
    }

    // Byte 0x00 at index 1 becomes 0xA5 + 17 = 0xB6. Sums above 255 wrap through the cast, which
    // loses nothing because Decode wraps the same way.
    static uint8_t Encode(uint8_t byte, int index) { return uint8_t((byte ^ 0xA5) + index * 17); }
    // Undoes Encode in reverse order: 0xB6 at index 1 gives 0xB6 - 17 = 0xA5, and the XOR brings
    // back 0x00. The inner cast wraps a negative difference into a byte before the XOR.
    static uint8_t Decode(uint8_t byte, int index) { return uint8_t(uint8_t(byte - index * 17) ^ 0xA5); }

protected:
    // The plain block size bounds the loop over both buffers, which holds because the constructor
    // sets the two sizes equal.
    void EncodeBlock(const uint8_t* plain, uint8_t* encoded) override
    {
        for (int i = 0; i < GetPlainBlockSize(); ++i)
            encoded[i] = Encode(plain[i], i);
    }
    void DecodeBlock(const uint8_t* encoded, uint8_t* plain) override
    {
        for (int i = 0; i < GetPlainBlockSize(); ++i)
            plain[i] = Decode(encoded[i], i);
    }
};

// Gives 11, 48, 85, 122 and so on, modulo 256. As 37 is odd, values repeat only after 256 bytes,
// so no two blocks in these tests are alike and swapped or repeated blocks show up.
Bytes Pattern(size_t n)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 37 + 11);
    return bytes;
}

Bytes Contents(YMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetData());
    return Bytes(data, data + stream.GetSize());
}

// Writes `data` in pieces of `piece` bytes through a new stream and flushes it.
Bytes WriteThrough(const Bytes& data, bool cbc, size_t piece)
{
    // Each call builds a new inner stream and a new coder, so no chaining state passes from one
    // call to the next.
    YMemoryStream inner;
    XorStream stream(&inner, 1, cbc);
    // The last piece is cut to what is left: 20 bytes in pieces of 7 are written as 7, 7 and 6.
    for (size_t at = 0; at < data.size(); at += piece)
        stream.Write(data.data() + at, int32_t(std::min(piece, data.size() - at)));
    // Pushes out the bytes that do not fill a block. Without it up to 7 bytes would still sit in
    // the stream when the contents are taken.
    stream.FlushBlock();
    return Contents(inner);
}

// Reads the whole inner data back in pieces of `piece` bytes; `last` receives the last read's result.
Bytes ReadThrough(const Bytes& encoded, bool cbc, int32_t piece, int32_t* last = nullptr)
{
    YMemoryStream inner;
    inner.Write(encoded.data(), int32_t(encoded.size()));
    // Writing left the mark at the end, so it goes back to the start before the decoder reads.
    inner.Seek(0, YStream::SeekBegin);
    XorStream stream(&inner, 0, cbc);
    Bytes result;
    for (;;)
    {
        Bytes chunk(static_cast<size_t>(piece));
        int32_t got = stream.Read(chunk.data(), piece);
        // Takes just the bytes the read reported; the rest of the chunk is still zero filler.
        result.insert(result.end(), chunk.begin(), chunk.begin() + got);
        if (last)
            *last = got;
        // A result below the requested count marks the end. When the data is an exact multiple of
        // the piece, one more read returning 0 ends the loop: 8 bytes in pieces of 8 give 8, then
        // 0.
        if (got < piece)
            break;
    }
    return result;
}

// The CBC layout computed directly: full blocks E(P xor C(i-1)), the short rest XORed with the start of
// the previous full plain block.
Bytes ExpectedCBC(const Bytes& data)
{
    Bytes out;
    // The chain starts as zeros, so the first block is encoded as if it had no predecessor.
    uint8_t chain[8] = {};
    const uint8_t* previous = nullptr;
    size_t at = 0;
    for (; at + 8 <= data.size(); at += 8)
    {
        // On the right side chain[i] still holds the byte of the previous encoded block. Each
        // index is read before it is overwritten, so one array serves as both input and output.
        for (int i = 0; i < 8; ++i)
            chain[i] = XorStream::Encode(uint8_t(data[at + size_t(i)] ^ chain[i]), i);
        out.insert(out.end(), chain, chain + 8);
        // Points at the plain block, not the encoded one, because the short rest is mixed with
        // plain bytes.
        previous = data.data() + at;
    }
    // For 20 bytes the loop above stops at 16 with previous at 8, so bytes 16 to 19 are XORed with
    // bytes 8 to 11. With fewer than 8 bytes previous stays null and the data passes unchanged.
    for (size_t i = 0; at + i < data.size(); ++i)
        out.push_back(uint8_t(data[at + i] ^ (previous ? previous[i] : 0)));
    return out;
}

} // namespace

TEST(YBufferingStreamTest, CBCStreamHasTheChainedLayoutAndTheSameLength)
{
    // The lengths cover nothing, less than a block, one block, two blocks, and full blocks with a
    // rest of 4 and of 7.
    for (size_t length : {size_t(0), size_t(1), size_t(5), size_t(8), size_t(16), size_t(20), size_t(63)})
    {
        SCOPED_TRACE(length);
        const Bytes data = Pattern(length);
        const Bytes expected = ExpectedCBC(data);
        EXPECT_EQ(WriteThrough(data, true, 1000), expected);
        // Pieces of 3 do not divide a block of 8, so block boundaries fall inside single writes.
        // The result must match the one big write above.
        EXPECT_EQ(WriteThrough(data, true, 3), expected);
    }
}

TEST(YBufferingStreamTest, CBCShortTailIsTheTailXorTheStartOfThePreviousBlock)
{
    const Bytes data = Pattern(20);
    const Bytes written = WriteThrough(data, true, 20);
    // Stops the test here on a wrong length, since the loop below indexes up to byte 19.
    ASSERT_EQ(written.size(), 20u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(written[size_t(16 + i)], uint8_t(data[size_t(16 + i)] ^ data[size_t(8 + i)]));
}

TEST(YBufferingStreamTest, CBCWithoutAFullBlockWritesThePlainBytes)
{
    // Five bytes never fill the block of 8, so there is no earlier block to mix in, and the bytes
    // pass unchanged in both directions.
    const Bytes data = Pattern(5);
    EXPECT_EQ(WriteThrough(data, true, 5), data);
    EXPECT_EQ(ReadThrough(data, true, 100), data);
}

TEST(YBufferingStreamTest, ReadsBackWhatWasWrittenWhateverThePieceSizes)
{
    for (bool cbc : {false, true})
    {
        for (size_t length : {size_t(0), size_t(7), size_t(8), size_t(20), size_t(64), size_t(100)})
        {
            const Bytes data = Pattern(length);
            const Bytes encoded = WriteThrough(data, cbc, 7);
            // Reading in 1, 3, 8 and 4096 bytes takes parts of a block, exactly one block, and
            // everything at once. The data was written in sevens, so read and write boundaries
            // differ.
            for (int32_t piece : {1, 3, 8, 4096})
            {
                SCOPED_TRACE(testing::Message()
                             << "cbc " << cbc << " length " << length << " piece " << piece);
                Bytes back = ReadThrough(encoded, cbc, piece);
                if (!cbc)
                {
                    // The default processor pads the last block with zero bytes, which come back.
                    ASSERT_EQ(back.size(), (length + 7) / 8 * 8);
                    // A length of 20 comes back as (20 + 7) / 8 * 8 = 24 bytes, so bytes 20 to 23
                    // must be zero. They are cut off afterwards so that one comparison serves both
                    // processors.
                    for (size_t i = length; i < back.size(); ++i)
                        EXPECT_EQ(back[i], 0);
                    back.resize(length);
                }
                EXPECT_EQ(back, data);
            }
        }
    }
}

// Twenty bytes in pieces of 3 take six full reads, 18 bytes, and a seventh that returns 2. The
// short rest therefore ends the data without padding.
TEST(YBufferingStreamTest, LastPieceOfAChainedStreamIsShort)
{
    int32_t last = -1;
    const Bytes data = Pattern(20);
    EXPECT_EQ(ReadThrough(WriteThrough(data, true, 20), true, 3, &last), data);
    EXPECT_EQ(last, 2);
}

TEST(YBufferingStreamTest, DefaultProcessorPadsTheLastBlock)
{
    const Bytes data = Pattern(5);
    const Bytes written = WriteThrough(data, false, 5);
    ASSERT_EQ(written.size(), 8u);
    // Padding happens before encoding, so the three filler positions hold encoded zeros that
    // differ by index, not plain zeros.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(written[size_t(i)], XorStream::Encode(i < 5 ? data[size_t(i)] : 0, i));
}

TEST(YBufferingStreamTest, FullBlocksAreWrittenAtOnceAndFlushAddsNothing)
{
    YMemoryStream inner;
    XorStream stream(&inner, 1, true);
    const Bytes data = Pattern(16);
    // Five bytes do not fill a block, so nothing may reach the inner stream yet.
    stream.Write(data.data(), 5);
    EXPECT_EQ(inner.GetSize(), 0);
    // Eleven more bytes bring the total to 16, which completes two blocks within one call and
    // leaves nothing for the flush.
    stream.Write(data.data() + 5, 11);
    EXPECT_EQ(inner.GetSize(), 16);
    stream.FlushBlock();
    EXPECT_EQ(inner.GetSize(), 16);
}

TEST(YBufferingStreamTest, SameDataGivesTheSameBytes)
{
    // Forty-one bytes are five blocks and a rest of 1, so the comparison includes the short tail
    // as well as the chain.
    const Bytes data = Pattern(41);
    EXPECT_EQ(WriteThrough(data, true, 41), WriteThrough(data, true, 2));
}

TEST(YBufferingStreamTest, UninitialisedStreamRefusesReadAndWrite)
{
    YMemoryStream inner;
    XorStream stream(&inner);
    uint8_t byte = 0;
    // The first pass tries a write and the second a read. Both must fail with the same code and
    // text, and ADD_FAILURE is reached when the call returns normally.
    for (int op = 0; op < 2; ++op)
    {
        try
        {
            if (op == 0)
                stream.Write(&byte, 1);
            else
                stream.Read(&byte, 1);
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.code, YException::CodeNotInitialized);
            EXPECT_TRUE(e.message == YString("Buffering stream has not been initialized."));
        }
    }
    // Stands outside the try block: flushing a stream that was never set up has to return quietly,
    // as an exception here would fail the test.
    stream.FlushBlock();
}

TEST(YBufferingStreamTest, ReadOfNothingAndAtTheEndGivesZero)
{
    const Bytes encoded = WriteThrough(Pattern(8), true, 8);
    YMemoryStream inner;
    inner.Write(encoded.data(), int32_t(encoded.size()));
    inner.Seek(0, YStream::SeekBegin);
    XorStream stream(&inner, 0, true);
    uint8_t buffer[16];
    // Asking for 0 bytes must not use anything up, which the full 8 bytes of the next read
    // confirm.
    EXPECT_EQ(stream.Read(buffer, 0), 0);
    EXPECT_EQ(stream.Read(buffer, 16), 8);
    EXPECT_EQ(stream.Read(buffer, 16), 0);
}

TEST(YBufferingStreamTest, TruncatedEncodedBlockStaysInsideItsBuffers)
{
    // With the default processor a cut block still decodes (to wrong bytes) without reading past it.
    const Bytes encoded = WriteThrough(Pattern(16), false, 16);
    // Eleven bytes are one whole block and three bytes of the second. The default processor still
    // delivers a full block for the remainder, hence 16 bytes in the end.
    const Bytes cut(encoded.begin(), encoded.begin() + 11);
    EXPECT_EQ(ReadThrough(cut, false, 5).size(), 16u);
}
