// Tests of YEncoding: codec lookup, UTF-8, UTF-16, ASCII and the code-page tables.
#include "text/strings/YEncoding.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YTextReader.h"
#include "text/streams/YTextWriter.h"
#include "text/strings/detail/YCodePageTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The length comes from GetSize, not from a search for a zero, so zero bytes inside the buffer and
// a trailing terminator stay visible to the comparisons. A null data pointer is replaced by an
// empty literal because std::string must not be built from null.
std::string Bytes(const YCHARBuffer& buffer)
{
    return std::string(buffer.GetData() ? buffer.GetData() : "", size_t(buffer.GetSize()));
}

// Passes the byte count explicitly, so test input may hold zero bytes.
YCHARBuffer Buffer(const std::string& bytes)
{
    return YCHARBuffer(bytes.data(), int32_t(bytes.size()));
}

// Copies unit by unit up to GetLength, so a surrogate pair stays two units and can be compared
// with a u"" literal as it stands.
std::u16string Units(const YString& text)
{
    std::u16string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i];
    return out;
}

// Builds the text from units and a count, which lets tests pass lone surrogates and characters
// that do not fit in 8 bits.
YString Owned(const std::u16string& units)
{
    return YString(units.data(), int(units.size()));
}

// Returns what the codec's WriteString puts into a stream. Tests compare it with Encode: for UTF-8
// and the table codecs both must agree, while for ASCII they differ on accented letters.
std::string Written(const YEncoding::Codec& codec, const YString& text)
{
    YMemoryStream stream;
    {
        // The inner block ends the buffer's life before the stream is read. Nothing else here
        // flushes it, so reading the stream inside the block could miss bytes.
        YStreamWriteBuffer buffer;
        buffer.Attach(&stream);
        codec.WriteString(buffer, text);
    }
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

} // namespace

TEST(YEncodingTest, GetCodecFindsNamesAndAliasesIgnoringCase)
{
    struct Case
    {
        const char* name;
        const char* codecName;
    };
    // The second column is the codec's own name in its exact spelling, while the lookup name may
    // differ in case or be an alias. An empty name selects ascii, and iso-8859-1 has no codec of
    // its own here but resolves to windows-1252.
    const Case cases[] = {
        {"UTF-8", "utf8"},
        {"Utf16", "utf16"},
        {"utf-16", "utf16"},
        {"", "ascii"},
        {"LATIN2", "ISO-8859-2"},
        {"cp1252", "windows-1252"},
        {"ISO 8859-8-I", "ISO-8859-8"},
        {"KOI8-RU", "KOI8-U"},
        {"iso-8859-1", "windows-1252"},
        {"apple roman", "Apple Roman"},
        {"HP-ROMAN8", "roman8"},
        {"iso-ir-226", "ISO-8859-16"},
        {"ISO-8859-10:1992", "ISO-8859-10"},
        {"asmo-708", "ISO-8859-6"},
    };
    for (const Case& c : cases)
    {
        YEncoding::Codec& codec = YEncoding::GetCodec(YString::FromUTF8(c.name));
        EXPECT_TRUE(codec.GetName() == YString::FromUTF8(c.codecName)) << c.name;
    }
}

// Each page's name list ends with a null pointer and its entry 0 is the name the codec reports. A
// name listed under two pages would fail for one of them, since a lookup returns a single codec.
TEST(YEncodingTest, EveryCodePageNameFindsItsOwnTable)
{
    for (int page = 0; page < YCodePageCount; ++page)
    {
        for (int k = 0; YCodePageNames[page][k]; ++k)
        {
            YEncoding::Codec& codec = YEncoding::GetCodec(YString::FromUTF8(YCodePageNames[page][k]));
            EXPECT_TRUE(codec.GetName() == YString::FromUTF8(YCodePageNames[page][0]))
                << YCodePageNames[page][k];
        }
    }
}

