// Tests of the test binary's allocation probe: both scopes see what they must, and only that.
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

TEST(YAllocationProbeTest, ThisThreadCountsOwnAllocationsAndIgnoresOtherThreads)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    std::atomic<int> step{0};
    std::thread other(
        [&]
        {
            while (step.load() != 1)
                std::this_thread::yield();
            auto block = std::make_unique<int[]>(64);
            step.store(2);
        });
    long allOther = 0;
    long mineOther = 0;
    long mineOwn = 0;
    {
        YAllocationProbe all;
        YAllocationProbe mine(YAllocationScope::ThisThread);
        step.store(1);
        while (step.load() != 2)
            std::this_thread::yield();
        allOther = all.Count();
        mineOther = mine.Count();
        auto block = std::make_unique<int[]>(64);
        mineOwn = mine.Count();
    }
    other.join();
    EXPECT_GE(allOther, 1);
    EXPECT_EQ(mineOther, 0);
    EXPECT_EQ(mineOwn, 1);
}
