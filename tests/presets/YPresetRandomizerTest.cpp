// Tests of YPresetRandomizer: weighted choices, default crossing counts, and the source, candidates and
// result of a draw from a preset store.
#include "presets/YPresetRandomizer.h"

#include "YPresetTestSupport.h"
#include "YRandomTestSupport.h"
#include "core/YRandom.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test writes a small preset store as XML, steers or seeds the random numbers, and checks
// what YPresetRandomizer makes of it. Some tests call the weighting and crossing-count helpers
// directly. The rest go through DrawFrom, which hands back the facts of the draw and leaves the
// generated preset in result. GoogleTest builds a new fixture for each test, but the cases looped
// over inside one test share its manager, its result and the random state, so a case has to set up
// whatever it depends on before it draws.
class YPresetRandomizerTest : public ::testing::Test
{
protected:
    YPresetRandomizerTest() { manager.SetFamily(&owner, "YQuandel", nullptr); }

    // Replaces the user's store and draws from it with the same manager, so successive calls in
    // one test see successive stores. The name written has to match the family given to the
    // manager in the constructor.
    YRandomSettingsDraw DrawFrom(const std::string& store)
    {
        // The store text may be empty or hold several sibling elements, so it is wrapped in a
        // single root to stay well-formed XML.
        folders.WriteUserFile("YQuandelpresets.xml", "<r>" + store + "</r>");
        return YPresetRandomizer::Draw(manager, result);
    }

    // Members are destroyed in reverse order, so the manager goes before the owner whose address
    // it was given.
    YPresetDataFolders folders;
    YTestPresetOwner owner;
    YPresetManagerT<YTestPresetOwner> manager;
    YXmlItem result;
};
} // namespace

// The draw is reduced modulo the sum of the weights, then each weight is subtracted in turn until
// the rest is 0 or less. For weights 3 and 3 and a draw of 10, 10 % 6 leaves 4, the first item
// brings it to 1 and the second to -2, so index 1 is taken. A negative weight raises the rest:
// with -10 and 20, a draw of 0 becomes 10 and then -10, again index 1.
TEST_F(YPresetRandomizerTest, WeightedChoicesTakeTheItemWhoseWeightBringsTheDrawToZeroOrBelow)
{
    // Marks an item that gets no weight attribute at all, which differs from a weight of 0. No
    // case may use this number as a real weight.
    const int absent = -1000;
    struct Case
    {
        std::vector<int> weights;
        // The raw draw, before it is reduced by the total; it may exceed the total.
        uint32_t r;
        int expected;
    } cases[] = {
        {{1, 1}, 0, 0},          {{1, 1}, 1, 0},          {{0, 50}, 0, 0},       {{0, 50}, 1, 1},
        {{0, 50}, 49, 1},        {{100, 100}, 99, 0},     {{100, 100}, 100, 0},  {{100, 100}, 101, 1},
        {{100, 100}, 199, 1},    {{absent, 5}, 100, 0},   {{absent, 5}, 101, 1}, {{0, 0, 100}, 0, 0},
        {{0, 0, 100}, 1, 2},     {{3, 3}, 10, 1},         {{5, -10, 10}, 4, 0},  {{-10, 20}, 0, 1},
        {{70000, 10}, 65535, 0}, {{65536, 10}, 65535, 0}, {{10, 70000}, 9, 0},   {{10, 70000}, 10, 0},
        {{10, 70000}, 11, 1},
    };
    for (const Case& c : cases)
    {
        YXmlItem folder("Directory");
        YList<YXmlItem*> items;
        for (int weight : c.weights)
        {
            YXmlItem* item = folder.AddSubItem("Directory");
            if (weight != absent)
                item->SetAttributeInt("Probability", weight);
            items.Add(item);
        }
        YNextDrawIs(c.r);
        EXPECT_EQ(c.expected, YPresetRandomizer::PickByWeight(items, "Probability")) << c.r;
    }
}

