// Tests of the queue that holds the VST 2 editor's edits for the next block.
#include "formats/vst2/YVSTEditQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
YVSTEditQueue::Record EditQueueRecord(int32_t index)
{
    YVSTEditQueue::Record record;
    record.kind = YVSTEditQueue::Kind::Value;
    record.index = index;
    record.value = float(index) / 8.0f;
    return record;
}
} // namespace

TEST(YVSTEditQueueTest, KeepsTheOrderAcrossTheRingsEndAndRefusesWhatDoesNotFit)
{
    // Room for 3 is made as 4; rounds of 3 records go round the ring many times.
    YVSTEditQueue queue(3);
    std::vector<int32_t> delivered;
    const auto deliver = [&](const YVSTEditQueue::Record& record) { delivered.push_back(record.index); };
    int32_t next = 0;
    for (int32_t round = 0; round < 50; ++round)
    {
        for (int32_t k = 0; k < 3; ++k)
            ASSERT_TRUE(queue.Push(EditQueueRecord(next++)));
        (round % 2 == 0 ? queue.TryDrain(deliver) : queue.Drain(deliver));
        ASSERT_TRUE(queue.IsEmpty());
    }
    for (int32_t k = 0; k < 4; ++k)
        ASSERT_TRUE(queue.Push(EditQueueRecord(next++)));
    EXPECT_FALSE(queue.Push(EditQueueRecord(next))) << "a full queue refuses the record";
    queue.Drain(deliver);
    ASSERT_EQ(size_t(next), delivered.size());
    for (int32_t k = 0; k < next; ++k)
        ASSERT_EQ(k, delivered[size_t(k)]);
}

TEST(YVSTEditQueueTest, ARecordPushedDuringADeliveryWaitsForTheNextDrainAndNoSecondDeliveryStarts)
{
    YVSTEditQueue queue(8);
    std::vector<int32_t> delivered;
    queue.Push(EditQueueRecord(1));
    queue.Push(EditQueueRecord(2));
    int32_t nested = 0;
    queue.Drain(
        [&](const YVSTEditQueue::Record& record)
        {
            delivered.push_back(record.index);
            if (record.index == 1)
            {
                queue.Push(EditQueueRecord(3));
                // A block arriving while the editor's thread delivers leaves the records alone.
                queue.TryDrain([&](const YVSTEditQueue::Record&) { ++nested; });
            }
        });
    EXPECT_EQ(0, nested);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), delivered);
    EXPECT_FALSE(queue.IsEmpty());
    queue.TryDrain([&](const YVSTEditQueue::Record& record) { delivered.push_back(record.index); });
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), delivered);
}

TEST(YVSTEditQueueTest, AnEditorThreadAndAnAudioThreadDeliverEveryRecordOnceInOrder)
{
    // The editor's thread pushes (draining itself when the queue is full, as the adapter does) while an
    // audio thread drains at every block: together they deliver each record once, in order.
    constexpr int32_t count = 200000;
    YVSTEditQueue queue(64);
    std::vector<int32_t> delivered;
    delivered.reserve(count);
    const auto deliver = [&](const YVSTEditQueue::Record& record) { delivered.push_back(record.index); };
    std::atomic<bool> pushed{false};
    std::thread audio(
        [&]
        {
            while (!pushed.load(std::memory_order_acquire) || !queue.IsEmpty())
                queue.TryDrain(deliver);
        });
    for (int32_t k = 0; k < count; ++k)
        while (!queue.Push(EditQueueRecord(k)))
            queue.Drain(deliver);
    pushed.store(true, std::memory_order_release);
    audio.join();
    queue.Drain(deliver);
    ASSERT_EQ(size_t(count), delivered.size());
    for (int32_t k = 0; k < count; ++k)
        ASSERT_EQ(k, delivered[size_t(k)]) << "at " << k;
}
