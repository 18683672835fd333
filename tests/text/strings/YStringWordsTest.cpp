// Tests of the word tools: YStringList::NormalizeWords, YString::GetSimilarity and YString::Abbreviate.
#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int32_t kFullMatch = 0x7fffffff;

struct NormalizeCase
{
    std::vector<const char*> words;
    std::vector<const char*> expected;
};

TEST(YStringWordsTest, NormalizeWordsCleansDropsAndJoinsNumbers)
{
    const NormalizeCase cases[] = {
        {{"Low", "-", "Band", "2"}, {"Low", "Band 2"}},
        {{"Band", "1", "2"}, {"Band 1 2"}},
        // A number that ends up first stays a word of its own.
        {{"2", "Band"}, {"2", "Band"}},
        {{"-", "2", "x"}, {"2", "x"}},
        {{" Lo w ", "Gain!", "(3)"}, {"Low", "Gain 3"}},
        // Letters of every script stay, signs and combining marks go.
        {{"é", "", "--"}, {"é"}},
        {{"Ré-glage", "×", "Δέλτα", "e\u0301"}, {"Réglage", "Δέλτα", "e"}},
        {{}, {}},
    };
    for (const NormalizeCase& c : cases)
    {
        YStringList list;
        for (const char* word : c.words)
        {
            list.Add(YString::FromUTF8(word));
        }
        YStringList::NormalizeWords(list);
        ASSERT_EQ(list.GetCount(), int(c.expected.size())) << list.Join(", ");
        for (int i = 0; i < list.GetCount(); ++i)
        {
            EXPECT_EQ(list[i], YString::FromUTF8(c.expected[i])) << i;
        }
    }
}

struct SimilarityCase
{
    const char* a;
    const char* b;
    int32_t expected;
};

const SimilarityCase kSimilarityCases[] = {
    {"Gain", "Gain", kFullMatch},
    // Every word of a is in b, or every word of b is in a.
    {"Low Band Gain", "Gain of Low Band", kFullMatch},
    {"Gain of Low Band", "Low Band", kFullMatch},
    // One shared word scores 1, a run of two 4 plus 1 for its second word alone.
    {"Low Cut Filter", "Low Shelf Cut", 2},
    {"Low Cut Filter", "Low Cut Shelf", 5},
    // Accented letters are kept and compared without their accents.
    {"Écho Delay X", "Echo Delay Y", 5},
    {"Écho", "Echo", kFullMatch},
    {"Réverb Gain", "Reverb Level", 1},
    {"réverb gain", "Reverb Level", 1},
    // The count keeps case; the score ignores it.
    {"low cut filter", "Low Cut Shelf", 5},
    {"Cut Gain X", "Y Cut Gain Z Cut", 6},
    {"Band 1 Gain", "Band 2 Gain", 1},
    {"Alpha Beta", "Gamma Delta", 0},
    // Empty word lists share all of their (no) words.
    {"", "", kFullMatch},
    {"- -", "Gain", kFullMatch},
};

TEST(YStringWordsTest, GetSimilarityScoresAsTheTableSays)
{
    for (const SimilarityCase& c : kSimilarityCases)
    {
        EXPECT_EQ(YString::GetSimilarity(YString::FromUTF8(c.a), YString::FromUTF8(c.b)), c.expected)
            << "\"" << c.a << "\" against \"" << c.b << "\"";
    }
}

TEST(YStringWordsTest, GetSimilarityLeavesItsArgumentsUnchanged)
{
    const YString a("Low - Band 2");
    const YString b = YString::FromUTF8("Band 2 Low");
    EXPECT_EQ(YString::GetSimilarity(a, b), kFullMatch);
    EXPECT_EQ(a, YString("Low - Band 2"));
    EXPECT_EQ(b, YString("Band 2 Low"));
}

struct AbbreviateCase
{
    const char* text;
    int length;
    const char* expected;
};

const AbbreviateCase kAbbreviateCases[] = {
    {"Master Bypass", 13, "Master Bypass"},
    {"Master Bypass", 12, "MasterBypass"},
    {"master bypass", 12, "MasterBypass"},
    // Each word cut to one less than the longest; the result may stay longer than asked.
    {"Master Bypass", 8, "MasteBypas"},
    {"Master Bypass", 2, "MasteBypas"},
    {"Low  Cut\tFilter", 6, "LowCutFilte"},
    {"1st band", 5, "1stBan"},
    // Words of at most two characters: joined, then cut to longest - 1 characters.
    {"ab cd ef", 4, "A"},
    {"a b c d", 3, ""},
    {"   ", 1, ""},
    {"", 0, ""},
};

TEST(YStringWordsTest, AbbreviateShortensAsTheTableSays)
{
    for (const AbbreviateCase& c : kAbbreviateCases)
    {
        EXPECT_EQ(YString::Abbreviate(YString::FromUTF8(c.text), c.length), YString::FromUTF8(c.expected))
            << "\"" << c.text << "\" to " << c.length;
    }
}

TEST(YStringWordsTest, AbbreviateReturnsAShortTextItself)
{
    const YString text = YString::FromUTF8("Gain");
    const YString result = YString::Abbreviate(text, 4);
    EXPECT_EQ(result.GetUnits(), text.GetUnits());
}
} // namespace
