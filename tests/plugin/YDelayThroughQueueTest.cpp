// Tests of the queue delay step used by the pass-through and channel-mode paths.
#include "plugin/YDelayThroughQueue.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

// The queue's fill is the delay: zeros pushed beforehand come out first. With a delay of 3,
// outputs 0 to 2 are 0 and output 3 is the first input, 1. A delay of 7 is longer than a block, so
// the zeros reach into the second one.
TEST(YDelayThroughQueueTest, DelaysByTheQueueLengthAcrossBlocks)
{
    for (int delay : {1, 3, 7})
    {
        YArrayQueue<float> queue;
        const float zero = 0.0f;
        queue.PushRepeated(&zero, delay);
        std::vector<float> input(20), output(20);
        for (int i = 0; i < 20; ++i)
            input[size_t(i)] = float(i + 1);
        // Blocks of 5 samples, one of them in place.
        for (int start = 0; start < 20; start += 5)
        {
            // Input and output share one buffer here, so each input sample has to be saved before
            // its place is overwritten.
            if (start == 10)
            {
                std::vector<float> buffer(input.begin() + start, input.begin() + start + 5);
                YDelayThroughQueue(queue, buffer.data(), buffer.data(), 5);
                std::copy(buffer.begin(), buffer.end(), output.begin() + start);
            }
            else
            {
                YDelayThroughQueue(queue, output.data() + start, input.data() + start, 5);
            }
        }
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(output[size_t(i)], i < delay ? 0.0f : float(i + 1 - delay)) << delay << " " << i;
        // Each block puts in as many samples as it takes out, so the delay does not drift.
        EXPECT_EQ(queue.GetCount(), delay);
    }
}

TEST(YDelayThroughQueueTest, AnEmptyQueueCopies)
{
    YArrayQueue<float> queue;
    const float input[3] = {1.0f, 2.0f, 3.0f};
    float output[3] = {};
    YDelayThroughQueue(queue, output, input, 3);
    EXPECT_EQ(output[2], 3.0f);
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST(YDelayThroughQueueTest, ReserveKeepsTheHeldSamplesAndTheStorageSuffices)
{
    YArrayQueue<float> queue;
    const float values[2] = {5.0f, 6.0f};
    queue.Push(values, 2);
    // Room is needed for the 2 held samples plus a whole block: 2 + 64 = 66.
    YReserveDelayQueue(queue, 2, 64);
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_GE(queue.GetStorageCapacity(), 66);
    EXPECT_EQ(queue[0], 5.0f);
    EXPECT_EQ(queue[1], 6.0f);
    const int storage = queue.GetStorageCapacity();
    std::vector<float> block(64, 1.0f);
    // Created after the block's own allocation, so it counts just what the delay step allocates.
    const YAllocationProbe probe;
    YDelayThroughQueue(queue, block.data(), block.data(), 64);
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_EQ(block[0], 5.0f);
    EXPECT_EQ(block[2], 1.0f);
    EXPECT_EQ(queue.GetStorageCapacity(), storage);
}
