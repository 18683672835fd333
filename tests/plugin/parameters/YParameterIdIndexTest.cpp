// Tests of YParameterIdIndex: exact look-ups of kept identifier texts, and lists it leaves to the folding
// tables.
#include "plugin/parameters/YParameterIdIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The texts joined as the plug-in keeps them: zero-terminated, one after the other.
struct KeptIdentifierList
{
    explicit KeptIdentifierList(const std::vector<std::string>& texts)
    {
        for (const std::string& t : texts)
        {
            starts.push_back(uint32_t(joined.size()));
            joined += t;
            joined += '\0';
        }
        index.Build(joined.data(), starts.data(), int32_t(starts.size()));
    }
    std::string joined;
    std::vector<uint32_t> starts;
    YParameterIdIndex index;
};
} // namespace

TEST(YParameterIdIndexTest, FindsExactlyTheTextsOfTheList)
{
    std::vector<std::string> texts = {"Depth - Dry/wet", "Filter 1 - Gain", "Filter 1 - Gain out",
                                      "LFO 1 - Rate"};
    // Enough texts that many share their first probe.
    for (int k = 0; k < 300; ++k)
        texts.push_back("Band " + std::to_string(k) + " - Gain");
    KeptIdentifierList list(texts);
    ASSERT_TRUE(list.index.IsUsable());
    for (size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(list.index.Find(YString(texts[k].c_str())), int32_t(k)) << texts[k];
    const struct
    {
        YString key;
        int32_t index;
    } cases[] = {
        {"Filter 1 - Gain", 1},
        {YString(u"Filter 1 - Gain out"), 2}, // the same characters as UTF-16 units
        {"filter 1 - gain", -1},              // another case is the folding table's
        {YString(u"Filtér 1 - Gain"), -1},    // so are accents
        {"Filter 1 - Gai", -1},
        {"Filter 1 - Gain ", -1},
        {"", -1},
        {YString(std::string(300, 'x').c_str()), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.index.Find(c.key), c.index) << YString(c.key).ToUTF8(true).GetData();
}

TEST(YParameterIdIndexTest, AListWithTextsEqualIgnoringCaseAnswersNothing)
{
    const struct
    {
        std::vector<std::string> texts;
        bool usable;
    } cases[] = {
        {{"Mix", "Gain", "mix"}, false},
        {{"LFO - Rate", "lfo - RATE"}, false},
        {{"Mix", "Mix 2"}, true},
        {{}, true},
    };
    for (const auto& c : cases)
    {
        KeptIdentifierList list(c.texts);
        EXPECT_EQ(list.index.IsUsable(), c.usable);
        if (!c.usable)
        {
            EXPECT_EQ(list.index.Find(YString(c.texts[0].c_str())), -1);
        }
    }
}
