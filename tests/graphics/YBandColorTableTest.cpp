// Tests of YBandColorTable: the entries follow their hue, saturation and value, and indexes wrap.
#include "graphics/YBandColorTable.h"

#include <gtest/gtest.h>

TEST(YBandColorTableTest, EntriesHaveTheirHueAndAlternatingValues)
{
    const uint8_t hues[] = {0, 31, 63, 95, 127, 159, 191, 223};
    for (int i = 0; i < 8; ++i)
    {
        const YColor c = YBandColorTable::Get(i);
        uint8_t h = 0, s = 0, v = 0;
        c.ToHSV(h, s, v);
        EXPECT_EQ(v, i % 2 == 0 ? 120 : 60) << i;
        EXPECT_NEAR(h, hues[i], 3) << i;
        EXPECT_NEAR(s, 100, 3) << i;
        EXPECT_EQ(c.alpha, 255) << i;
    }
    // Entries 8 and 9 repeat the first two hues.
    EXPECT_EQ(YBandColorTable::Get(8), YBandColorTable::Get(0));
    EXPECT_EQ(YBandColorTable::Get(10), YBandColorTable::Get(0));
    EXPECT_EQ(YBandColorTable::Get(-1), YBandColorTable::Get(9));
}
