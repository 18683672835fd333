// Tests of YString's number conversions and value texts, in the C locale and in a comma locale.
#include "core/YException.h"
#include "text/YCommaLocale.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
// Returns the text as UTF-8 without a terminator, so that failures print readably. A null data
// pointer is replaced by an empty literal, since std::string must not be built from null.
std::string Text(const YString& text)
{
    const YCHARBuffer utf8 = text.ToUTF8(false);
    return std::string(utf8.GetData() ? utf8.GetData() : "", size_t(utf8.GetSize()));
}

// Holds the checks that must give the same result in every process locale.
// NumberTextsIgnoreTheProcessLocale runs them once as the process stands and once under a comma
// locale, so a new conversion that depends on the decimal point belongs here.
void ExpectNumberTexts()
{
    EXPECT_EQ(Text(YString::FromDouble(0.5, 1)), "0.5");
    EXPECT_EQ(Text(YString::FromDouble(1.5, 2)), "1.50");
    EXPECT_EQ(Text(YString::FromPrintf("%.3f|%d", 0.25, 7)), "0.250|7");
    EXPECT_DOUBLE_EQ(YString("0.5").ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(YString("-1.25e2").ToDouble(), -125.0);
    EXPECT_EQ(Text(YGetTimeText(0.0042)), "4.2 ms");
}
} // namespace

TEST(YStringNumbersTest, FormatsIntegersWithBaseWidthAndFill)
{
    struct Case
    {
        int64_t value;
        int base;
        int width;
        char16_t fill;
        const char* expected;
    };
    // The width counts digits and leaves the sign out: -42 with width 4 and fill 0 becomes
    // "-0042". A width smaller than the number cuts nothing, as 123456 with width 2 shows. The
    // smallest int64_t is included because its magnitude, 9223372036854775808, does not fit in
    // int64_t, so negating the value first would overflow.
    for (const Case& c :
         {Case{-42, 10, 4, u'0', "-0042"}, Case{255, 16, 0, u' ', "FF"}, Case{0, 10, 0, u' ', "0"},
          Case{5, 2, 8, u'0', "00000101"}, Case{7, 10, 3, u' ', "  7"}, Case{-7, 10, 0, u' ', "-7"},
          Case{123456, 10, 2, u'0', "123456"},
          Case{std::numeric_limits<int64_t>::min(), 10, 0, u' ', "-9223372036854775808"}})
        EXPECT_EQ(Text(YString::FromInteger(c.value, c.base, c.width, c.fill)), c.expected) << c.value;
    EXPECT_EQ(Text(YString::FromUnsigned(0)), "0");
    EXPECT_EQ(Text(YString::FromUnsigned(0xFFFFFFFFFFFFFFFFull, 16)), "FFFFFFFFFFFFFFFF");
    // The width is capped: asking for 200 digits yields a text of 62 characters.
    EXPECT_EQ(YString::FromInteger(1, 10, 200, u'0').GetLength(), 62);
}

TEST(YStringNumbersTest, FormatsDoublesFixedOrGeneral)
{
    struct Case
    {
        double value;
        int decimals;
        const char* expected;
    };
    // The rows with up to 4 decimals keep their trailing zeros, as in "0.5000", while those with
    // 10 and 12 use general notation: 1234567.0 with 12 has no decimal zeros and 1e-20 keeps its
    // exponent. Exact halves go to the even digit, so 1.5 and 2.5 both give "2" and -0.125 gives
    // "-0.12".
    for (const Case& c : {Case{1.5, 2, "1.50"}, Case{1.5, 0, "2"}, Case{2.5, 0, "2"},
                          Case{-0.125, 2, "-0.12"}, Case{1.0 / 3.0, 12, "0.333333333333"},
                          Case{1234567.0, 12, "1234567"}, Case{1e-20, 10, "1e-20"}, Case{0.5, 4, "0.5000"}})
        EXPECT_EQ(Text(YString::FromDouble(c.value, c.decimals)), c.expected) << c.value << " " << c.decimals;
}

