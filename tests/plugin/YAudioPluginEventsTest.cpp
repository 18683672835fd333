// Tests of sample-accurate events: sub-blocks cut at offsets, order, carry-over and a full queue.
#include "YFrameTestPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
const uint8_t kNoteOn[4] = {0x90, 60, 100, 3};
const uint8_t kNoteOff[4] = {0x80, 60, 0, 3};

// A stereo plug-in with one plain (not interpolated) parameter at 0.
struct EventFixture : YParameterPluginFixture
{
    EventFixture()
        : YParameterPluginFixture(0.0, false)
    {
    }
};
} // namespace

TEST(YAudioPluginEventsTest, NoteOnAtOffset100SplitsA512SampleBlock)
{
    EventFixture f;
    f.plugin.ScheduleMIDIEvent(100, kNoteOn);
    EXPECT_EQ(f.plugin.noteCount, 0);
    f.Run(512);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{100, 412}));
    EXPECT_EQ(f.plugin.notesAtCall[0], 0);
    EXPECT_EQ(f.plugin.notesAtCall[1], 1);
    EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
}

TEST(YAudioPluginEventsTest, EventsAtOffsetZeroOrWithTheSwitchOffApplyAtOnce)
{
    struct Case
    {
        int offset;
        bool sampleAccurate;
    };
    for (const Case& c : {Case{0, true}, Case{-3, true}, Case{300, false}})
    {
        EventFixture f;
        f.plugin.sampleAccurateEvents = c.sampleAccurate;
        f.plugin.ScheduleMIDIEvent(c.offset, kNoteOn);
        f.plugin.ScheduleParameterChange(c.offset, 0, 0.75);
        EXPECT_EQ(f.plugin.noteCount, 1) << c.offset;
        EXPECT_DOUBLE_EQ(f.parameter->processor, 0.75) << c.offset;
        EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
        f.Run(512);
        EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{512}));
    }
}

TEST(YAudioPluginEventsTest, ParameterChangesApplyInOffsetOrderAndTheLaterOfEqualOffsetsWins)
{
    EventFixture f;
    f.plugin.ScheduleParameterChange(300, 0, 0.3);
    f.plugin.ScheduleParameterChange(100, 0, 0.1);
    f.plugin.ScheduleParameterChange(200, 0, 0.25);
    f.plugin.ScheduleParameterChange(200, 0, 0.2);
    f.Run(512);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{100, 100, 100, 212}));
    const double expected[] = {0.0, 0.1, 0.2, 0.3};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(f.plugin.parameterAtCall[i], expected[i]) << i;
}

TEST(YAudioPluginEventsTest, EventsBeyondTheBlockFireInALaterBlock)
{
    EventFixture f;
    f.plugin.ScheduleMIDIEvent(600, kNoteOn);
    f.plugin.ScheduleMIDIEvent(512, kNoteOff);
    f.Run(512);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{512}));
    EXPECT_EQ(f.plugin.noteCount, 0);
    f.Run(512);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{88, 424}))
        << "the note-off at the block end comes first";
    EXPECT_EQ(f.plugin.notesAtCall[0], 1);
    EXPECT_EQ(f.plugin.notesAtCall[1], 2);
}

TEST(YAudioPluginEventsTest, AFullQueueAppliesNothingOutsideTheBlockAndCoalescesItsEarliestEvents)
{
    EventFixture f;
    for (int i = 0; i < YScheduledEventList::MaximumPending; ++i)
        f.plugin.ScheduleMIDIEvent(1 + i % 7, i % 2 == 0 ? kNoteOn : kNoteOff);
    f.plugin.ScheduleMIDIEvent(3, kNoteOff);
    EXPECT_EQ(f.plugin.noteCount, 0) << "nothing is applied outside the processing lock";
    EXPECT_TRUE(f.plugin.scheduledEvents.HasCoalesced());
    EXPECT_EQ(f.plugin.scheduledEvents.GetCount(), YScheduledEventList::MaximumPending);
    f.Run(64);
    // The coalesced note-on and note-off of one key become its release; then every queued event.
    EXPECT_EQ(f.plugin.noteCount, YScheduledEventList::MaximumPending + 1);
    EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
    EXPECT_FALSE(f.plugin.scheduledEvents.HasCoalesced());
}

