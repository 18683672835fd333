// Tests of the double-click rule.
#include "platform/x11/YClickCounter.h"

#include <gtest/gtest.h>

namespace
{
// Checks the click count a YClickCounter returns for presses whose button, place and time the
// tests supply, so no real clock is involved.
struct Press
{
    uint32_t button;
    int32_t x;
    int32_t y;
    uint64_t time;
};

struct ClickCase
{
    const char* name;
    Press first;
    Press second;
    int32_t count;
};

// Both limits are inclusive: 1400 - 1000 = 400 ms still gives 2, while 401 ms gives 1. Distance is
// taken per axis, so 4 pixels off on x and on y together still count as the same place.
const ClickCase kCases[] = {
    {"same place at once", {1, 100, 100, 1000}, {1, 100, 100, 1000}, 2},
    {"400 ms later", {1, 100, 100, 1000}, {1, 100, 100, 1400}, 2},
    {"401 ms later", {1, 100, 100, 1000}, {1, 100, 100, 1401}, 1},
    {"4 pixels off on both axes", {1, 100, 100, 1000}, {1, 104, 96, 1100}, 2},
    {"5 pixels off", {1, 100, 100, 1000}, {1, 105, 100, 1100}, 1},
    {"another button", {1, 100, 100, 1000}, {4, 100, 100, 1100}, 1},
    {"a clock going back", {1, 100, 100, 1000}, {1, 100, 100, 900}, 1},
};
} // namespace

TEST(YClickCounterTest, ASecondPressWithin400MsAnd4PixelsIsADoubleClick)
{
    for (const ClickCase& c : kCases)
    {
        // A fresh counter per row keeps the last press of one row from pairing with the first
        // press of the next.
        YClickCounter counter;
        EXPECT_EQ(counter.Press(c.first.button, c.first.x, c.first.y, c.first.time), 1) << c.name;
        EXPECT_EQ(counter.Press(c.second.button, c.second.x, c.second.y, c.second.time), c.count) << c.name;
    }
}

TEST(YClickCounterTest, TheThirdPressStartsAgainAndResetForgets)
{
    YClickCounter counter;
    EXPECT_EQ(counter.Press(1, 0, 0, 0), 1);
    EXPECT_EQ(counter.Press(1, 0, 0, 100), 2);
    // A completed pair is used up: this press comes 100 ms after the second and returns 1, and the
    // next one pairs with it.
    EXPECT_EQ(counter.Press(1, 0, 0, 200), 1);
    EXPECT_EQ(counter.Press(1, 0, 0, 300), 2);
    counter.Reset();
    EXPECT_EQ(counter.Press(1, 0, 0, 350), 1);
}