TEST(YStringNumbersTest, ExactDoubleTextsKeepTheShortFormWhereItReadsBackAndAreExactElsewhere)
{
    // Values whose twelve digits read back keep printf's "%.12g" text byte for byte; the others get the
    // shortest text that reads back.
    struct Case
    {
        double value;
        const char* expected;
    };
    // For 0.1 + 0.2 twelve digits would give "0.3", which reads back as a different double, so the
    // shortest exact text with 17 digits is expected instead. Values such as -2.5e-7 read back
    // from twelve digits and keep printf's two-digit exponent.
    for (const Case& c : {Case{0.5, "0.5"}, Case{0.1, "0.1"}, Case{12.0, "12"}, Case{1e20, "1e+20"},
                          Case{-2.5e-7, "-2.5e-07"}, Case{0.0, "0"}, Case{1.0 / 3.0, "0.3333333333333333"},
                          Case{0.1 + 0.2, "0.30000000000000004"}})
        EXPECT_EQ(Text(YString::FromDoubleExact(c.value, 12)), c.expected) << c.value;
    EXPECT_EQ(Text(YString::FromDoubleExact(std::numeric_limits<double>::infinity(), 12)), "inf");

    // The seed is fixed, so each run draws the same values and a failure can be reproduced.
    const uint32_t seed = 20240601;
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i)
    {
        double value = 0.0;
        // Random bit patterns (every exponent) and random values of the usual ranges.
        if (i % 2 == 0)
        {
            const uint64_t bits = random();
            // Copying the bits reaches exponents that a uniform draw would practically never
            // produce. Infinities and NaNs are skipped: a NaN compares unequal to itself, so the
            // read-back check could not hold for it.
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
        }
        else
            value = std::uniform_real_distribution<double>(-100.0, 100.0)(random);
        const std::string text = Text(YString::FromDoubleExact(value, 12));
        // Reading back must give exactly the same double, so the comparison uses no tolerance.
        ASSERT_EQ(YString::FromUTF8(text.c_str()).ToDouble(), value) << "seed " << seed << ": " << text;
        char twelve[64];
        std::snprintf(twelve, sizeof twelve, "%.12g", value);
        // The printf text is demanded just where its twelve digits identify the value. For other
        // values the read-back check above is the sole requirement.
        if (std::strtod(twelve, nullptr) == value)
        {
            EXPECT_EQ(text, twelve) << "seed " << seed;
        }
    }
}

