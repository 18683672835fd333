// Tests of YStringFormatter: the placeholder language, argument order, conversions and broken formats.
#include "text/strings/YStringFormatter.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace
{

using Argument = std::variant<int64_t, uint64_t, double, const char*>;

// Arguments are appended in list order, which is the order of the placeholder indices and not of
// their places in the text. The variant's type selects the append method, and so which options
// apply.
YString Format(const YString& format, const std::vector<Argument>& arguments)
{
    YStringFormatter formatter(format);
    for (const Argument& argument : arguments)
    {
        if (const int64_t* integer = std::get_if<int64_t>(&argument))
            formatter.AppendInteger(*integer);
        else if (const uint64_t* unsignedInteger = std::get_if<uint64_t>(&argument))
            formatter.AppendUnsigned(*unsignedInteger);
        else if (const double* real = std::get_if<double>(&argument))
            formatter.AppendDouble(*real);
        else
            formatter.AppendString(std::get<const char*>(argument));
    }
    return formatter.GetResult();
}

struct FormatCase
{
    const char* format;
    std::vector<Argument> arguments;
    const char* expected;
};

// In these rows a repeated index prints at its last place: "{0}-{0}" with 7 gives "-7". Width
// counts digits without the sign and the fill goes between them, so -42 with 05 gives "-00042" and
// 5 with "+ 3" gives "+  5". Zero gets no plus sign. Doubles ignore the width, and exact halves go
// to the even digit: 1.25 with one decimal gives "1.2". In "{{{0}}}" the outer pairs become single
// braces around the argument.
const FormatCase kFormatCases[] = {
    // Argument order and placement.
    {"{1} of {0}", {int64_t(3), int64_t(10)}, "10 of 3"},
    {"{0}{1}", {"A", "B"}, "AB"},
    {"{1}{0}", {"A", "B"}, "BA"},
    {"{2}{0}{1}", {"a", "b", "c"}, "cab"},
    {"{1}-{0}{2}", {"a", "b", "c"}, "b-ac"},
    {"[{0}{1}]", {"", "B"}, "[B]"},
    {"{}", {"A"}, "A"},
    {"{0}-{0}", {int64_t(7)}, "-7"},
    {"{0:02}:{1:02}:{2:02}", {int64_t(5), int64_t(7), int64_t(9)}, "05:07:09"},
    {"{0}% left", {int64_t(30)}, "30% left"},
    {"GET {0} HTTP/1.0", {"/index.html"}, "GET /index.html HTTP/1.0"},
    // Literal text and braces.
    {"plain text", {}, "plain text"},
    {"", {}, ""},
    {"a{{b", {}, "a{b"},
    {"a}}b", {}, "a}b"},
    {"a}bc", {}, "abc"},
    {"ends with }", {}, "ends with "},
    {"{{{0}}}", {int64_t(1)}, "{1}"},
    // Missing, surplus and unplaced arguments.
    {"{0} and {1}", {"A"}, "A and "},
    {"{0}", {"A", "B", "C"}, "A"},
    {"{1}", {"A", "B"}, "B"},
    // Integers: hexadecimal, width, fill, sign.
    {"{0;04x}", {int64_t(255)}, "00FF"},
    {"{0x;02}", {int64_t(10)}, "0A"},
    {"{0;x}", {int64_t(-255)}, "-FF"},
    {"{0;05}", {int64_t(-42)}, "-00042"},
    {"{0; 4}", {int64_t(42)}, "  42"},
    {"{0;+}", {int64_t(5)}, "+5"},
    {"{0;+}", {int64_t(0)}, "0"},
    {"{0;+}", {int64_t(-5)}, "-5"},
    {"{0;+ 3}", {int64_t(5)}, "+  5"},
    {"{0;+}", {uint64_t(0)}, "0"},
    {"{0;+}", {uint64_t(5)}, "+5"},
    {"{0;x}", {uint64_t(0xFFFFFFFFFFFFFFFFull)}, "FFFFFFFFFFFFFFFF"},
    {"{0;08x}", {uint64_t(0xBEEF)}, "0000BEEF"},
    // Text ignores options.
    {"{0; 3}", {"ab"}, "ab"},
    {"{0;+x}", {"ab"}, "ab"},
    // Doubles: default 4 decimals, explicit decimals, general notation, sign.
    {"{0}", {0.5}, "0.5000"},
    {"{0;.2} dB", {1.234}, "1.23 dB"},
    {"{0;.1} kHz", {12.0}, "12.0 kHz"},
    {"{0.2}%", {0.5}, "0.50%"},
    {"{0;.0}", {2.5}, "2"},
    {"{0;.12}", {1.0 / 3.0}, "0.333333333333"},
    {"{+0.2} dB", {1.5}, "+1.50 dB"},
    {"{0;+.2}", {1e-21}, "0.00"},
    {"{0;+.2}", {-1.5}, "-1.50"},
    {"{0;04.1}", {1.25}, "1.2"},
    // A repeated index keeps the options of both and the decimals given last.
    {"{0;+}{0;.1}", {1.25}, "+1.2"},
};

TEST(YStringFormatterTest, FormatsTheTableOfCases)
{
    for (const FormatCase& c : kFormatCases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(YString(c.format), c.arguments), YString(c.expected));
    }
}

