// Tests of the sample-accurate event queue: earliest-first order, lowered offsets, its bound and its cost.
#include "plugin/YScheduledEventList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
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

namespace
{
// A MIDI event of three bytes at an offset.
YScheduledEvent Midi(int offset, uint8_t status, uint8_t data1, uint8_t data2)
{
    const uint8_t bytes[4] = {status, data1, data2, 0};
    return YScheduledEvent::Message(offset, bytes);
}

// The coalesced events as texts: "p 3 0.5" for a parameter, "b0 07 64" for MIDI (hexadecimal bytes).
std::vector<std::string> TakeCoalesced(YScheduledEventList& list)
{
    std::vector<std::string> texts;
    list.TakeCoalesced(
        [&](const YScheduledEvent& event)
        {
            char text[32];
            if (event.Type == YScheduledEvent::Kind::ParameterChange)
                std::snprintf(text, sizeof(text), "p %d %g", event.ParameterIndex, event.Value);
            else
                std::snprintf(text, sizeof(text), "%02x %02x %02x", event.MIDI[0], event.MIDI[1],
                              event.MIDI[2]);
            texts.push_back(text);
            EXPECT_EQ(event.Offset, 0);
        });
    return texts;
}
} // namespace

TEST(YScheduledEventListTest, AFullQueueCoalescesItsEarliestEventsKeepingNewestValuesAndEveryNoteOff)
{
    YScheduledEventList list;
    list.ReserveParameters(8);
    // The earliest events: the ones a full queue gives up first.
    const YScheduledEvent early[] = {
        Midi(1, 0x90, 60, 100), // struck, then released: only the release is left
        Midi(1, 0xB1, 7, 10),
        Midi(1, 0xE0, 0, 64),
        YScheduledEvent::Parameter(1, 3, 0.25),
        Midi(2, 0x80, 60, 0),
        Midi(2, 0x80, 62, 0), // released, then struck again: both
        Midi(2, 0x92, 62, 90),
        Midi(2, 0xB1, 7, 20), // the newest controller value
        YScheduledEvent::Parameter(2, 3, 0.75),
        YScheduledEvent::Parameter(2, 9, 1.0), // not reserved
        Midi(2, 0xA0, 60, 5),
        Midi(2, 0xF8, 0, 0), // poly pressure and clock are dropped
        Midi(2, 0xC0, 4, 0),
        Midi(2, 0xD3, 33, 0),
    };
    const int count = int(sizeof(early) / sizeof(early[0]));
    for (const YScheduledEvent& event : early)
        list.AddOrCoalesce(event);
    for (int i = count; i < YScheduledEventList::MaximumPending; ++i)
        list.AddOrCoalesce(YScheduledEvent::Parameter(100, 0, 0.0));
    EXPECT_FALSE(list.HasCoalesced());
    // Each newcomer pushes one of the earliest out.
    for (int i = 0; i < count; ++i)
        list.AddOrCoalesce(YScheduledEvent::Parameter(200, 1, 0.5));
    EXPECT_EQ(list.GetCount(), YScheduledEventList::MaximumPending);
    EXPECT_TRUE(list.HasCoalesced());
    EXPECT_EQ(list.GetCoalescedCount(), uint64_t(count));
    EXPECT_EQ(TakeCoalesced(list),
              (std::vector<std::string>{"c0 04 00", "b1 07 14", "e0 00 40", "d3 21 00", "p 3 0.75",
                                        "80 3c 00", "80 3e 00", "92 3e 5a"}));
    EXPECT_FALSE(list.HasCoalesced());
    EXPECT_TRUE(TakeCoalesced(list).empty());
    EXPECT_EQ(list.GetEarliest().Offset, 100);
}

TEST(YScheduledEventListTest, CoalescingCostsAFewHeapStepsPerEventWhateverTheFlood)
{
    YScheduledEventList list;
    list.ReserveParameters(2048);
    const int events = 100000;
    for (int i = 0; i < events; ++i)
        list.AddOrCoalesce(i % 3 == 0
                               ? YScheduledEvent::Parameter(i % 512, i % 2048, 0.5)
                               : Midi(i % 512, uint8_t(i % 2 == 0 ? 0x90 : 0x80), uint8_t(i % 128), 90));
    // Two heap passes of log2(1025) levels per event, a few comparisons and moves per level.
    EXPECT_LE(list.GetWorkCount(), uint64_t(events) * 6 * 11);
    size_t taken = TakeCoalesced(list).size();
    // At most every parameter, every key twice, and the per-channel values.
    EXPECT_LE(taken, size_t(2048 + 2 * 16 * 128 + 4 * 16 + 16 * 128));
    EXPECT_GT(taken, size_t(0));
}
