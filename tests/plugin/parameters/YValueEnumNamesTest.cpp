// Tests of the building blocks' enumeration names and texts as the values show them.
#include "plugin/parameters/YValueEnumNames.h"

#include "text/xml/YXmlItem.h"
#include "values/YValueUnits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Checks that enumeration and shape values turn indices, 0..1 positions, typed text and XML
// attributes into one another as the building blocks do. Each value works on a variable owned by
// the test and passed by pointer, so a test changes one side and reads the result on the other.
// The first test runs three enumerations through one table of names, the second follows the
// follower's mode through clamping, stepping and loading, and the last covers the mixed text of a
// shape position.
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
        // The factory hides the three different enumeration types behind the common indexed base,
        // so one loop can test them all.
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
        // Index 1 exists in all three enumerations, so building the value has nothing to clamp.
        int32_t variable = 1;
        auto value = c.make(&variable);
        ASSERT_EQ(value->GetItemCount(), c.count);
        for (int i = 0; i < c.count; ++i)
        {
            EXPECT_EQ(value->GetItemContent(i).GetText(), YString(c.names[i])) << i;
            // Names match whatever their case, but as a whole: "CUSTOM" must select 6 and not 7,
            // whose name starts the same way, and "8" must not select "8 T".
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
    // The modes run from 0 to 7. Building the value on 9 writes the clamped 7 back to the variable
    // and takes that 7 as the default too.
    int32_t mode = 9;
    YValueEnum<Mode> value(&mode);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(value.GetDefault(), 7);
    // The top index is 7, so 0.5 lies at 3.5 and is expected to round up to 4. The position 2.0
    // ends at 7, just as 1.0 does.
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
    mode = 3;
    // The divisor is the highest index, 7, and not the number of modes, 8.
    EXPECT_DOUBLE_EQ(value.GetValue01(), 3.0 / 7.0);
    EXPECT_TRUE(value.SetText("custom (LOGARITHMIC)"));
    EXPECT_EQ(mode, 7);
    mode = 1;
    EXPECT_TRUE(value.StepBy(-2, 5)) << "the acceleration is ignored";
    // Two steps down from 1 would reach -1, and the value stops at 0.
    EXPECT_EQ(mode, 0);
    YXmlItem item("value");
    item.SetAttribute("value", YString("Slow"));
    value.LoadFromXml(item);
    EXPECT_EQ(mode, 1);
    // The item has no "default" attribute yet, so the default follows the loaded value.
    EXPECT_EQ(value.GetDefault(), 1);
    item.SetAttribute("default", YString("nonsense"));
    value.LoadFromXml(item);
    EXPECT_EQ(value.GetDefault(), 3) << "an unknown default is Fast";
    EXPECT_EQ(mode, 1);
}

TEST(YValueUnitsTest, ShapePositionShowsTheGeneratorsDescription)
{
    YInstallValueUnitTexts();
    // A quarter of the way from shape 5 to shape 6, hence 75% of the one and 25% of the other.
    double position = 5.25;
    YValueSignalGeneratorShape value(&position, 0.0, 15.0);
    EXPECT_EQ(value.GetText(), YString("75% Sine, 25% Harmonics"));
    // The content of a 0..1 position spans all 16 shapes whatever the value's range.
    YValueSignalGeneratorShape narrow(&position, 0.0, 1.0);
    // The fraction is 0.35, and 0.35 times 15 is 5.25 again. Scaled by this value's own range it
    // would be position 0.35 and give another text.
    EXPECT_EQ(narrow.GetContentFrom01(5.25 / 15.0).GetText(), YString("75% Sine, 25% Harmonics"));
    EXPECT_TRUE(value.SetText("7"));
    EXPECT_EQ(position, 7.0);
}
