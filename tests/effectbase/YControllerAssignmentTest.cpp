// Tests of YControllerAssignment and YNoteControllerAssignment: the records' defaults.
#include "effectbase/YControllerAssignment.h"

#include <gtest/gtest.h>

// Default-constructs each record and, setting nothing first, compares its fields with the values a
// new one must have. A changed default therefore fails here, at the field concerned, before code
// that relies on an untouched field behaves differently.
TEST(YControllerAssignmentTest, ANewControllerIsOffOnControllerOneWithAnIntervalFromZeroToOne)
{
    YControllerAssignment c;
    EXPECT_FALSE(c.IsEnabled());
    EXPECT_TRUE(c.ParameterName.IsEmpty());
    EXPECT_EQ(1, c.Controller);
    EXPECT_EQ(0, c.Channel);
    // Exact comparison is fine for these doubles, since 0.0 and 1.0 have exact binary forms.
    EXPECT_EQ(0.0, c.Value.number.value);
    EXPECT_EQ(1.0, c.MaxValue.number.value);
    EXPECT_EQ(1.0, c.Range.number.value);
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YRangeMode::Interval, c.RangeMode);
    EXPECT_FALSE(c.Invert.boolean.value);
}

TEST(YControllerAssignmentTest, ANewNoteControllerIsOffLogarithmicOnNote48)
{
    YNoteControllerAssignment c;
    EXPECT_FALSE(c.IsEnabled());
    EXPECT_EQ(YNoteControllerAssignment::YNoteControllerMode::Logarithmic, c.Mode);
    EXPECT_EQ(48, c.Note);
    EXPECT_EQ(1.0, c.MaxValue.number.value);
}
