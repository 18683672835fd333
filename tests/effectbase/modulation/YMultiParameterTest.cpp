// Tests of YMultiParameter: its initial state, the press of its switch and its stored record.
#include "effectbase/modulation/YMultiParameter.h"

#include "core/YStoreContext.h"
#include "plugin/YPluginTestText.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using YMultiParameter = YAudioEffectPluginToAudioPluginAdapter::YMultiParameter;
using MultiMode = YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode;

TEST(YMultiParameterTest, PressingTheSwitchSetsDirectionAndOutput)
{
    struct Case
    {
        MultiMode mode;
        double position;
        int presses;
        double direction;
        double output;
    };
    const Case cases[] = {
        {MultiMode::Switch, 0.3, 1, 1.0, 1.0},   {MultiMode::Switch, 0.3, 2, -1.0, 0.0},
        {MultiMode::Switch, 0.3, 3, 1.0, 1.0},   {MultiMode::Switch, 0.7, 1, -1.0, 0.0},
        {MultiMode::Trigger, 0.7, 1, -1.0, 0.0}, // a first press keeps its way
        {MultiMode::Trigger, 0.7, 2, 1.0, 0.0},  // a later one turns it positive
        {MultiMode::Trigger, 0.2, 2, 1.0, 0.0},
    };
    for (const Case& c : cases)
    {
        YMultiParameter m;
        m.Mode = c.mode;
        // The value is the opposite state: a host may have set it already, the ramp decides.
        m.SwitchPosition = c.position;
        m.Value.number.value = 1.0 - c.position;
        double output = -1.0;
        for (int i = 0; i < c.presses; ++i)
            output = m.PressSwitch();
        EXPECT_TRUE(m.SwitchStarted);
        EXPECT_EQ(c.direction, m.SwitchDirection) << int(c.mode) << " " << c.position << " x" << c.presses;
        EXPECT_EQ(c.output, output) << int(c.mode) << " " << c.position << " x" << c.presses;
        EXPECT_EQ(c.output, m.Value.number.value);
    }
}

TEST(YMultiParameterTest, TheSwitchShowsOnOnlyInSwitchModeWhileItPointsUp)
{
    YMultiParameter m;
    m.Mode = MultiMode::Switch;
    m.Value.number.value = 0.6;
    m.SwitchPosition = 1.0;
    EXPECT_TRUE(m.IsSwitchShownOn()); // before the first press the value decides
    m.PressSwitch();
    EXPECT_FALSE(m.IsSwitchShownOn());
    m.Mode = MultiMode::Trigger;
    m.SwitchDirection = 1.0;
    EXPECT_FALSE(m.IsSwitchShownOn());
}

TEST(YMultiParameterTest, ResetReturnsToTheInitialStateWithOneIdleTarget)
{
    YMultiParameter m;
    m.AddTarget();
    m.Name = "Cutoff";
    m.Mode = MultiMode::Banks;
    m.BankCount = 9;
    m.Recording = true;
    m.Value.number.value = 0.9;
    m.PressSwitch();
    m.Reset();
    EXPECT_EQ(1, m.GetTargetCount());
    EXPECT_FALSE(m.GetFirstTarget().ParameterEnabled);
    EXPECT_TRUE(m.Name.IsEmpty());
    EXPECT_EQ(MultiMode::Normal, m.Mode);
    EXPECT_EQ(4, m.BankCount);
    EXPECT_FALSE(m.Recording);
    EXPECT_FALSE(m.SwitchStarted);
    EXPECT_EQ(0.5, m.Value.number.value);
    EXPECT_EQ("Switch time", YText(m.SwitchTime.name));
    EXPECT_EQ(60.0, m.SwitchTime.number.maximum);
    EXPECT_EQ(10.0, m.Speed.number.maximum);
    EXPECT_EQ(0.2, m.Speed.number.value);
}

TEST(YMultiParameterTest, TheRecordLoadsModesByNameAndItsNumbersIntoRange)
{
    struct Case
    {
        const char* document;
        MultiMode mode;
        int32_t banks;
        double value;
        double speed;
    };
    const Case cases[] = {
        {R"(<m Mode="banks" BankCount="40" Value="1.5" Speed="-2"/>)", MultiMode::Banks, 32, 1.0, 0.0},
        {R"(<m Mode="Banks" BankCount="1" Value="nan"/>)", MultiMode::Banks, 2, 0.7, 0.2},
        {R"(<m Mode="Wobble" BankCount="9"/>)", MultiMode::Normal, 4, 0.7, 0.2},
    };
    for (const Case& c : cases)
    {
        YMultiParameter m;
        m.Value.number.value = 0.7;
        YLoadFromText(m, c.document);
        EXPECT_EQ(c.mode, m.Mode) << c.document;
        EXPECT_EQ(c.banks, m.BankCount) << c.document;
        EXPECT_EQ(c.value, m.Value.number.value) << c.document;
        EXPECT_EQ(c.speed, m.Speed.number.value) << c.document;
    }
}

TEST(YMultiParameterTest, LoadingStopsLearningAndPutsTheSwitchWhereTheValueIs)
{
    YMultiParameter m;
    m.Recording = true;
    m.PressSwitch();
    YLoadFromText(m, R"(<m Value="0.5"/>)");
    EXPECT_FALSE(m.Recording);
    EXPECT_FALSE(m.SwitchStarted);
    EXPECT_EQ(1.0, m.SwitchPosition);
    YLoadFromText(m, R"(<m Value="0.25"/>)");
    EXPECT_EQ(0.0, m.SwitchPosition);
}

TEST(YMultiParameterTest, BankValuesTravelAsTheTargetsTextOnlyInBankMode)
{
    YMultiParameter m;
    m.Mode = MultiMode::Banks;
    m.BankCount = 3;
    m.GetFirstTarget().BankValues[2] = 0.25f;
    m.GetFirstTarget().Interpolate = false;
    YXmlItem item("m");
    YStoreContext storing{1, &item};
    m.Store(storing);
    YXmlItem* target = item.FindSubItem("Parameter");
    ASSERT_NE(nullptr, target);
    EXPECT_EQ("0000003F0000003F0000803E", YText(target->GetText()));
    EXPECT_EQ("0", YText(target->GetAttribute("Interpolate", "")));

    m.Mode = MultiMode::Switch;
    YXmlItem plain("m");
    YStoreContext storingPlain{1, &plain};
    m.Store(storingPlain);
    EXPECT_TRUE(plain.FindSubItem("Parameter")->GetText().IsEmpty());
    EXPECT_FALSE(plain.HasAttribute("BankCount"));
}

TEST(YMultiParameterTest, LoadedBankValuesAreCompletedWithZeroAndKeptWithinZeroToOne)
{
    YMultiParameter m;
    // 2.0, NaN, then half a value: the third and fourth read as 0.
    YLoadFromText(m, R"(<m Mode="Banks" BankCount="4"><Parameter>000000400000C07F0000</Parameter></m>)");
    const float* banks = m.GetFirstTarget().BankValues;
    EXPECT_EQ(1.0f, banks[0]);
    EXPECT_EQ(0.0f, banks[1]);
    EXPECT_EQ(0.0f, banks[2]);
    EXPECT_EQ(0.0f, banks[3]);
    EXPECT_EQ(0.5f, banks[4]); // beyond BankCount: untouched
}
