// Tests of the numeric value template: binding, range, steps, positions, texts and storage.
#include "values/YValueNumber.h"

#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Exercises numeric values that keep a variable inside a range and reach it by position, item,
// step, drag, text or stored attribute. A value is bound either to a local variable, which the
// tests then read directly, or to storage of its own through a YValueRef. Construction clamps the
// variable and fixes the default and the increments, and later calls build on these. Several
// tables run against one value, so a row's result can depend on the row before it.
TEST(YValueNumberTest, ConstructorClampsAndSetsIncrements)
{
    const struct
    {
        // The small increment is the range / 2000 and the large one ten times that: -1 to 1 gives
        // 2 / 2000 = 0.001 and 0.01. A range that is empty or reversed falls back to 1 and 10. NaN
        // becomes the minimum.
        double value, minimum, maximum;
        double expectedValue, expectedSmall, expectedLarge;
    } cases[] = {
        {0.5, 0.0, 1.0, 0.5, 0.0005, 0.005},
        {3.0, 0.0, 1.0, 1.0, 0.0005, 0.005},
        {2.0, 2.0, 2.0, 2.0, 1.0, 10.0},
        {0.0, 5.0, 1.0, 5.0, 1.0, 10.0}, // min above max: the minimum wins
        {std::nan(""), -1.0, 1.0, -1.0, 0.001, 0.01},
    };
    for (const auto& c : cases)
    {
        double variable = c.value;
        YValueDouble value(&variable, c.minimum, c.maximum);
        EXPECT_EQ(variable, c.expectedValue) << c.value;
        EXPECT_EQ(value.GetDefault(), c.expectedValue) << c.value;
        EXPECT_DOUBLE_EQ(value.GetSmallIncrement(), c.expectedSmall) << c.value;
        EXPECT_DOUBLE_EQ(value.GetLargeIncrement(), c.expectedLarge) << c.value;
        EXPECT_EQ(value.GetName(), YString("value"));
    }
}

TEST(YValueNumberTest, IntegerIncrementsTruncateAndStayAtLeastOne)
{
    const struct
    {
        // For 0 to 100 the small increment would be 100 / 2000 = 0.05, which truncates to 0 and is
        // raised to 1; 0 to 10000 gives 5 without help.
        int minimum, maximum, small, large;
    } cases[] = {{0, 100, 1, 10}, {0, 10000, 5, 50}, {3, 3, 1, 10}};
    for (const auto& c : cases)
    {
        YValueInt value(YValueRef<int>(c.minimum), c.minimum, c.maximum);
        EXPECT_EQ(value.GetSmallIncrement(), c.small);
        EXPECT_EQ(value.GetLargeIncrement(), c.large);
    }
}

TEST(YValueNumberTest, RecordWithoutValueBindsOwnStorageUnassigned)
{
    // An empty reference still leaves a readable value of 0, but marks it unassigned; a plain
    // number, as below, counts as assigned.
    YValueDouble unassigned(YValueRef<double>(), 0.0, 1.0);
    EXPECT_FALSE(unassigned.IsAssigned());
    EXPECT_EQ(unassigned.GetValue(), 0.0);
    YValueDouble plain(YValueRef<double>(0.25), 0.0, 1.0);
    EXPECT_TRUE(plain.IsAssigned());
    EXPECT_EQ(plain.GetValue(), 0.25);
    EXPECT_NE(plain.GetVariable(), nullptr);
}

TEST(YValueNumberTest, PositionsMapTheRange)
{
    double variable = 0.0;
    YValueDouble value(&variable, 0.0, 10.0);
    const struct
    {
        // The position read back comes from the clamped variable, so 2.0 returns as 1.0. NaN lands
        // on the minimum.
        double x, expectedValue, expectedPosition;
    } cases[] = {
        {0.5, 5.0, 0.5}, {1.0, 10.0, 1.0}, {2.0, 10.0, 1.0}, {-1.0, 0.0, 0.0}, {std::nan(""), 0.0, 0.0}};
    for (const auto& c : cases)
    {
        value.SetValue01(c.x);
        EXPECT_DOUBLE_EQ(variable, c.expectedValue) << c.x;
        EXPECT_DOUBLE_EQ(value.GetValue01(), c.expectedPosition) << c.x;
    }
}

TEST(YValueNumberTest, EmptyRangeAnswersZeroAndSetsTheMinimum)
{
    double variable = 4.0;
    YValueDouble value(&variable, 4.0, 4.0);
    // The range is the divisor, so a zero range needs its own answer instead of 0 / 0.
    EXPECT_EQ(value.GetValue01(), 0.0);
    value.SetValue01(0.7);
    EXPECT_EQ(variable, 4.0);
    EXPECT_EQ(value.GetItemCount(), 0);
}

