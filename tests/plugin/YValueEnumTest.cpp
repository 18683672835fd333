// Tests of the enumeration, list and content-list values.
#include "plugin/YValueEnum.h"

#include "plugin/YValueEnumNames.h"
#include "plugin/YValueList.h"
#include "text/YXmlItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The enumerators run from zero without gaps, so each value doubles as the index of its name in
// the YEnumNames table below.
enum class YTestShape : int32_t
{
    First,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
};

// With one entry there are zero steps between first and last, the case in which a position
// computed as index / (count - 1) would divide by zero.
enum class YTestSingle : int32_t
{
    Only,
};

template <>
struct YEnumNames<YTestShape>
{
    // Must equal the length of the array in Get(); the pointer returned there carries no length,
    // so the two have to be changed together.
    static constexpr int kCount = 6;
    static const char* const* Get()
    {
        // Listed in enumerator order. "On/Off" and "Switch" are also the beginnings of longer
        // names, so a lookup that accepted a mere prefix could pick the wrong entry.
        static const char* const names[] = {"Linear", "Logarithmic",         "On/Off", "On/Off (all octaves)",
                                            "Switch", "Switch (all octaves)"};
        return names;
    }
};

template <>
struct YEnumNames<YTestSingle>
{
    static constexpr int kCount = 1;
    static const char* const* Get()
    {
        static const char* const names[] = {"Only"};
        return names;
    }
};

namespace
{
const char* const kThree[] = {"Low", "Mid", "High"};
}

TEST(YValueEnumTest, PositionsPickTheNearestEntry)
{
    int32_t variable = int32_t(YTestShape::First);
    YValueEnum<YTestShape> value(&variable);
    value.SetValue01(0.5);
    EXPECT_EQ(value.GetValue(), YTestShape::Fourth); // trunc(2.5 + 0.5)
    // Reading back gives the position of the chosen entry, not the one that was set: index 3 of 5
    // steps is 0.6.
    EXPECT_DOUBLE_EQ(value.GetValue01(), 0.6);

    int32_t index = 0;
    YValueCStringList list(kThree, &index, 3);
    // Three entries span two steps, so the index is trunc(2x + 0.5): 0.24 gives 0.98 and entry 0,
    // 0.25 gives 1.0 and entry 1, 0.75 gives 2.0 and entry 2. Positions outside 0 to 1 end at the
    // nearest entry.
    const struct
    {
        double x;
        int32_t expected;
    } cases[] = {{0.0, 0}, {0.24, 0}, {0.25, 1}, {0.74, 1}, {0.75, 2}, {1.0, 2}, {1.5, 2}, {-1.0, 0}};
    for (const auto& c : cases)
    {
        list.SetValue01(c.x);
        EXPECT_EQ(index, c.expected) << c.x;
        // The content for a position has to come from the same entry that setting this position
        // selects.
        EXPECT_EQ(list.GetContentFrom01(c.x).GetText(), YString(kThree[c.expected])) << c.x;
    }
}

TEST(YValueEnumTest, OneEntryAndNoEntryAnswerZeroNotNaN)
{
    int32_t single = int32_t(YTestSingle::Only);
    YValueEnum<YTestSingle> value(&single);
    // A 0/0 result would fail here, because NaN compares unequal to everything.
    EXPECT_EQ(value.GetValue01(), 0.0);
    int32_t index = 7;
    YValueCStringList empty(kThree, &index, 0);
    // Construction over zero entries already moves the variable from 7 to 0.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(empty.GetValue01(), 0.0);
    EXPECT_TRUE(empty.GetText().IsEmpty());
    // Writing the variable directly bypasses the value object, so the index stays out of range
    // until Validate.
    index = 5;
    empty.Validate();
    EXPECT_EQ(index, 0);
}

TEST(YValueEnumTest, UnknownNamesGiveIndexZeroForEnumerationsOnly)
{
    int32_t variable = int32_t(YTestShape::Third);
    YValueEnum<YTestShape> value(&variable);
    EXPECT_TRUE(value.SetText("switch"));
    EXPECT_EQ(value.GetValue(), YTestShape::Fifth);
    // An unknown name still counts as accepted for an enumeration: it returns true and selects
    // index 0.
    EXPECT_TRUE(value.SetText("nonsense"));
    EXPECT_EQ(value.GetValue(), YTestShape::First);

    int32_t index = 1;
    YValueCStringList list(kThree, &index, 3);
    EXPECT_TRUE(list.SetText("HIGH"));
    EXPECT_EQ(index, 2);
    // A plain list refuses an unknown name and leaves the variable as it was.
    EXPECT_FALSE(list.SetText("nonsense"));
    EXPECT_EQ(index, 2);
}

