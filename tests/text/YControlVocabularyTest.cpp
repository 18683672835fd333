// Tests of the control vocabularies: every table parses its own names back to their values, names are
// matched without regard to case, and unknown names give 0 except for the alignment.
#include "text/YControlVocabulary.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Checks that the name tables of the control enumerations and their parsers agree. Of reduces an
// enumeration to a Vocabulary with its size, its name array and a parser that answers with a plain
// integer, so one loop can go through tables whose enum types differ. That loop compares a table
// with its own parser and with a fixed size. The second test calls the parse functions directly
// and compares them with fixed numbers, which also catches a table whose entries were reordered.
struct Vocabulary
{
    const char* name;
    int count;
    // Indexed by the numeric value of the enumerator, so it needs count entries in value order.
    const char* const* names;
    std::function<int32_t(const YString&)> parse;
};

// The lambda captures nothing because E alone selects the table, so it stays valid after Of
// returns.
template <typename E>
Vocabulary Of(const char* name)
{
    return {name, YEnumNames<E>::kCount, YEnumNames<E>::Get(),
            [](const YString& t) { return YEnumNames<E>::Parse(t); }};
}

// The order must match the counts array in the first test, which is walked in step with this one.
const Vocabulary kVocabularies[] = {
    Of<YControlType>("YControlType"),
    Of<YCaptionType>("YCaptionType"),
    Of<YAlignment>("YAlignment"),
    Of<YModalValue>("YModalValue"),
    Of<YCheckBoxState>("YCheckBoxState"),
    Of<YStdMetric>("YStdMetric"),
    Of<YStdCursor>("YStdCursor"),
    Of<YStdFont>("YStdFont"),
    Of<YStdIcon>("YStdIcon"),
    Of<YStdBitmap>("YStdBitmap"),
    Of<YStdColor>("YStdColor"),
    Of<YGradientType>("YGradientType"),
    Of<YCornerType>("YCornerType"),
    Of<YInversion>("YInversion"),
};

// Upper-case ASCII letters, other characters as they are.
YString Upper(const char* name)
{
    std::string text(name);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return YString(text.c_str());
}
} // namespace

TEST(YControlVocabularyTest, EveryTableParsesItsNamesInAnyCaseToTheirValues)
{
    const int counts[] = {22, 4, 11, 5, 3, 26, 14, 8, 145, 5, 5, 8, 4, 4};
    int index = 0;
    for (const Vocabulary& vocabulary : kVocabularies)
    {
        SCOPED_TRACE(vocabulary.name);
        // The macro evaluates its arguments once, so index moves on by exactly one for each
        // vocabulary.
        EXPECT_EQ(vocabulary.count, counts[index++]);
        EXPECT_EQ(vocabulary.parse(YString()), 0);
        for (int value = 0; value < vocabulary.count; ++value)
        {
            // Two entries with the same name would fail here, since the parser can return just one
            // of their values.
            EXPECT_EQ(vocabulary.parse(YString(vocabulary.names[value])), value) << vocabulary.names[value];
            EXPECT_EQ(vocabulary.parse(Upper(vocabulary.names[value])), value) << vocabulary.names[value];
        }
        // Alignment is left out because its parser throws on an unknown name. The std::string
        // makes this a comparison of characters, not of pointers.
        if (std::string(vocabulary.name) != "YAlignment")
        {
            EXPECT_EQ(vocabulary.parse(YString("no such name")), 0);
        }
    }
}

TEST(YControlVocabularyTest, NamesGiveTheirValuesAndUnknownAlignmentsThrow)
{
    struct Case
    {
        std::function<int32_t(const YString&)> parse;
        const char* text;
        int32_t value;
    };
    // Written-out numbers pin the values themselves: swapping two table entries together with
    // their enumerators would still pass the loop test but fail here.
    const Case cases[] = {
        {YParseAlignment, "RIGHT,TOP", 6},
        {YParseAlignment, "CENTER,BOTTOM", 8},
        {YParseAlignment, "yyy", 3},
        {YParseAlignment, "xxx", 7},
        {YParseCornerType, "triangle exterior", int32_t(YCornerType::TriangleExterior)},
        {YParseStdCursor, "Hollow", int32_t(YStdCursor::Hollow)},
        {YParseStdIcon, "nosuchicon", int32_t(YStdIcon::Left)},
        {YParseStdIcon, "Book", int32_t(YStdIcon::Book)},
        {YParseStdIcon, "help", 36},
        {YParseStdIcon, "checkboxgrayed", 101},
        {YParseStdFont, "large4", 7},
        {YParseStdFont, "huge", 0},
        {YParseInversion, "by the parent", 2},
        {YParseGradientType, "horizontal DOUBLE inverted", 7},
        {YParseStdMetric, "windowbordersizey", 25},
        {YParseControlType, "menubar", 21},
        {YParseModalValue, "cancel", 2},
        {YParseCheckBoxState, "grayed", 2},
        {YParseStdBitmap, "exclamation", 4},
        {YParseStdColor, "blue", 4},
        {YParseCaptionType, "large", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parse(YString(c.text)), c.value) << c.text;

    // The first text fails because of the blank after the comma; CENTER,BOTTOM without it parses
    // to 8.
    for (const char* bad : {"center, bottom", "middle"})
    {
        try
        {
            YParseAlignment(YString(bad));
            ADD_FAILURE() << bad << " parsed";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message,
                      YString("Invalid YAlignment identifier to parse (") + YString(bad) + YString(")."));
            EXPECT_EQ(e.code, 0);
        }
    }
}
