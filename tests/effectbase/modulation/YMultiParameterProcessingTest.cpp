// Tests of YMultiParameter's processing: range and bank mapping, gliding, ramps, texts and menu commands.
#include "core/sync/YLocker.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "presets/YPresetTestSupport.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using MultiMode = Adapter::YMultiParameterMode;
using Range = Adapter::YRangeMode;
using ValueMode = Adapter::YMultiParameterValueMode;

// The first multiparameter drives `mix` over 0 to 1 without gliding, so in the plain case the
// value put in is the value `Mix` returns. Tests change one thing from there.
class MultiParameterTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it prepares the plug-in that `M` and `Drive` reach into.
        YConfiguredPluginTest::SetUp();
        Drive(M().GetFirstTarget(), mix);
        // Speed 0 makes a value jump. With a glide, `Apply` could not be checked right after the
        // call.
        M().Speed.number.value = 0.0;
    }
    // The target drives parameter `index` over its whole range.
    void Drive(Adapter::YMultiParameterParameter& target, int32_t index)
    {
        Adapter::SetTargetParameter(target, index, Plugin());
        target.ParameterEnabled = true;
        // Interval runs from `Value` to `MaxValue`, so 0 and 1 below them give the target the
        // multiparameter's value unchanged.
        target.RangeMode = Range::Interval;
        target.Value.number.value = 0.0;
        target.MaxValue.number.value = 1.0;
    }
    Adapter::YMultiParameter& M() { return *Plugin().MultiParameters[0]; }
    double Mix() { return facade->GetParameter(mix); }
    // Sets the value and hands it to the targets in the same call, so no block has to be processed
    // before a check.
    void Apply(double value)
    {
        M().Value.number.value = value;
        M().ApplyValue(false);
    }
};
} // namespace

TEST(YMultiParameterMappingTest, RangeModesMapTheSwingAsTheirTableSays)
{
    struct Case
    {
        Range mode;
        double value;
        double maxValue;
        double range;
        bool invert;
        // `low` is the result at swing -1 and `high` the one at +1. They follow the swing and not
        // the size: DownOnly goes from 0.2 to 0.0.
        double low;
        double high;
    };
    // UpAndDown at 0.9 with range 0.6 would swing 0.3 each way; only 0.1 is left above, so it
    // gives 0.8 to 1.0. FullRange keeps the 0.3 and moves the centre to 0.7. UpOnly from 0.7 would
    // reach 1.2 and stops at 1.0; DownOnly from 0.2 would reach -0.3 and stops at 0.0. Inversion
    // swaps the two ends.
    const Case cases[] = {
        {Range::UpAndDown, 0.9, 0.5, 0.6, false, 0.8, 1.0}, // the swing is cut to the nearer end
        {Range::FullRange, 0.9, 0.5, 0.6, false, 0.4, 1.0}, // the centre moves inwards
        {Range::UpOnly, 0.7, 0.5, 0.5, false, 0.7, 1.0},
        {Range::DownOnly, 0.2, 0.5, 0.5, false, 0.2, 0.0},
        {Range::UpOnly, 0.7, 0.5, 0.5, true, 1.0, 0.7},
        {Range::DownOnly, 0.2, 0.5, 0.5, true, 0.0, 0.2},
        {Range::Interval, 0.2, 0.8, 1.0, false, 0.2, 0.8},
        {Range(9), 0.3, 0.8, 1.0, false, 0.3, 0.3}, // any other mode keeps the value
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.low, Adapter::MapToTargetRange(-1.0, c.value, c.maxValue, c.range, c.mode, c.invert),
                    1e-15)
            << int(c.mode) << c.invert;
        EXPECT_NEAR(c.high, Adapter::MapToTargetRange(1.0, c.value, c.maxValue, c.range, c.mode, c.invert),
                    1e-15)
            << int(c.mode) << c.invert;
    }
}