TEST(YValueEnumTest, StoredByNameAndRestoredWithValidation)
{
    int32_t variable = int32_t(YTestShape::Second);
    YValueEnum<YTestShape> value(&variable);
    // The name is the attribute key under which Store writes and Restore reads.
    value.SetName("mode");
    YXmlItem item("settings");
    value.Store(item);
    EXPECT_EQ(item.GetAttribute("mode", ""), YString("Logarithmic"));
    const struct
    {
        const char* stored;
        YTestShape expected;
    } cases[] = {
        {"on/off", YTestShape::Third}, {"", YTestShape::First}, {"Switch (ALL octaves)", YTestShape::Sixth}};
    for (const auto& c : cases)
    {
        item.SetAttribute("mode", YString(c.stored));
        value.Restore(item);
        EXPECT_EQ(value.GetValue(), c.expected) << c.stored;
    }
    // A missing attribute restores the default, here the variable's value at construction, whereas
    // an unknown name would select index 0.
    item.RemoveAttribute("mode");
    value.Restore(item);
    EXPECT_EQ(value.GetValue(), YTestShape::Second); // the default
}

TEST(YValueEnumTest, ConstructionClampsIntoTheEntries)
{
    int32_t variable = 9;
    YValueEnum<YTestShape> value(&variable);
    EXPECT_EQ(variable, 5);
    // The default is the clamped 5, not the 9 the variable held before.
    EXPECT_EQ(value.GetDefault(), 5);
    EXPECT_TRUE(value.IsAssigned());

    YStringList names;
    names.Add("A");
    names.Add("B");
    int32_t index = -3;
    YValueStringList list(names, &index, names.GetCount());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.GetText(), YString("A"));
}