// Each append returns something the next can be called on, and the finished formatter converts to
// YString without a call to GetResult.
TEST(YStringFormatterTest, CallsChainAndConvertToString)
{
    const YString text = YStringFormatter("{0} {1;.1} {2;x} {3}")
                             .AppendString("a")
                             .AppendDouble(2.0)
                             .AppendUnsigned(255u)
                             .AppendInteger(-1);
    EXPECT_EQ(text, YString("a 2.0 FF -1"));
}

// A copy is a second handle to the same output and the same argument position, not a snapshot. The
// append through the second handle therefore fills index 1, and both handles are counted as
// references.
TEST(YStringFormatterTest, CopiesShareTheOutput)
{
    YStringFormatter first("{0}/{1}");
    YStringFormatter second = first;
    first.AppendInteger(1);
    second.AppendInteger(2);
    EXPECT_EQ(first.GetResult(), YString("1/2"));
    EXPECT_EQ(first.GetReferenceCount(), 2);
}

TEST(YStringFormatterTest, ReportsCountAndCurrentArgument)
{
    YStringFormatter formatter("{3} {1}");
    // The count is the highest index plus one, so "{3} {1}" gives 4 although it has two
    // placeholders. The current argument is the index that the next append will fill.
    EXPECT_EQ(formatter.GetCount(), 4);
    EXPECT_EQ(formatter.GetCurrent(), 0);
    formatter.AppendString("x");
    EXPECT_EQ(formatter.GetCurrent(), 1);
}

TEST(YStringFormatterTest, LongLiteralTextKeepsPlaceholderPositions)
{
    // Literal runs longer than the 255 characters that are collected before each append.
    const std::string head(300, 'a');
    const std::string middle(600, 'b');
    // Both literal runs cross the flush limit, 600 being two full runs of 255 and 90 left over. A
    // placeholder's recorded position must count flushed and pending characters alike, or the
    // arguments would land too early.
    const std::string format = head + "{1}" + middle + "{0}c";
    const YString result = Format(YString(format.c_str()), {"X", "Y"});
    EXPECT_EQ(result, YString((head + "Y" + middle + "Xc").c_str()));
}

TEST(YStringFormatterTest, TakesAllThirtyTwoArguments)
{
    std::string format;
    std::string expected;
    // Placeholders run from 31 down to 0 while arguments arrive from 0 up, so each index must find
    // its own place. The value is twice the index, which tells an inserted argument from a printed
    // index.
    for (int i = 31; i >= 0; --i)
    {
        format += "{" + std::to_string(i) + "},";
        expected += std::to_string(i * 2) + ",";
    }
    YStringFormatter formatter(YString(format.c_str()));
    for (int i = 0; i < 32; ++i)
        formatter.AppendInteger(i * 2);
    // Arguments past the last slot are dropped.
    formatter.AppendInteger(99).AppendString("more");
    EXPECT_EQ(formatter.GetResult(), YString(expected.c_str()));
}

TEST(YStringFormatterTest, BrokenPlaceholdersThrowTheFormattingError)
{
    const char* const formats[] = {
        "{",
        "abc{",
        "{0",
        "{0;",
        "{0;.2",
        "{0;04x",
        "x {1} {2;x",
        // Indices outside the 32 slots.
        "{32}",
        "{999}",
        "{-1}",
        "{-99}",
        "{1234}",
        "ok {0} {100}",
    };
    for (const char* format : formats)
    {
        SCOPED_TRACE(format);
        try
        {
            // The constructor parses the whole format, so the error must come from here, before an
            // argument is appended. Braces are needed around the argument: with parentheses this
            // line would declare a function with a parameter named format.
            YStringFormatter formatter{YString(format)};
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& e)
        {
            // Unfinished placeholders and indices outside 0 to 31 share one message, code 0 and an
            // empty context.
            EXPECT_EQ(e.message, YString("Formatting string ends in an argument specification."));
            EXPECT_EQ(e.code, 0);
            EXPECT_TRUE(e.context.IsEmpty());
        }
    }
}