TEST_F(MultiParameterTest, BanksGiveTheExactBankTheNearestOneOrTheirInterpolation)
{
    Adapter::YMultiParameterParameter& first = M().GetFirstTarget();
    // Floats, as the banks store them. The expected results are built from these same floats,
    // because 0.2f widened to double is not 0.2 and would miss the tolerance of 1e-12.
    const float banks[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i)
        first.BankValues[i] = banks[i];
    M().Mode = MultiMode::Banks;
    struct Case
    {
        double value;
        bool interpolate;
        double expected;
    };
    const Case cases[] = {
        {1.0 / 3.0, true, banks[1]},
        {0.5, false, banks[2]}, // 1.5 rounds up
        {0.5, true, (double(banks[1]) + banks[2]) / 2.0},
        {1.0, true, banks[3]},
        {0.0, false, banks[0]},
    };
    for (const Case& c : cases)
    {
        first.Interpolate = c.interpolate;
        Apply(c.value);
        EXPECT_NEAR(c.expected, Mix(), 1e-12) << c.value << c.interpolate;
    }
}

// At value 1.0 the first target gets 0.8, the top of 0.2 to 0.8. The second borrows that range but
// applies its own inversion, so it gets the bottom, 0.2.
TEST_F(MultiParameterTest, ASecondTargetWithTheFirstRangeFollowsItButKeepsItsOwnInversion)
{
    M().GetFirstTarget().Value.number.value = 0.2;
    M().GetFirstTarget().MaxValue.number.value = 0.8;
    Adapter::YMultiParameterParameter& second = M().AddTarget();
    Adapter::SetTargetParameter(second, depth, Plugin());
    second.UseFirstRange = true;
    second.Invert = true;
    Apply(1.0);
    EXPECT_NEAR(0.8, Mix(), 1e-12);
    EXPECT_NEAR(0.2, facade->GetParameter(depth), 1e-12);
}

TEST_F(MultiParameterTest, ATargetWhoseParameterIsGoneIsSkippedWithoutThrowing)
{
    // The first target's parameter was not found by a load (-1); the second still follows.
    M().GetFirstTarget().ParameterIndex = -1;
    Adapter::YMultiParameterParameter& second = M().AddTarget();
    Drive(second, depth);
    second.BankValues[3] = 0.75f;
    for (MultiMode mode : {MultiMode::Normal, MultiMode::Banks})
    {
        M().Mode = mode;
        // Puts the parameter back to 0 between the modes; otherwise the result of the first pass
        // could hide a second pass that wrote nothing.
        facade->SetParameter(depth, 0.0);
        // Throwing an exception would allocate, so a count of zero shows that none was thrown. The
        // probe starts after the setup calls, whose allocations don't matter here.
        YAllocationProbe probe;
        Apply(1.0);
        EXPECT_EQ(0, probe.Count()) << int(mode); // nothing thrown
        // The value 1.0 picks the last bank, 0.75, which a float holds exactly; that allows the
        // exact comparison. In Normal mode the full range gives 1.0.
        EXPECT_EQ(mode == MultiMode::Banks ? 0.75 : 1.0, facade->GetParameter(depth)) << int(mode);
    }
}

TEST_F(MultiParameterTest, WhileLearningMovingTheValueChangesNoTarget)
{
    Apply(0.3);
    // While this is set the targets are left alone, so `mix` keeps the 0.3 it got before instead
    // of following to 0.9.
    M().Recording = true;
    Apply(0.9);
    EXPECT_NEAR(0.3, Mix(), 1e-12);
}

// `Speed` is the time in seconds for the whole range. At 48000 samples a second a block of 48 is
// 0.001 s, which at speed 0.5 moves the value by 0.002; 250 blocks make 0.5.
TEST_F(MultiParameterTest, SpeedGlidesAcrossTheWholeRangeInSpeedSecondsAndZeroJumps)
{
    Apply(0.0);
    M().Speed.number.value = 0.5;
    M().Value.number.value = 1.0;
    // 0.25 s of 48-sample sub-blocks: halfway.
    for (int i = 0; i < 250; ++i)
        M().ProcessBlock(48);
    EXPECT_NEAR(0.5, Mix(), 1e-9);
    for (int i = 0; i < 250; ++i)
        M().ProcessBlock(48);
    EXPECT_NEAR(1.0, Mix(), 1e-9);

    M().Speed.number.value = 0.0;
    M().Value.number.value = 0.25;
    // One block is enough at speed 0: the value goes from 1.0 straight to 0.25.
    M().ProcessBlock(48);
    EXPECT_NEAR(0.25, Mix(), 1e-12);
}

