// Tests of the fixed-capacity MIDI queue between a host thread and the audio thread.
#include "formats/YMIDIEventQueueT.h"

#include "tests/support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct Record
{
    int32_t value;
};
} // namespace

TEST(YMIDIEventQueueTTest, RecordsLeaveInArrivalOrder)
{
    YMIDIEventQueueT<Record, 4> queue;
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_TRUE(queue.Push({k}, false));
    Record out[4];
    ASSERT_EQ(3, queue.TakeAll(out));
    EXPECT_EQ(1, out[0].value);
    EXPECT_EQ(3, out[2].value);
    EXPECT_EQ(0, queue.TakeAll(out));
}

TEST(YMIDIEventQueueTTest, AFullQueueDropsOtherRecordsButNeverANoteOffWhileRoomCanBeMade)
{
    YMIDIEventQueueT<Record, 3> queue;
    queue.Push({1}, false);
    queue.Push({2}, true);
    queue.Push({3}, false);
    EXPECT_FALSE(queue.Push({4}, false));
    // The newest record that is not a note-off gives way, and the note-off takes its place.
    EXPECT_TRUE(queue.Push({5}, true));
    EXPECT_TRUE(queue.Push({6}, true));
    EXPECT_FALSE(queue.Push({7}, true));
    Record out[3];
    ASSERT_EQ(3, queue.TakeAll(out));
    EXPECT_EQ(6, out[0].value);
    EXPECT_EQ(2, out[1].value);
    EXPECT_EQ(5, out[2].value);
    // Emptied, it has its whole room again.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(queue.Push({10 + k}, false));
}

TEST(YMIDIEventQueueTTest, RecordsPushedWhileAnotherThreadTakesArriveOnceAndInOrder)
{
    // A small queue, so that the taker often finds it empty, full or being filled.
    YMIDIEventQueueT<Record, 4> queue;
    constexpr int32_t kRecords = 20000;
    std::thread pusher(
        [&]
        {
            for (int32_t k = 0; k < kRecords; ++k)
                while (!queue.Push({k}, false))
                    std::this_thread::yield();
        });
    Record out[4];
    int32_t next = 0;
    bool inOrder = true;
    while (next < kRecords)
    {
        const int32_t count = queue.TakeAll(out);
        for (int32_t k = 0; k < count; ++k)
            inOrder = inOrder && out[k].value == next++;
        if (count == 0)
            std::this_thread::yield();
    }
    pusher.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(kRecords, next);
    EXPECT_EQ(0, queue.TakeAll(out));
}

TEST(YMIDIEventQueueTTest, PushingAndTakingAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YMIDIEventQueueT<Record, 8> queue;
    Record out[8];
    YAllocationProbe probe;
    for (int32_t k = 0; k < 20; ++k)
        queue.Push({k}, k % 2 == 0);
    queue.TakeAll(out);
    EXPECT_EQ(0, probe.Count());
}

TEST(YMIDIEventQueueTTest, NoteOffsAreRecognised)
{
    struct Case
    {
        uint8_t status;
        uint8_t velocity;
        bool noteOff;
    } cases[] = {{0x80, 64, true}, {0x8F, 0, true}, {0x93, 0, true}, {0x93, 1, false}, {0xB0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.noteOff, YIsMIDINoteOff(c.status, c.velocity)) << int(c.status);
}
