// Tests of the list of open edit gestures.
#include "formats/vst3/YGestureList.h"

#include "tests/support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(YGestureListTest, AGestureOpensOnceAndEndsAfterItsSamples)
{
    YGestureList gestures;
    gestures.Reserve(4);
    // Open returns true when the id starts a new gesture and false when it is already open, so a
    // caller can tell when to announce a begin.
    EXPECT_TRUE(gestures.Open(7, 100));
    EXPECT_FALSE(gestures.Open(7, 100));
    EXPECT_TRUE(gestures.Open(3, 50));
    std::vector<int32_t> ended;
    const auto record = [&](int32_t id) { ended.push_back(id); };
    // Gesture 3 had 50 samples and ends within these 60; gesture 7 had 100 and keeps 40.
    gestures.Advance(60, record);
    EXPECT_EQ(std::vector<int32_t>{3}, ended);
    EXPECT_TRUE(gestures.IsOpen(7));
    // A new change restarts the count.
    gestures.Open(7, 100);
    // Opening 7 again set its count back to 100, so 99 samples leave 1. With the old 40 it would
    // have ended here, and with 140 the single sample below would not end it.
    gestures.Advance(99, record);
    EXPECT_EQ(1u, ended.size());
    gestures.Advance(1, record);
    EXPECT_EQ((std::vector<int32_t>{3, 7}), ended);
    EXPECT_EQ(0, gestures.GetCount());
}

TEST(YGestureListTest, CloseAllEndsEveryGestureInOrder)
{
    YGestureList gestures;
    gestures.Reserve(3);
    gestures.Open(1, 10);
    gestures.Open(2, 10);
    gestures.Open(3, 10);
    // The list has room for three, so the fourth is turned away and is missing from the ended ids.
    // This false looks the same as the one for a gesture that is already open.
    EXPECT_FALSE(gestures.Open(4, 10));
    std::vector<int32_t> ended;
    gestures.CloseAll([&](int32_t id) { ended.push_back(id); });
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), ended);
}

TEST(YGestureListTest, OpeningAndAdvancingAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YGestureList gestures;
    // Reserves before the probe starts, so the storage itself isn't counted.
    gestures.Reserve(16);
    // A plain counter instead of a vector, whose growth would be counted as an allocation.
    int32_t ended = 0;
    YAllocationProbe probe;
    for (int32_t k = 0; k < 16; ++k)
        gestures.Open(k, k + 1);
    // Gesture k has k + 1 samples, so the counts run from 1 to 16. Eight samples end ids 0 to 7
    // and leave the other eight open.
    gestures.Advance(8, [&](int32_t) { ++ended; });
    EXPECT_EQ(0, probe.Count());
    EXPECT_EQ(8, ended);
}

TEST(YGestureListTest, AHeldGestureOutlastsItsSamplesUntilItIsReleased)
{
    // holdOpens is what the first Hold must return: true if it begins the gesture, false if it
    // takes over one that a timed Open already began.
    struct Case
    {
        const char* name;
        bool openedTimedFirst;
        bool holdOpens;
    } cases[] = {{"held from the start", false, true}, {"a timed gesture taken over", true, false}};
    for (const Case& c : cases)
    {
        YGestureList gestures;
        gestures.Reserve(2);
        if (c.openedTimedFirst)
        {
            EXPECT_TRUE(gestures.Open(5, 10)) << c.name;
        }
        EXPECT_EQ(c.holdOpens, gestures.Hold(5)) << c.name;
        EXPECT_FALSE(gestures.Hold(5)) << c.name;
        // Changes while held neither begin it again nor start a count.
        EXPECT_FALSE(gestures.Open(5, 1)) << c.name;
        std::vector<int32_t> ended;
        // Far more than the 10 samples of the timed opening or the 1 of the change while held, so
        // either count would have run out if it still applied.
        gestures.Advance(1000, [&](int32_t id) { ended.push_back(id); });
        EXPECT_TRUE(ended.empty()) << c.name;
        EXPECT_TRUE(gestures.IsOpen(5)) << c.name;
        // Release calls nothing back; its result says whether a gesture ended. True comes once, so
        // a caller that follows it sends a single end.
        EXPECT_TRUE(gestures.Release(5)) << c.name;
        EXPECT_FALSE(gestures.Release(5)) << c.name;
        EXPECT_EQ(0, gestures.GetCount()) << c.name;
    }
    // Without room nothing is held, so nothing is released.
    YGestureList full;
    full.Reserve(1);
    EXPECT_TRUE(full.Open(1, 10));
    EXPECT_FALSE(full.Hold(2));
    EXPECT_FALSE(full.Release(2));
    // Gesture 1 was opened with samples and not held: Release ends such a gesture too, before its
    // count runs out.
    EXPECT_TRUE(full.Release(1));
}

TEST(YGestureListTest, AnyOpenFollowsEveryChangeOfTheList)
{
    YGestureList gestures;
    EXPECT_FALSE(gestures.AnyOpen());
    gestures.Reserve(4);
    const auto none = [](int32_t) {};
    // The steps share one list and build on each other, so their order matters. Releasing 2, for
    // example, still expects true because 3 was opened before it.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool open;
    } steps[] = {
        {"a timed gesture opens", [&] { gestures.Open(1, 10); }, true},
        {"its samples run out", [&] { gestures.Advance(10, none); }, false},
        {"a held one opens", [&] { gestures.Hold(2); }, true},
        {"samples leave it open", [&] { gestures.Advance(1000, none); }, true},
        {"a second opens", [&] { gestures.Open(3, 5); }, true},
        {"the held one is released", [&] { gestures.Release(2); }, true},
        {"the last is released", [&] { gestures.Release(3); }, false},
        {"one opens again", [&] { gestures.Open(4, 5); }, true},
        {"all close", [&] { gestures.CloseAll(none); }, false},
        {"one opens before a new reserve", [&] { gestures.Hold(5); }, true},
        {"the reserve forgets it", [&] { gestures.Reserve(4); }, false},
    };
    for (const Step& step : steps)
    {
        step.change();
        EXPECT_EQ(step.open, gestures.AnyOpen()) << step.what;
        // The count must agree with AnyOpen after each step, so neither can go stale on its own.
        EXPECT_EQ(step.open, gestures.GetCount() > 0) << step.what;
    }
}