// `ProcessBlock` must not wait for the list's lock. The holder lets go after `step` becomes 2,
// which this thread sets after its blocks, so a waiting call would hang the test. Instead the
// blocks pass without moving the target, and the movement goes on once the lock is free.
TEST_F(MultiParameterTest, WhileTheTargetListIsHeldElsewhereAGlideAndARampWait)
{
    Apply(0.0);
    M().Speed.number.value = 0.5;
    M().Value.number.value = 1.0;
    for (bool ramp : {false, true})
    {
        if (ramp)
        {
            // The second pass starts again from 0 with gliding off, so that any movement comes
            // from the switch's ramp.
            M().Speed.number.value = 0.0;
            Apply(0.0);
            M().Mode = MultiMode::Trigger;
            M().SwitchTime.number.value = 1.0;
            M().PressSwitch();
        }
        const double before = Mix();
        std::atomic<int> step{0};
        std::thread holder(
            [&]
            {
                // Held until the lambda ends. Step 1 tells the main thread that the lock is taken,
                // step 2 tells this thread to give it back.
                YLocker lock(M().GetTargetLock());
                step = 1;
                while (step.load() != 2)
                    std::this_thread::yield();
            });
        // Without this wait the blocks could run before the lock is taken, and the target would
        // move.
        while (step.load() != 1)
            std::this_thread::yield();
        // Ten blocks of 480 samples are 0.1 s, enough to move the target visibly, by 0.2 in the
        // glide and 0.1 in the ramp, if the lock were ignored.
        for (int i = 0; i < 10; ++i)
            M().ProcessBlock(480);
        EXPECT_EQ(before, Mix()) << ramp;
        step = 2;
        // Joining first makes sure that the lock is released before the next block tries for it.
        holder.join();
        M().ProcessBlock(480);
        EXPECT_GT(Mix(), before) << ramp;
    }
}

// The rise takes 100 blocks of 480 samples, one second. At the top the direction turns to -1 by
// itself, without a second press, and the switch stops at the bottom.
TEST_F(MultiParameterTest, ATriggerRisesInItsSwitchTimeFallsBackAndStops)
{
    M().Mode = MultiMode::Trigger;
    M().SwitchTime.number.value = 1.0;
    M().PressSwitch();
    for (int i = 0; i < 100; ++i)
        M().ProcessBlock(480);
    EXPECT_NEAR(1.0, Mix(), 1e-9);
    EXPECT_EQ(-1.0, M().SwitchDirection);
    // One block more than the fall needs, which leaves room for a rounding rest after 100 steps.
    // The value then has to be exactly 0.
    for (int i = 0; i < 101; ++i)
        M().ProcessBlock(480);
    EXPECT_EQ(0.0, Mix());
    EXPECT_FALSE(M().SwitchStarted);
}

