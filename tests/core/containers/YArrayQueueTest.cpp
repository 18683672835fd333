// Tests of YArrayQueue<float>.
#include "core/containers/YArrayQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> Contents(const YArrayQueue<float>& queue)
{
    std::vector<float> result;
    for (int i = 0; i < queue.GetCount(); ++i)
        result.push_back(queue[i]);
    return result;
}
} // namespace

TEST(YArrayQueueTest, PushAndPopKeepFirstInFirstOut)
{
    YArrayQueue<float> queue;
    const float in[] = {1, 2, 3, 4, 5};
    queue.Push(in, 3);
    queue.Push(in + 3, 2);
    float out[4] = {};
    queue.Pop(out, 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(Contents(queue), (std::vector<float>{3, 4, 5}));
}

TEST(YArrayQueueTest, PoppingMoreThanQueuedThrowsAndKeepsTheValues)
{
    YArrayQueue<float> queue;
    const float in[] = {1, 2, 3, 4, 5};
    queue.Push(in, 5);
    float out[10];
    try
    {
        queue.Pop(out, 10);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.message, "Not enough data in the queue.");
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(Contents(queue), (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(YArrayQueueTest, ResizeAppendsFillOrDropsTheOldest)
{
    YArrayQueue<float> queue;
    const float zero = 0.0f;
    const float in[] = {1, 2, 3};
    queue.Push(in, 3);
    queue.Resize(&zero, 5);
    EXPECT_EQ(Contents(queue), (std::vector<float>{1, 2, 3, 0, 0}));
    queue.Resize(&zero, 2);
    EXPECT_EQ(Contents(queue), (std::vector<float>{0, 0}));
    queue.Resize(&zero, 2);
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(queue.PushRepeated(&in[2], 3), 5);
    EXPECT_EQ(Contents(queue), (std::vector<float>{0, 0, 3, 3, 3}));
}

TEST(YArrayQueueTest, DelayLineRoundTripAllocatesOnceSized)
{
    YArrayQueue<float> queue;
    const float zero = 0.0f;
    queue.Resize(&zero, 4);
    std::vector<float> out;
    for (int block = 0; block < 5; ++block)
    {
        const float in[2] = {float(2 * block + 1), float(2 * block + 2)};
        float delayed[2];
        queue.Push(in, 2);
        queue.Pop(delayed, 2);
        out.insert(out.end(), delayed, delayed + 2);
    }
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(queue.GetStorageLength(), 6);
}
