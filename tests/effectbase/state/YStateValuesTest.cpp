// Tests of the key kinds of the plug-in state: kept and always rules, texts, sizes and enumeration names.
#include "effectbase/state/YStateValues.h"

#include "effectbase/YEffectEnumNames.h"
#include "plugin/YPluginTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

// The item has no attributes, so all six loads take the path for a missing key. Start values and
// defaults are chosen so that the two rules give different results: keptInteger stays at 5, while
// alwaysInteger goes from 5 to its default 7.
TEST(YStateValuesTest, KeptKeysStayWhenMissingAndAlwaysKeysTakeTheirValue)
{
    YXmlItem empty("settings");
    YStoreContext loading{0, &empty};
    bool keptFlag = true;
    bool alwaysFlag = false;
    int32_t keptInteger = 5;
    int32_t alwaysInteger = 5;
    double keptNumber = 0.25;
    YString keptText = "kept";
    YStoreKeptFlag(loading, "F", keptFlag);
    YStoreAlwaysFlag(loading, "G", alwaysFlag, true);
    YStoreKeptInteger(loading, "I", keptInteger, 0, 9);
    YStoreAlwaysInteger(loading, "J", alwaysInteger, 7, 0, 9);
    YStoreKeptNumber(loading, "N", keptNumber, 0.0, 1.0);
    YStoreKeptString(loading, "T", keptText);
    EXPECT_TRUE(keptFlag);
    EXPECT_TRUE(alwaysFlag);
    EXPECT_EQ(5, keptInteger);
    EXPECT_EQ(7, alwaysInteger);
    EXPECT_EQ(0.25, keptNumber);
    EXPECT_EQ("kept", YText(keptText));

    YXmlItem stored("settings");
    // The first member of the context selects the direction: 0 reads from the item, 1 writes to
    // it.
    YStoreContext storing{1, &stored};
    YStoreKeptFlag(storing, "F", keptFlag);
    YStoreAlwaysInteger(storing, "J", alwaysInteger, 7, 0, 9);
    YStoreKeptString(storing, "T", keptText);
    // F, J and T are all written. J counts although alwaysInteger now equals the default 7 passed
    // with it, so an always key is not left out for matching its default.
    EXPECT_EQ(3, stored.GetAttributeCount());
}

TEST(YStateValuesTest, LoadedIntegersAndNumbersAreClamped)
{
    YXmlItem item("settings");
    // This text lies beyond the range of int32_t and must still end at the upper bound 16. The -4
    // below is present but under the range, so it gives the bound 1 and not the default 3.
    item.SetAttribute("I", YString("99999999999"));
    item.SetAttribute("J", YString("-4"));
    item.SetAttribute("N", YString("inf"));
    YStoreContext loading{0, &item};
    int32_t kept = 0;
    int32_t always = 0;
    double number = 0.25;
    YStoreKeptInteger(loading, "I", kept, 1, 16);
    YStoreAlwaysInteger(loading, "J", always, 3, 1, 16);
    YStoreKeptNumber(loading, "N", number, 0.0, 1.0);
    EXPECT_EQ(16, kept);
    EXPECT_EQ(1, always);
    EXPECT_EQ(0.25, number); // not a real number: the kept value stays
}

TEST(YStateValuesTest, ATextEqualToItsDefaultIgnoringCaseIsLeftOut)
{
    YXmlItem item("settings");
    YStoreContext storing{1, &item};
    YString same = "PROGRAMS";
    YString other = "Bass";
    YStoreString(storing, "A", same, "programs");
    YStoreString(storing, "B", other, "programs");
    // HasAttribute is needed here, because GetAttribute with an empty fallback could not tell a
    // missing key from an empty text.
    EXPECT_FALSE(item.HasAttribute("A"));
    EXPECT_EQ("Bass", YText(item.GetAttribute("B", "")));
}

TEST(YStateValuesTest, SizesReadWithACommaOrASemicolon)
{
    struct Case
    {
        const char* text;
        int32_t width;
        int32_t height;
    };
    // Each half is read on its own: a missing or unreadable half becomes 0 and leaves the other
    // intact, so "x,7" gives 0 and 7.
    const Case cases[] = {{"800,600", 800, 600}, {"800;600", 800, 600}, {"", 0, 0},
                          {"640", 640, 0},       {"x,7", 0, 7},         {"12;y", 12, 0}};
    for (const Case& c : cases)
    {
        const std::pair<int32_t, int32_t> size = YParseSize(c.text);
        EXPECT_EQ(c.width, size.first) << c.text;
        EXPECT_EQ(c.height, size.second) << c.text;
    }
}

TEST(YStateValuesTest, EnumerationsLoadByNameIgnoringCaseAndUnknownNamesGiveTheFirst)
{
    struct Case
    {
        const char* text;
        Adapter::YMultiParameterMode mode;
    };
    // The last two rows expect Normal, not the default Switch: the default stands in for a missing
    // attribute, not for a name that matches nothing.
    const Case cases[] = {{"banks", Adapter::YMultiParameterMode::Banks},
                          {"TRIGGER", Adapter::YMultiParameterMode::Trigger},
                          {"Wobble", Adapter::YMultiParameterMode::Normal},
                          {"", Adapter::YMultiParameterMode::Normal}};
    for (const Case& c : cases)
    {
        YXmlItem item("m");
        item.SetAttribute("Mode", YString(c.text));
        YStoreContext loading{0, &item};
        Adapter::YMultiParameterMode mode = Adapter::YMultiParameterMode::Switch;
        YStoreName(loading, "Mode", mode, Adapter::YMultiParameterMode::Switch);
        EXPECT_EQ(c.mode, mode) << c.text;
    }
    YXmlItem item("m");
    YStoreContext storing{1, &item};
    Adapter::YLFOEnvelopeAction action = Adapter::YLFOEnvelopeAction::StopSingle;
    YStoreName(storing, "ActionOff", action, Adapter::YLFOEnvelopeAction::StopSingle);
    // The stored text is the enumeration's name with a space, not the C++ identifier, and it is
    // written although the action equals its default.
    EXPECT_EQ("Stop single", YText(item.GetAttribute("ActionOff", ""))); // always written
    YXmlItem empty("m");
    YStoreContext loading{0, &empty};
    // The action is moved off the default first, so the check passes only if loading from the
    // empty item really assigns StopSingle.
    action = Adapter::YLFOEnvelopeAction::Ignore;
    YStoreName(loading, "ActionOff", action, Adapter::YLFOEnvelopeAction::StopSingle);
    EXPECT_EQ(Adapter::YLFOEnvelopeAction::StopSingle, action);
}