// `IsMultiParameterSwitchStarted` is more than a question: when the value disagrees with the
// switch it presses it, and so can change the direction and the value.
TEST_F(MultiParameterTest, AValueThatDisagreesWithTheSwitchPressesIt)
{
    struct Case
    {
        MultiMode mode;
        // `started`, `position` and `direction` are the switch's state before the call, and
        // `value` is what was written from outside. The last three fields are the state expected
        // afterwards.
        bool started;
        double position;
        double direction;
        double value;
        bool running;
        double direction2;
        double value2;
    };
    const Case cases[] = {
        {MultiMode::Switch, false, 0.0, 1.0, 1.0, true, 1.0, 1.0},  // a host switched it on
        {MultiMode::Switch, false, 1.0, 1.0, 1.0, false, 1.0, 1.0}, // on already
        {MultiMode::Switch, true, 0.4, -1.0, 1.0, true, 1.0, 1.0},  // turned round while it ran down
        {MultiMode::Trigger, false, 0.0, 1.0, 1.0, true, 1.0, 0.0}, // fired; the value returns to 0
        {MultiMode::Normal, false, 0.0, 1.0, 1.0, false, 1.0, 1.0}, // not a switch
    };
    for (const Case& c : cases)
    {
        Adapter::YMultiParameter& m = M();
        m.Mode = c.mode;
        m.SwitchStarted = c.started;
        m.SwitchPosition = c.position;
        m.SwitchDirection = c.direction;
        m.Value.number.value = c.value;
        // Has to come before the other two checks, since this call makes the changes they look
        // for.
        EXPECT_EQ(c.running, Adapter::IsMultiParameterSwitchStarted(m)) << int(c.mode) << c.started;
        EXPECT_EQ(c.direction2, m.SwitchDirection) << int(c.mode) << c.started;
        EXPECT_EQ(c.value2, m.Value.number.value) << int(c.mode) << c.started;
    }
}

TEST_F(MultiParameterTest, TheHostsValueReachesTheTargetsAtOnce)
{
    // No block is processed before the check, so setting the host's parameter has to carry the
    // value on to the targets by itself.
    facade->SetParameter(M().HostParameter->firstIndex, 0.75);
    EXPECT_NEAR(0.75, Mix(), 1e-12);
}

TEST_F(MultiParameterTest, ExtraTargetSettingsReachTargetsTwoToFour)
{
    Adapter::YMultiParameterParameter& second = M().AddTarget();
    Adapter::SetTargetParameter(second, depth, Plugin());
    // Row 0 belongs to target two, as the first target has no row here, and column 1 is the
    // maximum. `Apply` copies the 0.3 into the target before using it, so the descriptor wins over
    // what the target's own field held.
    M().ExtraTargetDescriptors[0][1].number.value = 0.3; // "Parameter 2 MaxValue"
    Apply(1.0);
    EXPECT_EQ(0.3, second.MaxValue.number.value);
    EXPECT_NEAR(0.3, facade->GetParameter(depth), 1e-12);
}

// In Percents mode banks show their position counted from one: 0.5 * 3 + 1 is "2.50". By the first
// parameter, the value is mapped into 0.2 to 0.8 first, so 0.5 shows the text of 0.5 and 1.0 that
// of 0.8.
TEST_F(MultiParameterTest, TheValueTextFollowsTheValueMode)
{
    struct Case
    {
        MultiMode mode;
        ValueMode valueMode;
        double value;
        YString text;
        // False unless a case says otherwise, so the rows that leave it out show the rounded bank.
        bool interpolate = false;
    };
    Adapter::YMultiParameterParameter& first = M().GetFirstTarget();
    first.Value.number.value = 0.2;
    first.MaxValue.number.value = 0.8;
    const float banks[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i)
        first.BankValues[i] = banks[i];
    const Case cases[] = {
        {MultiMode::Banks, ValueMode::Percents, 0.5, "2.50"},
        {MultiMode::Normal, ValueMode::Percents, 0.25, YGetPercentText(0.25)},
        {MultiMode::Normal, ValueMode::ByFirstParameter, 0.5, facade->GetParameterValueTextFrom01(mix, 0.5)},
        {MultiMode::Normal, ValueMode::ByFirstParameter, 1.0, facade->GetParameterValueTextFrom01(mix, 0.8)},
        // Banks show the first target's text of the value they give it: bank 1.5 rounds up to the
        // third bank, or lies halfway between the second and the third.
        {MultiMode::Banks, ValueMode::ByFirstParameter, 0.5,
         facade->GetParameterValueTextFrom01(mix, banks[2])},
        {MultiMode::Banks, ValueMode::ByFirstParameter, 0.5,
         facade->GetParameterValueTextFrom01(mix, (double(banks[1]) + banks[2]) / 2.0), true},
        {MultiMode::Banks, ValueMode::ByFirstParameter, 0.0,
         facade->GetParameterValueTextFrom01(mix, banks[0])},
    };
    for (const Case& c : cases)
    {
        M().Mode = c.mode;
        M().ValueMode = c.valueMode;
        first.Interpolate = c.interpolate;
        M().Value.number.value = c.value;
        EXPECT_EQ(YText(c.text), YText(M().Value.GetValueText()))
            << int(c.mode) << int(c.valueMode) << c.value;
    }
    // The text shown is that of the value the target gets.
    first.Interpolate = false;
    M().Mode = MultiMode::Banks;
    M().ValueMode = ValueMode::ByFirstParameter;
    Apply(0.5);
    EXPECT_EQ(YText(facade->GetParameterValueTextFrom01(mix, Mix())), YText(M().Value.GetValueText()));

    // A first target that leads back to the multiparameter itself: while its text is fetched the bank
    // number of the target's value stands in (bank value 0.3 is bank position 0.9).
    Adapter::SetTargetParameter(first, YFindParameter(*facade, "MultiParameter 1"), Plugin());
    // A name that is not found would leave a negative index, and the text would then not lead back
    // to the multiparameter at all.
    ASSERT_GE(first.ParameterIndex, 0);
    M().Value.number.value = 0.5;
    // 0.5 is bank position 1.5 and rounds up to the third bank, 0.3. As a position that is 0.3 * 3
    // = 0.9, shown counted from one as 1.90.
    EXPECT_EQ("1.90", YText(M().Value.GetValueText()));
}

