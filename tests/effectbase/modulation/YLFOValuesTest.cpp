// Tests of the modulator's enumeration values: binding, defaults, names, positions and clamping.
#include "effectbase/modulation/YLFOValues.h"

#include "effectbase/modulation/YLFO.h"
#include "plugin/YPluginTestText.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

// Binding writes to the field: 7 lies past the last entry, so the field becomes Direct, index 3.
// No default is passed, so the clamped index also serves as the default.
TEST(YLFOValuesTest, AnOutOfRangeFieldIsClampedAndBecomesTheDefault)
{
    Adapter::YLFOFollowerMode field = Adapter::YLFOFollowerMode(7);
    YLFOFollowerModeValue value(YBindEnumField(field));
    EXPECT_EQ(Adapter::YLFOFollowerMode::Direct, field);
    EXPECT_EQ(3, value.GetDefault());
}

TEST(YLFOValuesTest, TheActionKeepsItsFieldAndReturnsToItsOwnDefault)
{
    Adapter::YLFO m;
    m.ActionOnTrigger = Adapter::YLFOEnvelopeAction::StartForced;
    // The second argument is the default's index, 1 for Start. Passing it leaves the field alone
    // until `SetToDefault` is called.
    YLFOEnvelopeActionValue value(YBindEnumField(m.ActionOnTrigger), 1);
    EXPECT_EQ(Adapter::YLFOEnvelopeAction::StartForced, m.ActionOnTrigger);
    EXPECT_TRUE(value.SetToDefault());
    EXPECT_EQ(Adapter::YLFOEnvelopeAction::Start, m.ActionOnTrigger);
}

TEST(YLFOValuesTest, NamesSelectIgnoringCaseAndUnknownNamesSelectTheFirst)
{
    Adapter::YLFO m;
    YLFORandomModeValue value(YBindEnumField(m.RandomMode));
    value.SetText("steps");
    EXPECT_EQ(Adapter::YLFORandomMode::Steps, m.RandomMode);
    EXPECT_EQ("Steps", YText(value.GetText()));
    value.SetText("wobbly");
    EXPECT_EQ(Adapter::YLFORandomMode::Smooth, m.RandomMode);
}

// The position is scaled by the last index. With six actions 0.5 gives 2.5, which rounds up to
// index 3, and 3 / 5 reads back as 0.6, not as the 0.5 that was set.
TEST(YLFOValuesTest, PositionsRoundToTheNearestIndexTiesUpwards)
{
    Adapter::YLFO m;
    YLFOEnvelopeActionValue action(YBindEnumField(m.ActionOnRelease), 3);
    action.SetValue01(0.5);
    EXPECT_EQ(Adapter::YLFOEnvelopeAction::StopSingle, m.ActionOnRelease);
    EXPECT_DOUBLE_EQ(0.6, action.GetValue01());
    // The random mode and the trigger source have two entries each: they behave alike.
    YLFOEnvelopeModeValue trigger(YBindEnumField(m.EnvelopeTrigger));
    YLFORandomModeValue random(YBindEnumField(m.RandomMode));
    EXPECT_EQ(trigger.GetItemCount(), random.GetItemCount());
    trigger.SetValue01(0.5);
    random.SetValue01(0.5);
    EXPECT_EQ(trigger.GetValue01(), random.GetValue01());
}

// `SetItem` stores the index as it is, so the field can hold a number without an enumerator, here
// 9. `StepBy` and `Validate` bring it back, to the last entry from above and to the first from
// below.
TEST(YLFOValuesTest, AnIndexSetOutOfRangeStaysUntilTheNextClamp)
{
    Adapter::YLFO m;
    YLFOFollowerModeValue value(YBindEnumField(m.FollowerMode));
    value.SetItem(9);
    EXPECT_EQ(9, int32_t(m.FollowerMode));
    value.StepBy(1, 0);
    EXPECT_EQ(Adapter::YLFOFollowerMode::Direct, m.FollowerMode);
    value.SetItem(-4);
    value.Validate();
    EXPECT_EQ(Adapter::YLFOFollowerMode::Linear, m.FollowerMode);
}
