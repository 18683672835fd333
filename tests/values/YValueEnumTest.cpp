// Tests of the enumeration, list and content-list values.
#include "values/YValueEnum.h"

#include "text/xml/YXmlItem.h"
#include "values/YValueList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Exercises values that hold an index into a list of names and write it to an int32_t the test
// owns. The tests bind a local variable, drive the value by position, text, item or stored
// attribute, and often read the variable itself, so a write that misses the binding shows up.
// Enumerations take names and count from the YEnumNames specialisations, while the list classes
// receive an array or string list with a count.
enum class YTestShape : int32_t
{
    First,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
};

enum class YTestSingle : int32_t
{
    Only,
};

// Entry i names the enumerator whose value is i, so the array order and kCount must change
// together with YTestShape.
template <>
struct YEnumNames<YTestShape>
{
    static constexpr int kCount = 6;
    static const char* const* Get()
    {
        // Two entries begin with the whole text of another, so looking up "on/off" and "switch"
        // shows that full names are matched.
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
    // Reading back gives the position of the chosen entry, 3 / 5, and not the 0.5 that was set.
    EXPECT_DOUBLE_EQ(value.GetValue01(), 0.6);

    int32_t index = 0;
    YValueCStringList list(kThree, &index, 3);
    const struct
    {
        // With three entries the index is trunc(x * 2 + 0.5): 0.24 gives 0.98 and so 0, while 0.25
        // gives exactly 1. Positions outside 0 to 1 end on the first or last entry.
        double x;
        int32_t expected;
    } cases[] = {{0.0, 0}, {0.24, 0}, {0.25, 1}, {0.74, 1}, {0.75, 2}, {1.0, 2}, {1.5, 2}, {-1.0, 0}};
    for (const auto& c : cases)
    {
        list.SetValue01(c.x);
        EXPECT_EQ(index, c.expected) << c.x;
        EXPECT_EQ(list.GetContentFrom01(c.x).GetText(), YString(kThree[c.expected])) << c.x;
    }
}

TEST(YValueEnumTest, OneEntryAndNoEntryAnswerZeroNotNaN)
{
    int32_t single = int32_t(YTestSingle::Only);
    YValueEnum<YTestSingle> value(&single);
    // Dividing the index by count - 1 would be 0 / 0 here, and NaN would fail this comparison.
    EXPECT_EQ(value.GetValue01(), 0.0);
    int32_t index = 7;
    // The count of 0 rules, not the array: index 7 becomes 0, yet the text stays empty although
    // kThree[0] exists.
    YValueCStringList empty(kThree, &index, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(empty.GetValue01(), 0.0);
    EXPECT_TRUE(empty.GetText().IsEmpty());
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
    EXPECT_TRUE(value.SetText("nonsense"));
    EXPECT_EQ(value.GetValue(), YTestShape::First);

    int32_t index = 1;
    YValueCStringList list(kThree, &index, 3);
    EXPECT_TRUE(list.SetText("HIGH"));
    EXPECT_EQ(index, 2);
    // The refused text leaves the earlier match in place, where the enumeration above fell back to
    // entry 0.
    EXPECT_FALSE(list.SetText("nonsense"));
    EXPECT_EQ(index, 2);
}

TEST(YValueEnumTest, StoredByNameAndRestoredWithValidation)
{
    int32_t variable = int32_t(YTestShape::Second);
    YValueEnum<YTestShape> value(&variable);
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
    // A missing attribute differs from an empty one: it brings back the default, index 1 from
    // construction, while the empty text gave index 0.
    item.RemoveAttribute("mode");
    value.Restore(item);
    EXPECT_EQ(value.GetValue(), YTestShape::Second); // the default
}

TEST(YValueEnumTest, ConstructionClampsIntoTheEntries)
{
    int32_t variable = 9;
    YValueEnum<YTestShape> value(&variable);
    // Six entries allow 0 to 5. The 9 is corrected in the caller's variable, and the default is
    // the corrected index.
    EXPECT_EQ(variable, 5);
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
    // SetItem does not clamp, so the variable holds 7 and the text is empty until Validate pulls
    // it back to the last entry.
    EXPECT_TRUE(list.SetItem(7));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(list.GetText().IsEmpty());
    list.Validate();
    EXPECT_EQ(index, 2);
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
    // The "value" name is matched without regard to case and sets both the current index and the
    // default.
    value.LoadFromXml(item);
    EXPECT_EQ(value.GetName(), YString("shape"));
    EXPECT_EQ(value.GetValue(), YTestShape::Fifth);
    EXPECT_EQ(value.GetDefault(), 4);
}

TEST(YValueEnumTest, ContentListShowsItsContents)
{
    YList<YContent> contents;
    contents.Add(YContent::FromText("<b>low</b>"));
    contents.Add(YContent::FromText("<b>mid</b>"));
    int32_t index = 1;
    YValueContentList<YValueCStringList> value(kThree, &index, 3, &contents);
    EXPECT_EQ(value.GetContent().GetText(), YString("<b>mid</b>"));
    EXPECT_EQ(value.GetContentFrom01(0.0).GetText(), YString("<b>low</b>"));
    EXPECT_TRUE(value.GetItemContent(2).GetText().IsEmpty()); // fewer contents than entries
    EXPECT_EQ(value.GetText(), YString("Mid"));
    // Without a content list the content is empty too, even though index 1 has a name.
    YValueContentList<YValueCStringList> bare(kThree, &index, 3, nullptr);
    EXPECT_TRUE(bare.GetContent().GetText().IsEmpty());
}
