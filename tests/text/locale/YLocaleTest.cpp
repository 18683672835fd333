// Tests of YLocale: the name tables and the lookup of a name, which ignores case and answers 0 when lost.
#include "text/locale/YLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct LookupCase
{
    const char* name;
    int language;
    int country;
};

const LookupCase kLookupCases[] = {
    {"english", 31, 0},
    {"ENGLISH", 31, 0},
    {"English", 31, 0},
    {"unitedkingdom", 0, 224},
    {"UnitedKingdom", 0, 224},
    {"Default", 0, 0},
    {"C", 1, 0},
    {"Nynorsk", 141, 0},
    {"ZIMBABWE", 0, 240},
    {"afghanistan", 0, 1},
    // Names that live in both tables.
    {"Tonga", 123, 214},
    {"fiji", 35, 72},
    {"Nauru", 83, 149},
    // Empty, unknown, with a blank, a prefix and a longer name: all give Default.
    {"", 0, 0},
    {"English (UK)", 0, 0},
    {"United Kingdom", 0, 0},
    {"Engl", 0, 0},
    {"Englishman", 0, 0},
    {"Zz", 0, 0},
};

TEST(YLocaleTest, LooksUpNamesAsTheTableSays)
{
    for (const LookupCase& c : kLookupCases)
    {
        const YString name = YString::FromUTF8(c.name);
        EXPECT_EQ(int(YLocale::GetLanguageFromName(name)), c.language) << c.name;
        EXPECT_EQ(int(YLocale::GetCountryFromName(name)), c.country) << c.name;
    }
}

TEST(YLocaleTest, EveryNameFindsItsOwnValueInAnyCase)
{
    for (int value = 0; value < YLocale::LanguageCount; ++value)
    {
        const YString name = YLocale::GetLanguageName(YLocale::Language(value));
        ASSERT_FALSE(name.IsEmpty()) << value;
        EXPECT_EQ(int(YLocale::GetLanguageFromName(name)), value) << name;
        EXPECT_EQ(int(YLocale::GetLanguageFromName(name.GetLowerCase())), value) << name;
        EXPECT_EQ(int(YLocale::GetLanguageFromName(name.GetUpperCase())), value) << name;
    }
    for (int value = 0; value < YLocale::CountryCount; ++value)
    {
        const YString name = YLocale::GetCountryName(YLocale::Country(value));
        ASSERT_FALSE(name.IsEmpty()) << value;
        EXPECT_EQ(int(YLocale::GetCountryFromName(name)), value) << name;
        EXPECT_EQ(int(YLocale::GetCountryFromName(name.GetLowerCase())), value) << name;
        EXPECT_EQ(int(YLocale::GetCountryFromName(name.GetUpperCase())), value) << name;
    }
}

TEST(YLocaleTest, AccentedSpellingsFindTheirValues)
{
    // Every vowel of every name written with an accent: the lookup folds accents like the comparison.
    const auto accented = [](const YString& name)
    {
        std::u16string text;
        for (int i = 0; i < name.GetLength(); ++i)
        {
            const char16_t c = name[i];
            const std::u16string plain = u"aeiouAEIOU";
            const std::u16string marked = u"\u00E1\u00E9\u00EE\u00F6\u00FC\u00C0\u00C9\u00CE\u00D3\u00DB";
            const size_t at = plain.find(c);
            text.push_back(at == std::u16string::npos ? c : marked[at]);
        }
        return YString(text.c_str());
    };
    for (int value = 0; value < YLocale::LanguageCount; ++value)
    {
        const YString name = YLocale::GetLanguageName(YLocale::Language(value));
        EXPECT_EQ(int(YLocale::GetLanguageFromName(accented(name))), value) << name;
    }
    for (int value = 0; value < YLocale::CountryCount; ++value)
    {
        const YString name = YLocale::GetCountryName(YLocale::Country(value));
        EXPECT_EQ(int(YLocale::GetCountryFromName(accented(name))), value) << name;
    }
    EXPECT_EQ(int(YLocale::GetLanguageFromName(YString(u"Volap\u00FCk"))),
              int(YLocale::GetLanguageFromName("Volapuk")));
}

TEST(YLocaleTest, NamesOfValuesComeFromTheTablesAndOutsideValuesAreEmpty)
{
    struct NameCase
    {
        int value;
        const char* language;
        const char* country;
    };
    const NameCase cases[] = {
        {0, "Default", "Default"},
        {1, "C", "Afghanistan"},
        {31, "English", "BritishIndianOceanTerritory"},
        {141, "Nynorsk", "Moldova"},
        {224, "", "UnitedKingdom"},
        {240, "", "Zimbabwe"},
        {241, "", ""},
        {-1, "", ""},
    };
    for (const NameCase& c : cases)
    {
        EXPECT_EQ(YLocale::GetLanguageName(YLocale::Language(c.value)), YString::FromUTF8(c.language))
            << c.value;
        EXPECT_EQ(YLocale::GetCountryName(YLocale::Country(c.value)), YString::FromUTF8(c.country))
            << c.value;
    }
    EXPECT_TRUE(YLocale::GetCountryName(YLocale::Country(224)).IsLiteral());
    EXPECT_STREQ(YLocale::GetLanguageNames()[YLocale::LanguageCount - 1], "Nynorsk");
    EXPECT_STREQ(YLocale::GetCountryNames()[YLocale::CountryCount - 1], "Zimbabwe");
}
} // namespace