// Each text is turned back through the mapping of its mode. Bank "2.5" gives (2.5 - 1) / 3 = 0.5,
// and "0.35" within 0.2 to 0.8 gives 0.15 / 0.6 = 0.25. A text that is no number or lies out of
// reach leaves the value as it was.
TEST_F(MultiParameterTest, TypedTextsSetTheValueWhenTheModeCanReachIt)
{
    Adapter::YMultiParameterParameter& first = M().GetFirstTarget();
    first.Value.number.value = 0.2;
    first.MaxValue.number.value = 0.8;
    const float banks[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i)
        first.BankValues[i] = banks[i];
    struct Case
    {
        MultiMode mode;
        ValueMode valueMode;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {MultiMode::Banks, ValueMode::Percents, "2.5", 0.5},
        {MultiMode::Normal, ValueMode::Percents, "30", 0.3},
        {MultiMode::Normal, ValueMode::ByFirstParameter, "0.35", 0.25},
        {MultiMode::Normal, ValueMode::ByFirstParameter, "0.9", 0.6}, // out of the first target's reach
        {MultiMode::Banks, ValueMode::ByFirstParameter, "0.25", 0.5}, // halfway between banks 2 and 3
        {MultiMode::Normal, ValueMode::Percents, "abc", 0.6},
    };
    for (const Case& c : cases)
    {
        M().Mode = c.mode;
        M().ValueMode = c.valueMode;
        // 0.6 is the result of no accepted text in the table, so finding it afterwards means that
        // the text was refused.
        M().Value.number.value = 0.6;
        M().Value.GetValueText(); // the text path must not change anything
        // The same callback that makes the text also takes one: given a text, it sets the
        // descriptor's value.
        M().Value.valueText(M().Value, c.text);
        // The bank values are floats.
        EXPECT_NEAR(c.expected, M().Value.number.value, 1e-7) << c.text;
    }
}

TEST_F(MultiParameterTest, ASolvedValueGivesTheFirstTargetTheWantedValue)
{
    Adapter::YMultiParameterParameter& first = M().GetFirstTarget();
    first.Value.number.value = 0.2;
    first.MaxValue.number.value = 0.8;
    // The inverse of `FirstTargetValue`, searched between 0 and 1: 0.2 + 0.25 * 0.6 = 0.35. The
    // last argument bounds the error in the target's value; the error in x can be larger, by 1 /
    // 0.6, hence the wider 1e-9 below.
    const double x = M().SolveFirstTargetValue(0.0, 1.0, 0.35, 1e-10);
    EXPECT_NEAR(0.25, x, 1e-9);
    EXPECT_NEAR(0.35, M().FirstTargetValue(x), 1e-10);
}