TEST(YEncodingTest, UnknownNameThrowsUntranslatedWithTheName)
{
    // The first round meets the caches as earlier code left them, the second meets caches that
    // were cleared and then rebuilt by the latin2 lookup. The failing lookup must give the same
    // error in both.
    for (int round = 0; round < 2; ++round)
    {
        // The name differs from ISO-8859-2 by a missing hyphen: the lookup ignores case but does
        // not bridge this spelling. The message repeats the name as the caller wrote it.
        YException e = YCatchException([] { YEncoding::GetCodec("iso8859-2"); });
        EXPECT_EQ(e.code, YException::CodeGeneral);
        EXPECT_TRUE(e.message == YString("No codec found for encoding iso8859-2."));
        // The caches rebuild after being cleared.
        YEncoding::ClearCaches();
        EXPECT_TRUE(YEncoding::GetCodec("latin2").GetName() == YString("ISO-8859-2"));
    }
}

TEST(YEncodingTest, UTF8DecodeFollowsTheSequenceRules)
{
    struct Case
    {
        std::string bytes;
        std::u16string text;
    };
    // A leading byte order mark is skipped, a zero byte ends the text, and stray bytes such as
    // 0x80 and 0xFF are dropped. For the four-byte row, F0 9F 98 80 carries the bits of U+1F600;
    // less 0x10000 that is 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00. The row
    // with the embedded zero needs an explicit length, as a plain literal would be cut at the
    // zero.
    const Case cases[] = {
        {"\xEF\xBB\xBF\x41", u"A"},
        {"\xC3\x41", u"\u0001"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {std::string("\x41\x00\x42", 3), u"A"},
        {"\x80\xFF\x41", u"A"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
    };
    const YEncoding::Codec& codec = YEncoding::GetCodec("utf-8");
    for (const Case& c : cases)
        EXPECT_EQ(Units(codec.Decode(Buffer(c.bytes))), c.text);
}

TEST(YEncodingTest, UTF8EncodeHandlesPairsAndReplacesLoneSurrogates)
{
    struct Case
    {
        std::u16string text;
        std::string bytes;
    };
    // A pair is joined before it is judged: DBFF DE80 is 0x10000 + 0x3FF * 0x400 + 0x280 =
    // U+10FE80, which is written as its low byte 0x80. DBFF DE3C is U+10FE3C, whose low byte lies
    // below 0x80, so it takes the normal four-byte form.
    const Case cases[] = {
        {u"\xD83D\xDE00\x0041", "\xF0\x9F\x98\x80\x41"},
        // A lone surrogate becomes U+FFFD; the character after it is kept.
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"\xD800\x0041", "\xEF\xBF\xBD\x41"},
        {u"\x0041\xD800", "\x41\xEF\xBF\xBD"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u0416\u4E2D", "\xD0\x96\xE4\xB8\xAD"},
        // Raw-byte code points give their single byte only for 0x80-0xFF ...
        {u"\xDBFF\xDE80", "\x80"},
        {u"\xDBFF\xDEFF", "\xFF"},
        // ... and never an ASCII byte: U+10FE3C is not a raw '<'.
        {u"\xDBFF\xDE3C", "\xF4\x8F\xB8\xBC"},
        {u"\xDBFF\xDE01", "\xF4\x8F\xB8\x81"},
    };
    const YEncoding::Codec& codec = YEncoding::GetCodec("utf8");
    for (const Case& c : cases)
    {
        // Encode and WriteString are held to the same bytes. Passing true to Encode adds one zero
        // byte after the text and changes nothing before it.
        YString text = Owned(c.text);
        EXPECT_EQ(Bytes(codec.Encode(text, false)), c.bytes);
        EXPECT_EQ(Written(codec, text), c.bytes);
        EXPECT_EQ(Bytes(codec.Encode(text, true)), c.bytes + std::string(1, '\0'));
    }
}

// A borrowed 8-bit text is widened with its sign: 0xE9 is negative as a signed char and becomes
// U+FFE9. UTF-8 therefore writes three bytes, EF BF A9, while the ASCII codec narrows the
// character back to 0xE9.
TEST(YEncodingTest, LiteralHighBytesAreSeenAsWidenedCharacters)
{
    static const char literal[] = "a\xE9";
    YString text = YString::Borrow(literal);
    // U+FFE9 in UTF-8, not the raw byte.
    EXPECT_EQ(Bytes(YEncoding::GetCodec("utf8").Encode(text, false)), "a\xEF\xBF\xA9");
    EXPECT_EQ(Written(YEncoding::GetCodec("utf8"), text), "a\xEF\xBF\xA9");
    EXPECT_EQ(Bytes(YEncoding::GetCodec("").Encode(text, false)), "a\xE9");
}

TEST(YEncodingTest, UTF16IsLittleEndianWithAByteOrderMark)
{
    const YEncoding::Codec& codec = YEncoding::GetCodec("utf-16");
    // Encode itself adds no byte order mark; the mark seen further down comes from the text
    // writer. The terminator is a whole unit here, so "A" with a terminator takes four bytes.
    EXPECT_EQ(Bytes(codec.Encode(Owned(u"\u0416A"), false)), std::string("\x16\x04\x41\x00", 4));
    EXPECT_EQ(Bytes(codec.Encode(Owned(u"A"), true)), std::string("\x41\x00\x00\x00", 4));
    // Decoding stops at a zero unit, not at a zero byte: the 00 in 41 00 belongs to the letter,
    // while the following 00 00 ends the text. In the next check the odd last byte, which cannot
    // form a unit, is ignored.
    EXPECT_EQ(Units(codec.Decode(Buffer(std::string("\x16\x04\x41\x00\x00\x00\x42\x00", 8)))), u"\u0416A");
    EXPECT_EQ(Units(codec.Decode(Buffer(std::string("\x41\x00\x42", 3)))), u"A");

    YMemoryStream stream;
    YTextWriter writer(&stream, "utf16");
    writer.WriteString(Owned(u"\u0416"));
    // The writer is detached before the stream is inspected, so the comparison sees its finished
    // output.
    writer.Detach();
    EXPECT_EQ(std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize())),
              std::string("\xFF\xFE\x16\x04", 4));
}

