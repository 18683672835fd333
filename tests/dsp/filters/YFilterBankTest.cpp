// Tests of the filter bank design with its guard at half the sample rate.
#include "dsp/filters/YFilterBank.h"

#include <gtest/gtest.h>

using namespace YAudioFilters;

namespace
{
// A bank table of the kind the dynamics side chain uses.
const BankRow Table[4] = {
    {0.273167, HighPass, 1.973123, 0.0},
    {0.457839, LowShelf, 1.347759, -17.494531},
    {2.248291, Peak, 3.137128, -3.0},
    {0.41, HighShelf, 3.805944, 13.152},
};
} // namespace

TEST(YFilterBankTest, RowsAboveHalfTheRateBecomeWiresAndComeBackLater)
{
    FilterBank bank;
    bank.Design(Table, 8000);
    const Filter<double>& top = bank.sections[3];
    EXPECT_EQ(1, top.changeCount);
    EXPECT_EQ(1.0, top.b0);
    EXPECT_EQ(0.0, top.b1);
    EXPECT_EQ(0.0, top.b2);
    EXPECT_EQ(0.0, top.negA1);
    EXPECT_EQ(0.0, top.negA2);
    EXPECT_EQ(Peak, bank.sections[2].type);
    EXPECT_NEAR(1371.3, bank.sections[2].frequency, 0.05);

    bank.Design(Table, 44100);
    EXPECT_EQ(2, top.changeCount);
    EXPECT_EQ(HighShelf, top.type);
    EXPECT_NEAR(6396.5, top.frequency, 0.05);
    EXPECT_EQ(13.152, top.gainDb);
    EXPECT_NE(1.0, top.b0);
}

TEST(YFilterBankTest, OnlyTheOwnersCountOfRowsIsDesigned)
{
    FilterBank bank;
    bank.sectionCount = 2;
    bank.Design(Table, 48000);
    EXPECT_EQ(1, bank.sections[1].changeCount);
    EXPECT_EQ(0, bank.sections[2].changeCount);
}