TEST(YStringNumbersTest, ExactDoubleTextsOfShortDecimalsAreTheTextsOfTheConversion)
{
    // The text of a value is general notation with the given digits where that reads back, else the
    // shortest text: made here through the conversions alone and compared with every value drawn.
    const auto converted = [](double value, int digits)
    {
        char buffer[64];
        // General notation with a given precision follows the rules of printf's %g, but to_chars
        // does not consult the locale.
        std::to_chars_result result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        double read = 0.0;
        const std::from_chars_result back = std::from_chars(buffer, result.ptr, read);
        // If the limited digits read back as another value or cannot be read, the text is made
        // again without a precision, which gives the shortest one that reads back. With 17 digits
        // this does not happen for finite values, as 17 significant digits identify any double.
        if (back.ec != std::errc() || read != value)
            result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    };
    const uint32_t seed = 20261227;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> decimalsOf(0, 8);
    std::uniform_int_distribution<int> digitsOf(1, 17);
    const double powers[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Boundaries: zeros, the smallest fixed texts, the largest of twelve digits, halves and floats.
    std::vector<double> values = {
        0.0,        -0.0,     1e-4,     -1e-4,        9.9999e-5,    1.00001e-4,     0.5,           0.1,
        0.3,        -2.25,    440.0,    1e11,         1e12,         999999999999.0, 99999999999.9, 1e15,
        123456.789, 0.000125, 0.015625, double(0.1f), double(0.7f), 1.0 / 3.0,      1e-7,          5e-324};
    // Where the shortest text and the general one meet: the ends of the doubles, decades and digit counts.
    for (double edge : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 1e23, 1e308,
                        9007199254740993.0, 123456789012345678.0, 99999999999999.99, 1e14, 1e15 - 1.0,
                        0.1 + 0.2, 2.9030899869919438, 1e-5, 1.0 + 1e-14, 1.0 - 1e-15})
    {
        // Both signs of the 14 edges add 28 values to the 24 listed above. Together they are the
        // 52 leading values that a later loop checks with each digit count, so a value added to
        // either list needs that loop's bound raised.
        values.push_back(edge);
        values.push_back(-edge);
    }
    for (int i = 0; i < 200000; ++i)
    {
        double value = 0.0;
        // Four kinds of value take turns: short decimals, widened floats, raw bit patterns and
        // evenly spread numbers. The first kind mostly takes the short text, the others often need
        // the fallback.
        switch (i % 4)
        {
        case 0:
        {
            // A decimal of up to 15 digits and 8 decimals, as the nearest double.
            const int decimals = decimalsOf(random);
            // The right shift by 0 to 49 bits varies the number of digits, which an even draw
            // below 10^15 would keep near 15.
            const int64_t whole = int64_t(random() % 1000000000000000ull) >> (random() % 50);
            // The whole number is below 2^53 and the power of ten is at most 1e8, so both are
            // exact doubles and the single division gives the double nearest to the decimal. For
            // instance 123456789 with 3 decimals becomes the double that 123456.789 is read as.
            value = double(whole) / powers[decimals] * ((random() & 1) != 0 ? -1.0 : 1.0);
            break;
        }
        case 1:
            // A float widened to double is seldom a short decimal: 0.1f becomes
            // 0.10000000149011612, which twelve digits cannot identify.
            value = double(std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
            break;
        case 2:
        {
            const uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // The continue leaves the switch and goes on with the loop, so an infinity or NaN adds
            // no value and the list ends up somewhat shorter than the loop count.
            if (!std::isfinite(value))
                continue;
            break;
        }
        default:
            value = std::uniform_real_distribution<double>(-1000.0, 1000.0)(random);
            break;
        }
        values.push_back(value);
    }
    // The leading values with every count of digits.
    for (size_t i = 0; i < 52; ++i)
        for (int digits = 1; digits <= 17; ++digits)
            ASSERT_EQ(Text(YString::FromDoubleExact(values[i], digits)), converted(values[i], digits))
                << values[i] << " with " << digits << " digits";
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Every third value uses 12 digits, the count the previous test uses, and the rest draw
        // from 1 to 17. The index, and not the value's kind, decides, so each kind meets both.
        const int digits = i % 3 == 0 ? 12 : digitsOf(random);
        ASSERT_EQ(Text(YString::FromDoubleExact(values[i], digits)), converted(values[i], digits))
            << "seed " << seed << ": " << values[i] << " with " << digits << " digits";
    }
}

