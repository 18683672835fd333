// Tests of YPhaseSyncGroups: following, claiming, the next phase and the new round.
#include "plugin/YPhaseSyncGroups.h"

#include "plugin/YPlugin.h"

#include <gtest/gtest.h>

// Exercises slots through which several members share one phase and rate. Join takes the member's
// phase and rate by reference: the first member of a round writes its phase to the slot, and a
// later one has its own overwritten from there. Each join also works out the phase after the given
// number of samples, and Reset ends the round by making that the current phase and clearing the
// user count.
TEST(YPhaseSyncGroupsTest, AFreshHostContextHasFourUnclaimedSlotsAtPhaseZero)
{
    YPluginHostContext context;
    for (const YPhaseSyncGroups::Slot& slot : context.phaseSyncGroups.slots)
    {
        EXPECT_FALSE(slot.claimed);
        EXPECT_EQ(0, slot.users);
        EXPECT_EQ(0.0, slot.phase);
    }
}

TEST(YPhaseSyncGroupsTest, TheFirstMemberSetsThePhaseAndTheSecondFollowsIt)
{
    YPhaseSyncGroups groups;
    double phaseA = 0.3, rateA = 0.0;
    double phaseB = 0.9, rateB = 0.0;
    EXPECT_EQ(0, groups.Join(0, phaseA, rateA, 64));
    EXPECT_EQ(0, groups.Join(0, phaseB, rateB, 64));
    EXPECT_EQ(0.3, phaseB);
    EXPECT_EQ(0.3, groups.slots[0].phase);
}

TEST(YPhaseSyncGroupsTest, ADifferingRateClaimsAnUnclaimedSlotAndLaterMembersFollowIt)
{
    YPhaseSyncGroups groups;
    double phaseA = 0.25, rateA = 0.001;
    EXPECT_EQ(0, groups.Join(1, phaseA, rateA, 100));
    EXPECT_TRUE(groups.slots[1].claimed);
    EXPECT_EQ(0.25, phaseA);
    EXPECT_EQ(0.001, rateA);

    double phaseB = 0.5, rateB = 0.004;
    // A follower of a claimed slot gets 1, where the claiming join got 0. Both its values are
    // replaced: rate 0.004 by 0.001 and phase 0.5 by 0.25.
    EXPECT_EQ(1, groups.Join(1, phaseB, rateB, 100));
    EXPECT_EQ(0.001, rateB);
    EXPECT_EQ(0.25, phaseB);
}

TEST(YPhaseSyncGroupsTest, TheNextPhaseDropsWholeCyclesOnlyAboveOne)
{
    struct Case
    {
        double phase;
        double rate;
        int samples;
        // Phase plus rate times samples: 0.25 + 0.005 * 100 gives 0.75.
        double next;
    };
    const Case cases[] = {
        {0.25, 0.01, 100, 0.25}, // 1.25 becomes 0.25
        {0.25, 0.005, 100, 0.75},
        {0.5, 0.005, 100, 1.0}, // exactly 1 stays 1
    };
    for (const Case& c : cases)
    {
        YPhaseSyncGroups groups;
        double phase = c.phase, rate = c.rate;
        groups.Join(2, phase, rate, c.samples);
        EXPECT_DOUBLE_EQ(c.next, groups.slots[2].nextPhase) << c.phase << " " << c.rate;
    }
}

TEST(YPhaseSyncGroupsTest, ResetStartsTheNextRoundAtTheNextPhase)
{
    YPhaseSyncGroups groups;
    // A rate of zero makes the next phase equal to the current one, so 0.25 must survive the
    // reset.
    double phaseA = 0.25, rateA = 0.0;
    groups.Join(3, phaseA, rateA, 64);
    groups.Reset();
    EXPECT_EQ(0, groups.slots[3].users);
    EXPECT_EQ(0.25, groups.slots[3].phase);

    // Without the reset every later join would take the frozen phase of the first round.
    double phaseB = 0.6, rateB = 0.0;
    groups.Join(3, phaseB, rateB, 64);
    EXPECT_EQ(0.6, groups.slots[3].phase);
}

TEST(YPhaseSyncGroupsTest, AnIndexOutsideTheFourSlotsChangesNothing)
{
    YPhaseSyncGroups groups;
    double phase = 0.4, rate = 0.01;
    // Index 4 is one past the last slot; neither bad index may touch the caller's phase or rate.
    EXPECT_EQ(0, groups.Join(4, phase, rate, 64));
    EXPECT_EQ(0, groups.Join(-1, phase, rate, 64));
    EXPECT_EQ(0.4, phase);
    EXPECT_EQ(0.01, rate);
}
