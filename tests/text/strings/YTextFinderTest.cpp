// Tests of YTextFinder: folding of accents and case, the quick-search steps and the start rules.
#include "text/strings/YTextFinder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

namespace
{
// A text of the table: borrowed as a literal, or decoded from UTF-8 into an owned block.
YString MakeText(const char* utf8, bool literal)
{
    return literal ? YString::Borrow(utf8) : YString::FromUTF8(utf8);
}

struct FindCase
{
    const char* pattern;
    bool caseSensitive;
    const char* text;
    bool literal;
    int start;
    int expected;
};

const FindCase kFindCases[] = {
    // Accents are removed from both sides; case is ignored on request.
    {"Ème", false, "the ÉMERALD", false, 0, 4},
    {"eme", true, "EMERALD", false, 0, -1},
    {"eme", true, "EMERALD", true, 0, -1},
    {"eme", false, "the EMERALD", true, 0, 4},
    {"Eme", true, "the Emerald", true, 0, 4},
    {"café", true, "un CAFÉ, un café", false, 0, 12},
    {"CAFÉ", false, "un café", false, 0, 3},
    // A character that does not fold to ASCII never matches, not even itself.
    {"ß", true, "straße", false, 0, -1},
    // Positions: at the start, at the very end, after a partial match, from a later start.
    {"abc", false, "abcdef", true, 0, 0},
    {"def", false, "abcdef", true, 0, 3},
    {"aab", true, "aaaab", false, 0, 2},
    {"ab", true, "abxab", true, 1, 3},
    {"ab", true, "abxab", false, 4, -1},
    {"abc", true, "xxabc", true, 2, 2},
    {"abc", true, "xxabc", true, 3, -1},
    {"abcdefg", false, "abcdef", true, 0, -1},
    {"abc", false, "ab", false, 0, -1},
    {"x", false, "", true, 0, -1},
    // A negative start counts as 0.
    {"ab", true, "abab", true, -5, 0},
    // The empty pattern is found at the start while the start is not beyond the end.
    {"", false, "abcdef", true, 3, 3},
    {"", false, "abcdef", false, 6, 6},
    {"", false, "abcdef", true, 7, -1},
    {"", true, "", true, 0, 0},
};

TEST(YTextFinderTest, FindsPatternsAsTheTableSays)
{
    for (const FindCase& c : kFindCases)
    {
        const YTextFinder finder(YString::FromUTF8(c.pattern), c.caseSensitive);
        EXPECT_EQ(finder.Find(MakeText(c.text, c.literal), c.start), c.expected)
            << "pattern \"" << c.pattern << "\" in \"" << c.text << "\" (literal " << c.literal << ", case "
            << c.caseSensitive << ") from " << c.start;
    }
}

TEST(YTextFinderTest, PreparesPatternWithoutAccentsAndLowerCased)
{
    const YTextFinder folded(YString::FromUTF8("ÉmE"), false);
    ASSERT_EQ(folded.GetPattern().GetCount(), 3);
    EXPECT_EQ(std::string(folded.GetPattern().GetData(), 3), "eme");

    const YTextFinder exact(YString::FromUTF8("ÉmE"), true);
    EXPECT_EQ(std::string(exact.GetPattern().GetData(), 3), "EmE");
}

TEST(YTextFinderTest, ShiftTableKeepsLastOccurrenceOfEachByte)
{
    const YTextFinder finder("abca", true);
    EXPECT_EQ(finder.GetShift('a'), 1u);
    EXPECT_EQ(finder.GetShift('b'), 3u);
    EXPECT_EQ(finder.GetShift('c'), 2u);
    EXPECT_EQ(finder.GetShift('z'), 5u);
    EXPECT_EQ(finder.GetShift(0), 5u);
}

// Folds one character as the finder does, for the naive reference below.
int Fold(char16_t character, bool caseSensitive)
{
    const char16_t base = YString::RemoveAccent(character);
    return (!caseSensitive && base >= u'A' && base <= u'Z') ? base + 32 : base;
}

// Tries every position in turn.
int NaiveFind(const std::u16string& pattern, const std::u16string& text, int start, bool caseSensitive)
{
    const int k = int(pattern.size());
    const int n = int(text.size());
    for (int i = start; i <= n - k; ++i)
    {
        int j = 0;
        while (j < k && Fold(text[i + j], caseSensitive) == Fold(pattern[j], caseSensitive))
        {
            ++j;
        }
        if (j == k)
        {
            return i;
        }
    }
    return -1;
}

TEST(YTextFinderTest, AgreesWithNaiveSearchOnRandomTexts)
{
    const uint32_t seed = std::random_device{}();
    std::printf("YTextFinderTest seed %u\n", seed);
    std::mt19937 random(seed);
    const char16_t textAlphabet[] = {u'a', u'b', u'c', u'A', u'B', u'\u00E1', u'\u00C1', u'\u0107'};
    const char16_t patternAlphabet[] = {u'a', u'b', u'c', u'A', u'C'};
    for (int round = 0; round < 2000; ++round)
    {
        std::u16string text;
        std::u16string pattern;
        const int n = int(random() % 24);
        const int k = 1 + int(random() % 4);
        for (int i = 0; i < n; ++i)
        {
            text += textAlphabet[random() % std::size(textAlphabet)];
        }
        for (int i = 0; i < k; ++i)
        {
            pattern += patternAlphabet[random() % std::size(patternAlphabet)];
        }
        const bool caseSensitive = (random() & 1) != 0;
        const int start = int(random() % 8);
        const YTextFinder finder(YString(pattern.c_str(), k), caseSensitive);
        ASSERT_EQ(finder.Find(YString(text.c_str(), n), start),
                  NaiveFind(pattern, text, start, caseSensitive))
            << "seed " << seed << " round " << round;
    }
}
} // namespace
