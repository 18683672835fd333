// Tests of YStringScanner: matching texts against placeholder patterns and reading the pieces.
#include "text/strings/YStringScanner.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{

// One row holds a pattern, a text and the expected outcome. Pieces are listed by slot number and
// not by their place in the text, so "{1}/{0}" on "3/4" expects "4" first.
struct MatchCase
{
    const char* pattern;
    const char* text;
    // Counts matched placeholders, not filled slots: "{0} {0}" on "1 2" expects 2, although both
    // pieces go to slot 0 and the later one stays.
    int found;
    std::vector<const char*> pieces; // slots 0, 1, ... after matching
};

// A run of blanks in the pattern matches a run of another length but not a missing one, so "a
// b{0}" finds nothing in "ab5". When the literal after a placeholder does not occur, the
// placeholder takes the rest and matching ends: "{0};{1}" on "10,20" gives the single piece
// "10,20". Doubled braces stand for one literal brace.
const MatchCase kMatchCases[] = {
    {"{0:02}:{1:02}:{2:02}.{3}", "12:34:56.789", 4, {"12", "34", "56", "789"}},
    {"{0:04}-{1:02}-{2:02}", "2024-03-07", 3, {"2024", "03", "07"}},
    {"{0}", "12 apples", 1, {"12"}},
    {"{0},{1}", "10,20", 2, {"10", "20"}},
    {"{0};{1}", "10,20", 1, {"10,20"}},
    {"{0}-{1}", "12+34", 1, {"12+34"}},
    {"{1}/{0}", "3/4", 2, {"4", "3"}},
    {"{0} {1}", "a \t\r\n b", 2, {"a", "b"}},
    {"{0}   {1}", "a b", 2, {"a", "b"}},
    {"  {0}", "\t\t7", 1, {"7"}},
    {"{0} {1}", "ab", 1, {"ab"}},
    {"a b{0}", "ab5", 0, {}},
    {"{0}{1}", "abc", 1, {"abc"}},
    {"v{0}", "v", 0, {}},
    {"{0}", "", 0, {}},
    {"", "text", 0, {}},
    {"{{{0}}}", "{7}", 1, {"7"}},
    {"{{{0}", "x7", 0, {}},
    {"{0} {0}", "1 2", 2, {"2"}},
    {"{0;x}", "ff", 1, {"ff"}},
    {"x}", "x", 0, {}},
};

TEST(YStringScannerTest, MatchesTheTableOfCases)
{
    for (const MatchCase& c : kMatchCases)
    {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        const YStringScanner scanner{YString(c.pattern), YString(c.text)};
        EXPECT_EQ(scanner.GetFound(), c.found);
        // Rows without pieces check the count alone; slots beyond the list are not looked at.
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(scanner.GetPiece(int(i)), YString(c.pieces[i])) << "slot " << i;
    }
}

TEST(YStringScannerTest, ReadsIntegersInIndexOrder)
{
    int values[4] = {-1, -1, -1, -1};
    // Each read hands back the scanner, so the chain advances one shared read position within the
    // temporary's lifetime.
    YStringScanner("{0:02}:{1:02}:{2:02}.{3}", "12:34:56.789")
        .ReadInt(values[0])
        .ReadInt(values[1])
        .ReadInt(values[2])
        .ReadInt(values[3]);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 34);
    EXPECT_EQ(values[2], 56);
    EXPECT_EQ(values[3], 789);

    int first = 0;
    int second = 0;
    // Slot 0 holds "4" because the pattern names index 1 first, so the first read returns the
    // later part of the text.
    YStringScanner("{1}/{0}", "3/4").ReadInt(first).ReadInt(second);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 3);
}

