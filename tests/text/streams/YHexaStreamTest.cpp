// Tests of YHexaStream: bytes as hexadecimal text on an inner stream.
#include "text/streams/YHexaStream.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The length is passed explicitly because the stream's data carries no terminating zero to rely
// on.
std::string HexaContents(YMemoryStream& stream)
{
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}
} // namespace

TEST(YHexaStreamTest, WritesTwoUpperCaseDigitsPerByte)
{
    YMemoryStream inner;
    YHexaStream hexa(&inner);
    hexa.Write("\x0F\xA0", 2);
    EXPECT_EQ(HexaContents(inner), "0FA0");
    hexa.Write("\x01", 1);
    // The outer stream counts bytes and the inner one digits, so 3 bytes here stand for 6
    // characters there.
    EXPECT_EQ(hexa.GetPosition(), 3);
    EXPECT_EQ(inner.GetPosition(), 6);
    EXPECT_EQ(hexa.GetSize(), 3);
}

TEST(YHexaStreamTest, ReadsDigitsOfEitherCaseAndDropsAnOddLastCharacter)
{
    struct Case
    {
        const char* text;
        int32_t ask;
        std::string bytes;
    };
    // The expected bytes carry their length, so zero bytes would not cut them. In "0FA" the A has
    // no partner and is dropped, leaving one byte. Asking for 1 byte of "0FA0" uses just the first
    // pair, and asking for 0 gives nothing.
    const Case cases[] = {
        {"0fa0", 10, std::string("\x0F\xA0", 2)},
        {"0FA0", 10, std::string("\x0F\xA0", 2)},
        {"0FA", 10, std::string("\x0F", 1)},
        {"0FA0", 1, std::string("\x0F", 1)},
        {"", 10, std::string()},
        {"00", 0, std::string()},
    };
    for (const Case& c : cases)
    {
        YMemoryStream inner;
        inner.Write(c.text, int32_t(std::char_traits<char>::length(c.text)));
        inner.Seek(0, YStream::SeekBegin);
        YHexaStream hexa(&inner);
        char buffer[16];
        int32_t got = hexa.Read(buffer, c.ask);
        EXPECT_EQ(std::string(buffer, size_t(got)), c.bytes) << c.text;
    }
}

TEST(YHexaStreamTest, LongDataRoundTripsAcrossPieces)
{
    std::string data;
    // The 1000 bytes pass through all 256 values, including zero and those above 127, where a
    // signed char would be negative.
    for (int i = 0; i < 1000; ++i)
        data += char(i * 37 + 11);
    YMemoryStream inner;
    YHexaStream writer(&inner);
    writer.Write(data.data(), int32_t(data.size()));
    EXPECT_EQ(inner.GetSize(), 2000);
    inner.Seek(0, YStream::SeekBegin);
    YHexaStream reader(&inner);
    std::string back(1200, '\0');
    // Asks for 1200 bytes where 2000 digits give 1000, so the read must join its pieces and also
    // stop at the end.
    EXPECT_EQ(reader.Read(back.data(), 1200), 1000);
    back.resize(1000);
    EXPECT_EQ(back, data);
}

TEST(YHexaStreamTest, BadDigitThrowsAndTruncateIsNotProvided)
{
    YMemoryStream inner;
    // The first digit is valid and the second is not, so the error has to be raised in the middle
    // of a pair.
    inner.Write("0<", 2);
    inner.Seek(0, YStream::SeekBegin);
    YHexaStream hexa(&inner);
    char buffer[4];
    try
    {
        hexa.Read(buffer, 1);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeGeneral);
        EXPECT_TRUE(e.message == YString("Invalid character to be converted to a number."));
    }
    EXPECT_THROW(hexa.Truncate(), YException);
    EXPECT_THROW(hexa.GetSubStream(), YException);
    EXPECT_TRUE(hexa.IsOpen());
    // Without an inner stream there is nothing to read from or write to, and IsOpen says so
    // instead of failing.
    EXPECT_FALSE(YHexaStream(nullptr).IsOpen());
}