TEST_F(MultiParameterTest, MenuCommandsLockTheSettingsAndAttachAController)
{
    // Attaching opens the MIDI settings window, whose preset bar looks into the module's data folders.
    YPresetDataFolders folders;
    YTestEffectPlugin& plugin = Plugin();
    // Command 11 is a toggle: the first call locks the settings and the second unlocks them.
    M().ExecuteMenuCommand(11);
    EXPECT_TRUE(plugin.MultiParameterSettingsLocked);
    M().ExecuteMenuCommand(11);
    EXPECT_FALSE(plugin.MultiParameterSettingsLocked);
    M().ExecuteMenuCommand(12);
    EXPECT_FALSE(plugin.ControllersEnabled);

    const int32_t record = plugin.AttachMIDIController("Multiparameter 2");
    // The record stays in the list but loses its switch and its name, and the controllers are
    // turned off as a whole. Command 10 has to restore all of this in the same record, which is
    // why it is read again by its index.
    plugin.Controllers[record]->Enabled.boolean.value = false;
    plugin.Controllers[record]->ParameterName = YString();
    plugin.ControllersEnabled = false;
    plugin.MultiParameters[1]->ExecuteMenuCommand(10);
    const YControllerAssignment& c = *plugin.Controllers[record];
    EXPECT_TRUE(plugin.ControllersEnabled);
    EXPECT_TRUE(c.IsEnabled());
    EXPECT_EQ("Multiparameter 2", YText(c.ParameterName));
    EXPECT_EQ(plugin.MultiParameters[1]->HostParameter->firstIndex, c.ParameterIndex);
}

// The settings travel with a multiparameter, but a host parameter belongs to the place in the
// list. Each place therefore keeps its first index, and what a host addresses there is whatever
// now stands in it.
TEST_F(MultiParameterTest, ReorderingMovesTheSettingsAndKeepsTheHostParameters)
{
    YTestEffectPlugin& plugin = Plugin();
    const char* const names[] = {"One", "Two", "Three", "Four"};
    int32_t hostIndexes[4];
    for (int i = 0; i < 4; ++i)
    {
        plugin.MultiParameters[i]->Name = names[i];
        hostIndexes[i] = plugin.MultiParameters[i]->HostParameter->firstIndex;
    }
    plugin.MultiParameters[0]->Value.number.value = 0.9;
    // Commands from 20 on carry the new place counted from zero, so 22 is the third. The two in
    // between move up by one: One, Two, Three becomes Two, Three, One.
    M().ExecuteMenuCommand(20 + 2); // multiparameter 1 to position 3
    const char* const expected[] = {"Two", "Three", "One", "Four"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i], YText(plugin.MultiParameters[i]->Name)) << i;
        EXPECT_EQ(hostIndexes[i], plugin.MultiParameters[i]->HostParameter->firstIndex) << i;
    }
    // The value and the target assignment have moved along with the name to the third place.
    EXPECT_EQ(0.9, plugin.MultiParameters[2]->Value.number.value);
    EXPECT_EQ(mix, plugin.MultiParameters[2]->GetFirstTarget().ParameterIndex);
}

TEST_F(MultiParameterTest, TheSwitchButtonPressesAndTheKnobApplies)
{
    M().Mode = MultiMode::Switch;
    M().SwitchTime.number.value = 0.0;
    Plugin().OnMultiParameterSwitchClick(0);
    EXPECT_TRUE(M().SwitchStarted);
    // The press itself sets the value to 1.0, before any block has run; the target is checked
    // after the block below.
    EXPECT_EQ(1.0, M().Value.number.value);
    M().ProcessBlock(32); // no switch time: the ramp ends at once
    EXPECT_NEAR(1.0, Mix(), 1e-12);

    M().Mode = MultiMode::Normal;
    M().Value.number.value = 0.4;
    // The knob's handler applies the value directly, so `mix` follows without a block.
    Plugin().OnMultiParameterKnobChange(0);
    EXPECT_NEAR(0.4, Mix(), 1e-12);
    Plugin().OnMultiParameterKnobChange(7); // outside the list: nothing
}