TEST(YAudioPluginEventsTest, AFloodedBlockRunsABoundedNumberOfSubBlocksAndEvents)
{
    // 10,000 events in one 512-sample block, one at nearly every sample: the work a block does is bounded
    // by the queue, the coalesced tables and the cut limit, not by the flood.
    EventFixture f;
    const int events = 10000;
    for (int i = 0; i < events; ++i)
        f.plugin.ScheduleMIDIEvent(1 + i * 511 / events, i % 2 == 0 ? kNoteOn : kNoteOff);
    f.Run(512);
    const std::vector<int32_t> calls = f.plugin.Calls();
    EXPECT_LE(int(calls.size()), 2 * YAudioPluginFrame::MaximumEventCuts + 1);
    int32_t total = 0;
    for (int32_t n : calls)
        total += n;
    EXPECT_EQ(total, 512) << "every sample processed once";
    EXPECT_LE(f.plugin.noteCount, YScheduledEventList::MaximumPending + 2);
    // The events of the last slice start the next block.
    f.Run(512);
    EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
}

TEST(YAudioPluginEventsTest, AFewEventsStillCutTheBlockAtTheirExactOffsets)
{
    EventFixture f;
    std::vector<int32_t> expected;
    int32_t last = 0;
    for (int i = 1; i <= YAudioPluginFrame::MaximumEventCuts - 1; ++i)
    {
        f.plugin.ScheduleMIDIEvent(i * 3, i % 2 == 1 ? kNoteOn : kNoteOff);
        expected.push_back(i * 3 - last);
        last = i * 3;
    }
    expected.push_back(512 - last);
    f.Run(512);
    EXPECT_EQ(f.plugin.Calls(), expected);
}

TEST(YAudioPluginEventsTest, ABlockThatPassesThroughLeavesTheQueueForTheNextOne)
{
    EventFixture f;
    f.plugin.ScheduleMIDIEvent(10, kNoteOn);
    // A bypass whose fade is over.
    f.plugin.bypass = true;
    f.plugin.bypassFade.SetTarget(false);
    f.plugin.bypassFade.Settle();
    f.Run(64);
    EXPECT_EQ(f.plugin.scheduledEvents.GetCount(), 1);
    f.plugin.bypass = false;
    f.Run(64);
    EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{10, 54}));
}

TEST(YAudioPluginEventsTest, EachSubBlockSeesTheTransportPositionOfItsStart)
{
    for (bool wantsTransport : {true, false})
    {
        EventFixture f;
        f.plugin.wantsHostTransport = wantsTransport;
        f.plugin.transport.tempo = 90.0;
        f.plugin.transport.position = 8.0;
        f.plugin.ScheduleMIDIEvent(100, kNoteOn);
        f.plugin.ScheduleMIDIEvent(300, kNoteOff);
        f.Run(512);
        ASSERT_EQ(f.plugin.Calls(), (std::vector<int32_t>{100, 200, 212}));
        const double beatsPerSample = wantsTransport ? 90.0 / (44100.0 * 60.0) : 0.0;
        const double start = wantsTransport ? 8.0 : 0.0;
        const int starts[] = {0, 100, 300};
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(f.plugin.positionAtCall[i], start + starts[i] * beatsPerSample) << i;
        EXPECT_DOUBLE_EQ(f.plugin.transport.position, start + 300 * beatsPerSample)
            << "left at the last start";
    }
}

