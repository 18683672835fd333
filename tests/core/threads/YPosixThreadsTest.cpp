// Tests of the POSIX thread layer: the thread key that locks record as their owner.
#include "platform/posix/YPosixThreads.h"

#include "core/YWaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

TEST(YPosixThreadsTest, ThreadKeysAreStableNonZeroAndDistinctAmongLiveThreads)
{
    // The threads stay alive until all of them have read their key twice.
    constexpr int kThreads = 8;
    std::vector<uintptr_t> keys(kThreads + 1, 0);
    std::atomic<int> read{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                keys[size_t(t)] = YPosixCurrentThreadKey();
                EXPECT_EQ(YPosixCurrentThreadKey(), keys[size_t(t)]) << t;
                ++read;
                YWaitUntil([&] { return read.load() == kThreads; });
            });
    for (std::thread& thread : threads)
        thread.join();
    keys[kThreads] = YPosixCurrentThreadKey();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), uintptr_t(0)), 0);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}
