// Tests of YScreenshotPlan: style order, configurations and image names of a screenshot run.
#include "effectbase/editors/YScreenshotPlan.h"

#include "core/YRandom.h"
#include "core/containers/YStringList.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Adds the names in the order given, so a test can hand over an unsorted list and see what the
// plan does with the order.
YStringList MakeList(std::initializer_list<const char*> names)
{
    YStringList list;
    for (const char* name : names)
        list.Add(YString(name));
    return list;
}

std::string Joined(const YStringList& list)
{
    return YTestText(list.Join(","));
}

// A configuration as "EditMode/Style/EditorMode".
std::string Describe(const YXmlItem& item)
{
    return YTestText(item.GetAttribute("EditMode", "?") + "/" + item.GetAttribute("Style", "?") + "/" +
                     item.GetAttribute("EditorMode", "?"));
}

// A random state whose next two coins (bit 16 of each new state) are the ones asked for.
uint32_t StateGiving(bool first, bool second)
{
    // Tries states upwards from 0 and returns the first that fits. Both steps wrap at 32 bits, as
    // the unsigned arithmetic does by itself. State 0 gives a = 2531011 (0x269EC3) with bit 16
    // clear and then b = 505908858 with bit 16 set, so it is the answer for (false, true).
    for (uint32_t state = 0;; ++state)
    {
        const uint32_t a = state * 214013u + 2531011u;
        const uint32_t b = a * 214013u + 2531011u;
        if (bool(a & 0x10000u) == first && bool(b & 0x10000u) == second)
            return state;
    }
}
} // namespace

TEST(YScreenshotPlanTest, OrdersStylesByNameWithTheChosenOnesInFront)
{
    struct Case
    {
        bool ironic;
        bool futuristic;
        const char* expected;
    };
    // "ozone" and "Vintage" lead in all four cases, and the rest follows by name without regard to
    // case. The first coin lifts "Ironic" and the second "futuristic" to the place between those
    // two; when both are lifted, "futuristic" stands ahead.
    const Case cases[] = {
        {false, false, "ozone,Vintage,Alpha,futuristic,Ironic,Woody"},
        {true, false, "ozone,Ironic,Vintage,Alpha,futuristic,Woody"},
        {false, true, "ozone,futuristic,Vintage,Alpha,Ironic,Woody"},
        {true, true, "ozone,futuristic,Ironic,Vintage,Alpha,Woody"},
    };
    // The random state is shared by the whole process, so it is put back after the loop and later
    // tests don't depend on this one.
    const uint32_t saved = YGetRandomState();
    for (const Case& c : cases)
    {
        // Set anew for each case, so the coins come from the case and not from what the previous
        // round left behind.
        YSetRandomState(StateGiving(c.ironic, c.futuristic));
        YStringList names = MakeList({"Woody", "ozone", "Ironic", "Vintage", "futuristic", "Alpha"});
        YScreenshotPlan::OrderStyleNames(names);
        EXPECT_EQ(Joined(names), c.expected);
    }
    YSetRandomState(saved);
}

TEST(YScreenshotPlanTest, AbsentChosenStylesLeaveTheSortedOrder)
{
    // None of the specially placed names is in the list, so the result doesn't depend on the coins
    // and no random state is set. A comparison by character code would put "Marbler" before
    // "beta".
    YStringList names = MakeList({"Marbler", "beta", "Alpha"});
    YScreenshotPlan::OrderStyleNames(names);
    EXPECT_EQ(Joined(names), "Alpha,beta,Marbler");
}

TEST(YScreenshotPlanTest, BuildsOneOrTwoConfigurationsPerStyleWithAlternatingEditMode)
{
    struct Case
    {
        bool easyScreen;
        bool editMode;
        std::vector<std::string> expected;
    };
    // With easyScreen off, each style gets one configuration and the edit mode flips from style to
    // style, starting at editMode. With it on, each style gets a pair, 0 and then 1. The editor
    // mode stays the same for a style in all three cases.
    const Case cases[] = {
        {false, true, {"1/Ozone/Knobs", "0/woody/Buttons", "1/Levitation/Sliders"}},
        {false, false, {"0/Ozone/Knobs", "1/woody/Buttons", "0/Levitation/Sliders"}},
        {true,
         false,
         {"0/Ozone/Knobs", "1/Ozone/Knobs", "0/woody/Buttons", "1/woody/Buttons", "0/Levitation/Sliders",
          "1/Levitation/Sliders"}},
    };
    const YStringList names = MakeList({"Ozone", "woody", "Levitation"});
    for (const Case& c : cases)
    {
        const std::vector<YXmlItem> configurations =
            YScreenshotPlan::BuildConfigurations(names, c.easyScreen, c.editMode);
        std::vector<std::string> described;
        for (const YXmlItem& item : configurations)
            described.push_back(Describe(item));
        EXPECT_EQ(described, c.expected);
    }
}

TEST(YScreenshotPlanTest, AConfigurationHoldsEveryStyleSetting)
{
    const std::vector<YXmlItem> configurations =
        YScreenshotPlan::BuildConfigurations(MakeList({"Marbler"}), false, true);
    // Stops the test here if the list has another size, because the next line takes a reference to
    // the first element.
    ASSERT_EQ(configurations.size(), 1u);
    const YXmlItem& item = configurations[0];
    EXPECT_EQ(YTestText(item.GetName()), "RandomStyle");
    // The seven are EditMode, Style and EditorMode plus the four read below; a setting added to
    // the plan has to be counted here.
    EXPECT_EQ(item.GetAttributeCount(), 7);
    EXPECT_EQ(YTestText(item.GetAttribute("ColorScheme", "")), "1");
    EXPECT_EQ(YTestText(item.GetAttribute("SetDefaultColors", "")), "1");
    EXPECT_EQ(YTestText(item.GetAttribute("ResizeX", "")), "1");
    EXPECT_EQ(YTestText(item.GetAttribute("ResizeY", "")), "1");
    EXPECT_EQ(YTestText(item.GetAttribute("EditorMode", "")), "Sliders");
}

TEST(YScreenshotPlanTest, NamesImagesWithAtLeastTwoDigits)
{
    // Two digits are a minimum width and not a limit: 7 is padded to 07, while 100 keeps its three
    // digits.
    const std::pair<int, const char*> cases[] = {{0, "/shots/YQuandel00.png"},
                                                 {7, "/shots/YQuandel07.png"},
                                                 {42, "/shots/YQuandel42.png"},
                                                 {100, "/shots/YQuandel100.png"}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(YTestText(YScreenshotPlan::GetScreenshotFileName("/shots/YQuandel", index)), expected);
}

TEST(YScreenshotPlanTest, NoStylesGiveNoConfigurations)
{
    // Both switches are on, so neither the doubling nor the edit mode makes a configuration
    // without a style.
    EXPECT_TRUE(YScreenshotPlan::BuildConfigurations(YStringList(), true, true).empty());
}
