// Tests of YString's conversions to and from 8-bit, UTF-8 and UTF-16 buffers.
#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// A text made from an 8-bit literal hands out that literal's own memory for 8-bit and UTF-8
// requests, so the pointers must be equal. The argument true counts the terminator, hence 4 bytes
// against 3. UTF-16 needs wider units, so that buffer cannot be attached to the literal.
TEST(YStringConvertTest, LiteralsHandOutTheirOwnBytes)
{
    const YString literal = "abc";
    const YCHARBuffer bytes = literal.ToCHARBuffer(true);
    EXPECT_TRUE(bytes.IsAttached());
    EXPECT_EQ(bytes.GetData(), literal.GetLiteral());
    EXPECT_EQ(bytes.GetSize(), 4);
    const YCHARBuffer utf8 = literal.ToUTF8(false);
    EXPECT_EQ(utf8.GetData(), literal.GetLiteral());
    EXPECT_EQ(utf8.GetSize(), 3);
    const YWCHARBuffer units = literal.ToUTF16(false);
    EXPECT_FALSE(units.IsAttached());
    EXPECT_EQ(units.GetCount(), 3);
    EXPECT_EQ(units.GetData()[2], u'c');
}

TEST(YStringConvertTest, OwnedStringsShareTheirUnitsAsUtf16)
{
    const YString owned(u"\u00E9t\u00E9");
    const YWCHARBuffer units = owned.ToUTF16(false);
    EXPECT_TRUE(units.IsAttached());
    EXPECT_EQ(units.GetData(), owned.GetUnits());
    // GetSize counts bytes: three units give 6, and the terminator adds two more.
    EXPECT_EQ(units.GetSize(), 6);
    EXPECT_EQ(owned.ToUTF16(true).GetSize(), 8);
}

TEST(YStringConvertTest, OwnedStringsFoldAccentsForEightBitText)
{
    const YString owned(u"\u00E9t\u00E9\u4E2D");
    const YCHARBuffer bytes = owned.ToCHARBuffer(true);
    EXPECT_FALSE(bytes.IsAttached());
    ASSERT_EQ(bytes.GetSize(), 5);
    EXPECT_EQ(std::string(bytes.GetData(), 3), "ete");
    // A character without a fold keeps its low byte, so U+4E2D becomes 0x2D. The five bytes are
    // "ete", this byte and the terminator.
    EXPECT_EQ(uint8_t(bytes.GetData()[3]), 0x2D);
    EXPECT_EQ(bytes.GetData()[4], 0);
}

TEST(YStringConvertTest, Utf8RoundTrips)
{
    const YString owned(u"Gr\u00FC\u00DFe \u20AC \U0001F600");
    const YCHARBuffer utf8 = owned.ToUTF8(true);
    // The literal is split before "e" because a hexadecimal escape takes every hex digit that
    // follows it, so \x9Fe would be read as one escape.
    EXPECT_STREQ(utf8.GetData(), "Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    YString back;
    back.SetFromUTF8(utf8);
    EXPECT_EQ(back, owned);
    YString fromPointer;
    fromPointer.SetFromUTF8(utf8.GetData());
    EXPECT_EQ(fromPointer, owned);
    EXPECT_EQ(YString::FromUTF8("\xC3\xA9"), YString(u"\u00E9"));
}

TEST(YStringConvertTest, SettersStopAtTheFirstZero)
{
    YString s;
    s.SetFromCHARBuffer(YBuffer("ab\0cd", 5));
    EXPECT_EQ(s, "ab");
    s.SetFromCHARBuffer(YBuffer("xyz", 3));
    EXPECT_EQ(s, "xyz");
    const char16_t units[] = {u'a', 0, u'b'};
    s.SetFromUTF16(YBuffer(units, 6));
    EXPECT_EQ(s, "a");
    // The size is in bytes, so 3 covers one whole unit and half of the next; the half is ignored.
    s.SetFromUTF16(YBuffer(units, 3));
    EXPECT_EQ(s, "a");
    s.SetFromUTF8(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(YStringConvertTest, SettingFromItsOwnUnitsIsSafe)
{
    YString s(u"self");
    // The buffer passed in is attached to the string's own units, so the setter must not release
    // or overwrite them before it has taken the new text.
    s.SetFromUTF16(s.ToUTF16(false));
    EXPECT_EQ(s, "self");
}
