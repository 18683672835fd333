// Tests of the sample-accurate event queue: stable ordering, front removal, offsets and its bound.
#include "plugin/YScheduledEventList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Queues parameter events with the given offsets; the index records the scheduling order.
void Fill(YScheduledEventList& list, const std::vector<int>& offsets)
{
    for (size_t i = 0; i < offsets.size(); ++i)
        ASSERT_TRUE(list.Add(YScheduledEvent::Parameter(offsets[i], int32_t(i), 0.0)));
}

std::vector<int> Indexes(const YScheduledEventList& list)
{
    std::vector<int> result;
    for (int i = 0; i < list.GetCount(); ++i)
        result.push_back(list[i].ParameterIndex);
    return result;
}
} // namespace

TEST(YScheduledEventListTest, SortByOffsetOrdersAscendingAndKeepsEqualOffsetsInSchedulingOrder)
{
    struct Case
    {
        std::vector<int> offsets;
        std::vector<int> order; // scheduling indexes after sorting
    };
    const Case cases[] = {
        {{}, {}},
        {{5}, {0}},
        {{300, 100, 200}, {1, 2, 0}},
        {{7, 7, 7}, {0, 1, 2}},
        {{9, 3, 9, 3, 1}, {4, 1, 3, 0, 2}},
        {{1, 2, 3, 4}, {0, 1, 2, 3}},
        {{4, 3, 2, 1}, {3, 2, 1, 0}},
        {{0, -5, 10, -5, 0}, {1, 3, 0, 4, 2}},
    };
    for (const Case& c : cases)
    {
        YScheduledEventList list;
        Fill(list, c.offsets);
        list.SortByOffset();
        EXPECT_EQ(Indexes(list), c.order);
    }
}

TEST(YScheduledEventListTest, RemoveFrontKeepsTheRestInOrder)
{
    YScheduledEventList list;
    Fill(list, {10, 20, 30, 40});
    list.RemoveFront(0);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 1, 2, 3}));
    list.RemoveFront(2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{2, 3}));
    list.RemoveFront(5);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(YScheduledEventListTest, LowerOffsetsSubtractsFromEveryEvent)
{
    YScheduledEventList list;
    Fill(list, {100, 612, 0});
    list.LowerOffsets(512);
    EXPECT_EQ(list[0].Offset, -412);
    EXPECT_EQ(list[1].Offset, 100);
    EXPECT_EQ(list[2].Offset, -512);
}

TEST(YScheduledEventListTest, HoldsAtMostMaximumPendingEvents)
{
    YScheduledEventList list;
    for (int i = 0; i < YScheduledEventList::MaximumPending; ++i)
        ASSERT_TRUE(list.Add(YScheduledEvent::Parameter(1, i, 0.0)));
    EXPECT_TRUE(list.IsFull());
    EXPECT_FALSE(list.Add(YScheduledEvent::Parameter(1, -1, 0.0)));
    EXPECT_EQ(list.GetCount(), YScheduledEventList::MaximumPending);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.Add(YScheduledEvent::Parameter(1, 0, 0.0)));
}

TEST(YScheduledEventListTest, MessageKeepsTheFourBytes)
{
    const uint8_t bytes[4] = {0x90, 60, 100, 3};
    const YScheduledEvent event = YScheduledEvent::Message(17, bytes);
    EXPECT_EQ(event.Type, YScheduledEvent::MIDIEvent);
    EXPECT_EQ(event.Offset, 17);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(event.MIDI[i], bytes[i]);
}