TEST(YEncodingTest, UTF16HeaderMustBeTheLittleEndianMark)
{
    const YEncoding::Codec& codec = YEncoding::GetCodec("utf16");
    struct Case
    {
        std::string bytes;
        int32_t code;
        const char* message;
    };
    // Two failures are told apart: two bytes that are not FF FE give the codec's general error,
    // while a header of fewer than two bytes fails earlier, as a stream read error with its own
    // code.
    const Case cases[] = {
        {"\xFE\xFF", YException::CodeGeneral, "Invalid UTF8 header."},
        {"\xFF", YException::CodeStreamData, "Could not read required data from stream."},
        {"", YException::CodeStreamData, "Could not read required data from stream."},
    };
    for (const Case& c : cases)
    {
        YMemoryStream stream;
        stream.Write(c.bytes.data(), int32_t(c.bytes.size()));
        // Writing leaves the position behind the last byte, so without this rewind even a correct
        // header could not be read.
        stream.Seek(0, YStream::SeekBegin);
        YException e = YCatchException([&] { codec.ReadHeader(stream); });
        EXPECT_EQ(e.code, c.code);
        EXPECT_TRUE(e.message == YString::FromUTF8(c.message));
    }
    YMemoryStream good;
    good.Write("\xFF\xFE", 2);
    good.Seek(0, YStream::SeekBegin);
    codec.ReadHeader(good);
    // ReadHeader consumes exactly the two mark bytes, leaving the stream at the first byte of the
    // text.
    EXPECT_EQ(good.GetPosition(), 2);
}

// The ASCII codec's two output paths differ on purpose of this test: Encode folds U+00E9 to a
// plain "e", while WriteString keeps the low byte 0xE9. Decoding 0xE9 gives U+FFE9 by sign
// extension, and encoding that gives 0xE9 again, so decoded bytes survive the round trip.
TEST(YEncodingTest, ASCIIWidensOnDecodeFoldsOnEncodeAndNarrowsOnWrite)
{
    const YEncoding::Codec& codec = YEncoding::GetCodec("");
    YString decoded = codec.Decode(Buffer("\xE9"));
    EXPECT_EQ(Units(decoded), u"\xFFE9");
    EXPECT_EQ(Bytes(codec.Encode(decoded, false)), "\xE9");
    EXPECT_EQ(Bytes(codec.Encode(Owned(u"\u00E9"), false)), "e");
    EXPECT_EQ(Written(codec, Owned(u"\u00E9")), "\xE9");
    EXPECT_EQ(Units(codec.Decode(Buffer(std::string("ab\0c", 4)))), u"ab");
}

