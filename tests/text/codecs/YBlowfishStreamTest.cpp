// Tests of YBlowfishStream: the block cipher against known vectors, the key forms and the chained stream.
#include "text/codecs/YBlowfishStream.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Takes two digits per step, so "4597" gives 0x45 and 0x97. An odd last digit is dropped, and
// std::stoi throws if a pair does not start with a hex digit.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const uint8_t* bytes, size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < n; ++i)
    {
        // The high four bits come first: 0x4F gives 4 and then F.
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Published vectors read each 32-bit half big-endian; this cipher reads them little-endian.
Bytes SwapHalves(Bytes block)
{
    // 01234567 89ABCDEF becomes 67452301 EFCDAB89. Swapping twice restores the block, so the same
    // function serves for plain text and for cipher text. The block must hold at least 8 bytes.
    std::swap(block[0], block[3]);
    std::swap(block[1], block[2]);
    std::swap(block[4], block[7]);
    std::swap(block[5], block[6]);
    return block;
}

// A key text made of raw bytes (each character carries one byte in its low 8 bits).
YString KeyText(const Bytes& bytes)
{
    // The range constructor widens each byte to one unit, so 0xFF becomes U+00FF. The length is
    // passed on explicitly because a key may contain zero bytes.
    std::u16string units(bytes.begin(), bytes.end());
    return YString(units.data(), int(units.size()));
}

// Runs one block through a fresh cipher, so no key or chain state carries over between calls.
// EncryptBlock works on the two buffers given to it; the stream is there because the constructor
// takes one.
Bytes Encrypt(const YString& key, const Bytes& plain)
{
    YMemoryStream unused;
    YBlowfishStream cipher(&unused, 1);
    cipher.SetKeyText(key);
    Bytes out(8);
    cipher.EncryptBlock(plain.data(), out.data());
    return out;
}

Bytes Pattern(size_t n)
{
    Bytes bytes(n);
    // The value is cut to 8 bits: index 8 gives 235 and index 9 gives 264 - 256 = 8. As 29 is odd,
    // no value repeats within 256 bytes.
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 29 + 3);
    return bytes;
}

} // namespace

TEST(YBlowfishStreamTest, EmptyKeyEnciphersZerosToTheKnownBlock)
{
    EXPECT_EQ(Encrypt(YString(), Bytes(8)), FromHex("4597F94E78DD9861"));
}

TEST(YBlowfishStreamTest, EightByteKeysRepeatedToFiftySixBytesMatchPublishedVectors)
{
    // An 8-byte key repeated seven times fills the 56 bytes exactly as a cycled 8-byte key would.
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Bytes key;
        // Seven copies of 8 bytes make the full 56. Passing the 8 bytes once would give a
        // different key in general, because a short key is followed by zeros and not repeated.
        for (int i = 0; i < 7; ++i)
        {
            Bytes part = FromHex(c.key);
            key.insert(key.end(), part.begin(), part.end());
        }
        // Both the input and the expected output are swapped, since the vectors are written in the
        // other byte order on both sides.
        EXPECT_EQ(Encrypt(KeyText(key), SwapHalves(FromHex(c.plain))), SwapHalves(FromHex(c.cipher)));
    }
}

TEST(YBlowfishStreamTest, ShortKeyIsFollowedByZerosAndLongKeyIsCut)
{
    const Bytes plain = FromHex("0102030405060708");
    Bytes abc = {'a', 'b', 'c'};
    // Spells out the zeros that the cipher has to add by itself for the three-letter key.
    abc.resize(56, 0);
    EXPECT_EQ(Encrypt("abc", plain), FromHex("B4A5B030792AB756"));
    EXPECT_EQ(Encrypt(KeyText(abc), plain), FromHex("B4A5B030792AB756"));

    Bytes counting;
    // Bytes 1 to 60 are four more than the key holds. Both calls below must give the same block,
    // which shows that 57 to 60 are ignored.
    for (int i = 1; i <= 60; ++i)
        counting.push_back(uint8_t(i));
    const Bytes expected = FromHex("C6BAF68BCF8C35B5");
    EXPECT_EQ(Encrypt(KeyText(Bytes(counting.begin(), counting.begin() + 56)), plain), expected);
    EXPECT_EQ(Encrypt(KeyText(counting), plain), expected);
}

TEST(YBlowfishStreamTest, DecryptUndoesEncrypt)
{
    YMemoryStream unused;
    YBlowfishStream cipher(&unused, 1);
    cipher.SetKeyText("a key of some length");
    for (int seed = 0; seed < 50; ++seed)
    {
        Bytes plain(8);
        for (int i = 0; i < 8; ++i)
            plain[size_t(i)] = uint8_t(seed * 31 + i * 7);
        Bytes encoded(8), decoded(8);
        cipher.EncryptBlock(plain.data(), encoded.data());
        cipher.DecryptBlock(encoded.data(), decoded.data());
        // Without this check, a pair of functions that merely copied the block would pass.
        EXPECT_NE(encoded, plain);
        EXPECT_EQ(decoded, plain);
    }
}

