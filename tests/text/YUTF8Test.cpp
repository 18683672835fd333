// Tests of the UTF-8 decoder and encoder.
#include "text/YUTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks YUTF8Decode and YUTF8Encode, which fill a buffer of the caller and return how many
// elements they wrote. Decode and Encode wrap them: they allocate for the worst case, then cut the
// result to the returned count.
std::u16string Decode(const std::vector<uint8_t>& bytes)
{
    std::u16string out(bytes.size() + 1, u'\0');
    const int count = YUTF8Decode(bytes.data(), int(bytes.size()), out.data());
    out.resize(size_t(count));
    return out;
}

std::vector<uint8_t> Encode(const std::u16string& units)
{
    // A unit needs at most 3 bytes, and a surrogate pair needs 4 for its two units. The extra byte
    // keeps the buffer from being empty.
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
    // A zero byte ends the decoding, while C0 80 yields a zero unit. EF BB BF is dropped in the
    // middle of the data too.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 0x41}, u"A"},
        {{0xC3, 0x41}, u"\u0001"},
        {{0xF0, 0x9F, 0x98, 0x80}, u"\U0001F600"},
        {{0x41, 0x00, 0x42}, u"A"},
        {{0xC3, 0xA9}, u"\u00E9"},
        {{0xE2, 0x82, 0xAC}, u"\u20AC"},
        {{0x80, 0xFF, 0x41}, u"A"},
        {{0xC0, 0x80}, std::u16string(1, u'\0')},
        {{0xED, 0xA0, 0x80}, u"\xD800"},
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
    const Case cases[] = {
        {u"\xD83D\xDE00"
         u"A",
         {0xF0, 0x9F, 0x98, 0x80, 0x41}},
        {u"\xDC00", {}},
        {u"\xD800"
         u"A",
         {}},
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
    // Zero would end the decoding and U+FEFF would be dropped, so neither can come back. The
    // counter is 32 bits wide because a char16_t would wrap after 0xFFFF and loop forever.
    for (uint32_t c = 1; c < 0x10000; ++c)
        if ((c < 0xD800 || c > 0xDFFF) && c != 0xFEFF)
            all.push_back(char16_t(c));
    EXPECT_EQ(Decode(Encode(all)), all);
}