TEST(YEncodingTest, CodePagesHoldTheNamedEditions)
{
    struct Case
    {
        const char* page;
        uint8_t byte;
        char16_t character;
    };
    // 0xFFFD stands for a byte the page leaves undefined. The ISO-8859-1 row expects it at 0x81
    // because that name resolves to windows-1252, whereas ISO-8859-2 passes 0x85 through as the
    // control character U+0085. The ISO-8859-7 rows pin an edition with nothing at 0xA4, 0xA5 and
    // 0xAA, so a table that has the euro sign at 0xA4 would fail.
    const Case cases[] = {
        {"windows-1251", 0xC6, 0x0416}, {"windows-1251", 0x98, 0xFFFD}, {"windows-1252", 0x80, 0x20AC},
        {"ISO-8859-1", 0x81, 0xFFFD},   {"ISO-8859-2", 0x85, 0x0085},   {"ISO-8859-2", 0xA1, 0x0104},
        {"ISO-8859-7", 0xA4, 0xFFFD},   {"ISO-8859-7", 0xA5, 0xFFFD},   {"ISO-8859-7", 0xAA, 0xFFFD},
        {"ISO-8859-7", 0xA1, 0x2018},   {"ISO-8859-8", 0xAF, 0x203E},   {"ISO-8859-8", 0xFD, 0xFFFD},
        {"ISO-8859-8", 0xFE, 0xFFFD},   {"ISO-8859-8", 0xDF, 0x2017},   {"Apple Roman", 0xDB, 0x20AC},
        {"roman8", 0x80, 0xFFFD},       {"roman8", 0x9F, 0xFFFD},       {"roman8", 0xFF, 0xFFFD},
        {"roman8", 0xA1, 0x00C0},       {"KOI8-R", 0xC1, 0x0430},       {"KOI8-U", 0xA4, 0x0454},
        {"IBM874", 0x80, 0x20AC},       {"IBM866", 0x80, 0x0410},       {"IBM850", 0x80, 0x00C7},
        {"ISO-8859-16", 0xA4, 0x20AC},  {"ISO-8859-3", 0xA5, 0xFFFD},
    };
    for (const Case& c : cases)
    {
        const YEncoding::Codec& codec = YEncoding::GetCodec(c.page);
        std::string bytes(1, char(c.byte));
        EXPECT_EQ(Units(codec.Decode(Buffer(bytes))), std::u16string(1, c.character))
            << c.page << " byte " << int(c.byte);
    }
}

TEST(YEncodingTest, TableCodecsEncodeThroughTheReverseMap)
{
    const YEncoding::Codec& codec = YEncoding::GetCodec("windows-1251");
    // U+4E2D has no byte in this page and is dropped without a replacement character, so three
    // characters become two bytes. WriteString must drop it too.
    EXPECT_EQ(Bytes(codec.Encode(Owned(u"\u0416\u4E2DA"), false)), "\xC6\x41");
    EXPECT_EQ(Bytes(codec.Encode(Owned(u"\u0416"), true)), std::string("\xC6\0", 2));
    EXPECT_EQ(Written(codec, Owned(u"\u0416\u4E2DA")), "\xC6\x41");
    // Every defined character of every page encodes back to its byte.
    for (int page = 0; page < YCodePageCount; ++page)
    {
        const YEncoding::Codec& table = YEncoding::GetCodec(YCodePageNames[page][0]);
        std::u16string text;
        std::string bytes;
        for (int b = 0x80; b < 0x100; ++b)
        {
            // The tables cover the upper half of the byte range, so byte 0xC6 is found at index
            // 0x46. Undefined bytes are left out, as several of them share 0xFFFD and could not be
            // mapped back to one byte.
            char16_t c = YCodePageCharacters[page][b - 0x80];
            if (c == 0xFFFD)
                continue;
            text += c;
            bytes += char(b);
        }
        // This holds as long as no page gives the same character to two bytes; the reverse map
        // could return one of them at most.
        EXPECT_EQ(Bytes(table.Encode(Owned(text), false)), bytes) << YCodePageNames[page][0];
        EXPECT_EQ(Units(table.Decode(Buffer(bytes))), text) << YCodePageNames[page][0];
    }
}
