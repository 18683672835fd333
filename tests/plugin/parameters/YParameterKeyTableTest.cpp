// Tests of YParameterKeyTable: a kept table answers for exactly the identifiers it was made from.
#include "plugin/parameters/YParameterKeyTable.h"

#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "tests/plugin/YPluginTestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<YPluginParameterDescriptor> Descriptors(const std::vector<YString>& ids)
{
    std::vector<YPluginParameterDescriptor> descriptors(ids.size());
    for (size_t k = 0; k < ids.size(); ++k)
        descriptors[k].id = ids[k];
    return descriptors;
}
} // namespace

TEST(YParameterKeyTableTest, ATableMatchesExactlyTheIdentifiersItWasMadeFrom)
{
    const std::vector<YPluginParameterDescriptor> made =
        Descriptors({YString("Gain"), YString("Gain1"), YString("Q"), YString("LFORate")});
    const YParameterKeyTable* table = YParameterKeyTable::Keep(made.data(), int32_t(made.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(YText(table->KeysOf(1)[1]), "parameterGain1Enum");

    const char16_t units[] = u"Gain1";
    const struct
    {
        const char* what;
        std::vector<YString> ids;
        bool matches;
    } cases[] = {
        {"the same texts", {YString("Gain"), YString("Gain1"), YString("Q"), YString("LFORate")}, true},
        {"the same texts as 16-bit units",
         {YString(u"Gain"), YString(units), YString(u"Q"), YString(u"LFORate")},
         true},
        {"one byte apart", {YString("Gain"), YString("Gain2"), YString("Q"), YString("LFORate")}, false},
        {"another case", {YString("gain"), YString("Gain1"), YString("Q"), YString("LFORate")}, false},
        {"longer", {YString("Gain"), YString("Gain1"), YString("Q"), YString("LFORate2")}, false},
        {"shorter", {YString("Gain"), YString("Gain"), YString("Q"), YString("LFORate")}, false},
        {"empty", {YString("Gain"), YString("Gain1"), YString(), YString("LFORate")}, false},
        {"a unit above ASCII",
         {YString("Gain"), YString(u"Gain\u00b9"), YString("Q"), YString("LFORate")},
         false},
        {"one fewer", {YString("Gain"), YString("Gain1"), YString("Q")}, false},
        {"one more",
         {YString("Gain"), YString("Gain1"), YString("Q"), YString("LFORate"), YString("X")},
         false},
    };
    for (const auto& c : cases)
    {
        const std::vector<YPluginParameterDescriptor> asked = Descriptors(c.ids);
        EXPECT_EQ(table->Matches(asked.data(), int32_t(asked.size())), c.matches) << c.what;
    }
}