TEST(YStringNumbersTest, NumbersReadAsTheCLibraryReadsThem)
{
    // Texts of every shape drawn at random (plain decimals, signs, points, exponents, blanks, trailing
    // text, long digit runs), as owned and as borrowed texts, against strtod in the C locale.
    const uint32_t seed = 20261228;
    std::mt19937_64 random(seed);
    // Forty of the 47 characters are digits, so most drawn texts contain digit runs and not just
    // signs. The "x" can follow a zero, in which case strtod reads a hexadecimal number and the
    // conversion has to agree.
    const char pieces[] = "0123456789012345678901234567890123456789.-+eE x";
    // The fixed texts cover shapes the random draw may miss. 9007199254740993 is 2^53 + 1, which
    // lies halfway between two doubles and must go to the even one, 9007199254740992. The last
    // text is the smallest positive double.
    std::vector<std::string> texts = {"",
                                      "-",
                                      ".",
                                      "-.",
                                      ".5",
                                      "5.",
                                      "-0",
                                      "0",
                                      "1e5",
                                      " 7",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "0.1",
                                      "-2.5",
                                      "440x",
                                      "12345678901234567890",
                                      "1..2",
                                      "--1",
                                      "0.30000000000000004",
                                      "4.9406564584124654e-324"};
    for (int i = 0; i < 100000; ++i)
    {
        std::string text;
        if (i % 2 == 0)
        {
            // A plain decimal: sign, up to 20 digits around a point.
            if ((random() & 3) == 0)
                text += '-';
            const int digits = int(random() % 21);
            // The point's place may equal digits or digits + 1, which the loop below does not
            // reach, so some texts have no point. A point behind the last digit cannot arise here;
            // the fixed text "5." covers it.
            const int point = int(random() % (digits + 2));
            for (int k = 0; k < digits; ++k)
            {
                if (k == point)
                    text += '.';
                text += char('0' + random() % 10);
            }
        }
        else
        {
            const int length = int(random() % 12);
            for (int k = 0; k < length; ++k)
                text += pieces[random() % (sizeof pieces - 1)];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts)
    {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double owned = YString::FromUTF8(text.c_str()).ToDouble();
        // The borrowed text refers to characters held by the vector, which outlives the
        // conversion. Both storage forms are tested because their characters have different widths
        // in memory.
        const double borrowed = YString::Borrow(text.c_str()).ToDouble();
        // Comparing bytes is stricter than ==, which treats -0.0 and 0.0 as equal: the text "-0"
        // must give the negative zero.
        ASSERT_EQ(std::memcmp(&owned, &expected, sizeof expected), 0)
            << "seed " << seed << ": \"" << text << "\"";
        ASSERT_EQ(std::memcmp(&borrowed, &expected, sizeof expected), 0)
            << "seed " << seed << ": \"" << text << "\"";
    }
}

TEST(YStringNumbersTest, PrintfIsLimitedTo8190Characters)
{
    const std::string longText(9000, 'x');
    // The 9000 characters are cut to 8190 without an error, so callers with longer texts lose the
    // end.
    const YString s = YString::FromPrintf("%s", longText.c_str());
    EXPECT_EQ(s.GetLength(), 8190);
}

TEST(YStringNumbersTest, ReadsIntegersAndReportsTheCharactersUsed)
{
    struct Case
    {
        const char* text;
        int base;
        int64_t value;
        int used;
    };
    for (const Case& c :
         {Case{"-12ab", 10, -12, 3}, Case{"-", 10, 0, 1}, Case{"ff", 16, 255, 2}, Case{"19", 8, 1, 1},
          Case{" 5", 10, 0, 0}, Case{"+5", 10, 0, 0}, Case{"7FfZ", 16, 0x7FF, 3}, Case{"", 10, 0, 0},
          Case{"18446744073709551617", 10, std::numeric_limits<int64_t>::max(), 20}})
    {
        // Starting from -1, which is not an expected count, shows up a call that leaves the
        // variable unwritten.
        int used = -1;
        EXPECT_EQ(YString(c.text).ToInteger(c.base, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

TEST(YStringNumbersTest, DecimalReadingSaturatesWhereOtherBasesKeepTheLowBits)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case
    {
        const char* text;
        int base;
        int64_t value;
        int32_t value32;
    };
    // Decimal texts stop at the limits of the result type, so 2147483648 is kept by ToInteger but
    // becomes INT32_MAX in ToInt32. Hexadecimal texts keep the low bits instead: a 1 followed by
    // sixteen F digits loses its top digit and leaves 64 one bits, which is -1. FFFFFFFF fits in
    // 64 bits, yet its low 32 bits are -1 as an int32_t.
    for (const Case& c :
         {Case{"99999999999999999999", 10, kMax, INT32_MAX},
          Case{"-99999999999999999999", 10, kMin, INT32_MIN},
          Case{"9223372036854775807", 10, kMax, INT32_MAX}, Case{"9223372036854775808", 10, kMax, INT32_MAX},
          Case{"-9223372036854775808", 10, kMin, INT32_MIN},
          Case{"-9223372036854775809", 10, kMin, INT32_MIN}, Case{"2147483648", 10, 2147483648LL, INT32_MAX},
          Case{"-2147483649x", 10, -2147483649LL, INT32_MIN},
          Case{"-2147483648", 10, -2147483648LL, INT32_MIN}, Case{"12ab", 10, 12, 12},
          Case{"1FFFFFFFFFFFFFFFF", 16, -1, -1}, Case{"FFFFFFFF", 16, 0xFFFFFFFFLL, -1}})
    {
        EXPECT_EQ(YString(c.text).ToInteger(c.base), c.value) << c.text;
        EXPECT_EQ(YString(c.text).ToInt32(c.base), c.value32) << c.text;
    }
}

// Unlike ToInteger, the unsigned reading saturates in base 16 too, so a value of more than 64 bits
// gives UINT64_MAX and not its low bits. 18446744073709551616 is 2^64, the first decimal value
// beyond the range. A minus sign is not accepted, so "-5" stops at once and gives 0.
TEST(YStringNumbersTest, UnsignedReadingTakesTheWholeSixtyFourBitsAndSaturatesBeyond)
{
    struct Case
    {
        const char* text;
        int base;
        uint64_t value;
    };
    for (const Case& c :
         {Case{"18446744073709551615", 10, UINT64_MAX}, Case{"18446744073709551616", 10, UINT64_MAX},
          Case{"99999999999999999999x", 10, UINT64_MAX},
          Case{"17375808098319191535", 10, 17375808098319191535ull}, Case{"42abc", 10, 42}, Case{"-5", 10, 0},
          Case{"fF", 16, 255}, Case{"1FFFFFFFFFFFFFFFF", 16, UINT64_MAX}})
        EXPECT_EQ(YString(c.text).ToUnsigned(c.base), c.value) << c.text;
}

TEST(YStringNumbersTest, ReadsDoublesLikeAtofInTheCLocale)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Leading blanks and a plus sign are accepted and reading stops at the first character that
    // does not fit, so "1,5" gives 1 because the comma is no decimal point here. A text without a
    // number gives 0 and raises no error.
    for (const Case& c : {Case{"0.5", 0.5}, Case{"  -2.5e1x", -25.0}, Case{"abc", 0.0}, Case{"", 0.0},
                          Case{"1,5", 1.0}, Case{"+3", 3.0}})
        EXPECT_DOUBLE_EQ(YString(c.text).ToDouble(), c.value) << c.text;
    EXPECT_TRUE(std::isinf(YString("inf").ToDouble()));
}

// Both letter cases are accepted, but any other character is an error. ToInteger differs: in
// "7FfZ" it simply ends the number at the Z.
TEST(YStringNumbersTest, HexDigitValueThrowsOnOtherCharacters)
{
    EXPECT_EQ(YString::HexDigitValue(u'7'), 7);
    EXPECT_EQ(YString::HexDigitValue(u'b'), 11);
    EXPECT_EQ(YString::HexDigitValue(u'F'), 15);
    try
    {
        YString::HexDigitValue(u'g');
        // Reaching this line means nothing was thrown; FAIL records that and leaves the test.
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.message, "Invalid character to be converted to a number.");
        EXPECT_EQ(e.code, 0);
    }
}

TEST(YStringNumbersTest, TimeTextsChooseDecimalsByMagnitude)
{
    struct Case
    {
        double seconds;
        const char* expected;
    };
    // Fewer decimals are shown as the value grows: 0.012, 0.42, 4.2 and 13 ms. Zero and the tiny
    // 1e-21 get none. The half in 12.5 ms goes upward for both signs, giving 13 and -12, which
    // differs from the half-to-even results of FromDouble.
    for (const Case& c :
         {Case{0.0000123, "0.012 ms"}, Case{0.0042, "4.2 ms"}, Case{0.0125, "13 ms"}, Case{0.0, "0 ms"},
          Case{1e-21, "0 ms"}, Case{0.00042, "0.42 ms"}, Case{2.0, "2000 ms"}, Case{-0.0125, "-12 ms"}})
        EXPECT_EQ(Text(YGetTimeText(c.seconds)), c.expected) << c.seconds;
}

TEST(YStringNumbersTest, NumberTextsIgnoreTheProcessLocale)
{
    // The first call, before the locale is changed, shows that the expected texts hold at all, so
    // a failure in the second call points to the locale. It also leaves something tested when the
    // skip below is taken.
    ExpectNumberTexts();
    YCommaLocale locale;
    if (!locale.IsActive())
        GTEST_SKIP() << "no locale with a comma decimal separator is installed";
    char check[16];
    std::snprintf(check, sizeof(check), "%.1f", 0.5);
    // This confirms that printf really writes a comma now. Without it the second call could pass
    // under an unchanged locale and prove nothing. ASSERT ends the test at once in that case.
    ASSERT_STREQ(check, "0,5");
    ExpectNumberTexts();
}

TEST(YStringNumbersTest, PercentTextsUseOneOrTwoDecimals)
{
    struct Case
    {
        double fraction;
        const char* expected;
    };
    // The fraction is multiplied by 100, so 0.005 is half a percent. Small percentages and zero
    // show two decimals, while 12.5 and 100 show one. The sign does not matter for the choice, as
    // -0.005 also gets two.
    for (const Case& c : {Case{0.005, "0.50%"}, Case{0.125, "12.5%"}, Case{1.0, "100.0%"},
                          Case{-0.005, "-0.50%"}, Case{0.0, "0.00%"}})
        EXPECT_EQ(Text(YGetPercentText(c.fraction)), c.expected) << c.fraction;
}

TEST(YStringNumbersTest, DurationTextsPickTheirUnits)
{
    struct Case
    {
        int64_t seconds;
        const char* expected;
    };
    // Two neighbouring units are shown and the rest is cut off, not rounded. 90061 seconds are
    // 86400 + 3600 + 61, so the last 61 seconds vanish, and 86399 stays at 23 hours, 59 min
    // although one second is missing to a full day. A second unit of zero is still written, as in
    // "1 hours, 0 min".
    for (const Case& c :
         {Case{90061, "1 days, 1 hours"}, Case{125, "2 min, 5 sec"}, Case{3600, "1 hours, 0 min"},
          Case{86399, "23 hours, 59 min"}, Case{0, "0 min, 0 sec"}})
        EXPECT_EQ(Text(YGetDurationText(c.seconds)), c.expected) << c.seconds;
}

TEST(YStringNumbersTest, DurationFormatsAreTranslatedBeforeFilling)
{
    auto* dictionary = new YTranslationDictionary;
    // The key is the format with its placeholders, so the lookup must happen before the numbers go
    // in; the filled text "2 min, 5 sec" would not be found. The translation swaps the
    // placeholders, and since 125 seconds give 2 as argument 0 and 5 as argument 1, the result is
    // "5 s / 2 min".
    dictionary->Add("{0} min, {1} sec", "", "{1} s / {0} min");
    YTranslationDictionary::InstallGlobal(dictionary);
    EXPECT_EQ(Text(YGetDurationText(125)), "5 s / 2 min");
    // The dictionary is global, so it has to be removed here, or later tests in the same process
    // would get the translated text. The check above uses EXPECT, which lets the test reach this
    // line even when it fails.
    YTranslationDictionary::FreeGlobal();
}
