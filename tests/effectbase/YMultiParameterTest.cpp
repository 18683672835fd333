// Tests of YMultiParameter: its initial state and the press of its switch.
#include "effectbase/YMultiParameter.h"

#include "tests/plugin/YPluginTestText.h"

#include <gtest/gtest.h>

using YMultiParameter = YAudioEffectPluginToAudioPluginAdapter::YMultiParameter;
using Mode = YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode;

TEST(YMultiParameterTest, PressingTheSwitchSetsDirectionAndOutput)
{
    struct Case
    {
        Mode mode;
        double value;
        int presses;
        double direction;
        double output;
    };
    // In Switch mode the first press goes away from the current value: 0.3 goes up to 1, 0.7 goes
    // down to 0. Each further press turns round, so two presses from 0.3 end at 0 with direction
    // -1.
    const Case cases[] = {
        {Mode::Switch, 0.3, 1, 1.0, 1.0},   {Mode::Switch, 0.3, 2, -1.0, 0.0},
        {Mode::Switch, 0.3, 3, 1.0, 1.0},   {Mode::Switch, 0.7, 1, -1.0, 0.0},
        {Mode::Trigger, 0.7, 1, -1.0, 0.0}, // a first press keeps its way
        {Mode::Trigger, 0.7, 2, 1.0, 0.0},  // a later one turns it positive
        {Mode::Trigger, 0.2, 2, 1.0, 0.0},
    };
    for (const Case& c : cases)
    {
        YMultiParameter m;
        m.Mode = c.mode;
        m.Value.number.value = c.value;
        // No case expects -1, so a leftover from before the first press cannot pass as a result.
        double output = -1.0;
        for (int i = 0; i < c.presses; ++i)
            output = m.PressSwitch();
        EXPECT_TRUE(m.SwitchStarted);
        EXPECT_EQ(c.direction, m.SwitchDirection) << int(c.mode) << " " << c.value << " x" << c.presses;
        EXPECT_EQ(c.output, output) << int(c.mode) << " " << c.value << " x" << c.presses;
        // The output is not only returned but also written to the parameter's value.
        EXPECT_EQ(c.output, m.Value.number.value);
    }
}

TEST(YMultiParameterTest, TheSwitchShowsOnOnlyInSwitchModeWhileItPointsUp)
{
    YMultiParameter m;
    m.Mode = Mode::Switch;
    m.Value.number.value = 0.6;
    EXPECT_TRUE(m.IsSwitchShownOn()); // before the first press the value decides
    // From 0.6 the first press points down, and from then on the direction decides what is shown.
    m.PressSwitch();
    EXPECT_FALSE(m.IsSwitchShownOn());
    m.Mode = Mode::Trigger;
    // Points the switch up by hand, so that only the mode can be the reason it is shown as off.
    m.SwitchDirection = 1.0;
    EXPECT_FALSE(m.IsSwitchShownOn());
}

TEST(YMultiParameterTest, ResetReturnsToTheInitialStateWithOneIdleTarget)
{
    YMultiParameter m;
    // Gives the parameter a second target, which Reset has to remove again.
    m.AddTarget();
    m.Name = "Cutoff";
    m.Mode = Mode::Banks;
    m.BankCount = 9;
    m.Recording = true;
    m.Value.number.value = 0.9;
    m.PressSwitch();
    m.Reset();
    EXPECT_EQ(1, m.GetTargetCount());
    EXPECT_FALSE(m.GetFirstTarget().ParameterEnabled);
    EXPECT_TRUE(m.Name.IsEmpty());
    EXPECT_EQ(Mode::Normal, m.Mode);
    EXPECT_EQ(4, m.BankCount);
    EXPECT_FALSE(m.Recording);
    // With this cleared, the next press counts as a first one again and takes its direction from
    // the value.
    EXPECT_FALSE(m.SwitchStarted);
    EXPECT_EQ(0.5, m.Value.number.value);
    // Reset must leave the descriptors set up with names and ranges, not blank, as well as
    // restoring their values.
    EXPECT_EQ("Switch time", YText(m.SwitchTime.name));
    EXPECT_EQ(60.0, m.SwitchTime.number.maximum);
    EXPECT_EQ(10.0, m.Speed.number.maximum);
    EXPECT_EQ(0.2, m.Speed.number.value);
}