TEST(YBlowfishStreamTest, StreamChainsFullBlocksAndMasksTheTail)
{
    // 20 bytes are two full blocks and a tail of 4.
    const Bytes data = Pattern(20);
    YMemoryStream inner;
    YBlowfishStream writer(&inner, 1);
    writer.SetKeyText("secret");
    writer.Write(data.data(), int32_t(data.size()));
    // The tail does not fill a block, so it has to be flushed before the size is checked.
    writer.FlushBlock();
    // Stops the test on a wrong size, because the code below reads 20 bytes through a raw pointer.
    ASSERT_EQ(inner.GetSize(), 20);
    const uint8_t* written = static_cast<const uint8_t*>(inner.GetData());

    // The chain starts as zeros, so the first block is enciphered as it is.
    Bytes chain(8, 0), block(8);
    for (int b = 0; b < 2; ++b)
    {
        for (int i = 0; i < 8; ++i)
            block[size_t(i)] = uint8_t(data[size_t(8 * b + i)] ^ chain[size_t(i)]);
        // The result goes straight into chain, ready to be mixed into the next plain block.
        writer.EncryptBlock(block.data(), chain.data());
        EXPECT_EQ(ToHex(written + 8 * b, 8), ToHex(chain.data(), 8));
    }
    // The tail is XORed with the plain bytes 8 places before it, not with cipher output. For the
    // first one, data[16] is 0xD3 and data[8] is 0xEB, so 0x38 is written.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(written[16 + i], uint8_t(data[size_t(16 + i)] ^ data[size_t(8 + i)]));
}

TEST(YBlowfishStreamTest, ReadsBackWithTheSameKeyOnly)
{
    // Covers no data, a tail alone, whole blocks alone, and blocks followed by a tail.
    for (size_t length : {size_t(0), size_t(3), size_t(16), size_t(20), size_t(333)})
    {
        SCOPED_TRACE(length);
        const Bytes data = Pattern(length);
        YMemoryStream inner;
        {
            YBlowfishStream writer(&inner, 1);
            writer.SetKeyText("key");
            writer.Write(data.data(), int32_t(data.size()));
            writer.FlushBlock();
        }
        for (const char* key : {"key", "other"})
        {
            // The previous reader, or the writer, left the position behind the data, so each key
            // starts with a rewind.
            inner.Seek(0, YStream::SeekBegin);
            YBlowfishStream reader(&inner, 0);
            reader.SetKeyText(YString::FromUTF8(key));
            // Asks for 10 bytes more than were written; Read returns the real number, and the
            // buffer is cut to it.
            Bytes back(length + 10);
            back.resize(size_t(reader.Read(back.data(), int32_t(back.size()))));
            // Below 8 bytes there is no full block, so the key has no effect and the other key
            // gives the data back as well.
            if (std::string(key) == "key" || length < 8)
                EXPECT_EQ(back, data);
            else
                EXPECT_NE(back, data);
        }
    }
}

TEST(YBlowfishStreamTest, KeyWrittenAndReadGivesTheSameCipher)
{
    YMemoryStream unused, keyBytes;
    YBlowfishStream first(&unused, 1);
    first.GenerateRandomKey();
    first.WriteKey(keyBytes);
    EXPECT_EQ(keyBytes.GetSize(), 56);
    // WriteKey leaves the position at the end, and ReadKey has to start at the first byte.
    keyBytes.Seek(0, YStream::SeekBegin);
    YBlowfishStream second(&unused, 1);
    second.ReadKey(keyBytes);

    const Bytes plain = Pattern(8);
    Bytes a(8), b(8);
    first.EncryptBlock(plain.data(), a.data());
    second.EncryptBlock(plain.data(), b.data());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Encrypt(YString(), plain));
}

TEST(YBlowfishStreamTest, ShortKeyStreamKeepsTheRestOfTheKey)
{
    YMemoryStream unused, keyBytes;
    keyBytes.Write("abc", 3);
    keyBytes.Seek(0, YStream::SeekBegin);
    YBlowfishStream cipher(&unused, 1);
    // Only 3 of the 56 key bytes are there. The expected block is the one that the key text abc
    // gives, so the remaining 53 bytes must still be zero as in a new cipher.
    cipher.ReadKey(keyBytes);
    Bytes out(8);
    cipher.EncryptBlock(FromHex("0102030405060708").data(), out.data());
    EXPECT_EQ(out, FromHex("B4A5B030792AB756"));
}

TEST(YBlowfishStreamTest, RandomKeysDiffer)
{
    YMemoryStream unused, a, b;
    YBlowfishStream cipher(&unused, 1);
    cipher.GenerateRandomKey();
    cipher.WriteKey(a);
    // Called on the same object, so the second key has to replace the first one completely.
    cipher.GenerateRandomKey();
    cipher.WriteKey(b);
    EXPECT_NE(std::memcmp(a.GetData(), b.GetData(), 56), 0);
}

TEST(YBlowfishStreamTest, KeyLengthCannotBeChosen)
{
    YMemoryStream unused;
    YBlowfishStream cipher(&unused, 1);
    try
    {
        cipher.SetKeyLength(16);
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeNotImplemented);
        EXPECT_TRUE(e.message == YString("Service \"set crypto key length\" is not implemented."));
    }
}
