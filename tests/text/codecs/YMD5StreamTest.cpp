// Tests of YMD5Stream, the generic hash block collector and YGetMD5Text against RFC 1321 digests.
#include "text/codecs/YMD5Stream.h"

#include "core/YException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Checks MD5 digests against fixed reference texts, and the block collection of YHashStream
// through a small hash defined here. Digest feeds a message in chosen piece sizes, because the
// result must not depend on how the input is cut. Data goes in through Write, Finish closes the
// last block, and the digest is read after that. The fixed digests belong to the exact byte
// pattern of Message, so changing its formula invalidates them.
std::vector<uint8_t> Message(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

std::string Digest(const std::vector<uint8_t>& bytes, const std::vector<size_t>& pieces)
{
    YMD5Stream md5;
    size_t at = 0, k = 0;
    while (at < bytes.size())
    {
        // The piece sizes are used in turn and start over at the end of the list; an empty list
        // means one single write. A size of 0 in the list would keep the loop from ending.
        size_t piece = pieces.empty() ? bytes.size() : pieces[k++ % pieces.size()];
        // The last piece is cut to what is left: 65 bytes with pieces of 63 and 65 are written as
        // 63 and 2.
        piece = std::min(piece, bytes.size() - at);
        md5.Write(bytes.data() + at, int32_t(piece));
        at += piece;
    }
    md5.Finish();
    return YTestText(md5.GetHashText());
}

// The generic collector: sums each block into a running value.
class SumHash : public YHashStream
{
public:
    SumHash() { SetBlockSize(4); }
    void WriteDigest(YStream& stream) override { stream.Write(&sum, 1); }
    int32_t GetDigestSize() override { return 1; }
    // Sets the block size to 0, the state in which Write must refuse data.
    void Uninitialise() { SetBlockSize(0); }
    uint8_t sum = 0;
    int blocks = 0;

protected:
    void ProcessBlock(const uint8_t* block) override
    {
        ++blocks;
        // Multiplying before adding makes the sum depend on the order of the bytes, so swapped
        // bytes would be noticed.
        for (int i = 0; i < 4; ++i)
            sum = uint8_t(sum * 3 + block[i]);
    }
};

} // namespace

TEST(YMD5StreamTest, TextsGiveTheRFCDigests)
{
    struct Case
    {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases)
    {
        // Each text goes through four routes to the digest: two ways of making the string, the
        // stream itself and the one-call function on raw bytes.
        EXPECT_EQ(YTestText(YGetMD5Text(YString::FromUTF8(c.text))), c.digest) << c.text;
        EXPECT_EQ(YTestText(YGetMD5Text(YString::Borrow(c.text))), c.digest) << c.text;
        YMD5Stream md5;
        md5.Write(c.text, int32_t(std::string(c.text).size()));
        md5.Finish();
        EXPECT_EQ(YTestText(YGetDigestText(md5)), c.digest) << c.text;
        EXPECT_EQ(YTestText(YComputeMD5Text(c.text, int64_t(std::string(c.text).size()))), c.digest)
            << c.text;
    }
}

TEST(YMD5StreamTest, LengthsAroundTheBlockEndGiveTheReferenceDigests)
{
    struct Case
    {
        size_t length;
        const char* digest;
    };
    // MD5 appends one marker byte and an 8-byte length. 55 + 1 + 8 fills a block of 64 exactly,
    // while 56 bytes already need a second block.
    const Case cases[] = {
        {55, "52C0E574E1198DE5FE3F8F11440DCB1B"}, {56, "46C9907FC908EE68B1E7B8E71286A518"},
        {63, "A62F6D59E837867693F042F5B8F5A236"}, {64, "7160B8FB5E9E4023D549C3971FBAEEAD"},
        {65, "70BD662E7AEFBDA85A0F7244167B7897"}, {1000, "10046F077F2082AC19676B8079F1CB1A"},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> message = Message(c.length);
        for (const std::vector<size_t>& pieces : {std::vector<size_t>{}, std::vector<size_t>{1},
                                                  std::vector<size_t>{63, 65}, std::vector<size_t>{64}})
            EXPECT_EQ(Digest(message, pieces), c.digest) << c.length;
    }
}

TEST(YMD5StreamTest, AccentedLetterDigestsLikeItsBaseLetter)
{
    // The letter is reduced to e before hashing; its UTF-8 bytes C3 A9 would give another digest.
    EXPECT_EQ(YTestText(YGetMD5Text(YString(u'\u00E9'))), YTestText(YGetMD5Text("e")));
}

TEST(YMD5StreamTest, DigestIsSixteenBytesAndResetStartsOver)
{
    YMD5Stream md5;
    md5.Write("abc", 3);
    md5.Finish();
    YMemoryStream digest;
    md5.WriteDigest(digest);
    EXPECT_EQ(digest.GetSize(), 16);
    EXPECT_EQ(md5.GetDigestSize(), 16);
    md5.Reset();
    md5.Finish();
    // This is the digest of no input, so nothing of abc may survive Reset.
    EXPECT_EQ(YTestText(md5.GetHashText()), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(YMD5StreamTest, GenericCollectorProcessesFullAndPaddedBlocks)
{
    SumHash hash;
    hash.Write("\x01\x02\x03\x04\x05", 5);
    // The first four bytes are processed at once, and the fifth waits until Finish fills its block
    // with zeros.
    EXPECT_EQ(hash.blocks, 1);
    hash.Finish();
    EXPECT_EQ(hash.blocks, 2);
    uint8_t expected = 0;
    // The running value goes 1, 5, 18, 58, 179, then 537 cut to 25, then 75 and 225.
    for (uint8_t b : {1, 2, 3, 4, 5, 0, 0, 0})
        expected = uint8_t(expected * 3 + b);
    EXPECT_EQ(hash.sum, expected);
    // A digest of one byte is written as two characters.
    EXPECT_EQ(YTestText(hash.GetHashText()).size(), 2u);

    hash.Uninitialise();
    try
    {
        hash.Write("x", 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeGeneral);
        EXPECT_TRUE(e.message == YString("Cryptographic hash stream has not been initialized."));
    }
}
