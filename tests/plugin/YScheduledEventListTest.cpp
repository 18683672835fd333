// Tests of the sample-accurate event queue: earliest-first order, lowered offsets, its bound and its cost.
#include "plugin/YScheduledEventList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Queues parameter events with the given offsets; the index records the scheduling order.
void Fill(YScheduledEventList& list, const std::vector<int>& offsets)
{
    for (size_t i = 0; i < offsets.size(); ++i)
        ASSERT_TRUE(list.Add(YScheduledEvent::Parameter(offsets[i], int32_t(i), 0.0)));
}

// Takes every event, earliest first: their scheduling indexes.
std::vector<int> Drain(YScheduledEventList& list)
{
    std::vector<int> result;
    while (!list.IsEmpty())
    {
        result.push_back(list.GetEarliest().ParameterIndex);
        list.RemoveEarliest();
    }
    return result;
}
} // namespace

TEST(YScheduledEventListTest, EventsLeaveByAscendingOffsetAndEqualOffsetsInSchedulingOrder)
{
    struct Case
    {
        std::vector<int> offsets;
        std::vector<int> order; // scheduling indexes, earliest first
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
        {{2, 2, 1, 2, 1, 2, 1, 2}, {2, 4, 6, 0, 1, 3, 5, 7}},
    };
    for (const Case& c : cases)
    {
        YScheduledEventList list;
        Fill(list, c.offsets);
        EXPECT_EQ(Drain(list), c.order);
    }
}

TEST(YScheduledEventListTest, LoweredOffsetsApplyToEventsQueuedBeforeAndNotAfter)
{
    YScheduledEventList list;
    Fill(list, {100, 612});
    list.LowerOffsets(512);
    EXPECT_EQ(list.GetEarliest().Offset, -412);
    list.Add(YScheduledEvent::Parameter(50, 7, 0.0));
    list.RemoveEarliest();
    EXPECT_EQ(list.GetEarliest().ParameterIndex, 7);
    EXPECT_EQ(list.GetEarliest().Offset, 50);
    list.RemoveEarliest();
    EXPECT_EQ(list.GetEarliest().Offset, 100);
    // Offsets far in the past stay far in the past.
    list.LowerOffsets(2147483647);
    list.LowerOffsets(2147483647);
    EXPECT_EQ(list.GetEarliest().Offset, -2147483647 - 1);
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

TEST(YScheduledEventListTest, AddingAndRemovingCostLogarithmicWork)
{
    // Worst and common orders of a full queue: each step stays within a few times log2(1025).
    const unsigned seed = 99;
    SCOPED_TRACE(seed);
    const int n = YScheduledEventList::MaximumPending;
    const double bound = 3.0 * std::ceil(std::log2(double(n)));
    for (int order = 0; order < 3; ++order)
    {
        SCOPED_TRACE(order);
        YScheduledEventList list;
        uint32_t x = seed;
        for (int i = 0; i < n; ++i)
        {
            x = x * 214013u + 2531011u;
            const int offset = order == 0 ? n - i : order == 1 ? i : int((x >> 16) % 97u);
            list.Add(YScheduledEvent::Parameter(offset, i, 0.0));
        }
        EXPECT_LE(double(list.GetWorkCount()), bound * n);
        const uint64_t added = list.GetWorkCount();
        int previous = -1;
        while (!list.IsEmpty())
        {
            EXPECT_GE(list.GetEarliest().Offset, previous);
            previous = list.GetEarliest().Offset;
            list.RemoveEarliest();
        }
        EXPECT_LE(double(list.GetWorkCount() - added), 2.0 * bound * n);
    }
}

TEST(YScheduledEventListTest, MessageKeepsTheFourBytes)
{
    const uint8_t bytes[4] = {0x90, 60, 100, 3};
    const YScheduledEvent event = YScheduledEvent::Message(17, bytes);
    EXPECT_EQ(event.Type, YScheduledEvent::Kind::MIDIEvent);
    EXPECT_EQ(event.Offset, 17);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(event.MIDI[i], bytes[i]);
}
