// Tests of YAudioFrameBuffers: reserved room serves blocks without allocating, and buffers start as zeros.
#include "plugin/YAudioFrameBuffers.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

TEST(YAudioFrameBuffersTest, ReservedBuffersServeGrowingBlocksWithoutAllocatingKeepingTheirSamples)
{
    auto buffers = std::make_unique<YAudioFrameBuffers>();
    // Buses 0 and 1, channels 0 and 1: entries 0, 1, 8 and 9.
    buffers->Reserve(2, 2, 512);
    const int entries[] = {0, 1, 8, 9};
    const YAllocationProbe probe;
    for (int count : {256, 512})
    {
        for (int entry : entries)
        {
            float* const writable[] = {buffers->InputCopy(entry, count), buffers->Scratch(entry, count),
                                       buffers->Bypassed(entry, count)};
            for (float* buffer : writable)
            {
                // The first block's samples stay; the room a larger block adds starts as zeros.
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(buffer[i], i < 256 && count == 512 ? float(entry + 1) : 0.0f)
                        << count << " " << entry << " " << i;
                for (int i = 0; i < 256; ++i)
                    buffer[i] = float(entry + 1);
            }
        }
        const float* silent = buffers->Silent(count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(silent[i], 0.0f) << count << " " << i;
        buffers->Discard(count)[count - 1] = 1.0f;
        buffers->Temporary(count)[count - 1] = 1.0f;
    }
    EXPECT_EQ(probe.Count(), 0);
}