TEST(YValueEnumTest, SetItemStoresUntilValidate)
{
    int32_t index = 0;
    YValueCStringList list(kThree, &index, 3);
    // SetItem does no range check: 7 lands in the variable, has no text, and is only brought down
    // to the last entry, 2, by Validate.
    EXPECT_TRUE(list.SetItem(7));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(list.GetText().IsEmpty());
    list.Validate();
    EXPECT_EQ(index, 2);
    // Five steps down from 2 stop at the first entry.
    EXPECT_TRUE(list.StepBy(-5, 0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST(YValueEnumTest, LoadFromXmlReadsDefaultAndValueNames)
{
    int32_t variable = int32_t(YTestShape::First);
    YValueEnum<YTestShape> value(&variable);
    YXmlItem item("value");
    item.SetAttribute("id", YString("shape"));
    item.SetAttribute("value", YString("switch"));
    value.LoadFromXml(item);
    EXPECT_EQ(value.GetName(), YString("shape"));
    EXPECT_EQ(value.GetValue(), YTestShape::Fifth);
    // The item has no "default" attribute, so the default follows the loaded value.
    EXPECT_EQ(value.GetDefault(), 4);
}

TEST(YValueEnumTest, ContentListShowsItsContents)
{
    YList<YContent> contents;
    contents.Add(YContent::FromStyledText("<b>low</b>"));
    contents.Add(YContent::FromStyledText("<b>mid</b>"));
    int32_t index = 1;
    // The contents are passed by pointer beside the names: content comes from this list, text
    // still from kThree.
    YValueContentList<YValueCStringList> value(kThree, &index, 3, &contents);
    EXPECT_EQ(value.GetContent().GetText(), YString("<b>mid</b>"));
    // Looking up a position does not move the index, which is why the text below is still "Mid".
    EXPECT_EQ(value.GetContentFrom01(0.0).GetText(), YString("<b>low</b>"));
    EXPECT_TRUE(value.GetItemContent(2).GetText().IsEmpty()); // fewer contents than entries
    EXPECT_EQ(value.GetText(), YString("Mid"));
    YValueContentList<YValueCStringList> bare(kThree, &index, 3, nullptr);
    EXPECT_TRUE(bare.GetContent().GetText().IsEmpty());
}

TEST(YValueEnumTest, BuildingBlockEnumerationsShowTheirNamesAndTheirOwnUnknownNameAnswer)
{
    using Mode = YDynamicsProcessorFollower::YAttackReleaseProcessor::Mode;
    using Detection = YSignalGenerator::YHarmonicDetectionMode;
    const char* const modes[] = {"Slowest", "Slow",    "Medium", "Fast",
                                 "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
    const char* const detections[] = {"Quick", "Accurate by detection", "Accurate by pitch"};
    const char* const tempos[] = {"Off",   "32",     "32 T",  "16",    "16 T",  "8",    "8 T",
                                  "4",     "4 T",    "2",     "2 T",   "1",     "1 T",  "1/2",
                                  "1/2 T", "1/4",    "1/4 T", "1/8",   "1/8 T", "1/16", "1/16 T",
                                  "1/32",  "1/32 T", "1/64",  "1/64 T"};
    struct Case
    {
        const char* const* names;
        int count;
        int32_t unknown; // what an unknown or empty name selects
        // Builds the value on the given variable, so that three unrelated template types can share
        // one loop through their common base.
        std::function<std::unique_ptr<YValueIndexed>(int32_t*)> make;
    };
    const Case cases[] = {
        {modes, 8, 3, [](int32_t* v) { return std::make_unique<YValueEnum<Mode>>(v); }},
        {detections, 3, 2, [](int32_t* v) { return std::make_unique<YValueEnum<Detection>>(v); }},
        {tempos, 25, 0, [](int32_t* v) { return std::make_unique<YValueEnum<YTempoSync>>(v); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names[0]);
        // Declared before the value that points to it, so it is destroyed after it.
        int32_t variable = 1;
        auto value = c.make(&variable);
        // A wrong count ends the test here, before the loop can index past the expected names.
        ASSERT_EQ(value->GetItemCount(), c.count);
        for (int i = 0; i < c.count; ++i)
        {
            EXPECT_EQ(value->GetItemContent(i).GetText(), YString(c.names[i])) << i;
            // Upper case shows that matching ignores case, and each name must find its own index
            // even beside a longer one such as "1/2" and "1/2 T".
            value->SetText(YString(c.names[i]).GetUpperCase());
            EXPECT_EQ(variable, i) << c.names[i];
        }
        for (const char* text : {"no such name", ""})
        {
            value->SetText(YString(text));
            EXPECT_EQ(variable, c.unknown) << "'" << text << "'";
        }
    }
}

TEST(YValueEnumTest, FollowerModeValueClampsStepsAndLoadsAsTheFollowerDoes)
{
    using Mode = YDynamicsProcessorFollower::YAttackReleaseProcessor::Mode;
    int32_t mode = 9;
    YValueEnum<Mode> value(&mode);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(value.GetDefault(), 7);
    // Eight entries make seven steps: 0.5 gives trunc(3.5 + 0.5) = 4.
    const struct
    {
        double x;
        int32_t expected;
    } positions[] = {{0.5, 4}, {1.0, 7}, {0.0, 0}, {2.0, 7}};
    for (const auto& p : positions)
    {
        value.SetValue01(p.x);
        EXPECT_EQ(mode, p.expected) << p.x;
    }
    // The value reads through to the variable, so a direct write shows in the next position.
    mode = 3;
    EXPECT_DOUBLE_EQ(value.GetValue01(), 3.0 / 7.0);
    EXPECT_TRUE(value.SetText("custom (LOGARITHMIC)"));
    EXPECT_EQ(mode, 7);
    mode = 1;
    EXPECT_TRUE(value.StepBy(-2, 5)) << "the acceleration is ignored";
    EXPECT_EQ(mode, 0);
    YXmlItem item("value");
    item.SetAttribute("value", YString("Slow"));
    value.LoadFromXml(item);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(value.GetDefault(), 1);
    // The "value" attribute is still "Slow", so only the default changes on the second load.
    item.SetAttribute("default", YString("nonsense"));
    value.LoadFromXml(item);
    EXPECT_EQ(value.GetDefault(), 3) << "an unknown default is Fast";
    EXPECT_EQ(mode, 1);
}
