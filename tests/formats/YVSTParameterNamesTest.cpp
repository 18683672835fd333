// Tests of the VST 2 parameter names: group before name, shortened in steps, distinct within the limit.
#include "formats/vst2/YVSTParameterNames.h"

#include <gtest/gtest.h>

#include <set>

using namespace Vst2;

// The limit counts bytes. "Filter 1 Frequency" takes 18 and stays whole; the "LFO 1 - Envelope"
// pair would take 29, so its group is shortened and 21 remain. In the last check "Fil
// \xC3\xA9t\xC3\xA9" takes 9 bytes, and a cut at 8 would split the final letter, so 7 remain.
TEST(YVSTParameterNamesTest, NamesShortenOnlyAsFarAsTheLimitAsks)
{
    // Digits survive the shortening in these cases ("MultiParameter 1" becomes "M1"), and a group
    // equal to the name is not written twice.
    struct Case
    {
        const char* group;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "Dry/wet", "Dry/wet"},
        {"Filter 1", "Frequency", "Filter 1 Frequency"},
        {"Filter 1", "Filter 1", "Filter 1"},
        {"LFO 1 - Envelope", "Attack shape", "LFO1 Env Attack shape"},
        {"LFO 1 - Shape - Step sequencer", "Shape 32", "LFO1 Sha SteSeq Shape 32"},
        {"MultiParameter 1", "Parameter 2 MaxValue", "M1 Parameter 2 MaxValue"},
        {"LFO 1 - Pitch", "Min recognized frequency", "LFO1 P MinRec frequency"},
        {"MIDI note controllers", "Note controller 32 MaxValue", "MIDINC NotCon32 MaxValue"},
        {"Equalizer band 1", "Harmonics semitones 1", "EquBan1 HarSem 1"},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> names = YMakeVSTParameterNames({{c.group, c.name}}, 24);
        EXPECT_EQ(c.expected, names[0]) << c.group << " / " << c.name;
    }
    // A limit even the shortest form exceeds cuts it, never inside a character.
    EXPECT_EQ("Fil \xC3\xA9t", YMakeVSTParameterNames({{"", "Filter \xC3\xA9t\xC3\xA9"}}, 8)[0]);
}

TEST(YVSTParameterNamesTest, NamesStillAlikeEndInTheirNumbers)
{
    // Within 12 bytes both long names shrink to "G VerLonN", losing the words that told them
    // apart. The number counts towards the limit: 9 + 3 = 12. Numbering starts at 1, and "Other",
    // which clashes with neither, gets no number.
    const std::vector<std::string> names = YMakeVSTParameterNames(
        {{"Group", "Very long name one"}, {"Group", "Very long name two"}, {"", "Other"}}, 12);
    EXPECT_EQ("G VerLonN #1", names[0]);
    EXPECT_EQ("G VerLonN #2", names[1]);
    EXPECT_EQ("Other", names[2]);
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(names.size(), distinct.size());
}

TEST(YVSTParameterNamesTest, SharedNamesAreMadeOnceForEqualListsAndApartForOthers)
{
    const std::vector<YVSTParameterNameParts> parts = {{"Filter 1", "Frequency"}, {"", "Dry/wet"}};
    const auto first = YSharedVSTParameterNames(parts, 24);
    // The copy has its own storage, so equal pointers show that lists are matched by content and
    // not by address.
    const auto again = YSharedVSTParameterNames(std::vector<YVSTParameterNameParts>(parts), 24);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(YMakeVSTParameterNames(parts, 24), *first);

    // Another limit, another group or one parameter more is another list.
    const auto shorter = YSharedVSTParameterNames(parts, 8);
    EXPECT_EQ(YMakeVSTParameterNames(parts, 8), *shorter);
    const auto regrouped = YSharedVSTParameterNames({{"Filter 2", "Frequency"}, {"", "Dry/wet"}}, 24);
    EXPECT_EQ("Filter 2 Frequency", (*regrouped)[0]);
    std::vector<YVSTParameterNameParts> longer = parts;
    longer.push_back({"", "Gain"});
    EXPECT_EQ(3u, YSharedVSTParameterNames(longer, 24)->size());
    // first holds its list through the whole test, so an equal address means the same list, still
    // found after others were made, and not a new one in reused memory.
    EXPECT_EQ(first.get(), YSharedVSTParameterNames(parts, 24).get());
}

TEST(YVSTParameterNamesTest, NamesOfThePluginsTextsAreSharedByWhatItSaysAndCopiedWhenKept)
{
    // Owned strings, gone after the call: what the cache keeps must be its own.
    const auto owned = [](const char* text) { return YString::FromUTF8(text); };
    const auto sources = [&](const char* firstGroup)
    {
        // The name is what follows the last " - " of the second text: "LFO 1 - Shape - A - B"
        // gives "B", while "Dry/wet", which has no such separator, stays whole.
        return std::vector<YVSTParameterSource>{{owned(firstGroup), owned("Filter 1 - F1 - Frequency")},
                                                {owned(""), owned("Dry/wet")},
                                                {owned("LFO 1 - Shape"), owned("LFO 1 - Shape - A - B")},
                                                {owned("Filtre"), owned("Filtre - \xC3\xA9t\xC3\xA9")}};
    };
    const auto first = YSharedVSTParameterNamesOf(sources("Filter 1"), 24);
    ASSERT_NE(nullptr, first);
    const std::vector<YVSTParameterNameParts> parts = {
        {"Filter 1", "Frequency"}, {"", "Dry/wet"}, {"LFO 1 - Shape", "B"}, {"Filtre", "\xC3\xA9t\xC3\xA9"}};
    EXPECT_EQ(YMakeVSTParameterNames(parts, 24), *first);
    EXPECT_EQ(first.get(), YSharedVSTParameterNamesOf(sources("Filter 1"), 24).get());
    // Another group with the same identifiers, or another limit, is another list.
    const auto regrouped = YSharedVSTParameterNamesOf(sources("Filter 2"), 24);
    // The identifier still begins with "Filter 1", so the group in the result comes from the group
    // text.
    EXPECT_EQ("Filter 2 Frequency", (*regrouped)[0]);
    EXPECT_NE(first.get(), YSharedVSTParameterNamesOf(sources("Filter 1"), 8).get());
}
