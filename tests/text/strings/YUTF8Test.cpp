// Tests of the UTF-8 decoder and encoder.
#include "text/strings/YUTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One unit per input byte is always room enough, since even a four-byte sequence gives only two
// units. The spare unit keeps the buffer from being empty, and the returned count cuts off what
// was not written.
std::u16string Decode(const std::vector<uint8_t>& bytes)
{
    std::u16string out(bytes.size() + 1, u'\0');
    const int count = YUTF8Decode(bytes.data(), int(bytes.size()), out.data());
    out.resize(size_t(count));
    return out;
}

// Three bytes per unit is the worst case: a single unit takes up to three bytes, and a surrogate
// pair takes four for its two units.
std::vector<uint8_t> Encode(const std::u16string& units)
{
    std::vector<uint8_t> out(3 * units.size() + 1);
    const int count = YUTF8Encode(units.data(), int(units.size()), out.data());
    out.resize(size_t(count));
    return out;
}
} // namespace

TEST(YUTF8Test, DecodesByTheFrameworkRules)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::u16string units;
    };
    // A lead byte takes the next byte unchecked, so C3 41 gives the one unit U+0001 and no A. A
    // zero byte ends the text, stray bytes 80 and FF are skipped, a byte order mark is dropped at
    // any place, and a sequence cut off at the end gives nothing. The expected U+0000 is built by
    // constructor, because a literal holding only a zero would convert to an empty string.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 0x41}, u"A"},
        {{0xC3, 0x41}, u"\u0001"},
        {{0xF0, 0x9F, 0x98, 0x80}, u"\U0001F600"},
        {{0x41, 0x00, 0x42}, u"A"},
        {{0xC3, 0xA9}, u"\u00E9"},
        {{0xE2, 0x82, 0xAC}, u"\u20AC"},
        {{0x80, 0xFF, 0x41}, u"A"},
        {{0xC0, 0x80}, std::u16string(1, u'\0')},
        // Encoded surrogates and values beyond U+10FFFF read as U+FFFD.
        {{0xED, 0xA0, 0x80, 0x22}, u"\xFFFD\""},
        {{0xED, 0xA0, 0x80, 0xED, 0xB0, 0x80}, u"\xFFFD\xFFFD"},
        {{0xF4, 0x90, 0x80, 0x80}, u"\xFFFD"},
        {{0xF4, 0x8F, 0xBF, 0xBF}, u"\U0010FFFF"},
        {{0x41, 0xEF, 0xBB, 0xBF, 0x42}, u"AB"},
        {{0xE2, 0x82}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.units) << c.bytes.size();
}

TEST(YUTF8Test, EncodesByTheFrameworkRules)
{
    struct Case
    {
        std::u16string units;
        std::vector<uint8_t> bytes;
    };
    // Literals are split before an A because it is a hex digit and would extend the escape. The
    // pair DBFF DEE9 is written as the single byte E9, while its neighbour DBFF DE3C takes the
    // normal four bytes.
    const Case cases[] = {
        {u"\xD83D\xDE00"
         u"A",
         {0xF0, 0x9F, 0x98, 0x80, 0x41}},
        {u"\xDC00", {0xEF, 0xBF, 0xBD}},
        {u"\xD800"
         u"A",
         {0xEF, 0xBF, 0xBD, 0x41}},
        {u"\xD800\xD800\xDC00", {0xEF, 0xBF, 0xBD, 0xF0, 0x90, 0x80, 0x80}},
        {u"\xD800", {0xEF, 0xBF, 0xBD}},
        {u"\u00E9\u20AC", {0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {u"\xDBFF\xDEE9", {0xE9}},
        {u"\xDBFF\xDE3C", {0xF4, 0x8F, 0xB8, 0xBC}},
        {u"\xDBFF\xDFFF", {0xF4, 0x8F, 0xBF, 0xBF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.units), c.bytes) << c.units.size();
}

TEST(YUTF8Test, RoundTripsEveryBmpCharacterOutsideSurrogates)
{
    std::u16string all;
    // Zero would end the decoding and U+FEFF would be dropped, so neither can make the round trip.
    for (uint32_t c = 1; c < 0x10000; ++c)
        if ((c < 0xD800 || c > 0xDFFF) && c != 0xFEFF)
            all.push_back(char16_t(c));
    EXPECT_EQ(Decode(Encode(all)), all);
}

TEST(YUTF8Test, EncodedTextReadsBackWithEveryLoneSurrogateReplaced)
{
    // Random runs of pairs, lone surrogates and plain characters: nothing is dropped, and what decoding
    // gives back is the text with each lone surrogate as U+FFFD.
    const char16_t alphabet[] = {u'A', u'"', 0x00E9, 0x20AC, 0xD800, 0xDBFE, 0xDC00, 0xDFFF};
    const unsigned seed = 20240611;
    SCOPED_TRACE(seed);
    uint32_t state = seed;
    for (int round = 0; round < 500; ++round)
    {
        std::u16string text;
        for (int i = 0; i < 12; ++i)
        {
            // The product wraps modulo 2^32. The unit is picked from bits 16 to 18, because the
            // low bits of such a generator repeat after a few steps.
            state = state * 214013u + 2531011u;
            text.push_back(alphabet[(state >> 16) % 8]);
        }
        std::u16string expected;
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char16_t unit = text[i];
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
            // A high unit followed by a low one is copied as a pair and both are passed over; D800
            // D800 DC00 therefore gives U+FFFD and then the pair.
            if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            {
                expected += text.substr(i, 2);
                ++i;
            }
            else
                expected.push_back(high || low ? char16_t(0xFFFD) : unit);
        }
        ASSERT_EQ(Decode(Encode(text)), expected) << round;
    }
}
