// Tests of YControllerAssignment and YNoteControllerAssignment: the records' defaults and stored forms.
#include "effectbase/modulation/YControllerAssignment.h"

#include "core/YStoreContext.h"
#include "plugin/YPluginTestText.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

// These are the constructor's values. Loading does not fall back on all of them: a stored record
// without MaxValue loads as 0, while a new one holds 1.
TEST(YControllerAssignmentTest, ANewControllerIsOffOnControllerOneWithAnIntervalFromZeroToOne)
{
    YControllerAssignment c;
    EXPECT_FALSE(c.IsEnabled());
    EXPECT_TRUE(c.ParameterName.IsEmpty());
    EXPECT_EQ(1, c.Controller);
    EXPECT_EQ(0, c.Channel);
    EXPECT_EQ(0.0, c.Value.number.value);
    EXPECT_EQ(1.0, c.MaxValue.number.value);
    EXPECT_EQ(1.0, c.Range.number.value);
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YRangeMode::Interval, c.RangeMode);
    EXPECT_FALSE(c.Invert.boolean.value);
}

// The note record shares the enabled state and maximum of the controller record; its own defaults
// are the mode and the note.
TEST(YControllerAssignmentTest, ANewNoteControllerIsOffLogarithmicOnNote48)
{
    YNoteControllerAssignment c;
    EXPECT_FALSE(c.IsEnabled());
    EXPECT_EQ(YNoteControllerAssignment::YNoteControllerMode::Logarithmic, c.Mode);
    EXPECT_EQ(48, c.Note);
    EXPECT_EQ(1.0, c.MaxValue.number.value);
}

TEST(YControllerAssignmentTest, AControllerRecordLoadsIntoItsRanges)
{
    struct Case
    {
        const char* document;
        int32_t channel;
        int32_t controller;
        Adapter::YRangeMode mode;
        double maxValue;
    };
    // Numbers outside a range move to its nearest end: channel 17 becomes 16 and -1 becomes 0,
    // controller 200 becomes 131 and -5 becomes 0. A NaN maximum loads as 0. Without FullRange the
    // mode is UpOnly, not the constructor's Interval.
    const Case cases[] = {
        {R"(<c Channel="17" Controller="200" FullRange="7" MaxValue="2"/>)", 16, 131,
         Adapter::YRangeMode::Interval, 1.0},
        {R"(<c Channel="-1" Controller="-5" MaxValue="nan"/>)", 0, 0, Adapter::YRangeMode::UpOnly, 0.0},
        {R"(<c FullRange="1"/>)", 0, 1, Adapter::YRangeMode::FullRange, 0.0},
    };
    for (const Case& c : cases)
    {
        YControllerAssignment record;
        YLoadFromText(record, c.document);
        EXPECT_EQ(c.channel, record.Channel) << c.document;
        EXPECT_EQ(c.controller, record.Controller) << c.document;
        EXPECT_EQ(c.mode, record.RangeMode) << c.document;
        EXPECT_EQ(c.maxValue, record.MaxValue.number.value) << c.document;
        EXPECT_EQ(-1, record.ParameterIndex) << c.document; // no owner
    }
}

TEST(YControllerAssignmentTest, TheOlderLogarithmicFlagOverridesTheNoteControllerMode)
{
    using NoteMode = YNoteControllerAssignment::YNoteControllerMode;
    struct Case
    {
        const char* document;
        NoteMode mode;
        int32_t note;
    };
    // The Mode text counts where the Logarithmic flag is missing; with the flag, "On/Off" is
    // ignored. The third literal needs the x delimiter because its text contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    const Case cases[] = {
        {R"(<n Logarithmic="0" Mode="On/Off"/>)", NoteMode::Linear, 48},
        {R"(<n Logarithmic="1" Mode="On/Off" Note="200"/>)", NoteMode::Logarithmic, 127},
        {R"x(<n Mode="switch (ALL octaves)" Note="-4"/>)x", NoteMode::SwitchAllOctaves, 0},
        {R"(<n/>)", NoteMode::Logarithmic, 48},
    };
    for (const Case& c : cases)
    {
        YNoteControllerAssignment record;
        // No row expects OnOff, so a load that left the mode alone would fail, the empty element
        // included.
        record.Mode = NoteMode::OnOff;
        YLoadFromText(record, c.document);
        EXPECT_EQ(c.mode, record.Mode) << c.document;
        EXPECT_EQ(c.note, record.Note) << c.document;
    }
}

// The range mode has to be written even at its default: a record without FullRange loads as
// UpOnly, so an omitted Interval would come back changed.
TEST(YControllerAssignmentTest, StoringWritesTheRangeModeAlwaysAndOtherDefaultsNot)
{
    YControllerAssignment record;
    record.Enabled.boolean.value = true;
    YXmlItem item("c");
    YStoreContext context{1, &item};
    record.Store(context);
    EXPECT_EQ("4", YText(item.GetAttribute("FullRange", "")));
    EXPECT_EQ("1", YText(item.GetAttribute("Enabled", "")));
    EXPECT_FALSE(item.HasAttribute("Controller"));
    EXPECT_FALSE(item.HasAttribute("Channel"));
    EXPECT_FALSE(item.HasAttribute("ParameterName"));
}