TEST(YStringScannerTest, ReadsHexadecimalWhenThePlaceholderAsks)
{
    int value = 0;
    int64_t wide = 0;
    // The number base comes from the placeholder, not from the read call. The second value needs
    // 39 bits, which shows that ReadInt64 does not cut it to 32, and its ten digits exceed the
    // width of 4 without being cut either.
    YStringScanner("{0;x} {1;04x}", "ff 7FFFFFFFFF").ReadInt(value).ReadInt64(wide);
    EXPECT_EQ(value, 255);
    EXPECT_EQ(wide, 0x7FFFFFFFFFll);
}

TEST(YStringScannerTest, ReadsStopAfterTheLastMatchedPiece)
{
    int first = -1;
    int second = -1;
    // The '-' does not occur in the text, so slot 0 gets "12+34". ReadInt takes the leading 12
    // from it, and the second read finds no piece and leaves its variable at -1.
    YStringScanner scanner("{0}-{1}", "12+34");
    scanner.ReadInt(first).ReadInt(second);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(scanner.GetReadIndex(), 1);
}

// A failed ReadInt stores 0, resets the found count to 0 and does not advance, so the later reads
// leave their variables untouched even though "5" and "6" were matched.
TEST(YStringScannerTest, ReadIntOnANonNumberStopsTheScanner)
{
    int first = -1;
    int second = -1;
    double third = -1.0;
    YStringScanner scanner("{0} {1} {2}", "abc 5 6");
    scanner.ReadInt(first).ReadInt(second).ReadDouble(third);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(third, -1.0);
    EXPECT_EQ(scanner.GetFound(), 0);
    EXPECT_EQ(scanner.GetReadIndex(), 0);
}

// Unlike ReadInt, a failed ReadInt64 stores 0 and still advances, so the next read gets "5".
TEST(YStringScannerTest, ReadInt64OnANonNumberMovesOn)
{
    int64_t first = -1;
    int second = -1;
    YStringScanner("{0} {1}", "abc 5").ReadInt64(first).ReadInt(second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
}

TEST(YStringScannerTest, NarrowsShortsBytesAndFloats)
{
    int16_t shortValue = 0;
    int8_t byteValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    YStringScanner("{0},{1},{2},{3}", "-1234,300,0.25,-2e3")
        .ReadShort(shortValue)
        .ReadByte(byteValue)
        .ReadFloat(floatValue)
        .ReadDouble(doubleValue);
    EXPECT_EQ(shortValue, -1234);
    // 300 does not fit a signed byte and is clamped to 127.
    EXPECT_EQ(byteValue, 127);
    EXPECT_EQ(floatValue, 0.25f);
    EXPECT_EQ(doubleValue, -2000.0);
}

TEST(YStringScannerTest, DecimalPiecesSaturateAndHexadecimalOnesKeepTheirLowBits)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        int intValue;
        int16_t shortValue;
        int8_t byteValue;
    };
    // Decimal 40000 clamps to 32767 and -300 to -128. Hexadecimal input is truncated instead: 1FF
    // keeps the low byte FF, which is -1 as a signed byte.
    for (const Case& c : {Case{"{0} {1} {2}", "99999999999999999999 40000 -300", INT32_MAX, 32767, -128},
                          Case{"{0} {1} {2}", "-3000000000 -40000 128", INT32_MIN, -32768, 127},
                          Case{"{0;x} {1;x} {2;x}", "1FFFFFFFF FFFF 1FF", -1, -1, -1}})
    {
        int intValue = 0;
        int16_t shortValue = 0;
        int8_t byteValue = 0;
        YStringScanner(c.pattern, c.text).ReadInt(intValue).ReadShort(shortValue).ReadByte(byteValue);
        EXPECT_EQ(intValue, c.intValue) << c.text;
        EXPECT_EQ(shortValue, c.shortValue) << c.text;
        EXPECT_EQ(byteValue, c.byteValue) << c.text;
    }
}