// With no positive total there is nothing to reduce a draw by, so the walk starts at the total
// itself. Weights -5 and 2 start at -3; subtracting -5 gives 2, subtracting 2 gives 0, and the
// second item is taken.
TEST_F(YPresetRandomizerTest, AWeightTotalOfZeroOrLessDrawsNothingAndWalksFromTheTotal)
{
    const struct
    {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {{"0", "0", 0}, {"-5", "2", 1}, {"0", "-1", 0}, {"-3", "3", 1}};
    for (const auto& c : cases)
    {
        YXmlItem folder("Directory");
        YList<YXmlItem*> items;
        YXmlItem* first = folder.AddSubItem("preset");
        first->SetAttribute("ProbabilityX", c.first);
        YXmlItem* second = folder.AddSubItem("preset");
        second->SetAttribute("ProbabilityX", c.second);
        items.Add(first);
        items.Add(second);
        YSetRandomState(4711);
        EXPECT_EQ(c.expected, YPresetRandomizer::PickByWeight(items, "ProbabilityX"))
            << c.first << " " << c.second;
        // An unchanged state proves that no random number was used up, which would shift the draws
        // that follow.
        EXPECT_EQ(4711u, YGetRandomState()) << c.first << " " << c.second;
    }
}

// Only a missing attribute gives 100. Text is read by its leading digits, so "abc" counts as 0,
// and a number too large for a signed 32-bit integer stops at its maximum.
TEST_F(YPresetRandomizerTest, WeightsAreDecimalNumbersAndDefaultTo100)
{
    struct Case
    {
        const char* text;
        int64_t weight;
    } cases[] = {{nullptr, 100}, {"7", 7},   {"-3", -3},
                 {"12abc", 12},  {"abc", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases)
    {
        YXmlItem item("preset");
        if (c.text != nullptr)
            item.SetAttribute("Probability", c.text);
        EXPECT_EQ(c.weight, YPresetRandomizer::GetWeight(&item, "Probability"))
            << (c.text ? c.text : "absent");
    }
}

// The multi count is half of what is left, but at least 3 where that many are left and at most 8:
// 5 gives 3, 12 gives 6, 32 gives 8. The single count climbs in steps, and the cases sit on both
// sides of each step, such as 15 and 16 or 129 and 130.
TEST_F(YPresetRandomizerTest, DefaultCrossingCountsFollowTheTable)
{
    struct Case
    {
        // Candidates still available once the first has been picked. A draw from eight candidates
        // therefore looks up 7, which is why the multi case with eight presets further down mixes
        // 3 and not 4.
        int left;
        int single;
        int multi;
    } cases[] = {
        {1, 1, 1},  {2, 1, 2},  {3, 1, 3},  {5, 1, 3},  {6, 2, 3},   {7, 2, 3},   {8, 2, 4},    {9, 2, 4},
        {10, 2, 5}, {11, 2, 5}, {12, 2, 6}, {14, 2, 7}, {15, 2, 7},  {16, 3, 8},  {31, 3, 8},   {32, 4, 8},
        {55, 4, 8}, {56, 5, 8}, {88, 5, 8}, {89, 6, 8}, {129, 6, 8}, {130, 7, 8}, {1000, 7, 8},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.single, YPresetRandomizer::DefaultIterations(c.left, false)) << c.left;
        EXPECT_EQ(c.multi, YPresetRandomizer::DefaultIterations(c.left, true)) << c.left;
    }
}

TEST_F(YPresetRandomizerTest, TheSourceDecidesCandidatesCrossingAndPostProcessing)
{
    struct Case
    {
        const char* name;
        std::string store;
        int count;
        bool multi;
        // How many further presets are crossed into the first pick. It can't exceed the candidate
        // count less one, so Iterations of 100 with six presets gives 5.
        int mixed;
        bool post;
    } cases[] = {
        {"whole store, eight presets",
         YRandomizerPresets("a", 5) + "<Directory Name=\"F\">" + YRandomizerPresets("b", 3) + "</Directory>",
         8, false, 2, true},
        {"only the multi folder, eight presets",
         YRandomizerPresets("a", 3) + "<Directory Name=\"Randomizer Multi\">" + YRandomizerPresets("m", 8) +
             "</Directory>",
         8, true, 3, true},
        {"ten candidates", "<Directory Name=\"randomizer\">" + YRandomizerPresets("r", 10) + "</Directory>",
         10, false, 2, true},
        {"ten candidates, multi",
         "<Directory Name=\"Randomizer Multi\">" + YRandomizerPresets("m", 10) + "</Directory>", 10, true, 4,
         true},
        {"thirty candidates, multi",
         "<Directory Name=\"Randomizer Multi\">" + YRandomizerPresets("m", 30) + "</Directory>", 30, true, 8,
         true},
        {"one preset",
         "<Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 1) + "</Directory>" +
             YRandomizerPresets("a", 4),
         1, false, 0, true},
        {"no preset at all", "", 0, false, 0, true},
        {"merge off",
         "<Directory Name=\"Randomizer\" Merge=\"0\">" + YRandomizerPresets("r", 8) + "</Directory>", 8,
         false, 0, true},
        {"iterations 0",
         "<Directory Name=\"Randomizer\" Iterations=\"0\">" + YRandomizerPresets("r", 8) + "</Directory>", 8,
         false, 0, true},
        {"iterations below 0",
         "<Directory Name=\"Randomizer\" Iterations=\"-2\">" + YRandomizerPresets("r", 8) + "</Directory>", 8,
         false, 0, true},
        {"iterations past the candidates",
         "<Directory Name=\"Randomizer\" Iterations=\"100\">" + YRandomizerPresets("r", 6) + "</Directory>",
         6, false, 5, true},
        {"iterations by leading digits",
         "<Directory Name=\"Randomizer\" Iterations=\"4x\">" + YRandomizerPresets("r", 8) + "</Directory>", 8,
         false, 4, true},
        {"a randomizer folder further down is ordinary",
         "<Directory Name=\"F\"><Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 3) +
             "</Directory></Directory>" + YRandomizerPresets("a", 2),
         5, false, 1, true},
        {"sub-folder forbids post-processing",
         "<Directory Name=\"Randomizer\"><Directory Name=\"S\" AllowPostProcessing=\"0\">" +
             YRandomizerPresets("s", 2) + "</Directory></Directory>",
         2, false, 1, false},
        {"any value other than 0 allows",
         "<Directory Name=\"Randomizer\"><Directory Name=\"S\" AllowPostProcessing=\"256\">" +
             YRandomizerPresets("s", 2) + "</Directory></Directory>",
         2, false, 1, true},
        {"257 allows",
         "<Directory Name=\"Randomizer\"><Directory Name=\"S\" AllowPostProcessing=\"257\">" +
             YRandomizerPresets("s", 2) + "</Directory></Directory>",
         2, false, 1, true},
        {"on the randomizer folder itself it does not count",
         "<Directory Name=\"Randomizer\" AllowPostProcessing=\"0\">" + YRandomizerPresets("r", 2) +
             "</Directory>",
         2, false, 1, true},
    };
    for (const Case& c : cases)
    {
        // Every case starts from the same state, so the coin between the two folders falls alike
        // each time. Stores with just one of the folders still give both values of multi, which
        // shows that a missing folder gives way to the one present.
        YSetRandomState(12345);
        // A draw with fewer than two candidates builds nothing, and the last check expects an
        // empty result then, so the preset of the previous case must go first.
        result.Clear();
        const YRandomSettingsDraw draw = DrawFrom(c.store);
        EXPECT_EQ(c.count, draw.count) << c.name;
        EXPECT_EQ(c.multi, draw.multi) << c.name;
        EXPECT_EQ(c.count >= 2, draw.built) << c.name;
        EXPECT_EQ(c.mixed, draw.mixed) << c.name;
        EXPECT_EQ(c.post, draw.postProcessing) << c.name;
        // In multi mode the divisor is the square of the count: eight candidates give 64, against
        // 8 otherwise.
        EXPECT_EQ(c.multi ? c.count * c.count : c.count, draw.Divisor()) << c.name;
        EXPECT_EQ(draw.built, result.GetSubItemCount() > 0) << c.name;
    }
}

TEST_F(YPresetRandomizerTest, ACoinChoosesBetweenTheTwoRandomizerFolders)
{
    const std::string store = "<Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 2) +
                              "</Directory><Directory Name=\"Randomizer Multi\">" +
                              YRandomizerPresets("m", 3) + "</Directory>";
    YNextDrawIs(0);
    EXPECT_FALSE(DrawFrom(store).multi);
    // The value set earlier applied to the previous draw only, so the coin has to be set again.
    YNextDrawIs(1);
    const YRandomSettingsDraw multi = DrawFrom(store);
    EXPECT_TRUE(multi.multi);
    EXPECT_EQ(3, multi.count);
}

TEST_F(YPresetRandomizerTest, SubFoldersAreChosenByWeight)
{
    // Sub-folder A holds two presets, B three: the count tells which one was the source. The first draw
    // is the coin that looks for a "Randomizer Multi" folder (there is none); the second is the pick,
    // whose remainder by the total is r; the folder whose weight brings r to 0 or below is taken.
    struct Case
    {
        const char* weights[2];
        // Sum of the two weights, used as the modulus in the predicate below. It is 1 for the pair
        // of zeros, because a modulus of 0 is undefined; every pick then qualifies.
        uint32_t total;
        uint32_t r;
        int count;
    } cases[] = {
        {{"1", "1"}, 2, 0, 2},
        {{"1", "1"}, 2, 1, 2},
        {{"1", "2"}, 3, 1, 2},
        {{"1", "2"}, 3, 2, 3},
        {{"0", "50"}, 50, 0, 2}, // r = 0 takes the first, whatever its weight
        {{"0", "50"}, 50, 1, 3},
        {{"0", "50"}, 50, 49, 3},
        {{"0", "0"}, 1, 0, 2},
        {{nullptr, nullptr}, 200, 100, 2},
        {{nullptr, nullptr}, 200, 101, 3},
    };
    for (const Case& c : cases)
    {
        std::string store = "<Directory Name=\"Randomizer\">";
        const char* names[2] = {"A", "B"};
        for (int i = 0; i < 2; ++i)
        {
            store += std::string("<Directory Name=\"") + names[i] + "\"";
            // Leaving the attribute out, instead of writing an empty one, is what makes the
            // default weight of 100 apply.
            if (c.weights[i] != nullptr)
                store += std::string(" Probability=\"") + c.weights[i] + "\"";
            store += ">" + YRandomizerPresets(names[i], 2 + i) + "</Directory>";
        }
        store += "</Directory>";
        // The first draw is ignored since either side of the coin leads to the same folder here;
        // only the second is constrained.
        YChooseDraws([&](uint32_t, uint32_t pick) { return pick % c.total == c.r; });
        EXPECT_EQ(c.count, DrawFrom(store).count) << (c.weights[0] ? c.weights[0] : "-") << " " << c.r;
    }
}

// In the uniform case 1 % 3 selects index 1. Had the weights been used there, the first preset
// would count 100 and take the draw, giving "1" instead of "2", so the expected value tells the
// two ways apart.
TEST_F(YPresetRandomizerTest, TheFirstPickIsWeightedOnlyWhenTheFirstCandidateCarriesAWeight)
{
    struct Case
    {
        const char* name;
        const char* presets;
        uint32_t r;
        const char* value;
    } cases[] = {
        // Weights 0, 0, 10: a draw of 0 takes the first despite its weight, any other the third.
        {"weighted, r = 0",
         "<preset name=\"a\" value=\"1\" Probability=\"0\"/><preset name=\"b\" value=\"2\" "
         "Probability=\"0\"/><preset name=\"c\" value=\"3\" Probability=\"10\"/>",
         0, "1"},
        {"weighted, r = 1",
         "<preset name=\"a\" value=\"1\" Probability=\"0\"/><preset name=\"b\" value=\"2\" "
         "Probability=\"0\"/><preset name=\"c\" value=\"3\" Probability=\"10\"/>",
         1, "3"},
        // The first has no weight: the draw picks uniformly, so r = 1 takes the second despite its 0.
        {"uniform",
         "<preset name=\"a\" value=\"1\"/><preset name=\"b\" value=\"2\" Probability=\"0\"/>"
         "<preset name=\"c\" value=\"3\" Probability=\"0\"/>",
         1, "2"},
    };
    for (const Case& c : cases)
    {
        YNextDrawIs(c.r);
        // With Merge off nothing is crossed in afterwards, so the value read back identifies the
        // preset that was picked.
        const YRandomSettingsDraw draw =
            DrawFrom(std::string("<Directory Name=\"F\" Merge=\"0\">") + c.presets + "</Directory>");
        ASSERT_TRUE(draw.built) << c.name;
        EXPECT_EQ(c.value, YTestText(result.GetAttribute("value", "?"))) << c.name;
    }
}

// An attribute on the chosen folder wins over the same one on its parent, and the parent fills in
// only what the folder lacks. The "?" fallback makes an attribute that was not carried over fail
// the comparison.
TEST_F(YPresetRandomizerTest, TheResultIsEditedAndCarriesTheSourcesSharedAttributes)
{
    // The chosen sub-folder has its own attribute 0 and takes 1 from its parent; 2 is on neither.
    const std::string store = "<Directory Name=\"Randomizer\" SharedAttribute0=\"parent0\" "
                              "SharedAttribute1=\"parent1\"><Directory Name=\"S\" Merge=\"0\" "
                              "SharedAttribute0=\"own0\" SharedAttribute2=\"own2\">" +
                              YRandomizerPresets("s", 2) + "</Directory></Directory>";
    YSetRandomState(99);
    ASSERT_TRUE(DrawFrom(store).built);
    EXPECT_EQ("own0", YTestText(result.GetAttribute("SharedAttribute0", "?")));
    EXPECT_EQ("parent1", YTestText(result.GetAttribute("SharedAttribute1", "?")));
    EXPECT_EQ("own2", YTestText(result.GetAttribute("SharedAttribute2", "?")));
    YXmlItem* active = result.FindSubItem("ActivePreset");
    ASSERT_NE(nullptr, active);
    EXPECT_EQ("1", YTestText(active->GetAttribute("Edit", "?")));
}

// Both presets are damaged, so the exception comes whichever one is picked and no random state
// needs setting.
TEST_F(YPresetRandomizerTest, ADamagedPresetThrowsAndLeavesTheResultAlone)
{
    // Put there beforehand so that clearing or replacing the result before the failure would show.
    result.SetAttribute("kept", "1");
    const YException error = YCatchException(
        [&]
        {
            DrawFrom(
                "<Directory Name=\"Randomizer\" Merge=\"0\"><preset name=\"a\" compressed=\"1\">ZZ</preset>"
                "<preset name=\"b\" compressed=\"1\">ZZ</preset></Directory>");
        });
    EXPECT_EQ("Invalid character to be converted to a number.", YTestText(error.message));
    EXPECT_EQ("1", YTestText(result.GetAttribute("kept", "?")));
    // Together with the kept attribute this shows that nothing was half written before the
    // exception.
    EXPECT_EQ(0, result.GetSubItemCount());
}
