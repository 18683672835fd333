// Tests of the shared random generators against the plain formula, and of their atomic steps.
#include "core/YRandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(YRandomTest, StepsFollowTheLinearCongruentialFormula)
{
    const uint32_t seeds[] = {0u, 1u, 12345u, 0xFFFFFFFFu, 0x80000000u};
    for (uint32_t seed : seeds)
    {
        YSetRandomState(seed);
        uint32_t x = seed;
        for (int i = 0; i < 5; ++i)
        {
            x = x * 214013u + 2531011u;
            const int kind = i % 4;
            if (kind == 0)
                EXPECT_EQ(YRandomNext(), x) << seed;
            else if (kind == 1)
                EXPECT_EQ(YRandom(), int32_t((x >> 16) & 0x7FFF)) << seed;
            else if (kind == 2)
                EXPECT_EQ(YRandomCoin(), ((x >> 16) & 1) != 0) << seed;
            else
                EXPECT_EQ(YRandomBelow(7), int32_t((x >> 16) % 7)) << seed;
        }
        EXPECT_EQ(YGetRandomState(), x);
    }
    // A range of 0 or less answers 0 and leaves the state alone.
    YSetRandomState(99);
    EXPECT_EQ(YRandomBelow(0), 0);
    EXPECT_EQ(YRandomBelow(-3), 0);
    EXPECT_EQ(YGetRandomState(), 99u);
}

TEST(YRandomTest, SixtyFourBitStateUsesTheSameStep)
{
    YSetRandomState64(0x0123456789ABCDEFull);
    uint64_t x = 0x0123456789ABCDEFull;
    x = x * 214013u + 2531011u;
    EXPECT_EQ(YRandomNext64(), x);
    x = x * 214013u + 2531011u;
    EXPECT_EQ(YRandomBelow64(1000), x % 1000);
    EXPECT_EQ(YRandomBelow64(0), 0u);
    EXPECT_EQ(YGetRandomState64(), x);
    const uint64_t t = 1700000000123456ull;
    EXPECT_EQ(YRandomMixSeed(t), (t * 0x9E3779B9ull + 0x9E3779B9ull) * t);
}

TEST(YRandomTest, ConcurrentCallersNeverLoseAStep)
{
    constexpr int kThreads = 4;
    constexpr int kSteps = 20000;
    YSetRandomState(2024);
    YSetRandomState64(2024);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < kSteps; ++i)
                {
                    YRandomNext();
                    YRandomNext64();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    uint32_t x = 2024;
    uint64_t y = 2024;
    for (int i = 0; i < kThreads * kSteps; ++i)
    {
        x = x * 214013u + 2531011u;
        y = y * 214013u + 2531011u;
    }
    EXPECT_EQ(YGetRandomState(), x);
    EXPECT_EQ(YGetRandomState64(), y);
}

TEST(YRandomTest, SeedingSetsBothStates)
{
    YSetRandomState(0);
    YSetRandomState64(0);
    YSeedRandomStates();
    EXPECT_NE(YGetRandomState64(), 0u);
    const uint32_t first = YGetRandomState();
    EXPECT_NE(YRandomNext(), first);
}