TEST(YStringScannerTest, ReadsNeverPassTheThirtyTwoSlots)
{
    // Repeated indices let a pattern match more placeholders than there are slots.
    std::string pattern;
    std::string text;
    for (int i = 0; i < 40; ++i)
    {
        // The remainder keeps the indices within 0 to 31, since index 32 would throw. Indices 0 to
        // 7 occur twice, and the later piece replaces the earlier one.
        pattern += "{" + std::to_string(i % 32) + "},";
        text += std::to_string(i) + ",";
    }
    YStringScanner scanner{YString(pattern.c_str()), YString(text.c_str())};
    EXPECT_EQ(scanner.GetFound(), 40);
    EXPECT_EQ(scanner.GetCount(), 32);
    std::vector<int64_t> values(40, -1);
    for (int64_t& value : values)
        scanner.ReadInt64(value);
    EXPECT_EQ(values[0], 32); // slot 0 holds the piece of its last placeholder
    EXPECT_EQ(values[8], 8);  // slots 8-31 were matched once
    EXPECT_EQ(values[31], 31);
    EXPECT_EQ(values[32], -1); // nothing is handed out beyond the slots
    EXPECT_EQ(scanner.GetReadIndex(), 32);
}

TEST(YStringScannerTest, BrokenPlaceholdersThrowTheFormattingError)
{
    // Unterminated placeholders and indices outside the slots raise the same error. In "5 {1;x"
    // the literal matches the start of the text, so matching does reach the broken part.
    const char* const patterns[] = {"{", "{0", "{0;", "5 {1;x", "{32}", "{999}", "{-1}", "{1234}"};
    for (const char* pattern : patterns)
    {
        SCOPED_TRACE(pattern);
        try
        {
            YStringScanner scanner{YString(pattern), YString("5 6")};
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, YString("Formatting string ends in an argument specification."));
            EXPECT_EQ(e.code, 0);
        }
    }
}

TEST(YStringScannerTest, RandomPatternsAndTextsNeverReachOutsideTheSlots)
{
    const unsigned seed = std::random_device()();
    // Printed at once, so the seed is known even if the run ends before a failure is reported.
    std::printf("random seed %u\n", seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const char patternAlphabet[] = "{{}}0123459-x+.; a";
    const char textAlphabet[] = "{}0129-+. a\t";
    // Lengths run from 0 to maxLength - 1. The size passed in counts the array's terminating zero,
    // so size - 1 keeps that zero from being drawn.
    auto make = [&random](const char* alphabet, size_t size, int maxLength)
    {
        std::string text;
        const int length = int(random() % unsigned(maxLength));
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % (size - 1)];
        return text;
    };
    for (int round = 0; round < 5000; ++round)
    {
        const std::string pattern = make(patternAlphabet, sizeof(patternAlphabet), 14);
        const std::string text = make(textAlphabet, sizeof(textAlphabet), 14);
        try
        {
            YStringScanner scanner{YString(pattern.c_str()), YString(text.c_str())};
            int64_t value = 0;
            double real = 0.0;
            // Forty reads per scanner go past the 32 slots, so the bound on the read index is
            // really put to the test.
            for (int i = 0; i < 20; ++i)
                scanner.ReadInt64(value).ReadDouble(real);
            EXPECT_LE(scanner.GetReadIndex(), YStringScannerData::kSlotCount);
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, YString("Formatting string ends in an argument specification.")) << pattern;
        }
    }
}

TEST(YStringScannerTest, MatchingThatStopsEarlyNeverReachesABrokenPlaceholder)
{
    // The pattern is examined as matching proceeds. The text has no '-', so matching ends before
    // the unterminated "{1" and nothing is thrown.
    const YStringScanner scanner("{0}-{1", "12+34");
    EXPECT_EQ(scanner.GetFound(), 1);
}

TEST(YStringScannerTest, CopiesShareTheReadPosition)
{
    YStringScanner first("{0} {1}", "1 2");
    YStringScanner second = first;
    int a = 0;
    int b = 0;
    first.ReadInt(a);
    // Reads slot 1, because the read through the other copy has already used up slot 0.
    second.ReadInt(b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

} // namespace
