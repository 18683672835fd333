// Tests of YAudioFrameBuffers: reserved room serves blocks without allocating, and buffers start as zeros.
#include "plugin/YAudioFrameBuffers.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstddef>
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

TEST(YAudioFrameBuffersTest, StandInsReservedAtTheProcessingRateAreSetByTheFirstBlockWithoutAllocating)
{
    auto buffers = std::make_unique<YAudioFrameBuffers>();
    // Host blocks of 256 oversampled four times: the silent and work buffers serve 1024 samples.
    buffers->Reserve(2, 2, 256, 1024);
    const float value = 1.0e-20f;
    const YAllocationProbe probe;
    const float* silent = buffers->Silent(1024);
    const float* constant = buffers->Constant(64, value);
    float* temporary = buffers->Temporary(1024);
    for (int i = 0; i < 1024; ++i)
    {
        ASSERT_EQ(silent[i], 0.0f) << i;
        ASSERT_EQ(temporary[i], 0.0f) << i;
        temporary[i] = 2.0f;
    }
    // A longer block later sets only its new samples, in the same storage.
    EXPECT_EQ(buffers->Constant(256, value), constant);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(constant[i], value) << i;
    EXPECT_EQ(buffers->Silent(512), silent);
    EXPECT_EQ(buffers->Temporary(1024), temporary);
    EXPECT_EQ(temporary[1023], 2.0f);
    EXPECT_EQ(probe.Count(), 0);
}

TEST(YAudioFrameBuffersTest, TablesEveryBlockReadsComeBeforeTheSurroundAndSplitBlockTables)
{
    // A block reads the first entries of the frame, internal and kept tables: they lie together ahead of
    // the tables only surround selection and split blocks use, so they take few pages.
    auto buffers = std::make_unique<YAudioFrameBuffers>();
    const auto offset = [&](const void* member)
    { return static_cast<const char*>(member) - reinterpret_cast<const char*>(buffers.get()); };
    const std::ptrdiff_t cold[] = {offset(buffers->RemappedInputs), offset(buffers->RemappedOutputs),
                                   offset(buffers->SubBlockInputs), offset(buffers->SubBlockOutputs)};
    const std::ptrdiff_t hot[] = {offset(buffers->FrameInputs),    offset(buffers->FrameOutputs),
                                  offset(buffers->InternalInputs), offset(buffers->InternalOutputs),
                                  offset(&buffers->Kept),          offset(&buffers->ConfigurationLock)};
    for (std::ptrdiff_t h : hot)
        for (std::ptrdiff_t c : cold)
            EXPECT_LT(h, c);
    EXPECT_LT(offset(&buffers->ConfigurationLock), 16384);
}