TEST(YValueNumberTest, IntegerPositionsRoundHalfUp)
{
    int variable = 7;
    YValueInt value(&variable, 1, 16);
    // (7 - 1) / (16 - 1) = 0.4; both ends count as items, which makes 16.
    EXPECT_DOUBLE_EQ(value.GetValue01(), 0.4);
    EXPECT_EQ(value.GetItemCount(), 16);
    int small = 0;
    YValueInt narrow(&small, 0, 3);
    // 0.5 * 3 = 1.5 lies halfway between two items and goes up to 2.
    narrow.SetValue01(0.5);
    EXPECT_EQ(small, 2);
    narrow.SetItem(1);
    EXPECT_EQ(small, 1);
}

TEST(YValueNumberTest, IntegerMoveByIsQuarterSpeed)
{
    const struct
    {
        // The move is amount / 4 without its fraction, so 9 gives 2 and -9 gives -2. A nonzero
        // amount too small for that still moves by 1, otherwise slow drags would do nothing.
        int amount, expectedMove;
    } cases[] = {{3, 1}, {9, 2}, {12, 3}, {-9, -2}, {0, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        int variable = 50;
        YValueInt value(&variable, 0, 100);
        EXPECT_EQ(value.MoveBy(c.amount), c.expectedMove != 0);
        EXPECT_EQ(variable, 50 + c.expectedMove) << c.amount;
    }
}

TEST(YValueNumberTest, StepByAcceleratesUpToTheLargeIncrement)
{
    double variable = 0.5;
    YValueDouble value(&variable, 0.0, 1.0);
    // The step is 0.004, the small increment 0.0005 doubled three times.
    EXPECT_TRUE(value.StepBy(1, 3));
    EXPECT_NEAR(variable, 0.504, 1e-12);
    // Ten doublings would give 0.512, so the large increment 0.005 caps the step.
    value.StepBy(-1, 10);
    EXPECT_NEAR(variable, 0.499, 1e-12);
    // Unlike the integer case, a drag is not quartered here: 2 * 0.0005 = 0.001.
    value.MoveBy(2);
    EXPECT_NEAR(variable, 0.5, 1e-12);
}

TEST(YValueNumberTest, ParseTextFollowsTheFormat)
{
    double variable = 0.0;
    YValueDouble value(&variable, 0.0, 100.0);
    value.SetFormat("{0;.1} ms");
    const struct
    {
        // Row order matters, as the variable carries over. The second "12.5 ms" reports no change
        // because the number is already there, and rejected texts keep the previous number, while
        // 500 and -3 are clamped to the range.
        const char* text;
        bool changed;
        double expected;
    } cases[] = {{"12.5 ms", true, 12.5}, {"12.5 ms", false, 12.5}, {"abc", false, 12.5},
                 {"500 ms", true, 100.0}, {"nan ms", false, 100.0}, {"-3 ms", true, 0.0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(value.SetText(c.text), c.changed) << c.text;
        EXPECT_DOUBLE_EQ(variable, c.expected) << c.text;
    }
    EXPECT_EQ(value.GetText(), YString("0.0 ms"));
    // An unclosed placeholder makes the format unusable in both directions: no text comes out and
    // none is accepted.
    value.SetFormat("{0");
    EXPECT_TRUE(value.GetText().IsEmpty());
    EXPECT_FALSE(value.SetText("5"));
}

// Serves both directions: empty input asks for the text, other input is a text to apply. The cast
// holds only for a YValueDouble, so the hook must not be set on another value type.
YString HookText(YValue& value, const YString& input)
{
    if (!input.IsEmpty())
        static_cast<YValueDouble&>(value).SetValue01(2.0); // out of range on purpose: Validate follows
    return "hooked";
}

TEST(YValueNumberTest, TextHookReplacesBothDirections)
{
    double variable = 0.0;
    YValueDouble value(&variable, 0.0, 1.0);
    value.SetTextHook(HookText);
    EXPECT_EQ(value.GetText(), YString("hooked"));
    EXPECT_TRUE(value.SetText("anything"));
    EXPECT_EQ(variable, 1.0);
    // FormatText goes past the hook and formats the number itself.
    EXPECT_NE(value.FormatText(), YString("hooked"));
}

TEST(YValueNumberTest, StoreAndRestoreClampLoadedNumbers)
{
    double variable = 0.25;
    YValueDouble value(&variable, 0.0, 1.0);
    value.SetName("gain");
    YXmlItem item("settings");
    value.Store(item);
    EXPECT_EQ(item.GetAttribute("gain", ""), YString("0.25"));
    const struct
    {
        // "garbage" keeps the 0.75 of the row before, not the default. Numbers too large for a
        // double end on the range edge of their sign, as "inf" does.
        const char* text;
        double expected;
    } cases[] = {{"0.75", 0.75}, {"garbage", 0.75}, {"5", 1.0},  {"-1e400", 0.0},
                 {"nan", 0.0},   {"1e400", 1.0},    {"inf", 1.0}};
    for (const auto& c : cases)
    {
        item.SetAttribute("gain", YString(c.text));
        value.Restore(item);
        EXPECT_EQ(variable, c.expected) << c.text;
    }
    // The variable is 1.0 by now, so reaching 0.25 shows that a missing attribute restores the
    // default.
    item.RemoveAttribute("gain");
    value.Restore(item);
    EXPECT_EQ(variable, 0.25);
}

TEST(YValueNumberTest, StorageTextsPerStorageType)
{
    float f = 0.5f;
    YValueNumber<float, double, 0, 0> single(&f, 0.0f, 1.0f);
    EXPECT_EQ(single.GetValueText(), YString("0.500000"));
    short s = -7;
    YValueNumber<short, int, 1, 0> shortValue(&s, -100, 100);
    EXPECT_EQ(shortValue.GetValueText(), YString("-7"));
    shortValue.SetValueText("x");
    EXPECT_EQ(s, -7);
    shortValue.SetValueText("300");
    EXPECT_EQ(s, 300); // storage texts are not validated...
    shortValue.Validate();
    EXPECT_EQ(s, 100); // ...until Validate
    // 1 << 40 does not fit in 32 bits, so a conversion through int would lose it.
    long long big = 0;
    YValueNumber<long long, long long, 1, 0> bigValue(&big, 0, 1LL << 40);
    bigValue.SetValueText("1099511627776");
    EXPECT_EQ(big, 1LL << 40);
}

TEST(YValueNumberTest, LoadFromXmlReadsTheDescription)
{
    YXmlItem item("value");
    item.SetAttribute("id", YString("depth"));
    item.SetAttribute("min", YString("-2"));
    item.SetAttribute("max", YString("2"));
    item.SetAttribute("value", YString("1.5"));
    item.SetAttribute("inc", YString("0.1"));
    item.SetAttribute("format", YString("{0;.1} x"));
    double variable = 0.0;
    // The reference binds the variable but marks it unassigned, and loading leaves that mark
    // alone.
    YValueDouble value(YValueRef<double>(&variable, false), 0.0, 1.0);
    // The loaded range must apply before the value is clamped: 1.5 lies outside the constructed 0
    // to 1 but inside -2 to 2. The single "inc" replaces both increments.
    value.LoadFromXml(item);
    EXPECT_EQ(value.GetName(), YString("depth"));
    EXPECT_EQ(variable, 1.5);
    EXPECT_EQ(value.GetDefault(), 1.5);
    EXPECT_FALSE(value.IsAssigned());
    EXPECT_DOUBLE_EQ(value.GetSmallIncrement(), 0.1);
    EXPECT_DOUBLE_EQ(value.GetLargeIncrement(), 0.1);
    EXPECT_EQ(value.GetText(), YString("1.5 x"));
    EXPECT_EQ(value.GetContentFrom01(0.0).GetText(), YString("-2.0 x"));
}

TEST(YValueNumberTest, SetToDefaultClampsADefaultOutsideANarrowedRange)
{
    double variable = 0.9;
    YValueDouble value(&variable, 0.0, 1.0);
    // Moves the variable away from the default 0.9 directly, so that SetToDefault has a change to
    // report when it arrives at 0.5.
    variable = 0.1;
    value.SetRange(0.0, 0.5);
    EXPECT_TRUE(value.SetToDefault());
    EXPECT_EQ(variable, 0.5);
}

TEST(YValueNumberTest, ContinuousItemsUsePositionZero)
{
    double variable = 0.3;
    YValueDouble value(&variable, 0.0, 1.0);
    // A continuous value has no items to pick from, so any index, here 5, stands for the minimum.
    EXPECT_EQ(value.GetItemContent(5).GetText(), value.GetContentFrom01(0.0).GetText());
    value.SetItem(5);
    EXPECT_EQ(variable, 0.0);
}

TEST(YValueNumberTest, StepIndexIsTheNearestItemAndZeroForContinuousValues)
{
    for (int variable : {0, 2, 3})
    {
        // The value binds to a copy, which keeps the loop variable as an independent expectation.
        int bound = variable;
        YValueInt value(&bound, 0, 3);
        EXPECT_EQ(value.GetStepIndex(), variable);
    }
    double continuous = 0.7;
    YValueDouble real(&continuous, 0.0, 1.0);
    EXPECT_EQ(real.GetStepIndex(), 0);
}
