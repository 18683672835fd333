// Tests of YFlagSet: bits in their bytes, out-of-range bits.
#include "core/containers/YFlagSet.h"

#include <gtest/gtest.h>

TEST(YFlagSetTest, BitNLivesInByteNOverEight)
{
    YFlagSet<128> flags;
    flags.Set(0);
    flags.Set(15);
    flags.Set(127);
    EXPECT_EQ(flags.GetByte(0), 0x01);
    EXPECT_EQ(flags.GetByte(1), 0x80);
    EXPECT_EQ(flags.GetByte(15), 0x80);
    flags.Clear(15);
    EXPECT_FALSE(flags.Get(15));
    EXPECT_TRUE(flags.Get(127));
}

TEST(YFlagSetTest, BitsOutsideTheSetReadClearAndAreNotWritten)
{
    YFlagSet<128> flags;
    flags.Set(128);
    flags.Set(-1);
    EXPECT_FALSE(flags.Get(128));
    EXPECT_FALSE(flags.Get(-1));
    EXPECT_EQ(flags, YFlagSet<128>());
}