TEST(YAudioPluginEventsTest, AFloodOfEventsCostsLittleWorkPerEventAndABoundedBlock)
{
    // Work is counted as comparisons and moves of queued records, not time: past a full queue every
    // new event costs about two passes of log2(1025) steps (its earliest event leaves for the coalesced
    // ones), and the blocks that apply them stay bounded.
    const unsigned seed = 1234;
    SCOPED_TRACE(seed);
    const int events = 20000;
    // A few times log2(1025) comparisons and moves per event; re-sorting the queue costs thousands.
    const uint64_t perEvent = 6 * 11;
    enum class Order
    {
        Descending,
        Ascending,
        Random,
    };
    for (Order order : {Order::Descending, Order::Ascending, Order::Random})
    {
        SCOPED_TRACE(int(order));
        EventFixture f;
        uint32_t x = seed;
        const uint64_t start = f.plugin.scheduledEvents.GetWorkCount();
        for (int i = 0; i < events; ++i)
        {
            x = x * 214013u + 2531011u;
            const int offset = order == Order::Descending  ? events - i
                               : order == Order::Ascending ? 1 + i
                                                           : 1 + int((x >> 16) % 4096u);
            f.plugin.ScheduleMIDIEvent(offset, i % 2 == 0 ? kNoteOn : kNoteOff);
        }
        const uint64_t scheduling = f.plugin.scheduledEvents.GetWorkCount() - start;
        EXPECT_LE(scheduling, uint64_t(events) * perEvent) << "per event: " << double(scheduling) / events;
        f.plugin.ClearCalls();
        const uint64_t beforeBlock = f.plugin.scheduledEvents.GetWorkCount();
        YHostBuffers in(1, 2, 4096, 0.5f), out(1, 2, 4096);
        for (int block = 0; block < 8; ++block)
            f.plugin.ProcessBlock(in.Table(), out.Table(), 4096, true);
        const uint64_t applying = f.plugin.scheduledEvents.GetWorkCount() - beforeBlock;
        EXPECT_LE(applying, uint64_t(YScheduledEventList::MaximumPending) * perEvent);
        // What the blocks apply is bounded by the queue and the coalesced tables, not by the flood; the
        // one key ends released.
        EXPECT_LE(f.plugin.noteCount, YScheduledEventList::MaximumPending + 2);
        EXPECT_GT(f.plugin.noteCount, 0);
    }
}

TEST(YAudioPluginEventsTest, AnEventDueAtOnceWaitsForTheNextBlockWhileAReinitialisationRuns)
{
    // A re-initialisation resets the MIDI state and writes the rates: an event due at once never runs
    // beside it, but waits in the queue for the next processed block, which applies it first.
    for (bool sampleAccurate : {true, false})
    {
        SCOPED_TRACE(sampleAccurate);
        EventFixture f;
        f.plugin.sampleAccurateEvents = sampleAccurate;
        std::atomic<bool> held{false}, release{false};
        std::thread initialising(
            [&]
            {
                f.plugin.initializationLock.Lock(YTimeoutInfinite);
                held = true;
                while (!release)
                    std::this_thread::yield();
                f.plugin.initializationLock.Unlock();
            });
        while (!held)
            std::this_thread::yield();
        f.plugin.ScheduleMIDIEvent(0, kNoteOn);
        const int notesWhileBusy = f.plugin.noteCount;
        release = true;
        initialising.join();
        EXPECT_EQ(notesWhileBusy, 0);
        f.Run(512);
        EXPECT_EQ(f.plugin.Calls(), (std::vector<int32_t>{512}));
        EXPECT_EQ(f.plugin.notesAtCall[0], 1);
        EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
    }
}

TEST(YAudioPluginEventsTest, EventsDueAtOnceAndReinitialisationsOnTheirOwnThreadsNeverRace)
{
    // Run under ThreadSanitizer by tools/sanitize.sh: the MIDI part and the rates are only ever touched
    // under the processing lock. Here it also proves that every note reaches the processor.
    EventFixture f;
    const int rounds = 300;
    std::atomic<bool> stop{false};
    std::thread mainThread(
        [&]
        {
            while (!stop)
                f.plugin.ReinitializeProcessing();
        });
    YHostBuffers in(1, 2, 64, 0.5f), out(1, 2, 64);
    for (int i = 0; i < rounds; ++i)
    {
        f.plugin.ScheduleMIDIEvent(0, kNoteOn);
        f.plugin.ProcessBlock(in.Table(), out.Table(), 64, true);
        f.plugin.ScheduleMIDIEvent(0, kNoteOff);
        f.plugin.ProcessBlock(in.Table(), out.Table(), 64, true);
    }
    stop = true;
    mainThread.join();
    // Blocks that passed through left their events queued for the next processed one.
    f.Run(64);
    EXPECT_EQ(f.plugin.noteCount, 2 * rounds);
    EXPECT_TRUE(f.plugin.scheduledEvents.IsEmpty());
}
