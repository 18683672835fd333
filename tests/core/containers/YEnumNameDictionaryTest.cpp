// Tests of YEnumNameDictionary.
#include "core/containers/YEnumNameDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(YEnumNameDictionaryTest, FindsNamesIgnoringCase)
{
    static const char* const kNames[] = {"Idle", "Lowest", "Low", "Normal", "High", "Highest", "Critical"};
    static const YEnumNameDictionary dictionary(kNames, 7);
    struct Case
    {
        YString name;
        int value;
    };
    for (const Case& c :
         {Case{"low", 2}, Case{"CRITICAL", 6}, Case{"Idle", 0}, Case{"highest", 5}, Case{"High", 4},
          Case{"normal", 3}, Case{"LOWEST", 1}, Case{"Medium", -1}, Case{"", -1}, Case{"Lo", -1}})
        EXPECT_EQ(dictionary.Find(c.name), c.value) << c.name;
}

TEST(YEnumNameDictionaryTest, EmptyNamesChooseHashLengthOne)
{
    static const char* const kNames[] = {"", "", ""};
    const YEnumNameDictionary dictionary(kNames, 3);
    EXPECT_EQ(dictionary.GetHashLength(), 1);
    EXPECT_EQ(dictionary.Find(""), 0);
}

TEST(YEnumNameDictionaryTest, HashFollowsTheFormula)
{
    EXPECT_EQ(YEnumNameDictionary::Hash("", 5), 1);
    EXPECT_EQ(YEnumNameDictionary::Hash("abc", 0), 1);
    // h = 1 ^ (5 * 'a') ^ (6 * 'b')
    EXPECT_EQ(YEnumNameDictionary::Hash("AB", 8), 1 ^ (5 * 'a') ^ (6 * 'b'));
    EXPECT_EQ(YEnumNameDictionary::Hash("ABx", 2), YEnumNameDictionary::Hash("aby", 2));
    // An accented letter hashes as its base letter, whatever its case.
    EXPECT_EQ(YEnumNameDictionary::Hash(YString(u"\u00C9t\u00E9"), 3), YEnumNameDictionary::Hash("ete", 3));
    // Characters without a base letter keep their low 8 bits, sign-extended.
    EXPECT_EQ(YEnumNameDictionary::Hash(YString(u"\u20AC"), 1), 1 ^ (5 * -84));
}

TEST(YEnumNameDictionaryTest, AccentedSpellingsFindTheirNames)
{
    static const char* const kNames[] = {"Eclair", "Ecole", "Etude", "Opera", "Uber", "Aigu", "Ile"};
    static const YEnumNameDictionary dictionary(kNames, 7);
    struct Case
    {
        const char16_t* name;
        int value;
    };
    for (const Case& c :
         {Case{u"\u00C9clair", 0}, Case{u"\u00E9COLE", 1}, Case{u"\u00C9tude", 2}, Case{u"Op\u00E9ra", 3},
          Case{u"\u00DCber", 4}, Case{u"A\u00EFgu", 5}, Case{u"\u00CEle", 6}, Case{u"\u00C9cl", -1}})
        EXPECT_EQ(dictionary.Find(YString(c.name)), c.value) << YString(c.name);
}

TEST(YEnumNameDictionaryTest, EveryNameOfALargeTableIsFound)
{
    std::vector<std::string> storage;
    for (int i = 0; i < 241; ++i)
        storage.push_back("Name" + std::to_string(i * 7919 % 1000) + (i % 2 ? "x" : "Y"));
    std::vector<const char*> names;
    for (const std::string& s : storage)
        names.push_back(s.c_str());
    const YEnumNameDictionary dictionary(names.data(), int(names.size()));
    for (int i = 0; i < 241; ++i)
    {
        YString lower = YString(names[size_t(i)]).GetLowerCase();
        EXPECT_EQ(dictionary.Find(lower), i) << names[size_t(i)];
    }
    EXPECT_EQ(dictionary.Find("Name"), -1);
    // Every slot holds a name and every chain ends.
    std::vector<int> seen(241, 0);
    for (int s = 0; s < 241; ++s)
        ++seen[size_t(dictionary.GetSlot(s))];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 241);
}
