// Tests of the translation dictionary and the process-wide message convention.
#include "text/locale/YTranslationDictionary.h"

#include "core/YObject.h"

#include <gtest/gtest.h>

namespace
{
// Installs a dictionary for one test and frees it afterwards.
class GlobalDictionary
{
public:
    explicit GlobalDictionary(YTranslationDictionary* dictionary)
    {
        YTranslationDictionary::InstallGlobal(dictionary);
    }
    ~GlobalDictionary() { YTranslationDictionary::FreeGlobal(); }
};

struct Tracked : YObject
{
    explicit Tracked(bool& deleted)
        : flag(deleted)
    {
    }
    ~Tracked() override { flag = true; }
    bool& flag;
};
} // namespace

TEST(YTranslationDictionaryTest, WithoutDictionaryMessagesPassUnchanged)
{
    ASSERT_EQ(YTranslationDictionary::GetGlobal(), nullptr);
    const YString message(u"Index out of range.");
    const YString translated = YTranslate(message);
    EXPECT_EQ(translated, message);
    EXPECT_EQ(translated.GetUnits(), message.GetUnits());
}

TEST(YTranslationDictionaryTest, TranslatesByTextAndContext)
{
    auto* dictionary = new YTranslationDictionary;
    dictionary->Add("Cancel", "", "Abbrechen");
    dictionary->Add("Open", "menu", "Offnen");
    dictionary->Add("Open", "state", "Offen");
    for (int i = 0; i < 300; ++i)
        dictionary->Add(YString::FromInteger(i), "", YString::FromInteger(-i));
    GlobalDictionary install(dictionary);

    struct Case
    {
        const char* text;
        const char* context;
        const char* expected;
    };
    for (const Case& c : {Case{"Cancel", "", "Abbrechen"}, Case{"CANCEL", "", "Abbrechen"},
                          Case{"Open", "menu", "Offnen"}, Case{"Open", "state", "Offen"},
                          Case{"Open", "", "Open"}, Case{"Missing", "", "Missing"}, Case{"123", "", "-123"}})
        EXPECT_EQ(dictionary->Translate(c.text, c.context), YString(c.expected))
            << c.text << "/" << c.context;
    EXPECT_EQ(YTranslate("Cancel"), "Abbrechen");
    EXPECT_EQ(dictionary->GetCount(), 303);
}

TEST(YTranslationDictionaryTest, AccentsMatchOnlyWhenTheBucketAgrees)
{
    YTranslationDictionary dictionary;
    dictionary.Add(YString(u"\u00C9t\u00E9"), "", "summer");
    // The hash ignores ASCII case but not accents.
    EXPECT_EQ(dictionary.Translate(YString(u"\u00C9T\u00E9")), "summer");
    const YString plain = "Ete";
    const bool sameBucket = YTranslationDictionary::GetBucket(plain, "") ==
                            YTranslationDictionary::GetBucket(YString(u"\u00C9t\u00E9"), "");
    EXPECT_EQ(dictionary.Translate(plain) == "summer", sameBucket);
}

TEST(YTranslationDictionaryTest, AddingTheSameKeyReplacesTheTranslation)
{
    YTranslationDictionary dictionary;
    dictionary.Add("Yes", "", "Ja");
    dictionary.Add("yes", "", "Jawohl");
    EXPECT_EQ(dictionary.GetCount(), 1);
    EXPECT_EQ(dictionary.Translate("Yes"), "Jawohl");
}

TEST(YTranslationDictionaryTest, OwnedAttachedObjectDiesWithTheDictionary)
{
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    Tracked borrowed(borrowedDeleted);
    {
        YTranslationDictionary dictionary;
        dictionary.SetAttachedObject(&borrowed, 1);
        dictionary.SetAttachedObject(new Tracked(ownedDeleted), 2);
    }
    EXPECT_TRUE(ownedDeleted);
    EXPECT_FALSE(borrowedDeleted);
}
