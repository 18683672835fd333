// Tests of the character filters.
#include "text/strings/YCharacterFilter.h"

#include <gtest/gtest.h>

// Each row gives a filter one list of characters it must take and one it must refuse, then
// compares GetKinds for exact equality. A filter change therefore needs both its lists and its
// kinds value brought into line here.
TEST(YCharacterFilterTest, AcceptsExactlyItsCharactersAndReportsItsKinds)
{
    struct Case
    {
        const YCharFilter::Interface* filter;
        const char16_t* accepted;
        const char16_t* rejected;
        uint8_t kinds;
    };
    const Case cases[] = {
        {&YCharFilter::gAll, u"aZ09 -.,\t_\u00E9", u"", 23},
        {&YCharFilter::gLetters, u"azAZ", u"09 -.\u00E9", 1},
        {&YCharFilter::gAlpha, u"azAZ09 -.", u"\t_+,\u00E9", 7},
        {&YCharFilter::gAlphaStrict, u"azAZ09", u" -._", 3},
        {&YCharFilter::gWord, u"azAZ09\u00C0\u00E9\u00FF\u0394\u044F\u4E2D\U0001F600",
         u" -._\u00A0\u00B5\u00D7\u00F7\u0301\u2019\u20AC\u3001\uE000\uFFFD", 3},
        {&YCharFilter::gIntegerHexa, u"09afAF", u"-gG x", 10},
        {&YCharFilter::gInteger, u"09-", u"+.a ", 2},
        {&YCharFilter::gFloat, u"09-.", u",e+ ", 6},
    };
    for (const Case& c : cases)
    {
        // Accept sees one UTF-16 unit at a time, so U+1F600 in the gWord row is tested as 0xD83D
        // and 0xDE00, and each half must be accepted alone. The zero terminator ends the walk, so
        // gAll's empty rejected list checks nothing.
        for (const char16_t* p = c.accepted; *p; ++p)
            EXPECT_TRUE(c.filter->Accept(*p)) << int(*p) << " kinds " << int(c.kinds);
        for (const char16_t* p = c.rejected; *p; ++p)
            EXPECT_FALSE(c.filter->Accept(*p)) << int(*p) << " kinds " << int(c.kinds);
        EXPECT_EQ(c.filter->GetKinds(), c.kinds);
    }
}
