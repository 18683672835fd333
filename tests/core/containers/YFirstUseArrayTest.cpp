// Tests of YFirstUseArray: construction at first use, one reset per round, destruction of made objects.
#include "core/containers/YFirstUseArray.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
int g_constructed = 0;
int g_destroyed = 0;

struct Counted
{
    int value = 7;
    int resets = 0;
    Counted() { ++g_constructed; }
    ~Counted() { ++g_destroyed; }
};

void Reset(Counted& c)
{
    c.value = 0;
    ++c.resets;
}
} // namespace

TEST(YFirstUseArrayTest, OnlyObjectsAskedForAreMadeAndEachIsResetOncePerRound)
{
    g_constructed = g_destroyed = 0;
    {
        YFirstUseArray<Counted, 4> array;
        EXPECT_EQ(g_constructed, 0);
        Counted& first = array.Get(2, Reset);
        EXPECT_EQ(g_constructed, 1);
        EXPECT_EQ(first.resets, 1);
        first.value = 5;
        EXPECT_EQ(&array.Get(2, Reset), &first);
        EXPECT_EQ(first.value, 5);
        EXPECT_EQ(first.resets, 1);
        EXPECT_FALSE(array.IsMade(0));
        EXPECT_EQ(std::as_const(array).Find(2), &first);
        EXPECT_EQ(std::as_const(array).Find(0), nullptr);

        array.MarkAllStale();
        EXPECT_EQ(array.Get(2, Reset).value, 0);
        EXPECT_EQ(first.resets, 2);
        EXPECT_EQ(array.Get(0, Reset).resets, 1);
        EXPECT_EQ(g_constructed, 2);
    }
    EXPECT_EQ(g_destroyed, 2);
}