TEST(YStringFormatterTest, RandomFormatsEitherFormatOrThrowTheFormattingError)
{
    // Formats from translation files are outside input: any mix of braces, digits and options must end
    // in a text or the formatting error (run under the sanitizers to see out-of-bounds access).
    const unsigned seed = std::random_device()();
    // The seed changes with each run, so it is printed to let a failing run be repeated by setting
    // the same value.
    std::printf("random seed %u\n", seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // Both braces are listed twice, which makes placeholders, escapes and broken nesting more
    // frequent than with an even draw.
    const char alphabet[] = "{{}}0123459-x+.; a";
    for (int round = 0; round < 5000; ++round)
    {
        std::string format;
        const int length = int(random() % 14);
        // Subtracting one from the array size leaves out the literal's terminator, so no zero
        // character gets into a format.
        for (int i = 0; i < length; ++i)
            format += alphabet[random() % (sizeof(alphabet) - 1)];
        try
        {
            YStringFormatter formatter{YString(format.c_str())};
            // 34 appends are two more than the 32 slots, so the dropping of surplus arguments is
            // exercised with each format that parses. The three kinds of argument take turns, so
            // options meet values of types they do not apply to.
            for (int i = 0; i < 34; ++i)
            {
                if (i % 3 == 0)
                    formatter.AppendInteger(-i);
                else if (i % 3 == 1)
                    formatter.AppendDouble(i * 0.5);
                else
                    formatter.AppendString("s");
            }
            EXPECT_LE(formatter.GetCount(), YStringFormatter::kMaxArguments) << format;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, YString("Formatting string ends in an argument specification.")) << format;
        }
    }
}

TEST(YStringFormatterTest, ZeroCharacterEndsTheFormat)
{
    // The length is passed explicitly, so the zero is part of the string itself. Parsing must
    // still stop there, and the "b{1}" after it never reaches the result.
    const char16_t withZero[] = {u'a', u'{', u'0', u'}', 0, u'b', u'{', u'1', u'}'};
    EXPECT_EQ(YStringFormatter(YString(withZero, 9)).AppendString("X").GetResult(), YString("aX"));

    // The closing brace lies behind the zero, so the placeholder counts as unfinished although the
    // string contains its end.
    const char16_t openAtZero[] = {u'a', u'{', u'0', 0, u'}'};
    EXPECT_THROW(YStringFormatter{YString(openAtZero, 5)}, YException);
}

TEST(YStringFormatterTest, AppendBufferFlushesEvery255Characters)
{
    YString target("start:");
    {
        YStringAppendBuffer buffer(target);
        for (int i = 0; i < 254; ++i)
            buffer.Append(u'x');
        // The target still has just the 6 characters of "start:", since 254 characters are
        // pending. The "y" of the next append is the 255th and triggers the flush, which leaves
        // "z" as the one pending character.
        EXPECT_EQ(target.GetLength(), 6);
        buffer.Append(YString("yz"));
        EXPECT_EQ(target.GetLength(), 6 + 255);
        EXPECT_EQ(buffer.GetPending(), 1);
    }
    // The destructor appends what was pending.
    EXPECT_EQ(target.GetLength(), 6 + 256);
    EXPECT_EQ(target[target.GetLength() - 1], u'z');
}

TEST(YStringFormatterTest, WritesNumbersInTheCLocale)
{
    const char* const locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
    // The name is copied into a std::string because a later setlocale call may overwrite the text
    // the returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : locales)
    {
        // A failed setlocale returns null and leaves the locale as it was, so the loop can simply
        // try the next name. The same locale is listed under two spellings because systems differ
        // in how they name it.
        if (std::setlocale(LC_ALL, name) != nullptr)
        {
            found = name;
            break;
        }
    }
    const YString text = Format("{0;.2} {1}", {0.5, 1234.5});
    // The locale belongs to the whole process, so it is restored before the check and before a
    // possible skip; otherwise it would leak into later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, YString("0.50 1234.5000"));
    // The text has already been checked at this point, so a machine without such a locale still
    // tests the default one. The skip reports that the comma case was not covered.
    if (found == nullptr)
        GTEST_SKIP() << "no locale with a comma decimal separator is installed";
}

} // namespace
